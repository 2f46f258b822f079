/*
 * Runs the soldiers' craft from an accepted mission to the battle and back home. SendToMission
 * checks the active squad and queues an order, TakeNextTask turns it into steps, and FinishTask
 * starts the battle at the mission or unloads the squad at home. Equipment stored and reserved at
 * boarding is taken back and restored in ReturnHome. Moon missions skip the queue: TravelToMoon
 * checks its own conditions and starts the battle directly.
 */
#include "StratGameLib/vehicles/VehicleSoldier.h"

#include <cstring>
#include <optional>

#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/people/PeopleSteps.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr unsigned kBoxYesNoQuestion = 0x10006;
// Only this answer declines the moon question; IsClearedForMoon takes any other as consent.
constexpr int kBoxRefused = 2;
// The limit itself is still bound by distance: only levels from 6 up reach every placed mission.
constexpr int kFullReachFuelLevel = 5;
constexpr int kMoonFuelLevel = 7;
constexpr int kFinalStoryMission = 4;
constexpr int kFirstMoonMission = 1;
constexpr int kSecondMoonMission = 2;
constexpr int kRaceKindVeskaran = 3;
constexpr int kSubRaceKindRebel = 2;
constexpr int kSubRaceKindOriginal = 3;

// Objectives that bring a person home: the craft needs a free seat.
const char* const kSeatObjectives[] = {"save_captured", "capture", "save_captured_alien"};

CUnitSquad* ActiveSquad()
{
    const CUnitSquadMng* squads = GSquads();
    return squads ? squads->GetActiveSquad() : nullptr;
}

int FuelLevel()
{
    const CResourceList* resources = GResourceList();
    return resources ? resources->fuel.level : 0;
}

// A member of the race (kind 3) or sub-race (kinds 2 and 3) that will not
// fight the mission's defender.
bool HasMemberLoyalTo(const CUnitSquad& squad, int defender)
{
    for (int i = 0; i < squad.GetSize(); ++i) {
        const CVYXUnit* unit = squad.GetUnit(i);
        // A member lacking a unit, race or sub-race record is passed over and cannot cause a
        // refusal.
        if (!unit || !unit->GetRace() || !unit->GetSubRace()) continue;
        if ((defender == gsVeskaran && unit->GetRace()->raceKind == kRaceKindVeskaran) ||
            (defender == gsRetRebel && unit->GetSubRace()->kind == kSubRaceKindRebel) ||
            (defender == gsRetExpedition && unit->GetSubRace()->kind == kSubRaceKindOriginal))
            return true;
    }
    return false;
}

bool NeedsSeat(const CMission& mission, const CUnitSquad& squad)
{
    // Only a full squad lacks the seat; with one member fewer the same objective is accepted.
    return squad.GetSize() >= CUnitSquad::kMaxMembers && BringsAPersonHome(mission);
}

// Null when there is no mission list or the index lies outside it, negative values included.
CMissionListItem* MissionAt(int index)
{
    CMissionList* missions = GMissionList();
    return missions && index >= 0 && index < static_cast<int>(missions->Size())
               ? &missions->At(static_cast<unsigned>(index))
               : nullptr;
}

// The mission's battle starts with the active squad: prepared, made the
// list's active item and handed to the application.
void LaunchBattle(CMissionListItem& item)
{
    // The squad's index goes into the item before its battle data is prepared. The item must come
    // from the current mission list, which is used below without a null check.
    const CUnitSquadMng* squads = GSquads();
    item.squadId = squads ? squads->GetActiveSquadIndex() : 0;
    item.squadIdValid = true;
    item.PrepareDataForTacticalGame();
    GMissionList()->SetActiveIndex(item);
}

}  // namespace

bool BringsAPersonHome(const CMission& mission)
{
    const SubObjectivetype* objective = mission.GetObjectiveType();
    for (const char* name : kSeatObjectives)
        if (objective && objective->name == name) return true;
    return false;
}

bool IsMissionReachable(const CMission& mission)
{
    if (mission.territoryOffs == -1) return false;
    const int fuel = FuelLevel();
    if (fuel > kFullReachFuelLevel) return true;
    const CTerritoryList* list = GTerritoryList();
    const CTerritorySetup* setup = GTerritorySetup();
    // A missing list gives width 0 and a missing setup gives begin -1. Either one fails the range
    // test below, so `list` is not null by the time the distance is read.
    const int width = list ? list->distances.width : 0;
    const int begin = setup ? setup->GetPlayerBeginTerritoryIndex() : -1;
    if (mission.territoryOffs < 0 || mission.territoryOffs >= width || begin < 0 || begin >= width) return false;
    // Fuel level 0 reaches territories at distance 1, and level 5 those up to distance 6.
    return list->distances.GetDistance(mission.territoryOffs, begin) <= fuel + 1;
}

