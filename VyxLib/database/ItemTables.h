#pragma once
// The small item tables with lookups of their own: movement types (with the
// record of each movement kind cached for the unit code), materials and
// equipment interface categories. The other small item tables are plain
// numbered tables (Tables.h).
#include <array>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/ItemTableRecords.h"

// The movement types. After each successful load the position of the first
// record of each movement kind 1 to 6 (standing, walking, running, kneeling,
// laying, crowling) is cached, -1 for a kind no record has; the cache goes
// with the table. A load that fails keeps the records' `index` -1 and the
// cache of the previous load, which the selectors range-check against the
// records now held, so it never points at a released record.
class CMovementTypeList : public db::CDatabaseTable<SubMovementtype, "Movementtype", CMovementTypeList> {
public:
    enum EMovementKind : int {
        kStanding = 1,
        kWalking = 2,
        kRunning = 3,
        kKneeling = 4,
        kLaying = 5,
        kCrowling = 6,
    };

    CMovementTypeList() { byKind.fill(-1); }

    void OnLoaded(int objectFlags);
    // The position of the first movement type of `kind`, -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&SubMovementtype::kind>(kind); }

    // The selectors answer from the cache; a kind without a record gives the
    // standing record (itself null when there is none).
    // Stance 1 kneeling, 2 laying, anything else standing.
    const SubMovementtype* GetForStance(int stance) const;
    // Move 1 or 3 walking, 2 running, 4 crowling, anything else standing.
    const SubMovementtype* GetForMove(int move) const;
    // Move 0 selects by the stance, any other move by the move.
    const SubMovementtype* GetForMoveAndStance(int move, int stance) const;

private:
    const SubMovementtype* Cached(int kind) const;

    std::array<int, kCrowling + 1> byKind;  // positions; [0] unused
};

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
