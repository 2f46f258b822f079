#include "VyxLib/database/SharedData.h"

#include <cstdio>

#include "jrxkit/core/services/GUIWndManager.h"
#include "tvk/report/LogFacility.h"

namespace {

CSharedData* gSharedData = nullptr;
tvk::CRandomLcg* gDatabaseRandom = nullptr;

struct STableFile {
    const char* path;
    int (CSharedData::*load)(const char* path);
};

// The tables LoadAll reads, in order.
const STableFile kLoadOrder[] = {
    {"Game/Configs/Strategic/Maps/Territory.txt", &CSharedData::LoadTerritory},
    {"Game/Configs/Strategic/Events/Meeting.txt", &CSharedData::LoadMeeting},
    {"Game/Configs/Strategic/Events/MeetingItem.txt", &CSharedData::LoadMeetingitem},
    {"Items/Configs/DmgType.txt", &CSharedData::LoadDmgtype},
    {"Items/Configs/WeaponMode.txt", &CSharedData::LoadWeaponmode},
    {"Game/Configs/Strategic/Buildings/Building.txt", &CSharedData::LoadBuilding},
    {"Game/Configs/Strategic/Entity/Entity.txt", &CSharedData::LoadEntity},
    {"Game/Configs/Strategic/Research/TechnologyOrigin.txt", &CSharedData::LoadTechnologyorigin},
    {"Game/Configs/Strategic/Research/Technology.txt", &CSharedData::LoadTechnology},
    {"Game/Configs/Strategic/Events/Trigger.txt", &CSharedData::LoadTrigger},
    {"Game/Configs/Strategic/Entity/SourceLevel.txt", &CSharedData::LoadSourcelevel},
    {"Game/Configs/Strategic/Entity/Source.txt", &CSharedData::LoadSource},
    {"Game/Configs/Strategic/Entity/Station.txt", &CSharedData::LoadStation},
    {"Items/Configs/EquipIfaceCategory.txt", &CSharedData::LoadEquipifacecategory},
    {"Game/Configs/Strategic/Maps/Faction.txt", &CSharedData::LoadFaction},
    {"Items/Configs/AddonSlot.txt", &CSharedData::LoadAddonslot},
    {"Items/Configs/Effect.txt", &CSharedData::LoadEffect},
    {"Items/Configs/EffectType.txt", &CSharedData::LoadEffecttype},
    {"Items/Configs/EffectGroup.txt", &CSharedData::LoadEffectgroup},
    {"Game/Configs/Strategic/Diplomacy/BusinessItem.txt", &CSharedData::LoadBusinessitem},
    {"Game/Configs/Strategic/Diplomacy/DiplomacyContract.txt", &CSharedData::LoadDiplomacycontract},
    {"Game/Configs/Strategic/Diplomacy/RelationshipStatus.txt", &CSharedData::LoadRelationshipstatus},
    {"Game/Configs/Strategic/Entity/Vehicle.txt", &CSharedData::LoadVehicle},
    {"Game/Configs/Strategic/Maps/TerritorySlot.txt", &CSharedData::LoadTerritoryslot},
    {"Game/Configs/TutorialWindow.txt", &CSharedData::LoadTutorialWindow},
    {"Game/Configs/MiscellaneousText.txt", &CSharedData::LoadMiscellaneousText},
    {"Game/Configs/Strategic/Maps/ObjectiveType.txt", &CSharedData::LoadObjectivetype},
    {"Game/Configs/Strategic/Maps/Map.txt", &CSharedData::LoadMap},
    {"Game/Configs/Strategic/Maps/PlacePurposesType.txt", &CSharedData::LoadPlacepurposestype},
    {"Units/Configs/Attribute.txt", &CSharedData::LoadAttribute},
    {"Units/Configs/AtomicSkill.txt", &CSharedData::LoadAtomicskill},
    {"Units/Configs/EnemyUnit.txt", &CSharedData::LoadEnemyunit},
    {"Units/Configs/Character.txt", &CSharedData::LoadCharacter},
    {"Units/Configs/Race.txt", &CSharedData::LoadRace},
    {"Units/Configs/Skill.txt", &CSharedData::LoadSkill},
    {"Units/Configs/Training.txt", &CSharedData::LoadTraining},
    {"Units/Configs/VisibilityType.txt", &CSharedData::LoadVisibilitytype},
    {"Units/Configs/Squad.txt", &CSharedData::LoadSquad},
    {"Units/Configs/SniperTarget.txt", &CSharedData::LoadSnipertarget},
};

// A table that fails is named once, so that a broken table does not go
// unnoticed; the game goes on with what was read.
void ReportTableFailure(const char* path, int code)
{
    const tvk::LogFacility* facility = tvk::LogFacility::GetInstance();
    if (facility && facility->GetLog())
        facility->GetLog()->Printf("game database: \"%s\" failed to load (%d)\n", path, code);
    else
        std::fprintf(stderr, "game database: \"%s\" failed to load (%d)\n", path, code);
}

}  // namespace

