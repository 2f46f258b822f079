/*
 * Notes the position of the first record of each movement kind at load, so that GetByKind needs no
 * search.
 */
#include "VyxLib/database/MovementTypeList.h"

void CMovementTypeList::OnLoaded(int)
{
    // GetByKind compares a record's index with its position, so the records must be numbered on
    // each load.
    db::NumberRecords(list, &SubMovementtype::index);
    kindPositions.fill(-1);
    // Walking backwards lets the earliest record write last: kinds 2, 1, 2 store position 2 and
    // then 0 for kind 2.
    for (int position = static_cast<int>(list.size()) - 1; position >= 0; --position) {
        const int kind = list[static_cast<size_t>(position)].kind;
        if (kind >= 1 && kind <= kKinds) kindPositions[static_cast<size_t>(kind - 1)] = position;
    }
}

const SubMovementtype* CMovementTypeList::GetByKind(int kind) const
{
    if (kind < 1 || kind > kKinds) return nullptr;
    const int position = kindPositions[static_cast<size_t>(kind - 1)];
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return nullptr;
    const SubMovementtype& record = list[static_cast<size_t>(position)];
    return record.index == position && record.kind == kind ? &record : nullptr;
}
