// Processing of the strategic messages: resolve the indices, then log the
// event and ask for its advisor speech. Territory, diplomacy and water
// messages log before they speak; the other kinds speak first.
#include <string_view>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/AdvisorSpeech.h"
#include "StratGameLib/messages/Msg.h"
#include "StratGameLib/messages/MsgTargets.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/fractions/Fractions.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/database/Vehicle.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// A topic of the message options, or forced: pause and speak whatever the options say.
constexpr int kForced = -1;

// One row's speech: the meeting item, the options topic and the go-to kind.
struct SSpeech {
    const char* item;
    // An EStratEvent value or kForced; it is an int so that it can hold both.
    int topic;
    EGoToButton goTo;
};

// Turns the options topic into the pause and speech switches and passes the item on. The topic's
// log switch is not applied here; a message that obeys it asks LogSwitch itself.
void Speak(const SSpeech& speech, const CGeoPoint* point = nullptr)
{
    // kForced is tested before the cast because -1 is no topic that could be looked up in the
    // options.
    const SStratEventSwitches switches = speech.topic == kForced
                                             ? SStratEventSwitches{true, true, true}
                                             : GetStratEventSwitches(static_cast<EStratEvent>(speech.topic));
    PlayAdvisorSpeech(switches.pause, switches.speech, speech.item, speech.goTo, point);
}

void Log(const char* event, std::initializer_list<LogValue> values)
{
    // Without a logger the entry is dropped, and the message's speech is unaffected.
    if (Logger* logger = GLogger()) logger->AddEvent(event, 0, values);
}

// The view owns no characters, so it may be used only while the text behind it lives, as within
// one Log call.
std::u16string_view Text(const tvk::CMLString& text) { return text.GetWide().CStr(); }

bool LogSwitch(EStratEvent topic) { return GetStratEventSwitches(topic).log; }

}  // namespace

void CMsgVehicle::Process()
{
    // The type is resolved when the message is processed, not when it was queued. If no available
    // vehicle comes back, there is neither speech nor entry.
    const SubVehicle* record = msg_targets::AvailableVehicle(vehicleType);
    if (!record) return;
    Speak({"AdvisorVehicleReturn", seVehicleReturn, gbNone});
    Log("E_VEHICLE_RETURN", {Text(record->nameText)});
}

void CMsgWater::Process()
{
    // Both water speeches are forced, so the message options cannot silence them.
    static const SSpeech kSuspend{"AdvisorWaterSuspend", kForced, gbNone};
    static const SSpeech kRenewal{"AdvisorWaterRenewal", kForced, gbNone};
    switch (subtype) {
    case 0:
        Log("E_WATER_SUSPEND", {value});
        Speak(kSuspend);
        break;
    case 1:
        Log("E_WATER_RENEWAL", {});
        Speak(kRenewal);
        break;
    case 2:
        // Subtype 2 never speaks. A value of 3 repeats the E_WATER_SUSPEND entry with 3, while 0
        // writes no entry and marks the human side as out of water.
        if (value != 0) {
            Log("E_WATER_SUSPEND", {value});
        } else if (CFractions* fractions = GFractions()) {
            // The next tick's end-of-game check ends the game.
            fractions->human.SetOutOfWater();
        }
        break;
    default: break;
    }
}

void CMsgBuilding::Process()
{
    const CBase* base = GBase();
    // The message carries just an id, so the building may be gone by now. Each step of the chain
    // passes null on, and the single test below covers all of them.
    const CBasePlatBuilding* building = base ? base->GetBuildingById(id) : nullptr;
    const SubBuilding* record = building ? building->GetTemplate() : nullptr;
    if (!record) return;
    Speak({"AdvisorBuildingFinished", seBuildingCompleted, gbBase});
    // An empty `upgradebuilding` marks a building in its own right; a filled one makes the entry
    // report an upgrade. The speech is the same for both.
    Log(record->upgradebuilding.GetLength() == 0 ? "E_FINISH_BUILDING" : "E_UPGRADE_BUILDING",
        {Text(record->GetName())});
}

