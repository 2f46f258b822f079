// Every record of the battle's cameras, field manager, projectiles,
// selection, sides and registered attacks at once: saved, read into the
// battle set up again, and saved again to the same text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/tests/camera/CameraFixture.h"
#include "TactGameLib/tests/records/RecordText.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace cameratest {
namespace {

// The battle's records under the tactical root's field names.
struct SBattleRecords {
    // The managers are looked up again on each call through TactGame's static accessors, so one
    // SBattleRecords can save the first battle and then load into the one that replaced it. The
    // results are dereferenced at once, so a battle with all six must exist before Serialize runs.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        using jrx::MDSRecordField;
        return jrx::MDSRecordOf(this, flags, archive, "Records", name, objFlags,
                                MDSRecordField("CameraMng", *TactGame::GetCameraMng()),
                                MDSRecordField("FieldMng", *TactGame::GetFieldMng()),
                                MDSRecordField("SlowProjectileMng", *TactGame::GetSlowProjectileMng()),
                                MDSRecordField("playerSelection", *TactGame::GetSelection()),
                                MDSRecordField("TactGameSideMng", *TactGame::GetTactGame()->GetTactGameSideMng()),
                                MDSRecordField("RegisteredAttackMng", *TactGame::GetRegisteredAttackMng()));
    }
};

class RoundTrip : public ManagerTest {
protected:
    // The mission set up again: a new battle with its scene, cameras and unit.
    void SetUpAgain()
    {
        // NewBattle replaces the battle, so references and pointers into the previous one must not
        // be used after this. The unit goes on the same place, 2 and 3, as at the start of the
        // test.
        NewBattle();
        game->CreateTactScene()->CreateScene(false);
        Manager().Init();
        AddPlayerUnit(2, 3);
    }
};

TEST_F(RoundTrip, EveryRecordSavedLoadedAndSavedAgainGivesTheSameText)
{
    TactUnit& unit = AddPlayerUnit(2, 3);
    Manager().SetCameraType(CameraMng::kAutoCamera);
    Manager().SetCameraType(CameraMng::kAutoCamera);
    Manager().GetDebugCamera()->SetZoom(250.0f);
    FieldMng& fields = *TactGame::GetFieldMng();
    // GetField's result is dereferenced, so both ids have to lie in the fixture's grid.
    fields.MarkRecomputed(*fields.GetField(SFieldId{3, 4, 0}));
    fields.MarkRecomputed(*fields.GetField(SFieldId{0, 7, 0}));
    auto projectile = std::make_unique<CSlowProjectile>();
    projectile->flightType = CSlowProjectile::kStraight;
    projectile->launchVelocity = 900.0f;
    // The list takes ownership. This one projectile is what moves the counter by one in the
    // expected text; a second would need plus two.
    TactGame::GetSlowProjectileMng()->slowProjectileList.push_back(std::move(projectile));
    CSelection& selection = *TactGame::GetSelection();
    selection.unitsIds = {unit.id};
    selection.lastMoveToInfo.targetField = {5, 5, 0};
    selection.lastMoveToInfo.unitInfos = {{unit.id, 0}};
    selection.savedSelections[2] = {true, unit.id, {unit.id}};
    game->GetTactGameSideMng()->CreateSide("smugglers");
    auto attack = std::make_unique<CRegisteredAttack>();
    attack->fromSlowProjId = 2;
    attack->fromUnitId = unit.id;
    attack->privateParam = std::make_unique<CAttackParam>();
    attack->privateParam->targetUnitId = unit.id;
    TactGame::GetRegisteredAttackMng()->registeredAttacks.push_back(std::move(attack));

    SBattleRecords records;
    const int32_t unitId = unit.id;  // the unit goes with the set-up below
    const std::string text = recordtest::Save(records);
    // The counter is static and is read while it still equals the number in the saved text, before
    // the second battle and the load can change it.
    const int32_t counter = CSlowProjectileMng::freeSlowProjectileId;
    SetUpAgain();
    ASSERT_EQ(recordtest::Load(records, text), 0);
    EXPECT_EQ(TactGame::GetSelection()->unitsIds, std::vector<int32_t>{unitId});
    // Each projectile read counts on the id counter.
    const std::string expected = recordtest::Replaced(text, "freeSlowProjectileId INT " + std::to_string(counter),
                                                      "freeSlowProjectileId INT " + std::to_string(counter + 1));
    // The two texts may differ in the counter alone: if it stood at 5 in the first save, the
    // second must say 6, and the rest has to match exactly.
    EXPECT_EQ(recordtest::Save(records), expected);
}

}  // namespace
}  // namespace cameratest
