// The per-step behaviour of a ragdoll body: forces, the articulated-body
// passes over the simulated joint range, increments, interpolation and
// poses.
#include <cmath>
#include <utility>

#include "anim/ragdoll/BodyPoseSnapshot.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/SixDofJoint.h"

// isSimulated is set by the velocity pass of ComputeAccelerations, so the answer is current only
// after that pass.
bool CRagdollBody::IsActive(int j) const
{
    const CRagdollBone* child = joints[static_cast<size_t>(j)]->childBone;
    return child && child->isSimulated;
}

// The base bone accelerating upward has the same effect on the bones hanging from it as gravity
// pulling them down, so no weight has to be added bone by bone. The vector is turned into the base
// bone's own axes, in which its spatial acceleration is expressed.
SpatialVector CRagdollBody::BaseFrameAcceleration() const
{
    if (!(applicableForces & kForceGravity)) return SpatialVector();
    // Gravity as an upward acceleration of the fixed base frame.
    jrx::SVec3 up;
    baseBone->pose.R.Transform(jrx::SVec3{0.0f, 0.0f, phys::kPhysGravity}, up);
    return SpatialVector(jrx::SVec3{0.0f, 0.0f, 0.0f}, up);
}

// The output arrays are indexed like the whole state, from firstDof and not from 0. When they are
// too small the accelerations are still computed, but nothing is written to them.
void CRagdollBody::EvaluateDerivatives(float* qRate, float* vRate, int capacity)
{
    ComputeAccelerations();
    if (lastDof > capacity) return;
    const float* v = state.Velocities();
    const float* a = state.Accelerations();
    for (int i = firstDof; i < lastDof; ++i) {
        qRate[i] = v[i];
        vRate[i] = a[i];
    }
}

// Runs the articulated-body passes: velocities outward, inertias inward, forces, bias inward,
// accelerations outward. Plain index loops suffice because the tree is numbered depth first, so a
// parent has a lower index than its children.
void CRagdollBody::ComputeAccelerations()
{
    if (firstBone < 0 || firstBone >= BoneCount() || lastJoint > JointCount()) return;
    if (!transformsValid) UpdateTransforms();
    DriveBaseBone();

    // Velocities, parents first; a bone that is off cuts its subtree.
    for (int j = baseJoint; j < lastJoint; ++j) {
        CRagdollJoint* joint = joints[static_cast<size_t>(j)].get();
        CRagdollBone* child = joint->childBone;
        // The base bone is driven from outside rather than simulated, so its own flag is not
        // asked.
        const bool parentActive = joint->parentBone == baseBone || joint->parentBone->isSimulated;
        const bool active = child && parentActive && child->isOn;
        if (child) child->isSimulated = active;
        if (!active) {
            joint->ZeroVelocities();
            joint->ZeroAccelerations();
            continue;
        }
        joint->PropagateVelocity();
        // The inward pass works on this copy; starting from the bone's own inertia each time keeps
        // results of the previous evaluation out.
        child->articulatedInertia = child->spatialInertia;
    }
    // Articulated inertias, children first.
    for (int j = lastJoint - 1; j >= baseJoint; --j) {
        if (!IsActive(j)) continue;
        CRagdollJoint* joint = joints[static_cast<size_t>(j)].get();
        joint->PrepareInertia();
        joint->TransferInertia();
    }
    // Stands after the velocity pass, which sets the velocities and activity flags the forces rely
    // on, and before the bias pass, which carries the forces inward.
    ComputeForces();
    for (int j = lastJoint - 1; j >= baseJoint; --j)
        if (IsActive(j)) joints[static_cast<size_t>(j)]->TransferBias();
    for (int j = baseJoint; j < lastJoint; ++j)
        if (IsActive(j)) joints[static_cast<size_t>(j)]->PropagateAcceleration();

    // An anchored root loses only the translation entries 4 to 6. Its quaternion entries stay
    // free, so the body can still turn about the anchor point.
    CRagdollJoint* base = joints[static_cast<size_t>(baseJoint)].get();
    if (rootAnchored && base->kind == CRagdollJoint::kSixDof)
        for (int i = 4; i < 7; ++i) base->velocities[i] = base->accelerations[i] = 0.0f;
}

