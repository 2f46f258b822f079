#pragma once
// The save entry "random": the states of the game's generators
// (app/flow/GameRandom.h) and, in a tactical save, of the battle's field
// grid generator, as one root record "GameRandom", so that a loaded game
// draws what the saved one would have drawn. The load applies it last,
// once every other entry is read and the battle is built again (which
// draws on its own). A save without the entry (made before it existed)
// loads with the states the new context drew from its own seed.
#include <string>

class CGameContext;

inline constexpr const char* kRandomEntryName = "random";

// The entry's text for the generators of `context` as they stand, into
// `text`: the record's result.
int SaveRandomEntry(CGameContext& context, std::string& text);
// Restores the states of `text` into `context`: 0, else the record's
// result with no state changed. A field grid state that is no state (an
// index outside the table, a table of another size) is logged and left
// out; the rest is restored.
int LoadRandomEntry(CGameContext& context, const std::string& text);
