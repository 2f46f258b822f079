/*
 * Computes the ground contacts of capsule bones against the level geometry and keeps the contact
 * memory this needs between evaluations. Registration builds one record per body, which owns the
 * contact states, and hands raw pointers to the body and its bones; removal takes the pointers
 * back before the record is freed. During a step CollideBone passes the states to the resolver,
 * and PreStep turns the tentative contact points into committed ones. The starts overridden here
 * clear the states after the base layer has done its part.
 */
#include "anim/physics/PhysSystem.h"

#include "anim/collision/BoneContacts.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"

// The bones reach these states through raw contactRecord pointers, so a record must not be freed
// while a bone still points into it.
struct CPhysSystem::STerrainRecord {
    CRagdollBody* body;
    int index;
    std::vector<std::unique_ptr<BoneContactState>> states;
};

CPhysSystem::CPhysSystem() = default;

CPhysSystem::~CPhysSystem()
{
    // Remove here, while this layer's records still exist.
    for (int i = 0; i < bodies.Size(); ++i)
        if (bodies.IsValid(i)) RemoveBody(i);
}

CPhysSystem::STerrainRecord* CPhysSystem::RecordOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(terrainRecords.size())) return nullptr;
    return terrainRecords[static_cast<size_t>(index)].get();
}

void CPhysSystem::SetScene(PhysicsScene* scene)
{
    terrainContact.reset();
    if (scene) terrainContact = std::make_unique<BoneContactResolver>(*scene);
}

int CPhysSystem::RegisterBody(CRagdollBody* body)
{
    // The base goes first because its index decides the record's slot, and its -1 for a null body
    // returns before the body is dereferenced below.
    const int index = CPhysSystemBase::RegisterBody(body);
    if (index < 0) return index;
    auto record = std::make_unique<STerrainRecord>();
    record->body = body;
    record->index = index;
    for (int i = 0; i < body->BoneCount(); ++i) {
        CRagdollBone* bone = body->GetBone(i);
        // A null placeholder goes in for every bone, so that states[i] belongs to bone i even
        // where the bone is missing or not a capsule.
        record->states.push_back(nullptr);
        if (!bone || bone->kind != CRagdollBone::kCapsuleBone) continue;
        record->states.back() = std::make_unique<BoneContactState>();
        static_cast<CCapsuleBone*>(bone)->contactRecord = record->states.back().get();
    }
    body->SetTerrainRecord(record.get());
    // Slots skipped by the growth stay null: index 4 on an empty table gives five slots, with 0 to
    // 3 empty.
    if (static_cast<int>(terrainRecords.size()) <= index) terrainRecords.resize(static_cast<size_t>(index) + 1);
    terrainRecords[static_cast<size_t>(index)] = std::move(record);
    return index;
}

int CPhysSystem::RemoveBody(int index)
{
    CRagdollBody* body = GetBody(index);
    if (!body) return kPhysBadJoint;
    for (int i = 0; i < body->BoneCount(); ++i) {
        CRagdollBone* bone = body->GetBone(i);
        if (bone && bone->kind == CRagdollBone::kCapsuleBone) static_cast<CCapsuleBone*>(bone)->contactRecord = nullptr;
    }
    body->SetTerrainRecord(nullptr);
    terrainRecords[static_cast<size_t>(index)].reset();
    // The base removal comes last, since GetBody above finds the body only while its entry exists.
    return CPhysSystemBase::RemoveBody(index);
}

bool CPhysSystem::CollideBone(CRagdollBody& body, CCapsuleBone& bone)
{
    if (!terrainContact) return CPhysSystemBase::CollideBone(body, bone);
    const CPhysBodyEntry* entry = GetEntry(body.RegistrationIndex());
    STerrainRecord* record = RecordOf(body.RegistrationIndex());
    auto* state = static_cast<BoneContactState*>(bone.contactRecord);
    // With a resolver set, a bone that lacks a matching registration or a contact state gets no
    // contact at all; the plane is not used as a fallback here.
    if (!entry || entry->body != &body || !record || !state) return false;
    const float h = entry->stepSize;
    bool touched = false;
    // Consecutive bones share a capsule end: only the first bone tests its
    // first end.
    if (body.GetBone(body.FirstBone()) == &bone)
        touched = terrainContact->CollideCapsuleEnd(bone.worldCapEnd1, bone.radius, bone.collisionSpring,
                                                    bone.capVelocity1, state->ends[0], bone, h);
    // The call stands to the left of the || so that it runs even when the first end already
    // touched.
    touched = terrainContact->CollideCapsuleEnd(bone.worldCapEnd2, bone.radius, bone.collisionSpring, bone.capVelocity2,
                                                state->ends[1], bone, h) ||
              touched;
    touched = terrainContact->CollideEdges(*state, bone, h) || touched;
    return touched;
}

void CPhysSystem::PreStep(CRagdollBody& body)
{
    const int index = body.RegistrationIndex();
    const CPhysBodyEntry* entry = GetEntry(index);
    const float t0 = entry ? entry->t0 : -1.0f;
    for (int i = 0; i < body.BoneCount(); ++i) {
        CRagdollBone* bone = body.GetBone(i);
        if (!bone) continue;
        const int animJoint = bone->parentJoint ? bone->parentJoint->animJointIndex : -1;
        ReportBone(index, animJoint, bone->pose.t, bone->worldVelocity.b, bone->accumulatedForce.b, t0);
        if (bone->kind != CRagdollBone::kCapsuleBone) continue;
        auto* state = static_cast<BoneContactState*>(static_cast<CCapsuleBone*>(bone)->contactRecord);
        if (!state) continue;
        // The hook runs after the step's first stage, so the contact taken over is the one at the
        // step's start and not one from a later trial stage.
        for (ContactSet& set : state->ends) {
            set.committedPoint = set.tentativePoint;
            set.committedValid = set.tentativeValid;
        }
    }
    const CRagdollBone* first = body.GetBone(body.FirstBone());
    // While the flag is set, the stepper's Evaluate reports failure; the driver's TakeAbort reads
    // and clears it.
    if (first && first->pose.t.z < kFallOutDepth) abortStep = true;
}

void CPhysSystem::ResetContactStates(CRagdollBody& body)
{
    for (int i = 0; i < body.BoneCount(); ++i) {
        CRagdollBone* bone = body.GetBone(i);
        if (!bone || bone->kind != CRagdollBone::kCapsuleBone) continue;
        if (auto* state = static_cast<BoneContactState*>(static_cast<CCapsuleBone*>(bone)->contactRecord))
            state->Reset();
    }
}

int CPhysSystem::StartFromFrame(int index, const SBodyPoseSnapshot& frame)
{
    const int result = CPhysSystemBase::StartFromFrame(index, frame);
    if (terrainContact) terrainContact->counters = BoneContactResolver::Counters{};
    if (GetBody(index)) ResetContactStates(*GetBody(index));
    return result;
}

int CPhysSystem::StartBlendFromFrame(int index, const SBodyPoseSnapshot& frame)
{
    const int result = CPhysSystemBase::StartBlendFromFrame(index, frame);
    if (GetBody(index)) ResetContactStates(*GetBody(index));
    return result;
}

int CPhysSystem::StartFromCurrentPose(int index, float time, bool resetVelocities)
{
    const int result = CPhysSystemBase::StartFromCurrentPose(index, time, resetVelocities);
    // This also runs when the base returned early because the body was already active.
    if (GetBody(index)) ResetContactStates(*GetBody(index));
    return result;
}
