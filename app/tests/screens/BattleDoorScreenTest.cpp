// The house's door in the first battle used as a player uses it: Cor, chosen
// by his slot key, is sent at the door by a right click where its closed
// leaf is drawn, which the cursor takes for the door itself; the running
// battle carries the order out, so that the leaf shut in the doorway gives
// way on the drawn frame to the house behind it, and a right click on the
// floor beyond the doorway takes him through it into the house. The frames
// are kept as "door_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/options/GameOptions.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

class BattleDoorScreenTest : public gametest::CGameRunTest {};

// Cor's slot key (Elm 1, Dee 2, Cor 3).
constexpr int kCorKey = '3';
// The battle's ticks the door's use and the walk through may take each.
constexpr int32_t kOrderTicks = 1200;
// Half the side of the square around the clicked point whose pixels show
// the leaf, in GUI units.
constexpr int kLeafReach = 4;

// The leaf's planks, however the light shades them: red over green over
// blue at about 3 : 2 : 1; the house's concrete is grey and its roof red.
bool IsPlank(const gametest::SPixel& p)
{
    const int r = p[0], g = p[1], b = p[2];
    return r > 20 && r * 4 > g * 5 && r * 4 < g * 9 && g * 4 > b * 5;
}

// The plank pixels in the square of kLeafReach around the GUI point.
int PlanksAround(CGameWndManager& manager, const gametest::SScreenshot& shot, const std::array<int, 2>& at)
{
    const int gui[4] = {at[0] - kLeafReach, at[1] - kLeafReach, 2 * kLeafReach, 2 * kLeafReach};
    int drawn[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, drawn, false);
    int planks = 0;
    for (int y = drawn[1]; y < drawn[1] + drawn[3]; ++y)
        for (int x = drawn[0]; x < drawn[0] + drawn[2]; ++x) planks += shot.Contains(x, y) && IsPlank(shot.At(x, y));
    return planks;
}

// A view point on the outer face of the door's closed leaf that the cursor
// offers as the door (the roof or a wall may cover parts of it): the face
// is sampled from its middle outwards.
std::optional<std::array<int, 2>> DoorPoint(CGameWndManager& manager, const Door& door)
{
    const float* box = door.closedBox;  // maximum x, y, z, then minimum x, y, z
    const float x0 = box[3], x1 = box[0], z0 = box[5], z1 = box[2];
    for (const float y : {box[4], box[1]})
        for (const float up : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f})
            for (const float along : {0.5f, 0.3f, 0.7f}) {
                const jrx::SVec3 point{x0 + along * (x1 - x0), y, z0 + up * (z1 - z0)};
                std::array<int, 2> at{};
                TactGame::SCursorTarget target;
                if (gametest::BattleViewPoint(manager, point, at) &&
                    TactGame::GetTactGame()->AnalyseCursor(0, at[0], at[1], target) == TactGame::kActionUseDoor &&
                    target.doorId == door.id)
                    return at;
            }
    return std::nullopt;
}

constexpr float kFieldSide = 50.0f;
// How far before the door's outer face Cor is first sent.
constexpr float kStandOff = 150.0f;

// The ground `distance` before the outer face of the door's closed leaf, at
// its middle.
jrx::SVec3 InFrontOf(const Door& door, float distance)
{
    const float* box = door.closedBox;
    return {(box[0] + box[3]) / 2, box[4] - distance, 0.0f};
}

// The view point of `point` on the ground when the cursor offers a move
// there.
std::optional<std::array<int, 2>> GroundPoint(CGameWndManager& manager, const jrx::SVec3& point)
{
    std::array<int, 2> at{};
    TactGame::SCursorTarget target;
    if (gametest::BattleViewPoint(manager, point, at) &&
        TactGame::GetTactGame()->AnalyseCursor(0, at[0], at[1], target) == TactGame::kActionMove)
        return at;
    return std::nullopt;
}

// The soldier still walks or acts: his plan holds a step after the current.
bool IsUnderWay(const TactUnit& soldier)
{
    return soldier.planner->plan.GetLastIndex() > soldier.planner->current.planIndex;
}

// The soldier's plan holds a step that uses the door `doorId`.
bool PlansToUseTheDoor(const TactUnit& soldier, int32_t doorId)
{
    const TactUnitPlanner& planner = *soldier.planner;
    for (int i = planner.plan.beginIndex; i <= planner.plan.GetLastIndex(); ++i) {
        const CAtomicPlan* step = planner.GetPlan(i);
        const CUseDoorParam* use = step ? step->GetUseDoorParam() : nullptr;
        if (use && use->doorId == doorId) return true;
    }
    return false;
}

