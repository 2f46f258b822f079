#pragma once
// The game database: one object that owns every table of the game's rules,
// created by the game context (CreateSharedData), filled by LoadAll and
// reached everywhere through GSharedData, null while none exists. Built,
// read and destroyed on the main thread only.
//
// Each table is a vector of element records in file order (a record's index
// is its position), directly in a CDatabaseTable or as the first member of a
// holder. A table that was never loaded, or whose file failed, is empty or
// holds the records read before the failure.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/services/ItemTemplate.h"
#include "VyxLib/services/StandInRecords.h"
#include "VyxLib/services/TableHolders.h"
#include "jrxkit/core/timers/PrecisionTimer.h"
#include "tvk/object/RandomLcg.h"

class CGUIWndManager;

using CTerritoryTemplateList = db::CDatabaseTable<SubTerritory, "Territory">;
using CTerritorySlotTypeList = db::CDatabaseTable<SubTerritorySlotName, "TerritorySlotName">;

// The item template table releases the weapons' attack sub-records before
// its records go.
struct CItemTemplateTable : CItemTemplateList {
    CItemTemplateTable() = default;
    CItemTemplateTable(const CItemTemplateTable&) = delete;
    CItemTemplateTable& operator=(const CItemTemplateTable&) = delete;
    ~CItemTemplateTable()
    {
        for (SubItemTemplate& item : list) item.Release();
    }
};

// The named-graphics table.
class CPGraphicList : public db::CDatabaseTable<SubPGraphic, "PGraphic"> {
public:
    static constexpr int kCachedFiles = 27;
    // The fixed graphic names whose file names are cached after loading, in order.
    static const char* const kCachedNames[kCachedFiles];

    std::unordered_map<std::string, int> nameIndex;      // record name to index, filled after loading
    std::array<tvk::CString, kCachedFiles> cachedFiles;  // empty until loaded
};

// The constants table and the colour pairs derived from "ColorDark%d" and
// "ColorBright%d" (0 to 7) after loading.
class CConstantList : public db::CDatabaseTable<Constant, "Constant"> {
public:
    struct SColourPair {
        float dark[3];
        float bright[3];
    };
    CConstantList() = default;
    virtual ~CConstantList() = default;

    std::unordered_map<std::string, int> nameIndex;  // filled after loading
    std::vector<SColourPair> colours;                // empty until loaded
};

// Holds the database's generator, drawn from the GUI manager's, and
// publishes it as the process-wide database generator for the tables' random
// picks; deleting the keeper deletes the generator and clears the global.
class CDatabaseRandomKeeper {
public:
    // `gui` null, or a manager without a generator, leaves no generator.
    explicit CDatabaseRandomKeeper(CGUIWndManager* gui);
    ~CDatabaseRandomKeeper();
    CDatabaseRandomKeeper(const CDatabaseRandomKeeper&) = delete;
    CDatabaseRandomKeeper& operator=(const CDatabaseRandomKeeper&) = delete;

private:
    std::unique_ptr<tvk::CRandomLcg> random;
};

// The database generator: null while no database (or no GUI generator) exists.
tvk::CRandomLcg* GetDatabaseRandom();

class CSharedData {
public:
    // Every table empty; draws the database generator from `gui` (see
    // CDatabaseRandomKeeper). Reads no file.
    explicit CSharedData(CGUIWndManager* gui);
    CSharedData(const CSharedData&) = delete;
    CSharedData& operator=(const CSharedData&) = delete;

    // Reads the tables in their fixed order through the loaders. Loading is
    // lenient: a table that fails keeps what it read and the next is loaded;
    // each failure is logged once with the file name and the loader's code.
    // Returns the number of tables that failed.
    int LoadAll();

