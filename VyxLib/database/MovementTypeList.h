#pragma once
// The movement types of "Items/Configs/MovementType.txt", with the first
// record of each of the six movement kinds ("standing" 1 ... "crowling" 6)
// kept ready after each load for the unit code.
#include <array>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/ItemTableRecords.h"

class CMovementTypeList : public db::CDatabaseTable<SubMovementtype, "Movementtype", CMovementTypeList> {
public:
    static constexpr int kKinds = 6;

    // The list step: numbers the records, then notes for every kind the
    // position of its first record (none when no record has the kind).
    void OnLoaded(int objectFlags);

    // The first record of movement kind `kind` (1 to 6) as of the last load
    // that completed; null for another kind or when that load had none. A
    // load that fails keeps the positions but not the records it replaced:
    // a position is answered only while it still holds a numbered record of
    // that kind, so nothing points into a list that was read again.
    const SubMovementtype* GetByKind(int kind) const;

private:
    std::array<int, kKinds> kindPositions = {-1, -1, -1, -1, -1, -1};
};
