#pragma once
// One entry of a configuration node: private to the configuration code.
#include "jrxkit/core/config/ConfigFile.h"

struct ConfigFile::SEntry {
    std::string name;
    EConfigType type = cftNone;
    int32_t storageMask = -1;
    std::string text;
    float floatValue = 0.0f;
    bool boolValue = false;
    int32_t intValue = 0;
    std::vector<float> floats;
    std::vector<int32_t> ints;
    std::unique_ptr<ConfigFile> child;

    int32_t Count() const
    {
        if (type == cftAFloat) return static_cast<int32_t>(floats.size());
        if (type == cftAInt) return static_cast<int32_t>(ints.size());
        return 1;
    }
};
