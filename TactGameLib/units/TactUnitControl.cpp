// The ways a unit loses control over itself or changes hands: petrified,
// paralysed, confused, captured, mind-controlled, detonated or killed, and
// its equipment dropped and picked up again.
#include <vector>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Marker values for SetMarkerState: plain for a controller in the player's squad and for a
// released unit leaving the selection, the other for a controller outside the player's squad.
constexpr int32_t kMarkerPlain = 0, kMarkerOtherSide = 6;

// Does nothing without a battle's unit manager, so the flag setters below can be called outside
// one.
void StopForced(int32_t unitId)
{
    if (UnitMng* units = BattleUnits()) units->StopUnit(unitId, true, true);
}

void PostUnitEvent(const char* type, const TactUnit& unit)
{
    if (TactGame* game = TactGame::GetTactGame()) game->LogUnitEvent(type, unit);
}

// The unit's current field cells covered by its default footprint; empty
// without a grid or a field.
std::vector<Field*> OwnCells(const TactUnit& unit)
{
    // Stays empty if the game, either manager, the prediction data or the field is missing;
    // DropInventory relies on that to refuse a drop with nowhere to put the items.
    std::vector<Field*> cells;
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    const UnitPredictData* data = unit.GetPredictData(0);
    const Field* cell = grid && shapes && data ? grid->GetField(data->field) : nullptr;
    if (cell) shapes->GetCoveredFields(*cell, unit.defaultShapeId, cells);
    return cells;
}

// Null cells are skipped, so the result can be shorter than the input and its indexes need not
// match.
std::vector<SFieldId> FieldIdsOf(const std::vector<Field*>& cells)
{
    std::vector<SFieldId> ids;
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!grid) return ids;
    for (const Field* cell : cells)
        if (cell) ids.push_back(grid->GetId(*cell));
    return ids;
}

// Whether the weapon holds the rounds of one use for the unit.
bool IsUsable(const TactUnit& unit, const CItem& weapon)
{
    const SubWAM* mode = weapon.weapon.GetCurrentMode();
    const CItem* ammo = weapon.weapon.GetAmmoItem();
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!mode || !ammo || !record) return false;
    // With a consumption of 3, three loaded rounds are enough and two are not, unless the weapon
    // is its own ammunition. The ammo item must exist in either case.
    return ammo->ammo.roundCount >= record->GetCombatValues().GetConsumption(mode) || weapon.IsSelfAmmo();
}

}  // namespace

// Recomputes the flag from paralysis and health. A berserker level of 1 keeps a stunned unit
// acting, but one that is down needs 2; paralysis and death ignore the level.
void TactUnit::UpdatePetrified()
{
    if (!vyxUnit) return;
    const int state = vyxUnit->GetHealth().GetState();
    const float berserker = GetBerserkerLevel();
    const bool now = isParalyzed || (state == CUnitHealth::kStunned && berserker < 1.0f) ||
                     (state == CUnitHealth::kDown && berserker < 2.0f) || state == CUnitHealth::kDead;
    // Cleared only on the change into petrified, so repeated calls during the same spell leave
    // commanderTime alone.
    if (now && !petrified) commanderTime = 0;
    petrified = now;
}

// Sets the flag without touching petrified, which follows at the next UpdatePetrified. Setting the
// value it already has neither stops the unit nor logs a second event.
void TactUnit::SetParalyzed(bool flag)
{
    if (flag == isParalyzed) return;
    isParalyzed = flag;
    if (!flag) return;
    StopForced(id);
    if (IsInPlayerSquad()) PostUnitEvent("UNIT_PARALYZED", *this);
}

// Unlike paralysis, confusion stops the unit both when it starts and when it ends, so no plan
// carries over from one state to the other. The event is logged at the start only.
void TactUnit::SetConfused(bool flag)
{
    if (flag == isConfused) return;
    isConfused = flag;
    StopForced(id);
    if (flag && IsInPlayerSquad()) PostUnitEvent("UNIT_CONFUSED", *this);
}

