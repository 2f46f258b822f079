#pragma once
// The 65 tables of the game database, one type each, with the list step each
// runs once its file is read (see DatabaseTable.h): SNumbered sets every
// record's position, SStandInListStep stands for a step another part of the
// database builds. A table that gains members or logic of its own becomes a
// class of the same name, in a file of its own, derived from its
// CDatabaseTable with itself as the list step; its users do not change.
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/EntityList.h"
#include "VyxLib/database/EventRecords.h"
#include "VyxLib/database/ExperienceLevelList.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/StationList.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TerritorySlotTemplateList.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/database/TypeListRecords.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/database/UnitTables.h"
#include "VyxLib/database/Vehicle.h"
#include "VyxLib/services/StandInRecords.h"
#include "VyxLib/services/TableHolders.h"

using CTerritoryTemplateList = db::CDatabaseTable<SubTerritory, "Territory">;
using CTerritorySlotTypeList = db::CDatabaseTable<SubTerritorySlotName, "TerritorySlotName">;
using CMeetingList = db::CDatabaseTable<SubMeeting, "Meeting">;
using CMeetingItemList = db::CDatabaseTable<SubMeetingitem, "Meetingitem">;
using CDmgTypeList = db::CDatabaseTable<SubDmgtype, "Dmgtype", db::SNumberedByIndex<SubDmgtype>>;
using CNormalSlotList = db::CDatabaseTable<SubNormalslot, "Normalslot", db::SNumberedByIndex<SubNormalslot>>;
using CShapeList = db::CDatabaseTable<SubShape, "Shape", db::SNumberedByIndex<SubShape>>;
using CEquipHandlingGroupList =
    db::CDatabaseTable<SubEquiphandlinggroup, "Equiphandlinggroup", db::SNumberedByIndex<SubEquiphandlinggroup>>;
using CEquipmentTypeList =
    db::CDatabaseTable<SubEquipmenttype, "Equipmenttype", db::SNumberedByIndex<SubEquipmenttype>>;
using CWeaponOriginList = db::CDatabaseTable<SubWeaponorigin, "Weaponorigin", db::SNumberedByIndex<SubWeaponorigin>>;
using CWeaponModeList = db::CDatabaseTable<SubWeaponmode, "Weaponmode", db::SNumberedByIndex<SubWeaponmode>>;
using CEntityTypeList = db::CDatabaseTable<SubEntitytype, "Entitytype">;
using CTechnologyOriginList =
    db::CDatabaseTable<SubTechnologyorigin, "Technologyorigin", db::SNumberedByIndex<SubTechnologyorigin>>;
using CTechnologyList = db::CDatabaseTable<SubTechnology, "Technology">;
using CTriggerList = db::CDatabaseTable<SubTrigger, "Trigger">;
using CTriggerTypeList = db::CDatabaseTable<SubTriggertype, "Triggertype">;
using CStationTypeList = db::CDatabaseTable<SubStationtype, "Stationtype", db::SNumberedByIndex<SubStationtype>>;
using CFactionList = db::CDatabaseTable<SubFaction, "Faction", db::SNumberedByIndex<SubFaction>>;
using CAddonSlotList = db::CDatabaseTable<SubAddonslot, "Addonslot">;
using CEffectTypeList = db::CDatabaseTable<SubEffecttype, "Effecttype", db::SNumberedByIndex<SubEffecttype>>;
using CEffectGroupList = db::CDatabaseTable<SubEffectgroup, "Effectgroup", db::SNumberedByIndex<SubEffectgroup>>;
using CBusinessItemList = db::CDatabaseTable<SubBusinessitem, "Businessitem">;
using CDiplomacyContractList = db::CDatabaseTable<SubDiplomacycontract, "Diplomacycontract">;
using CRelationshipStatusList = db::CDatabaseTable<SubRelationshipstatus, "Relationshipstatus">;
using CTerritoryslottypeList = db::CDatabaseTable<SubTerritoryslottype, "Territoryslottype">;
using CTerrainTypeList = db::CDatabaseTable<SubTerraintype, "Terraintype">;
using CMapList = db::CDatabaseTable<SubMap, "Map">;
using CGroundTypeList = db::CDatabaseTable<SubGroundtype, "Groundtype">;
using CSceneTemplateList = db::CDatabaseTable<SubScenetemplate, "Scenetemplate">;
using CAttributeList = db::CDatabaseTable<SubAttribute, "Attribute", db::SNumberedByIndex<SubAttribute>>;
using CAtomicSkillTypeList =
    db::CDatabaseTable<SubAtomicskilltype, "Atomicskilltype", db::SNumberedByIndex<SubAtomicskilltype>>;
using CDetectionGroupList =
    db::CDatabaseTable<SubDetectiongroup, "Detectiongroup", db::SNumberedByIndex<SubDetectiongroup>>;
using CEnemyUnitTypeList =
    db::CDatabaseTable<SubEnemyunittype, "Enemyunittype", db::SNumberedByIndex<SubEnemyunittype>>;
using CEnemyUnitList = db::CDatabaseTable<SubEnemyunit, "Enemyunit", db::SNumberedByIndex<SubEnemyunit>>;
using CFamilyList = db::CDatabaseTable<SubFamily, "Family", db::SNumberedByIndex<SubFamily>>;
using CSkillList = db::CDatabaseTable<Skill, "Skill", db::SNumberedByIndex<Skill>>;
using CSquadTypeList = db::CDatabaseTable<SubSquadtype, "Squadtype", db::SNumberedByIndex<SubSquadtype>>;
using CSquadList = db::CDatabaseTable<SubSquad, "Squad", db::SNumberedByIndex<SubSquad>>;
using CSniperTargetList = db::CDatabaseTable<SubSnipertarget, "Snipertarget", db::SNumberedByIndex<SubSnipertarget>>;
