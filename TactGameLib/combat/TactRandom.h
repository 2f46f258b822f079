#pragma once
// The tactical random helpers on the battle's generator (its single seed;
// TactGame::GetRandom) and the dispersion draw of thrown weapons and cones.
// Each helper takes one 15-bit value, so each call advances the seed by one
// step; the forms with a generator argument serve tests and tools that keep
// their own. Without a battle the helpers without a generator draw from a
// private generator seeded with 1. Main thread only.
#include <cstdint>

#include "tvk/object/RandomLcg.h"

// The battle's generator; a private one seeded with 1 without a battle.
tvk::CRandomLcg& TactBattleRandom();
// The generator of the bodies' looks (UnitMng::GetAnimationRandom); a
// private one seeded with 1 without a battle's unit manager.
tvk::CRandomLcg& TactAnimationRandom();

// The battle generator's state while it lives, given back when it ends:
// for what a frame shows (forecasts, threat displays), which must not move
// the battle's draws.
class BattleDrawsKept {
public:
    BattleDrawsKept() : state(TactBattleRandom().GetState()) {}
    ~BattleDrawsKept() { TactBattleRandom().SetState(state); }
    BattleDrawsKept(const BattleDrawsKept&) = delete;
    BattleDrawsKept& operator=(const BattleDrawsKept&) = delete;

private:
    uint32_t state;
};
// Uniform in [0, 1): the value / 32768.
float TactRandomUnit();
// Uniform in [0, a]: the value / 32767 x a (both ends reachable).
float TactRandomUpTo(tvk::CRandomLcg& random, float a);
float TactRandomUpTo(float a);
// Uniform in [(1 - dispersion) x value, (1 + dispersion) x value) times
// (1 - reduction): the value / 32768.
float TactRandomSpread(tvk::CRandomLcg& random, float value, float dispersion, float reduction);
float TactRandomSpread(float value, float dispersion, float reduction);
// Uniform in [-1, 1]: the value x 2 / 32767 - 1.
float TactRandomSigned(tvk::CRandomLcg& random);
float TactRandomSigned();

// The number of uniform samples per dispersion draw: the integer part of
// GaussianCubesNumber, 3 below 1 (and for a value that is not finite), at
// most 1,000 so that a mod's value cannot stall a draw.
int GaussianSampleCount();
// One draw of spread `spread`: |sum over GaussianSampleCount() samples of
// (TactRandomUpTo(spread) - spread / 2)| / that count; a rough normal shape,
// never negative (0 for a spread that is not finite).
float DispersionDraw(tvk::CRandomLcg& random, float spread);
float DispersionDraw(float spread);
