/*
 * Holds the single global database object and fills it in a fixed sequence: the table files in the
 * order of a constant list, then the link passes, then two steps that build on the loaded tables.
 * Each row of the list pairs a path with a member function that loads the table and a plain
 * function that serializes it, so tools can write tables from the same list that drives loading. A
 * failing table is reported and counted but does not stop the sequence. CreateSharedData only
 * constructs the object; LoadAll has to follow before the tables hold anything.
 */
#include "VyxLib/database/SharedData.h"

#include <cstdio>

#include "tvk/report/LogFacility.h"

namespace {

// Owning pointer, written only by CreateSharedData and DestroySharedData. GSharedData hands it out
// without passing on ownership, so callers must not delete it or keep it across either of those
// calls.
CSharedData* gSharedData = nullptr;

// The table is a template argument so that each instantiation is an ordinary function of the same
// signature, whose address fits the serialize member of STableFile.
// SerializeTable<&CSharedData::shape>, for example, works on data.shape.
template <auto Table>
int SerializeTable(CSharedData& data, int flags, jrx::CMDSArchive& archive)
{
    // The empty field name and the object flags are those SaveRecordText passes for a root record
    // by default; the caller chooses between reading and writing through flags alone.
    return (data.*Table).Serialize(flags, archive, tvk::CString(), db::kDBObjectFlags);
}

// A table that fails is named once, so that a broken table does not go
// unnoticed; the game goes on with what was read.
void ReportTableFailure(const char* path, int code)
{
    // Both the facility and its log may be null, and they are tested in that order. Without
    // either, the same line goes to stderr, so the failure still shows.
    const tvk::LogFacility* facility = tvk::LogFacility::GetInstance();
    if (facility && facility->GetLog())
        facility->GetLog()->Printf("game database: \"%s\" failed to load (%d)\n", path, code);
    else
        std::fprintf(stderr, "game database: \"%s\" failed to load (%d)\n", path, code);
}

}  // namespace