    // The loaders: each reads its table's file `path` from the global file
    // system with object flags 1 and returns LoadFromFile's result.
    int LoadTerritory(const char* path) { return LoadTable(territory, path); }
    int LoadMeeting(const char* path) { return LoadTable(meeting, path); }
    int LoadMeetingitem(const char* path) { return LoadTable(meetingitem, path); }
    int LoadDmgtype(const char* path) { return LoadTable(dmgtype, path); }
    int LoadWeaponmode(const char* path) { return LoadTable(weaponmode, path); }
    int LoadBuilding(const char* path) { return LoadTable(building, path); }
    int LoadEntity(const char* path) { return LoadTable(entity, path); }
    int LoadTechnologyorigin(const char* path) { return LoadTable(technologyorigin, path); }
    int LoadTechnology(const char* path) { return LoadTable(technology, path); }
    int LoadTrigger(const char* path) { return LoadTable(trigger, path); }
    int LoadSourcelevel(const char* path) { return LoadTable(sourcelevel, path); }
    int LoadSource(const char* path) { return LoadTable(source, path); }
    int LoadStation(const char* path) { return LoadTable(station, path); }
    int LoadEquipifacecategory(const char* path) { return LoadTable(equipifacecategory, path); }
    int LoadFaction(const char* path) { return LoadTable(faction, path); }
    int LoadAddonslot(const char* path) { return LoadTable(addonslot, path); }
    int LoadEffect(const char* path) { return LoadTable(effect, path); }
    int LoadEffecttype(const char* path) { return LoadTable(effecttype, path); }
    int LoadEffectgroup(const char* path) { return LoadTable(effectgroup, path); }
    int LoadBusinessitem(const char* path) { return LoadTable(businessitem, path); }
    int LoadDiplomacycontract(const char* path) { return LoadTable(diplomacycontract, path); }
    int LoadRelationshipstatus(const char* path) { return LoadTable(relationshipstatus, path); }
    int LoadVehicle(const char* path) { return LoadTable(vehicle, path); }
    int LoadTerritoryslot(const char* path) { return LoadTable(territoryslot, path); }
    int LoadTutorialWindow(const char* path) { return LoadTable(tutorialWindow, path); }
    int LoadMiscellaneousText(const char* path) { return LoadTable(miscellaneousText, path); }
    int LoadObjectivetype(const char* path) { return LoadTable(objectivetype, path); }
    int LoadMap(const char* path) { return LoadTable(map, path); }
    int LoadPlacepurposestype(const char* path) { return LoadTable(placepurposestype, path); }
    int LoadAttribute(const char* path) { return LoadTable(attribute, path); }
    int LoadAtomicskill(const char* path) { return LoadTable(atomicskill, path); }
    int LoadEnemyunit(const char* path) { return LoadTable(enemyunit, path); }
    int LoadCharacter(const char* path) { return LoadTable(character, path); }
    int LoadRace(const char* path) { return LoadTable(race, path); }
    int LoadSkill(const char* path) { return LoadTable(skill, path); }
    int LoadTraining(const char* path) { return LoadTable(training, path); }
    int LoadVisibilitytype(const char* path) { return LoadTable(visibilitytype, path); }
    int LoadSquad(const char* path) { return LoadTable(squad, path); }
    int LoadSnipertarget(const char* path) { return LoadTable(snipertarget, path); }
    int LoadItemTemplate(const char* path) { return LoadTable(itemTemplate, path); }
    int LoadSubrace(const char* path) { return LoadTable(subrace, path); }

    // The getters the strategic scripts call.
    const CObjectiveTypeList& GetObjectiveTypeList() const { return objectivetype; }
    const CPlacePurposeTypeList& GetPlacePurposeTypeList() const { return placepurposestype; }

