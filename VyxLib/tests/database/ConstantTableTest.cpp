// The constant table: difficulty columns, the named globals, the colour
// pairs and the bar colours, over small table files written for each case.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

// The four columns stand in the order in which the difficulties 0 to 3 pick them; the flag decides
// which of the two setters the record answers to.
struct SColumns {
    float easy, medium, hard, veryhard;
    bool tactical;
};

// Nine significant digits bring any float back unchanged from its text: 1234567.8f is held as
// 1234567.75 and is written as exactly that.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Every record gets the id 1, so the tests tell records apart by name and position alone.
std::string ConstantRecord(const char* name, float value, std::optional<SColumns> columns = std::nullopt)
{
    std::string text = "    Constant RECORD\n      id INT 1\n      name STR \"" + std::string(name) +
                       "\"\n      value FLT " + Number(value) + "\n";
    // The PTR line announces whether a nested record follows, so the two must change together: 1
    // with the columns, 0 without them.
    if (columns) {
        text += "      PTR 1\n      Difficultyconstants Difficultyconstants RECORD\n        easy FLT " +
                Number(columns->easy) + "\n        medium FLT " + Number(columns->medium) + "\n        hard FLT " +
                Number(columns->hard) + "\n        veryhard FLT " + Number(columns->veryhard) +
                "\n        istactical BOOL " + (columns->tactical ? "TRUE" : "FALSE") +
                "\n      END_OF_Difficultyconstants\n";
    } else {
        text += "      PTR 0\n";
    }
    return text + "    END_OF_Constant\n";
}

std::string ConstantFile(const std::vector<std::string>& records)
{
    // The count in the ARRAY line comes from the vector, so it fits the records that follow; no
    // records give a valid "ARRAY 0".
    std::string text = "Constant RECORD\n  ListOfConstant ARRAY " + std::to_string(records.size()) + "\n";
    for (const std::string& record : records) text += record;
    return text + "  END_OF_ListOfConstant\nEND_OF_Constant\n";
}

// A strategic and a tactical constant with columns and one without.
std::string DifficultyFile()
{
    // The plain values differ from their own columns (5 against 10 to 40, 0.5 against 1 to 4), so
    // a check can tell a loaded value from a selected one.
    return ConstantFile({ConstantRecord("AverageSkill", 5, SColumns{10, 20, 30, 40, false}),
                         ConstantRecord("MinZoomDistance", 0.5f, SColumns{1, 2, 3, 4, true}),
                         ConstantRecord("HostilityBonus", 7)});
}

TEST(ConstantTable, DifficultySelectionSetsItsColumnsValuesAndGlobals)
{
    // Each setter may touch its own kind only: strategic 2 gives AverageSkill 30 and leaves
    // MinZoomDistance at 0.5. Difficulty 4 lies past the four columns and leaves the value from
    // the file.
    const struct {
        bool tactical;
        int difficulty;
        float strategic, tacticalValue;
    } cases[] = {
        {false, 0, 10, 0.5f}, {false, 1, 20, 0.5f}, {false, 2, 30, 0.5f}, {false, 3, 40, 0.5f}, {false, 4, 5, 0.5f},
        {true, 0, 5, 1},      {true, 1, 5, 2},      {true, 2, 5, 3},      {true, 3, 5, 4},      {true, 4, 5, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tactical ? "tactical " : "strategic ") << c.difficulty);
        // A selection overwrites the record's value, so each case needs a newly loaded table to
        // see the file's value again.
        CConstantList table;
        ASSERT_EQ(dbtest::LoadText(table, DifficultyFile()), 0);
        // Cleared after the load, so that the setter itself has to write all three globals,
        // HostilityBonus included, though that one has no columns.
        AverageSkill = MinZoomDistance = HostilityBonus = -1;
        if (c.tactical)
            table.SetTacticalDifficulty(c.difficulty);
        else
            table.SetStrategicDifficulty(c.difficulty);
        EXPECT_EQ(table.list[0].value, c.strategic);
        EXPECT_EQ(table.list[1].value, c.tacticalValue);
        EXPECT_EQ(table.list[2].value, 7);
        EXPECT_EQ(AverageSkill, c.strategic);
        EXPECT_EQ(MinZoomDistance, c.tacticalValue);
        EXPECT_EQ(HostilityBonus, 7);
    }
}

// The console's reload: the file again, then medium for both kinds.
TEST(ConstantTable, ReloadAfterHardLeavesEveryColumnAtMedium)
{
    CConstantList table;
    ASSERT_EQ(dbtest::LoadText(table, DifficultyFile()), 0);
    table.SetStrategicDifficulty(2);
    table.SetTacticalDifficulty(2);
    ASSERT_EQ(dbtest::LoadText(table, DifficultyFile()), 0);
    // Tactical goes first this time; the strategic call after it must not undo the tactical
    // column.
    table.SetTacticalDifficulty(1);
    table.SetStrategicDifficulty(1);
    EXPECT_EQ(AverageSkill, 20);
    EXPECT_EQ(MinZoomDistance, 2);
    EXPECT_EQ(HostilityBonus, 7);
}