const char* const CPGraphicList::kCachedNames[kCachedFiles] = {
    "build_aquaduct_source",
    "base_gate",
    "base_beast",
    "base_expedition",
    "base_veskaran",
    "base_rebel",
    "flag_neutral",
    "Flag_beast",
    "Flag_veskarans",
    "Flag_vorek-rebels",
    "Flag_vorek-expedition",
    "mission_long_attack",
    "mission_long_special",
    "mission_urgent_defend",
    "mission_urgent_rebel",
    "mission_urgent_special",
    "3DTacticalCursor",
    "3DAreaMark",
    "DETECTION",
    "CAMERA_LINE",
    "CAMERA_CONTROL",
    "DEAD_UNIT",
    "ENEMY_UNIT",
    "PLAYER_UNIT",
    "ITEM",
    "MARKED_UNIT",
    "MARKED_AREA",
};

CDatabaseRandomKeeper::CDatabaseRandomKeeper(CGUIWndManager* gui)
{
    if (gui) random = gui->NewRandom();
    gDatabaseRandom = random.get();
}

CDatabaseRandomKeeper::~CDatabaseRandomKeeper()
{
    random.reset();
    gDatabaseRandom = nullptr;
}

tvk::CRandomLcg* GetDatabaseRandom() { return gDatabaseRandom; }

CSharedData::CSharedData(CGUIWndManager* gui) : randomKeeper(gui) {}

int CSharedData::LoadAll()
{
    int failed = 0;
    for (const STableFile& file : kLoadOrder) {
        if (const int code = (this->*file.load)(file.path)) {
            ReportTableFailure(file.path, code);
            ++failed;
        }
    }
    return failed;
}

CSharedData* GSharedData() { return gSharedData; }

CSharedData* CreateSharedData(CGUIWndManager* gui)
{
    DestroySharedData();
    gSharedData = new CSharedData(gui);
    return gSharedData;
}

void DestroySharedData()
{
    delete gSharedData;
    gSharedData = nullptr;
}

