#pragma once
// The draws of the game's random generators. Every generator of both game
// layers (the strategic game's, the battle's, the game database's and the
// private ones of units and effects) is the one shared linear congruential
// generator; these free functions give the draws the game rules use on it.
#include "tvk/object/RandomLcg.h"

// The generator of the strategic and tactical models and of the shared game
// objects: one 32-bit state, seed 1 unless set.
using CStratRandom = tvk::CRandomLcg;

// One step of `random` as an integer in [0, n): the value v (0..32767)
// modulo n for n up to 8191, else the integer part of v * n / 32767, held
// below n, so large bounds stay even. An n of 0 or below answers 0 without
// taking a step.
int NRand(CStratRandom& random, int n);

// One step of `random` as a real in [0, 1): v / 32768.
float FRand(CStratRandom& random);
