#pragma once
// The animation skeleton: bones in file order (bone 0 is the root; frames,
// masks and the engine skeleton address bones by this index) linked into a
// tree, and the placement that puts the posed tree into the world: a model
// point v lands at R * S * (v + rootPosition) + offset, with R the turn by
// rootHeading about z followed by the orientation, and S the uniform scale.
//
// Two text forms are read: the export form (absolute bone matrices and
// parent names, converted on load) and the joint-tree form (nested joints
// with rotations and pivots). Results: 0 success, -1 failure.
#include <memory>
#include <vector>

#include "anim/skeleton/Bone.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "tvk/strings/String.h"

namespace ZYMO {

class CFrame;
class CDebugLineSink;

class CSkeleton {
public:
    CSkeleton();
    // An independent copy: fresh bones of the other's first bone's tree, in
    // depth-first order.
    CSkeleton(const CSkeleton& other);
    virtual ~CSkeleton();
    CSkeleton& operator=(const CSkeleton&) = delete;

    // Open `fileName` through the global file system and read it; -1, with
    // the skeleton untouched, when the file cannot be opened.
    int LoadExport(const tvk::CString& fileName);
    int LoadJointTree(const tvk::CString& fileName);
    // On failure every bone is deleted (the name may already be replaced).
    int ReadExport(jrx::CLoadStream& stream);
    int ReadJointTree(jrx::CLoadStream& stream);

    // Copies `other`'s placement values, name and the first bone's tree; the
    // orientation stays this skeleton's own.
    void Assign(const CSkeleton& other);
    // Unlinks and deletes every bone.
    void Clear();
    // Appends `bone` to the list, which then owns it.
    void AddBone(CBone* bone);
    // Index of the first bone named exactly `boneName`, or -1.
    int FindBone(const tvk::CString& boneName) const;
    // Links each bone to the first bone named as its parent. A bone whose
    // parent chain would come back to itself stays a root.
    void LinkParents();
    void ComputeLocalFromAbsolute();
    void ComputePlacement(bool applyScale);
    // Model matrices of the root's tree, then world matrices of all bones.
    void UpdatePose(bool applyPlacement, bool applyScale);
    // Brings bone `index` and its ancestors up to date; out of range does
    // nothing.
    void UpdateBone(int index, bool applyPlacement);
    void GetBoneWorldPosition(int index, jrx::SVec3& out, bool update);
    void GetBoneModelPosition(int index, jrx::SVec3& out, bool update);
    void SetScale(float value) { scale = value; }
    void ApplyFrame(const CFrame& frame);
    // Debug lines of every bone in list order, from the world matrices:
    // links (white) from the parent and a 0.1 stub along x at leaves; axes:
    // x and y, length 10; rotationAxes: the rotation's axis, length 10. The
    // first form draws with immediate-mode OpenGL and restores the state it
    // changed.
    void DrawDebug(bool links, bool axes, bool rotationAxes) const;
    void DrawDebug(CDebugLineSink& sink, bool links, bool axes, bool rotationAxes) const;

    int GetBoneCount() const { return static_cast<int>(bones.size()); }
    CBone* GetBone(int index) const { return bones[index].get(); }
    CBone* GetRoot() const { return bones.empty() ? nullptr : bones[0].get(); }

    tvk::CString name;
    jrx::SMat4_4 placementMatrix;
    jrx::SVec3 rootPosition{0.0f, 0.0f, 0.0f};
    jrx::SVec3 offset{0.0f, 0.0f, 0.0f};
    float rootHeading = 0.0f;  // radians
    float heading = 0.0f;      // radians
    jrx::SQuat orientation{0.0f, 0.0f, 0.0f, 1.0f};
    float scale = 1.0f;

private:
    int FinishExport();
    static void BreakParentCycles(std::vector<int>& parentOf);
    void FinishPose();
    int ReadJointTreeBody(jrx::CLoadStream& stream);

    std::vector<std::unique_ptr<CBone>> bones;
};

}  // namespace ZYMO