// Moves the unit into the player's squad and remembers where it came from for Release. Repeating
// it on a captured unit succeeds without overwriting the remembered squad.
bool TactUnit::Capture()
{
    SquadMng* squads = BattleSquads();
    TactSquad* player = squads ? squads->GetPlayerSquad() : nullptr;
    if (player && GetSquad() == player && isCaptured) return true;
    // A controlled unit's squad is its controller's, and a controller's
    // victim follows it: neither changes hands by capture.
    if (!player || mindControllInfo.mindControllsUnit != -1 || mindControllInfo.isMindControlledByUnit != -1)
        return false;
    // Saved before the move, while actSquadId still names the old squad, and taken back if the
    // move fails.
    squadIdBeforeCapture = actSquadId;
    if (!squads->MoveUnitToSquad(this, player, -1)) {
        squadIdBeforeCapture = -1;
        return false;
    }
    isCaptured = true;
    return true;
}

// Undoes Capture. The captured state and the saved squad are cleared only after the move has
// succeeded, so a failed release can be tried again.
bool TactUnit::Release()
{
    SquadMng* squads = BattleSquads();
    TactSquad* former = squads ? squads->GetSquad(squadIdBeforeCapture) : nullptr;
    if (!former || !isCaptured || !IsInPlayerSquad() || !squads->MoveUnitToSquad(this, former, -1)) return false;
    isCaptured = false;
    squadIdBeforeCapture = -1;
    // The selection holds the player's units only.
    if (CSelection* selection = TactGame::GetSelection(); selection && selection->RemoveUnit(id))
        SetMarkerState(kMarkerPlain);
    return true;
}

namespace {

// The saved squad and slot count as links too: a unit with any of the four values set can neither
// start control nor become a victim, which rules out chains and double control.
bool HasControlLinks(const TactUnit& unit)
{
    const SMindControllInfo& c = unit.mindControllInfo;
    return c.mindControllsUnit != -1 || c.isMindControlledByUnit != -1 || c.squadIdBeforeMC != -1 ||
           c.slotIdBeforeMC != -1;
}

}  // namespace

// Links the two units, then moves the victim into the controller's squad and slot. All conditions
// are tested before the first change, so a refusal leaves both units as they were.
bool TactUnit::StartMindControl(int32_t victimId)
{
    UnitMng* units = BattleUnits();
    SquadMng* squads = BattleSquads();
    TactUnit* victim = units ? units->GetUnit(victimId) : nullptr;
    if (!victim || !squads || victim == this || !CanPlan() || !victim->placed || !victim->IsAlive() ||
        victim->actSquadId == actSquadId || HasControlLinks(*this) || HasControlLinks(*victim))
        return false;
    // Read before the move, because afterwards IsInPlayerSquad answers for the controller's squad.
    const bool victimWasPlayers = victim->IsInPlayerSquad();
    const TactSquad* victimSquad = victim->GetSquad();
    mindControllInfo.mindControllsUnit = victim->id;
    victim->mindControllInfo.isMindControlledByUnit = id;
    // EndMindControl needs the old squad and slot to send the victim back, so they are saved
    // before MoveUnitToSquad replaces them. A victim without a squad saves -1.
    victim->mindControllInfo.squadIdBeforeMC = victimSquad ? victimSquad->id : -1;
    victim->mindControllInfo.slotIdBeforeMC = victim->slot;
    units->StopUnit(victim->id, true, true);
    units->StopUnit(id, true, true);
    const bool ownPlayer = IsInPlayerSquad();
    SetMarkerState(ownPlayer ? kMarkerPlain : kMarkerOtherSide);
    // The victim is given the controller's own slot, so both units hold it while the control
    // lasts.
    squads->MoveUnitToSquad(victim, GetSquad(), slot);
    if (slot >= 0) units->SelectUnitBySlot(slot, false, false, true);
    if (ownPlayer) {
        SetMarkerState(kMarkerPlain);
    } else {
        SetMarkerState(kMarkerOtherSide);
        if (CSelection* selection = TactGame::GetSelection()) selection->RemoveUnit(victim->id);
    }
    units->RepredictPlayerUnits();
    // The victim's sides changed: who sees it and whom it sees are evaluated again.
    if (VisibilityMng* visibility = TactGame::GetVisibilityMng()) visibility->UpdateUnit(*victim);
    if (victimWasPlayers) {
        PostUnitEvent("UNIT_CONTROLLED", *victim);
        TactGame* game = TactGame::GetTactGame();
        if (!ownPlayer && victim->IsRobot() && game && game->mission) game->playerRobotTakenOver = true;
    }
    return true;
}

