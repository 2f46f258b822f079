#pragma once
// jrx::LightMap3D: a volume light map laid over a battle map: a regular grid
// (cell counts, origin and cell sizes along x, y and z, in scene units) and
// profiles, one per time of day, each naming the light-map textures and
// listing the light directions baked into them. The scene keeps a copy and
// turns the grid and the profile of the time of day into shader parameters.
//
// The 3DLMAPINFO block (keywords stored as ids in binary streams):
//   3DLMAPINFO
//     ORIGIN x y z  RESOLUTION nx ny nz  DELTAS dx dy dz   (any order)
//     PROFILES
//       PROFILE DAYTIME n  DIRS count x y z ...  FILENAME name  END_OF_PROFILE
//       ...
//     END_OF_PROFILES
//   END_OF_3DLMAPINFO
// Inside the profile list and a profile, tokens of no use there are skipped
// one by one. Main thread only.
#include <array>
#include <string>
#include <vector>

#include "jrxkit/core/math/Vector.h"

namespace jrx {

class CLoadStream;

class LightMap3D {
public:
    struct SProfile {
        int daytime = 0;  // the key by which profiles are found
        // Directions (x, y, z, 0).
        std::vector<std::array<float, 4>> dirs;
        // Base name of the profile's textures (the scene appends "_0.dds" to
        // "_3.dds").
        std::string fileName;
    };

    LightMap3D(int resolutionX, int resolutionY, int resolutionZ, const SVec3& origin, const SVec3& deltas);

    // Reads a 3DLMAPINFO block: 0 at "END_OF_3DLMAPINFO". -1 when the first
    // keyword is not "3DLMAPINFO" (it is pushed back, so the stream reads on
    // from it), for another keyword outside a profile list, a value the input
    // does not hold, a direction count below 0 or beyond what the input can
    // hold, or input that ends before the block does (also inside a profile
    // or the profile list). Values read before a failure keep their new
    // values; profiles already appended stay.
    int Load(CLoadStream& stream);

    void AddProfile(const SProfile& profile) { profiles.push_back(profile); }
    // Lookups by exact daytime answer from the first profile of that daytime.
    // Its index, or the number of profiles when there is none.
    int FindProfile(int daytime) const;
    // Its file name, or null when there is none.
    const char* GetFileName(int daytime) const;
    // The number of its directions, or -1 when there is no such profile.
    int GetDirCount(int daytime) const;
    // Direction `index` (4 floats), or null when there is no such profile or
    // the index is outside its directions.
    const float* GetDir(int daytime, int index) const;

    const int* GetResolution() const { return resolution; }
    const SVec3& GetOrigin() const { return origin; }
    const SVec3& GetDeltas() const { return deltas; }
    const std::vector<SProfile>& GetProfiles() const { return profiles; }

private:
    int ReadProfiles(CLoadStream& stream);
    int ReadProfile(CLoadStream& stream, SProfile& profile);
    static int ReadDirs(CLoadStream& stream, SProfile& profile);
    const SProfile* Find(int daytime) const;

    int resolution[3];
    SVec3 origin;
    SVec3 deltas;
    std::vector<SProfile> profiles;
};

}  // namespace jrx
