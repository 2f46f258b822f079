#pragma once
// Stand-in for the animation type tree node that requests animations from a
// pool; the animation types and their selection parameters replace it. It
// holds only what loading an animation asks of a node: the translations
// switch of its root type and the normalisation of skeleton exports.
#include "jrxkit/core/math/Matrix4.h"

namespace ZYMO {
class CSkeleton;
struct SMatrixTracks;
}  // namespace ZYMO

class CAnimTypeNode {
public:
    virtual ~CAnimTypeNode() = default;

    // The topmost ancestor, or this node without a parent.
    const CAnimTypeNode* GetRootType() const;
    // USE_TRANSLATIONS of the root type.
    bool UsesTranslations() const { return GetRootType()->useTranslations; }
    bool Normalizes() const { return normalize; }
    // The matrix applied to every absolute matrix of a skeleton export read
    // for this node: a turn by 3.14159 radians about z.
    virtual void ComputeNormalization(const char* fileName, const ZYMO::CSkeleton& skeleton, int frameCount,
                                      const ZYMO::SMatrixTracks& tracks, jrx::SMat4_4& out) const;

    CAnimTypeNode* parent = nullptr;  // not owned
    bool useTranslations = false;
    bool normalize = false;
};
