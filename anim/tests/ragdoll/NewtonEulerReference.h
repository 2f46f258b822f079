#pragma once
// Test and benchmark reference for ragdoll dynamics: recursive Newton-Euler
// in world coordinates and double precision, with Eigen. It reads only the
// body's structure (joint kinds and frames, bone masses, centres and
// capsule shapes) and the state vectors, and derives everything else on its
// own: rotations from quaternions (textbook form), capsule inertia from the
// cylinder formula, velocities and accelerations by the classical
// recursions.
//
// Velocity variables per joint: hinge theta-dot; ball-and-socket the child's
// relative angular velocity in the child frame; six-DOF the child's
// relative angular velocity and origin velocity, both in the child frame.
#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"

namespace newton_euler {

using Vec3 = Eigen::Vector3d;
using Mat3 = Eigen::Matrix3d;

inline Eigen::Quaterniond LoadQuat(const float* wxyz) { return {wxyz[0], wxyz[1], wxyz[2], wxyz[3]}; }

inline void StoreQuat(const jrx::SQuat& q, float* wxyz)
{
    wxyz[0] = q.w;
    wxyz[1] = q.x;
    wxyz[2] = q.y;
    wxyz[3] = q.z;
}

// q-dot = q (0, w) / 2 (w in the rotated frame) or (0, w) q / 2.
inline jrx::SQuat QuatRate(const jrx::SQuat& q, const jrx::SVec3& w, bool bodyFrame)
{
    const Eigen::Quaterniond e(q.w, q.x, q.y, q.z);
    const Eigen::Quaterniond p(0.0, w.x, w.y, w.z);
    const Eigen::Quaterniond r = bodyFrame ? e * p : p * e;
    return jrx::SQuat{static_cast<float>(r.x() * 0.5), static_cast<float>(r.y() * 0.5), static_cast<float>(r.z() * 0.5),
                      static_cast<float>(r.w() * 0.5)};
}

// frameFromParent's rotation for a joint frame turned by `q` (textbook)
// against its parent: R carries parent vectors into the joint frame.
inline void SetFrameRotation(CRagdollJoint& joint, const jrx::SQuat& q)
{
    const Mat3 m = Eigen::Quaterniond(q.w, q.x, q.y, q.z).toRotationMatrix().transpose();
    joint.frameFromParent.R.Set(static_cast<float>(m(0, 0)), static_cast<float>(m(0, 1)), static_cast<float>(m(0, 2)),
                                static_cast<float>(m(1, 0)), static_cast<float>(m(1, 1)), static_cast<float>(m(1, 2)),
                                static_cast<float>(m(2, 0)), static_cast<float>(m(2, 1)), static_cast<float>(m(2, 2)));
}

inline Vec3 ToEigen(const jrx::SVec3& v) { return {v.x, v.y, v.z}; }

inline Mat3 ToEigen(const jrx::SMat3_3& m)
{
    Mat3 e;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) e(r, c) = m.Get(r, c);
    return e;
}

inline Eigen::Quaterniond Conj(const Eigen::Quaterniond& q) { return q.conjugate(); }

inline Vec3 Vector(const Eigen::Quaterniond& q) { return {q.x(), q.y(), q.z()}; }

