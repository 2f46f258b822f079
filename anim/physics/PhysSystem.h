#pragma once
// The physics system with the level geometry: with a scene set, the bones'
// ground contacts are computed against the scene's level geometry and
// terrain by a bone contact resolver, each capsule bone keeping a contact
// state; without one, against the plane z = 0 as in the base layer. Also
// reports every bone once per step and stops bodies that fell out of the
// world (first bone below z = -10000). The tactical controller derives from
// this class.
#include <memory>
#include <vector>

#include "anim/physics/PhysSystemBase.h"

class BoneContactResolver;
class BoneContactState;
class PhysicsScene;

class CPhysSystem : public CPhysSystemBase {
public:
    // Depth below which a body counts as fallen out of the world.
    static constexpr float kFallOutDepth = -10000.0f;

    CPhysSystem();
    ~CPhysSystem() override;

    using CPhysSystemBase::AnyBoneInContact;
    using CPhysSystemBase::CollideBone;

    bool CollideBone(CRagdollBody& body, CCapsuleBone& bone) override;
    void PreStep(CRagdollBody& body) override;
    int StartFromFrame(int index, const SBodyPoseSnapshot& frame) override;
    int StartBlendFromFrame(int index, const SBodyPoseSnapshot& frame) override;
    int StartFromCurrentPose(int index, float time, bool resetVelocities) override;
    // Also gives the body a terrain record and each capsule bone a contact
    // state.
    int RegisterBody(CRagdollBody* body) override;
    // 8 for an invalid index; else frees the contact states, then the base.
    int RemoveBody(int index) override;

    // Replaces the contact resolver with one for `scene` (none for null).
    // The scene is not owned and must outlive its use here.
    void SetScene(PhysicsScene* scene);
    BoneContactResolver* TerrainContact() const { return terrainContact.get(); }
    // Every capsule bone's contact state back to no contact.
    void ResetContactStates(CRagdollBody& body);
    // The contact states of the body's capsule bones as a "BONE_CONTACTS"
    // record. Loading gives 0, 1 when the stream holds no such record (the
    // token is left to the caller) and -1, with the states reset, when the
    // record does not read.
    int SaveContactStates(int index, jrx::CSaveStream& stream) const;
    int LoadContactStates(int index, jrx::CLoadStream& stream);

private:
    // A body's terrain record: the body, its index and the contact states of
    // its bones (bone table order, null for bones without one).
    struct STerrainRecord;
    STerrainRecord* RecordOf(int index) const;

    std::unique_ptr<BoneContactResolver> terrainContact;
    std::vector<std::unique_ptr<STerrainRecord>> terrainRecords;
};
