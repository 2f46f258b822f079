// Reads arbitrary bytes as the physics system's records of a registered
// body: a BEGIN_PHYS_SYS_BODY_STATE record (step size and the body's four
// states) and a registered force (BEGIN_HAMMER or BEGIN_IMPULSE). The first
// byte picks the load stream (bit 0: binary, else text); the rest is the
// record. A body that loads is run on: started from its loaded pose,
// advanced with a bounded number of steps, blended, saved again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/RagdollBody.h"
#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using fuzz_input::WithStream;

// A six-DOF root capsule, a ball joint and a hinge.
const char* const kBody =
    "BEGIN_BODY DOF 12 BEGIN_BONE_TREE BEGIN_BONE BEGIN_CHILDS 1 "
    "JOINT_TYPE SIX_DOF BEGIN_JOINT TRANSFORM_FROM_PARENT 1 0 0 0 0 0 50 CHILD_BONE BONE_TYPE CAPSULE BEGIN_BONE "
    "DIMENSIONS BEGIN_DIMENSIONS AXIS 10 0 0 RADIUS 2 END_DIMENSIONS CENTER_OF_MASS 5 0 0 BEGIN_CHILDS 1 "
    "JOINT_TYPE BALL_SOCKET BEGIN_JOINT TRANSFORM_FROM_PARENT 1 0 0 0 5 0 0 CHILD_BONE BONE_TYPE CAPSULE "
    "BEGIN_BONE DIMENSIONS BEGIN_DIMENSIONS AXIS 10 0 0 RADIUS 2 END_DIMENSIONS CENTER_OF_MASS 5 0 0 "
    "BEGIN_CHILDS 1 JOINT_TYPE HINGE BEGIN_JOINT TRANSFORM_FROM_PARENT 1 0 0 0 5 0 0 "
    "LIMITS BEGIN_LIMITS ANGLE_MIN -90 ANGLE_MAX 90 END_LIMITS CHILD_BONE BONE_TYPE CAPSULE BEGIN_BONE "
    "BEGIN_CHILDS 0 END_CHILDS END_BONE END_JOINT END_CHILDS END_BONE END_JOINT END_CHILDS END_BONE "
    "END_JOINT END_CHILDS END_BONE END_BONE_TREE END_BODY";

void Run(CPhysSystem& system, int index)
{
    CRagdollBody& body = *system.GetBody(index);
    const float start = body.GetState().time;
    system.StartFromCurrentPose(index, start, false);
    for (int frame = 1; frame <= 4; ++frame) system.AdvanceBody(index, start + 16.0f * static_cast<float>(frame), 64);
    SBodyPoseSnapshot pose;
    pose.Reset(0, body.JointCount());
    pose.time = start + 64.0f;
    system.StartBlendFromFrame(index, pose);
    pose.time += 16.0f;
    system.BlendToFrame(index, pose.time, pose, pose, 0.01f);
    jrx::CMemSaveStream out(false);
    system.SaveBodyState(index, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool binary = data[0] & 1;
    ++data;
    --size;

    CRagdollBody body;
    WithStream(false, reinterpret_cast<const uint8_t*>(kBody), std::strlen(kBody),
               [&](jrx::CLoadStream& s) { return body.Read(s); });
    body.SetApplicableForces(CRagdollBody::kForceAll);
    CPhysSystem system;
    const int index = system.RegisterBody(&body);
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return system.LoadBodyState(index, s); }) == 0)
        Run(system, index);

    int force = -1;
    WithStream(binary, data, size, [&](jrx::CLoadStream& s) {
        force = system.LoadForce(s);
        return force >= 0 ? 0 : -1;
    });
    if (force >= 0) {
        system.AttachForce(index, force);
        body.GetState().time = 0.0f;
        Run(system, index);
        jrx::CMemSaveStream out(false);
        system.SaveForce(force, out);
        system.RemoveForce(force);
    }
    system.RemoveBody(index);
    return 0;
}
