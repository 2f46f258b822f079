#pragma once
// What a ragdoll body asks of the physics system it is registered with:
// ground contact, the root constraint, collisions with the other members of
// its group, the forces attached to it, the drag coefficient and the flag
// that discards an integration step. The physics system implements it; a
// body outside a system (no link) applies none of these.
#include "jrxkit/core/math/Vector.h"

class CRagdollBody;
class CCapsuleBone;

class CPhysSystemLink {
public:
    virtual ~CPhysSystemLink() = default;

    // Whether the system's entry `index` holds `body`.
    virtual bool HoldsBody(int index, const CRagdollBody* body) const = 0;
    // Tests and applies the ground contact of one bone; true when touching.
    virtual bool CollideBone(CCapsuleBone& bone) = 0;
    // Ground contact of every simulated bone of the body; true when any
    // bone touches.
    virtual bool AnyBoneInContact(CRagdollBody& body) = 0;
    // The root position `p` of the body registered at `index`: false when
    // accepted as it is, true with the corrected position in `corrected`.
    virtual bool ConstrainRoot(const jrx::SVec3& p, int index, void* terrainRecord, jrx::SVec3& corrected) = 0;
    // Whether a corrected root keeps its velocity along the surface (true)
    // or loses its horizontal and upward velocity (false).
    virtual bool ProjectRootVelocity() const = 0;
    // Collision forces between the body at `index` and its group members.
    virtual void CollideGroupMembers(int index) = 0;
    // Applies the forces attached to the body at `index`.
    virtual void ApplyAttachedForces(int index, CRagdollBody& body) = 0;
    // Linear drag coefficient of bones (kPhysDragCoefficient by default).
    virtual float DragCoefficient() const = 0;
    // Discards the integration step under way (a drifting quaternion).
    virtual void AbortStep() = 0;
    // The body registered at `index` is being deleted: the system lets go of
    // it, so no entry is left pointing at freed memory.
    virtual void BodyDeleted(int /*index*/) {}
};
