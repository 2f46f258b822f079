// The check of saved records against their field list: a field a record
// does not write, or writes and the list does not name, is found whatever
// the record's place in the text, a null pointer's bare "PTR 0" stands for
// a pointer field only, a record of no listed kind is named; a world's
// saves that miss a kind, a form or a field the records may leave out are
// told; and the list kept beside the tests reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/save/RecordFieldList.h"

namespace {

using savetest::CRecordFieldList;

// Each line serves a rule: Lock stands before any world and so belongs to "", Door carries a name
// with a blank, a pointer and an optional field, "Two words" is a tag with a blank, Twice has two
// forms, Body ends in a block and Values lists no field.
constexpr const char* kFieldListFixture =
    "# a comment\n"
    "Lock:\n"
    "[doors]\n"
    "Door: id, state, (int &)kind, lock*, steps[i]?\n"
    "Step: tick\n"
    "Two words: x\n"
    "Box: doors\n"
    "[others]\n"
    "Twice: a, b\n"
    "Twice: c, d, e\n"
    "Body: name, BODY...\n"
    "Values:\n";

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a function
// that returns one.
CRecordFieldList FixtureList()
{
    CRecordFieldList list;
    std::string error;
    EXPECT_TRUE(list.Read(kFieldListFixture, error)) << error;
    return list;
}

// `faults` is compared whole, so both the wording and the order of the lines count; an empty list
// means that the text must pass.
struct SFieldCheckCase {
    const char* what;
    const char* saved;
    std::vector<std::string> faults;
};

// Every line number in an expected fault is that of the record's header, also for a nested one: in
// the Box case "steps[i] Step RECORD" is the eighth line of the text. Where an inner and an outer
// record both fail, the inner fault is expected first because the inner record closes first. In
// the case of neither list, "a, d" is 2 away from "a, b" (no b, unlisted d) but 3 away from "c, d,
// e" (no c, no e, unlisted a), so the first form is named.
TEST(RecordFieldList, FindsEveryFieldARecordDoesNotWrite)
{
    const CRecordFieldList list = FixtureList();
    const SFieldCheckCase cases[] = {
        {"every field",
         "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 1\n  lock Lock RECORD\n  END_OF_Lock\n"
         "  steps[i] Step RECORD\n    tick INT 4\n  END_OF_Step\nEND_OF_Door\n",
         {}},
        {"a null pointer, no steps, a name with a blank quoted",
         "Door RECORD\n  id INT 1\n  state INT 0\n  \"(int &)kind\" INT 2\n  PTR 0\nEND_OF_Door\n",
         {}},
        {"a plain field dropped",
         "Door RECORD\n  id INT 1\n  (int &)kind INT 2\n  PTR 0\nEND_OF_Door\n",
         {"Door at line 1: no \"state\""}},
        {"a name with a blank dropped",
         "Door RECORD\n  id INT 1\n  state INT 0\n  PTR 0\nEND_OF_Door\n",
         {"Door at line 1: no \"(int &)kind\""}},
        {"a bare PTR 0 does not stand for a plain field",
         "Door RECORD\n  id INT 1\n  (int &)kind INT 2\n  PTR 0\n  PTR 0\nEND_OF_Door\n",
         {"Door at line 1: no \"state\""}},
        {"a pointer without its PTR 0",
         "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\nEND_OF_Door\n",
         {"Door at line 1: no \"lock\""}},
        {"a field only the name begins with",
         "Door RECORD\n  identity INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 0\nEND_OF_Door\n",
         {"Door at line 1: no \"id\"; unlisted \"identity\""}},
        {"a nested record's field in a container",
         "Box RECORD\n  doors ARRAY 1\n    Door RECORD\n      id INT 1\n      state INT 0\n      (int &)kind INT 2\n"
         "      PTR 0\n      steps[i] Step RECORD\n      END_OF_Step\n    END_OF_Door\n  END_OF_doors\nEND_OF_Box\n",
         {"Step at line 8: no \"tick\""}},
        {"a record of no listed kind",
         "Crate RECORD\n  door Door RECORD\n    id INT 1\n    state INT 0\n    (int &)kind INT 2\n    PTR 0\n"
         "  END_OF_Door\nEND_OF_Crate\n",
         {"Crate at line 1: not in the field list"}},
        {"a field the list does not name",
         "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 0\n  colour INT 3\nEND_OF_Door\n",
         {"Door at line 1: unlisted \"colour\""}},
        {"a field dropped and another added",
         "Door RECORD\n  id INT 1\n  (int &)kind INT 2\n  PTR 0\n  colour INT 3\n  \"a colour\" INT 3\nEND_OF_Door\n",
         {"Door at line 1: no \"state\"; unlisted \"colour\" \"a colour\""}},
        {"a text over several lines, with a quote and a record's words inside",
         "Step RECORD\n  tick STR \"one\nsaid \\\"two\\\"\nlast RECORD\nEND_OF_Step\"\nEND_OF_Step\n",
         {}},
        {"a block of its own format after the fields, which may be absent",
         "Body RECORD\n  name STR \"a\"\n  BODY\n    SIZE 3\n  more 1 2\nEND_OF_Body\nBody RECORD\n  name STR \"b\"\n"
         "END_OF_Body\n",
         {}},
        {"a field before the block is still checked",
         "Body RECORD\n  size INT 1\n  BODY\nEND_OF_Body\n",
         {"Body at line 1: no \"name\"; unlisted \"size\""}},
        {"a line of bare values names no field", "Values RECORD\n  0 0 -1.5 .5\nEND_OF_Values\n", {}},
        {"a field of the nested record is not the outer one's",
         "Step RECORD\n  inner Door RECORD\n    tick INT 1\n  END_OF_Door\nEND_OF_Step\n",
         {"Door at line 2: no \"id\" \"state\" \"(int &)kind\" \"lock\"; unlisted \"tick\"",
          "Step at line 1: no \"tick\"; unlisted \"inner\""}},
        {"either list of a tag",
         "Twice RECORD\n  c INT 1\n  d INT 1\n  e INT 1\nEND_OF_Twice\nTwice RECORD\n  a INT 1\n  b INT "
         "2\nEND_OF_Twice\n",
         {}},
        {"neither list of a tag: the nearer one is named",
         "Twice RECORD\n  a INT 1\n  d INT 2\nEND_OF_Twice\n",
         {"Twice at line 1: no \"b\"; unlisted \"d\""}},
        {"a quoted class with a blank",
         "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 1\n  lock \"Two words\" RECORD\n"
         "  \"END_OF_Two words\"\nEND_OF_Door\n",
         {"Two words at line 6: no \"x\""}},
        {"a record cut short", "Step RECORD\n  tick INT 1\n", {"the entry at line 1 has no \"END_OF_Step\""}},
    };
    for (const SFieldCheckCase& c : cases) EXPECT_EQ(list.Check(c.saved), c.faults) << c.what;
}

// Runs Check only to fill the map and then asks Unmet about one world. The saves of a case share
// one map, so a kind missing from one save may be met by another.
TEST(RecordFieldList, TellsWhatAWorldsSavesMiss)
{
    const CRecordFieldList list = FixtureList();
    const std::string door = "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 0\nEND_OF_Door\n";
    const std::string step = "Step RECORD\n  tick INT 1\nEND_OF_Step\n";
    // An empty array is enough to meet Box: the line "doors ARRAY 0" names the field before the
    // container is opened.
    const std::string box = "Box RECORD\n  doors ARRAY 0\n  END_OF_doors\nEND_OF_Box\n";
    const std::string twoWords = "\"Two words\" RECORD\n  x INT 1\n\"END_OF_Two words\"\n";
    // `step` follows "steps[i] " directly, so its header completes the entry's line. This one text
    // meets Door's optional field and the kind Step together.
    const std::string doorWithSteps =
        "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 0\n  steps[i] " + step + "END_OF_Door\n";
    // The expected lines follow the order of the tags, then of the forms. In the world "others"
    // Body misses its block, Twice its second form and Values every record, in that order.
    const struct {
        const char* what;
        std::vector<std::string> saves;
        const char* world;
        std::vector<std::string> unmet;
    } cases[] = {
        {"every kind and field, over two saves", {doorWithSteps + box, twoWords}, "doors", {}},
        {"a kind missing", {doorWithSteps + box}, "doors", {"Two words: not in the save"}},
        {"a field no record wrote", {door + step + box + twoWords}, "doors", {"Door: \"steps[i]\" never written"}},
        {"a field wrote by a record at fault still counts",
         {door + "Door RECORD\n  id INT 1\n  steps[i] " + step + "END_OF_Door\n" + box + twoWords},
         "doors",
         {}},
        {"another world's kinds are not asked for", {}, "nowhere", {}},
        {"a form of a tag missing, and a block never met",
         {"Twice RECORD\n  a INT 1\n  b INT 1\nEND_OF_Twice\nBody RECORD\n  name STR \"a\"\nEND_OF_Body\n"},
         "others",
         {"Body: \"BODY\" never written", "Twice: no record as \"c, d, e\"", "Values: not in the save"}},
    };
    for (const auto& c : cases) {
        // A fresh map for each case, or what an earlier case wrote would hide what this one
        // misses.
        savetest::MetFields met;
        // The faults are not looked at here: one case saves a Door without state and kind on
        // purpose, and its steps[i] must still count as written.
        for (const std::string& saved : c.saves) list.Check(saved, &met);
        EXPECT_EQ(list.Unmet(met, c.world), c.unmet) << c.what;
    }
    // Sorted by tag, not in the order of the list, where Door comes first. Lock is absent because
    // it stands before "[doors]".
    EXPECT_EQ(list.KindsOf("doors"), (std::vector<std::string>{"Box", "Door", "Step", "Two words"}));
}

// Takes a sample of tags from the shipped list, then feeds the same object bad texts; Read starts
// afresh each time, so the shipped forms do not matter to them.
TEST(RecordFieldList, ReadsTheShippedListAndRefusesALineWithoutARecord)
{
    CRecordFieldList list;
    std::string error;
    // Stops the test on failure, since the checks below would only repeat that the list was not
    // read.
    ASSERT_TRUE(list.ReadShipped(error)) << error;
    for (const char* tag : {"CStratGame", "TactGame", "TactUnit", "UnitPlan", "Door", "CHostility", "Field manager",
                            "STerritoryOffer", "CTSMilitary", "VYXUnit", "GameRandom"})
        EXPECT_TRUE(list.Lists(tag)) << tag;
    // Every kind stands in a part of the small world, which must hold it.
    EXPECT_EQ(list.KindsOf(""), std::vector<std::string>{});
    // The first two lines yield an empty tag. The other three yield an empty field name: nothing
    // between two commas, or marks with no name before them, as in "...?", where the question mark
    // comes off first and the dots next.
    for (const char* bad : {"no colon at all\n", ": a, b\n", "Door: a, , b\n", "Door: a, *\n", "Door: a, ...?\n"}) {
        EXPECT_FALSE(list.Read(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

}  // namespace