// Gravity enters through the base acceleration, the other forces through their bits. The default
// 189 (0xBD) includes gravity, joint friction, limits, self collision and ground contact, but not
// drag, group collision, pose drive or attached forces, which need their bits added.
void CRagdollBody::ComputeForces()
{
    baseBone->acceleration = BaseFrameAcceleration();
    // Inactive bones are cleared too, so no force from an earlier evaluation lingers on a bone
    // that is switched on again.
    for (int j = baseJoint; j < lastJoint; ++j) {
        CRagdollJoint& joint = *joints[static_cast<size_t>(j)];
        if (joint.childBone) joint.childBone->ClearForces();
        joint.ClearTorque();
    }
    const unsigned bits = applicableForces;
    const auto forEachActive = [this](auto&& action) {
        for (int j = baseJoint; j < lastJoint; ++j)
            if (IsActive(j)) action(*joints[static_cast<size_t>(j)]);
    };
    if (bits & kForceDrag) {
        const float k = physSystem ? physSystem->DragCoefficient() : phys::kPhysDragCoefficient;
        forEachActive([k](CRagdollJoint& joint) { joint.childBone->ApplyDrag(k); });
    }
    if (bits & kForceJoint) forEachActive([](CRagdollJoint& joint) { joint.ApplyFriction(); });
    if (bits & kForceLimits) forEachActive([](CRagdollJoint& joint) { joint.ApplyLimits(); });
    // The bit alone is not enough: StorePoseTargets must have supplied targets first.
    if ((bits & kForcePoseDrive) && goalsSet) {
        const float strength = driveStrength;
        forEachActive([strength](CRagdollJoint& joint) { joint.ApplyPoseDrive(strength); });
    }
    if (bits & kForceSelfCollision) ApplySelfCollisions();
    if (physSystem) {
        if (bits & kForceGroupCollision) physSystem->CollideGroupMembers(registrationIndex);
        if (bits & kForceGround) physSystem->AnyBoneInContact(*this);
        if (bits & kForceAttached) physSystem->ApplyAttachedForces(registrationIndex, *this);
    }
    forEachActive([](CRagdollJoint& joint) { joint.childBone->AddBiasForces(); });
}

// isSimulated may be left over from an earlier base joint, so the index range is checked as well.
void CRagdollBody::ApplySelfCollisions()
{
    const auto inRange = [this](const CRagdollBone* b) {
        return b == baseBone || (b->tableIndex >= firstBone && b->tableIndex < lastBone && b->isSimulated);
    };
    for (const SCollisionPair& pair : selfCollisionPairs)
        if (inRange(pair.first) && inRange(pair.second) && pair.first->isOn && pair.second->isOn)
            pair.first->TouchBone(*pair.second);
}

void CRagdollBody::CollideWithBody(CRagdollBody& other)
{
    if (bones.empty() || other.bones.empty()) return;
    const float distance = bones.front()->pose.t.Distance(other.bones.front()->pose.t);
    // Compares bounding spheres around the two first bones before testing bone pairs. With radii
    // 90 and 110, bodies 200 or more apart are skipped. The poses are read as they stand, so both
    // bodies need current transforms.
    if (radius + other.radius <= distance) return;
    for (int i = 0; i < BoneCount(); ++i) {
        CRagdollBone* bone = bones[static_cast<size_t>(i)].get();
        if (!bone->isOn || bone->collisionGroup == 0) continue;
        other.CollideBoneWithBody(*bone, i >= firstBone && i < lastBone);
    }
}

// Does not stop at the first touch, because TouchBone handles the contact as well as reporting it.
bool CRagdollBody::CollideBoneWithBody(CRagdollBone& bone, bool collisionRangeOnly)
{
    const int first = collisionRangeOnly ? firstBone : 0;
    const int last = collisionRangeOnly ? lastBone : BoneCount();
    bool touched = false;
    for (int i = first; i < last; ++i) {
        CRagdollBone* mine = GetBone(i);
        if (mine && mine->isOn && mine->CanCollide(bone) && mine->TouchBone(bone)) touched = true;
    }
    return touched;
}

// Increments count from the old state, not the current one, so a step can be tried again with
// other values. With an old coordinate of 1.0, an increment of 0.2 gives 1.2 whatever the last
// attempt left behind.
void CRagdollBody::ApplyIncrement(const float* dq, const float* dv, float dt, int capacity)
{
    if (lastDof > capacity) return;
    float* q = state.Coordinates();
    float* v = state.Velocities();
    const float* q0 = oldState.Coordinates();
    const float* v0 = oldState.Velocities();
    for (int i = firstDof; i < lastDof; ++i) {
        q[i] = q0[i] + dq[i];
        v[i] = v0[i] + dv[i];
    }
    state.time = oldState.time + dt;
    if (rootConstrained) ApplyRootConstraint();
    // Adding to a quaternion's components changes its length, so it must be brought back to unit
    // length.
    NormalizeJoints();
    transformsValid = false;
}

