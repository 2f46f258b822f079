#pragma once
// The seed of a game: one number drawn when a game is made, from which
// every generator whose draws decide the game's rules (the strategic
// game's, the battle's, the game database's and the private ones of units,
// areas and the battle map) takes its start, so that the same seed and the
// same input play the same game. A saved game carries the generators'
// states, not the seed.
#include <cstdint>

class ConfigFile;

// The configuration entry of a fixed seed ("--option seed=N"), for tests
// and recorded runs.
inline constexpr const char* kGameSeedOption = "seed";

// The option "seed" of `config` when it is an integer entry (its bits as
// they stand, negative numbers too); otherwise one draw from the system's
// entropy source, a new one for every game.
uint32_t DrawGameSeed(const ConfigFile* config);

// The start of the generator numbered `stream` of the game seeded
// `gameSeed`: a mixing of both, so that the generators of one game start
// at unrelated points, and the same generator of two seeds too.
uint32_t StreamSeed(uint32_t gameSeed, uint32_t stream);
