// The reading of save entries as records and their comparison, on which
// the cross-process check stands: every value under its record path, the
// differences named by entry, record and field, and the accepted ones kept
// out; and the input script's replay text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/support/InputScript.h"
#include "app/tests/support/SavedRecords.h"
#include "jrxkit/gui/system/InputRecording.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CompareSaves;
using gametest::ReadRecordValues;
using gametest::SAcceptedDifference;

// A battle's piece as the save writes it: records, a named and an unnamed
// container, a pointer, a keyword block with a count, a configuration block
// and a text that spans lines.
constexpr const char* kEntry =
    "TactGame RECORD\r\n"
    "  gameTick INT 40\r\n"
    "  logger Logger RECORD\r\n"
    "    events PARRAY 2\r\n"
    "      PTR 1\r\n"
    "      LogEvent RECORD\r\n"
    "        time INT 2400\r\n"
    "      END_OF_LogEvent\r\n"
    "      PTR 0\r\n"
    "    END_OF_events\r\n"
    "  END_OF_Logger\r\n"
    "  ids ARRAY 2\r\n"
    "    INT 7\r\n"
    "    INT 9\r\n"
    "  END_OF_ids\r\n"
    "  HUMANOID\r\n"
    "    DIFF_MATS 2\r\n"
    "      DIFF_MAT 1 0\r\n"
    "      DIFF_MAT 0 1\r\n"
    "    END_OF_DIFF_MATS\r\n"
    "  END_OF_HUMANOID\r\n"
    "  STRUCT \"Tutorials\"\r\n"
    "  END_OF_STRUCT \"Tutorials\"\r\n"
    "  script STR \"a = 1\nb = \\\"x y\\\"\n\"\r\n"
    "  zero FLT -0\r\n"
    "END_OF_TactGame\r\n";

// Leaves out the line numbers and passes no fault, so a list from an entry that breaks off looks
// like any other; a caller who cares must ask ReadRecordValues for the fault itself.
std::vector<std::string> Paths(const std::string& text)
{
    std::vector<std::string> paths;
    for (const gametest::SRecordValue& value : ReadRecordValues(text))
        paths.push_back(value.path + " = " + value.value);
    return paths;
}

// An element's index counts what is written, not what the container declares: events says 2 but
// holds PTR 1, a LogEvent and PTR 0, so they stand at [0], [1] and [2]. A keyword repeated in its
// block gets "@2" from the second time on, which keeps the paths apart. The empty STRUCT block
// adds no value, and the text with line breaks stays one value.
TEST(SavedRecords, EveryValueStandsUnderItsRecordPath)
{
    // The fault is checked apart from the list, since an end line such as END_OF_TactGame adds no
    // value and its loss would not show among the paths.
    std::string fault;
    ReadRecordValues(kEntry, &fault);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(Paths(kEntry), (std::vector<std::string>{
                                 ":TactGame/gameTick = INT 40",
                                 ":TactGame/logger:Logger/events# = 2",
                                 ":TactGame/logger:Logger/events[0] = PTR 1",
                                 ":TactGame/logger:Logger/events[1]:LogEvent/time = INT 2400",
                                 ":TactGame/logger:Logger/events[2] = PTR 0",
                                 ":TactGame/ids# = 2",
                                 ":TactGame/ids[0] = INT 7",
                                 ":TactGame/ids[1] = INT 9",
                                 ":TactGame/HUMANOID/DIFF_MATS# = 2",
                                 ":TactGame/HUMANOID/DIFF_MATS/DIFF_MAT = 1 0",
                                 ":TactGame/HUMANOID/DIFF_MATS/DIFF_MAT@2 = 0 1",
                                 ":TactGame/script = STR \"a = 1\nb = \\\"x y\\\"\n\"",
                                 ":TactGame/zero = FLT -0",
                             }));
}

// The two ways a structure can fail: a start without an end is reported with the line that opened
// it, an end without a start with its own line.
TEST(SavedRecords, AStructureThatDoesNotCloseIsNamed)
{
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"A RECORD\n  x INT 1\n", "\"A\" from line 1 is never closed"},
        {"A RECORD\nEND_OF_B\nEND_OF_A\n", "line 2 ends \"B\", which is not open"},
    };
    for (const auto& c : cases) {
        std::string fault;
        ReadRecordValues(c.text, &fault);
        EXPECT_EQ(fault, c.fault) << c.text;
    }
}

