// The console's commands on the running test battle: what each family
// changes, with the edge cases of their arguments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/FieldReservations.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/tests/console/ConsoleFixture.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/TactSquad.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace consoletest {
namespace {

CUnitHealth& Health(TactUnit& unit) { return unit.GetVYXUnit()->GetHealth(); }

// The three switches are separate, but the shape id is one shared field. Since -2 is a shape
// argument like others, a test for any negative number would switch the drawing off wrongly; -1
// clears the one switch and leaves the id alone.
TEST_F(Console, TheShapeCommandsShareOneShapeAndOnlyMinusOneSwitchesOff)
{
    Run("shape_pass -2");
    EXPECT_TRUE(Debug().drawShapePassability);
    EXPECT_EQ(Debug().debugShapeId, -2);
    Run("shape_stand 4");
    Run("draw_shape 5");
    EXPECT_TRUE(Debug().drawShapeStandability && Debug().drawShapeUnderCursor);
    EXPECT_EQ(Debug().debugShapeId, 5) << "the last one sets the shape of all three";
    Run("shape_pass -1");
    EXPECT_FALSE(Debug().drawShapePassability);
    EXPECT_EQ(Debug().debugShapeId, 5);
}

TEST_F(Console, FieldOccupancyKeepsTheLastHeightAndTickEvenWhenSwitchedOff)
{
    game->gameTick = 7;
    Run("field_occ 10.5");
    game->gameTick = 9;
    // The command toggles, so the second call switches the drawing off, yet it stores its own
    // height and tick over those of the first.
    Run("field_occ 20");
    EXPECT_FALSE(Debug().drawFieldOccupancy);
    EXPECT_FLOAT_EQ(Debug().occupancyStartZ, 20.0f);
    EXPECT_EQ(Debug().occupancyTick, 9);
    Run("debug_path 3 150");
    Run("debug_path_off");
    EXPECT_FALSE(Debug().debugPathEnabled);
    EXPECT_EQ(Debug().debugPathShapeId, 3);
    EXPECT_EQ(Debug().debugPathHeight, 150);
}

// The grid is written below a temporary working folder, the writable root
// of the test, and read back.
TEST_F(Console, SaveLoadFieldsKeepsTheGridAndRefusesNamesOutsideTheRoot)
{
    // The working folder belongs to the whole process, so it is remembered here and restored at
    // the end, before the temporary folder is deleted.
    const std::filesystem::path previous = std::filesystem::current_path();
    // A writable array and not a literal, because mkdtemp replaces the six X in place.
    char folder[] = "/tmp/console-fields-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::filesystem::current_path(folder);
    // Created after the change of folder, since the working folder is to be its writable root.
    tvk::CContainedFileSystem contained;
    tvk::SetGlobalFileSystem(&contained);
    FieldMng& grid = *game->GetFieldMng();
    // Kept as a plain number, because loading replaces the cells. The loop asks the game for the
    // grid anew instead of using `grid`.
    const int64_t cells = grid.CellCount();
    // A unit stands on the grid: its search and its reservations use the
    // cells read back, not the ones the reading freed.
    TactUnit& unit = AddUnit();
    unit.Place(SFieldId{3, 3, 0}, 0, false, false);
    for (const char* line : {"save_load_fields grid.txt 0", "save_load_fields grid.bin 1"}) {
        EXPECT_EQ(Run(line), 0);
        EXPECT_EQ(game->GetFieldMng()->CellCount(), cells) << line;
        // The unit's own cell must carry a reservation after loading, although the cell that held
        // the earlier one is gone.
        const Field* stand = game->GetFieldMng()->GetField(SFieldId{3, 3, 0});
        ASSERT_NE(stand, nullptr);
        EXPECT_TRUE(stand->Reservations() && !stand->Reservations()->IsEmpty()) << line;
        Target goal;
        goal.centerFieldId = SFieldId{5, 3, 0};
        // The search must run on the new cells too; planning a move of two cells would go wrong
        // with pointers into the old grid.
        EXPECT_EQ(game->GetUnitMng()->PlanMove(unit.id, goal, 0), UnitMng::kPlanOk) << line;
    }
    EXPECT_TRUE(std::filesystem::exists("grid.txt"));
    EXPECT_TRUE(std::filesystem::exists("grid.bin"));
    const std::string outside = std::string(folder) + "/outside";
    // Derived from the unique name of the temporary folder, so a file that happens to lie next to
    // it cannot disturb the check.
    const std::string above = std::filesystem::path(folder).filename().string() + "-above";
    for (const std::string& line : {"save_load_fields ../" + above + " 0", "save_load_fields " + outside + " 0"}) {
        // The command returns 0 for a refused name as well, so the refusal shows only in the empty
        // output and in the files that do not appear.
        EXPECT_EQ(Run(line), 0);
        EXPECT_TRUE(Printed().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(outside)) << "absolute names are refused";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / above));
    // The global pointer refers to the local `contained`, so it must be set back before that
    // object goes out of scope.
    tvk::SetGlobalFileSystem(&files);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(Console, AnUnknownSubRaceResetsThePlacementButKeepsItArmed)
{
    Run("add_enemy nobody");
    EXPECT_EQ(Debug().placeEnemyUnit, -1);
    Run("add_unit Man");
    EXPECT_TRUE(Debug().placeUnitArmed);
    EXPECT_EQ(Debug().placeSubRace, 0);
    // Set to a value other than -1, so that the reset by the failed command can be seen.
    Debug().placeEnemyUnit = 3;
    Run("add_unit Nobody");
    EXPECT_EQ(Debug().placeSubRace, -1);
    EXPECT_EQ(Debug().placeEnemyUnit, -1);
    EXPECT_TRUE(Debug().placeUnitArmed) << "as it was";
}

TEST_F(Console, TheCameraCommandsSwitchOnlyBetweenTheirCameras)
{
    CameraMng& cameras = *TactGame::GetCameraMng();
    struct SCase {
        const char* line;
        int32_t from, to;
    };
    // game_camera leaves the debug camera for the automatic one but keeps first person. gc
    // switches from the automatic to the debug camera and ignores the free one. fpc enters first
    // person and, called from there, goes to the automatic camera.
    const SCase cases[] = {
        {"game_camera", CameraMng::kFirstPersonCamera, CameraMng::kFirstPersonCamera},
        {"game_camera", CameraMng::kDebugCamera, CameraMng::kAutoCamera},
        {"gc", CameraMng::kAutoCamera, CameraMng::kDebugCamera},
        {"gc", CameraMng::kFreeCamera, CameraMng::kFreeCamera},
        {"fpc", CameraMng::kDebugCamera, CameraMng::kFirstPersonCamera},
        {"fpc", CameraMng::kFirstPersonCamera, CameraMng::kAutoCamera},
    };
    for (const SCase& c : cases) {
        // Each case sets its own starting camera, so none depends on where the one before ended.
        cameras.SetCameraType(c.from);
        Run(c.line);
        EXPECT_EQ(cameras.GetCameraType(), c.to) << c.line << " from " << c.from;
    }
}

TEST_F(Console, HitAddsPermanentTemporaryAndStunDamageToTheActiveUnit)
{
    TactUnit& unit = AddPlayerUnit();
    game->GetSelection()->AddUnit(unit.id);
    // The arguments run from the lightest to the heaviest damage: 5 stun, 10 temporary, 20
    // permanent.
    Run("hit 5 10 20");
    EXPECT_EQ(Health(unit).GetDamage(CUnitHealth::kPermanent), 20);
    EXPECT_EQ(Health(unit).GetDamage(CUnitHealth::kTemporary), 10);
    EXPECT_EQ(Health(unit).GetDamage(CUnitHealth::kStun), 5);
    Run("full_heal");
    EXPECT_EQ(Health(unit).GetDamage(CUnitHealth::kPermanent), 0);
}

TEST_F(Console, CheatsReachThePlayerSquadAndKillsEveryoneElsePlaced)
{
    TactUnit& own = AddPlayerUnit();
    TactUnit& neutral = AddUnit();
    neutral.Place(SFieldId{3, 3, 0}, 0, false, false);
    // Not placed on the map, which must keep it out of reach of kill_enemies.
    TactUnit& unplaced = AddUnit();
    // Read before the cheat, because the neutral unit must keep exactly this maximum.
    const int neutralMaximum = Health(neutral).GetMaximum();
    Run("mass_hp");
    EXPECT_EQ(Health(own).GetMaximum(), 1000000);
    EXPECT_EQ(Health(neutral).GetMaximum(), neutralMaximum);
    Run("kill_enemies");
    EXPECT_TRUE(Health(neutral).IsDead()) << "neutral units are hit too";
    EXPECT_FALSE(Health(own).IsDead());
    EXPECT_FALSE(Health(unplaced).IsDead());
    EXPECT_EQ(Health(unplaced).GetDamage(CUnitHealth::kPermanent), 0);
}

TEST_F(Console, PostProcessingOffStaysOffAfterSmartGamma)
{
    VyxUScene& renderer = *TactGame::GetTactScene()->GetScene();
    Run("pp2");
    EXPECT_EQ(renderer.GetPostProcessingMode(), VyxUScene::kSmartGamma);
    Run("pp0");
    EXPECT_EQ(renderer.GetPostProcessingMode(), VyxUScene::kNoPostProcessing);
    Run("ppsvb");
    EXPECT_EQ(renderer.GetPostProcessingMode(), VyxUScene::kStereoB);
    Run("night");
    EXPECT_EQ(TactGame::GetTactScene()->GetShowMode(), 4);
}

TEST_F(Console, TheAnimationDrawingSwitchesToggle)
{
    // Pairs each command with the global flag it flips. Running it twice proves a toggle and
    // leaves the flag as it was found for the tests that follow.
    for (const auto& [line, on] :
         {std::pair{"skeletons", &g_animDrawSkeletons}, std::pair{"footsteps", &g_animDrawPlanners}}) {
        const bool before = *on;
        Run(line);
        EXPECT_NE(*on, before) << line;
        Run(line);
        EXPECT_EQ(*on, before) << line;
    }
}

TEST_F(Console, NakedSwitchesTheBodyModelOfMenOnly)
{
    TactUnit& unit = AddPlayerUnit();
    game->GetSelection()->AddUnit(unit.id);
    // A reference into the shared table: changing the kind here changes what the unit sees, and
    // the check below makes sure it is the same record.
    SubSubrace& race = data->subrace.list[unittest::kMan];
    ASSERT_EQ(unit.GetVYXUnit()->GetSubRace(), &race);
    struct SCase {
        int kind;
        bool naked;
    };
    // The unit keeps its mode from one case to the next, so the order counts. Kind 0 leaves it
    // off, the two runs with kind 1 switch it on and off again, and kind 2 leaves it off.
    for (const SCase c : {SCase{0, false}, SCase{1, true}, SCase{1, false}, SCase{2, false}}) {
        race.kind = c.kind;
        Run("naked");
        EXPECT_EQ(unit.GetVYXUnit()->nakedMode, c.naked) << "sub-race kind " << c.kind;
    }
}

TEST_F(Console, UnitCommandsNeedAnActiveUnit)
{
    TactUnit& unit = AddPlayerUnit();
    // The same line runs before and after the selection, so only the selection can explain the
    // difference.
    Run("fall 1 2 3 4");
    EXPECT_NE(unit.GetFallMng()->fallState, CUnitFallMng::kFalling) << "the unit is not selected";
    game->GetSelection()->AddUnit(unit.id);
    Run("fall 1 2 3 4");
    EXPECT_EQ(unit.GetFallMng()->fallState, CUnitFallMng::kFalling);
    const CAtomicPlan* last = unit.planner->plan.Last();
    // The first three numbers are the point the push comes from, the fourth is its strength.
    const CFallParam* push = last ? last->GetFallParam() : nullptr;
    ASSERT_NE(push, nullptr) << "the plan became a fall";
    EXPECT_EQ(push->sourceOfImpulse, (jrx::SVec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(push->strengthOfImpulse, 4.0f);
    Run("mark_unit");
    EXPECT_TRUE(unit.isMarked);
}

TEST_F(Console, EffectsAndTrainingsReachTheActiveUnitsRecord)
{
    // Two separate effects, so the one added by name cannot be confused with the one the training
    // grants.
    const int cover = unittest::AddEffect(*data, kEffectCoverMod, 2.0f);
    const int granted = unittest::AddEffect(*data, kEffectCoverMod, 3.0f);
    const int drill = unittest::AddRecord(data->training.list, "Drill").index;
    data->training.list[static_cast<size_t>(drill)].permanentEffectIndex = granted;
    // The second training, at index 1, is left untouched until all_trainings has to complete it.
    unittest::AddRecord(data->training.list, "March");
    TactUnit& unit = AddPlayerUnit();
    game->GetSelection()->AddUnit(unit.id);
    // Compares by template index, because the unit holds entries of its own that only refer to the
    // effect table.
    const auto has = [&](int effect) {
        for (const CEffect& entry : unit.GetVYXUnit()->GetEffectMng().GetEffects())
            if (entry.templateIndex == effect) return true;
        return false;
    };
    const std::string coverName = data->effect.list[static_cast<size_t>(cover)].name.CStr();

    Run("add_effect " + coverName);
    EXPECT_TRUE(has(cover));
    Run("rm_effect " + coverName);
    EXPECT_FALSE(has(cover));
    // Unknown names are passed over without changing the unit.
    Run("add_effect no_such_effect");
    Run("rm_effect no_such_effect");

    CUnitTrainingList& trainings = unit.GetVYXUnit()->GetTrainings();
    Run("add_training Drill");
    EXPECT_EQ(trainings.GetTraining(drill)->GetProgress(), 1.0f);
    EXPECT_TRUE(has(granted)) << "a completed training grants its effect";
    Run("add_training no_such_training");
    // Above the 1.0 that means completed, so a command that simply wrote 1.0 to each training
    // would be noticed.
    trainings.GetTraining(drill)->SetProgress(1.5f);
    Run("all_trainings");
    EXPECT_EQ(trainings.GetTraining(drill)->GetProgress(), 1.5f) << "a completed training stays as it is";
    EXPECT_TRUE(trainings.IsTrainingCompleted(1));
}

TEST_F(Console, WinAndEndRequestTheMissionsEnd)
{
    // Both commands only raise a request; the mission's victory flag tells them apart, and win
    // sets it even after end has run.
    Run("end");
    EXPECT_TRUE(game->defeatRequest);
    EXPECT_FALSE(mission.victory);
    Run("win");
    EXPECT_TRUE(game->victoryRequest);
    EXPECT_TRUE(mission.victory);
}

}  // namespace
}  // namespace consoletest