    // The tables, in construction order (destroyed in reverse).
    CTerritoryTemplateList territory;
    CTerritorySlotTypeList territorySlotName;
    CItemTemplateTable itemTemplate;
    db::CDatabaseTable<SubMeeting, "Meeting"> meeting;
    db::CDatabaseTable<SubMeetingitem, "Meetingitem"> meetingitem;
    db::CDatabaseTable<SubDmgtype, "Dmgtype", db::kAfterLoad> dmgtype;
    db::CDatabaseTable<SubNormalslot, "Normalslot"> normalslot;
    db::CDatabaseTable<SubShape, "Shape"> shape;
    db::CDatabaseTable<SubEquiphandlinggroup, "Equiphandlinggroup"> equiphandlinggroup;
    db::CDatabaseTable<SubEquipmenttype, "Equipmenttype"> equipmenttype;
    db::CDatabaseTable<SubMovementtype, "Movementtype"> movementtype;
    db::CDatabaseTable<SubWeaponorigin, "Weaponorigin"> weaponorigin;
    db::CDatabaseTable<SubWeaponmode, "Weaponmode", db::kAfterLoad> weaponmode;
    db::CDatabaseTable<SubEntity, "Entity", db::kAfterLoad> entity;
    db::CDatabaseTable<SubEntitytype, "Entitytype"> entitytype;
    db::CDatabaseTable<SubTrigger, "Trigger"> trigger;
    db::CDatabaseTable<SubTriggertype, "Triggertype"> triggertype;
    db::CDatabaseTable<SubSourcelevel, "Sourcelevel"> sourcelevel;
    db::CDatabaseTable<SubSource, "Source"> source;
    db::CDatabaseTable<SubFaction, "Faction", db::kAfterLoad> faction;
    db::CDatabaseTable<SubEffect, "Effect", db::kAfterLoad> effect;
    db::CDatabaseTable<SubEffecttype, "Effecttype", db::kAfterLoad> effecttype;
    db::CDatabaseTable<SubEffectgroup, "Effectgroup", db::kAfterLoad> effectgroup;
    db::CDatabaseTable<SubMaterial, "Material"> material;
    CTutorialWindowList tutorialWindow;
    CMiscellaneousTextList miscellaneousText;
    CPGraphicList pGraphic;
    CConstantList constants;
    CBuildingList building;
    db::CDatabaseTable<SubTechnologyorigin, "Technologyorigin", db::kAfterLoad> technologyorigin;
    db::CDatabaseTable<SubTechnology, "Technology"> technology;
    db::CDatabaseTable<SubStation, "Station", db::kAfterLoad> station;
    db::CDatabaseTable<SubStationtype, "Stationtype"> stationtype;
    db::CDatabaseTable<SubTerraintype, "Terraintype"> terraintype;
    CObjectiveTypeList objectivetype;
    db::CDatabaseTable<SubMap, "Map"> map;
    db::CDatabaseTable<SubGroundtype, "Groundtype"> groundtype;
    CPlacePurposeTypeList placepurposestype;
    db::CDatabaseTable<SubScenetemplate, "Scenetemplate"> scenetemplate;
    db::CDatabaseTable<SubEquipifacecategory, "Equipifacecategory"> equipifacecategory;
    db::CDatabaseTable<SubAddonslot, "Addonslot"> addonslot;
    db::CDatabaseTable<SubBusinessitem, "Businessitem"> businessitem;
    db::CDatabaseTable<SubDiplomacycontract, "Diplomacycontract"> diplomacycontract;
    db::CDatabaseTable<SubRelationshipstatus, "Relationshipstatus"> relationshipstatus;
    db::CDatabaseTable<SubVehicle, "Vehicle"> vehicle;
    db::CDatabaseTable<SubTerritoryslot, "Territoryslot"> territoryslot;
    db::CDatabaseTable<SubTerritoryslottype, "Territoryslottype"> territoryslottype;
    db::CDatabaseTable<SubAtomicskill, "Atomicskill", db::kAfterLoad> atomicskill;
    db::CDatabaseTable<SubAtomicskilltype, "Atomicskilltype"> atomicskilltype;
    db::CDatabaseTable<SubAttribute, "Attribute", db::kAfterLoad> attribute;
    db::CDatabaseTable<SubDetectiongroup, "Detectiongroup"> detectiongroup;
    db::CDatabaseTable<SubEnemyunittype, "Enemyunittype"> enemyunittype;
    db::CDatabaseTable<SubEnemyunit, "Enemyunit", db::kAfterLoad> enemyunit;
    db::CDatabaseTable<SubExperiencelevel, "Experiencelevel"> experiencelevel;
    db::CDatabaseTable<SubFamily, "Family"> family;
    db::CDatabaseTable<SubCharacter, "Character", db::kAfterLoad> character;
    db::CDatabaseTable<Race, "Race", db::kAfterLoad> race;
    db::CDatabaseTable<Skill, "Skill", db::kAfterLoad> skill;
    CSubRaceList subrace;
    db::CDatabaseTable<SubTraining, "Training", db::kAfterLoad> training;
    db::CDatabaseTable<SubVisibilitytype, "Visibilitytype", db::kAfterLoad> visibilitytype;
    db::CDatabaseTable<SubSquadtype, "Squadtype"> squadtype;
    db::CDatabaseTable<SubSquad, "Squad", db::kAfterLoad> squad;
    db::CDatabaseTable<SubSituation, "Situation"> situation;
    db::CDatabaseTable<SubSnipertarget, "Snipertarget", db::kAfterLoad> snipertarget;

    CDatabaseRandomKeeper randomKeeper;
    CPrecisionTimer timer;
    CSituationSoundLists situationSounds;

private:
    template <typename Table>
    static int LoadTable(Table& table, const char* path)
    {
        return table.LoadFromFile(nullptr, tvk::CString(path), db::kDBObjectFlags);
    }
};

// The global database: null while none exists.
CSharedData* GSharedData();
// Destroys an existing database (clearing the global), then constructs a new
// one with `gui` and makes it the global; returns it.
CSharedData* CreateSharedData(CGUIWndManager* gui);
// Destroys the database, if any, and clears the global.
void DestroySharedData();

