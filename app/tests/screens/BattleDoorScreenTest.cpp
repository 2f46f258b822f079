// The house's door in the first battle used as a player uses it: the soldier
// of the third slot, chosen by his key and walked round the house to the
// ground before the door, is sent at the door by a right click where its
// closed leaf is drawn, which the cursor takes for the door itself; the
// running battle carries the order out, so that the leaf shut in the
// doorway gives way on the drawn frame to the house behind it, and a right
// click on the floor beyond the doorway takes him through it into the house.
// The frames are kept as "door_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The key of the third squad slot and that slot's index.
constexpr int kSoldierKey = '3';
constexpr int kSoldierSlot = 2;
// The battle's ticks the door's use and the walk through may take each.
constexpr int32_t kOrderTicks = 1200;
// Half the side of the square around a view point whose pixels show the
// leaf, in GUI units.
constexpr int kLeafReach = 4;
// The share of plank pixels there while the leaf is drawn, and the most
// once it is gone (its dark seams and its shading take the rest).
constexpr double kLeafShown = 0.4, kLeafGone = 0.1;
// How far behind the leaf's outer face the floor clicked lies, how far
// before it the ground the soldier is first sent to, and how near the door
// he then stands at most (a field's footprint apart).
constexpr float kIntoTheHouse = 150.0f, kStandOff = 150.0f, kNearTheDoor = 200.0f;

// The leaf's planks, however the light shades them: red over green over
// blue at about 3 : 2 : 1; the house's concrete is grey and its roof red.
bool IsPlank(const gametest::SPixel& p)
{
    const int r = p[0], g = p[1], b = p[2];
    return r > 20 && r * 4 > g * 5 && r * 4 < g * 9 && g * 4 > b * 5;
}

// The share of plank pixels in the square of kLeafReach around the GUI point.
double PlankShareAround(CGameWndManager& manager, const gametest::SScreenshot& shot, const std::array<int, 2>& at)
{
    const int gui[4] = {at[0] - kLeafReach, at[1] - kLeafReach, 2 * kLeafReach, 2 * kLeafReach};
    int drawn[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, drawn, false);
    int planks = 0, pixels = 0;
    for (int y = drawn[1]; y < drawn[1] + drawn[3]; ++y)
        for (int x = drawn[0]; x < drawn[0] + drawn[2]; ++x) {
            if (!shot.Contains(x, y)) continue;
            ++pixels;
            planks += IsPlank(shot.At(x, y));
        }
    return pixels ? double(planks) / pixels : 0.0;
}

// Points on the faces of the door's closed leaf, the outer one first, from
// their middle outwards.
std::vector<jrx::SVec3> LeafFacePoints(const Door& door)
{
    const float* box = door.closedBox;  // maximum x, y, z, then minimum x, y, z
    const float x0 = box[3], x1 = box[0], z0 = box[5], z1 = box[2];
    std::vector<jrx::SVec3> points;
    for (const float y : {box[4], box[1]})
        for (const float up : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f})
            for (const float along : {0.5f, 0.3f, 0.7f})
                points.push_back({x0 + along * (x1 - x0), y, z0 + up * (z1 - z0)});
    return points;
}

// A view point on the closed leaf that the cursor offers as the door (the
// roof or a wall may cover parts of it).
std::optional<std::array<int, 2>> DoorPoint(CGameWndManager& manager, const Door& door)
{
    for (const jrx::SVec3& point : LeafFacePoints(door)) {
        std::array<int, 2> at{};
        TactGame::SCursorTarget target;
        if (gametest::BattleViewPoint(manager, point, at) &&
            TactGame::GetTactGame()->AnalyseCursor(0, at[0], at[1], target) == TactGame::kActionUseDoor &&
            target.doorId == door.id)
            return at;
    }
    return std::nullopt;
}

// A view point where the shut leaf stood that nothing in front covers: the
// cursor's ray there goes past the leaf's face into the doorway.
std::optional<std::array<int, 2>> DoorwayPoint(CGameWndManager& manager, const Door& door)
{
    TactGame* game = TactGame::GetTactGame();
    for (const jrx::SVec3& point : LeafFacePoints(door)) {
        std::array<int, 2> at{};
        if (!gametest::BattleViewPoint(manager, point, at)) continue;
        const TactGame::SCursorPicks picks = game->CastCursorRays(at[0], at[1]);
        if (picks.hasRay &&
            (!picks.hitNode || picks.rayStart.DistanceSq(picks.hitPoint) > picks.rayStart.DistanceSq(point)))
            return at;
    }
    return std::nullopt;
}

