#pragma once
// jrx::LinkInfo ties a model part to the bones of a skeleton by name: a
// skinned mesh owns one for its vertices, a linked helper one for itself.
// It lists bone links (a bone name with the bone's pivot at bind time),
// binds them to a skeleton's bones and, on every update, computes for each
// the matrix carrying a point from the bind pose to the bone's present pose.
// A skinned mesh also keeps a palette of weight combinations (up to four
// bones with weights) whose blended matrices it applies to its vertices.
// Main thread only.
//
// The LINKINFO block (keyword-id table, so the binary form stores ids),
// after the owner's "LINKINFO":
//   LINK_TYPE NONE | NORMAL | SKIN
//     NORMAL: PARENT name  PIVOT matrix  END_OF_PARENT
//     SKIN:   BONES n  (BONE name  PIVOT matrix  END_OF_BONE) x n  END_OF_BONES
//   END_OF_LINKINFO
// Pivots are made rigid (scale and shear dropped) as they are read. The
// weight combinations are not stored; the mesh rebuilds them.
#include <string>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

namespace jrx {

class BasicBone;
class BasicSkeleton;
class CLoadStream;
class CSaveStream;

class LinkInfo {
public:
    enum { kNone = 0, kNormal = 1, kSkin = 2 };
    static constexpr int kMaxCombinationBones = 4;

    struct SBoneLink {
        SBoneLink();
        std::string boneName;
        SMat4_4 offset;             // inverse of the pivot, or of the bone at SetBindPose
        SMat4_4 pivot;              // the bone's matrix at bind time, rigid
        SMat4_4 current;            // offset carried by the bone's matrix; identity unbound
        BasicBone* bone = nullptr;  // not owned
    };

    struct SWeightCombination {
        int count = 0;                         // 0 to kMaxCombinationBones
        int bones[kMaxCombinationBones] = {};  // indices into the bone links
        float weights[kMaxCombinationBones] = {};
        SMat4_4 matrix;  // blend of the last update; identity when created
    };

    LinkInfo() = default;
    // Copies type, bone links (bound to the same bones), time and
    // combinations; the copy reads as updated.
    LinkInfo(const LinkInfo& other);
    LinkInfo& operator=(const LinkInfo&) = delete;

    int GetLinkType() const { return linkType; }
    void SetLinkType(int type) { linkType = type; }
    int GetBoneLinkCount() const { return int(boneLinks.size()); }
    const SBoneLink& GetBoneLink(int index) const { return boneLinks[size_t(index)]; }
    int GetCombinationCount() const { return int(combinations.size()); }
    const SWeightCombination& GetCombination(int index) const { return combinations[size_t(index)]; }
    float GetTime() const { return time; }
    bool IsBound() const { return bound; }

    // Index of the first bone link named exactly `name`, or -1.
    int FindBoneLink(const char* name) const;
    // Appends a bone link: `name` copied, offset = inverse of `pivot`.
    void AddBoneLink(const char* name, const SMat4_4& pivot);
    // Looks every bone link's bone up by exact name; a missing bone leaves
    // that link unbound. 0 when all were found, else -1.
    int BindSkeleton(const BasicSkeleton& skeleton);
    // Every link unbound with the identity as its matrix; reads as updated.
    void UnbindSkeleton();
    // current = offset * bone matrix at `time` (normalised 0 to 1) for bound
    // links, the identity for unbound ones; a SKIN link then re-blends its
    // combinations. Reads as updated afterwards.
    void Update(float time);
    // offset = inverse of each named bone's matrix at `time`, in order; -1 at
    // the first missing bone (later links keep their offsets), else 0. Binds
    // nothing.
    int SetBindPose(const BasicSkeleton& skeleton, float time);
    // The current matrix of bone link `index` (0 to GetBoneLinkCount() - 1).
    const SMat4_4* GetBoneMatrix(int index) const { return &boneLinks[size_t(index)].current; }
    // Empties `names`, then appends every bone link's name in order.
    void GetBoneNames(std::vector<tvk::CString>& names) const;
    bool IsUpdated() const { return updated; }
    void ClearUpdated() { updated = false; }

    // The index of the combination with the same count and bit-identical
    // first `count` weights and bone indices, appended when new. -1 (nothing
    // added) for a count outside 0 to 4 or a bone index outside the links.
    int AddWeightCombination(int count, const float* weights, const int* boneIndices);
    // A SKIN link with exactly one bone link becomes NORMAL and drops its
    // combinations.
    void SimplifySingleBoneSkin();
    // `normal` turned by the combination's upper 3x3 and normalised.
    void TransformNormal(SVec3& normal, int combination) const;
    // `outPosition` = combination matrix * (position, 1) divided by w;
    // `outNormal` as TransformNormal.
    void TransformVertex(const SVec3& position, const SVec3& normal, SVec3& outPosition, SVec3& outNormal,
                         int combination) const;

    // Reads the block after "LINKINFO" (see the file comment), replacing the
    // bone links. -1 for a keyword out of order, a negative SKIN count or one
    // larger than the input left, or input that ends early; room is made only
    // for bone links actually read.
    int Load(CLoadStream& stream);
    // Writes the block from "LINK_TYPE" on at the stream's indentation. 0.
    int Save(CSaveStream& stream) const;

private:
    int LoadBoneLink(CLoadStream& stream, int keyword, int endKeyword);

    std::vector<SWeightCombination> combinations;
    int linkType = kNone;
    std::vector<SBoneLink> boneLinks;
    float time = -1.0f;
    bool bound = false;
    bool updated = false;
};

}  // namespace jrx
