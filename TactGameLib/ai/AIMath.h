#pragma once
// The arithmetic of the computer's decisions, apart from the battle so that
// each rule can be checked on its own: flight durations, strengths and the
// win ratio, node scores, the advance ranking and needs, and the sizes of
// the field searches. Values that are not finite (a weight raised to a
// large power, a division by 0 from the tables) count as 0.
#include <cstdint>

namespace tvk {
class CRandomLcg;
}

namespace aimath {

inline constexpr int32_t kNever = 0x0FFFFFFF;

// `value`, or 0 when it is not finite.
float Finite(float value);
// Ticks of a flight constant `tenths` (tenths of a second) with its jitter
// drawn from `random`, at `ticksPerSecond`.
int32_t FlightTicks(float tenths, float ticksPerSecond, tvk::CRandomLcg& random);
// `now` + `duration`, never when either is never.
int32_t AddTicks(int32_t now, int32_t duration);
// (own + 0.75 friends + 0.5) / (enemies + 0.5).
float WinRatio(float own, float friends, float enemies);
// Retreat wanted: `winRatio` below the threshold's inverse (always for a
// threshold of 0 or less).
bool RatioWantsRetreat(float threshold, float winRatio);
// The strength of one conscious unit: the basic magnitude, the level's
// boost, armour weight, size and the weapon's weight class (0 double,
// 1 single, 2 none).
float UnitStrength(int32_t level, float armourWeight, bool hasArmour, float size, bool hasSize, int32_t weaponClass);
// The node score from its memory ticks, `crowding` other squads of the side
// heading there or standing in it.
int32_t NodeScore(int32_t now, int32_t lastVisited, int32_t lastFailed, int32_t lastSteppedOn, int32_t crowding);
// The advance threshold of rank `rank` of `count` units.
float AdvanceThreshold(int32_t rank, int32_t count);
// The need of one weapon: 1 without a target, -1 for close combat or
// autonomous modes, else from the hit chance.
float WeaponNeed(bool hasTarget, bool closeOrAuto, float chance);
// The unit's need of both weapons (`hasCur`, `hasCon`).
float AdvanceNeed(bool hasCur, bool hasCon, bool change, bool curClose, bool conClose, float nCur, float nCon);
// What a timed status effect on a unit U is worth to an attack.
struct STimedEffect {
    int32_t kind = 0;        // the effect type's kind (EEffectKind)
    float factor = 0.0f;     // the effect record's strength
    bool hasValue = false;   // the record is temporary ...
    float value = 0.0f;      // ... for this many tenths of a second
    bool organic = false;    // U
    bool petrified = false;  // U
    bool mindsHeld = false;  // U or the attacker controls another unit's mind
    bool armed = false;      // U can use the weapon of its first or second hand
};
// Poison (organic units only) and burning: factor x value (the factor
// alone without a value); control of an organic unit (factor 1) or of
// another (factor 2) that is armed, not petrified and with no mind held by
// either side: the value; paralysis and confusion of a unit not petrified:
// the value. Any other kind, or an effect without the value these need: 0.
float TimedEffectWorth(const STimedEffect& effect);
// The stance code of a squad move type.
int32_t MoveTypeStance(int32_t moveType);
// Draw slots for a node of `fields` fields near a passage; tries of a
// place near a field.
int32_t PassageSlots(int32_t fields);
int32_t NearFieldTries(int32_t fields);
// Tries among `candidates` reachable fields (reposition, flight).
int32_t SearchTries(int32_t candidates);
// The ideal distances of rank `order` of a squad of `members`.
float ApproachDistance(int32_t members, int32_t order);
float CrossDistance(int32_t order);
// The chance of re-picking a patrol node `elapsedMs` after the last pick.
float RepickChance(int32_t elapsedMs);

}  // namespace aimath
