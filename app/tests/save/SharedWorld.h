#pragma once
// The save tests' fixture: the save tests' world (SharedWorldTables.h) under
// a fresh game context; and the helpers that outline a saved record.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VyxLib/tests/units/UnitSaveSupport.h"
#include "app/flow/GameContext.h"
#include "app/tests/save/SharedWorldTables.h"

namespace savetest {

// Every test starts with a fresh game context over a fresh world.
class SharedWorldTest : public ::testing::Test {
protected:
    void SetUp() override { Renew(); }
    void TearDown() override { context.reset(); }

    // Drops the context (and with it the database), then makes both anew.
    void Renew()
    {
        context.reset();
        effects = BuildSharedWorld(*CreateSharedData(nullptr));
        context = std::make_unique<CGameContext>();
    }
    CVYXGame& Game() { return context->vyxGame; }
    CSharedData& Data() { return *GSharedData(); }

    std::unique_ptr<CGameContext> context;
    itemtest::SWorldEffects effects;
};

// The entries of a saved record at nesting depth `depth` (1: the root's own
// fields), each as its name and kind without values: "name INT", "name
// Tag RECORD", "name ARRAY", "PTR 1", "name x y z" for three floats, "INT"
// for an element of an array of integers.
inline std::vector<std::string> Outline(const std::string& text, int depth = 1)
{
    std::vector<std::string> outline;
    std::vector<std::string> closers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string token; words >> token;) tokens.push_back(token);
        if (tokens.empty()) continue;
        if (!closers.empty() && tokens[0] == closers.back()) {
            closers.pop_back();
            continue;
        }
        std::string entry;
        if (tokens[0] == "PTR") {
            entry = tokens.size() > 1 ? "PTR " + tokens[1] : "PTR";
        } else if (tokens.back() == "RECORD") {
            for (const std::string& token : tokens) entry += (entry.empty() ? "" : " ") + token;
        } else if (tokens[0] == "INT") {
            entry = tokens[0];
        } else if (tokens.size() == 4 && tokens[1] != "ARRAY" && tokens[1] != "PARRAY") {
            entry = tokens[0] + " x y z";
        } else {
            entry = tokens.size() > 1 ? tokens[0] + " " + tokens[1] : tokens[0];
        }
        if (static_cast<int>(closers.size()) == depth) outline.push_back(entry);
        if (tokens.back() == "RECORD") closers.push_back("END_OF_" + tokens[tokens.size() - 2]);
        if (tokens.size() > 1 && (tokens[1] == "ARRAY" || tokens[1] == "PARRAY")) closers.push_back("END_OF_" + tokens[0]);
    }
    return outline;
}

// The leading blanks and tabs of the first line that starts with `start` after blanks.
inline std::string IndentOf(const std::string& text, const std::string& start)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, start.size(), start) == 0) return line.substr(0, first);
    }
    return "?";
}

}  // namespace savetest
