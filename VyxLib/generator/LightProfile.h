#pragma once
// A light profile of a battle map: the sky box with its intensities, fog mix
// and sky colour, the fade colour and the background sound files of one time
// of the mission. Profile 0 serves ordinary missions, profile 1 missions of
// kind 2.
//
// Block format, keywords in a load stream:
//   LIGHT_PROFILES
//     LIGHT_PROFILE
//       ENABLED bool
//       CONFIG_FILE file                 only when set
//       MUSIC_FILES n, n file names       only when n > 0
//       SOUND_FILES n, n file names       only when n > 0
//       SKYBOX_FILE file                 only when set
//       FADE_COLOR r g b
//       SKYBOX_MAIN_INTENSITY f
//       SKYBOX_AMBIENT_INTENSITY f
//       SKYBOX_FOG_MIX_COEF f
//       SKYBOX_SKY_COLOR r g b a
//     END_OF_LIGHT_PROFILE
//   END_OF_LIGHT_PROFILES
// The lines of a profile come in any order, each may be absent.
#include <string>
#include <vector>

namespace jrx {
class CLoadStream;
}

struct LightProfile {
    bool enabled = false;
    std::string configFile;
    std::vector<std::string> musicFiles;
    std::vector<std::string> soundFiles;
    std::string skyBoxFile;
    float skyBoxMainIntensity = 0.3f;
    float skyBoxAmbientIntensity = 0.3f;
    float skyBoxFogMixCoef = 0.3f;
    float skyColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fadeColor[3] = {1.0f, 0.5f, 0.25f};
};

// Reads one "LIGHT_PROFILE" block into `profile`. 0 at its end; -1 when the
// first keyword is another, for an unknown keyword inside and at the end of
// input. A file count is checked against what is left of the input.
int ReadLightProfile(LightProfile& profile, jrx::CLoadStream& stream);

// Empties `profiles` and reads the "LIGHT_PROFILES" block. Another first
// keyword is pushed back with `optional` (result 0, list empty) and fails
// otherwise (-1). A profile that fails ends the read with its result,
// keeping the profiles before it.
int ReadLightProfiles(jrx::CLoadStream& stream, std::vector<LightProfile>& profiles, bool optional);