class Reference {
public:
    explicit Reference(const CRagdollBody& body)
    {
        const int n = body.JointCount();
        links.resize(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            const CRagdollJoint& joint = *body.GetJoint(j);
            SLink& l = links[static_cast<size_t>(j)];
            l.kind = joint.kind;
            l.parent = joint.parentBone->tableIndex;
            l.frameR = ToEigen(joint.frameFromParent.R).transpose();
            l.frameT = ToEigen(joint.frameFromParent.t);
            const auto& bone = static_cast<const CCapsuleBone&>(*joint.childBone);
            l.mass = bone.mass;
            l.com = ToEigen(bone.centerOfMass);
            // Solid cylinder of the capsule's radius and axis length.
            const double m = bone.mass, r = bone.radius, L = bone.axisLength;
            const double across = m * L * L / 12.0 + m * r * r / 4.0, along = m * r * r / 2.0;
            Vec3 axis = ToEigen(bone.axis);
            if (axis.norm() > 0.0)
                axis.normalize();
            else
                axis = Vec3(0, 0, 1);
            l.inertia = across * (Mat3::Identity() - axis * axis.transpose()) + along * axis * axis.transpose();
            l.offset = total;
            total += joint.kind == CRagdollJoint::kHinge ? 1 : (joint.kind == CRagdollJoint::kBallSocket ? 3 : 6);
            // Coordinates and velocity variables from the state.
            const float* q = joint.coordinates;
            const float* qd = joint.velocities;
            l.u.setZero(6);
            if (joint.kind == CRagdollJoint::kHinge) {
                l.M = Eigen::AngleAxisd(q[0], Vec3::UnitX()).toRotationMatrix();
                l.u[0] = qd[0];
            } else {
                const Eigen::Quaterniond c = LoadQuat(q);
                const Eigen::Quaterniond cd = LoadQuat(qd);
                l.M = c.toRotationMatrix();
                if (joint.kind == CRagdollJoint::kBallSocket) {
                    l.u.head<3>() = 2.0 * Vector(Conj(c) * cd);
                } else {
                    l.u.head<3>() = l.M.transpose() * (2.0 * Vector(cd * Conj(c)));
                    l.u.segment<3>(3) = l.M.transpose() * Vec3(qd[4], qd[5], qd[6]);
                    l.t = Vec3(q[4], q[5], q[6]);
                }
            }
        }
        Kinematics();
    }

    int Size() const { return total; }

    // Generalised forces of the accelerations `ud` with or without the
    // velocity terms and gravity.
    Eigen::VectorXd InverseDynamics(const Eigen::VectorXd& ud, bool withVelocities, bool withGravity) const
    {
        const size_t n = links.size();
        std::vector<Vec3> w(n), wd(n), v(n), a(n), f(n, Vec3::Zero()), tq(n, Vec3::Zero());
        const Vec3 g(0, 0, withGravity ? -static_cast<double>(phys::kPhysGravity) : 0.0);
        for (size_t i = 0; i < n; ++i) {
            const SLink& l = links[i];
            const Vec3 wP = l.parent < 0 ? Vec3::Zero() : w[static_cast<size_t>(l.parent)];
            const Vec3 wdP = l.parent < 0 ? Vec3::Zero() : wd[static_cast<size_t>(l.parent)];
            const Vec3 vP = l.parent < 0 ? Vec3::Zero() : v[static_cast<size_t>(l.parent)];
            const Vec3 aP = l.parent < 0 ? Vec3::Zero() : a[static_cast<size_t>(l.parent)];
            const Vec3 pP = l.parent < 0 ? Vec3::Zero() : links[static_cast<size_t>(l.parent)].p;
            const Vec3 r = l.p - pP;
            Vec3 wRel, vRel, wdRel, vdRel;
            Relative(l, l.u, withVelocities, wRel, vRel);
            Relative(l, ud.segment(l.offset, Width(l)), true, wdRel, vdRel);
            const Vec3 Wr = l.R * wRel, Vr = l.R * vRel;
            w[i] = wP + Wr;
            wd[i] = wdP + l.R * wdRel + wP.cross(Wr);
            v[i] = vP + wP.cross(r) + Vr;
            a[i] = aP + wdP.cross(r) + wP.cross(wP.cross(r) + Vr) + wP.cross(Vr) + l.R * (wRel.cross(vRel) + vdRel);
        }
        for (size_t i = n; i-- > 0;) {
            const SLink& l = links[i];
            const Vec3 d = l.R * l.com;
            const Vec3 acom = a[i] + wd[i].cross(d) + w[i].cross(w[i].cross(d));
            const Mat3 Iw = l.R * l.inertia * l.R.transpose();
            const Vec3 F = l.mass * (acom - g);
            f[i] += F;
            tq[i] += Iw * wd[i] + w[i].cross(Iw * w[i]) + d.cross(F);
            if (l.parent >= 0) {
                const size_t p = static_cast<size_t>(l.parent);
                f[p] += f[i];
                tq[p] += tq[i] + (l.p - links[p].p).cross(f[i]);
            }
        }
        Eigen::VectorXd tau(total);
        for (size_t i = 0; i < n; ++i) {
            const SLink& l = links[i];
            const Vec3 local = l.R.transpose() * tq[i];
            if (l.kind == CRagdollJoint::kHinge) {
                tau[l.offset] = local.x();
            } else {
                tau.segment<3>(l.offset) = local;
                if (l.kind == CRagdollJoint::kSixDof) tau.segment<3>(l.offset + 3) = l.R.transpose() * f[i];
            }
        }
        return tau;
    }