void CMsgResource::Process()
{
    // Subtype 0 is an increase and 1 a decrease. Other values must stop here, since the code below
    // treats whatever is not 0 as a decrease.
    if (subtype != 0 && subtype != 1) return;
    const CResource* resource = msg_targets::Resource(resourceType);
    const SubSource* source = resource ? resource->GetSourceRecord() : nullptr;
    const SubSourcelevel* level = resource ? resource->GetSourceLevelRecord() : nullptr;
    // Both records are required before anything is spoken, because the entry names the source and
    // its level.
    if (!source || !level) return;
    const bool increase = subtype == 0;
    // Spoken ahead of the stop test below, so a supply that falls to nothing is still announced as
    // a decrease.
    Speak({increase ? "AdvisorMaterialIncrease" : "AdvisorMaterialDecrease", seMaterialChange, gbOverview});
    // A supply that falls to nothing has stopped, which a level's name
    // ("None") does not say; the water's stop has a line of its own that
    // tells how long the store lasts.
    if (!increase && level->levelKind == 0) {
        // Water leaves without an entry here, since CMsgWater writes its own E_WATER_SUSPEND.
        if (source->sourceKind != skWater) Log("E_MATERIAL_STOPPED", {Text(source->nameText)});
        return;
    }
    Log(increase ? "E_MATERIAL_INCREASE" : "E_MATERIAL_DECREASE", {Text(source->nameText), Text(level->nameText)});
}

void CMsgDevice::Process()
{
    if (subtype != 0 && subtype != 1) return;
    const CTerritory* owner = msg_targets::Territory(territory);
    // Territory and slot are resolved in turn. A missing territory, slot or station record ends
    // the message before it speaks.
    const CTerritorySlot* station = owner ? msg_targets::Slot(*owner, slot) : nullptr;
    const SubStation* record = station ? station->GetStationTemplate() : nullptr;
    if (!record) return;
    if (subtype == 0) {
        // gbEvent needs a point, so the station's position goes along for the go-to button.
        Speak({"AdvisorStationFinished", seBuildingCompleted, gbEvent}, &station->GetPosition());
        Log("E_FINISH_STATION", {Text(owner->GetName()), Text(record->localizedName)});
    } else {
        Speak({"AdvisorStationUpgraded", seBuildingCompleted, gbEvent}, &station->GetPosition());
        // The upgrade entry carries the station's name alone, while the finish entry puts the
        // territory's name before it. The order of the values is part of what each event receives.
        Log("E_UPGRADE_STATION", {Text(record->localizedName)});
    }
}

void CMsgTerritory::Process()
{
    struct SRow {
        const char* event;
        SSpeech speech;
    };
    // Indexed directly by subtype, so the rows must keep the order of the mtt values. A new value
    // before mttLast needs a row at its place; otherwise the array is filled up with null names.
    static const SRow kRows[mttLast] = {
        {"E_TERRITORY_EXPLORED", {"AdvisorTerritoryExplored", seFriendActivity, gbEvent}},
        {"E_TERRITORY_FLOODED", {"AdvisorTerritoryFlooded", kForced, gbEvent}},
        {"E_TERRITORY_FRACTION", {"AdvisorTerritoryFraction", seEnemyActivity, gbEvent}},
        {"E_TERRITORY_LOST", {"AdvisorTerritoryLost", seHumanBaseLost, gbEvent}},
        {"E_TERRITORY_OCCUPIED", {"AdvisorTerritoryOccupied", seFriendActivity, gbEvent}},
        {"E_TERRITORY_OPEN", {"AdvisorTerritoryOpen", seFriendActivity, gbEvent}},
    };
    const CTerritory* subject = msg_targets::Territory(territory);
    // The range test has to come before kRows is indexed.
    if (!subject || subtype < 0 || subtype >= mttLast) return;
    const SRow& row = kRows[subtype];
    const tvk::CMLString name = subject->GetName();
    // `shown` is the territory the speech's go-to button leads to; it is the subject unless the
    // subtype is mttExplored.
    const CTerritory* shown = subject;
    if (subtype == mttExplored) {
        // An exploration names two territories: the entry lists the subject first and the second
        // one after it, and the button leads to the second. If the second cannot be resolved,
        // nothing is logged or spoken.
        shown = msg_targets::Territory(secondTerritory);
        if (!shown) return;
        const tvk::CMLString second = shown->GetName();
        Log(row.event, {Text(name), Text(second)});
    } else if (subtype == mttFraction) {
        const SubFaction* faction = msg_targets::RelatedFaction(side);
        // Returning here also skips the speech, so a fraction message without a faction leaves no
        // trace.
        if (!faction) return;
        Log(row.event, {Text(name), Text(faction->GetNameText())});
    } else {
        Log(row.event, {Text(name)});
    }
    // The position comes from slot 0 of `shown`, so after an exploration it belongs to the second
    // territory.
    const CTerritorySlot* first = msg_targets::Slot(*shown, 0);
    Speak(row.speech, first ? &first->GetPosition() : nullptr);
}

