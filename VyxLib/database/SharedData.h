#pragma once
// The game database: one object that owns every table of the game's rules,
// created by the game context (CreateSharedData), filled by LoadAll and
// reached everywhere through GSharedData, null while none exists, or the
// accessors of TableAccessors.h. Built, read and destroyed on the main
// thread only.
//
// Each table (Tables.h) is a vector of element records in file order (a
// record's index is its position). A table that was never loaded, or whose
// file failed, is empty or holds the records read before the failure.
#include <cstdint>

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/SituationSoundTable.h"
#include "VyxLib/database/Tables.h"
#include "jrxkit/core/timers/PrecisionTimer.h"

class CGUIWndManager;

class CSharedData {
public:
    // One row of the load sequence: the table's file, the loader that reads
    // it, and the table's own writer (its list record's Serialize with empty
    // field name and object flags 1), for tools and tests that write tables.
    struct STableFile {
        const char* path;
        int (CSharedData::*load)(const char* path);
        int (*serialize)(CSharedData& data, int flags, jrx::CMDSArchive& archive);
    };
    static constexpr int kTables = 65;
    // The tables in the order LoadAll reads them.
    static const STableFile kTableFiles[kTables];

    // Every table empty; draws the database generator from `gui` (see
    // CDatabaseRandomKeeper). Reads no file.
    explicit CSharedData(CGUIWndManager* gui);
    CSharedData(const CSharedData&) = delete;
    CSharedData& operator=(const CSharedData&) = delete;

    // Reads the 65 tables in the order of kTableFiles through their loaders,
    // then runs the link passes and the two post passes. Loading is lenient:
    // a table that fails keeps what it read and the next is loaded; each
    // failure is logged once with the file name and the loader's code.
    // Returns the number of tables that failed.
    int LoadAll();

