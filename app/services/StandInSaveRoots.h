#pragma once
// Stand-in for the save root of the tactical game (subsystem 27) as far as
// the save manager uses it: the entry "tact_game" as a small record of the
// text serialization scheme, written with flags 14 and read with flags 13,
// member mask 2.
//   "TactGame":   "victory" and "defeat" (its victory and defeat requests).
// Replaced by "Tactical records II and the tactical save root"; the save
// manager then calls the root's own Serialize, as it does for the strategic
// root "CStratGame".
#include <string>

class TactGame;

inline constexpr const char* kTactGameEntryName = "tact_game";

// The entry's text.
std::string SaveTactGameEntry(TactGame& game);
// The record's result (0 done).
int LoadTactGameEntry(TactGame& game, const std::string& text);
