#pragma once
// The attack mathematics: one attack (who, with which weapon item and fire
// mode, from where, at which unit or point, at which tick) turned into the
// chance of every unit it can touch to be hit and to be hit critically, and
// the random dispersion of thrown weapons and cones.
//
// The fire mode's attack kind picks the model: 0 ranged (skill contest,
// range penalty, bystanders in the line of fire), 1 ranged area (explosion
// around an impact point), 2 close (melee contest), 3 close area (a cone
// from the attacker); 4 (no usable mode) gives an empty list. The "actual"
// builders serve the attack itself with its impact point or aim known; the
// "expected" ones serve forecasts and fold the area dispersion into the
// chance instead of drawing it.
//
// Every tuning value is a constant of the constant table (GameConstants.h).
// Sizes are in metres, positions in world units (1 cm). Every chance
// appended is clamped to [0, 1], a value that is not finite (a mod's
// exponent applied to 0, a negative exponent) counting as 0. Each builder
// clears its list first and walks the unit list once, by id. Main thread.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class CItem;
class TactUnit;
struct SubMovementtype;

// The angle factor from radians to degrees as the game stores it (not 180/pi).
inline constexpr float kDegreesPerRadian = 57.295826f;
// sqrt(2 pi) as the game stores it.
inline constexpr float kSqrtTwoPi = 2.5066283f;

struct SShotRequest {
    int32_t itemId = -1;  // the weapon in the item registry
    int32_t tick = 0;     // the tick for which exposure is evaluated
    int32_t attackerId = -1;
    int32_t targetUnitId = -1;                      // -1 for none
    const jrx::SVec3* origin = nullptr;             // where the attack starts
    const jrx::SVec3* aimPoint = nullptr;           // aim or impact point (no target unit, area kinds)
    const SubMovementtype* movementType = nullptr;  // the attacker's, may be null
    int32_t sniperTargetId = -1;                    // the aimed body part, -1 for none
    int32_t sniperTargetItemId = -1;
};

struct SShotChance {
    float chance = 0.0f;          // that this unit is hit
    float criticalChance = 0.0f;  // that it is hit critically (absolute, not conditional)
    bool isTarget = false;
    int32_t unitId = -1;
};

using ShotList = std::vector<SShotChance>;

// Clears `out` and dispatches on the weapon's current mode; `actual` picks
// the variant of kinds 1 and 3 and is passed on to kind 2. Nothing for a
// missing item or one that is no weapon.
void BuildShotList(const SShotRequest& request, ShotList& out, bool actual);
void BuildRangedShots(const SShotRequest& request, ShotList& out);
void BuildCloseShots(const SShotRequest& request, ShotList& out, bool actual);
void BuildRangedAreaShotsAtImpact(const SShotRequest& request, ShotList& out);
void BuildRangedAreaShotsExpected(const SShotRequest& request, ShotList& out);
void BuildCloseAreaShotsAtAim(const SShotRequest& request, ShotList& out);
void BuildCloseAreaShotsExpected(const SShotRequest& request, ShotList& out);

// The chance of a cone weapon `item` fired by `attacker` from `origin`
// towards `aim` to hit `target` when the target lies within `largestAngle`
// degrees of the aim line; 0..1.
float CloseAreaHitChance(const TactUnit* attacker, const jrx::SVec3& origin, const jrx::SVec3& aim,
                         const TactUnit* target, const CItem* item, float largestAngle, int32_t tick);
// Whether the cone of `item` from `origin` towards `aim` reaches an
// autonomous weapon at `weaponPosition` (0 or 1); `visibility` is that
// weapon's visibility factor for a scanner's visibility type.
int IsInCloseAreaCone(const TactUnit* attacker, const jrx::SVec3& origin, const jrx::SVec3& aim,
                      const jrx::SVec3& weaponPosition, float visibility, const CItem* item);

// One random dispersion draw (world units, >= 0) of a launched or thrown
// projectile from `from` to `to`, capped at GrenadeDeviationTreshold x the
// distance; 0 unless the item's mode flies a slow projectile.
float RangedAreaDeviation(const TactUnit* attacker, const jrx::SVec3& from, const jrx::SVec3& to, int32_t itemId);
// One random dispersion draw (degrees, >= 0) of a cone weapon.
float CloseAreaDispersion(const TactUnit* attacker, int32_t itemId);

// The attacker's critical factor against the target's race, then critical
// at most `chance`.
void CapCriticalChance(const TactUnit* attacker, const TactUnit* target, float chance, float& critical);
