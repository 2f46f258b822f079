#include "TactGameLib/services/PanelServices.h"

#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/services/UnitManagers.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/items/Item.h"

namespace panelstandin {

namespace {

constexpr int32_t kMixedStance = 3;
constexpr int32_t kMixedMovement = 5;
constexpr int32_t kMixedAttack = 3;

void Record(const std::string& call)
{
    if (tactstandin::IsRecording()) tactstandin::Record(call);
}

// The value of `member` when every selected unit has the same, else `mixed`.
int32_t Common(const CSelection& selection, int32_t TactUnit::*member, int32_t mixed)
{
    if (selection.units.empty()) return mixed;
    const int32_t first = selection.units.front()->*member;
    for (const TactUnit* unit : selection.units)
        if (unit->*member != first) return mixed;
    return first;
}

int32_t tutorialCounter = 0;

}  // namespace

void StartAction(int32_t action)
{
    Record("TactGame StartAction " + std::to_string(action));
    if (TactGame* game = TactGame::GetTactGame()) game->OnActionPressed(action, 0, 0);
}

int32_t GetStance(const CSelection& selection)
{
    return Common(selection, &TactUnit::planingStandStanceMode, kMixedStance);
}

int32_t GetMovementType(const CSelection& selection)
{
    return Common(selection, &TactUnit::planingMoveStanceMode, kMixedMovement);
}

int32_t GetAttackType(const CSelection& selection)
{
    return Common(selection, &TactUnit::planingAttackMode, kMixedAttack);
}

int32_t GetToolKind(const CSelection& selection)
{
    const TactUnit* main = selection.GetMainUnit();
    return main ? CItem::GetShotKind(main->GetHandItem(TactUnit::kWeaponHand)) : 0;
}

void RemoveLastPlanStep(const CSelection&) { Record("Selection RemoveLastPlanStep"); }

void RemovePlanStepAt(const CSelection&, int32_t index)
{
    Record("Selection RemovePlanStepAt " + std::to_string(index));
}

int32_t& TutorialCounter() { return tutorialCounter; }

void Reset() { tutorialCounter = 0; }

}  // namespace panelstandin
