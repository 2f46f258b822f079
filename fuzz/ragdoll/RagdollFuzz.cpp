// Reads arbitrary bytes as ragdoll save records: a BEGIN_BODY_STATE record
// into the shape-fixed states of a fixed body layout, a BEGIN_STATE record
// into a free state, a spring block and BEGIN_HAMMER and BEGIN_IMPULSE
// records. The first byte picks the load stream
// (bit 0: binary, else text); the rest is the record. What reads
// successfully is used: blended, advanced and written back.
#include <cstddef>
#include <cstdint>

#include "anim/ragdoll/BodyState.h"
#include "anim/ragdoll/BodyStateRecord.h"
#include "anim/ragdoll/HammerForce.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool binary = data[0] & 1;
    ++data;
    --size;

    CBodyState states[4];
    for (int k = 0; k < 4; ++k) SizeFixed(states[k], k == 0);
    const SBodyStates body{states[0], states[1], states[2], states[3]};
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return ReadBodyStates(s, body); }) == 0) {
        states[0].AlignQuaternionSigns(states[1]);
        states[0].Blend(0.5f, states[1], states[2]);
        states[3].Advance(states[1], states[0], 2.0f);
        jrx::CMemSaveStream out(false);
        WriteBodyStates(out, body);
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
        for (const float t : {force->time0, force->time1, 0.5f * (force->time1 + force->endTime), force->endTime})
            force->Update(t);
        jrx::CMemSaveStream out(false);
        force->Write(out);
    }
    jrx::SVec3 point, push;
    hit.Contact(jrx::SVec3{0.0f, 0.0f, 0.0f}, jrx::SVec3{0.0f, 0.0f, 10.0f}, 2.0f, point, push);
    return 0;
}
