#pragma once
// The state of the running game as a save writes it, to compare two runs
// of the same game: the battle's record (every unit's place, health and
// plan, the battle log, the clock's tick), the strategic game's record, the
// shared state and the generators' states. Taking it runs the records' save
// steps as a save does, so both runs take it at the same point of play.
#include <string>

namespace gametest {

// The battle's record and the generators; empty without a game.
std::string BattleStateText();
// The strategic game's record, the shared state and the generators.
std::string CampaignStateText();

// Expects `second` equal to `first`, naming the first line apart.
void ExpectSameState(const std::string& first, const std::string& second, const std::string& what);

}  // namespace gametest
