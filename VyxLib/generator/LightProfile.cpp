/*
 * Parses light profiles from a keyword stream with two keyword tables, one for the list and one
 * for the inside of a profile. The stream works with the table installed last, so the list reader
 * and the profile reader hand the stream over by installing their own. Failures travel up as
 * non-zero results.
 */
#include "VyxLib/generator/LightProfile.h"

#include "VyxLib/generator/ReaderLimits.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

// Values count from 1 in the order of the names in listKeywords; the two must change together.
enum EListKeyword { kLightProfiles = 1, kLightProfileStart, kEndOfLightProfiles };

// Follows the order of profileKeywords in the same way. LIGHT_PROFILE is 1 here but 2 in the list
// table, so a keyword number means nothing without its table.
enum EProfileKeyword {
    kLightProfile = 1,
    kEnabled,
    kConfigFile,
    kMusicFiles,
    kSoundFiles,
    kSkyBoxFile,
    kFadeColor,
    kMainIntensity,
    kAmbientIntensity,
    kFogMixCoef,
    kSkyColor,
    kEndOfLightProfile,
};

jrx::SKeywordTable<3> listKeywords({"LIGHT_PROFILES", "LIGHT_PROFILE", "END_OF_LIGHT_PROFILES"});

jrx::SKeywordTable<12> profileKeywords({"LIGHT_PROFILE", "ENABLED", "CONFIG_FILE", "MUSIC_FILES", "SOUND_FILES",
                                        "SKYBOX_FILE", "FADE_COLOR", "SKYBOX_MAIN_INTENSITY",
                                        "SKYBOX_AMBIENT_INTENSITY", "SKYBOX_FOG_MIX_COEF", "SKYBOX_SKY_COLOR",
                                        "END_OF_LIGHT_PROFILE"});

// Turns a null token into an empty string, since a std::string must not be built from a null
// pointer.
std::string ReadToken(jrx::CLoadStream& stream)
{
    const char* token = stream.ReadString();
    return token ? token : "";
}

// A count and that many tokens appended to `files` (none for a count below
// 1); -1 when the count exceeds what is left of the input.
int ReadFileList(jrx::CLoadStream& stream, std::vector<std::string>& files)
{
    const int count = stream.ReadInt();
    if (count < 1) return 0;
    // Checked before the loop, so a huge count in a short file fails at once instead of growing
    // the vector.
    if (!ReaderLimits::Fits(stream, count)) return -1;
    for (int i = 0; i < count; ++i) files.push_back(ReadToken(stream));
    return 0;
}

}  // namespace

int ReadLightProfile(LightProfile& profile, jrx::CLoadStream& stream)
{
    // The profile is not reset first: absent lines keep the values it came with, and a repeated
    // MUSIC_FILES or SOUND_FILES line adds to the list.
    profileKeywords.Install(stream);
    if (stream.ReadKeyword() != kLightProfile) return -1;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kEnabled: profile.enabled = stream.ReadBool(); break;
        case kConfigFile: profile.configFile = ReadToken(stream); break;
        case kMusicFiles:
            if (ReadFileList(stream, profile.musicFiles) != 0) return -1;
            break;
        case kSoundFiles:
            if (ReadFileList(stream, profile.soundFiles) != 0) return -1;
            break;
        case kSkyBoxFile: profile.skyBoxFile = ReadToken(stream); break;
        case kFadeColor: stream.ReadFloats(profile.fadeColor, 3); break;
        case kMainIntensity: profile.skyBoxMainIntensity = stream.ReadFloat(); break;
        case kAmbientIntensity: profile.skyBoxAmbientIntensity = stream.ReadFloat(); break;
        case kFogMixCoef: profile.skyBoxFogMixCoef = stream.ReadFloat(); break;
        case kSkyColor: stream.ReadFloats(profile.skyColor, 4); break;
        case kEndOfLightProfile: return 0;
        default: return -1;
        }
    }
}

int ReadLightProfiles(jrx::CLoadStream& stream, std::vector<LightProfile>& profiles, bool optional)
{
    listKeywords.Install(stream);
    profiles.clear();
    if (stream.ReadKeyword() != kLightProfiles) {
        if (!optional) return -1;
        // Leaves the keyword for the caller to read. The list table stays installed, so a caller
        // with its own table must install that again.
        stream.UnreadToken();
        return 0;
    }
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kLightProfileStart: {
            // ReadLightProfile expects to read LIGHT_PROFILE itself, under its own table, so the
            // token goes back first.
            stream.UnreadToken();
            LightProfile profile;
            if (const int result = ReadLightProfile(profile, stream)) return result;
            profiles.push_back(std::move(profile));
            // The profile table is still installed after a successful read; without this, the next
            // LIGHT_PROFILE would come back as 1 and be refused.
            listKeywords.Install(stream);
            break;
        }
        case kEndOfLightProfiles: return 0;
        default: return -1;
        }
    }
}
