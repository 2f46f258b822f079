#pragma once
// The light of a scene: two directional lights, an ambient colour, fog and
// the six omni slots that the dynamic lights fill. The scene sets these
// values into lit variants of its materials (effects "basicLights",
// "advancedLights" and "fog"); nothing here uses fixed-function GL lights.
//
// The LIGHTDATA block (keyword texts in binary streams too):
//   LIGHTDATA_BEGIN
//     DIR0 x y z w  COLOR0 r g b a  INTENSITY0 f     (any order, repeatable;
//     DIR1 ...      COLOR1 ...      INTENSITY1 f      the last value wins)
//     AMBIENT r g b a  INTENSITY_AMB f
//     FOG_PARAMS a b c d  FOG_COLOR r g b a
//   LIGHTDATA_END
// The enabled switch, the advanced-lights flag and the omni lights are not
// part of the block. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace jrx {

class CLoadStream;
class CSaveStream;

struct SLightData {
    static constexpr int kOmniCount = 6;
    // Where an empty omni slot is parked: far below any map, black.
    static constexpr float kParkedZ = -100000.0f;

    SLightData();

    int enabled = 0;
    // Directions towards the lights (x, y, z, 0).
    float direction0[4];
    float direction1[4];
    float colour0[4];
    float colour1[4];
    float intensity0 = 1.0f;
    float intensity1 = 1.0f;
    float ambient[4];
    float ambientIntensity = 1.0f;
    // (start distance, end distance, density, unused); density 0 is no fog.
    float fogParams[4];
    float fogColour[4];
    uint8_t advancedLights = 1;
    int omniCount = 0;
    // (x, y, z, attenuation factor) per slot.
    float omniPositions[kOmniCount][4];
    // (r, g, b, 1) per used slot.
    float omniColours[kOmniCount][4];
};

// Reads a LIGHTDATA block into `data`: 0 at "LIGHTDATA_END". -1 when the
// block does not start with "LIGHTDATA_BEGIN" (that keyword is pushed back),
// for any other keyword, a value the input does not hold whole or input that
// ends inside the block. Fields read before a failure keep their new values;
// a field whose values are cut keeps its old ones.
int ReadLightData(CLoadStream& stream, SLightData& data);

struct SLightingProfile {
    std::string name;
    std::string value;
};

// The lighting profiles file: "LIGHTING_PROFILES_BEGIN", one indented line
// "PROFILE" name value per profile, "LIGHTING_PROFILES_END". Nothing reads it.
void WriteLightingProfiles(CSaveStream& stream, const std::vector<SLightingProfile>& profiles);

}  // namespace jrx
