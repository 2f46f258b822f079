// The end of a battle: the mission won or lost, the territory's new owner,
// the story triggers, the arrivals resolved and the story bookkeeping.
#include <algorithm>
#include <vector>

#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/missions/StoryMissions.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kRelationshipPeace = 2;
constexpr int kRelationshipAlliance = 3;
// Units of this race kind are passed over when RecordMissionStory looks for fame and first death.
constexpr int kSkippedRaceKind = 5;
const char* const kFameTerritory = "Kessel";

// The getter is passed as a member pointer so that one test serves all objectives. A negative
// index matches nothing, even if the getter returned the same negative number.
bool IsObjective(const CMission& mission, int (CObjectiveTypeList::*named)() const)
{
    const CObjectiveTypeList* objectives = GetObjectiveTypeList();
    return objectives && mission.objectiveTypeIndex >= 0 && mission.objectiveTypeIndex == (objectives->*named)();
}

bool IsMainBaseTerritoryOf(int side, int territory)
{
    const CFraction* fraction = FractionOf(side);
    return fraction && fraction->GetMainBaseTerritoryOffs() == territory;
}

int TerritoriesOwnedBy(int side)
{
    const CTerritoryList* territories = GTerritoryList();
    return territories ? territories->CountOwnedBy(static_cast<EGameSide>(side)) : 0;
}

// Positions in list order. During EndMissionCommon the mission being finished is still active and
// so is among them.
std::vector<int> ActiveMissions(int type)
{
    std::vector<int> indices;
    GetMissionIndices(indices, type, msActive, gsLast);
    return indices;
}

// Quiet, so that this loss does not make the arriving side choose its main base.
void LoseArrival(int index)
{
    if (CMissionList* missions = GMissionList()) missions->At(static_cast<unsigned>(index)).ArrivalLost(true);
}

void VeskaranCaptureStep()
{
    if (CFractions* fractions = GFractions()) fractions->veskaran.CreateCaptureMission();
}

// The conditions are independent and several can fire for one battle. They look at the mission,
// not at the result, so a lost battle fires them too.
void FireStoryTriggers(const CMission& mission)
{
    if (mission.attacker != gsRobots && mission.defender == gsHuman) ActivateStoryTrigger("FirstNonRobotBaseAttack");
    if (mission.type == mtStory && mission.storyType == kStoryFirstGate) ActivateStoryTrigger("FirstGateOpened");
    if (mission.type == mtStory && mission.storyType == kStoryMainGate) {
        ActivateStoryTrigger("ReturnFromMainGate");
        const CStratBarracks* barracks = GStratBarracks();
        if (barracks && barracks->IsCharacterCActive()) ActivateStoryTrigger("ReturnFromMainGate3d");
    }
    if (mission.windVortexObserved) ActivateStoryTrigger("WindVortexObservation");
    if (mission.stoneVortexObserved) ActivateStoryTrigger("StoneVortexObservation");
    if (mission.humanRobotControlled) ActivateStoryTrigger("HumanRobotControlled");
}

}  // namespace

// Shared by both outcomes and called before the state changes, because ResolveArrivals counts the
// active missions with this one included.
void CMissionListItem::EndMissionCommon()
{
    if (!isTutorial)
        if (CStratTutorialState* tutorial = GetStratTutorialState())
            tutorial->done[CStratTutorialState::kMissionPlayedDone] = true;
    const SubMap* map = GetMap();
    const SubScenetemplate* sceneTemplate = map ? map->GetSceneTemplate() : nullptr;
    const SubGroundtype* ground = sceneTemplate ? sceneTemplate->GetGroundType() : nullptr;
    // Map, scene template and ground are needed together. If one is missing, everything below is
    // skipped, the arrivals included, and the caller goes on to set the outcome.
    if (!ground) return;
    if (CMissionList* missions = GMissionList())
        missions->AddSanctions(map->name.CStr(), sceneTemplate->name.CStr(), ground->name.CStr());
    FireStoryTriggers(*this);
    CFraction* enemy = FractionOf(defender);
    // No enemy fraction gives 0, which is neither peace (2) nor alliance (3), so enemy is not null
    // where its status is changed below.
    const int relationship = enemy ? enemy->GetRelationshipType() : 0;
    const CRelationshipStatusList* statuses = GetRelationshipStatusList();
    // Attacking a side the player has peace or an alliance with puts that relationship at the wild
    // war status, whether the battle was won or lost.
    if ((type == mtAttack || type == mtDefense) && attacker == gsHuman && statuses &&
        (relationship == kRelationshipPeace || relationship == kRelationshipAlliance))
        enemy->SetRelationshipStatus(statuses->GetWildWarIndex(), true, true);
    if (type == mtGateDefense || type == mtGateDestroy)
        if (CTerritory* territory = MissionTerritory(*this)) territory->hasGateDefenseMission = false;
    ResolveArrivals();
}

