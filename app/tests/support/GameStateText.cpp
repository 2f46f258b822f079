/*
 * Turns the running game's save records into text and compares two such texts line by line. The
 * state functions read the current game context, so a caller takes one text while each run's game
 * still exists and passes both to ExpectSameState afterwards. A record that fails to save fails
 * the test, yet its text is still returned.
 */
#include "app/tests/support/GameStateText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/flow/GameContext.h"
#include "app/save/EntryText.h"
#include "app/save/RandomEntry.h"
#include "app/save/SharedEntry.h"
#include "app/tests/support/GameScreen.h"

namespace gametest {

namespace {

template <typename T>
std::string RecordText(T& record)
{
    std::string text;
    // EXPECT, since gtest's ASSERT returns without a value and cannot stand in a function
    // returning a string.
    EXPECT_EQ(SaveRootToText(record, text), 0) << "the record saves";
    return text;
}

std::string GeneratorsText(CGameContext& context)
{
    std::string text;
    EXPECT_EQ(SaveRandomEntry(context, text), 0) << "the generators save";
    return text;
}

// Both states kept as "state_<what>_first.txt" and "..._second.txt" for a
// look at the whole difference; the name's stem.
std::string Kept(const std::string& what, const std::string& first, const std::string& second)
{
    // Characters other than letters and digits become underscores: "turn 3/a" gives
    // "state_turn_3_a". Names that differ only in such characters share their files, the later
    // pair replacing the earlier.
    std::string stem = "state_" + what;
    std::replace_if(
        stem.begin(), stem.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    std::filesystem::create_directories(TestOutputFolder());
    std::ofstream(TestOutputFolder() / (stem + "_first.txt"), std::ios::binary) << first;
    std::ofstream(TestOutputFolder() / (stem + "_second.txt"), std::ios::binary) << second;
    return stem + "_*.txt";
}

}  // namespace

std::string BattleStateText()
{
    CGameContext* context = GetGameContext();
    if (!context || !context->tactGame) return {};
    return RecordText(*context->tactGame) + GeneratorsText(*context);
}

std::string CampaignStateText()
{
    CGameContext* context = GetGameContext();
    if (!context || !context->stratGame) return {};
    std::string text = RecordText(*context->stratGame);
    text += WriteEntryText([&](jrx::CSaveStream& stream) { SaveSharedEntry(context->vyxGame, &stream); });
    return text + GeneratorsText(*context);
}

void ExpectSameState(const std::string& first, const std::string& second, const std::string& what)
{
    // Two runs without a game would give two equal empty texts, so an empty first one must not
    // pass.
    ASSERT_FALSE(first.empty()) << what << ": the first run's state";
    std::istringstream a(first), b(second);
    std::string lineA, lineB;
    for (int line = 1; std::getline(a, lineA); ++line) {
        if (!std::getline(b, lineB)) {
            ADD_FAILURE() << what << ": the second run's state ends before line " << line;
            return;
        }
        if (lineA != lineB) {
            // Kept runs as part of the message, so the files are written only when a line differs.
            ADD_FAILURE() << what << ": line " << line << " differs:\n  first:  " << lineA << "\n  second: " << lineB
                          << "\n(both kept in the tests' output folder as " << Kept(what, first, second) << ")";
            return;
        }
    }
    // Reached once each line of the first text has matched; a line still readable here is surplus.
    EXPECT_FALSE(std::getline(b, lineB)) << what << ": the second run's state is longer";
}

}  // namespace gametest
