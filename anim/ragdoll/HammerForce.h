#pragma once
// A hit: a moving capsule that pushes the bones it overlaps away. It moves
// from time0 to time1 (its base along `velocity`, its axis swinging at
// `angularSpeed`) and then holds the pose of time1 until endTime.
#include "anim/ragdoll/BodyForce.h"
#include "anim/ragdoll/Spring.h"
#include "jrxkit/core/math/Vector.h"

class CCapsuleBone;

class CHammerForce : public CBodyForce {
public:
    // An empty hit (times -1, off, zero vectors), filled by Read; its contact
    // spring has m 50, rigidity 3, damping 0.1, rigidity-primary.
    explicit CHammerForce(int id);

    // On from time0 to endTime, moving from time0 to time1; while on, t is
    // clamped into [time0, time1] and the capsule is moved there.
    void Update(float t) override;
    // While on and near the body (the distance from bone 0 to the segment
    // at most the body's radius plus the hit's), offers the hit to every
    // bone of the simulated range that is on.
    bool Apply(CRagdollBody& body) override;
    bool IsImpulse() const override { return false; }
    // The "BEGIN_HAMMER" record; "END_HAMMER" sets the contact capsule from
    // "BASE" and "AXIS".
    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) const override;

    // Contact of the hit with a capsule bone from `boneStart` to `boneEnd`
    // (the two cap centres, world) of radius `boneRadius`. False when the
    // two capsules do not overlap; else true with the world contact point on
    // the bone's surface and the world force -p K n on it, where p <= 0 is
    // the gap and n the unit direction from the hit's axis towards the
    // bone's. When the two axes meet, n is (0, 0, 1). No damping.
    bool Contact(const jrx::SVec3& boneStart, const jrx::SVec3& boneEnd, float boneRadius, jrx::SVec3& contactPoint,
                 jrx::SVec3& contactForce) const;

    // The contact force on one capsule bone at its contact point; false
    // when they do not overlap.
    bool PushBone(CCapsuleBone& bone) const;

    // Base point and axis (base to tip) of the contact capsule, copied from
    // base and axis at every move.
    const jrx::SVec3& SegmentBase() const { return segmentBase; }
    const jrx::SVec3& SegmentAxis() const { return segmentAxis; }

    CSpring stiffness;
    float radius = 0.0f;
    // Axis and base point at time0; current axis and base; `top` is kept
    // and saved only.
    jrx::SVec3 axis0{0.0f, 0.0f, 0.0f};
    jrx::SVec3 base0{0.0f, 0.0f, 0.0f};
    jrx::SVec3 axis{0.0f, 0.0f, 0.0f};
    jrx::SVec3 base{0.0f, 0.0f, 0.0f};
    jrx::SVec3 top{0.0f, 0.0f, 0.0f};
    // Linear velocity of the base (cm/ms) and swing rate (radians/ms).
    jrx::SVec3 velocity{0.0f, 0.0f, 0.0f};
    float angularSpeed = 0.0f;
    // Kept and saved only: the swing uses the two directions below.
    jrx::SVec3 rotationAxis{0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    // For a swing about the unit axis n: n x axis0 and n x (n x axis0).
    jrx::SVec3 primaryRotDir{0.0f, 0.0f, 0.0f};
    jrx::SVec3 secondaryRotDir{0.0f, 0.0f, 0.0f};
    // The last update time lies in [time0, time1].
    bool isMoving = false;

private:
    jrx::SVec3 segmentBase{0.0f, 0.0f, 0.0f};
    jrx::SVec3 segmentAxis{0.0f, 0.0f, 0.0f};
};
