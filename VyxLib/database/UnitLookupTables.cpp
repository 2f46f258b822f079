/*
 * Looks up the named atomic skills once per table load and keeps their positions in a static array
 * shared by the whole program, so that GetNamedIndex needs no search by name.
 */
#include "VyxLib/database/UnitLookupTables.h"

#include <iterator>

namespace {

// In CAtomicSkillList::ENamedSkill order.
const char* const kNamedSkillNames[] = {"WalkSpeed",      "EquipSpeed",         "Regeneration", "FallResistance",
                                        "Capacity",       "AttackMovingTarget", "HitPoints",    "StealthCommon",
                                        "AttackPreDelay", "MovePreDelay",       "DeploySpeed"};
// Checks the count only: two swapped names would still compile and give each skill the other's
// position.
static_assert(std::size(kNamedSkillNames) == CAtomicSkillList::kNamedSkills);

}  // namespace

// Each -1 is written out because omitted elements would become 0, a valid position.
std::array<int, CAtomicSkillList::kNamedSkills> CAtomicSkillList::namedIndices = {-1, -1, -1, -1, -1, -1,
                                                                                  -1, -1, -1, -1, -1};

void CAtomicSkillList::OnLoaded(int)
{
    db::NumberRecords(list, &SubAtomicskill::index);
    CacheNamedIndices();
}

void CAtomicSkillList::CacheNamedIndices() const
{
    for (int skill = 0; skill < kNamedSkills; ++skill)
        namedIndices[static_cast<size_t>(skill)] = FindIndex(kNamedSkillNames[skill]);
}

int CAtomicSkillList::GetNamedIndex(int skill)
{
    return skill >= 0 && skill < kNamedSkills ? namedIndices[static_cast<size_t>(skill)] : -1;
}
