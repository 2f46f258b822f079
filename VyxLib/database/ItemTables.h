#pragma once
// The small item tables with lookups of their own: materials and equipment
// interface categories. The movement types have theirs in
// MovementTypeList.h; the other small item tables are plain numbered tables
// (Tables.h).
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/ItemTableRecords.h"

// The materials.
class CMaterialList : public db::CDatabaseTable<SubMaterial, "Material", db::SNumberedByIndex<SubMaterial>> {
public:
    // The position of the first material of `kind`, -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&SubMaterial::kind>(kind); }
};

// The equipment interface categories; item templates name theirs by id.
class CEquipIfaceCategoryList : public db::CDatabaseTable<SubEquipifacecategory, "Equipifacecategory"> {
public:
    // The first category whose id is `id`, null when none.
    const SubEquipifacecategory* FindById(int id) const { return GetItem(FindIndexBy<&SubEquipifacecategory::id>(id)); }
};