// Decides what one fought landing means for the others of its kind. While the arriving side owns
// too little, the landings not fought go to it without a battle; otherwise this landing is simply
// finished. The result of the battle itself is applied later by the caller.
void CMissionListItem::ResolveArrivals()
{
    const CMissionList* missions = GMissionList();
    const int self = missions ? missions->IndexOf(*this) : -1;
    if (type == mtFeralsArrive) {
        ArrivalFinished(false);
    } else if (type == mtRetExpeditionArrive) {
        const std::vector<int> arrivals = ActiveMissions(mtRetExpeditionArrive);
        // Two landings and no land yet: the other one succeeds. With arrivals {4, 7}, finishing 4
        // loses 7, and finishing 7 loses 4.
        if (arrivals.size() == 2 && TerritoriesOwnedBy(gsRetExpedition) == 0)
            LoseArrival(arrivals[0] != self ? arrivals[0] : arrivals[1]);
        else
            ArrivalFinished(false);
    } else if (type == mtVeskaranArrive) {
        std::vector<int> arrivals = ActiveMissions(mtVeskaranArrive);
        const int owned = TerritoriesOwnedBy(gsVeskaran);
        // Three landings and no land yet: both others succeed. With arrivals {2, 5, 6} and 5 just
        // fought, erasing 5 leaves 2 and 6 at positions 0 and 1.
        if (arrivals.size() == 3 && owned == 0) {
            std::erase(arrivals, self);
            LoseArrival(arrivals[0]);
            LoseArrival(arrivals[1]);
            VeskaranCaptureStep();
        } else if (arrivals.size() == 2 && owned == 1) {
            LoseArrival(arrivals[0] != self ? arrivals[0] : arrivals[1]);
            VeskaranCaptureStep();
        } else {
            ArrivalFinished(false);
        }
    }
}

// On a two-phase map the first win only starts the second phase: the mission stays active and
// nothing is rewarded. The next call finds firstPhasePassed set and runs the full ending.
void CMissionListItem::MissionWon()
{
    if (IsTwoPhaseMap() && !firstPhasePassed) {
        firstPhasePassed = true;
        dayTime = 1;
        GStratShell().RunCommand(kCommandSecondPhase, 0, 0);
        return;
    }
    // Must precede End: once this mission were msWin, ResolveArrivals would count one active
    // arrival too few and take another branch.
    EndMissionCommon();
    End(msWin);
    CTerritory* territory = MissionTerritory(*this);
    if (type == mtAttack && territory) {
        // Asked while the territory still has its old owner, before SetOwner below.
        if (IsMainBaseTerritoryOf(gsRetExpedition, territoryOffs) || IsMainBaseTerritoryOf(gsRetRebel, territoryOffs)) {
            ActivateStoryTrigger("VorekanTech1Prereq");
            ActivateStoryTrigger("VorekanTech2Prereq");
        }
        // A won attack leaves the territory without an owner; it does not become the player's
        // here.
        territory->SetOwner(gsNobody, true);
        territory->SetPlayerWinTimeStamp();
    }
    if (IsObjective(*this, &CObjectiveTypeList::GetCaptureIndex)) {
        ActivateStoryTrigger(captureTriggerStringId.CStr());
        ActivateStoryTrigger("FirstAlienCapture");
    }
    // The rescued person is not added at once; the soldier vehicle is told to bring that character
    // when it arrives.
    if (IsObjective(*this, &CObjectiveTypeList::GetSaveCapturedIndex) ||
        IsObjective(*this, &CObjectiveTypeList::GetSaveCapturedAlienIndex)) {
        if (CVehicleList* vehicles = GVehicleList()) {
            vehicles->soldier.addCharacterOnArrive = true;
            vehicles->soldier.characterName = characterPerson.CStr();
        }
    }
    if (type == mtStory) {
        CFractions* fractions = GFractions();
        if (storyType == kStoryFirstMoon && fractions) {
            fractions->human.FirstMoonPassed();
            fractions->human.SetFirstMoonSuccessful(true);
        }
        if (storyType == kStorySecondMoon && fractions) {
            fractions->human.BothMoonsPassed();
            fractions->human.SetSecondMoonSuccessful(true);
        }
        // Unlike a won attack, a won conquest hands the territory straight to the player.
        if (storyType == kStoryConquest && territory) territory->SetOwner(gsHuman, true);
        if (storyType == kStoryMainGate && fractions) fractions->human.CloseAllGates();
    }
    if (type == mtAquaductAttack) ActivateStoryTrigger("FirstRobotAttackAqueduct");
    CFractions* fractions = GFractions();
    // Winning at a gate closes it only once the gate theory is researched; before that the battle
    // is won but CloseGate is not called.
    if ((type == mtGateDefense || type == mtGateDestroy) && fractions && fractions->ferals.gateTheoryResearched &&
        territory)
        fractions->human.CloseGate(territoryOffs);
}

