// A battle's save over the packed content writes every field the field
// list names, and no other, with every kind of the list's battle part: the
// opening battle set up as a new one with what it has none of added (see
// BattleFieldsWorld.h), its tactical entry written as the save manager
// writes it; the few kinds of record whose moment that battle cannot reach
// in a few ticks (a door being opened, a fall, a reload, a fire mode
// changed, a shell in flight, a mine's nearest enemy, a stair's segment, a
// blocked camera's candidate view) are each written on their own by the
// same serializers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/animation/MoveSegment.h"
#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/combat/AutonomWeapon.h"
#include "TactGameLib/combat/SlowProjectile.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/database/SharedData.h"
#include "TactGameLib/tests/support/ShippedBattleWorld.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "app/save/EntryText.h"
#include "app/tests/save/BattleFieldsWorld.h"
#include "app/tests/save/RecordFieldList.h"

namespace {

// A plan step of `action` holding `param`, as written in a unit's plan.
std::string StepText(int32_t action, std::unique_ptr<CActionParam> param)
{
    CAtomicPlan step;
    step.Init(action, 0, 1, std::move(param), SStance{}, SStance{}, SFieldId{}, SFieldId{}, 0, 0, false, true);
    return recordtest::SaveText(step);
}

// The records written on their own, each as its owner writes it.
std::vector<std::string> RecordsOnTheirOwn()
{
    CEquipTransaction reload;
    reload.Add(SSimpleTransaction{});
    MoveSegment stairs;
    stairs.segmentParts.emplace_back();
    CSlowProjectile shell(1);
    SNearEnemy nearest;
    AutoCamera::SCandidate view;
    return {StepText(kActionEquip, std::make_unique<CEquipParam>(reload)),
            StepText(kActionUseDoor, std::make_unique<CUseDoorParam>()),
            StepText(kActionFall, std::make_unique<CFallParam>()),
            StepText(kActionChangeMode, std::make_unique<CSimpleActionParam>(1)),
            recordtest::SaveText(stairs),
            recordtest::SaveText(shell),
            recordtest::SaveText(nearest),
            recordtest::SaveText(view)};
}

class SavedBattleFields : public scene_test::ShippedBattleWorld {
protected:
    void SetUp() override
    {
        ShippedBattleWorld::SetUp();
        std::string error;
        ASSERT_TRUE(list.ReadShipped(error)) << error;
    }
    void TearDown() override
    {
        world.reset();
        ShippedBattleWorld::TearDown();
    }

    savetest::CRecordFieldList list;
    std::unique_ptr<savetest::CBattleFieldsWorld> world;
};

TEST_F(SavedBattleFields, ABattlesSaveHoldsEveryKindOfItsPartWithEveryField)
{
    world = std::make_unique<savetest::CBattleFieldsWorld>();
    ASSERT_NE(world->Game(), nullptr) << "the opening battle's map";
    std::string text;
    ASSERT_EQ(SaveRootToText(*world->Game(), text), 0);
    savetest::MetFields met;
    for (const std::string& fault : list.Check(text, &met)) ADD_FAILURE() << fault;
    for (const std::string& record : RecordsOnTheirOwn())
        for (const std::string& fault : list.Check(record, &met)) ADD_FAILURE() << fault;
    for (const std::string& missing : list.Unmet(met, "battle")) ADD_FAILURE() << missing;
}

// What the battle draws is the battle's own: the same battle set up again
// in the same process, its world and database made anew after the ones
// before it are gone, places its units where the first one did and saves
// every kind of its part again.
TEST_F(SavedBattleFields, ABattleSetUpAgainInTheSameProcessIsTheSameBattle)
{
    constexpr int kSetUps = 3;
    std::vector<std::string> placements;
    for (int setUp = 0; setUp < kSetUps; ++setUp) {
        if (setUp > 0) {
            TearDown();
            SetUp();
        }
        world = std::make_unique<savetest::CBattleFieldsWorld>();
        ASSERT_NE(world->Game(), nullptr) << "the opening battle's map";
        std::string placed;
        for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
            if (unit && unit->placed)
                placed += unit->stringId + '@' + std::to_string(unit->GetFieldId().x) + ',' +
                          std::to_string(unit->GetFieldId().y) + ' ';
        placements.push_back(placed);
        std::string text;
        ASSERT_EQ(SaveRootToText(*world->Game(), text), 0);
        savetest::MetFields met;
        list.Check(text, &met);
        EXPECT_EQ(met.count("CRegisteredAttack"), 1u) << "set-up " << setUp + 1 << ": the shot's registered attack";
        world.reset();
    }
    for (int setUp = 1; setUp < kSetUps; ++setUp)
        EXPECT_EQ(placements[size_t(setUp)], placements[0]) << "set-up " << setUp + 1;
}

}  // namespace