std::string CVehicleSoldier::GetMarkModel(bool& isMark) const
{
    isMark = true;
    return kMarkModel;
}

void CVehicleSoldier::TakeNextTask()
{
    if (tasks.empty()) return;
    // An order whose mission no longer exists is still taken from the queue's front, with step -1
    // in place of the mission step.
    TakeFirstOrder(CanDoTask(tasks.front()) ? kAtMissionStep : -1, tasks.front().slot);
}

bool CVehicleSoldier::CanDoTask(const STask& order)
{
    CMissionList* missions = GMissionList();
    // The sign is tested before the cast, since -1 as unsigned would become a huge index.
    return order.type == kMissionOrder && order.territory >= 0 && missions &&
           missions->Get(static_cast<unsigned>(order.territory), order.slot, true);
}

void CVehicleSoldier::StartTask()
{
    // StartJourney deals with the travel steps; when it returns false, only the mission step is
    // left to be timed here.
    if (miniTasks.empty() || StartJourney()) return;
    if (miniTasks.front().type == kAtMissionStep) SetTimer(kAtMissionTicks);
}

// Readiness is judged after the store has re-equipped the squad. A squad that fails stops the
// current task before any equipment is reserved or anyone leaves the base.
void CVehicleSoldier::Board()
{
    CUnitSquad* squad = ActiveSquad();
    if (!squad) return;
    if (Store* store = GStore()) store->ReequipSquad(*squad);
    if (!squad->IsReady()) {
        ShowStratBox(IStratShell::kBoxOkExclamation, sbSquadNotReady);
        StopCurrent();
        return;
    }
    // Keeps the loadout that RestoreEquipment brings back in ReturnHome; the reservation below is
    // likewise undone there by TakeBackSquad.
    squad->StoreEquipment();
    if (Store* store = GStore()) store->ReserveSquad(*squad);
    CStratBarracks* barracks = GStratBarracks();
    for (int i = 0; barracks && i < squad->GetSize(); ++i) {
        CStratUnit* person = barracks->Get(barracks->FindByVyxUnitId(squad->GetSquadUnit(i)->GetUnitId()));
        // Only people at the base move to the craft, so anyone recorded elsewhere keeps that
        // location.
        if (person && person->IsAtBase()) person->location = slSoldierCraft;
    }
    UpdateSquadAvailability();
    if (CStratTutorialState* tutorial = GetStratTutorialState())
        tutorial->moments[CStratTutorialState::kVyxDepartureMoment] = static_cast<int>(GetGuiTime());
}

void CVehicleSoldier::CancelTask()
{
    if (miniTasks.empty()) return;
    changed = true;
    // A travel step has the controller in motion, so the craft is halted where it is. This must
    // read the front step before DropFirstStep removes it.
    if (miniTasks.front().type == vsTravelOut || miniTasks.front().type == vsTravelHome) controller.Halt();
    SetTimer(0);
    DropFirstStep();
}

void CVehicleSoldier::FinishTask()
{
    if (miniTasks.empty()) return;
    changed = true;
    // A copy, so the step stays valid whatever the calls below do to `miniTasks`.
    const SMiniTask step = miniTasks.front();
    if (step.type == vsTravelHome) {
        SetVisibility(false);
        ReturnHome();
    } else if (step.type == kAtMissionStep) {
        StartBattle(step);
    }
    // The end of the outward journey needs no work of its own: dropping the step is enough to let
    // the next one follow.
    DropFirstStep();
}

void CVehicleSoldier::ReturnHome()
{
    Store* store = GStore();
    CUnitSquad* squad = ActiveSquad();
    if (store && squad) {
        // The order matters: the squad's things go back to the store first, then the saved loadout
        // is restored, and only then does the store re-equip the squad from the returned stock.
        store->TakeBackSquad(*squad);
        store->DropEmptyComposed();
        store->UpdateEvidence();
    }
    if (squad) squad->RestoreEquipment();
    if (store && squad) store->ReequipSquad(*squad);
    // Also updates the squads' availability.
    ReturnToBase(slSoldierCraft);
    if (addCharacterOnArrive) {
        // Cleared before the character is added, so one flag brings at most one newcomer.
        addCharacterOnArrive = false;
        if (CStratBarracks* barracks = GStratBarracks()) barracks->AddNewCharacter(characterName.c_str());
    }
}

void CVehicleSoldier::StartBattle(const SMiniTask& step)
{
    CMissionList* missions = GMissionList();
    // The mission is looked up again by territory and slot, because it may have gone since the
    // order was given. In that case no battle starts and FinishTask simply drops the step.
    CMissionListItem* item = missions && step.territory >= 0
                                 ? missions->Get(static_cast<unsigned>(step.territory), step.slot, true)
                                 : nullptr;
    if (!item) return;
    LaunchBattle(*item);
    GStratShell().RunCommand(kCommandStartBattle, 0, 0);
}