CTerritoryTemplateList* GetTerritoryTemplateList() { return gSharedData ? &gSharedData->territory : nullptr; }
CTerritorySlotTypeList* GetTerritorySlotTypeList() { return gSharedData ? &gSharedData->territorySlotName : nullptr; }
CItemTemplateTable* GetItemTemplateList() { return gSharedData ? &gSharedData->itemTemplate : nullptr; }
db::CDatabaseTable<SubMeeting, "Meeting">* GetMeetingList() { return gSharedData ? &gSharedData->meeting : nullptr; }
db::CDatabaseTable<SubMeetingitem, "Meetingitem">* GetMeetingItemList()
{
    return gSharedData ? &gSharedData->meetingitem : nullptr;
}
db::CDatabaseTable<SubDmgtype, "Dmgtype", db::kAfterLoad>* GetDmgTypeList()
{
    return gSharedData ? &gSharedData->dmgtype : nullptr;
}
db::CDatabaseTable<SubNormalslot, "Normalslot">* GetNormalSlotList()
{
    return gSharedData ? &gSharedData->normalslot : nullptr;
}
db::CDatabaseTable<SubShape, "Shape">* GetShapeList() { return gSharedData ? &gSharedData->shape : nullptr; }
db::CDatabaseTable<SubEquiphandlinggroup, "Equiphandlinggroup">* GetEquipHandlingGroupList()
{
    return gSharedData ? &gSharedData->equiphandlinggroup : nullptr;
}
db::CDatabaseTable<SubEquipmenttype, "Equipmenttype">* GetEquipmentTypeList()
{
    return gSharedData ? &gSharedData->equipmenttype : nullptr;
}
db::CDatabaseTable<SubMovementtype, "Movementtype">* GetMovementTypeList()
{
    return gSharedData ? &gSharedData->movementtype : nullptr;
}
db::CDatabaseTable<SubWeaponorigin, "Weaponorigin">* GetWeaponOriginList()
{
    return gSharedData ? &gSharedData->weaponorigin : nullptr;
}
db::CDatabaseTable<SubWeaponmode, "Weaponmode", db::kAfterLoad>* GetWeaponModeList()
{
    return gSharedData ? &gSharedData->weaponmode : nullptr;
}
db::CDatabaseTable<SubEntity, "Entity", db::kAfterLoad>* GetEntityList()
{
    return gSharedData ? &gSharedData->entity : nullptr;
}
db::CDatabaseTable<SubTrigger, "Trigger">* GetTriggerList() { return gSharedData ? &gSharedData->trigger : nullptr; }
db::CDatabaseTable<SubTriggertype, "Triggertype">* GetTriggerTypeList()
{
    return gSharedData ? &gSharedData->triggertype : nullptr;
}
db::CDatabaseTable<SubSourcelevel, "Sourcelevel">* GetSourceLevelList()
{
    return gSharedData ? &gSharedData->sourcelevel : nullptr;
}
db::CDatabaseTable<SubSource, "Source">* GetSourceList() { return gSharedData ? &gSharedData->source : nullptr; }
db::CDatabaseTable<SubFaction, "Faction", db::kAfterLoad>* GetFactionList()
{
    return gSharedData ? &gSharedData->faction : nullptr;
}
db::CDatabaseTable<SubEffect, "Effect", db::kAfterLoad>* GetEffectList()
{
    return gSharedData ? &gSharedData->effect : nullptr;
}
db::CDatabaseTable<SubEffecttype, "Effecttype", db::kAfterLoad>* GetEffectTypeList()
{
    return gSharedData ? &gSharedData->effecttype : nullptr;
}
CTutorialWindowList* GetTutorialWindowList() { return gSharedData ? &gSharedData->tutorialWindow : nullptr; }
CMiscellaneousTextList* GetMiscellaneousTextList() { return gSharedData ? &gSharedData->miscellaneousText : nullptr; }
CPGraphicList* GetPGraphicList() { return gSharedData ? &gSharedData->pGraphic : nullptr; }
CConstantList* GetConstants() { return gSharedData ? &gSharedData->constants : nullptr; }
CBuildingList* GetBuildingList() { return gSharedData ? &gSharedData->building : nullptr; }
db::CDatabaseTable<SubTechnologyorigin, "Technologyorigin", db::kAfterLoad>* GetTechnologyOriginList()
{
    return gSharedData ? &gSharedData->technologyorigin : nullptr;
}
db::CDatabaseTable<SubTechnology, "Technology">* GetTechnologyList()
{
    return gSharedData ? &gSharedData->technology : nullptr;
}
db::CDatabaseTable<SubStation, "Station", db::kAfterLoad>* GetStationList()
{
    return gSharedData ? &gSharedData->station : nullptr;
}
db::CDatabaseTable<SubStationtype, "Stationtype">* GetStationTypeList()
{
    return gSharedData ? &gSharedData->stationtype : nullptr;
}
db::CDatabaseTable<SubTerraintype, "Terraintype">* GetTerrainTypeList()
{
    return gSharedData ? &gSharedData->terraintype : nullptr;
}
CObjectiveTypeList* GetObjectiveTypeList() { return gSharedData ? &gSharedData->objectivetype : nullptr; }
db::CDatabaseTable<SubMap, "Map">* GetMapList() { return gSharedData ? &gSharedData->map : nullptr; }
db::CDatabaseTable<SubGroundtype, "Groundtype">* GetGroundTypeList()
{
    return gSharedData ? &gSharedData->groundtype : nullptr;
}
CPlacePurposeTypeList* GetPlacePurposeTypeList() { return gSharedData ? &gSharedData->placepurposestype : nullptr; }
db::CDatabaseTable<SubScenetemplate, "Scenetemplate">* GetSceneTemplateList()
{
    return gSharedData ? &gSharedData->scenetemplate : nullptr;
}
db::CDatabaseTable<SubEquipifacecategory, "Equipifacecategory">* GetEquipIfaceCategoryList()
{
    return gSharedData ? &gSharedData->equipifacecategory : nullptr;
}
db::CDatabaseTable<SubAddonslot, "Addonslot">* GetAddonSlotList()
{
    return gSharedData ? &gSharedData->addonslot : nullptr;
}
db::CDatabaseTable<SubBusinessitem, "Businessitem">* GetBusinessItemList()
{
    return gSharedData ? &gSharedData->businessitem : nullptr;
}
db::CDatabaseTable<SubDiplomacycontract, "Diplomacycontract">* GetDiplomacyContractList()
{
    return gSharedData ? &gSharedData->diplomacycontract : nullptr;
}
db::CDatabaseTable<SubRelationshipstatus, "Relationshipstatus">* GetRelationshipStatusList()
{
    return gSharedData ? &gSharedData->relationshipstatus : nullptr;
}
db::CDatabaseTable<SubVehicle, "Vehicle">* GetVehicleList() { return gSharedData ? &gSharedData->vehicle : nullptr; }
db::CDatabaseTable<SubTerritoryslot, "Territoryslot">* GetTerritorySlotList()
{
    return gSharedData ? &gSharedData->territoryslot : nullptr;
}
db::CDatabaseTable<SubAtomicskill, "Atomicskill", db::kAfterLoad>* GetAtomicSkillList()
{
    return gSharedData ? &gSharedData->atomicskill : nullptr;
}
db::CDatabaseTable<SubAttribute, "Attribute", db::kAfterLoad>* GetAttributeList()
{
    return gSharedData ? &gSharedData->attribute : nullptr;
}
db::CDatabaseTable<SubEnemyunit, "Enemyunit", db::kAfterLoad>* GetEnemyUnitList()
{
    return gSharedData ? &gSharedData->enemyunit : nullptr;
}
db::CDatabaseTable<SubFamily, "Family">* GetFamilyList() { return gSharedData ? &gSharedData->family : nullptr; }
db::CDatabaseTable<SubCharacter, "Character", db::kAfterLoad>* GetCharacterList()
{
    return gSharedData ? &gSharedData->character : nullptr;
}
db::CDatabaseTable<Race, "Race", db::kAfterLoad>* GetRaceList() { return gSharedData ? &gSharedData->race : nullptr; }
db::CDatabaseTable<Skill, "Skill", db::kAfterLoad>* GetSkillList()
{
    return gSharedData ? &gSharedData->skill : nullptr;
}
CSubRaceList* GetSubRaceList() { return gSharedData ? &gSharedData->subrace : nullptr; }
db::CDatabaseTable<SubVisibilitytype, "Visibilitytype", db::kAfterLoad>* GetVisibilityTypeList()
{
    return gSharedData ? &gSharedData->visibilitytype : nullptr;
}
db::CDatabaseTable<SubSituation, "Situation">* GetSituationList()
{
    return gSharedData ? &gSharedData->situation : nullptr;
}
