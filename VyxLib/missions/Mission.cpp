/*
 * Answers what a battle needs to know about its mission by resolving the stored indexes against
 * the database tables at the time of each call, so no record pointer is kept in the mission.
 * GetMap is the base: the objective, the phase and the scene configuration are worked out from it,
 * and firstPhasePassed decides between a map and its previous map. The text builders draw on the
 * same getters, so the player reads what the battle will use. Serialize saves and loads the raw
 * indexes without checking them; CorrectLoadedIndexes is a separate step for after a load.
 */
#include "VyxLib/missions/Mission.h"

#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/vfs/PathUtils.h"

CMission::CMission()
{
    // Without a faction table the list stays empty, so a reader of fractionInfo has to check its
    // size before indexing by faction.
    const CFactionList* factions = GetFactionList();
    if (factions) fractionInfo.resize(factions->list.size());
}

void CMission::SetTerritoryOffs(int offset)
{
    territoryOffs = offset;
    territoryOffsValid = true;
}

void CMission::SetSlotId(int id)
{
    // The flag is needed because 0, the default slot, cannot be told from a slot that was really
    // set.
    slotId = id;
    slotIdValid = true;
}

void CMission::SetSquadId(int id)
{
    squadId = id;
    squadIdValid = true;
}

void CMission::SetVeskarDaysSinceTheBeginning(int days)
{
    veskarDaysSinceTheBeginning = days;
    // The cast goes through unsigned, so a negative count turns into a huge power: -1 day gives
    // about 4.29 billion, while 30 days give 30.0.
    enemyPower = static_cast<float>(static_cast<unsigned>(days));
}

const SubMap* CMission::GetMap() const
{
    const CMapList* maps = GetMapList();
    return maps ? maps->GetItem(mapIndex) : nullptr;
}

namespace {

// Both ends are checked here because GetObjective hands out a reference and so has no way to say
// "none". With three objectives, positions 0 to 2 pass, and -1 and 3 give null.
const SObjective* ObjectiveOf(const SubMap* map, int position)
{
    if (!map || position < 0 || position >= map->GetObjectiveCount()) return nullptr;
    return &map->GetObjective(position);
}

const SubObjectivetype* ObjectiveTypeAt(int index)
{
    const CObjectiveTypeList* types = GetObjectiveTypeList();
    return types ? types->GetItem(index) : nullptr;
}

}  // namespace

const SObjective* CMission::GetMapObjective() const { return ObjectiveOf(GetMap(), mapObjectiveIndex); }

const SubObjectivetype* CMission::GetObjectiveType() const { return ObjectiveTypeAt(objectiveTypeIndex); }

const SubPlacepurposestype* CMission::GetPlacePurposeType() const
{
    const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList();
    return purposes ? purposes->GetItem(placePurposeTypeIndex) : nullptr;
}

namespace {

// `index` becomes -1 when `table` exists and has no record there; 1 when it changed.
template <typename Table>
int ResetUnknown(const Table* table, int& index)
{
    // An index of -1 is already unset and must not count as a change; a missing table proves
    // nothing about the index, so it is left alone.
    if (index == -1 || !table || table->GetItem(index)) return 0;
    index = -1;
    return 1;
}

}  // namespace

// The map has to be corrected first, since the objective is looked up through it. If mapIndex 90
// names no map and mapObjectiveIndex is 2, the first step sets the map to -1, the objective then
// finds no map and is reset too, and the result is 2.
int CMission::CorrectLoadedIndexes()
{
    int changed = ResetUnknown(GetMapList(), mapIndex);
    if (mapObjectiveIndex != -1 && GetMapList() && !GetMapObjective()) {
        mapObjectiveIndex = -1;
        ++changed;
    }
    changed += ResetUnknown(GetObjectiveTypeList(), objectiveTypeIndex);
    changed += ResetUnknown(GetPlacePurposeTypeList(), placePurposeTypeIndex);
    return changed;
}

bool CMission::IsTwoPhaseMap() const
{
    const SubMap* map = GetMap();
    return !useHackForTactApp && map && map->hasprevious;
}

// Looks only at the map and the phase, not at useHackForTactApp; GetSceneConfigFile and
// GetCurrentMapObjective deal with that flag before they come here.
const SubMap* CMission::GetCurrentMap() const
{
    const SubMap* map = GetMap();
    if (!map || !map->hasprevious || firstPhasePassed) return map;
    const CMapList* maps = GetMapList();
    // The list needs no null check: `map` came out of the same list through GetMap.
    return maps->GetItem(map->previousmapIndex);
}