    Eigen::MatrixXd MassMatrix() const
    {
        Eigen::MatrixXd M(total, total);
        for (int k = 0; k < total; ++k) M.col(k) = InverseDynamics(Eigen::VectorXd::Unit(total, k), false, false);
        return M;
    }

    // Joint accelerations without joint torques: M a = -C.
    Eigen::VectorXd SolveAccelerations() const
    {
        const Eigen::VectorXd bias = InverseDynamics(Eigen::VectorXd::Zero(total), true, true);
        return MassMatrix().ldlt().solve(-bias);
    }

    // The body's coordinate accelerations as accelerations of the velocity
    // variables (angular ones recovered from the quaternion rates).
    Eigen::VectorXd BodyAccelerations(const CRagdollBody& body) const
    {
        Eigen::VectorXd out(total);
        for (size_t j = 0; j < links.size(); ++j) {
            const CRagdollJoint& joint = *body.GetJoint(static_cast<int>(j));
            const SLink& l = links[j];
            if (l.kind == CRagdollJoint::kHinge) {
                out[l.offset] = joint.accelerations[0];
                continue;
            }
            const Eigen::Quaterniond c = LoadQuat(joint.coordinates);
            const Eigen::Quaterniond cd = LoadQuat(joint.velocities);
            const Eigen::Quaterniond cdd = LoadQuat(joint.accelerations);
            if (l.kind == CRagdollJoint::kBallSocket) {
                const Eigen::Quaterniond a1 = Conj(cd) * cd, a2 = Conj(c) * cdd;
                out.segment<3>(l.offset) = 2.0 * (Vector(a1) + Vector(a2));
            } else {
                const Eigen::Quaterniond a1 = cdd * Conj(c), a2 = cd * Conj(cd);
                const Vec3 wdSpace = 2.0 * (Vector(a1) + Vector(a2));
                const Vec3 tdd(joint.accelerations[4], joint.accelerations[5], joint.accelerations[6]);
                out.segment<3>(l.offset) = l.M.transpose() * wdSpace;
                out.segment<3>(l.offset + 3) = l.M.transpose() * tdd - l.u.head<3>().cross(l.u.segment<3>(3));
            }
        }
        return out;
    }

private:
    struct SLink {
        int kind = 0;
        int parent = -1;
        Mat3 frameR;  // joint frame in the parent frame
        Vec3 frameT;
        double mass = 0.0;
        Vec3 com;
        Mat3 inertia;
        int offset = 0;
        Eigen::VectorXd u;
        Mat3 M;  // child in the joint frame
        Vec3 t = Vec3::Zero();
        Mat3 R;  // child in the world
        Vec3 p;  // child origin in the world
    };

    static int Width(const SLink& l)
    {
        return l.kind == CRagdollJoint::kHinge ? 1 : (l.kind == CRagdollJoint::kBallSocket ? 3 : 6);
    }

    static void Relative(const SLink& l, const Eigen::VectorXd& u, bool use, Vec3& angular, Vec3& linear)
    {
        angular.setZero();
        linear.setZero();
        if (!use) return;
        if (l.kind == CRagdollJoint::kHinge) {
            angular.x() = u[0];
        } else {
            angular = u.head<3>();
            if (l.kind == CRagdollJoint::kSixDof) linear = u.segment<3>(3);
        }
    }

    void Kinematics()
    {
        for (SLink& l : links) {
            const Mat3 RP = l.parent < 0 ? Mat3::Identity() : links[static_cast<size_t>(l.parent)].R;
            const Vec3 pP = l.parent < 0 ? Vec3::Zero() : links[static_cast<size_t>(l.parent)].p;
            const Mat3 RJ = RP * l.frameR;
            l.R = RJ * l.M;
            l.p = pP + RP * l.frameT + RJ * l.t;
        }
    }

    std::vector<SLink> links;
    int total = 0;
};

}  // namespace newton_euler
