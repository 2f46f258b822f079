// Reads arbitrary bytes as ragdoll body files and save records: a body file
// (whose body is then simulated, rescaled and written), a BEGIN_BODY_STATE
// record into the states of a fixed body, a BEGIN_STATE record into a free
// state, a spring block and BEGIN_HAMMER and BEGIN_IMPULSE records (applied
// to the fixed body). The first byte picks the load stream
// (bit 0: binary, else text); the rest is the record. What reads
// successfully is used: blended, advanced and written back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "anim/ragdoll/BodyState.h"
#include "anim/ragdoll/BodyStateRecord.h"
#include "anim/ragdoll/HammerForce.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/ImpulseForce.h"
#include "anim/ragdoll/Spring.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "fuzz/streams/WithStream.h"

namespace {

using fuzz_input::WithStream;

// A body's four states: a six-DOF root (quaternion at 0, translation 4-6), a
// ball joint (7-10) and a hinge (11).
constexpr int kFixedDof = 12;

void SizeFixed(CBodyState& state, bool withAccelerations)
{
    state.Resize(kFixedDof, true, true, withAccelerations);
    state.AddQuaternionStart(0);
    state.AddQuaternionStart(7);
    state.FixShape();
}

// The fixed body: a six-DOF root capsule, a ball joint and a hinge, the
// layout of the states above.
const char* const kFixedBody =
    "BEGIN_BODY DOF 12 BEGIN_BONE_TREE BEGIN_BONE BEGIN_CHILDS 1 "
    "JOINT_TYPE SIX_DOF BEGIN_JOINT CHILD_BONE BONE_TYPE CAPSULE BEGIN_BONE "
    "DIMENSIONS BEGIN_DIMENSIONS AXIS 10 0 0 RADIUS 2 END_DIMENSIONS CENTER_OF_MASS 5 0 0 BEGIN_CHILDS 1 "
    "JOINT_TYPE BALL_SOCKET BEGIN_JOINT TRANSFORM_FROM_PARENT 1 0 0 0 5 0 0 CHILD_BONE BONE_TYPE CAPSULE "
    "BEGIN_BONE DIMENSIONS BEGIN_DIMENSIONS AXIS 10 0 0 RADIUS 2 END_DIMENSIONS CENTER_OF_MASS 5 0 0 "
    "BEGIN_CHILDS 1 JOINT_TYPE HINGE BEGIN_JOINT TRANSFORM_FROM_PARENT 1 0 0 0 5 0 0 "
    "LIMITS BEGIN_LIMITS ANGLE_MIN -90 ANGLE_MAX 90 END_LIMITS CHILD_BONE BONE_TYPE CAPSULE BEGIN_BONE "
    "BEGIN_CHILDS 0 END_CHILDS END_BONE END_JOINT END_CHILDS END_BONE END_JOINT END_CHILDS END_BONE "
    "END_JOINT END_CHILDS END_BONE END_BONE_TREE END_BODY";

void LoadFixed(CRagdollBody& body)
{
    WithStream(false, reinterpret_cast<const uint8_t*>(kFixedBody), std::strlen(kFixedBody),
               [&](jrx::CLoadStream& s) { return body.Read(s); });
}

// What a body read from the input does in the game: steps, levels,
// rescaling, rotations and writing.
void Exercise(CRagdollBody& body)
{
    body.SetApplicableForces(CRagdollBody::kForceAll & ~CRagdollBody::kForceAttached);
    body.StorePoseTargets(0);
    body.ComputeAccelerations();
    body.SaveOldState();
    float rates[CRagdollBody::kMaxDof] = {}, accelerations[CRagdollBody::kMaxDof] = {};
    body.EvaluateDerivatives(rates, accelerations, CRagdollBody::kMaxDof);
    body.ApplyIncrement(rates, accelerations, 1.0f, CRagdollBody::kMaxDof);
    body.SetLodLevel(0);
    body.SetBaseJoint(body.JointCount() / 2);
    body.ComputeAccelerations();
    for (int j = 0; j < body.JointCount(); ++j) {
        body.GetJoint(j)->RotateBy(jrx::SQuat{0.1f, 0.2f, 0.0f, 0.97f});
        body.GetJoint(j)->SetSpin(2.0f);
    }
    body.Rescale(1.7f);
    body.ComputeAccelerations();
    jrx::CMemSaveStream out(false);
    body.Write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool binary = data[0] & 1;
    ++data;
    --size;

    CRagdollBody fromFile;
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return fromFile.Read(s); }) == 0) Exercise(fromFile);

    CRagdollBody fixed;
    LoadFixed(fixed);
    const SBodyStates body{fixed.GetState(), fixed.GetOldState(), fixed.GetArchiveState(), fixed.GetGoalState()};
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return ReadBodyStates(s, body); }) == 0) {
        fixed.InvalidateTransforms();
        fixed.GetState().AlignQuaternionSigns(fixed.GetOldState());
        fixed.SetTimeByInterpolation(0.5f * (fixed.GetOldState().time + fixed.GetArchiveState().time));
        fixed.NormalizeJoints();
        fixed.ComputeAccelerations();
        jrx::CMemSaveStream out(false);
        WriteBodyStates(out, body);
    }

    CBodyState states[4];
    for (int k = 0; k < 4; ++k) SizeFixed(states[k], k == 0);
    const SBodyStates loose{states[0], states[1], states[2], states[3]};
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return ReadBodyStates(s, loose); }) == 0) {
        states[0].AlignQuaternionSigns(states[1]);
        states[0].Blend(0.5f, states[1], states[2]);
        states[3].Advance(states[1], states[0], 2.0f);
        jrx::CMemSaveStream out(false);
        WriteBodyStates(out, loose);
    }

    CPlainBodyState free;
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return free.Read(s); }) == 0) {
        CPlainBodyState next;
        next.Advance(free, free, 1.0f);
        jrx::CMemSaveStream out(false);
        free.Write(out);
    }

    CSpring spring(3.0f, 1.5f, 0.3f);
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return spring.Read(s); }) == 0) {
        spring.SetMass(7.0f);
        jrx::CMemSaveStream out(false);
        spring.Write(out);
    }

    CHammerForce hit(0);
    CImpulseForce impulse(1);
    CBodyForce* const forces[] = {&hit, &impulse};
    for (CBodyForce* force : forces) {
        if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return force->Read(s); }) != 0) continue;
        for (const float t : {force->time0, force->time1, 0.5f * (force->time1 + force->endTime), force->endTime}) {
            force->Update(t);
            fixed.ComputeAccelerations();
            force->Apply(fixed);
        }
        jrx::CMemSaveStream out(false);
        force->Write(out);
    }
    jrx::SVec3 point, push;
    hit.Contact(jrx::SVec3{0.0f, 0.0f, 0.0f}, jrx::SVec3{0.0f, 0.0f, 10.0f}, 2.0f, point, push);
    return 0;
}
