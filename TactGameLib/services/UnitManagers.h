#pragma once
// Stand-ins for the managers and unit operations of the tactical units,
// combat, AI and perception that the battle's accessors and phases call:
// the unit manager's later operations. Each records its
// life and the battle's calls (StandInManager.h); TactUnit.h holds the unit
// they act on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/services/StandInManager.h"
#include "TactGameLib/services/TactUnit.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"

class CItem;

// The unit manager's operations that later work builds (falls and
// standing up, "Carrying out plans: ... unit update and falls"; the orders
// of the unit AI, "Selection, player orders, unit control states and unit
// manager helpers"; the models, "Unit sounds, statistics, shadows, throw-arc preview
// and plan display"). Each is
// recorded as "UnitMng <call> [unit id]".
namespace unitstandin {

void RefreshModels();
// What depends on the shown building level is refreshed.
void RefreshAfterLevelChange();
// After doors, items or models changed: every door's schedule is set to
// its current state and the units plan again.
void ReplanAfterMapChange();
// The unit plays reaction 5 (alive and not falling) or 8, falls (state 1)
// and its plan becomes a fall.
void StartFall(TactUnit& unit, const jrx::SVec3& source, float strength);
// Reaction 7, fall state 3, the unit stands at its field after the fall.
void EndFall(TactUnit& unit);
// The unit's items go to the ground it covers and its inventory is kept
// as its saved inventory ("Carrying out plans: ... unit update and falls").
void DropItems(TactUnit& unit);
// The wait is planned again, taking the planned stand stance.
void PlanWaitAgain(TactUnit& unit);
// The orders of the unit AI; each answers whether it was accepted (the
// AI's acceptsOrders).
bool OrderAttack(TactUnit& unit, const TactUnit& target);
bool OrderMove(TactUnit& unit, const SFieldId& field, float moveParameter);
void OrderWait(TactUnit& unit, int32_t ticks);

// The planning operations the computer's units order ("Carrying out plans:
// ... task planning" replaces them with the unit manager's PlanMove,
// PlanAttackUnit, PlanUseItemOnUnit, PlanEquip, PlanChangeWeaponMode and the
// pick-up transaction). Each is recorded as "UnitMng <call> <arguments>
// <unit id>" and answers the plan-result code in `aiOrderResults` for its
// kind (0 planned by default); a move whose centre is the unit's own field
// answers 5 (nothing to plan).
enum EAIOrder : int32_t { kAIMove = 0, kAIAttack = 1, kAIUse = 2, kAIEquip = 3, kAIChangeMode = 4, kAIPickUp = 5 };
extern int32_t aiOrderResults[6];
int32_t PlanAIMove(TactUnit& unit, const Target& target);
// `weaponChangePlanned`: a weapon change was planned just before.
int32_t PlanAIAttack(TactUnit& unit, const TactUnit& target, bool weaponChangePlanned);
int32_t PlanAIUse(TactUnit& unit, const TactUnit& target);
// The item at `index` of the unit's slot of template `slotIndex` into the
// second hand (the hand's item into the first bag slot that takes it, else
// to the ground).
int32_t PlanAIEquip(TactUnit& unit, int32_t slotIndex, int32_t index);
int32_t PlanAIChangeMode(TactUnit& unit, int32_t mode);
// The weapon `itemId` from the ground of `field` into the second hand.
int32_t PlanAIPickUp(TactUnit& unit, const SFieldId& field, int32_t itemId);

}  // namespace unitstandin
