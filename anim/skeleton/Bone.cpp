/*
 * Builds, links, reads, copies and poses the bones of a skeleton's tree. ReadBone leaves an
 * absolute matrix and a parent name, which the skeleton links and then hands to
 * ComputeLocalFromAbsolute; ReadJoint gets rotation and pivot directly and links child joints as
 * it reads. From rotation and pivot the update methods derive modelMatrix, parents before
 * children, and ComputeWorldUpward puts a placement in front of it. Constructors given a skeleton,
 * or a parent that has one, register the bone in the list that owns it, so links between bones are
 * plain pointers.
 */
#include "anim/skeleton/Bone.h"

#include <algorithm>
#include <utility>

#include "anim/io/InputLimits.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/io/MatrixInput.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/spatial/DoubleMatrix.h"
#include "anim/spatial/QuatMatrix.h"

namespace ZYMO {

namespace {

// The values count from one in the order of the names below, so both lists must change together.
enum EBoneKeyword { kPivot = 1, kParent, kEndOfBone };
const char* const kBoneNames[] = {"PIVOT", "PARENT", "END_OF_BONE"};
jrx::SKeywordTable<3> gBoneKeywords(kBoneNames);

enum EJointKeyword {
    kJoint = 1,
    kJointEnd,
    kJointName,
    kJointRotation,
    kJointTranslation,
    kEndOfJoint,
    kChildJoints,
    kChildJointsEnd
};
const char* const kJointNames[] = {"JOINT",       "JOINT_END",    "NAME",         "ROTATION",
                                   "TRANSLATION", "END_OF_JOINT", "CHILD_JOINTS", "CHILD_JOINTS_END"};
jrx::SKeywordTable<8> gJointKeywords(kJointNames);

const tvk::CString kNoName;

// Orthonormal rotation part of an absolute bone matrix.
DMat3 OrthonormalRotation(const jrx::SMat4_4& matrix)
{
    // Orthonormalizing keeps scale or rounding drift in an absolute matrix out of the rotations
    // derived from it.
    DMat3 r(matrix);
    r.Orthonormalize();
    return r;
}

}  // namespace

CBone::CBone()
{
    worldMatrix.SetIdentity();
    modelMatrix.SetIdentity();
}

CBone::CBone(CSkeleton* owner) : CBone()
{
    skeleton = owner;
    if (owner) owner->AddBone(this);
}

CBone::CBone(CBone* parentBone) : CBone()
{
    parentBone->AddChild(this);
    skeleton = parentBone->skeleton;
    if (skeleton) skeleton->AddBone(this);
}

CBone::~CBone()
{
    if (parent) parent->RemoveChild(this);
    for (CBone* child : children) child->parent = nullptr;
}

// Taking the child from its old parent first keeps a bone in one child list at a time. Callers
// must not close a loop, because the tree walks would then not end.
void CBone::AddChild(CBone* child)
{
    if (child->parent) child->parent->RemoveChild(child);
    children.push_back(child);
    child->parent = this;
    child->parentName.Assign(nullptr);
}

void CBone::RemoveChild(CBone* child)
{
    const auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    child->parent = nullptr;
    child->parentName.Assign(nullptr);
    children.erase(it);
}

void CBone::Detach()
{
    if (parent) parent->RemoveChild(this);
    parentName.Assign(nullptr);
}

// Dropped children become parentless but stay in the skeleton's bone list. As this empties the
// list, it has to run before the new children are added.
void CBone::ReserveChildren(int n)
{
    for (CBone* child : children) child->parent = nullptr;
    children.clear();
    children.reserve(static_cast<size_t>(std::max(n, 0)));
}

const tvk::CString& CBone::GetParentName() const { return parent ? parent->name : parentName; }

int CBone::ReadBone(jrx::CLoadStream& stream)
{
    const char* boneName = stream.ReadString();
    if (!boneName) return -1;
    name.Assign(boneName);
    gBoneKeywords.Install(stream);
    for (;;) {
        switch (stream.ReadKeyword()) {
        // The matrix read here is absolute, so it goes to worldMatrix; the pivot field is derived
        // from it later.
        case kPivot:
            if (!ReadAbsoluteMatrix(stream, worldMatrix)) return -1;
            break;
        case kParent: {
            const char* parentText = stream.ReadString();
            if (!parentText) return -1;
            parentName.Assign(parentText);
            break;
        }
        case kEndOfBone:
            // Exporters repeat the bone name after the end keyword.
            return stream.ReadString() ? 0 : -1;
        default: return -1;
        }
    }
}

int CBone::ReadJoint(jrx::CLoadStream& stream, int depth)
{
    // The reader recurses once per level, so this limit bounds the call stack on deeply nested
    // input.
    if (depth > kMaxJointDepth) return -1;
    gJointKeywords.Install(stream);
    if (stream.ReadKeyword() != kJoint) return -1;
    for (;;) {
        float values[4];
        switch (stream.ReadKeyword()) {
        case kJointEnd: return 0;
        case kJointName: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            name.Assign(text);
            break;
        }
        case kJointRotation:
            if (stream.ReadFloats(values, 4) != 4) return -1;
            // The file gives w first and the quaternion stores it last: 1 0 0 0 becomes (0, 0, 0,
            // 1), no rotation.
            rotation.Set(values[1], values[2], values[3], values[0]);
            break;
        case kJointTranslation:
            if (stream.ReadFloats(values, 3) != 3) return -1;
            pivot.Set(values[0], values[1], values[2]);
            break;
        case kChildJoints:
            if (ReadChildJoints(stream, depth) != 0) return -1;
            gJointKeywords.Install(stream);
            if (stream.ReadKeyword() != kChildJointsEnd) return -1;
            break;
        default: return -1;
        }
    }
}

