#pragma once
// The per-bone matrix tracks of a skeleton export with animation: one
// absolute matrix per frame for an animated bone, a single matrix for a
// static bone (it holds for every frame), nothing for a bone the file did
// not list.
#include <algorithm>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"

namespace ZYMO {

struct SMatrixTracks {
    // By bone index of the animation's skeleton.
    std::vector<std::vector<jrx::SMat4_4>> bones;

    bool HasTrack(int bone) const { return !bones[static_cast<size_t>(bone)].empty(); }
    // The matrix of `bone` at `frame` (the last one beyond the track); the
    // bone must have a track.
    const jrx::SMat4_4& At(int bone, int frame) const
    {
        const std::vector<jrx::SMat4_4>& track = bones[static_cast<size_t>(bone)];
        const size_t last = track.size() - 1;
        return track[frame < 0 ? 0 : std::min(static_cast<size_t>(frame), last)];
    }
};

}  // namespace ZYMO