// Applies only while the range starts at a six-DOF root and the body has a system; an accepted
// position leaves the state untouched.
void CRagdollBody::ApplyRootConstraint()
{
    CRagdollJoint* root = GetJoint(0);
    if (hasBaseJoint || !physSystem || !root || root->kind != CRagdollJoint::kSixDof) return;
    auto* free = static_cast<CSixDofJoint*>(root);
    const jrx::SVec3 p = free->Translation();
    jrx::SVec3 corrected;
    if (!physSystem->ConstrainRoot(p, registrationIndex, terrainRecord, corrected)) return;
    free->SetTranslation(corrected);
    transformsValid = false;
    float* v = root->velocities + 4;
    if (!physSystem->ProjectRootVelocity()) {
        v[0] = v[1] = 0.0f;
        if (v[2] > 0.0f) v[2] = 0.0f;
        return;
    }
    const jrx::SVec3 d = corrected - p;
    const float length = d.Length();
    // A zero correction has no direction, and dividing by its length would give NaN.
    if (!(length > 0.0f)) return;
    const jrx::SVec3 n = d / length;
    const float s = v[0] * n.x + v[1] * n.y + v[2] * n.z;
    if (s > 0.0f)
        for (int k = 0; k < 3; ++k) v[k] -= s * n.Get(k);
}

// Weight 0 gives the old state and 1 the archive. The plain branch mixes component by component,
// which shortens quaternions until NormalizeJoints runs.
void CRagdollBody::Interpolate(float w, bool jointAware)
{
    if (jointAware) {
        state.Blend(w, oldState, archiveState);
    } else {
        float* q = state.Coordinates();
        float* v = state.Velocities();
        for (int i = firstDof; i < lastDof; ++i) {
            q[i] = (1.0f - w) * oldState.Coordinates()[i] + w * archiveState.Coordinates()[i];
            v[i] = (1.0f - w) * oldState.Velocities()[i] + w * archiveState.Velocities()[i];
        }
    }
    state.time = (1.0f - w) * oldState.time + w * archiveState.time;
    NormalizeJoints();
    transformsValid = false;
}

// Outside the saved interval the nearer end is held, though the state still takes time `t`. Inside
// it the span is positive, so the division is sound: old 100, archive 140 and t 110 give weight
// 0.25.
void CRagdollBody::SetTimeByInterpolation(float t)
{
    if (t >= archiveState.time) {
        state.CopyFrom(archiveState);
    } else if (t <= oldState.time) {
        state.CopyFrom(oldState);
    } else {
        const float span = archiveState.time - oldState.time;
        // The joint-aware blend is chosen by the distance from the old state, not by the length of
        // the span.
        Interpolate((t - oldState.time) / span, t - oldState.time >= phys::kPhysBlendGap);
    }
    state.time = t;
    transformsValid = false;
}

// Each rate is a plain component difference: 0.3 to 0.5 over 20 ms gives 0.01 per ms. A step too
// short to divide by gives zero velocities, and entries outside the simulated range are zero in
// either case.
void CRagdollBody::VelocitiesFromDifference(float dt)
{
    if (std::fabs(dt) < phys::kPhysMinStep) {
        ZeroVelocities();
        return;
    }
    float* v = state.Velocities();
    const float* q = state.Coordinates();
    const float* q0 = oldState.Coordinates();
    for (int i = 0; i < dofCount; ++i) v[i] = i >= firstDof && i < lastDof ? (q[i] - q0[i]) / dt : 0.0f;
    NormalizeJoints();
}

// Joints the frame does not cover are reset, not kept. The root translation goes with whichever
// side joint 0 is on: the range when it starts at joint 0, otherwise the outside.
void CRagdollBody::SetPose(const SBodyPoseSnapshot& frame, int which)
{
    const bool rangeAtRoot = baseJoint == 0;
    const bool rootConcerned = rangeAtRoot ? (which & kPoseRange) != 0 : (which & kPoseOutside) != 0;
    CRagdollJoint* root = GetJoint(0);
    if (rootConcerned && root && root->kind == CRagdollJoint::kSixDof) {
        // Negating firstJoint gives joint 0's place in the frame: a frame starting at joint -1 has
        // it at index 1.
        const bool covered = frame.Covers(0) && static_cast<size_t>(-frame.firstJoint) < frame.positions.size();
        static_cast<CSixDofJoint*>(root)->SetTranslation(
            covered ? frame.positions[static_cast<size_t>(-frame.firstJoint)] : jrx::SVec3{0.0f, 0.0f, 0.0f});
    }
    for (int j = 0; j < JointCount(); ++j) {
        const bool inRange = j >= baseJoint && j < lastJoint;
        if (!(which & (inRange ? kPoseRange : kPoseOutside))) continue;
        CRagdollJoint* joint = joints[static_cast<size_t>(j)].get();
        // For a joint before the frame this wraps to a huge value, which the tests below reject
        // before it is used as an index.
        const size_t k = static_cast<size_t>(j - frame.firstJoint);
        if (frame.Covers(j) && k < frame.rotations.size())
            joint->SetFromQuaternion(frame.rotations[k]);
        else
            joint->ResetCoordinates();
    }
    // Set even when only some joints were posed, so a caller that needs its own time must put it
    // back, as BlendTowards does.
    state.time = frame.time;
    transformsValid = false;
}

