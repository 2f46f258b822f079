/*
 * Loads a volume light map from its 3DLMAPINFO block and answers lookups by time of day. Loading
 * is nested: Load reads the grid values, ReadProfiles the list, ReadProfile one entry and ReadDirs
 * its directions, and a failure at one level is passed up as -1 through the others. The lookups
 * share one linear search, FindProfile.
 */
#include "jrxkit/core/scene/LightMap3D.h"

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/StreamVectors.h"

namespace jrx {

namespace {

// One-based positions in gLightMapKeywords, so the two orders must agree: "FILENAME" is the ninth
// text and kLightMapFileName is 9.
enum ELightMapWord {
    kInfo = 1,
    kLightMapOrigin,
    kResolution,
    kDeltas,
    kProfiles,
    kLightMapProfile,
    kDaytime,
    kDirs,
    kLightMapFileName,
    kEndOfProfile,
    kEndOfProfiles,
    kEndOfInfo,
};

SKeywordTable<12> gLightMapKeywords({"3DLMAPINFO", "ORIGIN", "RESOLUTION", "DELTAS", "PROFILES", "PROFILE", "DAYTIME",
                                     "DIRS", "FILENAME", "END_OF_PROFILE", "END_OF_PROFILES", "END_OF_3DLMAPINFO"});

// The next keyword of a list whose other tokens are skipped: a keyword of
// the table, or -1 once the input has ended. A read that consumes nothing
// has met the end, whatever the stream's last token says.
int NextListKeyword(CLoadStream& stream)
{
    for (;;) {
        // ReadKeyword gives -1 both for a token outside the table and at the end of the input.
        // Comparing the bytes left before and after tells them apart and keeps the loop from
        // spinning on a read that makes no progress.
        const int64_t before = stream.BytesLeft();
        const int keyword = stream.ReadKeyword();
        if (keyword != -1) return keyword;
        if (stream.AtEnd() || stream.BytesLeft() >= before) return -1;
    }
}

}  // namespace

// Load overwrites only the values its block names, so these arguments remain in force for the
// rest.
LightMap3D::LightMap3D(int resolutionX, int resolutionY, int resolutionZ, const SVec3& origin, const SVec3& deltas)
    : resolution{resolutionX, resolutionY, resolutionZ}, origin(origin), deltas(deltas)
{}

int LightMap3D::Load(CLoadStream& stream)
{
    gLightMapKeywords.InstallEx(stream);
    if (stream.ReadKeyword() != kInfo) {
        stream.UnreadToken();
        return -1;
    }
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kLightMapOrigin:
            if (!ReadVec3(stream, origin)) return -1;
            break;
        case kResolution:
            if (stream.ReadInts(resolution, 3) != 3) return -1;
            break;
        case kDeltas:
            if (!ReadVec3(stream, deltas)) return -1;
            break;
        case kProfiles:
            if (ReadProfiles(stream) != 0) return -1;
            break;
        case kEndOfInfo: return 0;
        default: return -1;
        }
    }
}

// Profiles are appended and the list is not cleared first, so a second "PROFILES" section or a
// second Load adds to what is there.
int LightMap3D::ReadProfiles(CLoadStream& stream)
{
    for (;;) {
        switch (NextListKeyword(stream)) {
        case -1: return -1;
        case kEndOfProfiles: return 0;
        case kLightMapProfile: {
            // Filled locally and appended only after "END_OF_PROFILE", so a profile that breaks
            // off halfway never enters the list.
            SProfile profile;
            if (ReadProfile(stream, profile) != 0) return -1;
            profiles.push_back(std::move(profile));
            break;
        }
        default: break;  // of no use in the list
        }
    }
}

// The items may come in any order. A repeated one replaces the earlier value, and a profile
// without "DAYTIME" keeps the key 0.
int LightMap3D::ReadProfile(CLoadStream& stream, SProfile& profile)
{
    for (;;) {
        bool failed = false;
        switch (NextListKeyword(stream)) {
        case -1: return -1;
        case kEndOfProfile: return 0;
        case kDaytime:
            profile.daytime = stream.ReadInt(&failed);
            if (failed) return -1;
            break;
        case kDirs:
            if (ReadDirs(stream, profile) != 0) return -1;
            break;
        case kLightMapFileName: {
            const char* text = stream.ReadString();
            // A null string counts as a failure only at the end of the input; otherwise the
            // profile gets an empty name.
            if (!text && stream.AtEnd()) return -1;
            profile.fileName = text ? text : "";
            break;
        }
        default: break;  // of no use in a profile
        }
    }
}

int LightMap3D::ReadDirs(CLoadStream& stream, SProfile& profile)
{
    bool failed = false;
    // The check below multiplies in 64 bits because a damaged count such as 1000000000 times 3
    // would overflow an int. It is only a lower bound: 10 directions need at least 30 bytes, and
    // ReadFloats still catches input that is too short.
    const int count = stream.ReadInt(&failed);
    // Every value takes at least one byte of input, so a count beyond the
    // input left is damage, found before anything is sized by it.
    if (failed || count < 0 || int64_t(count) * 3 > stream.BytesLeft()) return -1;
    profile.dirs.clear();
    profile.dirs.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Only three floats are read; the fourth stays 0, as GetDir hands out four.
        std::array<float, 4> dir{0.0f, 0.0f, 0.0f, 0.0f};
        if (stream.ReadFloats(dir.data(), 3) != 3) return -1;
        profile.dirs.push_back(dir);
    }
    return 0;
}

const LightMap3D::SProfile* LightMap3D::Find(int daytime) const
{
    const int index = FindProfile(daytime);
    return index < int(profiles.size()) ? &profiles[size_t(index)] : nullptr;
}

// With daytimes 6, 12, 12, a search for 12 gives 1 and a search for 9 gives 3, the list's size.
// Find relies on that value to mean "none".
int LightMap3D::FindProfile(int daytime) const
{
    int index = 0;
    while (index < int(profiles.size()) && profiles[size_t(index)].daytime != daytime) ++index;
    return index;
}

// The text belongs to the profile, so the pointer must not be kept across a Load or AddProfile,
// which may move the profiles.
const char* LightMap3D::GetFileName(int daytime) const
{
    const SProfile* profile = Find(daytime);
    return profile ? profile->fileName.c_str() : nullptr;
}

int LightMap3D::GetDirCount(int daytime) const
{
    const SProfile* profile = Find(daytime);
    return profile ? int(profile->dirs.size()) : -1;
}

// The index is tested while still signed, so -1 gives null instead of wrapping to a huge size_t.
const float* LightMap3D::GetDir(int daytime, int index) const
{
    const SProfile* profile = Find(daytime);
    if (!profile || index < 0 || index >= int(profile->dirs.size())) return nullptr;
    return profile->dirs[size_t(index)].data();
}

}  // namespace jrx
