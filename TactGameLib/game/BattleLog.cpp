// The battle log's attack-check events.
#include <iterator>

#include "TactGameLib/game/TactGame.h"

namespace {

// The event types of attack-check codes 2 to 21; 3 and 21 give the same.
constexpr int32_t kFirstCode = 2;
// An entry's position is its code less kFirstCode, so inserting or removing one in the middle
// renames the event of each later code.
constexpr const char* kAttackCheckEvents[] = {
    "UNIT_ATTACK_TARGET_DEATH",
    "UNIT_ATTACK_CANNOT_ATTACK",
    "UNIT_ATTACK_NOT_TARGETABLE",
    "UNIT_ATTACK_NO_TOOL",
    "UNIT_ATTACK_NO_SKILL",
    "UNIT_ATTACK_NOT_USABLE",
    "UNIT_ATTACK_NO_AMMO",
    "UNIT_ATTACK_NOT_ENOUGH_ROUNDS",
    "UNIT_ATTACK_NO_MODES",
    "UNIT_ATTACK_TARGET_UNIT_REQUIRED",
    "UNIT_ATTACK_HEAL_INORGANIC",
    "UNIT_ATTACK_HEAL_NO_EFFECT",
    "UNIT_ATTACK_REPAIR_ORGANIC",
    "UNIT_ATTACK_REPAIR_NO_EFFECT",
    "UNIT_ATTACK_REPAIR_ARMOUR_NO_EFFECT",
    "UNIT_ATTACK_CONTROLL_INORGANIC",
    "UNIT_ATTACK_CONTROLL_ORGANIC",
    "UNIT_ATTACK_CANNOT_PLACE_MISSILE",
    "UNIT_ATTACK_CANNOT_SEE",
    "UNIT_ATTACK_CANNOT_ATTACK",
};
constexpr int32_t kCodeCount = static_cast<int32_t>(std::size(kAttackCheckEvents));

}  // namespace

// True means the event was passed to LogUnitEvent; a false return leaves the log untouched.
bool TactGame::LogAttackCheck(int32_t code, const TactUnit* unit)
{
    // The null test must come first, as the other two call through the pointer.
    if (!unit || !unit->IsInPlayerSquad() || !unit->GetVYXUnit()) return false;
    // Keeps the index inside the table: code 8 reads entry 6, UNIT_ATTACK_NO_AMMO, while 1 and 22
    // are turned away.
    if (code < kFirstCode || code >= kFirstCode + kCodeCount) return false;
    LogUnitEvent(kAttackCheckEvents[code - kFirstCode], *unit);
    return true;
}