void CMsgPeople::Process()
{
    struct SRow {
        const char* event;
        SSpeech speech;
        int skill;      // the experience record a level needs, -1 for none
        int logSwitch;  // the topic whose Log switch gates the entry, -1 for none
    };
    // Indexed by subtype. Rows 5 to 7 are the level messages and name experience records 0 to 2;
    // `value` is logged for them alone.
    static const SRow kRows[] = {
        {"E_WARD_FORCED", {"AdvisorWardForced", seVehicleReturn, gbPeople}, -1, -1},
        {"E_TEAMMEMBER_NEW", {"AdvisorTeamMemberNew", kForced, gbPeople}, -1, -1},
        {"E_TEAMMEMBER_REMOVE", {"AdvisorTeamMemberRemove", kForced, gbPeople}, -1, -1},
        {"E_FINISH_HEAL", {"AdvisorHealFinished", seHealingCompleted, gbPeople}, -1, -1},
        {"E_FINISH_TRAIN", {"AdvisorTrainFinished", seTrainingCompleted, gbPeople}, -1, seTrainingCompleted},
        {"E_LEVEL_MILITARY", {"AdvisorLevelMilitary", seUnitLevel, gbPeople}, 0, seUnitLevel},
        {"E_LEVEL_SCIENCE", {"AdvisorLevelScience", seUnitLevel, gbPeople}, 1, seUnitLevel},
        {"E_LEVEL_TECHNICAL", {"AdvisorLevelTechnical", seUnitLevel, gbPeople}, 2, seUnitLevel},
    };
    // These two are row numbers of kRows and have to move with their rows when the table changes.
    constexpr int kRemoved = 2;
    constexpr int kTrained = 4;
    if (subtype < 0 || subtype >= static_cast<int>(std::size(kRows))) return;
    const SRow& row = kRows[subtype];
    const CStratUnit* person = msg_targets::Person(unit, subtype == kRemoved);
    CVYXUnit* shared = person ? person->GetUnit() : nullptr;
    // A level row also needs the person's experience record: subtype 6 checks record 1. If it is
    // missing, the message ends without speech or entry.
    if (!shared || (row.skill >= 0 && !shared->GetExperienceMng().GetExperience(row.skill))) return;
    const SubTraining* training = nullptr;
    if (subtype == kTrained) {
        // Looked up before the speech, so that a person without a current training is not
        // announced as trained.
        training = msg_targets::CurrentTraining(*person);
        if (!training) return;
    }
    Speak(row.speech);
    // The log switch is checked after the speech, so turning the log off does not silence the
    // speech. Rows with -1 skip this test and are logged whatever the options say.
    if (row.logSwitch >= 0 && !LogSwitch(static_cast<EStratEvent>(row.logSwitch))) return;
    // The values follow the row: a training adds its name, a level adds `value`, and the rest give
    // the person's name alone. Subtype 6 with value 3 logs E_LEVEL_SCIENCE with the name and 3.
    if (training)
        Log(row.event, {Text(shared->GetName()), Text(training->nameText)});
    else if (row.skill >= 0)
        Log(row.event, {Text(shared->GetName()), value});
    else
        Log(row.event, {Text(shared->GetName())});
}

