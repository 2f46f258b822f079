/*
 * Loads a skeleton from an export or a joint tree, copies it, and computes the matrices of its
 * pose. ReadExport collects bones with absolute matrices and parent names, and FinishExport links
 * them and derives rotations and pivots; ReadJointTree receives these ready linked. Both then go
 * through FinishPose. A pose update runs in a fixed order: model matrices down the tree, then the
 * placement from root position, orientation, heading, scale and offset, then world matrices as the
 * product of the two. The bone list owns the bones, and its positions are the indices callers use.
 */
#include "anim/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "anim/frames/Frame.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/spatial/DoubleMatrix.h"
#include "anim/spatial/QuatMatrix.h"

namespace ZYMO {

namespace {

enum EExportKeyword { kSkeleton = 1, kExportVersion, kSourceFile, kBone, kEndOfSkeleton };
const char* const kExportNames[] = {"SKELETON", "EXPORT_VERSION", "SOURCE_FILE", "BONE", "END_OF_SKELETON"};
jrx::SKeywordTable<5> gExportKeywords(kExportNames);

enum ETreeKeyword { kTreeSkeleton = 1, kSkeletonEnd, kTreeName, kTreeJoints, kJointsEnd };
const char* const kTreeNames[] = {"SKELETON", "SKELETON_END", "NAME", "JOINTS", "JOINTS_END"};
jrx::SKeywordTable<5> gTreeKeywords(kTreeNames);

}  // namespace

CSkeleton::CSkeleton() { placementMatrix.SetIdentity(); }

CSkeleton::CSkeleton(const CSkeleton& other) : CSkeleton() { Assign(other); }

CSkeleton::~CSkeleton() { Clear(); }

int CSkeleton::LoadExport(const tvk::CString& fileName)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    return stream ? ReadExport(*stream) : -1;
}

int CSkeleton::LoadJointTree(const tvk::CString& fileName)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    return stream ? ReadJointTree(*stream) : -1;
}

int CSkeleton::ReadExport(jrx::CLoadStream& stream)
{
    for (;;) {
        // Installed again on every pass because ReadBone leaves its own keyword table in the
        // stream.
        gExportKeywords.Install(stream);
        // Inside this switch, continue goes on to the next keyword, while break falls through to
        // the Clear and the -1 below.
        switch (stream.ReadKeyword()) {
        case kSkeleton: {
            const char* text = stream.ReadString();
            if (!text) break;
            name.Assign(text);
            continue;
        }
        case kExportVersion: stream.ReadFloat(); continue;
        case kSourceFile:
            if (!stream.ReadString()) break;
            continue;
        case kBone:
            // The new bone registers itself in the list, so Clear also frees one whose read
            // failed.
            if ((new CBone(this))->ReadBone(stream) != 0) break;
            continue;
        case kEndOfSkeleton: return FinishExport();
        default: break;
        }
        Clear();
        return -1;
    }
}

// The order matters: deriving pivots needs the parent links, rootPosition needs the first bone's
// pivot, and FinishPose overwrites the absolute matrices the pivots came from. For a root at (0,
// 0, 10) and a child at (0, 0, 12), unturned and at scale 1, the child's model position is (0, 0,
// 2) and the placement brings it back to (0, 0, 12).
int CSkeleton::FinishExport()
{
    LinkParents();
    ComputeLocalFromAbsolute();
    placementMatrix.SetIdentity();
    offset.Set(0.0f, 0.0f, 0.0f);
    heading = 0.0f;
    rootHeading = 0.0f;
    orientation.SetIdentity();
    rootPosition = bones.empty() ? jrx::SVec3{0.0f, 0.0f, 0.0f} : bones[0]->pivot;
    FinishPose();
    return 0;
}

void CSkeleton::FinishPose()
{
    if (CBone* root = GetRoot()) root->UpdateModelMatrices();
    ComputePlacement(scale != 1.0f);
    for (const auto& bone : bones) bone->modelMatrix.Multiply(placementMatrix, bone->worldMatrix);
}

int CSkeleton::ReadJointTree(jrx::CLoadStream& stream)
{
    gTreeKeywords.Install(stream);
    // A wrong first keyword returns with the existing bones kept; a failure after it clears them.
    if (stream.ReadKeyword() != kTreeSkeleton) return -1;
    if (ReadJointTreeBody(stream) == 0) return 0;
    Clear();
    return -1;
}

