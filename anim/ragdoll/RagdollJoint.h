#pragma once
// A joint of a ragdoll body: connects a parent bone to its child bone and
// carries the child's degrees of freedom, a slice of the body's state
// vectors from firstDof on. Three kinds: hinge (angle about the joint's x
// axis, 1 entry), ball-and-socket (quaternion w, x, y, z, 4 entries) and six
// degrees of freedom (quaternion, then translation, 7 entries).
//
// Conventions: the motion matrix M (child frame in the joint frame, column
// vectors) is the engine's quaternion matrix of the conjugate coordinate
// quaternion, which is the textbook rotation of the quaternion itself; for
// a hinge it is the rotation about x by theta. Transforms between bone
// frames are SpatialTransforms whose R = M^T carries parent vectors into the
// child frame. The joint's velocity variables (the rows of its motion
// subspace S, always the first n of the six spatial directions in the
// child frame) are: hinge theta-dot; ball-and-socket the relative angular
// velocity in the child frame; six-DOF the child's relative angular and
// origin velocity in the child frame.
//
// Joints are created only by their body (CRagdollBody::CreateJoint).
#include "anim/spatial/SpatialAlgebra.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CRagdollBody;
class CRagdollBone;

class CRagdollJoint {
public:
    enum EKind { kHinge = 1, kBallSocket = 2, kSixDof = 3 };
    static constexpr int kMaxFreedom = 6;

    // `dofCount` state entries from `firstDof` of `owner`'s states.
    CRagdollJoint(int kind, CRagdollBody* owner, CRagdollBone* parent, int firstDof, int dofCount);
    virtual ~CRagdollJoint() = default;
    CRagdollJoint(const CRagdollJoint&) = delete;
    CRagdollJoint& operator=(const CRagdollJoint&) = delete;

    // The limits block of the kind: 0, or -1 on a keyword that does not
    // belong or a range that is not valid at "END_LIMITS".
    virtual int ReadLimits(jrx::CLoadStream& stream) = 0;
    virtual void WriteLimits(jrx::CSaveStream& stream) const = 0;
    virtual void WriteJointType(jrx::CSaveStream& stream) const = 0;
    // The joint block ("BEGIN_JOINT" .. "END_JOINT") with its child bone: 0,
    // or -1 at a keyword that does not belong, a level outside 0..7, failed
    // limits or a missing or refused child bone.
    int Read(jrx::CLoadStream& stream);
    int Write(jrx::CSaveStream& stream) const;

    // Coordinates from the rotation `q` of the child in the joint frame;
    // the hinge returns how far q is from a rotation about x (1 - w^2 -
    // x^2), the others 0.
    virtual float SetFromQuaternion(const jrx::SQuat& q) = 0;
    // motion from the coordinates, then parentToChild.
    virtual void UpdateMotion() = 0;
    // Limit spring masses from the child's inertia.
    virtual void Finish() {}
    virtual void RotateBy(const jrx::SQuat& q) = 0;
    virtual void SetSpin(float) {}
    // The quaternion renormalised and its rate made tangent; the physics
    // system's step is aborted when the norm had drifted.
    virtual void Normalize() {}
    // Limit torques into `torque`.
    virtual void ApplyLimits() {}
    virtual void ApplyPoseDrive(float driveStrength) = 0;
    virtual void StorePoseTarget() = 0;
    virtual void ResetCoordinates() = 0;
    void Reset() { ResetCoordinates(); }
    // The kind's limits of `source` (a joint of the same kind).
    virtual void CopyLimits(const CRagdollJoint&) {}
    // This joint becomes a copy of `source` with a new capsule child copied
    // exactly with its subtree: false when a bone cannot be created.
    bool CopyFrom(const CRagdollJoint& source);
    // As CopyFrom with `frame` as the frame from the parent and the child
    // built from `source`'s child merged at `level`; the friction keeps its
    // damping ratio for the new child's inertia. The child's result.
    bool CopyAtLevel(int level, const CRagdollJoint& source, const SpatialTransform& frame);
    // Friction x a^5, the joint position x a (limit springs: Scale of the
    // kinds).
    virtual void Scale(float factor);

    // Number of velocity variables: 1, 3 or 6.
    int Freedom() const { return freedom; }
    // The relative spatial velocity of the child (child frame) from the
    // coordinate rates.
    virtual SpatialVector RelativeVelocity() const = 0;
    // Coordinate accelerations from the accelerations `u` of the velocity
    // variables (and the present rates).
    virtual void StoreAccelerations(const float* u) = 0;

    bool IsRigid() const { return isLocked || isFixed; }
    void ClearTorque();
    void ZeroVelocities();
    void ZeroAccelerations();
    // The articulated-body steps (see CRagdollBone's walks).
    void PropagateVelocity();
    void PrepareInertia();
    void TransferInertia();
    void TransferBias();
    void PropagateAcceleration();
    // The child receives -friction x the relative velocity.
    void ApplyFriction();
    // Coordinates from a rotation relative to the parent bone.
    void SetRotation(const jrx::SQuat& q);
    // End of the state range, entries and joints of this joint's subtree.
    void CountSubtree(int& endDof, int& entries, int& joints) const;
    // Child frame in the parent frame.
    void UpdateTransform();

    int kind;
    CRagdollBody* body;
    int firstDof;
    short dofCount;
    CRagdollBone* parentBone;
    CRagdollBone* childBone = nullptr;
    int animJointIndex = -1;
    jrx::SQuat animJointRotation{0.0f, 0.0f, 0.0f, 1.0f};
    int lodLevel = 6;
    float friction;
    bool isLocked = false;
    bool isFixed = false;
    // Joint frame in the parent bone's frame (R: parent to joint vectors,
    // t: joint origin in the parent frame).
    SpatialTransform frameFromParent;
    // The unit quaternion of frameFromParent as a body file gave it.
    jrx::SQuat frameQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
    // Child in the joint frame (R = M^T, t: translation of six-DOF joints).
    SpatialTransform motion;
    // Child in the parent frame: motion composed with frameFromParent.
    SpatialTransform parentToChild;
    SpatialVector relativeVelocity;
    // Velocity-product term v x vJ of the child's acceleration.
    SpatialVector velocityProduct;
    // U = I^A S (columns), D^-1, S^T of the bias plus the torque.
    SpatialVector U[kMaxFreedom];
    float Dinv[kMaxFreedom * kMaxFreedom] = {};
    float biasTerm[kMaxFreedom] = {};
    // Articulated inertia passed to the parent (child frame).
    SpatialMatrix passedInertia;
    // Torque on the velocity variables (hinge: about x; others: angular
    // then linear, child frame).
    float torque[kMaxFreedom] = {};

    // Views of the joint's entries in the body's working state.
    float* coordinates = nullptr;
    float* velocities = nullptr;
    float* accelerations = nullptr;

protected:
    int freedom;
};