// The mission type decides the price of defeat. Types not named in the switch get the common
// ending only and keep their state and mark.
void CMissionListItem::MissionLost()
{
    EndMissionCommon();
    switch (type) {
    // In these five types the attacker takes the territory. End comes first, so the mission is no
    // longer active when the owner changes.
    case mtDefense:
    case mtFeralsArrive:
    case mtRetExpeditionArrive:
    case mtVeskaranArrive:
    case mtGateDefense:
        End(msLost);
        LoseTerritory();
        break;
    // Nothing changes hands when these fail.
    case mtAttack:
    case mtGateDestroy: End(msLost); break;
    case mtStory:
        // Other story missions stay active after a defeat, with their mark still shown.
        if (storyType == kStoryFirstGate) End(msLost);
        break;
    case mtExcavationsRetrieve:
        End(msLost);
        // The dig starts over from the current day, and below the item is noted as not retrieved.
        if (CTerritory* territory = MissionTerritory(*this))
            if (const CTimeAndDate* clock = GTimeAndDate()) territory->ResetExcavations(clock->GetVeskarDay());
        if (CFractions* fractions = GFractions()) fractions->robots.SetRetrieved(itemStringId.CStr(), false);
        break;
    default: break;
    }
}

void CMissionListItem::RecordMissionStory()
{
    if (IsStoryPhaseMission()) return;
    // Comes before the checks below, so the next captive is chosen even when the territory has no
    // record.
    if (victory && IsObjective(*this, &CObjectiveTypeList::GetCaptureIndex))
        if (CFraction* enemy = FractionOf(defender)) enemy->NextCaptive();
    const CTerritory* territory = MissionTerritory(*this);
    const SubTerritory* record = territory ? territory->GetTemplate() : nullptr;
    CEntityManager* entities = GEntityManager();
    const CBarracks* barracks = GBarracks();
    if (!record || !entities || !barracks) return;
    // Settled once before the loop; reading the id inside it would turn fame off after the first
    // unit had set it.
    const bool fame = record->name == kFameTerritory && entities->regionFameTerritoryId == -1;
    float best = 0.0f;
    // In a won battle for fame the loop looks for the most experienced unit; in any other battle
    // it looks for the first dead one. A victory that earns fame therefore records no death.
    for (const SUnitDebriefingInfo& entry : debriefingInfo.unitsInfo) {
        const CVYXUnit* unit = barracks->Get(entry.unitId);
        if (!unit || !unit->GetRace() || unit->GetRace()->raceKind == kSkippedRaceKind) continue;
        const SubCharacter* character = unit->GetCharacterTemplate();
        if (victory && fame) {
            // With experiences 10, 30 and 20 the text is filled for the first unit, refilled for
            // the second, and the third is skipped. A unit with 0 never qualifies, because best
            // starts at 0.
            if (entry.soldierExperience <= best) continue;
            if (entities->regionFameTerritoryId == -1) entities->regionFameTerritoryId = record->id;
            if (character)
                db::FillRecordText(entities->regionFameTerritoryName, "%03d::regionfame", character->id, "Character");
            best = entry.soldierExperience;
        } else if (unit->GetHealth().IsDead() && entities->regionDeadTerritoryId == -1) {
            entities->regionDeadTerritoryId = record->id;
            if (character)
                db::FillRecordText(entities->regionDeadTerritoryName, "%03d::regiondead", character->id, "Character");
        }
    }
}
