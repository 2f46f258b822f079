#pragma once
// How a physics request hands the pose back to animation: a weight that
// falls (blend function 1) or rises over [beginTime, endTime] and the last
// two animated states pushed while blending.
//
// Record: BLEND_INFO ... END_OF_BLEND_INFO (DT, BEGIN_TIME, END_TIME,
// BLEND_FUNCTION; the states are not saved). Read: 0, or -1 keeping what
// was read (times must be finite). Write: 0.
#include <cstdint>
#include <memory>

#include "anim/requests/PhysAnimStateInfo.h"

class CBlendInfo {
public:
    CBlendInfo();
    virtual ~CBlendInfo() = default;
    CBlendInfo(const CBlendInfo&) = delete;
    CBlendInfo& operator=(const CBlendInfo&) = delete;

    // (time - begin) / (end - begin), reversed for blend function 1,
    // clamped to [0, 1]. Equal times make a step at that time: 0 before it
    // and 1 from it on (reversed for function 1).
    float GetWeight(float time) const;
    // state0 := state1 when a state was pushed before; state1 := `state`.
    void PushState(const CPhysAnimStateInfo& state);
    // The time of the older and newer state; -1 when missing.
    int GetState0Time() const;
    int GetState1Time() const;
    CPhysAnimStateInfo& State0() { return *state0; }
    CPhysAnimStateInfo& State1() { return *state1; }

    int Read(jrx::CLoadStream& stream);
    int Write(jrx::CSaveStream& stream) const;

    int32_t dt = 0;             // step of the blend, ms
    float beginTime = 0.0f;     // ms
    float endTime = 0.0f;       // ms
    int32_t blendFunction = 1;  // 1 descending, else ascending
    bool hasFirstState = false;

private:
    std::unique_ptr<CPhysAnimStateInfo> state0;
    std::unique_ptr<CPhysAnimStateInfo> state1;
};
