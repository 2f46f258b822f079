#pragma once
// The planners of a unit shown in the equipment windows: they keep the body
// alive without a battle. The humanoid one shifts its weight from one foot
// to the other and carries the weapon the unit holds; the other one walks
// on the spot. Main thread only.
#include <cstdint>

#include "VyxLib/animation/HumanoidPlannerBase.h"
#include "VyxLib/animation/NonHumanoidPlannerBase.h"
#include "tvk/object/RandomLcg.h"

class NonHumanoidAnimSubject;

class HumanoidPreviewPlanner : public HumanoidPlannerBase {
public:
    // The right foot where the civil stance puts it at the origin, the left
    // at the origin; one stance shift pending.
    explicit HumanoidPreviewPlanner(HumanoidAnimSubject* subject);

    void Notify(int32_t) override {}
    // When the body stands still (queue 0 empty, or its last request ended
    // more than the delay ago) and the shift is pending: the shift of the
    // next leg, then a new delay of 4 to 12 s. The shift is pending only
    // from construction, so the body shifts once. Then the carry of the
    // unit's weapon, blended in over 500 ms, whenever it changed.
    void Update(int32_t time) override;
    // Resets the skeletal subject and forgets its current requests.
    void OnDetach() override;
    void OnAttach() override {}
    void PlaceFootOnGround(FootStep&) override {}

    // Where each foot stands, relative to the centre (0 left, 1 right).
    jrx::SVec3 footOffset[2] = {};
    bool pending = true;
    jrx::SVec3 centre{0.0f, 0.0f, 0.0f};
    int32_t lastWeaponType = 0;
    int32_t nextLeg = 0;
    int32_t delay = 0;  // ms
    tvk::CRandomLcg random;
};

class NonHumanoidPreviewPlanner : public NonHumanoidPlannerBase {
public:
    explicit NonHumanoidPreviewPlanner(NonHumanoidAnimSubject* subject);

    void Notify(int32_t) override {}
    // Whenever queue 0 is empty: one walk of "Move/" on the spot (LEG 0,
    // STEP_LENGTH 50) facing direction 0.
    void Update(int32_t time) override;
    // Resets the skeletal subject and forgets its current requests.
    void OnDetach() override;
    void OnAttach() override {}

    jrx::SVec3 position{0.0f, 0.0f, 0.0f};

private:
    NonHumanoidAnimSubject* nonHumanoid;
};
