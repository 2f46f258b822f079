#pragma once
// A planner for the subject tests that plans nothing and records what its
// subject calls, in order.
#include <cstdint>
#include <vector>

#include "VyxLib/animation/AnimPlannerBase.h"

namespace animtest {

class RecordingAnimDriver : public AnimPlannerBase {
public:
    // What a subject called; `time` is the argument (0 for none).
    enum ECall { kNotify, kUpdate, kDetach, kAttach, kReset, kResetPhysics, kDebugDraw, kBeforePhysics, kAfterPhysics };
    struct SCall {
        ECall call;
        int32_t time;
    };

    using AnimPlannerBase::AnimPlannerBase;

    void Notify(int32_t value) override { calls.push_back({kNotify, value}); }
    void Update(int32_t time) override { calls.push_back({kUpdate, time}); }
    void OnDetach() override { calls.push_back({kDetach, 0}); }
    void OnAttach() override { calls.push_back({kAttach, 0}); }
    void Reset() override
    {
        AnimPlannerBase::Reset();
        calls.push_back({kReset, 0});
    }
    void ResetPhysics() override { calls.push_back({kResetPhysics, 0}); }
    void DebugDraw() override { calls.push_back({kDebugDraw, 0}); }
    void BeforePhysics(int32_t time) override { calls.push_back({kBeforePhysics, time}); }
    void AfterPhysics(int32_t time) override { calls.push_back({kAfterPhysics, time}); }

    int Count(ECall call) const
    {
        int n = 0;
        for (const SCall& c : calls) n += c.call == call ? 1 : 0;
        return n;
    }

    std::vector<SCall> calls;
};

}  // namespace animtest