    // The loaders: each reads its table's file `path` from the global file
    // system with object flags 1 and returns LoadFromFile's result (0, or
    // the negative code of the record scheme; -1 for a file that cannot be
    // opened, which leaves the table as it was).
    int LoadTerritory(const char* path) { return LoadTable(territory, path); }
    int LoadTerritorySlotName(const char* path) { return LoadTable(territorySlotName, path); }
    int LoadMeeting(const char* path) { return LoadTable(meeting, path); }
    int LoadMeetingitem(const char* path) { return LoadTable(meetingitem, path); }
    int LoadItemTemplate(const char* path) { return LoadTable(itemTemplate, path); }
    int LoadDmgtype(const char* path) { return LoadTable(dmgtype, path); }
    int LoadNormalslot(const char* path) { return LoadTable(normalslot, path); }
    int LoadShape(const char* path) { return LoadTable(shape, path); }
    int LoadEquiphandlinggroup(const char* path) { return LoadTable(equiphandlinggroup, path); }
    int LoadEquipmenttype(const char* path) { return LoadTable(equipmenttype, path); }
    int LoadMovementtype(const char* path) { return LoadTable(movementtype, path); }
    int LoadWeaponorigin(const char* path) { return LoadTable(weaponorigin, path); }
    int LoadWeaponmode(const char* path) { return LoadTable(weaponmode, path); }
    int LoadConstant(const char* path) { return LoadTable(constants, path); }
    int LoadPGraphic(const char* path) { return LoadTable(pGraphic, path); }
    int LoadBuilding(const char* path) { return LoadTable(building, path); }
    int LoadEntity(const char* path) { return LoadTable(entity, path); }
    int LoadEntitytype(const char* path) { return LoadTable(entitytype, path); }
    int LoadTechnologyorigin(const char* path) { return LoadTable(technologyorigin, path); }
    int LoadTechnology(const char* path) { return LoadTable(technology, path); }
    int LoadTrigger(const char* path) { return LoadTable(trigger, path); }
    int LoadTriggertype(const char* path) { return LoadTable(triggertype, path); }
    int LoadSourcelevel(const char* path) { return LoadTable(sourcelevel, path); }
    int LoadSource(const char* path) { return LoadTable(source, path); }
    int LoadStation(const char* path) { return LoadTable(station, path); }
    int LoadStationtype(const char* path) { return LoadTable(stationtype, path); }
    int LoadEquipifacecategory(const char* path) { return LoadTable(equipifacecategory, path); }
    int LoadFaction(const char* path) { return LoadTable(faction, path); }
    int LoadAddonslot(const char* path) { return LoadTable(addonslot, path); }
    int LoadEffect(const char* path) { return LoadTable(effect, path); }
    int LoadEffecttype(const char* path) { return LoadTable(effecttype, path); }
    int LoadEffectgroup(const char* path) { return LoadTable(effectgroup, path); }
    int LoadSituation(const char* path) { return LoadTable(situation, path); }
    int LoadBusinessitem(const char* path) { return LoadTable(businessitem, path); }
    int LoadDiplomacycontract(const char* path) { return LoadTable(diplomacycontract, path); }
    int LoadRelationshipstatus(const char* path) { return LoadTable(relationshipstatus, path); }
    int LoadVehicle(const char* path) { return LoadTable(vehicle, path); }
    int LoadTerritoryslot(const char* path) { return LoadTable(territoryslot, path); }
    int LoadTerritoryslottype(const char* path) { return LoadTable(territoryslottype, path); }
    int LoadMaterial(const char* path) { return LoadTable(material, path); }
    int LoadTutorialWindow(const char* path) { return LoadTable(tutorialWindow, path); }
    int LoadMiscellaneousText(const char* path) { return LoadTable(miscellaneousText, path); }
    int LoadTerraintype(const char* path) { return LoadTable(terraintype, path); }
    int LoadObjectivetype(const char* path) { return LoadTable(objectivetype, path); }
    int LoadMap(const char* path) { return LoadTable(map, path); }
    int LoadGroundtype(const char* path) { return LoadTable(groundtype, path); }
    int LoadPlacepurposestype(const char* path) { return LoadTable(placepurposestype, path); }
    int LoadScenetemplate(const char* path) { return LoadTable(scenetemplate, path); }
    int LoadAttribute(const char* path) { return LoadTable(attribute, path); }
    int LoadAtomicskill(const char* path) { return LoadTable(atomicskill, path); }
    int LoadAtomicskilltype(const char* path) { return LoadTable(atomicskilltype, path); }
    int LoadDetectiongroup(const char* path) { return LoadTable(detectiongroup, path); }
    int LoadEnemyunittype(const char* path) { return LoadTable(enemyunittype, path); }
    int LoadEnemyunit(const char* path) { return LoadTable(enemyunit, path); }
    int LoadExperiencelevel(const char* path) { return LoadTable(experiencelevel, path); }
    int LoadFamily(const char* path) { return LoadTable(family, path); }
    int LoadCharacter(const char* path) { return LoadTable(character, path); }
    int LoadRace(const char* path) { return LoadTable(race, path); }
    int LoadSkill(const char* path) { return LoadTable(skill, path); }
    int LoadSubrace(const char* path) { return LoadTable(subrace, path); }
    int LoadTraining(const char* path) { return LoadTable(training, path); }
    int LoadVisibilitytype(const char* path) { return LoadTable(visibilitytype, path); }
    int LoadSquadtype(const char* path) { return LoadTable(squadtype, path); }
    int LoadSquad(const char* path) { return LoadTable(squad, path); }
    int LoadSnipertarget(const char* path) { return LoadTable(snipertarget, path); }

    // The link passes of LoadAll: the tables' string ids become positions
    // in the tables they name (-1 for a name no record bears), records
    // learn who names them, and buildings, item templates, technologies and
    // story entities take their shown names. Runs on whatever the tables
    // hold; public for tools and tests that fill the tables in memory.
    void RunLinkPasses();

