// The selection's membership, groups, planning settings and answers.
#include "TactGameLib/units/Selection.h"

#include <algorithm>
#include <climits>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/items/Item.h"

namespace {

constexpr int kTutorialMultipleSelection = tiTFormation;
// The chance for a unit whose outcome matches the main unit's, which keeps a large group from
// answering with one voice per unit.
constexpr float kOtherAnswerChance = 0.2f;

}  // namespace

UnitMng* CSelection::Units() { return TactGame::Exists() ? TactGame::GetUnitMng() : nullptr; }

TactUnit* CSelection::UnitOf(int32_t id)
{
    const UnitMng* units = Units();
    return units ? units->GetUnit(id) : nullptr;
}

int32_t CSelection::QueueMode() { return TactGame::Exists() ? TactGame::GetTactGame()->planModifier : 0; }

// dirVec keeps its old value here. RotateFormation reads it only while moveInFormation is set,
// which this resets, and SetUpFormation writes a new one before a formation comes into effect
// again.
void SMoveToInfo::Clear()
{
    unitInfos.clear();
    targetField = SFieldId{};
    targetIsDoor = false;
    doorId = -1;
    formationInfo = SFormationInfo{};
}

// The groups exist from the start because SaveSelection checks its number against kGroups alone
// and then indexes the vector.
CSelection::CSelection() : savedSelections(kGroups) { lastMoveToInfo.Clear(); }

CSelection::~CSelection() = default;

void CSelection::AfterLoad()
{
    // std::unique drops only neighbouring duplicates, so the sort must come first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7. The binary searches in IsSelected, AddUnit and RemoveUnit rely on
    // this order.
    std::sort(unitsIds.begin(), unitsIds.end());
    unitsIds.erase(std::unique(unitsIds.begin(), unitsIds.end()), unitsIds.end());
    savedSelections.resize(kGroups);
    planFlags.clear();
}

bool CSelection::IsSelected(int32_t id) const { return std::binary_search(unitsIds.begin(), unitsIds.end(), id); }

bool CSelection::AddUnit(int32_t id)
{
    if (IsSelected(id)) return false;
    unitsIds.insert(std::upper_bound(unitsIds.begin(), unitsIds.end(), id), id);
    if (unitsIds.size() >= 2)
        if (TutorialManager* tutorials = GetTutorialManager())
            tutorials->Show(kTutorialMultipleSelection, false, 0, 0, false, -1, jrx::SVec3{0.0f, 0.0f, 0.0f}, 0);
    return true;
}

bool CSelection::RemoveUnit(int32_t id)
{
    const auto at = std::lower_bound(unitsIds.begin(), unitsIds.end(), id);
    if (at == unitsIds.end() || *at != id) return false;
    unitsIds.erase(at);
    return true;
}

TactUnit* CSelection::GetUnitAt(int32_t i) const
{
    return i >= 0 && i < GetUnitCount() ? UnitOf(unitsIds[static_cast<size_t>(i)]) : nullptr;
}

TactUnit* CSelection::GetFirstUnit() const { return unitsIds.empty() ? nullptr : UnitOf(unitsIds.front()); }

// An id that names no unit also gives null, but with the cursor already past it, so after a null
// only a cursor of 0 marks the end.
TactUnit* CSelection::GetNextUnit(int32_t& cursor) const
{
    if (cursor < 0 || cursor >= GetUnitCount()) {
        cursor = 0;
        return nullptr;
    }
    return GetUnitAt(cursor++);
}

// The comparison is strict, so among equal times the lowest id leads: times 40, 70, 70 give
// position 1. The search starts from INT64_MIN, so a commanderTime of 0 can win as well.
TactUnit* CSelection::FindMainUnit(int32_t& position) const
{
    TactUnit* best = nullptr;
    int64_t bestTime = INT64_MIN;
    position = -1;
    for (size_t i = 0; i < unitsIds.size(); ++i) {
        TactUnit* unit = UnitOf(unitsIds[i]);
        if (!unit || static_cast<int64_t>(unit->commanderTime) <= bestTime) continue;
        best = unit;
        bestTime = unit->commanderTime;
        position = static_cast<int32_t>(i);
    }
    return best;
}

TactUnit* CSelection::GetMainUnit() const
{
    int32_t position = -1;
    return FindMainUnit(position);
}

void CSelection::SwitchMarkers(int32_t state) const
{
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id)) unit->SetMarkerState(state);
}

// An empty selection is stored as a valid group too, with main unit -1; restoring it then empties
// the current selection.
void CSelection::SaveSelection(int32_t group)
{
    if (group < 0 || group >= kGroups) return;
    SavedSelection& saved = savedSelections[static_cast<size_t>(group)];
    const TactUnit* main = GetMainUnit();
    saved.mainUnitId = main ? main->id : -1;
    saved.isValid = true;
    saved.unitsIds = unitsIds;
}

