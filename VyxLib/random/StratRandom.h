#pragma once
// The draws of the game's random generators. Every generator of both game
// layers (the strategic game's, the battle's, the game database's and the
// private ones of units and effects) is the one shared linear congruential
// generator; these free functions give the draws the game rules use on it.
#include <cstdint>

#include "tvk/object/RandomLcg.h"

// One step of `random` as an integer in [0, n): the value v (0..32767)
// modulo n for n up to 8191, else the integer part of v * n / 32767, held
// below n, so large bounds stay even. An n of 0 or below answers 0 without
// taking a step.
int NRand(tvk::CRandomLcg& random, int n);

// One step of `random` as a real in [0, 1): v / 32768.
float FRand(tvk::CRandomLcg& random);

// The generator of the strategic and tactical models and of the shared game
// objects, with the operations the scripts see: one 32-bit state, seed 1
// unless set. Every draw but IRand(0) takes exactly one step; the seed is
// the state read as a signed number.
class CStratRandom : public tvk::CRandomLcg {
public:
    using tvk::CRandomLcg::CRandomLcg;

    void SetSeed(int32_t seed) { SetState(static_cast<uint32_t>(seed)); }
    int32_t GetSeed() const { return static_cast<int32_t>(GetState()); }

    // v, 0..32767.
    int Rand() { return static_cast<int>(Next()); }
    int NRand(int n) { return ::NRand(*this, n); }
    // v modulo n; 0 without a step for n 0 (a negative n gives C++'s
    // remainder, 0 or below).
    int IRand(int n);
    // v / 32768: never 1.
    float FRand() { return ::FRand(*this); }
    // v * (0x8001 * 2^-30), about v / 32767: exactly 1 for v 32767.
    float FRand01();
    // v / 32768 in double precision.
    double DRand();
    // v / 32767: exactly 1 for v 32767.
    double DRand01();
};
