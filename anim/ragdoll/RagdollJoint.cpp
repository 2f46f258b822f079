/*
 * Carries out each joint's share of an articulated-body simulation and keeps the joint's slice of
 * the body's state. Velocities go from parent to child in PropagateVelocity, then PrepareInertia,
 * TransferInertia and TransferBias hand inertia and forces back from child to parent, and
 * PropagateAcceleration goes outward again and stores the result. The steps depend on this order
 * because each reads what earlier ones left in the joint, such as U, Dinv, passedInertia and
 * biasTerm. Rigid joints take part in the walks but pass everything on without a motion of their
 * own.
 */
#include "anim/ragdoll/RagdollJoint.h"

#include <cmath>

#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollBone.h"
#include "anim/ragdoll/SpatialCross.h"
#include "anim/spatial/QuatMatrix.h"

namespace {

// Entry (r, c) of the 6 x 6 matrix.
float Element(const SpatialMatrix& M, int r, int c)
{
    // Entry (4, 1) is found in block M10 at (1, 1).
    const jrx::SMat3_3& block = r < 3 ? (c < 3 ? M.M00 : M.M01) : (c < 3 ? M.M10 : M.M11);
    return block.Get(r % 3, c % 3);
}

float Component(const SpatialVector& v, int k) { return k < 3 ? v.a.Get(k) : v.b.Get(k - 3); }

void AddComponent(SpatialVector& v, int k, float value)
{
    jrx::SVec3& part = k < 3 ? v.a : v.b;
    part.SetComponent(k % 3, part.Get(k % 3) + value);
}

SpatialVector Scaled(const SpatialVector& v, float s) { return SpatialVector(v.a * s, v.b * s); }

SpatialVector Sum(const SpatialVector& x, const SpatialVector& y) { return SpatialVector(x.a + y.a, x.b + y.b); }

// Inverse of the symmetric n x n matrix `D` by Gauss-Jordan elimination in
// double precision; zero when it is singular (a joint without inertia
// below it then gets no acceleration instead of NaN).
void InvertSmall(const double* D, int n, float* out)
{
    // Holds D on the left and the identity on the right; the row operations that turn the left
    // half into the identity turn the right half into the inverse.
    double a[CRagdollJoint::kMaxFreedom][2 * CRagdollJoint::kMaxFreedom] = {};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) a[r][c] = D[r * n + c];
        a[r][n + r] = 1.0;
    }
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Written as a negated test so that a NaN pivot also gives the zero matrix.
        if (!(std::fabs(a[pivot][col]) > 0.0)) {
            for (int k = 0; k < n * n; ++k) out[k] = 0.0f;
            return;
        }
        if (pivot != col)
            for (int c = 0; c < 2 * n; ++c) std::swap(a[pivot][c], a[col][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 2 * n; ++c) a[col][c] *= inv;
        for (int r = 0; r < n; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            // Taken out first, because the loop below overwrites a[r][col] itself.
            const double f = a[r][col];
            for (int c = 0; c < 2 * n; ++c) a[r][c] -= f * a[col][c];
        }
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) out[r * n + c] = static_cast<float>(a[r][n + c]);
}

}  // namespace

CRagdollJoint::CRagdollJoint(int jointKind, CRagdollBody* owner, CRagdollBone* parent, int first, int count)
    : kind(jointKind),
      body(owner),
      firstDof(first),
      dofCount(static_cast<short>(count)),
      parentBone(parent),
      friction(phys::kPhysDefaultFriction),
      freedom(jointKind == kHinge ? 1 : (jointKind == kBallSocket ? 3 : 6))
{
    // The views point straight into the body's arrays, so those arrays must stay in place for as
    // long as the joint is used.
    CBodyState& state = owner->GetState();
    coordinates = state.Coordinates() + first;
    velocities = state.Velocities() + first;
    accelerations = state.Accelerations() + first;
}

void CRagdollJoint::Scale(float factor)
{
    // Inertia grows as mass (a^3) times length squared (a^2), and friction follows it. A factor of
    // 2 multiplies friction by 32 and the joint offset by 2.
    const float square = factor * factor;
    friction *= square * square * factor;
    frameFromParent.t *= factor;
}

void CRagdollJoint::ClearTorque()
{
    for (float& t : torque) t = 0.0f;
}

void CRagdollJoint::ZeroVelocities()
{
    for (int i = 0; i < dofCount; ++i) velocities[i] = 0.0f;
}

void CRagdollJoint::ZeroAccelerations()
{
    for (int i = 0; i < dofCount; ++i) accelerations[i] = 0.0f;
}

void CRagdollJoint::UpdateTransform() { parentToChild.Compose(motion, frameFromParent); }

void CRagdollJoint::PropagateVelocity()
{
    // The rates of a rigid joint are cleared in the body's state as well, so no old motion is left
    // there. The zero relative velocity also makes velocityProduct zero.
    if (IsRigid()) {
        ZeroVelocities();
        ZeroAccelerations();
        relativeVelocity = SpatialVector();
    } else {
        relativeVelocity = RelativeVelocity();
    }
    // The parent's velocity must already be final, so the walk has to run from the root outward.
    const SpatialVector carried = parentToChild.TransformMotion(parentBone->velocity);
    const SpatialVector v = Sum(carried, relativeVelocity);
    childBone->SetPoseAndVelocity(childBone->pose, v);
    velocityProduct = spatial_cross::Motion(v, relativeVelocity);
}