// Each table's list step sees only the tables read before it, so the order
// is part of the data: a step that looks at another table needs that table
// above it here.
const CSharedData::STableFile CSharedData::kTableFiles[kTables] = {
    {"Game/Configs/Strategic/Maps/Territory.txt", &CSharedData::LoadTerritory,
     &SerializeTable<&CSharedData::territory>},
    {"Game/Configs/Strategic/TerritorySlotType.txt", &CSharedData::LoadTerritorySlotName,
     &SerializeTable<&CSharedData::territorySlotName>},
    {"Game/Configs/Strategic/Events/Meeting.txt", &CSharedData::LoadMeeting, &SerializeTable<&CSharedData::meeting>},
    {"Game/Configs/Strategic/Events/MeetingItem.txt", &CSharedData::LoadMeetingitem,
     &SerializeTable<&CSharedData::meetingitem>},
    {"Items/Configs/Equipment.txt", &CSharedData::LoadItemTemplate, &SerializeTable<&CSharedData::itemTemplate>},
    {"Items/Configs/DmgType.txt", &CSharedData::LoadDmgtype, &SerializeTable<&CSharedData::dmgtype>},
    {"Items/Configs/NormalSlot.txt", &CSharedData::LoadNormalslot, &SerializeTable<&CSharedData::normalslot>},
    {"Items/Configs/Shape.txt", &CSharedData::LoadShape, &SerializeTable<&CSharedData::shape>},
    {"Items/Configs/EquipHandlingGroup.txt", &CSharedData::LoadEquiphandlinggroup,
     &SerializeTable<&CSharedData::equiphandlinggroup>},
    {"Items/Configs/EquipmentType.txt", &CSharedData::LoadEquipmenttype, &SerializeTable<&CSharedData::equipmenttype>},
    {"Items/Configs/MovementType.txt", &CSharedData::LoadMovementtype, &SerializeTable<&CSharedData::movementtype>},
    {"Items/Configs/WeaponOrigin.txt", &CSharedData::LoadWeaponorigin, &SerializeTable<&CSharedData::weaponorigin>},
    {"Items/Configs/WeaponMode.txt", &CSharedData::LoadWeaponmode, &SerializeTable<&CSharedData::weaponmode>},
    {"Game/Configs/Constant.txt", &CSharedData::LoadConstant, &SerializeTable<&CSharedData::constants>},
    {"Game/Configs/PGraphic.txt", &CSharedData::LoadPGraphic, &SerializeTable<&CSharedData::pGraphic>},
    {"Game/Configs/Strategic/Buildings/Building.txt", &CSharedData::LoadBuilding,
     &SerializeTable<&CSharedData::building>},
    {"Game/Configs/Strategic/Entity/Entity.txt", &CSharedData::LoadEntity, &SerializeTable<&CSharedData::entity>},
    {"Game/Configs/Strategic/Entity/EntityType.txt", &CSharedData::LoadEntitytype,
     &SerializeTable<&CSharedData::entitytype>},
    {"Game/Configs/Strategic/Research/TechnologyOrigin.txt", &CSharedData::LoadTechnologyorigin,
     &SerializeTable<&CSharedData::technologyorigin>},
    {"Game/Configs/Strategic/Research/Technology.txt", &CSharedData::LoadTechnology,
     &SerializeTable<&CSharedData::technology>},
    {"Game/Configs/Strategic/Events/Trigger.txt", &CSharedData::LoadTrigger, &SerializeTable<&CSharedData::trigger>},
    {"Game/Configs/Strategic/Events/TriggerType.txt", &CSharedData::LoadTriggertype,
     &SerializeTable<&CSharedData::triggertype>},
    {"Game/Configs/Strategic/Entity/SourceLevel.txt", &CSharedData::LoadSourcelevel,
     &SerializeTable<&CSharedData::sourcelevel>},
    {"Game/Configs/Strategic/Entity/Source.txt", &CSharedData::LoadSource, &SerializeTable<&CSharedData::source>},
    {"Game/Configs/Strategic/Entity/Station.txt", &CSharedData::LoadStation, &SerializeTable<&CSharedData::station>},
    {"Game/Configs/Strategic/Entity/StationType.txt", &CSharedData::LoadStationtype,
     &SerializeTable<&CSharedData::stationtype>},
    {"Items/Configs/EquipIfaceCategory.txt", &CSharedData::LoadEquipifacecategory,
     &SerializeTable<&CSharedData::equipifacecategory>},
    {"Game/Configs/Strategic/Maps/Faction.txt", &CSharedData::LoadFaction, &SerializeTable<&CSharedData::faction>},
    {"Items/Configs/AddonSlot.txt", &CSharedData::LoadAddonslot, &SerializeTable<&CSharedData::addonslot>},
    {"Items/Configs/Effect.txt", &CSharedData::LoadEffect, &SerializeTable<&CSharedData::effect>},
    {"Items/Configs/EffectType.txt", &CSharedData::LoadEffecttype, &SerializeTable<&CSharedData::effecttype>},
    {"Items/Configs/EffectGroup.txt", &CSharedData::LoadEffectgroup, &SerializeTable<&CSharedData::effectgroup>},
    {"Units/Configs/Situation.txt", &CSharedData::LoadSituation, &SerializeTable<&CSharedData::situation>},
    {"Game/Configs/Strategic/Diplomacy/BusinessItem.txt", &CSharedData::LoadBusinessitem,
     &SerializeTable<&CSharedData::businessitem>},
    {"Game/Configs/Strategic/Diplomacy/DiplomacyContract.txt", &CSharedData::LoadDiplomacycontract,
     &SerializeTable<&CSharedData::diplomacycontract>},
    {"Game/Configs/Strategic/Diplomacy/RelationshipStatus.txt", &CSharedData::LoadRelationshipstatus,
     &SerializeTable<&CSharedData::relationshipstatus>},
    {"Game/Configs/Strategic/Entity/Vehicle.txt", &CSharedData::LoadVehicle, &SerializeTable<&CSharedData::vehicle>},
    {"Game/Configs/Strategic/Maps/TerritorySlot.txt", &CSharedData::LoadTerritoryslot,
     &SerializeTable<&CSharedData::territoryslot>},
    {"Game/Configs/Strategic/Maps/TerritorySlotType.txt", &CSharedData::LoadTerritoryslottype,
     &SerializeTable<&CSharedData::territoryslottype>},
    {"Items/Configs/Material.txt", &CSharedData::LoadMaterial, &SerializeTable<&CSharedData::material>},
    {"Game/Configs/TutorialWindow.txt", &CSharedData::LoadTutorialWindow,
     &SerializeTable<&CSharedData::tutorialWindow>},
    {"Game/Configs/MiscellaneousText.txt", &CSharedData::LoadMiscellaneousText,
     &SerializeTable<&CSharedData::miscellaneousText>},
    {"Game/Configs/Strategic/Maps/TerrainType.txt", &CSharedData::LoadTerraintype,
     &SerializeTable<&CSharedData::terraintype>},
    {"Game/Configs/Strategic/Maps/ObjectiveType.txt", &CSharedData::LoadObjectivetype,
     &SerializeTable<&CSharedData::objectivetype>},
    {"Game/Configs/Strategic/Maps/Map.txt", &CSharedData::LoadMap, &SerializeTable<&CSharedData::map>},
    {"Game/Configs/Strategic/Maps/GroundType.txt", &CSharedData::LoadGroundtype,
     &SerializeTable<&CSharedData::groundtype>},
    {"Game/Configs/Strategic/Maps/PlacePurposesType.txt", &CSharedData::LoadPlacepurposestype,
     &SerializeTable<&CSharedData::placepurposestype>},
    {"Game/Configs/Strategic/Maps/SceneTemplate.txt", &CSharedData::LoadScenetemplate,
     &SerializeTable<&CSharedData::scenetemplate>},
    {"Units/Configs/Attribute.txt", &CSharedData::LoadAttribute, &SerializeTable<&CSharedData::attribute>},
    {"Units/Configs/AtomicSkill.txt", &CSharedData::LoadAtomicskill, &SerializeTable<&CSharedData::atomicskill>},
    {"Units/Configs/AtomicSkillType.txt", &CSharedData::LoadAtomicskilltype,
     &SerializeTable<&CSharedData::atomicskilltype>},
    {"Units/Configs/DetectionGroup.txt", &CSharedData::LoadDetectiongroup,
     &SerializeTable<&CSharedData::detectiongroup>},
    {"Units/Configs/EnemyUnitType.txt", &CSharedData::LoadEnemyunittype, &SerializeTable<&CSharedData::enemyunittype>},
    {"Units/Configs/EnemyUnit.txt", &CSharedData::LoadEnemyunit, &SerializeTable<&CSharedData::enemyunit>},
    {"Units/Configs/ExperienceLevel.txt", &CSharedData::LoadExperiencelevel,
     &SerializeTable<&CSharedData::experiencelevel>},
    {"Units/Configs/Family.txt", &CSharedData::LoadFamily, &SerializeTable<&CSharedData::family>},
    {"Units/Configs/Character.txt", &CSharedData::LoadCharacter, &SerializeTable<&CSharedData::character>},
    {"Units/Configs/Race.txt", &CSharedData::LoadRace, &SerializeTable<&CSharedData::race>},
    {"Units/Configs/Skill.txt", &CSharedData::LoadSkill, &SerializeTable<&CSharedData::skill>},
    {"Units/Configs/SubRace.txt", &CSharedData::LoadSubrace, &SerializeTable<&CSharedData::subrace>},
    {"Units/Configs/Training.txt", &CSharedData::LoadTraining, &SerializeTable<&CSharedData::training>},
    {"Units/Configs/VisibilityType.txt", &CSharedData::LoadVisibilitytype,
     &SerializeTable<&CSharedData::visibilitytype>},
    {"Units/Configs/SquadType.txt", &CSharedData::LoadSquadtype, &SerializeTable<&CSharedData::squadtype>},
    {"Units/Configs/Squad.txt", &CSharedData::LoadSquad, &SerializeTable<&CSharedData::squad>},
    {"Units/Configs/SniperTarget.txt", &CSharedData::LoadSnipertarget, &SerializeTable<&CSharedData::snipertarget>},
};

