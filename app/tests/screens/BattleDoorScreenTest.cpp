// A battle's door used as a player uses it, on the first battle's house and
// on a hut of a mission's map: a soldier, chosen by his key where he starts,
// is sent at the door by a right click where its closed leaf is drawn,
// which the cursor takes for the door itself, and walks there; the
// running battle carries the order out, so that the leaf shut in the
// doorway gives way on the drawn frame to the room behind it, and a right
// click on the floor beyond the doorway takes him through it; into the
// hut's room, by a click on its floor where the near wall cut away from the
// view lets the camera see it. The frames
// are kept as "door_*.tga" and "mission_door_*.tga" in the tests' output
// folder.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/missions/MissionList.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/options/GameOptions.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/MissionFromTheGlobe.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

class BattleDoorScreenTest : public gametest::CGameRunTest {};
class MissionDoorScreenTest : public gametest::CCampaignRunTest {};

// The battle's ticks the door's use and the walk through may take each.
constexpr int32_t kOrderTicks = 1200;
// Half the side of the square around a view point whose pixels show the
// leaf, in GUI units.
constexpr int kLeafReach = 4;
// The share of plank pixels there while the leaf is drawn, and the most
// once it is gone (its dark seams and its shading take the rest).
constexpr double kLeafShown = 0.4, kLeafGone = 0.1;
// The leaf's planks, however the light shades them: red over green over
// blue at about 3 : 2 : 1; the house's concrete is grey and its roof red.
bool IsPlank(const gametest::SPixel& p)
{
    const int r = p[0], g = p[1], b = p[2];
    return r > 20 && r * 4 > g * 5 && r * 4 < g * 9 && g * 4 > b * 5;
}

// The ground's rock and dirt, brown however lit: red over green over
// blue; the huts' concrete is grey with green and blue over red.
bool IsFloor(const gametest::SPixel& p) { return p[0] > p[1] && p[0] > p[2] + 10; }

// The share of pixels `is` takes in the square of kLeafReach around the GUI point.
template <typename Is>
double ShareAround(CGameWndManager& manager, const gametest::SScreenshot& shot, const std::array<int, 2>& at, Is is)
{
    const int gui[4] = {at[0] - kLeafReach, at[1] - kLeafReach, 2 * kLeafReach, 2 * kLeafReach};
    int drawn[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, drawn, false);
    int counted = 0, pixels = 0;
    for (int y = drawn[1]; y < drawn[1] + drawn[3]; ++y)
        for (int x = drawn[0]; x < drawn[0] + drawn[2]; ++x) {
            if (!shot.Contains(x, y)) continue;
            ++pixels;
            counted += is(shot.At(x, y));
        }
    return pixels ? double(counted) / pixels : 0.0;
}

double PlankShareAround(CGameWndManager& manager, const gametest::SScreenshot& shot, const std::array<int, 2>& at)
{
    return ShareAround(manager, shot, at, IsPlank);
}