int CSkeleton::ReadJointTreeBody(jrx::CLoadStream& stream)
{
    for (;;) {
        gTreeKeywords.Install(stream);
        switch (stream.ReadKeyword()) {
        case kTreeName: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            name.Assign(text);
            break;
        }
        case kTreeJoints:
            if ((new CBone(this))->ReadJoint(stream) != 0) return -1;
            // ReadJoint leaves the joint table installed, so the tree keywords must return before
            // JOINTS_END can be recognised.
            gTreeKeywords.Install(stream);
            if (stream.ReadKeyword() != kJointsEnd) return -1;
            break;
        // The pose uses whatever root position, offset and headings the skeleton already has;
        // unlike FinishExport, nothing resets them here.
        case kSkeletonEnd: FinishPose(); return 0;
        default: return -1;
        }
    }
}

void CSkeleton::Assign(const CSkeleton& other)
{
    // Without this test, assigning a skeleton to itself would clear the bones it is about to copy.
    if (&other == this) return;
    if (!bones.empty()) Clear();
    placementMatrix = other.placementMatrix;
    offset = other.offset;
    heading = other.heading;
    rootPosition = other.rootPosition;
    rootHeading = other.rootHeading;
    scale = other.scale;
    name = other.name;
    // CopyTree lists bones depth first, so a bone's index can differ from its index in the source
    // when that list had another order.
    if (const CBone* sourceRoot = other.GetRoot()) (new CBone(this))->CopyTree(*sourceRoot);
}

// Unlinks the bones first, so their destructors find no parent or child to visit. The name, scale
// and placement values stay.
void CSkeleton::Clear()
{
    for (const auto& bone : bones) bone->Detach();
    bones.clear();
}

// Takes ownership, so the bone must come from new; the CBone constructors make this call
// themselves.
void CSkeleton::AddBone(CBone* bone) { bones.emplace_back(bone); }

int CSkeleton::FindBone(const tvk::CString& boneName) const
{
    // With duplicate names the lowest index wins, as it does in LinkParents.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]->name.EqualsString(boneName)) return static_cast<int>(i);
    return -1;
}

// Parent names are looked up once each and cycles broken before any link is
// made, so large files link in linear time.
void CSkeleton::LinkParents()
{
    const size_t n = bones.size();
    std::unordered_map<std::string, int> firstOfName;
    // emplace keeps an existing entry, so a repeated name stands for its first bone.
    for (size_t i = 0; i < n; ++i) firstOfName.emplace(bones[i]->name.CStr(), static_cast<int>(i));
    std::vector<int> parentOf(n, -1);
    std::vector<int> childCount(n, 0);
    for (size_t i = 0; i < n; ++i) {
        // Parent names are read before ReserveChildren drops any old links, since GetParentName
        // prefers a linked parent. A name that no bone has leaves -1, and the bone becomes a root.
        const auto it = firstOfName.find(bones[i]->GetParentName().CStr());
        if (it != firstOfName.end()) parentOf[i] = it->second;
    }
    BreakParentCycles(parentOf);
    for (size_t i = 0; i < n; ++i)
        if (parentOf[i] >= 0) ++childCount[static_cast<size_t>(parentOf[i])];
    // All child lists are emptied and sized before the first AddChild. No bone then has an old
    // parent to be searched for and removed from, and children end up in list order.
    for (size_t i = 0; i < n; ++i) bones[i]->ReserveChildren(childCount[i]);
    for (size_t i = 0; i < n; ++i)
        if (parentOf[i] >= 0) bones[static_cast<size_t>(parentOf[i])]->AddChild(bones[i].get());
}

