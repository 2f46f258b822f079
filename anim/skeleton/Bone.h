#pragma once
// One bone of an animation skeleton. Bones are owned by their skeleton's
// bone list; the parent and child links only form the tree. A bone's
// rotation is its orientation in model space (rotations are not chained);
// only positions depend on the parent, through the pivot.
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

struct DMat4;

namespace jrx {
class CLoadStream;
}

namespace ZYMO {

class CSkeleton;
class CDebugLineSink;

class CBone {
public:
    // No skeleton, no parent.
    CBone();
    // Registered at the end of `owner`'s bone list (the list owns it).
    explicit CBone(CSkeleton* owner);
    // A child of `parentBone`, registered with the parent's skeleton when it
    // has one.
    explicit CBone(CBone* parentBone);
    // Leaves the parent's child list and unlinks the children (they are not
    // deleted: the skeleton owns them).
    virtual ~CBone();
    CBone(const CBone&) = delete;
    CBone& operator=(const CBone&) = delete;

    // Appends `child`, taking it from its old parent; empties its parentName.
    void AddChild(CBone* child);
    // Unlinks `child` when it is a child of this bone (order of the others
    // kept); anything else is left alone.
    void RemoveChild(CBone* child);
    // Leaves the parent, if any, and empties parentName.
    void Detach();
    // Drops the children and makes room for `n`.
    void ReserveChildren(int n);
    // The parent's name when linked, else parentName.
    const tvk::CString& GetParentName() const;

    // The BONE block of the export form: absolute matrix and parent name.
    int ReadBone(jrx::CLoadStream& stream);
    // The JOINT block of the joint-tree form with its child joints, nested
    // at most kMaxJointDepth levels below `depth`.
    int ReadJoint(jrx::CLoadStream& stream, int depth = 0);

    // Model matrices of this bone, then of its children.
    void UpdateModelMatrices();
    // Model matrices of the parent chain (root first), then of this bone.
    void UpdateModelMatricesUpward();
    // This bone's model matrix only.
    void UpdateModelMatrix();
    // worldMatrix = placement * modelMatrix for this bone and its ancestors.
    void ComputeWorldUpward(const jrx::SMat4_4& placement);
    // Copies `source`'s data and its subtree into new bones registered with
    // this bone's skeleton (which must be set).
    void CopyTree(const CBone& source);
    // Rotation and pivot from the absolute matrices held in worldMatrix, with
    // `accumulated` the parent chain's transform; recurses into the children.
    void ComputeLocalFromAbsolute(const DMat4& accumulated);
    // Debug lines of this bone into `sink` (see CSkeleton::DrawDebug).
    void DrawDebug(CDebugLineSink& sink, bool links, bool axes, bool rotationAxes) const;

    CBone* GetParent() const { return parent; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    CBone* GetChild(int index) const { return children[index]; }
    CSkeleton* GetSkeleton() const { return skeleton; }

    jrx::SMat4_4 worldMatrix;
    jrx::SVec3 jointPosition{0.0f, 0.0f, 0.0f};
    jrx::SMat4_4 modelMatrix;
    jrx::SQuat rotation{0.0f, 0.0f, 0.0f, 1.0f};
    jrx::SVec3 pivot{0.0f, 0.0f, 0.0f};
    tvk::CString name;
    tvk::CString parentName;

private:
    int ReadChildJoints(jrx::CLoadStream& stream, int depth);

    std::vector<CBone*> children;  // not owned
    CSkeleton* skeleton = nullptr;
    CBone* parent = nullptr;
};

}  // namespace ZYMO