// The floor, not a wall, is drawn around the GUI point: most of its pixels.
bool FloorDrawnAt(CGameWndManager& manager, const gametest::SScreenshot& shot, const std::array<int, 2>& at)
{
    constexpr double kMostlyFloor = 0.6;
    return ShareAround(manager, shot, at, IsFloor) > kMostlyFloor;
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

// A view point on the closed leaf that the cursor offers as the door, its
// ray stopped by the leaf itself (the roof or a wall may cover parts of it):
// a leaf the ray went through would offer the floor behind it, or the door
// only by the field it stands on.
std::optional<std::array<int, 2>> DoorPoint(CGameWndManager& manager, const Door& door)
{
    TactGame* game = TactGame::GetTactGame();
    for (const jrx::SVec3& point : LeafFacePoints(door)) {
        std::array<int, 2> at{};
        if (!gametest::BattleViewPoint(manager, point, at)) continue;
        const TactGame::SCursorPicks picks = game->CastCursorRays(at[0], at[1]);
        TactGame::SCursorTarget target;
        if (picks.hitNode && TactGame::GetDoorMng()->FindDoorByModel(picks.hitNode) == door.id &&
            game->AnalysePicks(0, picks, target) == TactGame::kActionUseDoor && target.doorId == door.id)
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

// A view point through the open doorway where the cursor offers a move to
// a field at least `fieldsIn` past the doorway: the floor behind the leaf's
// outer face up to `intoTheRoom`, or the room seen through the doorway
// above it, where the walls hide the floor from the camera.
std::optional<std::array<int, 2>> RoomPoint(CGameWndManager& manager, const Door& door, float intoTheRoom, int fieldsIn)
{
    const float* box = door.closedBox;
    const int doorway = TactGame::GetFieldMng()->GetId(*door.GetMiddleField()).y;
    for (float up = 0.0f; up < box[2]; up += 50.0f)
        for (float behind = intoTheRoom; behind > 0.0f; behind -= 25.0f) {
            const jrx::SVec3 point{(box[0] + box[3]) / 2, box[4] + behind, up};
            std::array<int, 2> at{};
            TactGame::SCursorTarget target;
            if (gametest::BattleViewPoint(manager, point, at) &&
                TactGame::GetTactGame()->AnalyseCursor(0, at[0], at[1], target) == TactGame::kActionMove &&
                target.field.y >= doorway + fieldsIn)
                return at;
        }
    return std::nullopt;
}

// A click on the room's floor behind the solid wall beside the doorway, as
// the cursor offers a move to the field there: its view point and field.
struct SRoomClick {
    std::array<int, 2> at;
    SFieldId field;
};

// The scene's collision, which keeps the walls whole for sight and shots,
// meets the camera's ray to `point` first in the wall of the door's face:
// the whole wall would hide the point from the camera.
bool BehindTheWall(const Door& door, const jrx::SVec3& eye, const jrx::SVec3& point)
{
    const float* box = door.closedBox;
    SCollisionHit hit;
    return TactGame::GetTactScene()->SegmentTest(eye, point, hit, 0) && hit.point.y > box[4] - 1.0f &&
           hit.point.y < box[1] + 1.0f && hit.point.z > 1.0f;
}

// The floor of the room beside the doorway, up to two fields behind the
// wall, where the camera sees it only over the wall: a view point on it
// where the cursor offers to send the soldier to the field the point lies
// on.
std::optional<SRoomClick> RoomPointBehindTheWall(CGameWndManager& manager, const Door& door)
{
    TactGame* game = TactGame::GetTactGame();
    const FieldMng& grid = *TactGame::GetFieldMng();
    const float* box = door.closedBox;
    for (float behind = 25.0f; behind < 100.0f; behind += 25.0f)
        for (float aside = 25.0f; aside < 100.0f; aside += 25.0f)
            for (const float x : {box[3] - aside, box[0] + aside}) {
                const jrx::SVec3 point{x, box[1] + behind, 0.0f};
                const Field* under = grid.GetFieldAtPosition(nullptr, {point.x, point.y, point.z + 10.0f}, false);
                std::array<int, 2> at{};
                if (!under || !gametest::BattleViewPoint(manager, point, at)) continue;
                const TactGame::SCursorPicks picks = game->CastCursorRays(at[0], at[1]);
                TactGame::SCursorTarget target;
                const SFieldId field = grid.GetId(*under);
                if (!picks.hasRay || !BehindTheWall(door, picks.rayStart, point)) continue;
                // A move there, or the walk there to pick up what lies on it.
                const int32_t action = game->AnalysePicks(0, picks, target);
                if ((action == TactGame::kActionMove || action == TactGame::kActionPickUp) &&
                    target.field.x == field.x && target.field.y == field.y)
                    return SRoomClick{at, field};
            }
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

// A walk through a door: the door, the soldier's key and the slot it
// selects, how far behind the leaf's outer
// face the floor clicked lies and how many fields past the doorway he then
// stands at least, the frames' prefix; the soldier and the view point found
// on the way.
struct SDoorWalk {
    Door* door = nullptr;
    int soldierKey = 0;
    int soldierSlot = 0;
    float intoTheRoom = 150.0f;
    int fieldsIn = 2;
    // The room is entered by a click on its floor behind the wall beside
    // the doorway (the ground's rock and dirt there), else through the
    // doorway.
    bool behindTheWall = false;
    SFieldId roomField{};
    std::string frames;
    TactUnit* soldier = nullptr;
    std::array<int, 2> at{};
    int32_t startTick = 0;
};

// Steps: the room's floor behind the wall beside the doorway, drawn over
// the wall's part cut away from the view, and a right click there.
void ScriptTheFloorBehindTheWallClicked(gametest::CGameScreen& screen, CGameWndManager*& manager,
                                        std::shared_ptr<SDoorWalk> walk)
{
    screen.Then([&screen, &manager, walk] {
        const std::optional<SRoomClick> floor = RoomPointBehindTheWall(*manager, *walk->door);
        ASSERT_TRUE(floor.has_value()) << "the cursor over the room's floor behind the wall offers a move there";
        walk->at = floor->at;
        walk->roomField = floor->field;
        screen.ShootNextFrame(walk->frames + "_room");
    });
    screen.Check(walk->frames + "_room", [&screen, &manager, walk](const gametest::SScreenshot& shot) {
        EXPECT_TRUE(FloorDrawnAt(*manager, shot, walk->at)) << "the room's floor is drawn there, not the wall";
        // The selection key and the click in one step: a second press of the
        // key a frame later would turn the camera to the soldier.
        screen.PostKey(walk->soldierKey);
        screen.PostRightClick(walk->at[0], walk->at[1]);
    });
}

// Steps: with the enemies holding still (their attack would take the
// soldier's orders and the selection away before he reaches the door), the
// soldier chosen by his key, sent at the drawn door and through the open
// doorway.
void ScriptTheDoorUsed(gametest::CGameScreen& screen, CGameWndManager*& manager, std::shared_ptr<SDoorWalk> walk)
{
    screen.Then([&screen, walk] {
        ASSERT_NE(walk->door, nullptr);
        ASSERT_EQ(walk->door->state, Door::kClosed);
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        screen.PostKey(walk->soldierKey);
    });
    gametest::Frames(screen, 5);
    screen.Then([&screen, &manager, walk] {
        walk->soldier = TactGame::GetSelection()->GetMainUnit();
        ASSERT_NE(walk->soldier, nullptr);
        ASSERT_EQ(walk->soldier->slot, walk->soldierSlot);
        gametest::LookThroughTheMinimap(screen, *manager, walk->door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    screen.Then([&screen, &manager, walk] {
        const std::optional<std::array<int, 2>> onTheDoor = DoorPoint(*manager, *walk->door);
        ASSERT_TRUE(onTheDoor.has_value()) << "the cursor over the drawn door offers to use it";
        walk->at = *onTheDoor;
        screen.ShootNextFrame(walk->frames + "_shut");
    });
    screen.Check(walk->frames + "_shut", [&screen, &manager, walk](const gametest::SScreenshot& shot) {
        EXPECT_GT(PlankShareAround(*manager, shot, walk->at), kLeafShown)
            << "the shut leaf is drawn where the cursor offers the door";
        screen.PostRightClick(walk->at[0], walk->at[1]);
    });
    gametest::Frames(screen, 5);
    screen.Then([walk] {
        EXPECT_TRUE(PlansToUseTheDoor(*walk->soldier, walk->door->id)) << walk->soldier->planner->DescribePlan();
        walk->startTick = TactGame::GetTactGame()->gameTick;
    });
    // The battle runs until the door stands open as the player sees it.
    screen.WaitFor([&screen, &manager, walk] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (walk->door->state == Door::kOpen && walk->door->stateLastSeenByPlayer == Door::kOpen) ||
               tick - walk->startTick > kOrderTicks;
    });
    screen.Then([&screen, &manager, walk] {
        EXPECT_EQ(walk->door->state, Door::kOpen) << walk->soldier->planner->DescribePlan();
        EXPECT_EQ(walk->door->stateLastSeenByPlayer, Door::kOpen);
        if (TactGame::GetTactGame()->running) screen.PostKey(plat::VK_SPACE);
        gametest::LookThroughTheMinimap(screen, *manager, walk->door->averageFieldsPoint);
    });
    gametest::Frames(screen, 60);
    screen.Then([&screen, &manager, walk] {
        const std::optional<std::array<int, 2>> doorway = DoorwayPoint(*manager, *walk->door);
        ASSERT_TRUE(doorway.has_value()) << "the doorway is in sight";
        walk->at = *doorway;
        screen.ShootNextFrame(walk->frames + "_open");
    });
    screen.Check(walk->frames + "_open", [&manager, walk](const gametest::SScreenshot& shot) {
        EXPECT_LT(PlankShareAround(*manager, shot, walk->at), kLeafGone)
            << "the shut leaf no longer fills the doorway on the drawn frame";
    });
    if (walk->behindTheWall) {
        ScriptTheFloorBehindTheWallClicked(screen, manager, walk);
    } else {
        // Through the open doorway: a right click on the floor behind it.
        screen.Then([&screen, &manager, walk] {
            screen.PostKey(walk->soldierKey);
            const std::optional<std::array<int, 2>> floor =
                RoomPoint(*manager, *walk->door, walk->intoTheRoom, walk->fieldsIn);
            ASSERT_TRUE(floor.has_value()) << "the room behind the doorway is drawn";
            screen.PostRightClick((*floor)[0], (*floor)[1]);
        });
    }
    gametest::Frames(screen, 5);
    screen.Then([walk] { walk->startTick = TactGame::GetTactGame()->gameTick; });
    screen.WaitFor([&screen, &manager, walk] {
        const int32_t tick = gametest::KeepTheBattleRunning(screen, manager);
        return (tick - walk->startTick > 60 && !IsUnderWay(*walk->soldier)) || tick - walk->startTick > kOrderTicks;
    });
    screen.Then([walk] {
        const SFieldId doorway = TactGame::GetFieldMng()->GetId(*walk->door->GetMiddleField());
        EXPECT_GE(walk->soldier->GetFieldId().y, doorway.y + walk->fieldsIn)
            << "the soldier went through the doorway: " << walk->soldier->planner->DescribePlan();
        if (walk->behindTheWall) {
            EXPECT_EQ(walk->soldier->GetFieldId().x, walk->roomField.x) << "he stands where the floor was clicked";
            EXPECT_EQ(walk->soldier->GetFieldId().y, walk->roomField.y);
        }
        EXPECT_EQ(walk->door->state, Door::kOpen) << "the door stays open behind him";
    });
}

TEST_F(BattleDoorScreenTest, ARightClickOnTheClosedDoorOpensItAndTheSoldierGoesThrough)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    // The soldier of the third slot.
    auto walk = std::make_shared<SDoorWalk>();
    walk->soldierKey = '3';
    walk->soldierSlot = 2;
    walk->frames = "door";
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    gametest::Frames(screen, 20);
    screen.Then([&screen, &manager, walk] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        ASSERT_EQ(TactGame::GetDoorMng()->GetDoorCount(), 1);
        walk->door = TactGame::GetDoorMng()->GetDoor(0);
    });
    ScriptTheDoorUsed(screen, manager, walk);
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The pit of the first gate's excavation: the door of the team's abandoned
// hut, in its south wall before the squad's entry, used by the soldier of
// the first slot.
TEST_F(MissionDoorScreenTest, ARightClickOnTheHutsClosedDoorOpensItAndTheSoldierGoesIn)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    gametest::CPlayer player(screen, manager);
    auto mission = std::make_shared<int>(-1);
    auto walk = std::make_shared<SDoorWalk>();
    walk->soldierKey = '1';
    walk->soldierSlot = 0;
    // The hut's room is two fields deep behind walls a storey high: its
    // floor beside the doorway shows only over the near wall cut away.
    walk->fieldsIn = 1;
    walk->behindTheWall = true;
    walk->frames = "mission_door";
    gametest::ScriptTheNewCampaign(player);
    gametest::ScriptTheOpeningMeetingEnded(player);
    // The first gate's mission as the ferals' story makes it, here on the
    // player's first territory.
    screen.Then([mission] {
        GFractions()->ferals.CreateFirstGateMission(gametest::HomeTerritory());
        *mission = gametest::MissionAtHome();
        ASSERT_GE(*mission, 0);
    });
    gametest::ScriptTheMissionSent(player, "mission_door", mission);
    screen.Then([mission, walk] {
        const SubMap* map = gametest::MissionAt(*mission).GetMap();
        ASSERT_NE(map, nullptr);
        ASSERT_STREQ(map->name.CStr(), "gate_excav");
        DoorMng& doors = *TactGame::GetDoorMng();
        for (int i = 0; i < doors.GetDoorCount(); ++i)
            if (doors.GetDoor(i)->name.find("site_hut") != std::string::npos) walk->door = doors.GetDoor(i);
        ASSERT_NE(walk->door, nullptr) << "the hut's door";
    });
    ScriptTheDoorUsed(screen, manager, walk);
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