TEST_F(BattleDoorScreenTest, ARightClickOnTheClosedDoorOpensItAndTheSoldierGoesThrough)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* cor = nullptr;
    Door* door = nullptr;
    auto clicked = std::make_shared<std::array<int, 2>>();
    auto planksShut = std::make_shared<int>(0);
    auto startTick = std::make_shared<int32_t>(0);
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    gametest::Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        ASSERT_EQ(TactGame::GetDoorMng()->GetDoorCount(), 1);
        door = TactGame::GetDoorMng()->GetDoor(0);
        ASSERT_EQ(door->state, Door::kClosed);
        // The ferals hold still: their attack would take Cor's orders and
        // the selection away before he reaches the door.
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        screen.PostKey(kCorKey);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] {
        cor = TactGame::GetSelection()->GetMainUnit();
        ASSERT_NE(cor, nullptr);
        ASSERT_EQ(cor->slot, 2);
        gametest::LookThroughTheMinimap(screen, *manager, door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    // Cor first walks to the ground before the door, as a player brings his
    // man round the house to the side its door is on.
    screen.Then([&] {
        const std::optional<std::array<int, 2>> at = GroundPoint(*manager, InFrontOf(*door, kStandOff));
        ASSERT_TRUE(at.has_value()) << "the ground before the door is drawn";
        screen.PostRightClick((*at)[0], (*at)[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] { *startTick = TactGame::GetTactGame()->gameTick; });
    screen.WaitFor([&, startTick] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (tick - *startTick > 60 && !IsUnderWay(*cor)) || tick - *startTick > kOrderTicks;
    });
    // A comrade who stops for orders takes the selection: Cor is chosen
    // again by his key.
    screen.Then([&] {
        EXPECT_LE(door->DistanceToShape(cor->GetFieldId(), cor->GetShapeId()), 4 * kFieldSide)
            << "Cor stands before the door";
        screen.PostKey(kCorKey);
        gametest::LookThroughTheMinimap(screen, *manager, door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    screen.Then([&] {
        const std::optional<std::array<int, 2>> at = DoorPoint(*manager, *door);
        ASSERT_TRUE(at.has_value()) << "the cursor over the drawn door offers to use it";
        *clicked = *at;
        screen.ShootNextFrame("door_shut");
    });
    screen.Check("door_shut", [&, clicked, planksShut](const gametest::SScreenshot& shot) {
        *planksShut = PlanksAround(*manager, shot, *clicked);
        EXPECT_GT(*planksShut, 0) << "the shut leaf is drawn where the cursor offers the door";
        screen.PostRightClick((*clicked)[0], (*clicked)[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] {
        EXPECT_TRUE(PlansToUseTheDoor(*cor, door->id)) << cor->planner->DescribePlan();
        *startTick = TactGame::GetTactGame()->gameTick;
    });
    // The battle runs until the door stands open as the player sees it.
    screen.WaitFor([&, startTick] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (door->state == Door::kOpen && door->stateLastSeenByPlayer == Door::kOpen) ||
               tick - *startTick > kOrderTicks;
    });
    screen.Then([&] {
        EXPECT_EQ(door->state, Door::kOpen) << cor->planner->DescribePlan();
        EXPECT_EQ(door->stateLastSeenByPlayer, Door::kOpen);
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
        gametest::LookThroughTheMinimap(screen, *manager, door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    screen.Then([&] { screen.ShootNextFrame("door_open"); });
    screen.Check("door_open", [&, clicked, planksShut](const gametest::SScreenshot& shot) {
        EXPECT_LT(PlanksAround(*manager, shot, *clicked) * 4, *planksShut)
            << "the shut leaf no longer fills the doorway on the drawn frame";
    });
    // Through the open doorway: a right click on the floor behind it.
    screen.Then([&] {
        screen.PostKey(kCorKey);
        const std::optional<std::array<int, 2>> at = GroundPoint(*manager, InFrontOf(*door, -kStandOff));
        ASSERT_TRUE(at.has_value()) << "the floor behind the doorway is drawn";
        screen.PostRightClick((*at)[0], (*at)[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] { *startTick = TactGame::GetTactGame()->gameTick; });
    screen.WaitFor([&, startTick] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (tick - *startTick > 60 && !IsUnderWay(*cor)) || tick - *startTick > kOrderTicks;
    });
    screen.Then([&] {
        const SFieldId doorway = TactGame::GetFieldMng()->GetId(*door->GetMiddleField());
        EXPECT_GT(cor->GetFieldId().y, doorway.y + 1)
            << "Cor went through the doorway into the house: " << cor->planner->DescribePlan();
        EXPECT_EQ(door->state, Door::kOpen) << "the door stays open behind him";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