void CRagdollJoint::PrepareInertia()
{
    if (IsRigid()) return;
    // The child must have received the inertia of all its own joints before this. As S is the
    // first n unit directions, U is the first n columns of the inertia and D its upper left n x n
    // block.
    const SpatialMatrix& IA = childBone->articulatedInertia;
    const int n = freedom;
    double D[kMaxFreedom * kMaxFreedom];
    for (int k = 0; k < n; ++k) {
        U[k] = SpatialVector(jrx::SVec3{Element(IA, 0, k), Element(IA, 1, k), Element(IA, 2, k)},
                             jrx::SVec3{Element(IA, 3, k), Element(IA, 4, k), Element(IA, 5, k)});
        for (int j = 0; j < n; ++j) D[j * n + k] = Element(IA, j, k);
    }
    InvertSmall(D, n, Dinv);
}

// Passes on I - U D^-1 U^T, which removes the inertia the joint's free motion does not transmit.
// For a hinge with 4 about its axis, Dinv is 0.25 and that entry becomes 4 - 4 x 0.25 x 4 = 0. A
// rigid joint passes the whole inertia.
void CRagdollJoint::TransferInertia()
{
    passedInertia = childBone->articulatedInertia;
    if (!IsRigid()) {
        const int n = freedom;
        for (int j = 0; j < n; ++j) {
            // (U D^-1)_j = sum_k U_k Dinv(k, j).
            SpatialVector UDj;
            for (int k = 0; k < n; ++k) UDj = Sum(UDj, Scaled(U[k], Dinv[k * n + j]));
            SpatialMatrix outer;
            outer.Outer(UDj, U[j]);
            passedInertia.Subtract(outer);
        }
    }
    parentBone->articulatedInertia.Add(parentToChild.TransformInertia(passedInertia));
}

void CRagdollJoint::TransferBias()
{
    // Biases carry the sign of applied forces: B = -p^A.
    const SpatialVector& B = childBone->articulatedBias;
    // Uses passedInertia, so TransferInertia must have run for this step.
    const SpatialVector Ic = passedInertia.Apply(velocityProduct);
    SpatialVector passed(B.a - Ic.a, B.b - Ic.b);
    if (!IsRigid()) {
        const int n = freedom;
        // Kept in the joint because PropagateAcceleration needs the same terms on the way out.
        for (int k = 0; k < n; ++k) biasTerm[k] = torque[k] + Component(B, k);
        for (int j = 0; j < n; ++j) {
            float DinvU = 0.0f;
            for (int k = 0; k < n; ++k) DinvU += Dinv[j * n + k] * biasTerm[k];
            passed = Sum(passed, Scaled(U[j], -DinvU));
        }
    }
    const SpatialVector back = parentToChild.TransformForceBack(passed);
    parentBone->articulatedBias.a += back.a;
    parentBone->articulatedBias.b += back.b;
}

void CRagdollJoint::PropagateAcceleration()
{
    SpatialVector a = Sum(parentToChild.TransformMotion(parentBone->acceleration), velocityProduct);
    if (IsRigid()) {
        childBone->acceleration = a;
        return;
    }
    const int n = freedom;
    float rhs[kMaxFreedom];
    // What is left of torque and bias after the acceleration the child gets from its parent. With
    // a hinge torque of 2, no bias, a resting parent and Dinv 0.25, the joint accelerates at 0.5.
    for (int k = 0; k < n; ++k) rhs[k] = biasTerm[k] - U[k].a.Dot(a.a) - U[k].b.Dot(a.b);
    float u[kMaxFreedom];
    for (int j = 0; j < n; ++j) {
        u[j] = 0.0f;
        for (int k = 0; k < n; ++k) u[j] += Dinv[j * n + k] * rhs[k];
    }
    // Entry k of u belongs to spatial direction k, so it is added to that component directly.
    for (int k = 0; k < n; ++k) AddComponent(a, k, u[k]);
    childBone->acceleration = a;
    StoreAccelerations(u);
}

void CRagdollJoint::ApplyFriction() { childBone->AddWrench(Scaled(relativeVelocity, -friction)); }

void CRagdollJoint::SetRotation(const jrx::SQuat& q)
{
    jrx::SMat4_4 frame;
    frame.SetIdentity();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) frame.m[4 * c + r] = frameFromParent.R.Get(r, c);
    const jrx::SQuat f = ZYMO::QuatFromMatrix(frame);
    jrx::SQuat relative = q;
    // Takes the joint frame's own rotation out of q; when q equals that rotation, the joint is
    // left at identity.
    relative *= f.Conjugate();
    relative.Normalize();
    SetFromQuaternion(relative);
}

void CRagdollJoint::CountSubtree(int& endDof, int& entries, int& jointCount) const
{
    // The outputs are overwritten, not added to, hence the locals for each child. A 4-entry joint
    // at 0 with one hinge at 4 below it gives end 5, 5 entries and 2 joints.
    endDof = firstDof + dofCount;
    entries = dofCount;
    jointCount = 1;
    if (!childBone) return;
    for (int i = 0; i < childBone->childCount; ++i) {
        int end = 0, e = 0, j = 0;
        childBone->childJoints[i]->CountSubtree(end, e, j);
        if (end > endDof) endDof = end;
        entries += e;
        jointCount += j;
    }
}