    // Replaces `stamp`, a stamp of CPrecisionTimer::ReadStamp taken earlier,
    // by the ticks elapsed since it; returns that time in microseconds.
    float ElapsedMicroseconds(int64_t& stamp) const { return static_cast<float>(timer.Elapsed(stamp)); }

    // The getters the strategic scripts call.
    const CObjectiveTypeList& GetObjectiveTypeList() const { return objectivetype; }
    const CPlacePurposeTypeList& GetPlacePurposeTypeList() const { return placepurposestype; }

    // The tables, in construction order (destroyed in reverse).
    CTerritoryTemplateList territory;
    CTerritorySlotTypeList territorySlotName;
    CItemTemplateList itemTemplate;
    CMeetingList meeting;
    CMeetingItemList meetingitem;
    CDmgTypeList dmgtype;
    CNormalSlotList normalslot;
    CShapeList shape;
    CEquipHandlingGroupList equiphandlinggroup;
    CEquipmentTypeList equipmenttype;
    CMovementTypeList movementtype;
    CWeaponOriginList weaponorigin;
    CWeaponModeList weaponmode;
    CEntityList entity;
    CEntityTypeList entitytype;
    CTriggerList trigger;
    CTriggerTypeList triggertype;
    CSourceLevelList sourcelevel;
    CSourceList source;
    CFactionList faction;
    CEffectList effect;
    CEffectTypeList effecttype;
    CEffectGroupList effectgroup;
    CMaterialList material;
    CTutorialWindowList tutorialWindow;
    CMiscellaneousTextList miscellaneousText;
    CPGraphicList pGraphic;
    CConstantList constants;
    CBuildingList building;
    CTechnologyOriginList technologyorigin;
    CTechnologyList technology;
    CStationList station;
    CStationTypeList stationtype;
    CTerrainTypeList terraintype;
    CObjectiveTypeList objectivetype;
    CMapList map;
    CGroundTypeList groundtype;
    CPlacePurposeTypeList placepurposestype;
    CSceneTemplateList scenetemplate;
    CEquipIfaceCategoryList equipifacecategory;
    CAddonSlotList addonslot;
    CBusinessItemList businessitem;
    CDiplomacyContractList diplomacycontract;
    CRelationshipStatusList relationshipstatus;
    CVehicleTemplateList vehicle;
    CTerritorySlotTemplateList territoryslot;
    CTerritoryslottypeList territoryslottype;
    CAtomicSkillList atomicskill;
    CAtomicSkillTypeList atomicskilltype;
    CAttributeList attribute;
    CDetectionGroupList detectiongroup;
    CEnemyUnitTypeList enemyunittype;
    CEnemyUnitList enemyunit;
    CExperienceLevelList experiencelevel;
    CFamilyList family;
    CCharacterList character;
    CRaceList race;
    CSkillList skill;
    CSubRaceList subrace;
    CTrainingList training;
    CVisibilityTypeList visibilitytype;
    CSquadTypeList squadtype;
    CSquadList squad;
    CSituationList situation;
    CSniperTargetList snipertarget;

    CDatabaseRandomKeeper randomKeeper;
    CPrecisionTimer timer;
    CSituationSoundTable situationSounds;

private:
    template <typename Table>
    static int LoadTable(Table& table, const char* path)
    {
        return table.LoadFromFile(nullptr, tvk::CString(path), db::kDBObjectFlags);
    }

    // The steps after the loads and link passes, in LoadAll's order.
    // Post pass 1: the business items' texts.
    void FormatBusinessItemTexts();
    // Post pass 2: the situation sound sets of characters and armours.
    void BuildSituationSounds();
};

// The global database: null while none exists.
CSharedData* GSharedData();
// Destroys an existing database (clearing the global), then constructs a new
// one with `gui` and makes it the global; returns it.
CSharedData* CreateSharedData(CGUIWndManager* gui);
// Destroys the database, if any, and clears the global.
void DestroySharedData();