// Saving the old state last gives both states the same pose at rest, so a following step starts
// from it without motion.
void CRagdollBody::SetPoseAndSaveOld(const SBodyPoseSnapshot& frame)
{
    SetPose(frame, kPoseAll);
    ZeroVelocities();
    SaveOldState();
}

void CRagdollBody::StorePoseTargets(int firstJointIndex)
{
    for (int j = firstJointIndex < 0 ? 0 : firstJointIndex; j < JointCount(); ++j)
        joints[static_cast<size_t>(j)]->StorePoseTarget();
    // Lets ComputeForces apply the pose drive once its force bit is on.
    goalsSet = true;
}

// Mixes the old state, the current state and the target with weights l, middle and h. With 20 ms
// left to the target, dt 10 and weight 0.5, a is 5, h is 5/25 = 0.2, l is 20 x 0.2 / 10 = 0.4 and
// the middle is 0.4. A target time already reached gives h = 1, the target alone.
void CRagdollBody::BlendTowards(const SBodyPoseSnapshot& from, const SBodyPoseSnapshot& to, float dt, float weight)
{
    // Without time to blend over the weights would be 0/0.
    if (!(weight > 0.0f) || !(dt > 0.0f)) return;
    const float startTime = state.time;
    const float d = to.time - startTime;
    float h = 1.0f, l = 0.0f;
    if (d > 0.0f) {
        const float a = weight * dt;
        h = a / (d + a);
        l = d * h / dt;
    }
    CBodyState previous, current, target;
    // Both states are copied because the calls below use state and oldState as working space.
    previous.AssignAll(oldState);
    current.AssignAll(state);
    const float span = to.time - from.time;
    if (span >= phys::kPhysMinStep) {
        // Putting `from` in the old state and `to` in the current one lets
        // VelocitiesFromDifference yield the target's velocities. The real old state is put back
        // afterwards.
        SetPose(from, kPoseRange);
        SaveOldState();
        SetPose(to, kPoseRange);
        VelocitiesFromDifference(span);
        oldState.CopyFrom(previous);
    } else {
        SetPose(to, kPoseRange);
        ZeroVelocities();
    }
    target.AssignAll(state);
    target.time = startTime;
    // q and -q are the same rotation, but mixing them would cancel: 0.9 and -0.9 average to 0.
    target.AlignQuaternionSigns(current);
    const float middle = 1.0f - h - l;
    const float weights[3] = {l, middle > 0.0f ? middle : 0.0f, h};
    for (CBodyState* s : {&previous, &current, &target}) s->SetRange(firstDof, lastDof);
    const CPlainBodyState* const sources[3] = {&previous, &current, &target};
    state.Combine(3, weights, sources);
    state.time = startTime;
    NormalizeJoints();
    transformsValid = false;
}

// The goal state is not copied. This joint's dofCount sizes the block on both sides, so matched
// joints need equal entry counts.
void CRagdollBody::CopyJointStates(const CRagdollJoint& own, const CRagdollBody& other, const CRagdollJoint& source)
{
    const std::pair<CBodyState*, const CBodyState*> pairs[] = {
        {&oldState, &other.oldState}, {&state, &other.state}, {&archiveState, &other.archiveState}};
    for (const auto& [mine, theirs] : pairs) {
        mine->CopyBlock(own.firstDof, own.dofCount, *theirs, source.firstDof);
        mine->time = theirs->time;
    }
}

// A source without a match leaves `next` alone, so later ones can still match: sources 2, 5, 7
// against own joints 2, 7 copy 2 and 7.
void CRagdollBody::CopyStatesByOtherJoints(const CRagdollBody& other)
{
    int next = 0;
    for (int o = 0; o < other.JointCount(); ++o) {
        const CRagdollJoint& source = *other.GetJoint(o);
        for (int k = next; k < JointCount(); ++k) {
            if (joints[static_cast<size_t>(k)]->animJointIndex != source.animJointIndex) continue;
            CopyJointStates(*joints[static_cast<size_t>(k)], other, source);
            next = k + 1;
            break;
        }
    }
    transformsValid = false;
}