// In a loop of bones naming each other as parents, the last one in list
// order stays a root, as if the bones were linked in list order and the link
// closing the loop were refused.
void CSkeleton::BreakParentCycles(std::vector<int>& parentOf)
{
    // kOnPath marks the walk in progress, so meeting it again means a new loop, while kDone means
    // the path joined bones already settled. For parents {1, 2, 0} the walk 0, 1, 2 returns to 0,
    // the highest index 2 is cut loose, and 1 hangs under 2 and 0 under 1.
    enum : char { kNew, kOnPath, kDone };
    std::vector<char> state(parentOf.size(), kNew);
    std::vector<int> path;
    for (size_t start = 0; start < parentOf.size(); ++start) {
        path.clear();
        int j = static_cast<int>(start);
        while (j >= 0 && state[static_cast<size_t>(j)] == kNew) {
            state[static_cast<size_t>(j)] = kOnPath;
            path.push_back(j);
            j = parentOf[static_cast<size_t>(j)];
        }
        if (j >= 0 && state[static_cast<size_t>(j)] == kOnPath) {
            int last = j;
            // A bone naming itself skips this loop and is cut directly. Bones that merely lead
            // into a loop are not considered and keep their parents.
            for (int k = parentOf[static_cast<size_t>(j)]; k != j; k = parentOf[static_cast<size_t>(k)])
                last = std::max(last, k);
            parentOf[static_cast<size_t>(last)] = -1;
        }
        for (const int k : path) state[static_cast<size_t>(k)] = kDone;
    }
}

void CSkeleton::ComputeLocalFromAbsolute()
{
    if (CBone* root = GetRoot()) root->ComputeLocalFromAbsolute(DMat4());
}

void CSkeleton::ComputePlacement(bool applyScale)
{
    // A quaternion takes half the angle, so h turns by minus rootHeading about z.
    const float half = -rootHeading * 0.5f;
    const jrx::SQuat h{0.0f, 0.0f, std::sin(half), std::cos(half)};
    jrx::SQuat turn = orientation;
    turn *= h;
    QuatToMatrix(turn, placementMatrix);
    // Scale comes after the turn but before the translations, so rootPosition and offset are not
    // scaled. With no turn, scale 2, rootPosition (0, 0, 10) and offset (1, 0, 0), model point (0,
    // 0, 3) lands at (1, 0, 16).
    if (applyScale && scale != 1.0f) placementMatrix.PreMultiply(jrx::SMat4_4(scale));
    placementMatrix.PreMultiply(jrx::SMat4_4(rootPosition));
    placementMatrix.m[12] += offset.x;
    placementMatrix.m[13] += offset.y;
    placementMatrix.m[14] += offset.z;
}

void CSkeleton::UpdatePose(bool applyPlacement, bool applyScale)
{
    if (CBone* root = GetRoot()) root->UpdateModelMatrices();
    if (applyPlacement) {
        ComputePlacement(applyScale);
        for (const auto& bone : bones) bone->modelMatrix.Multiply(placementMatrix, bone->worldMatrix);
    } else {
        for (const auto& bone : bones) bone->worldMatrix = bone->modelMatrix;
    }
}

// Refreshes just this bone and its ancestors; siblings and children keep their earlier matrices.
// The ancestors go first because UpdateModelMatrix reads the parent's result.
void CSkeleton::UpdateBone(int index, bool applyPlacement)
{
    if (index < 0 || index >= GetBoneCount()) return;
    CBone& bone = *bones[static_cast<size_t>(index)];
    if (bone.GetParent()) bone.GetParent()->UpdateModelMatricesUpward();
    bone.UpdateModelMatrix();
    if (applyPlacement) {
        ComputePlacement(true);
        bone.ComputeWorldUpward(placementMatrix);
    } else {
        // Here the chain is still moved by rootPosition, without turn, scale or offset, whereas
        // UpdatePose without placement copies the model matrices unchanged.
        bone.ComputeWorldUpward(jrx::SMat4_4(rootPosition));
    }
}

// A bad index leaves `out` as it was. Without `update` the answer is the stored matrix, which may
// predate the latest pose changes.
void CSkeleton::GetBoneWorldPosition(int index, jrx::SVec3& out, bool update)
{
    if (index < 0 || index >= GetBoneCount()) return;
    if (update) UpdateBone(index, true);
    out = bones[static_cast<size_t>(index)]->worldMatrix.GetTranslation();
}

void CSkeleton::GetBoneModelPosition(int index, jrx::SVec3& out, bool update)
{
    if (index < 0 || index >= GetBoneCount()) return;
    if (update) UpdateBone(index, true);
    out = bones[static_cast<size_t>(index)]->modelMatrix.GetTranslation();
}

void CSkeleton::ApplyFrame(const CFrame& frame) { frame.ApplyToSkeleton(*this); }

}  // namespace ZYMO
