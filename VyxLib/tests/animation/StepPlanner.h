#pragma once
// A humanoid planner for tests and fuzzers that plays the due steps on
// every update, as the tactical planner does, and notes what it is asked.
#include <cstdint>
#include <vector>

#include "VyxLib/animation/HumanoidPlannerBase.h"

namespace animtest {

class StepPlanner : public HumanoidPlannerBase {
public:
    using HumanoidPlannerBase::HumanoidPlannerBase;
    void Notify(int32_t) override {}
    void Update(int32_t time) override { PlayDueFootSteps(time); }
    void OnDetach() override {}
    void OnAttach() override {}
    void ComputeBodyTilt(FootStep& step) override
    {
        ++tilts;
        HumanoidPlannerBase::ComputeBodyTilt(step);
    }
    // Notes the step's time and marks its sound played.
    void PlayFootStepSound(FootStep& step) override
    {
        sounds.push_back(RecordTime(step));
        step.soundPlayed = true;
    }

    int tilts = 0;
    std::vector<int32_t> sounds;
};

}  // namespace animtest