// A pattern must cover the whole path: "commanderTimes" fails because nothing in the pattern takes
// the last "s". An empty pattern matches just the empty path here; that it accepts a whole entry
// is the doing of CompareSaves.
TEST(SavedRecords, PathPatternsTakeAnyRunForAStar)
{
    const struct {
        const char* path;
        const char* pattern;
        bool matches;
    } cases[] = {
        {":TactGame/units[3]:TactUnit/commanderTime", "*:TactUnit/commanderTime", true},
        {":TactGame/units[3]:TactUnit/commanderTimes", "*:TactUnit/commanderTime", false},
        {"SAVE_INFO/REAL_TIME", "SAVE_INFO/REAL_TIME", true},
        {"SAVE_INFO/REAL_TIME", "SAVE_INFO/GAME_TIME", false},
        {"a/b/c", "a*c", true},
        {"", "", true},
        {"x", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(gametest::PathMatches(c.path, c.pattern), c.matches) << c.path;
}

// The entry's name must be the one the accepted differences below give, or they would not apply.
SaveEntries Save(const std::string& battle) { return {{"tact_game", battle}}; }

std::string Unit(int id, const char* time, const char* place)
{
    return std::string("    TactUnit RECORD\n      id INT ") + std::to_string(id) + "\n      commanderTime INT " +
           time + "\n      place INT " + place + "\n    END_OF_TactUnit\n";
}

// The count stays 3 however many units are passed, so a battle with fewer units differs by its
// missing records and not by "units#" as well.
std::string Battle(const std::string& units)
{
    return "TactGame RECORD\n  units PARRAY 3\n" + units + "  END_OF_units\nEND_OF_TactGame\n";
}

TEST(SavedRecords, DifferencesNameTheEntryTheRecordAndTheFieldWithBothValues)
{
    const SaveEntries first = Save(Battle(Unit(0, "5", "1") + Unit(1, "5", "2") + Unit(2, "3", "3")));
    const SaveEntries second = Save(Battle(Unit(0, "5", "1") + Unit(1, "5", "4") + Unit(2, "3", "3")));
    EXPECT_EQ(CompareSaves(first, first, {}), std::vector<std::string>{});
    EXPECT_EQ(CompareSaves(first, second, {}),
              std::vector<std::string>{
                  "tact_game: :TactGame/units[1]:TactUnit/place: INT 2 (line 11) became INT 4 (line 11)"});
    // Units 1 and 2 are gone here, and the first difference reported is the first field of unit 1,
    // as differences follow the order of the entry.
    const SaveEntries shorter = Save(Battle(Unit(0, "5", "1")));
    const std::vector<std::string> missing = CompareSaves(first, shorter, {});
    // Stops the test on an empty list, on which front() would be undefined.
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing.front().find("units[1]:TactUnit/id = INT 1 (line 9) is missing from the second save"),
              std::string::npos)
        << missing.front();
    // A missing entry gives one line, not one for each value it held.
    EXPECT_EQ(CompareSaves(first, {}, {}),
              std::vector<std::string>{"tact_game: the entry is missing from the second save"});
}

// Each case compares the same saved battle with a changed one under a single accepted difference;
// `left` is the number of differences that must remain.
TEST(SavedRecords, AcceptedDifferencesStayOutAndOnlyThey)
{
    const SaveEntries saved = Save(Battle(Unit(0, "5", "1") + Unit(1, "5", "2") + Unit(2, "3", "3")));
    struct SCase {
        const char* what;
        std::string loaded;
        SAcceptedDifference accepted;
        size_t left;
    };
    // The saved times 5, 5, 3 rank as a tie above the lowest. 90, 90, 80 ranks alike, so nothing
    // is left; in 90, 91, 80 the tie is broken and unit 1 alone gets another rank, which leaves
    // one. In the flagged case just the loaded save holds id 3, yet the whole record is accepted,
    // its changed id included.
    const SCase cases[] = {
        {"times rebased in their order, ties kept",
         Battle(Unit(0, "90", "1") + Unit(1, "90", "2") + Unit(2, "80", "3")),
         {"tact_game", "*/commanderTime", "rebased", SAcceptedDifference::kSameOrder},
         0},
        {"a tie broken",
         Battle(Unit(0, "90", "1") + Unit(1, "91", "2") + Unit(2, "80", "3")),
         {"tact_game", "*/commanderTime", "rebased", SAcceptedDifference::kSameOrder},
         1},
        {"any value of a field",
         Battle(Unit(0, "5", "7") + Unit(1, "5", "8") + Unit(2, "3", "9")),
         {"tact_game", "*/place", "moved"},
         0},
        {"another field is still compared",
         Battle(Unit(0, "5", "7") + Unit(1, "5", "2") + Unit(2, "3", "3")),
         {"tact_game", "*/commanderTime", "rebased"},
         1},
        {"the whole entry", Battle(Unit(0, "1", "7")), {"tact_game", "", "scratch"}, 0},
        {"a record flagged in either save",
         Battle(Unit(0, "5", "1") + Unit(1, "5", "2") +
                "    TactUnit RECORD\n      id INT 3\n      commanderTime INT "
                "3\n      place INT 3\n    END_OF_TactUnit\n"),
         {"tact_game", "*units[*]:TactUnit", "a copy", SAcceptedDifference::kWhereFlagged, "id", "INT 3"},
         0},
        {"a record flagged in neither",
         Battle(Unit(0, "5", "9") + Unit(1, "5", "2") + Unit(2, "3", "3")),
         {"tact_game", "*units[*]:TactUnit", "a copy", SAcceptedDifference::kWhereFlagged, "id", "INT 3"},
         1},
    };
    for (const SCase& c : cases) EXPECT_EQ(CompareSaves(saved, Save(c.loaded), {c.accepted}).size(), c.left) << c.what;
}

// The reader keeps "-0" as written, so it is the comparison that takes it for 0, both in a typed
// value and in each number of a keyword line. Against the third save, x differs (0.5) and y does
// not, which leaves one.
TEST(SavedRecords, ASignedZeroIsTheSameNumber)
{
    const SaveEntries first = {{"e", "A RECORD\n  x FLT -0\n  y 0 -0 1\nEND_OF_A\n"}};
    const SaveEntries second = {{"e", "A RECORD\n  x FLT 0\n  y -0 0 1\nEND_OF_A\n"}};
    EXPECT_TRUE(CompareSaves(first, second, {}).empty());
    const SaveEntries third = {{"e", "A RECORD\n  x FLT 0.5\n  y 0 0 1\nEND_OF_A\n"}};
    EXPECT_EQ(CompareSaves(first, third, {}).size(), 1u);
}

// Key and Click take no frames of their own, while Type("n") takes eight: down and char at frame
// 5, up at 9, the next act from 13. Append moves the other script's frames behind these, so its
// right click at 5 lands at 18.
TEST(InputScript, ActsStandAtTheirFramesAsTheReplayReadsThem)
{
    gametest::CInputScript script(1024);
    script.Wait(3).Key('A').Click(640, 480).Wait(2).Type("n");
    gametest::CInputScript later(1024);
    later.Wait(5).RightClick(100, 50);
    script.Append(later);
    EXPECT_EQ(script.GetFrame(), 3u + 2u + 8u + 5u);
    // A mouse position is packed as y * 65536 + x after scaling: 640, 480 becomes 512, 384 in a
    // script made with 1024, and 384 * 65536 + 512 = 25166336. The key-up value 3221225473 is
    // 0xC0000001: a repeat count of 1 with the two top bits set, as Windows marks a release.
    const std::string expected =
        "# written by the test\n"
        "3 keydown 65 1\n"
        "3 keyup 65 3221225473\n"
        "3 mousemove 0 25166336\n"
        "3 lbuttondown 1 25166336\n"
        "3 lbuttonup 0 25166336\n"
        "5 keydown 78 1\n"
        "5 char 110 1\n"
        "9 keyup 78 3221225473\n"
        "18 mousemove 0 2621520\n"
        "18 rbuttondown 2 2621520\n"
        "18 rbuttonup 0 2621520\n";
    EXPECT_EQ(script.Text(), expected);
}

}  // namespace