// mapObjectiveIndex counts in the objectives of the mission's own map, so it means nothing on the
// previous map; the first phase searches that map's list by objective type instead. The result
// points into the map record and is null when the list has no such objective.
const SObjective* CMission::GetCurrentMapObjective() const
{
    if (firstPhasePassed || useHackForTactApp || !IsTwoPhaseMap()) return GetMapObjective();
    const SubMap* current = GetCurrentMap();
    const CObjectiveTypeList* types = GetObjectiveTypeList();
    if (!current || !types) return nullptr;
    for (const SObjective& objective : current->ListOfObjectivetype)
        if (objective.objectivetypeIndex == types->reachIndex) return &objective;
    return nullptr;
}

const SubObjectivetype* CMission::GetCurrentObjectiveType() const
{
    // A mission that names its scene directly relies on its own objectiveTypeIndex; for others the
    // type comes from the map objective, and a missing objective gives null even if
    // objectiveTypeIndex is set.
    if (useHackForTactApp) return GetObjectiveType();
    const SObjective* objective = GetCurrentMapObjective();
    return objective ? ObjectiveTypeAt(objective->objectivetypeIndex) : nullptr;
}

float CMission::GetEffectiveHostility() const
{
    // The two kinds of mission swap phases. With hostility 3 and an explicit place hostility of 7,
    // a two-phase story mission gets 7 before the first phase is passed and 3 after it, whatever
    // its map; another mission on a two-phase map gets 3 first and 7 later. The inner test must
    // stay nested: joined to the outer condition, it would let an unfinished story mission fall
    // into the map's branch and get 3.
    if (type == mtStory && storyType == kTwoPhaseStory) {
        if (firstPhasePassed) return hostility;
    } else if (IsTwoPhaseMap() && !firstPhasePassed) {
        return hostility;
    }
    const SubPlacepurposestype* purpose = GetPlacePurposeType();
    return purpose && purpose->hasexplicithostility ? static_cast<float>(purpose->hostility) : hostility;
}

// `path` is written only on success, so a caller keeps its old value when the answer is false.
bool CMission::GetSceneConfigFile(tvk::CString& path) const
{
    if (useHackForTactApp) {
        if (!tvk::IsRelativePathBelow(tactAppPathToCfg.CStr())) return false;
        path = tactAppPathToCfg;
        return true;
    }
    const SubMap* map = GetCurrentMap();
    if (!map) return false;
    path = map->configfile;
    return true;
}

void CMission::GetHostilityText(tvk::CMLString& out, int a, int b) const
{
    texts::CTextBuilder text;
    text.Formatted("OBJ_EH2", {a, b}).Break();
    using texts::ETextMark;
    if (const SubPlacepurposestype* purpose = GetPlacePurposeType())
        text.Open(ETextMark::kHeading).Text(purpose->localizedName).Close(ETextMark::kHeading).Break();
    // This is the mission's stored objective type, regardless of phase, whereas GetDescription
    // shows the one of the current phase.
    if (const SubObjectivetype* objective = GetObjectiveType())
        text.Open(ETextMark::kName).Text(objective->nameText).Close(ETextMark::kName);
    text.Finish(out);
}

void CMission::GetDescription(tvk::CMLString& out, bool brief, bool danger) const
{
    using texts::ETextMark;
    const SubPlacepurposestype* purpose = GetPlacePurposeType();
    texts::CTextBuilder text = purpose ? texts::CTextBuilder() : texts::CTextBuilder(out);
    if (purpose) text.Open(ETextMark::kHeading).Text(purpose->localizedName).Close(ETextMark::kHeading).Break();
    if (!brief && !isTutorial)
        text.Break().Formatted("OBJ_EH1", {texts::TruncatedInt(GetEffectiveHostility())}).Break();
    if (danger) text.Break().Open(ETextMark::kWarning).Line("OBJ_DANGER").Close(ETextMark::kWarning).Break();
    // During the first phase of a two-phase map this names the "reach" objective, and the text
    // changes once firstPhasePassed is set.
    if (const SubObjectivetype* objective = GetCurrentObjectiveType())
        text.Break().Open(ETextMark::kName).Text(objective->nameText).Close(ETextMark::kName).Break();
    const CMiscellaneousTextList* miscellaneous = GetMiscellaneousTextList();
    // The text is tested before the lookup, so a mission without an additional objective never
    // searches the table and simply omits the section.
    const SubMiscellaneousText* additional =
        miscellaneous && additionalObjective.GetText() ? miscellaneous->Find(additionalObjective.CStr()) : nullptr;
    if (additional)
        text.Break()
            .Open(ETextMark::kHeading)
            .Line("OBJ_CURRENT")
            .Close(ETextMark::kHeading)
            .Break()
            .Open(ETextMark::kNote)
            .Text(additional->text)
            .Close(ETextMark::kNote)
            .Break();
    text.Finish(out);
}

