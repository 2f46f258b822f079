/*
 * Holds the numeric rules behind the AI's choices as functions of their arguments, with tuning
 * constants taken from the game constants. The only outside state touched is the generator passed
 * to FlightTicks. Results that could leave the finite range pass through Finite, so that later
 * comparisons do not meet NaN or infinity.
 */
#include "TactGameLib/ai/AIMath.h"

#include <algorithm>
#include <cmath>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/units/UnitModifiers.h"

namespace aimath {

float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

int32_t FlightTicks(float tenths, float ticksPerSecond, tvk::CRandomLcg& random)
{
    // The jitter spans about a third of the duration, shifted down by half of it. With 30 tenths
    // at 20 ticks per second, len is 10; a draw of 5 gives jitter 0 and 60 ticks. Below 3 tenths
    // len is 0 and nothing is drawn.
    const int32_t len = static_cast<int32_t>(tenths * 0.33333334f);
    const int32_t jitter = len == 0 ? 0 : static_cast<int32_t>(static_cast<float>(NRand(random, len)) - len * 0.5f);
    return static_cast<int32_t>((static_cast<float>(jitter) + tenths) * 0.1f * ticksPerSecond);
}

int32_t AddTicks(int32_t now, int32_t duration)
{
    // The sentinel must be caught before adding, or never plus a duration would become an ordinary
    // tick.
    return now == kNever || duration == kNever ? kNever : now + duration;
}

float WinRatio(float own, float friends, float enemies)
{
    // Own 4, friends 2 and enemies 2 give 6 / 2.5 = 2.4. The added 0.5 keeps the divisor above 0
    // when no enemy is known.
    return Finite((own + 0.75f * friends + 0.5f) / (enemies + 0.5f));
}

// A threshold of 2 wants retreat below a ratio of 0.5. The first test also keeps 0 out of the
// division.
bool RatioWantsRetreat(float threshold, float winRatio) { return threshold <= 0.0f || 1.0f / threshold > winRatio; }

float UnitStrength(int32_t level, float armourWeight, bool hasArmour, float size, bool hasSize, int32_t weaponClass)
{
    float s = HostBasicMagnitude + std::pow(HostLevelBoost, static_cast<float>(level)) * HostLevelMagnitude;
    if (hasArmour) s += HostArmourManitude * armourWeight;
    if (hasSize) s += HostSizeMagnitude * size;
    s += weaponClass == 0 ? HostWeaponDouble : weaponClass == 1 ? HostWeaponSingle : HostWeaponNone;
    return Finite(s);
}

int32_t NodeScore(int32_t now, int32_t lastVisited, int32_t lastFailed, int32_t lastSteppedOn, int32_t crowding)
{
    // Time since the last visit, or twice the time since a later failure. At tick 1000, visited
    // 200, failed 600 and stepped on 900: 800, then (800 + 100) / 2 = 450, and one crowding squad
    // leaves 112.
    int32_t d = lastFailed > lastVisited ? 2 * (now - lastFailed) : now - lastVisited;
    if (lastSteppedOn > lastVisited) d = (d + now - lastSteppedOn) / 2;
    for (int32_t i = 0; i < crowding; ++i) d /= 4;
    return d;
}

float AdvanceThreshold(int32_t rank, int32_t count)
{
    if (count <= 1) return 0.5f;
    // Spreads the ranks evenly from 0.05 to 0.95; a single unit gets 0.5 above, which also avoids
    // dividing by 0.
    return static_cast<float>(rank) / static_cast<float>(count - 1) * 0.9f + 0.05f;
}

float WeaponNeed(bool hasTarget, bool closeOrAuto, float chance)
{
    if (!hasTarget) return 1.0f;
    if (closeOrAuto) return -1.0f;
    // A chance of 0.2 gives a need of 0.6; from 0.5 upward there is none.
    return chance >= 0.5f ? 0.0f : (0.5f - chance) * 2.0f;
}

float AdvanceNeed(bool hasCur, bool hasCon, bool change, bool curClose, bool conClose, float nCur, float nCon)
{
    if (hasCur && !hasCon) return nCur;
    if (!hasCur && hasCon) return nCon;
    if (!hasCur) return 0.0f;
    // The weapon to be used weighs three times the other: needs 0.4 and 0.8 give 0.7 with `change`
    // and 0.5 without. If that weapon is close, the result is -1; if only the other is, it is left
    // out.
    if (change) return conClose ? -1.0f : curClose ? nCon : (nCur + 3.0f * nCon) / 4.0f;
    return curClose ? -1.0f : conClose ? nCur : (nCon + 3.0f * nCur) / 4.0f;
}

float TimedEffectWorth(const STimedEffect& e)
{
    switch (e.kind) {
    case kEffectPoisoned:
        if (!e.organic) return 0.0f;
        [[fallthrough]];
    case kEffectBurning: return Finite(e.hasValue ? e.factor * e.value : e.factor);
    case kEffectControlled: {
        const bool fits = (e.factor == 1.0f && e.organic) || (e.factor == 2.0f && !e.organic);
        return e.hasValue && fits && !e.petrified && !e.mindsHeld && e.armed ? Finite(e.value) : 0.0f;
    }
    case kEffectParalyzed:
    case kEffectConfused: return e.hasValue && !e.petrified ? Finite(e.value) : 0.0f;
    default: return 0.0f;
    }
}

int32_t MoveTypeStance(int32_t moveType)
{
    static constexpr int32_t kStances[] = {1, 4, 1, 2, 3};
    return moveType >= 0 && moveType < 5 ? kStances[moveType] : 5;
}

int32_t PassageSlots(int32_t fields)
{
    // Never below 10 slots; 25 fields give 20.
    return 2 * std::max(5, static_cast<int32_t>(2.0f * std::sqrt(static_cast<float>(std::max(fields, 0)))));
}

int32_t NearFieldTries(int32_t fields)
{
    return std::max(10, static_cast<int32_t>(2.0f * std::sqrt(static_cast<float>(std::max(fields, 0)))));
}

int32_t SearchTries(int32_t candidates) { return std::min(20, candidates / 5); }

// In a squad of 4, order 0 gets 350 and order 3 gets 50.
float ApproachDistance(int32_t members, int32_t order) { return static_cast<float>((members - order - 1) * 100 + 50); }

float CrossDistance(int32_t order) { return static_cast<float>(order * 200 + 100); }

float RepickChance(int32_t elapsedMs) { return std::min(0.9f, static_cast<float>(elapsedMs) * 0.00001f); }

}  // namespace aimath