int CBone::ReadChildJoints(jrx::CLoadStream& stream, int depth)
{
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    // A child joint takes at least its two keywords.
    if (failed || n < 0 || !FitsInput(stream, n, 2)) return -1;
    // New bones belong to the skeleton's list, also when they fail.
    if (!skeleton) return -1;
    ReserveChildren(n);
    for (int i = 0; i < n; ++i) {
        CBone* child = new CBone(this);
        if (child->ReadJoint(stream, depth + 1) != 0) return -1;
    }
    return 0;
}

// The parent's modelMatrix must be current. The rotation is already in model space, so the parent
// just places the pivot: with an unturned parent at (0, 0, 10), pivot (0, 0, 2) gives a joint at
// (0, 0, 12). A root returns early and its pivot is not applied; the skeleton's placement supplies
// its position.
void CBone::UpdateModelMatrix()
{
    QuatToMatrix(rotation, modelMatrix);
    if (!parent) return;
    jointPosition = parent->modelMatrix.TransformPoint(pivot);
    modelMatrix.SetTranslation(jointPosition);
}

// The tree is walked without recursion or a stack (deep chains from damaged
// files must not exhaust the stack, and poses are updated every frame without
// allocating): after a subtree the walk climbs to the parent and continues
// with the next child.
void CBone::UpdateModelMatrices()
{
    CBone* bone = this;
    bone->UpdateModelMatrix();
    for (;;) {
        if (!bone->children.empty()) {
            bone = bone->children.front();
            bone->UpdateModelMatrix();
            continue;
        }
        for (;;) {
            // Stopping at the starting bone, even when it has siblings, confines the walk to its
            // subtree. With children A and B, and C under A, the order is this bone, A, C, B.
            if (bone == this) return;
            CBone* up = bone->parent;
            const auto it = std::find(up->children.begin(), up->children.end(), bone);
            if (it + 1 != up->children.end()) {
                bone = *(it + 1);
                bone->UpdateModelMatrix();
                break;
            }
            bone = up;
        }
    }
}

