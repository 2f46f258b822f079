#pragma once
// A weight for every bone of a skeleton, by bone index: frames drop the
// joints of weight 0, modifiers and subjects weight their blends by it.
// Weights are any float; the users define what values outside [0, 1] do.
#include <vector>

#include "tvk/strings/String.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

namespace ZYMO {
class CSkeleton;
}

class CSkeletonMask {
public:
    // Every weight 0.
    explicit CSkeletonMask(ZYMO::CSkeleton* skeleton);
    virtual ~CSkeletonMask() = default;
    CSkeletonMask(const CSkeletonMask&) = default;
    CSkeletonMask& operator=(const CSkeletonMask&) = default;

    // One weight (0) per bone of `skeleton` (none for null); remembered, not
    // owned.
    void SetSkeleton(ZYMO::CSkeleton* skeleton);
    void SetAll(float value);
    // The weight of bone `index`; 0 outside the weights.
    float GetWeight(int index) const
    {
        return index >= 0 && index < GetWeightCount() ? weights[static_cast<size_t>(index)] : 0.0f;
    }
    // Sets the weight of bone `index`; ignored outside the weights.
    void SetWeight(int index, float value);
    int GetWeightCount() const { return static_cast<int>(weights.size()); }
    ZYMO::CSkeleton* GetSkeleton() const { return skeleton; }

    // The SKELETON_MASK record: every weight 0 first, then JOINT lines by
    // bone name (names that match no bone are ignored). 0, or -1 for any
    // other keyword or the end of input (weights read so far stay).
    int Read(jrx::CLoadStream& stream);
    // Every bone in index order, weights of 0 included. Returns 0.
    int Write(jrx::CSaveStream& stream) const;
    // Read from `path` through the global file system; -1, with the mask
    // unchanged, when it cannot be opened.
    int LoadFromFile(const tvk::CString& path);

    tvk::CString name;

private:
    ZYMO::CSkeleton* skeleton = nullptr;
    std::vector<float> weights;
};
