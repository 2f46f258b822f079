/*
 * Gives access to the tables of the current database through free functions, and maps territory
 * slot positions to slot kinds. Each accessor names one member of CSharedData and leaves the
 * lookup and the null test to TableOf. Nothing is cached, so every call asks for the current
 * database again and callers must be ready for null. The slot mapping stands apart: it reads a
 * constant array and works without a database.
 */
#include "VyxLib/database/TableAccessors.h"

#include "VyxLib/database/SharedData.h"

namespace {

// The table member of the current database, null while none exists.
template <auto Table>
auto* TableOf()
{
    // The pointer is fetched once so that the test and the use see the same value. The test has to
    // come first, since applying a member pointer to a null object is undefined. The result points
    // inside the database object and is valid only as long as that object lives.
    CSharedData* const data = GSharedData();
    return data ? &(data->*Table) : nullptr;
}

// Slot kinds by position; positions outside the table give kOtherSlotKind.
constexpr int kOtherSlotKind = 12;
// The index is an ETerritorySlot position and the value an ETerritorySlotType kind: position 2
// (tsFuel) gives 3 (tstFuel), position 12 (tsSpecial1) gives 11 (tstSpecial). Kinds 0 and 1 do not
// occur here, so tsMain gives 12, not tstMainBase. The numbers are written out, so a change to
// either enum must be repeated in this row.
constexpr int kSlotKinds[] = {12, 2, 3, 4, 5, 6, 7, 8, 9, 12, 10, 10, 11, 11, 11, 11};

}  // namespace