void CMsgDiplomacy::Process()
{
    // Subtype 0 needs the side's faction for its entry and does nothing without it. Subtype 1
    // names nobody, so it needs no lookup.
    if (subtype == 0) {
        const CFactionList* factions = GetFactionList();
        const SubFaction* faction = factions ? factions->FindBySide(side) : nullptr;
        if (!faction) return;
        Log("E_DIPLOMACY_APPROACH", {Text(faction->GetNameText())});
        Speak({"AdvisorDiplomacyApproach", kForced, gbDiplomacy});
    } else if (subtype == 1) {
        Log("E_POSSIBLE_REQUEST", {});
        Speak({"AdvisorPossibleRequest", kForced, gbDiplomacy});
    }
}

void CMsgManufacture::Process()
{
    if (subtype != 0 && subtype != 1) return;
    const CItemTemplateList* templates = GetItemTemplateList();
    // The template supplies the name for the entry; without it the message ends before it speaks.
    const SubItemTemplate* item = templates ? templates->GetItem(itemOffs) : nullptr;
    if (!item) return;
    const bool completed = subtype == 1;
    // Completed (1) and available (0) use different topics, so the player's options can treat them
    // separately. The go-to button is the same for both.
    Speak(completed ? SSpeech{"AdvisorProductionFinished", seManufacturingCompleted, gbManufacture}
                    : SSpeech{"AdvisorProductionAvailable", seManufacturing, gbManufacture});
    Log(completed ? "E_FINISH_PROD" : "E_AVAIL_PROD", {Text(item->GetName())});
}

void CMsgResearch::Process()
{
    if (subtype != 0 && subtype != 1) return;
    CResearchManager* research = GResearchManager();
    const CResearch* entry = research ? research->GetResearch(researchIndex) : nullptr;
    // The index has to lead to an entry and the entry to a technology; a gap anywhere in the chain
    // ends the message silently.
    const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
    if (!technology) return;
    const bool completed = subtype == 1;
    // As with manufacture, subtype 1 is the completed case and 0 the available one, each under its
    // own options topic.
    Speak(completed ? SSpeech{"AdvisorTechnologyFinished", seResearchCompleted, gbResearch}
                    : SSpeech{"AdvisorTechnologyAvailable", seResearch, gbResearch});
    Log(completed ? "E_FINISH_TECH" : "E_AVAIL_TECH", {Text(technology->GetName())});
}

void CMsgMission::Process()
{
    // kSpeeches and kEvents are parallel tables indexed by subtype. A new kind needs an entry at
    // the same place in both, because the range test below measures kSpeeches alone.
    static const SSpeech kSpeeches[] = {
        {"AdvisorMissionAttackNew", seAttackPossible, gbEvent},
        {"AdvisorMissionDefendNew", seUrgentDefence, gbEvent},
        {"AdvisorMissionSpecialNew", seUrgentDefence, gbEvent},
        {"AdvisorMissionSpecialEnd", seUrgentDefence, gbEvent},
    };
    static const char* const kEvents[] = {"E_MISSION_ATTACK_NEW", "E_MISSION_DEFEND_NEW", "E_MISSION_SPECIAL_NEW",
                                          "E_MISSION_SPECIAL_END"};
    const CMissionList* missions = GMissionList();
    // The list is tested for null before its size is read, and the index for a negative value
    // before it is cast to unsigned.
    if (subtype < 0 || subtype >= static_cast<int>(std::size(kSpeeches)) || !missions || missionIndex < 0 ||
        static_cast<unsigned>(missionIndex) >= missions->Size())
        return;
    const CMissionListItem& mission = missions->At(static_cast<unsigned>(missionIndex));
    const CGeoPoint& point = mission.mark.GetPosition();
    // A mark equal to a default CGeoPoint counts as having no position. The same speech is then
    // given with gbNone, because gbEvent needs a point to go to.
    if (point != CGeoPoint())
        Speak(kSpeeches[subtype], &point);
    else
        Speak({kSpeeches[subtype].item, kSpeeches[subtype].topic, gbNone});
    // The territory matters to the entry alone. A mission whose territory cannot be resolved has
    // already been spoken about by now and just gets no entry.
    if (const CTerritory* territory = msg_targets::Territory(mission.GetTerritoryOffs()))
        Log(kEvents[subtype], {Text(territory->GetName())});
}
