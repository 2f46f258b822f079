#pragma once
// The generators whose draws decide the game's rules, in one table: the
// strategic game's (campaign events, missions, factions, research groups),
// the battle's (rolls, AI choices, placements, map seeds), the game
// database's (objective and place-purpose choices), the units' attribute
// and armour choices and the areas' entry draws; and the draws that move
// the bodies the units look from: the battle's animation draws (idle looks
// and their delays, the way up after a fall), the humanoids' stride lengths
// and their breathing offsets. A new game context seeds them all from the
// game's seed (GameSeed.h) and a save carries their states
// (app/save/RandomEntry.h). Draws that only change what is drawn
// (particles, the sky, the loading screen's order) keep generators of
// their own outside this table. Main thread only.
#include <cstdint>
#include <span>

class CGameContext;
namespace tvk {
class CRandomLcg;
}

struct SGameGenerator {
    const char* name;  // the field of the save record
    // The generator's own number in the game seed's mixing; a number is
    // never given to another generator, so a seed plays the same game
    // after generators are added.
    uint32_t stream;
    // The generator of `context`, null while it does not exist.
    tvk::CRandomLcg* (*of)(CGameContext& context);
};

std::span<const SGameGenerator> GameGenerators();

// Every generator of the table that exists starts from StreamSeed(gameSeed,
// its stream).
void SeedGameGenerators(CGameContext& context, uint32_t gameSeed);
