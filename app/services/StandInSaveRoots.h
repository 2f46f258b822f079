#pragma once
// Stand-ins for the save roots of the strategic and the tactical game
// (subsystems 26 and 27) as far as the save manager uses them: the entries
// "strat_game" and "tact_game" as small records of the text serialization
// scheme, written with flags 14 and read with flags 13, member mask 2.
//   "CStratGame": "time" (the strategic clock), "scriptValues" (the Lua
//                 text the strategic scripts keep through saves) and
//                 "activeMission" (a loaded game without an active mission
//                 gets a default one, which a tactical load plays); the
//                 game's own hooks run around them, so a load restarts
//                 the scripts and runs scriptValues.
//   "TactGame":   "victory" and "defeat" (its victory and defeat requests).
// Replaced by "Base and mission records and the strategic save root" and
// "Tactical records II and the tactical save root"; the save manager then
// calls the roots' own Serialize.
#include <string>

class CStratGame;
class TactGame;

inline constexpr const char* kStratGameEntryName = "strat_game";
inline constexpr const char* kTactGameEntryName = "tact_game";

// The entry's text.
std::string SaveStratGameEntry(CStratGame& game);
std::string SaveTactGameEntry(TactGame& game);
// The record's result (0 done).
int LoadStratGameEntry(CStratGame& game, const std::string& text);
int LoadTactGameEntry(TactGame& game, const std::string& text);