// TableOf deduces its pointer type from the member, so pairing an accessor with a member of an
// unrelated table type does not compile.
CTerritoryTemplateList* GetTerritoryTemplateList() { return TableOf<&CSharedData::territory>(); }
// This table holds SubTerritorySlotName records; CTerritoryslottypeList, despite the similar name,
// is a different table with its own record type.
CTerritorySlotTypeList* GetTerritorySlotTypeList() { return TableOf<&CSharedData::territorySlotName>(); }
CObjectiveTypeList* GetObjectiveTypeList() { return TableOf<&CSharedData::objectivetype>(); }
CFactionList* GetFactionList() { return TableOf<&CSharedData::faction>(); }
CPlacePurposeTypeList* GetPlacePurposeTypeList() { return TableOf<&CSharedData::placepurposestype>(); }
CSceneTemplateList* GetSceneTemplateList() { return TableOf<&CSharedData::scenetemplate>(); }
CMapList* GetMapList() { return TableOf<&CSharedData::map>(); }
CBuildingList* GetBuildingList() { return TableOf<&CSharedData::building>(); }
CMeetingItemList* GetMeetingItemList() { return TableOf<&CSharedData::meetingitem>(); }
CMeetingList* GetMeetingList() { return TableOf<&CSharedData::meeting>(); }
CBusinessItemList* GetBusinessItemList() { return TableOf<&CSharedData::businessitem>(); }
CDiplomacyContractList* GetDiplomacyContractList() { return TableOf<&CSharedData::diplomacycontract>(); }
CRelationshipStatusList* GetRelationshipStatusList() { return TableOf<&CSharedData::relationshipstatus>(); }
CTerrainTypeList* GetTerrainTypeList() { return TableOf<&CSharedData::terraintype>(); }
CVehicleTemplateList* GetVehicleList() { return TableOf<&CSharedData::vehicle>(); }
CStationList* GetStationList() { return TableOf<&CSharedData::station>(); }
CStationTypeList* GetStationTypeList() { return TableOf<&CSharedData::stationtype>(); }
CGroundTypeList* GetGroundTypeList() { return TableOf<&CSharedData::groundtype>(); }
CSourceList* GetSourceList() { return TableOf<&CSharedData::source>(); }
CSourceLevelList* GetSourceLevelList() { return TableOf<&CSharedData::sourcelevel>(); }
// These are the slot templates, whose mine rows are found by resource name and size.
CTerritorySlotTemplateList* GetTerritorySlotList() { return TableOf<&CSharedData::territoryslot>(); }
CItemTemplateList* GetItemTemplateList() { return TableOf<&CSharedData::itemTemplate>(); }
CDmgTypeList* GetDmgTypeList() { return TableOf<&CSharedData::dmgtype>(); }
CNormalSlotList* GetNormalSlotList() { return TableOf<&CSharedData::normalslot>(); }
CEquipHandlingGroupList* GetEquipHandlingGroupList() { return TableOf<&CSharedData::equiphandlinggroup>(); }
CShapeList* GetShapeList() { return TableOf<&CSharedData::shape>(); }
CTechnologyList* GetTechnologyList() { return TableOf<&CSharedData::technology>(); }
CTechnologyOriginList* GetTechnologyOriginList() { return TableOf<&CSharedData::technologyorigin>(); }
CAddonSlotList* GetAddonSlotList() { return TableOf<&CSharedData::addonslot>(); }
CWeaponModeList* GetWeaponModeList() { return TableOf<&CSharedData::weaponmode>(); }
CWeaponOriginList* GetWeaponOriginList() { return TableOf<&CSharedData::weaponorigin>(); }
CEquipmentTypeList* GetEquipmentTypeList() { return TableOf<&CSharedData::equipmenttype>(); }
CEquipIfaceCategoryList* GetEquipIfaceCategoryList() { return TableOf<&CSharedData::equipifacecategory>(); }
CCharacterList* GetCharacterList() { return TableOf<&CSharedData::character>(); }
CEnemyUnitList* GetEnemyUnitList() { return TableOf<&CSharedData::enemyunit>(); }
CFamilyList* GetFamilyList() { return TableOf<&CSharedData::family>(); }
// This type adds lookups by kind to the plain table.
CSubRaceList* GetSubRaceList() { return TableOf<&CSharedData::subrace>(); }
CRaceList* GetRaceList() { return TableOf<&CSharedData::race>(); }
CSituationList* GetSituationList() { return TableOf<&CSharedData::situation>(); }
CAttributeList* GetAttributeList() { return TableOf<&CSharedData::attribute>(); }
CSkillList* GetSkillList() { return TableOf<&CSharedData::skill>(); }
CVisibilityTypeList* GetVisibilityTypeList() { return TableOf<&CSharedData::visibilitytype>(); }
CAtomicSkillList* GetAtomicSkillList() { return TableOf<&CSharedData::atomicskill>(); }
CMovementTypeList* GetMovementTypeList() { return TableOf<&CSharedData::movementtype>(); }
CConstantList* GetConstants() { return TableOf<&CSharedData::constants>(); }
CEffectList* GetEffectList() { return TableOf<&CSharedData::effect>(); }
CEffectTypeList* GetEffectTypeList() { return TableOf<&CSharedData::effecttype>(); }
CTutorialWindowList* GetTutorialWindowList() { return TableOf<&CSharedData::tutorialWindow>(); }
CEntityList* GetEntityList() { return TableOf<&CSharedData::entity>(); }
CTriggerList* GetTriggerList() { return TableOf<&CSharedData::trigger>(); }
CTriggerTypeList* GetTriggerTypeList() { return TableOf<&CSharedData::triggertype>(); }
CPGraphicList* GetPGraphicList() { return TableOf<&CSharedData::pGraphic>(); }
CMiscellaneousTextList* GetMiscellaneousTextList() { return TableOf<&CSharedData::miscellaneousText>(); }

int SourceToSlotType(int position)
{
    // The count follows the array, so another entry widens the accepted range by itself.
    constexpr int count = static_cast<int>(sizeof kSlotKinds / sizeof kSlotKinds[0]);
    // Both bounds are tested before the read: -1 and 16 give 12 without touching the array, while
    // 15 reads its last entry, 11. A result of 12 therefore does not tell an outside position from
    // 0 or 9.
    return position >= 0 && position < count ? kSlotKinds[position] : kOtherSlotKind;
}
