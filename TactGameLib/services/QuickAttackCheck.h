#pragma once
// Stand-in of the unit's quick attack check for the player's attack cursor
// (TactUnit::CheckAttackNow of "Perception and attack mathematics: seen
// tables, detection, line of sight, hit chances, dispersion and attack
// checks", which replaces this header). Without a hand-2 weapon it answers
// 5, without a fire mode 7, else the test answer (0: possible) and, when
// possible for a lobbed weapon, the straight path from the unit's aiming
// position in `mode` to `point`. Each call is recorded in StandInCalls as
// "TactUnit CheckAttackNow <unit id> <mode>". Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace quickcheck {

// The check code of `unit`'s attack on `target` (or at `point`) in `mode`
// (0 current, 1 planned state); `trajectory` receives the flight path and
// `currentMode` the weapon's fire mode (-1 without weapon). `rounds` asks
// for the rounds one use needs.
int32_t CheckAttackNow(const TactUnit& unit, const TactUnit* target, const jrx::SVec3& point, int32_t mode,
                       std::vector<jrx::SVec3>& trajectory, bool rounds, int32_t& currentMode);

// The code the next checks answer (0 after ResetAnswer).
int32_t& CheckNowAnswer();
void ResetAnswer();

}  // namespace quickcheck