// With joints in different orders the two walks differ. Own 7, 2 against other 2, 7 copies only 7
// here, but only 2 when walking the other body.
void CRagdollBody::CopyStatesByOwnJoints(const CRagdollBody& other)
{
    int next = 0;
    for (int k = 0; k < JointCount(); ++k) {
        const CRagdollJoint& own = *joints[static_cast<size_t>(k)];
        for (int o = next; o < other.JointCount(); ++o) {
            if (other.GetJoint(o)->animJointIndex != own.animJointIndex) continue;
            CopyJointStates(own, other, *other.GetJoint(o));
            next = o + 1;
            break;
        }
    }
    transformsValid = false;
}

void CRagdollBody::SetKeyPose(const SBodyPoseSnapshot& frame)
{
    if (!rewindEnabled) return;
    SetPose(frame, kPoseOutside);
    // The base bone's pose is read below, so it must first follow the joints just posed.
    UpdateTransforms();
    previousKeyTime = keyTime;
    keyTime = frame.time;
    // The newer key becomes the older one. After a first call timeA is still -1, and DriveBaseBone
    // keeps the base at rest until a second key arrives.
    keyPose.a = keyPose.b;
    keyPose.timeA = keyPose.timeB;
    keyPose.b = baseBone->pose;
    keyPose.timeB = frame.time;
    keyPose.valid = false;
}

// Neutral values are set first, so an early return leaves a motion that stands still, with a time
// span that can be divided by.
void CRagdollBody::DeriveKeyMotion()
{
    SKeyPose& k = keyPose;
    k.valid = true;
    k.delta.Set(0.0f, 0.0f, 0.0f);
    k.timeDelta = 1.0f;
    k.axis.Set(0.0f, 0.0f, 1.0f);
    k.angle = 0.0f;
    if (k.timeA < 0.0f || k.timeB < 0.0f) return;
    k.delta = k.b.t - k.a.t;
    k.timeDelta = k.timeB - k.timeA;
    // The world rotation from A to B: B's orientation times A's inverse.
    jrx::SMat3_3 turn;
    turn.MultiplyTransposedLeft(k.b.R, k.a.R);
    jrx::SQuat q;
    q.FromMatrix(turn);
    const jrx::SVec3 v{q.x, q.y, q.z};
    // The squared length is the squared sine of half the angle, so turns below about 0.063 rad
    // (3.6 degrees) count as none. This also keeps the division below away from zero.
    if (v.LengthSq() <= 0.001f) return;
    k.axis = v / v.Length();
    // Rounding can push w slightly past 1, where acos gives NaN.
    k.angle = 2.0f * std::acos(q.w > 1.0f ? 1.0f : (q.w < -1.0f ? -1.0f : q.w));
}

void CRagdollBody::DriveBaseBone()
{
    if (!rewindEnabled || baseBone == &rootBone) {
        baseBone->ResetVelocity();
        return;
    }
    if (!keyPose.valid) DeriveKeyMotion();
    const SKeyPose& k = keyPose;
    if (k.timeA < 0.0f || k.timeB < 0.0f || k.timeDelta == 0.0f) {
        baseBone->ResetVelocity();
        return;
    }
    // Not limited to 0 to 1: keys at 100 and 140 give 0.25 at time 110 and 1.25 at 150, carrying
    // the motion on past the newer key.
    const float f = (state.time - k.timeA) / k.timeDelta;
    jrx::SQuat q;
    q.FromAxisAngle(k.axis, k.angle * f);
    jrx::SMat3_3 turn;
    turn.FromQuat(q);
    SpatialTransform pose;
    // Orientation = turn x A's orientation, so R = A.R x turn^T.
    pose.R.MultiplyTransposedRight(k.a.R, turn);
    pose.t = k.a.t + k.delta * f;
    // Velocities are constant between the keys: a turn of 1 rad over 40 ms is 0.025 rad per ms.
    const jrx::SVec3 omega = k.axis * (k.angle / k.timeDelta);
    const jrx::SVec3 linear = k.delta / k.timeDelta;
    SpatialVector velocity;
    // Spatial velocities are kept in the bone's own axes, angular part in a and linear part in b.
    pose.R.Transform(omega, velocity.a);
    pose.R.Transform(linear, velocity.b);
    baseBone->SetPoseAndVelocity(pose, velocity);
    // The base has moved since the transforms were last computed, so the joints below it must
    // follow before velocities are propagated.
    baseBone->UpdateJointFrames();
}
