#include "UnitRagdolls.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace contentgen {

namespace {

constexpr float kRagdollRadiansPerDegree = 0.017453292519943295f;

// One body part: a capsule between the cap centres `from` and `to` with
// `radius`, following the animation bone `animBone`, joined to part
// `parent` (-1: the free part the body hangs from) at the place of that
// bone at rest. Every joint frame is the model's (x across the body to the
// right, y forward, z up), as the animation bones are unturned at rest, so
// that a part's frame is its bone's. A ball turns up to `limits[0]`
// degrees away from x (leaning sideways, turning about its length) and
// twists between `limits[1]` and `limits[2]` about x (bending forward and
// back); a hinge turns about x (positive: a downward part swings forward)
// between `limits[1]` and `limits[2]`.
struct SPart {
    const char* name;
    const char* animBone;
    int parent;
    int kind;
    float limits[3];
    jrx::SVec3 from, to;
    float radius;
};

constexpr int kFree = CRagdollJoint::kSixDof;
constexpr int kBall = CRagdollJoint::kBallSocket;
constexpr int kHinge = CRagdollJoint::kHinge;

// A soldier 180 high facing +y (the skeleton of UnitAnimations.cpp): knees
// fold back, elbows forward and up from the forearm's rest along +y.
std::vector<SPart> HumanoidParts()
{
    std::vector<SPart> parts = {
        {"pelvis", "Bip01", -1, kFree, {}, {-8, 2, 93}, {8, 2, 93}, 10.0f},
        {"belly", "Bip01 Spine1", 0, kBall, {25, -25, 25}, {-7, 2, 116}, {7, 2, 116}, 11.0f},
        {"chest", "Bip01 Spine2", 1, kBall, {25, -25, 25}, {-9, 1, 137}, {9, 1, 137}, 11.0f},
        {"head", "Bip01 Head", 2, kBall, {40, -40, 40}, {0, 2, 158}, {0, 2, 167}, 9.5f},
    };
    for (const float s : {-1.0f, 1.0f}) {
        const bool left = s < 0;
        const int pelvis = 0, chest = 2;
        const int thigh = static_cast<int>(parts.size());
        parts.push_back({left ? "l_thigh" : "r_thigh",
                         left ? "Bip01 L Thigh" : "Bip01 R Thigh",
                         pelvis,
                         kBall,
                         {50, -60, 60},
                         {s * 10.5f, 2, 80},
                         {s * 11, 2, 55},
                         8.0f});
        parts.push_back({left ? "l_shin" : "r_shin",
                         left ? "Bip01 L Calf" : "Bip01 R Calf",
                         thigh,
                         kHinge,
                         {0, -140, 2},
                         {s * 11, 2, 42},
                         {s * 11, 3, 15},
                         6.5f});
        parts.push_back({left ? "l_foot" : "r_foot",
                         left ? "Bip01 L Toe0" : "Bip01 R Toe0",
                         thigh + 1,
                         kHinge,
                         {0, -35, 35},
                         {s * 11, 0, 5},
                         {s * 11, 11, 5},
                         5.0f});
        const int upperArm = static_cast<int>(parts.size());
        parts.push_back({left ? "l_upperarm" : "r_upperarm",
                         left ? "Bip01 L UpperArm" : "Bip01 R UpperArm",
                         chest,
                         kBall,
                         {80, -90, 90},
                         {s * 21, 1, 137},
                         {s * 22, 3, 127},
                         5.0f});
        parts.push_back({left ? "l_forearm" : "r_forearm",
                         left ? "Bip01 L Forearm" : "Bip01 R Forearm",
                         upperArm,
                         kHinge,
                         {0, -85, 60},
                         {s * 23, 6, 121.5f},
                         {s * 25, 12, 122},
                         4.5f});
        parts.push_back({left ? "l_hand" : "r_hand",
                         left ? "Bip01 L Hand" : "Bip01 R Finger0",
                         upperArm + 1,
                         kHinge,
                         {0, -40, 40},
                         {s * 25.5f, 15, 121.5f},
                         {s * 25.5f, 18, 121.5f},
                         3.5f});
    }
    return parts;
}

// The walker of UnitBodies.cpp: a hull on four stiff legs with a head on a
// neck.
std::vector<SPart> WalkerParts()
{
    std::vector<SPart> parts = {
        {"hull", "Bip01", -1, kFree, {}, {0, -18, 64}, {0, 18, 64}, 17.0f},
        {"neck", "Bip01 Spine1", 0, kBall, {15, -15, 15}, {0, 4, 82}, {0, 8, 84}, 4.0f},
        {"head", "Bip01 Head", 1, kBall, {25, -25, 25}, {-4, 14, 86}, {4, 14, 86}, 9.0f},
    };
    const struct {
        const char* name;
        const char* bone;
        float x, y;
    } legs[] = {{"leg_fl", "Leg FL", 30, 30},
                {"leg_fr", "Leg FR", -30, 30},
                {"leg_bl", "Leg BL", 30, -30},
                {"leg_br", "Leg BR", -30, -30}};
    for (const auto& leg : legs)
        parts.push_back({leg.name,
                         leg.bone,
                         0,
                         kBall,
                         {15, -15, 15},
                         {leg.x * 0.9f, leg.y * 0.9f, 40},
                         {leg.x * 1.15f, leg.y * 1.15f, 6},
                         5.0f});
    return parts;
}

const jrx::SMat4_4* RestMatrix(const std::vector<SRestBone>& rest, const char* bone, int& index)
{
    for (size_t i = 0; i < rest.size(); ++i)
        if (rest[i].name == bone) {
            index = static_cast<int>(i);
            return &rest[i].matrix;
        }
    return nullptr;
}

int Entries(int kind) { return kind == kFree ? 7 : (kind == kBall ? 4 : 1); }

void SetLimits(CRagdollJoint& joint, const SPart& part)
{
    const float r = kRagdollRadiansPerDegree;
    if (part.kind == kBall) {
        auto& ball = static_cast<CBallSocketJoint&>(joint);
        ball.swingMin = 0.0f;
        ball.swingMax = part.limits[0] * r;
        ball.twistMin = part.limits[1] * r;
        ball.twistMax = part.limits[2] * r;
    } else if (part.kind == kHinge) {
        static_cast<CHingeJoint&>(joint).SetRange(part.limits[1] * r, part.limits[2] * r);
    }
}

bool AddPart(CRagdollBody& body, const SPart& part, const std::vector<SRestBone>& rest, std::vector<jrx::SVec3>& placed)
{
    int animIndex = -1;
    const jrx::SMat4_4* bone = RestMatrix(rest, part.animBone, animIndex);
    if (!bone) return false;
    const jrx::SVec3 origin = bone->GetTranslation();
    const jrx::SVec3 parentOrigin = part.parent >= 0 ? placed[static_cast<size_t>(part.parent)] : origin;
    CRagdollBone* parent = part.parent < 0 ? &body.RootBone() : body.GetBone(part.parent);
    CRagdollJoint* joint = parent ? body.CreateJoint(parent, part.kind) : nullptr;
    CCapsuleBone* capsule = joint ? body.CreateBone(joint) : nullptr;
    if (!capsule) return false;
    // The free part's coordinates carry where it stands in the world (the
    // animation root's place); its frame adds no offset to them.
    joint->frameFromParent.t = origin - parentOrigin;
    joint->lodLevel = part.kind == kFree ? 0 : 6;
    // The free part moves against the world without friction, so that a
    // body falls freely; the joints keep the default friction of a body.
    if (part.kind == kFree) joint->friction = 0.0f;
    joint->animJointIndex = animIndex;
    SetLimits(*joint, part);
    joint->UpdateTransform();
    capsule->name.Assign(part.name);
    capsule->animBoneName.Assign(part.animBone);
    const jrx::SVec3 from = part.from - origin, to = part.to - origin;
    capsule->radius = part.radius;
    capsule->SetCenterOfMass((from + to) * 0.5f);
    capsule->SetAxis(to - from);
    capsule->SetMassFromDensity(phys::kPhysBoneDensity);
    capsule->Finish();
    joint->Finish();
    placed.push_back(origin);
    return true;
}

// The body of `parts`, every part checked to stand where it was meant to at
// rest (against the free part, which the body's coordinates place).
bool BuildBody(CRagdollBody& body, const std::vector<SPart>& parts, const std::vector<SRestBone>& rest)
{
    int entries = 0;
    for (const SPart& part : parts) entries += Entries(part.kind);
    if (!body.SetDofCount(entries)) return false;
    std::vector<jrx::SVec3> placed;
    for (const SPart& part : parts)
        if (!AddPart(body, part, rest, placed)) return false;
    body.UpdateTransforms();
    for (int i = 0; i < body.BoneCount(); ++i) {
        const CRagdollBone& bone = *body.GetBone(i);
        if (bone.pose.t.Distance(placed[static_cast<size_t>(i)] - placed[0]) > 0.01f) return false;
    }
    body.SetBaseJoint(0);
    body.UpdateTotalMass();
    body.UpdateRadius();
    body.RebuildCollisionPairs();
    return true;
}

}  // namespace

bool WriteRagdoll(const std::string& path, ERagdollShape shape, const std::vector<SRestBone>& rest,
                  const char* skeletonName)
{
    CRagdollBody body;
    body.name.Assign(shape == ERagdollShape::Humanoid ? "humanoid" : "walker");
    body.skeletonName.Assign(skeletonName);
    if (!BuildBody(body, shape == ERagdollShape::Humanoid ? HumanoidParts() : WalkerParts(), rest)) {
        std::fprintf(stderr, "contentgen: \"%s\": can't build the ragdoll body\n", path.c_str());
        return false;
    }
    std::unique_ptr<jrx::CSaveStream> stream(jrx::CSaveStream::CreateSaveStream(nullptr, path.c_str(), false, false));
    if (stream && body.Write(*stream) == 0) return true;
    std::fprintf(stderr, "contentgen: \"%s\": can't write the ragdoll body\n", path.c_str());
    return false;
}

}  // namespace contentgen