// Returns the victim to its former squad and, where possible, its former slot. Without a victim or
// a squad manager it returns before changing anything.
void TactUnit::EndMindControl()
{
    UnitMng* units = BattleUnits();
    SquadMng* squads = BattleSquads();
    TactUnit* victim = units ? units->GetUnit(mindControllInfo.mindControllsUnit) : nullptr;
    if (!victim || !squads) return;
    // Squad and slot are read here because the links that hold them are reset before the move.
    TactSquad* former = squads->GetSquad(victim->mindControllInfo.squadIdBeforeMC);
    int32_t formerSlot = victim->mindControllInfo.slotIdBeforeMC;
    // A unit taken in meanwhile may hold the former slot: the victim then
    // takes the lowest free one rather than share it.
    if (const TactUnit* holder = formerSlot >= 0 ? units->GetUnitBySlot(formerSlot) : nullptr;
        holder && holder != victim && holder != this)
        formerSlot = -1;
    // Both sides are cleared together; a link left on either would make HasControlLinks bar that
    // unit from later control.
    mindControllInfo = SMindControllInfo{};
    victim->mindControllInfo = SMindControllInfo{};
    units->StopUnit(victim->id, true, true);
    // Without a former squad the victim stays where it is; it gives up the
    // controller's slot it held for a free one.
    if (!squads->MoveUnitToSquad(victim, former, formerSlot) && victim->slot >= 0 && victim->slot == slot)
        victim->slot = units->FindFreePlayerSlot();
    CSelection* selection = TactGame::GetSelection();
    if (selection && selection->IsSelected(victim->id)) selection->RemoveUnit(victim->id);
    if (slot >= 0) units->SelectUnitBySlot(slot, false, false, true);
    // Comes last, so that a missile explodes with its links cleared and after the attempt to
    // return it to its squad.
    if (victim->IsHomingMissile() && victim->IsAlive()) victim->Detonate();
}

// Fires the hand weapon's current round at the unit's own position, then kills the unit. Without a
// usable weapon there is no attack, but the unit still dies.
void TactUnit::Detonate()
{
    CItem* weapon = GetHandItem(kWeaponHand, 0);
    if (weapon && weapon->IsWeapon() && IsUsable(*this, *weapon)) {
        SAttackSource source;
        source.attackerId = id;
        source.itemId = weapon->id;
        source.hand = kWeaponHand;
        source.roundIndex = 0;
        source.tick = TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0;
        source.standStance = 0;
        source.moveStance = 0;
        source.sourceKind = SAttackSource::kCurrentHead;
        SImpactPoint impact;
        impact.point = GetFieldPosition();
        CAttackResolution attack;
        PrepareAttackAtPoint(attack, source, impact, true);
        // Runs before Kill, while the attacker named in the source is still alive.
        ExecuteAttack(attack, true, true);
    }
    Kill();
}

void TactUnit::Kill()
{
    if (!vyxUnit) return;
    CUnitHealth& health = vyxUnit->GetHealth();
    // Twice the maximum exceeds what even an undamaged unit can take: with a maximum of 60 it
    // receives 120.
    health.AddDamage(2 * health.GetMaximum(), 0, 0);
}

// Spreads the equipment over the cells under the unit and passes savedInventory along for the
// later pick-up. If anything needed is missing, the inventory stays untouched and modelUpdates
// does not advance.
void TactUnit::DropInventory()
{
    UnitPredictData* data = GetPredictData(0);
    Inventory* inventory = GetInventory(0);
    Ground* ground = GetGroundList(0);
    const std::vector<SFieldId> cells = FieldIdsOf(OwnCells(*this));
    if (!data || cells.empty() || !inventory || !ground) return;
    DropInventoryToGround(this, *inventory, *ground, savedInventory, cells);
    ++planner->modelUpdates;
}

// Works once per drop, since savedInventory is reset afterwards. The search covers the unit's
// cells and their straight neighbours, a wider area than the drop used.
void TactUnit::PickUpSavedInventory()
{
    Inventory* inventory = GetInventory(0);
    Ground* ground = GetGroundList(0);
    if (!savedInventory || !inventory || !ground) return;
    std::vector<Field*> cells = OwnCells(*this);
    if (const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr)
        shapes->AddStraightNeighbours(cells);
    ::PickUpSavedInventory(this, *inventory, *ground, savedInventory, FieldIdsOf(cells));
    savedInventory.reset();
    RepredictIfInPlayerSquad();
    ++planner->modelUpdates;
}
