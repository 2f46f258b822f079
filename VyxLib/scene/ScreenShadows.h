#pragma once
// The shader quality of the screen-space shadows, from the configuration
// key "system/shaders": matched by its first letter only.
class ConfigFile;

enum EShadowQuality {
    sqHigh = 0,    // four sub-pixel passes; every value but "l..." and "m..."
    sqMedium = 1,  // one pass
    sqLow = 2,     // no shadow pass
};

EShadowQuality ShadowQualityOf(const char* value);

// Reads "system/shaders", storing "very_high" when the key is missing.
// High without a configuration.
EShadowQuality ReadShadowQuality(ConfigFile* config);
