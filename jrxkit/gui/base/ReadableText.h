#pragma once
// The colour a caption that no window file colours is drawn in: black on a
// light face, a light grey on a dark one, whichever contrasts more.

struct SReadableTextColour {
    int r = 0, g = 0, b = 0;
};

// The light text colour of dark faces, as the globe's date is drawn.
inline constexpr SReadableTextColour kLightTextColour = {230, 230, 230};

// The relative luminance (0 black to 1 white) of an sRGB colour in 0..1.
double RelativeLuminance(const float rgb[3]);

// Black or kLightTextColour, whichever has the larger contrast ratio with
// `face` (sRGB in 0..1).
SReadableTextColour ReadableTextColourOn(const float face[3]);