void CBone::UpdateModelMatricesUpward()
{
    // The chain is gathered bottom up and updated root first; typical
    // depths fit the array, so no allocation is made.
    constexpr size_t kInline = 64;
    CBone* inlineChain[kInline];
    std::vector<CBone*> longChain;
    size_t depth = 0;
    for (CBone* b = this; b; b = b->parent, ++depth) {
        if (depth < kInline)
            inlineChain[depth] = b;
        else
            longChain.push_back(b);
    }
    // Index 0 is this bone and the highest index is the root, so counting down updates parents
    // first. With 66 bones, k = 65 and 64 take longChain[1] and [0], then k = 63 takes the last
    // inline entry.
    for (size_t k = depth; k-- > 0;) (k < kInline ? inlineChain[k] : longChain[k - kInline])->UpdateModelMatrix();
}

// Needs current model matrices. The climbing order does not matter, since a world matrix depends
// on the bone's own model matrix and the placement alone.
void CBone::ComputeWorldUpward(const jrx::SMat4_4& placement)
{
    for (CBone* b = this; b; b = b->parent) b->modelMatrix.Multiply(placement, b->worldMatrix);
}

// Depth-first with an explicit stack of (new parent, source bone): each bone
// is created when its turn comes, so the copy lists a parent before its
// children and a whole subtree before the next sibling.
void CBone::CopyTree(const CBone& source)
{
    std::vector<std::pair<CBone*, const CBone*>> pending;
    CBone* target = this;
    const CBone* from = &source;
    for (;;) {
        target->parentName.Assign(nullptr);
        target->name = from->name;
        target->rotation = from->rotation;
        target->pivot = from->pivot;
        target->worldMatrix = from->worldMatrix;
        target->modelMatrix = from->modelMatrix;
        target->ReserveChildren(from->GetChildCount());
        // Pushed in reverse so that the first child is popped first. For a root with children A
        // and B, and C under A, the new list reads root, A, C, B.
        for (size_t i = from->children.size(); i-- > 0;) pending.emplace_back(target, from->children[i]);
        if (pending.empty()) return;
        // This constructor both links the copy under its new parent and registers it with the
        // skeleton, which is why the skeleton must be set.
        target = new CBone(pending.back().first);
        from = pending.back().second;
        pending.pop_back();
    }
}

// Reads worldMatrix and writes rotation and pivot, so it has to run before the world matrices are
// recomputed from the pose. Parent links must already be in place.
void CBone::ComputeLocalFromAbsolute(const DMat4& accumulated)
{
    std::vector<std::pair<CBone*, DMat4>> pending{{this, accumulated}};
    while (!pending.empty()) {
        // The entry is copied, not referenced, because the pop destroys it and later pushes may
        // move the storage.
        auto [bone, A] = pending.back();
        pending.pop_back();
        const DMat3 P = bone->parent ? OrthonormalRotation(bone->parent->worldMatrix) : DMat3();
        const DMat3 B = OrthonormalRotation(bone->worldMatrix);
        DMat3 L;
        // L is the bone's rotation relative to its parent. Multiplying the accumulated transform
        // in front turns it back into the model space orientation that the rotation field holds.
        L.MultiplyTransposed(P, B);
        DMat4 rotated(L, DVec3());
        rotated.PreMultiply(A);
        bone->rotation = QuatFromMatrix(rotated.ToFloat());
        DMat4 inverse;
        A.Inverse(inverse);
        DVec3 t;
        t.Set(bone->worldMatrix.m[12], bone->worldMatrix.m[13], bone->worldMatrix.m[14]);
        // The inverse brings the absolute position into the parent's frame. With an unturned
        // parent at (0, 0, 10), a bone at (0, 0, 12) gets pivot (0, 0, 2).
        const DVec3 local = inverse.TransformPoint(t);
        bone->pivot.SetFromDoubles(local.x, local.y, local.z);
        DMat4 next(L, local);
        next.PreMultiply(A);
        for (CBone* child : bone->children) pending.emplace_back(child, next);
    }
}

}  // namespace ZYMO
