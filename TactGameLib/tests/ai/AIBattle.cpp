/*
 * Extends the base battle with two squads on different sides. Tests fill them through AddMember,
 * then use Sees to write what a squad knows of a unit straight into that unit's visibility table.
 */
#include "TactGameLib/tests/ai/AIBattle.h"

#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {
namespace {

// The table of the visibility type "Seeing".
constexpr size_t kAIBattleSeeingTable = 1;

}  // namespace

void AIBattle::SetUp()
{
    Battle::SetUp();
    // The base set-up comes first because NewSquad needs the battle's side and squad managers.
    guards = &NewSquad(kSideVeskarans, "guards");
    raiders = &NewSquad(kSideRebels, "raiders");
}

void AIBattle::TearDown() { Battle::TearDown(); }

TactSquad& AIBattle::NewSquad(EDefaultSide side, const std::string& name)
{
    CTactGameSideMng& sides = *TactGame::GetTactGameSideMng();
    return TactGame::GetSquadMng()->CreateSquad(sides.GetSide(CTactGameSideMng::GetDefaultSideId(side)), false, name);
}

TactUnit& AIBattle::AddMember(TactSquad& squad, int x, int y)
{
    TactUnit& unit = AddUnit();
    squad.AddUnit(unit.id, -1);
    unit.Place(SFieldId{x, y, 0}, 0, false, false);
    WaitEndlessly(unit);
    return unit;
}

void AIBattle::Sees(TactSquad& squad, TactUnit& unit, bool now, TTick lastSeen)
{
    // Runs before the lookup below, whose at() throws when the table has no entry for the squad's
    // id.
    game->GetVisibilityMng()->SyncSizes();
    SSeenByGroup& entry =
        unit.GetVisMng()->visibilityTables[kAIBattleSeeingTable].seenBySquads.at(static_cast<size_t>(squad.id));
    entry.visible = now;
    // Written even when `now` is false, so a test can describe a unit seen earlier but currently
    // hidden.
    entry.lastSeen = lastSeen;
}

}  // namespace battletest
