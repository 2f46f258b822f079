#pragma once
// Bodies and poses for the physics system tests and benchmarks.
#include <memory>
#include <string>

#include "anim/ragdoll/BodyPoseSnapshot.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/ragdoll/BodyBuilder.h"
#include "anim/tests/ragdoll/BodyFixtures.h"

namespace phys_test {

// A free capsule along x (length `length`, radius `radius`) with its origin
// at `at`, under gravity only.
inline std::unique_ptr<CRagdollBody> FreeCapsule(const jrx::SVec3& at, float length = 10.0f, float radius = 2.0f)
{
    auto body = std::make_unique<CRagdollBody>();
    body_builder::Build(*body, {{3, -1, {0.0f, 0.0f, 0.0f}, {length, 0.0f, 0.0f}, radius}});
    body->SetRootPosition(at);
    body->SetApplicableForces(CRagdollBody::kForceGravity);
    body->UpdateTransforms();
    return body;
}

// "humanoid15" read from its body file; null when it does not read.
inline std::unique_ptr<CRagdollBody> Humanoid()
{
    auto body = std::make_unique<CRagdollBody>();
    const std::string text = body_fixtures::Humanoid15();
    auto stream = anim_test::ReadText(text);
    if (body->Read(*stream) != 0) return nullptr;
    return body;
}

inline jrx::SVec3 RootPosition(const CRagdollBody& body)
{
    return static_cast<const CSixDofJoint*>(body.GetJoint(0))->Translation();
}

// A pose of every joint at rest with the root at `root`, at `time`.
inline SBodyPoseSnapshot Pose(const CRagdollBody& body, const jrx::SVec3& root, float time)
{
    SBodyPoseSnapshot frame;
    frame.Reset(0, body.JointCount());
    if (frame.count > 0) frame.positions[0] = root;
    frame.time = time;
    return frame;
}

}  // namespace phys_test