// The first failed test decides which message the player sees. The caller must have made sure that
// there is an active squad, as it is dereferenced unchecked.
std::optional<EStratBox> CVehicleSoldier::RefusalOf(const CMission& mission) const
{
    const CUnitSquad& squad = *ActiveSquad();
    if (mission.type == mtAttack && HasMemberLoyalTo(squad, mission.defender)) return sbSquadNotReadyAlien;
    if (!IsMissionReachable(mission)) return sbOutOfReach;
    if (!squad.IsReady()) return sbSquadNotReady;
    // Overload counts only for a craft leaving home; one already out can be sent on regardless.
    if (IsParkedAtHome() && squad.IsOverloaded()) return sbOverloaded;
    if (NeedsSeat(mission, squad)) return sbCaptureSeat;
    return std::nullopt;
}

bool CVehicleSoldier::SendToMission(int missionIndex)
{
    const CMissionListItem* mission = MissionAt(missionIndex);
    if (!ActiveSquad() || !mission) return false;
    // The final story mission is refused without a message until its entity is active.
    if (mission->type == mtStory && mission->storyType == kFinalStoryMission &&
        !fractions::IsEntityActive("TerraformFinalMission"))
        return false;
    if (const std::optional<EStratBox> refusal = RefusalOf(*mission)) {
        ShowStratBox(IStratShell::kBoxOkExclamation, *refusal);
        return false;
    }
    const bool placed = mission->territoryOffsValid;
    // A mission without a valid territory is queued as -1, which CanDoTask rejects.
    AddTask({kMissionOrder, placed ? mission->territoryOffs : -1, placed ? mission->slotId : 0});
    return true;
}

bool CVehicleSoldier::TravelToMoon(int missionIndex)
{
    CMissionListItem* mission = MissionAt(missionIndex);
    // This also covers a null mission, so the dereference below is valid.
    if (!IsClearedForMoon(mission)) return false;
    LaunchToMoon(*mission);
    return true;
}

bool CVehicleSoldier::IsClearedForMoon(const CMission* mission) const
{
    if (!IsParkedAtHome()) {
        ShowStratBox(IStratShell::kBoxYesNoExclamation, sbNotHomeForMoon);
        return false;
    }
    const CUnitSquad* squad = ActiveSquad();
    if (!squad) return false;
    // As in RefusalOf, the first failure picks the message: overload, then the missing entity,
    // then a fuel level below 7. The typed empty optional at the end makes the whole expression an
    // optional.
    const std::optional<EStratBox> refusal = squad->IsOverloaded()                          ? sbOverloaded
                                             : !fractions::IsEntityActive("T_EmpoweredVYX") ? sbNotEmpowered
                                             : FuelLevel() < kMoonFuelLevel                 ? sbOutOfReach
                                                                            : std::optional<EStratBox>();
    if (refusal) {
        ShowStratBox(IStratShell::kBoxOkExclamation, *refusal);
        return false;
    }
    // Tested only now, so the player hears of an unfit squad or low fuel even when no mission was
    // found.
    if (!mission) return false;
    // Only the story missions of type 1 and 2 ask for confirmation; others are cleared at once.
    if (mission->type != mtStory ||
        (mission->storyType != kFirstMoonMission && mission->storyType != kSecondMoonMission))
        return true;
    tvk::CMLString caption, text;
    db::FillKeyText(caption, kObjectiveCaptionId, kObjectiveCaptionSection);
    mission->GetDescription(text, false, false);
    return GStratShell().MessageBoxText(kBoxYesNoQuestion, kGameMessageDialog, caption, text) != kBoxRefused;
}

void CVehicleSoldier::LaunchToMoon(CMissionListItem& mission)
{
    CUnitSquad* squad = ActiveSquad();
    if (!squad) return;
    LaunchBattle(mission);
    squad->StoreEquipment();
    if (Store* store = GStore()) store->ReserveSquad(*squad);
    // Comes last, once the loadout is stored and the equipment reserved.
    GStratShell().RunCommand(kCommandStartBattle, 0, 0);
}

int CVehicleSoldier::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // Besides the base record, the promised character is saved, so an arrival still pending at the
    // save can add it after loading.
    CVehicle& base = *this;
    // No hooks here: the base record's OnAfterLoad serves the kind.
    return jrx::MDSRecordAs(jrx::MDSSaveForm(), flags, archive, "CVehicleSoldier", fieldName, objFlags,
                            jrx::MDSRecordField("(CVehicle&)(*this)", base),
                            jrx::MDSField("addCharacterOnArrive", addCharacterOnArrive),
                            jrx::MDSField("characterName", characterName));
}