// The view point of the ground `distance` behind the outer face of the
// door's closed leaf (before it when negative), at its middle, when the
// cursor offers a move there.
std::optional<std::array<int, 2>> GroundPoint(CGameWndManager& manager, const Door& door, float distance)
{
    const float* box = door.closedBox;
    const jrx::SVec3 floor{(box[0] + box[3]) / 2, box[4] + distance, 0.0f};
    std::array<int, 2> at{};
    TactGame::SCursorTarget target;
    if (gametest::BattleViewPoint(manager, floor, at) &&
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
    TactUnit* soldier = nullptr;
    Door* door = nullptr;
    auto at = std::make_shared<std::array<int, 2>>();
    auto startTick = std::make_shared<int32_t>(0);
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    gametest::Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        ASSERT_EQ(TactGame::GetDoorMng()->GetDoorCount(), 1);
        door = TactGame::GetDoorMng()->GetDoor(0);
        ASSERT_EQ(door->state, Door::kClosed);
        // The ferals hold still: their attack would take the soldier's
        // orders and the selection away before he reaches the door.
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        screen.PostKey(kSoldierKey);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] {
        soldier = TactGame::GetSelection()->GetMainUnit();
        ASSERT_NE(soldier, nullptr);
        ASSERT_EQ(soldier->slot, kSoldierSlot);
        gametest::LookThroughTheMinimap(screen, *manager, door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    // He first walks to the ground before the door, as a player brings his
    // man round the house to the side its door is on: from where the squad
    // starts, the way along the house's west wall ends short of the door.
    screen.Then([&] {
        const std::optional<std::array<int, 2>> ground = GroundPoint(*manager, *door, -kStandOff);
        ASSERT_TRUE(ground.has_value()) << "the ground before the door is drawn";
        screen.PostRightClick((*ground)[0], (*ground)[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] { *startTick = TactGame::GetTactGame()->gameTick; });
    screen.WaitFor([&, startTick] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (tick - *startTick > 60 && !IsUnderWay(*soldier)) || tick - *startTick > kOrderTicks;
    });
    // A comrade who stops for orders takes the selection: the soldier is
    // chosen again by his key.
    screen.Then([&] {
        EXPECT_LT(door->DistanceToShape(soldier->GetFieldId(), soldier->GetShapeId()), kNearTheDoor)
            << "the soldier stands before the door";
        screen.PostKey(kSoldierKey);
        gametest::LookThroughTheMinimap(screen, *manager, door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    screen.Then([&, at] {
        const std::optional<std::array<int, 2>> onTheDoor = DoorPoint(*manager, *door);
        ASSERT_TRUE(onTheDoor.has_value()) << "the cursor over the drawn door offers to use it";
        *at = *onTheDoor;
        screen.ShootNextFrame("door_shut");
    });
    screen.Check("door_shut", [&, at](const gametest::SScreenshot& shot) {
        EXPECT_GT(PlankShareAround(*manager, shot, *at), kLeafShown)
            << "the shut leaf is drawn where the cursor offers the door";
        screen.PostRightClick((*at)[0], (*at)[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] {
        EXPECT_TRUE(PlansToUseTheDoor(*soldier, door->id)) << soldier->planner->DescribePlan();
        *startTick = TactGame::GetTactGame()->gameTick;
    });
    // The battle runs until the door stands open as the player sees it.
    screen.WaitFor([&, startTick] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (door->state == Door::kOpen && door->stateLastSeenByPlayer == Door::kOpen) ||
               tick - *startTick > kOrderTicks;
    });
    screen.Then([&] {
        EXPECT_EQ(door->state, Door::kOpen) << soldier->planner->DescribePlan();
        EXPECT_EQ(door->stateLastSeenByPlayer, Door::kOpen);
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
        gametest::LookThroughTheMinimap(screen, *manager, door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    screen.Then([&, at] {
        const std::optional<std::array<int, 2>> doorway = DoorwayPoint(*manager, *door);
        ASSERT_TRUE(doorway.has_value()) << "the doorway is in sight";
        *at = *doorway;
        screen.ShootNextFrame("door_open");
    });
    screen.Check("door_open", [&, at](const gametest::SScreenshot& shot) {
        EXPECT_LT(PlankShareAround(*manager, shot, *at), kLeafGone)
            << "the shut leaf no longer fills the doorway on the drawn frame";
    });
    // Through the open doorway: a right click on the floor behind it.
    screen.Then([&] {
        screen.PostKey(kSoldierKey);
        const std::optional<std::array<int, 2>> floor = GroundPoint(*manager, *door, kIntoTheHouse);
        ASSERT_TRUE(floor.has_value()) << "the floor behind the doorway is drawn";
        screen.PostRightClick((*floor)[0], (*floor)[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([&] { *startTick = TactGame::GetTactGame()->gameTick; });
    screen.WaitFor([&, startTick] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (tick - *startTick > 60 && !IsUnderWay(*soldier)) || tick - *startTick > kOrderTicks;
    });
    screen.Then([&] {
        const SFieldId doorway = TactGame::GetFieldMng()->GetId(*door->GetMiddleField());
        EXPECT_GT(soldier->GetFieldId().y, doorway.y + 1)
            << "the soldier went through the doorway into the house: " << soldier->planner->DescribePlan();
        EXPECT_EQ(door->state, Door::kOpen) << "the door stays open behind him";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