// Members are built in declaration order, so the tables already exist, empty, when randomKeeper
// receives gui.
CSharedData::CSharedData(CGUIWndManager* gui) : randomKeeper(gui) {}

// The later steps run however many tables failed, so the result is a count for the caller to
// judge: with two bad files out of 65, the other 63 are still loaded and linked, and the call
// returns 2. Zero means that each loader succeeded.
int CSharedData::LoadAll()
{
    int failed = 0;
    for (const STableFile& file : kTableFiles) {
        // Any non-zero code counts as a failure. The code goes into the report and is not kept, so
        // the caller learns how many tables failed but not which.
        if (const int code = (this->*file.load)(file.path)) {
            ReportTableFailure(file.path, code);
            ++failed;
        }
    }
    // Has to wait for the whole loop, because links can point to tables read later: Entity.txt
    // comes before SourceLevel.txt and Source.txt, yet an entity's sources take their kinds from
    // those two tables.
    RunLinkPasses();
    FormatBusinessItemTexts();
    BuildSituationSounds();
    return failed;
}

// The equipment's shown names come from the link passes, so this follows them.
void CSharedData::FormatBusinessItemTexts() { businessitem.FormatEquipmentTexts(itemTemplate); }

// Works from the character, situation and sub-race tables, so it belongs after their loads; run
// earlier, it would build from empty tables.
void CSharedData::BuildSituationSounds()
{
    // Without a global file system the sets cannot be built. They are cleared, so that sets from
    // an earlier LoadAll do not stay beside newly read tables.
    if (tvk::CVirtualFileSystem* fileSystem = tvk::GetGlobalFileSystem())
        situationSounds.Build(character, situation, subrace, *fileSystem);
    else
        situationSounds.Clear();
}

CSharedData* GSharedData() { return gSharedData; }

// The returned pointer is the one the global keeps, so the caller does not own it. Pointers and
// references into a previous database dangle after this call.
CSharedData* CreateSharedData(CGUIWndManager* gui)
{
    DestroySharedData();
    // The global is set only once the constructor has returned, so code that runs during
    // construction gets null from GSharedData. Should the constructor throw, the global stays
    // null, as DestroySharedData left it.
    gSharedData = new CSharedData(gui);
    return gSharedData;
}

void DestroySharedData()
{
    // Deleting null does nothing, so a call without a database has no effect. The global is
    // cleared after the destructor has run: code called from a member's destructor still gets the
    // old pointer from GSharedData, and must not touch members declared after its own, which are
    // already gone.
    delete gSharedData;
    gSharedData = nullptr;
}
