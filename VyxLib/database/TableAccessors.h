#pragma once
// The free accessors of the game database's tables, one a table, and two
// helpers that sit beside them. Each accessor returns the table of the
// current database (GSharedData), null while none exists; tables without an
// accessor are reached through GSharedData.
#include "VyxLib/database/Tables.h"

CTerritoryTemplateList* GetTerritoryTemplateList();
CTerritorySlotTypeList* GetTerritorySlotTypeList();
CObjectiveTypeList* GetObjectiveTypeList();
CFactionList* GetFactionList();
CPlacePurposeTypeList* GetPlacePurposeTypeList();
CSceneTemplateList* GetSceneTemplateList();
CMapList* GetMapList();
CBuildingList* GetBuildingList();
CMeetingItemList* GetMeetingItemList();
CMeetingList* GetMeetingList();
CBusinessItemList* GetBusinessItemList();
CDiplomacyContractList* GetDiplomacyContractList();
CRelationshipStatusList* GetRelationshipStatusList();
CTerrainTypeList* GetTerrainTypeList();
CVehicleTemplateList* GetVehicleList();
CStationList* GetStationList();
CStationTypeList* GetStationTypeList();
CGroundTypeList* GetGroundTypeList();
CSourceList* GetSourceList();
CSourceLevelList* GetSourceLevelList();
CTerritorySlotTemplateList* GetTerritorySlotList();
CItemTemplateList* GetItemTemplateList();
CDmgTypeList* GetDmgTypeList();
CNormalSlotList* GetNormalSlotList();
CEquipHandlingGroupList* GetEquipHandlingGroupList();
CShapeList* GetShapeList();
CTechnologyList* GetTechnologyList();
CTechnologyOriginList* GetTechnologyOriginList();
CAddonSlotList* GetAddonSlotList();
CWeaponModeList* GetWeaponModeList();
CWeaponOriginList* GetWeaponOriginList();
CEquipmentTypeList* GetEquipmentTypeList();
CEquipIfaceCategoryList* GetEquipIfaceCategoryList();
CCharacterList* GetCharacterList();
CEnemyUnitList* GetEnemyUnitList();
CFamilyList* GetFamilyList();
CSubRaceList* GetSubRaceList();
CRaceList* GetRaceList();
CSituationList* GetSituationList();
CAttributeList* GetAttributeList();
CSkillList* GetSkillList();
CVisibilityTypeList* GetVisibilityTypeList();
CAtomicSkillList* GetAtomicSkillList();
CMovementTypeList* GetMovementTypeList();
CConstantList* GetConstants();
CEffectList* GetEffectList();
CEffectTypeList* GetEffectTypeList();
CTutorialWindowList* GetTutorialWindowList();
CEntityList* GetEntityList();
CTriggerList* GetTriggerList();
CTriggerTypeList* GetTriggerTypeList();
CPGraphicList* GetPGraphicList();
CMiscellaneousTextList* GetMiscellaneousTextList();

// The kind of the territory slot at `position`: 0, 9 and any position
// outside 0..15 give 12; 1..8 give position + 1; 10 and 11 give 10; 12..15
// give 11.
int SourceToSlotType(int position);
