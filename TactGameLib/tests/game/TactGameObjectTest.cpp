// The battle object: its accessors, the managers' lives and
// orders, the show modes and the rebuild after loading.
#include <cmath>
#include <limits>

#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"

namespace battletest {
namespace {

// Every manager accessor of the table, null or not.
std::vector<bool> ManagersPresent()
{
    // The order matters, because one test below compares position by position. The first two are
    // the scenes, and the list has 23 entries; an accessor added here changes both expected lists.
    return {
        TactGame::GetTactScene() != nullptr,         TactGame::GetEngineScene() != nullptr,
        TactGame::GetCameraMng() != nullptr,         TactGame::GetFieldMng() != nullptr,
        TactGame::GetAreasMng() != nullptr,          TactGame::GetUnitMng() != nullptr,
        TactGame::GetShapeMng() != nullptr,          TactGame::GetPathFinder() != nullptr,
        TactGame::GetGroundMng() != nullptr,         TactGame::GetAfterShotFx() != nullptr,
        TactGame::GetNodesInfoMng() != nullptr,      TactGame::GetDoorMng() != nullptr,
        TactGame::GetLogicNodeTree() != nullptr,     TactGame::GetSquadMng() != nullptr,
        TactGame::GetScriptMng() != nullptr,         TactGame::GetTactGameSideMng() != nullptr,
        TactGame::GetPhysicsController() != nullptr, TactGame::GetVisibilityMng() != nullptr,
        TactGame::GetSlowProjectileMng() != nullptr, TactGame::GetRegisteredAttackMng() != nullptr,
        TactGame::GetAutonomWeaponMng() != nullptr,  TactGame::GetPlanMarkers() != nullptr,
        TactGame::GetEquipSlots() != nullptr,
    };
}

class Object : public Battle {};

// Uses no fixture, since it needs to see the time before and after a TactGame exists. The object
// makes itself known to GetTactGame when built and withdraws when destroyed, hence the inner
// block.
TEST(TactGameObject, AFreshObjectIsSuspendedWithoutManagers)
{
    EXPECT_FALSE(TactGame::Exists());
    {
        TactGame game;
        EXPECT_EQ(TactGame::GetTactGame(), &game);
        EXPECT_TRUE(game.IsSuspended());
        EXPECT_EQ(ManagersPresent(), std::vector<bool>(23, false));
        EXPECT_EQ(TactGame::GetUnitModelCache(), nullptr);
        EXPECT_NE(game.GetGameControl(), nullptr);
        EXPECT_EQ(game.allShowModes, (std::vector<int32_t>{0, 3, 4, 5, 6}));
        EXPECT_EQ(game.cursorShape, 1);
        EXPECT_EQ(game.cursorMode, 4);
        EXPECT_TRUE(game.showModesChanged);
        EXPECT_TRUE(game.debugInfo.aiEnabled);
    }
    EXPECT_FALSE(TactGame::Exists());
}

TEST_F(Object, CreatingTheManagersTwiceLeavesOneOfEach)
{
    // Makes sure the grid has cells first, or the empty one after the second call would prove
    // nothing.
    ASSERT_FALSE(TactGame::GetFieldMng()->Cells().empty()) << "the fixture's grid";
    game->CreateManagers(0);
    EXPECT_TRUE(TactGame::GetFieldMng()->Cells().empty()) << "a fresh grid";
    std::vector<bool> present = ManagersPresent();
    // The two false entries are the scenes: CreateManagers makes the other 21 but leaves those to
    // CreateTactScene.
    EXPECT_EQ(present, (std::vector<bool>{false, false, true, true, true, true, true, true, true, true, true, true,
                                          true,  true,  true, true, true, true, true, true, true, true, true}));
}

TEST_F(Object, DestroyManagersKeepsTheSceneThePhysicsAndTheModelCache)
{
    // The fixture's managers come without a scene, so one is made here to see it outlive them.
    game->CreateTactScene();
    game->DestroyManagers();
    // These three go only with Suspend, as the next test shows, so managers can be rebuilt without
    // loading them again.
    EXPECT_NE(TactGame::GetTactScene(), nullptr);
    EXPECT_NE(TactGame::GetPhysicsController(), nullptr);
    EXPECT_NE(TactGame::GetUnitModelCache(), nullptr);
    EXPECT_EQ(TactGame::GetFieldMng(), nullptr);
    EXPECT_EQ(TactGame::GetShapeMng(), nullptr);
}

TEST_F(Object, SuspendingLeavesForTheStrategicLayer)
{
    game->CreateTactScene();
    // From here to the suspension the test fills in state that must not survive it: a drag, a
    // selection, a logged event, a lent inventory and a half-drawn rectangle.
    game->dragActive = true;
    TactUnit& unit = AddPlayerUnit();
    TactGame::GetSelection()->AddUnit(unit.id);
    game->logger.AddEvent("UNIT_DEATH", 0, {LogValue(std::u16string_view(u"x"))});
    ASSERT_EQ(game->logger.GetEvents().size(), 1u);
    // A squad member wearing what the battle's equipment window lent it.
    CBarracks barracks;
    // The release hands the unit over to the barracks, which then holds it at index 0.
    barracks.AddUnit(unittest::MakeBareUnit().release());
    ASSERT_TRUE(barracks.CreateNewSquad(tvk::CMLString("Alpha"))->AddUnit(0));
    Inventory lent;
    // A plain pointer to a local. Suspend has to clear it, or the unit would go on using an
    // inventory that belongs to the battle.
    barracks.Get(0)->tacticalInventory = &lent;
    game->controlState.selectArmed = game->controlState.selectDragging = true;
    game->Suspend();
    EXPECT_EQ(barracks.Get(0)->tacticalInventory, nullptr) << "the squad's units wear their own inventories again";
    EXPECT_EQ(TactGame::GetTactScene(), nullptr);
    EXPECT_EQ(TactGame::GetPhysicsController(), nullptr);
    EXPECT_EQ(TactGame::GetUnitModelCache(), nullptr);
    EXPECT_TRUE(game->logger.GetEvents().empty());
    EXPECT_EQ(game->mission, nullptr);
    EXPECT_FALSE(game->dragActive);
    EXPECT_EQ(TactGame::GetSelection()->GetFirstUnit(), nullptr);
    EXPECT_FALSE(game->controlState.selectArmed || game->controlState.selectDragging) << "the rectangle dropped";
}

TEST_F(Object, ShowModesFollowThePlayerSquadsVision)
{
    // Units detect actively in the kinds given, and in no other.
    const auto detect = [](TactUnit& unit, std::initializer_list<int> kinds) {
        UnitVisibilityMng& visibility = *unit.GetVisMng();
        // Starts the unit's data afresh, so kinds set by an earlier call do not linger. The later
        // step from {3, 5} to {3} relies on it.
        visibility.RebuildVisibilityData();
        for (const int kind : kinds) visibility.visibilityData[static_cast<size_t>(kind)].activeDetection = true;
    };
    const char* senses[] = {"Infra", "Psionic", "NightVision", "EMVision"};
    // The names begin at kind 3, so kind 3 takes index 0, "Infra", and kind 6 takes index 3,
    // "EMVision".
    for (int kind = 3; kind <= 6; ++kind)
        battletest::AddVisibilityType(*data, senses[kind - 3], kind, 10.0f, 90, false);
    TactScene& scene = *game->CreateTactScene();
    TactUnit& seer = AddPlayerUnit();
    detect(seer, {3, 5});
    TactUnit& enemy = AddPlayerUnit();
    // Out of the player's squad, its kinds 4 and 6 must add nothing to the list.
    LeavePlayerSquad(enemy);
    detect(enemy, {4, 6});
    game->UpdateShowModes();
    // Detection kinds and show modes are numbered differently: kind 3 gives mode 3, but kind 5
    // gives mode 4. Mode 0 is there without any sense.
    EXPECT_EQ(game->availableShowModes, (std::vector<int32_t>{0, 3, 4}));
    game->SetShowMode(5);
    EXPECT_EQ(game->currentShowMode, 0) << "an unavailable mode changes nothing";
    // Picks the mode that the next change of senses takes away, to see the fallback to 0 in both
    // the game and the scene.
    game->SetShowMode(4);
    EXPECT_EQ(scene.GetShowMode(), 4);
    // Cleared by hand, because otherwise the flag left by the first update would hide whether the
    // second one set it.
    game->showModesChanged = false;
    game->UpdateShowModes();
    EXPECT_FALSE(game->showModesChanged) << "the same list";
    detect(seer, {3});
    game->UpdateShowModes();
    EXPECT_EQ(game->availableShowModes, (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(game->showModesChanged);
    EXPECT_EQ(game->currentShowMode, 0);
    EXPECT_EQ(scene.GetShowMode(), 0);
    Kill(seer);
    // Gives the dead unit its senses again, so that only its death can explain the short list.
    detect(seer, {3, 5});
    game->UpdateShowModes();
    EXPECT_EQ(game->availableShowModes, (std::vector<int32_t>{0})) << "the dead see nothing";
}

TEST_F(Object, InputReachesTheControllerOnlyInABattle)
{
    game->OnActionPressed(118, 0, 0);
    game->OnActionValue(109, 1);
    EXPECT_EQ(game->cursorMode, 1);
    EXPECT_EQ(game->planModifier, 1);
    EXPECT_FALSE(game->OnCameraKey(2)) << "the controller's answer";
    game->Suspend();
    game->OnActionPressed(117, 0, 0);
    // Sends 2 where 1 was stored, so an input that got through would show in planModifier.
    game->OnActionValue(109, 2);
    game->OnActionPressed(94, 5, 5);
    EXPECT_TRUE(game->OnCameraKey(2)) << "true at once while suspended";
    EXPECT_EQ(game->cursorMode, 1);
    EXPECT_EQ(game->planModifier, 1);
    EXPECT_FALSE(game->controlState.selectArmed);
}

TEST_F(Object, OnLoadedRepairsTheSavedClock)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase {
        // The first four values are put in as if loaded, the last four are expected after the
        // repair.
        int32_t speedBeforePause;
        float tickRatio;
        int32_t gameTick, scriptTick;
        int32_t speedAfter;
        float ratioAfter;
        int32_t gameTickAfter, scriptTickAfter;
    };
    // Speeds 1 to 3 are kept and anything else becomes 2. A ratio must be at least 0 and below 1,
    // so 1.0, -0.1 and NaN become 0, and negative tick counts become 0.
    const SCase cases[] = {
        {3, 0.5f, 12, 2, 3, 0.5f, 12, 2},  {0, 0.5f, 12, 2, 2, 0.5f, 12, 2}, {4, 0.5f, 12, 2, 2, 0.5f, 12, 2},
        {-7, 0.5f, 12, 2, 2, 0.5f, 12, 2}, {1, 1.0f, 12, 2, 1, 0.0f, 12, 2}, {1, -0.1f, 12, 2, 1, 0.0f, 12, 2},
        {1, nan, 12, 2, 1, 0.0f, 12, 2},   {1, 0.0f, -5, -1, 1, 0.0f, 0, 0},
    };
    for (const SCase& c : cases) {
        game->gameSpeedBeforePause = c.speedBeforePause;
        game->tickRatio = c.tickRatio;
        game->gameTick = c.gameTick;
        game->scriptTick = c.scriptTick;
        game->OnLoaded();
        EXPECT_EQ(game->gameSpeedBeforePause, c.speedAfter) << c.speedBeforePause;
        EXPECT_EQ(game->tickRatio, c.ratioAfter) << c.tickRatio;
        EXPECT_EQ(game->gameTick, c.gameTickAfter);
        EXPECT_EQ(game->scriptTick, c.scriptTickAfter);
        EXPECT_EQ(game->tickLength, 100);
        EXPECT_TRUE(game->showModesChanged);
        // Takes up the repaired speed before the pause; a saved 0 left as it was would give no
        // speed to run at.
        game->Unpause();
        EXPECT_GT(game->tickLength, 0) << "a loaded clock runs";
        // Stops the clock again, so the next case loads into a paused battle. The speed stored by
        // this call is overwritten there.
        game->Pause();
    }
    game->OnLoaded();
}

}  // namespace
}  // namespace battletest