// Swaps the current selection for a stored one. The stored main unit leads again because its
// commanderTime is set to the current tick count, and FindMainUnit picks the greatest time.
void CSelection::RestoreSelection(int32_t group)
{
    if (group < 0 || group >= kGroups || static_cast<size_t>(group) >= savedSelections.size()) return;
    const SavedSelection& saved = savedSelections[static_cast<size_t>(group)];
    if (!saved.isValid) return;
    // The old members' markers go off before Clear, because SwitchMarkers walks unitsIds and could
    // not reach them afterwards.
    SwitchMarkers(TactUnit::kMarkerOff);
    Clear();
    // A damaged save may hold an unsorted group, and a unit may have left
    // the player's squad since the group was stored: the selection stays
    // sorted and holds the player's units only.
    for (const int32_t id : saved.unitsIds)
        if (const TactUnit* unit = UnitOf(id); !unit || unit->IsInPlayerSquad()) unitsIds.push_back(id);
    std::sort(unitsIds.begin(), unitsIds.end());
    unitsIds.erase(std::unique(unitsIds.begin(), unitsIds.end()), unitsIds.end());
    UnitMng* units = Units();
    // Ids are never reused, so a killed main unit still has its entry: only
    // a living one leads the group again.
    if (TactUnit* main = UnitOf(saved.mainUnitId); main && main->IsAlive() && units)
        main->commanderTime = units->GetTickCount();
    SwitchMarkers(TactUnit::kMarkerOn);
    if (!unitsIds.empty() && units) units->selectedEnemyId = -1;
}

void CSelection::SetMoveStance(int32_t moveStance)
{
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id)) unit->SetPlanningStances(unit->planingStandStanceMode, moveStance);
}

void CSelection::SetStandStance(int32_t standStance)
{
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id)) unit->SetPlanningStances(standStance, unit->planingMoveStanceMode);
}

void CSelection::SetAttackMode(int32_t mode)
{
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id)) unit->planingAttackMode = mode;
}

namespace {

// The value of `member` every selected unit shares; otherwise the main
// unit's when `mainDecides`, else `mixed`.
int32_t Common(const CSelection& selection, int32_t TactUnit::*member, int32_t mixed, bool mainDecides)
{
    // The first unit found sets the value and each later one is compared with it. Modes 1, 1, 2
    // with the main unit at 2 give 2 when the main unit decides and `mixed` otherwise; with no
    // unit at all the answer is `mixed`.
    bool any = false, same = true;
    int32_t value = mixed;
    for (const int32_t id : selection.unitsIds) {
        const TactUnit* unit = CSelection::UnitOf(id);
        if (!unit) continue;
        if (!any) value = unit->*member;
        same = same && unit->*member == value;
        any = true;
    }
    if (!any) return mixed;
    if (same) return value;
    const TactUnit* main = mainDecides ? selection.GetMainUnit() : nullptr;
    return main ? main->*member : mixed;
}

}  // namespace

int32_t CSelection::GetCommonMoveStance() const
{
    return Common(*this, &TactUnit::planingMoveStanceMode, kMixedMoveStance, true);
}

int32_t CSelection::GetCommonStandStance() const
{
    return Common(*this, &TactUnit::planingStandStanceMode, kMixedStandStance, true);
}

// Differing attack modes are reported as kMixedAttackMode and are not settled by the main unit,
// unlike the two stances.
int32_t CSelection::GetCommonAttackMode() const
{
    return Common(*this, &TactUnit::planingAttackMode, kMixedAttackMode, false);
}

int32_t CSelection::AppendFlag(const TactUnit& unit, int32_t queueMode)
{
    return unit.UsePlannedState(queueMode) ? 1 : 0;
}

int32_t CSelection::GetMainWeaponShotKind() const
{
    const TactUnit* main = GetMainUnit();
    return main ? CItem::GetShotKind(main->GetHandItem(TactUnit::kWeaponHand, AppendFlag(*main, QueueMode()))) : 0;
}

void CSelection::ResetPlanFlags() { planFlags.assign(unitsIds.size(), false); }

bool CSelection::Succeeded(int32_t position) const
{
    return position >= 0 && static_cast<size_t>(position) < planFlags.size() &&
           planFlags[static_cast<size_t>(position)];
}

void CSelection::SetSuccess(int32_t position)
{
    if (position >= 0 && static_cast<size_t>(position) < planFlags.size())
        planFlags[static_cast<size_t>(position)] = true;
}

void CSelection::AnswerOrder(bool move, bool attack) const
{
    // Each bit is read by its unit's position, so bits of another length than the ids cannot be
    // matched to units and nobody speaks.
    if (planFlags.size() != unitsIds.size()) return;
    int32_t mainPosition = -1;
    FindMainUnit(mainPosition);
    const bool mainSucceeded = Succeeded(mainPosition);
    for (size_t i = 0; i < unitsIds.size(); ++i) {
        TactUnit* unit = UnitOf(unitsIds[i]);
        if (!unit) continue;
        const bool succeeded = planFlags[i];
        // The main unit and those with the opposite outcome get the full chance, the others the
        // lower one. If the main unit and a second one succeed and a third fails, the chances are
        // 1.0, 0.2 and 1.0.
        const bool sure = static_cast<int32_t>(i) == mainPosition || succeeded != mainSucceeded;
        // Failure outranks the kind of order, and the attack voice needs lastAttackKind 1: an
        // attack of another kind that is not a move keeps kVoiceDone.
        int32_t voice = kVoiceDone;
        if (!succeeded)
            voice = kVoiceRefused;
        else if (attack && unit->lastAttackKind == 1)
            voice = kVoiceAttack;
        else if (move)
            voice = kVoiceMove;
        unit->PlaySpeech(voice, sure ? 1.0f : kOtherAnswerChance, true, false);
    }
}