// The tables of the global database; null while none exists.
CTerritoryTemplateList* GetTerritoryTemplateList();
CTerritorySlotTypeList* GetTerritorySlotTypeList();
CItemTemplateTable* GetItemTemplateList();
db::CDatabaseTable<SubMeeting, "Meeting">* GetMeetingList();
db::CDatabaseTable<SubMeetingitem, "Meetingitem">* GetMeetingItemList();
db::CDatabaseTable<SubDmgtype, "Dmgtype", db::kAfterLoad>* GetDmgTypeList();
db::CDatabaseTable<SubNormalslot, "Normalslot">* GetNormalSlotList();
db::CDatabaseTable<SubShape, "Shape">* GetShapeList();
db::CDatabaseTable<SubEquiphandlinggroup, "Equiphandlinggroup">* GetEquipHandlingGroupList();
db::CDatabaseTable<SubEquipmenttype, "Equipmenttype">* GetEquipmentTypeList();
db::CDatabaseTable<SubMovementtype, "Movementtype">* GetMovementTypeList();
db::CDatabaseTable<SubWeaponorigin, "Weaponorigin">* GetWeaponOriginList();
db::CDatabaseTable<SubWeaponmode, "Weaponmode", db::kAfterLoad>* GetWeaponModeList();
db::CDatabaseTable<SubEntity, "Entity", db::kAfterLoad>* GetEntityList();
db::CDatabaseTable<SubTrigger, "Trigger">* GetTriggerList();
db::CDatabaseTable<SubTriggertype, "Triggertype">* GetTriggerTypeList();
db::CDatabaseTable<SubSourcelevel, "Sourcelevel">* GetSourceLevelList();
db::CDatabaseTable<SubSource, "Source">* GetSourceList();
db::CDatabaseTable<SubFaction, "Faction", db::kAfterLoad>* GetFactionList();
db::CDatabaseTable<SubEffect, "Effect", db::kAfterLoad>* GetEffectList();
db::CDatabaseTable<SubEffecttype, "Effecttype", db::kAfterLoad>* GetEffectTypeList();
CTutorialWindowList* GetTutorialWindowList();
CMiscellaneousTextList* GetMiscellaneousTextList();
CPGraphicList* GetPGraphicList();
CConstantList* GetConstants();
CBuildingList* GetBuildingList();
db::CDatabaseTable<SubTechnologyorigin, "Technologyorigin", db::kAfterLoad>* GetTechnologyOriginList();
db::CDatabaseTable<SubTechnology, "Technology">* GetTechnologyList();
db::CDatabaseTable<SubStation, "Station", db::kAfterLoad>* GetStationList();
db::CDatabaseTable<SubStationtype, "Stationtype">* GetStationTypeList();
db::CDatabaseTable<SubTerraintype, "Terraintype">* GetTerrainTypeList();
CObjectiveTypeList* GetObjectiveTypeList();
db::CDatabaseTable<SubMap, "Map">* GetMapList();
db::CDatabaseTable<SubGroundtype, "Groundtype">* GetGroundTypeList();
CPlacePurposeTypeList* GetPlacePurposeTypeList();
db::CDatabaseTable<SubScenetemplate, "Scenetemplate">* GetSceneTemplateList();
db::CDatabaseTable<SubEquipifacecategory, "Equipifacecategory">* GetEquipIfaceCategoryList();
db::CDatabaseTable<SubAddonslot, "Addonslot">* GetAddonSlotList();
db::CDatabaseTable<SubBusinessitem, "Businessitem">* GetBusinessItemList();
db::CDatabaseTable<SubDiplomacycontract, "Diplomacycontract">* GetDiplomacyContractList();
db::CDatabaseTable<SubRelationshipstatus, "Relationshipstatus">* GetRelationshipStatusList();
db::CDatabaseTable<SubVehicle, "Vehicle">* GetVehicleList();
db::CDatabaseTable<SubTerritoryslot, "Territoryslot">* GetTerritorySlotList();
db::CDatabaseTable<SubAtomicskill, "Atomicskill", db::kAfterLoad>* GetAtomicSkillList();
db::CDatabaseTable<SubAttribute, "Attribute", db::kAfterLoad>* GetAttributeList();
db::CDatabaseTable<SubEnemyunit, "Enemyunit", db::kAfterLoad>* GetEnemyUnitList();
db::CDatabaseTable<SubFamily, "Family">* GetFamilyList();
db::CDatabaseTable<SubCharacter, "Character", db::kAfterLoad>* GetCharacterList();
db::CDatabaseTable<Race, "Race", db::kAfterLoad>* GetRaceList();
db::CDatabaseTable<Skill, "Skill", db::kAfterLoad>* GetSkillList();
CSubRaceList* GetSubRaceList();
db::CDatabaseTable<SubVisibilitytype, "Visibilitytype", db::kAfterLoad>* GetVisibilityTypeList();
db::CDatabaseTable<SubSituation, "Situation">* GetSituationList();