// The failed load refills the list from its start but leaves the index: its
// positions then name other records or none, which no lookup may follow.
TEST(ConstantTable, FailedReloadKeepsTheGlobalsIndexAndColours)
{
    CConstantList table;
    ASSERT_EQ(dbtest::LoadText(table, DifficultyFile()), 0);
    table.SetStrategicDifficulty(3);
    // A copy, taken while the index still fits the list, to compare with after the failed load.
    const auto index = table.nameIndex;
    // The array promises two elements: a good HostilityBonus of 100, then a SubShape where a
    // Constant is expected. The load therefore fails with one record already in the list.
    const std::string failing = "Constant RECORD\n  ListOfConstant ARRAY 2\n" + ConstantRecord("HostilityBonus", 100) +
                                "    SubShape RECORD\n    END_OF_SubShape\n  END_OF_ListOfConstant\nEND_OF_Constant\n";
    EXPECT_EQ(dbtest::LoadText(table, failing), -6);
    ASSERT_EQ(table.list.size(), 1u);
    EXPECT_EQ(table.nameIndex, index);
    EXPECT_EQ(table.colours.size(), 8u);
    // The first pass looks at the state right after the failure, the second after a selection on
    // the stale index. That index still maps AverageSkill to 0, where HostilityBonus now holds
    // 100, and the other two names to positions past the end, so following it blindly would spoil
    // the globals.
    for (int selection = 0; selection < 2; ++selection) {
        EXPECT_EQ(AverageSkill, 40);
        EXPECT_EQ(MinZoomDistance, 0.5f);
        EXPECT_EQ(HostilityBonus, 7);
        EXPECT_EQ(table.Find("AverageSkill"), nullptr);
        table.SetTacticalDifficulty(1);
    }
}

TEST(ConstantTable, GlobalsTakeTheFirstOfTwoNamesAndKeepMissingOnes)
{
    // No record names MaxGameDays, so its -3 must survive the load; the other global must lose it.
    MaxGameDays = -3;
    GunSizeAndDistanceNormalizer = -3;
    CConstantList table;
    // AverageSkill stands at positions 0 and 2. Both records stay in the list, but the name index
    // and the global take the first, 11. The last name has an "&", which a C++ identifier cannot
    // hold, so its global is spelled differently.
    ASSERT_EQ(dbtest::LoadText(table, ConstantFile({ConstantRecord("AverageSkill", 11), ConstantRecord("x", 1),
                                                    ConstantRecord("AverageSkill", 12),
                                                    ConstantRecord("GunSize&DistanceNormalizer", 9)})),
              0);
    EXPECT_EQ(AverageSkill, 11);
    EXPECT_EQ(table.nameIndex.at("AverageSkill"), 0);
    EXPECT_EQ(table.list[2].index, 2);
    EXPECT_EQ(GunSizeAndDistanceNormalizer, 9);
    EXPECT_EQ(MaxGameDays, -3);
}

TEST(ConstantTable, ColourPairsDecodeTheirConstants)
{
    // A colour is six decimal digits, two for each channel, in hundredths: 102030 gives 0.10,
    // 0.20, 0.30. A fraction is dropped, a negative value gives black, one above 999999 gives 0.99
    // throughout, and a missing constant gives mid grey.
    const struct {
        const char* name;
        std::optional<float> value;
        int pair;
        bool bright;
        jrx::SVec3 colour;
    } cases[] = {
        {"ColorDark0", 990000, 0, false, {0.99f, 0, 0}},
        {"ColorBright0", 102030, 0, true, {0.10f, 0.20f, 0.30f}},
        {"ColorDark1", 0, 1, false, {0, 0, 0}},
        {"ColorBright1", -5, 1, true, {0, 0, 0}},
        {"ColorDark2", 1234567.8f, 2, false, {0.99f, 0.99f, 0.99f}},
        {"ColorBright2", std::nullopt, 2, true, {0.5f, 0.5f, 0.5f}},
        {"ColorBright7", 10101.9f, 7, true, {0.01f, 0.01f, 0.01f}},
    };
    std::vector<std::string> records;
    // The case without a value writes no record, which is how the grey default is reached.
    for (const auto& c : cases)
        if (c.value) records.push_back(ConstantRecord(c.name, *c.value));
    CConstantList table;
    ASSERT_EQ(dbtest::LoadText(table, ConstantFile(records)), 0);
    ASSERT_EQ(table.colours.size(), 8u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const jrx::SVec3& colour = c.bright ? table.colours[c.pair].bright : table.colours[c.pair].dark;
        EXPECT_FLOAT_EQ(colour.x, c.colour.x);
        EXPECT_FLOAT_EQ(colour.y, c.colour.y);
        EXPECT_FLOAT_EQ(colour.z, c.colour.z);
    }
    // NaN fails every ordered comparison, so limits alone need not catch it; it still has to
    // decode to 0.
    EXPECT_EQ(db::DecodeColour(std::nanf("")).x, 0.0f);
}

TEST(ConstantTable, LoadSetsTheBarColours)
{
    // No channel of a real colour is -1, so values left by an earlier load cannot pass the checks.
    BarGreen = BarBlue = BarRed = BarBlack = {-1, -1, -1};
    CConstantList table;
    // The table is empty on purpose: the bar colours are set by the load itself and need no
    // record.
    ASSERT_EQ(dbtest::LoadText(table, ConstantFile({})), 0);
    const struct {
        const jrx::SVec3& bar;
        float red, green, blue;
    } cases[] = {
        {BarGreen, 58, 205, 0},
        {BarBlue, 132, 132, 132},
        {BarRed, 178, 38, 0},
        {BarBlack, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.bar.x, c.red / 255);
        EXPECT_FLOAT_EQ(c.bar.y, c.green / 255);
        EXPECT_FLOAT_EQ(c.bar.z, c.blue / 255);
    }
}

}  // namespace
