#pragma once
// While it lives, a unit's strength is HostBasicMagnitude 1 alone: the
// other seven weights are 0. The eight weights are put back afterwards.
#include <array>

#include "VyxLib/database/GameConstants.h"

namespace aitest {

class BasicStrengths {
public:
    BasicStrengths()
    {
        for (size_t i = 0; i < kWeights.size(); ++i) saved[i] = *kWeights[i];
        for (float* weight : kWeights) *weight = 0.0f;
        HostBasicMagnitude = 1.0f;
    }
    ~BasicStrengths()
    {
        for (size_t i = 0; i < kWeights.size(); ++i) *kWeights[i] = saved[i];
    }
    BasicStrengths(const BasicStrengths&) = delete;
    BasicStrengths& operator=(const BasicStrengths&) = delete;

private:
    inline static const std::array<float*, 8> kWeights = {&HostBasicMagnitude, &HostLevelBoost,    &HostLevelMagnitude,
                                                          &HostArmourManitude, &HostSizeMagnitude, &HostWeaponDouble,
                                                          &HostWeaponSingle,   &HostWeaponNone};
    std::array<float, 8> saved{};
};

}  // namespace aitest