void CMission::ReleaseItems()
{
    CItemManager* manager = GetItemManager();
    // An id listed twice is released twice, matching one use per entry; -1 marks an entry that
    // holds no use.
    for (int id : items)
        if (id != -1 && manager) manager->ReleaseItem(id);
    // Clearing makes a second call harmless, as no use can be given back twice. The list is
    // emptied even when there is no item manager.
    items.clear();
}

int FractionInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "FractionInfo", fieldName, objFlags,
                            jrx::MDSField("technology", technology), jrx::MDSField("population", population),
                            jrx::MDSField("resources", resources));
}

int SUnitDebriefingInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // The quoted names are the keys in the saved record, so "effectivness" has to keep its
    // spelling for existing saves to be read.
    return jrx::MDSRecordOf(this, flags, archive, "CMissionDebriefingInfo", fieldName, objFlags,
                            MDSField("unitId", unitId), MDSField("soldierExperience", soldierExperience),
                            MDSField("sciExperience", sciExperience), MDSField("techExperience", techExperience),
                            MDSField("wasLevelUp", wasLevelUp), MDSField("hitsTaken", hitsTaken),
                            MDSField("hitsDone", hitsDone), MDSField("damageTaken", damageTaken),
                            MDSField("damageDone", damageDone), MDSField("helpsTaken", helpsTaken),
                            MDSField("helpsDone", helpsDone), MDSField("treatmentTaken", treatmentTaken),
                            MDSField("treatmentDone", treatmentDone), MDSField("usedAmmo", usedAmmo),
                            MDSField("effectivness", effectivness), MDSField("killedUnits", killedUnits, true));
}

// The debriefing and its unit entries share the tag: the field a record
// stands under tells them apart.
int CMissionDebriefingInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CMissionDebriefingInfo", fieldName, objFlags,
                            jrx::MDSField("unitsInfo", unitsInfo, true));
}

// The write order is the format's, not the declaration order. The map seed
// comes last: a battle loaded from a save must rebuild the map its records
// refer to, and an older record without it keeps the seed 0 (none).
int CMission::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // The "(int&)" prefixes are part of the saved field names, not casts. soldiersKilled is not
    // among the fields, so a load leaves it as it was in the object.
    return jrx::MDSRecordOf(
        this, flags, archive, "CMission", fieldName, objFlags, MDSField("(int&)type", type),
        MDSField("(int&)storyType", storyType), MDSField("(int&)attacker", attacker),
        MDSField("(int&)defender", defender), MDSField("(int&)dayTime", dayTime),
        MDSField("territoryOffsValid", territoryOffsValid), MDSField("territoryOffs", territoryOffs),
        MDSField("slotIdValid", slotIdValid), jrx::MDSIntegerItemField("slotId", slotId),
        MDSField("squadIdValid", squadIdValid), MDSField("squadId", squadId),
        MDSField("firstPhasePassed", firstPhasePassed), MDSField("enemyPower", enemyPower),
        MDSField("useHackForTactApp", useHackForTactApp), MDSField("tactAppPathToCfg", tactAppPathToCfg),
        MDSField("mapIndex", mapIndex), MDSField("mapObjectiveIndex", mapObjectiveIndex),
        MDSField("objectiveTypeIndex", objectiveTypeIndex), MDSField("placePurposeTypeIndex", placePurposeTypeIndex),
        MDSField("captureTriggerStringId", captureTriggerStringId), MDSField("itemStringId", itemStringId),
        MDSField("(int&)friendlySide", friendlySide), MDSField("characterPerson", characterPerson),
        MDSField("enemyPerson", enemyPerson), MDSField("hostility", hostility), MDSField("victory", victory),
        MDSField("loot", loot), MDSField("windVortexObserved", windVortexObserved),
        MDSField("stoneVortexObserved", stoneVortexObserved), MDSField("humanRobotControlled", humanRobotControlled),
        MDSField("veskarDaysSinceTheBeginning", veskarDaysSinceTheBeginning),
        MDSField("additionalObjective", additionalObjective), jrx::MDSRecordField("debriefingInfo", debriefingInfo),
        MDSField("fractionInfo", fractionInfo, true), MDSField("isTutorial", isTutorial),
        jrx::MDSAsIntField("mapSeed", mapSeed));
}
