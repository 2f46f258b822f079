// The check of saved records against their field list: a field a record
// does not write is found whatever the record's place in the text, a null
// pointer's bare "PTR 0" stands for a pointer field only, and the list kept
// beside the tests reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/save/RecordFieldList.h"

namespace {

using savetest::CRecordFieldList;

constexpr const char* kFieldListFixture =
    "# a comment\n"
    "Door: id, state, (int &)kind, lock*, steps?\n"
    "Step: tick\n"
    "Twice: a, b\n"
    "Twice: c, d, e\n"
    "Two words: x\n";

CRecordFieldList FixtureList()
{
    CRecordFieldList list;
    std::string error;
    EXPECT_TRUE(list.Read(kFieldListFixture, error)) << error;
    return list;
}

struct SFieldCheckCase {
    const char* what;
    const char* saved;
    std::vector<std::string> faults;
};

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
         {"Door at line 1: no \"id\""}},
        {"a nested record's field in a container, and an unlisted record",
         "Box RECORD\n  doors ARRAY 1\n    Door RECORD\n      id INT 1\n      state INT 0\n      (int &)kind INT 2\n"
         "      PTR 0\n      steps[i] Step RECORD\n      END_OF_Step\n    END_OF_Door\n  END_OF_doors\nEND_OF_Box\n",
         {"Step at line 8: no \"tick\""}},
        {"a field of the nested record is not the outer one's",
         "Step RECORD\n  inner Door RECORD\n    tick INT 1\n  END_OF_Door\nEND_OF_Step\n",
         {"Door at line 2: no \"id\" \"state\" \"(int &)kind\" \"lock\"", "Step at line 1: no \"tick\""}},
        {"either list of a tag",
         "Twice RECORD\n  c INT 1\n  d INT 1\n  e INT 1\nEND_OF_Twice\nTwice RECORD\n  a INT 1\n  b INT "
         "2\nEND_OF_Twice\n",
         {}},
        {"neither list of a tag: the nearer one is named",
         "Twice RECORD\n  b INT 1\n  d INT 2\nEND_OF_Twice\n",
         {"Twice at line 1: no \"a\""}},
        {"a quoted class with a blank",
         "Door RECORD\n  id INT 1\n  state INT 0\n  (int &)kind INT 2\n  PTR 1\n  lock \"Two words\" RECORD\n"
         "  \"END_OF_Two words\"\nEND_OF_Door\n",
         {"Two words at line 6: no \"x\""}},
        {"a record cut short", "Step RECORD\n  tick INT 1\n", {"the entry at line 1 has no \"END_OF_Step\""}},
    };
    for (const SFieldCheckCase& c : cases) EXPECT_EQ(list.Check(c.saved), c.faults) << c.what;
}

TEST(RecordFieldList, ReadsTheShippedListAndRefusesALineWithoutARecord)
{
    CRecordFieldList list;
    std::string error;
    ASSERT_TRUE(list.ReadShipped(error)) << error;
    for (const char* tag : {"CStratGame", "TactGame", "TactUnit", "UnitPlan", "Door", "CHostility", "Field manager"})
        EXPECT_TRUE(list.Lists(tag)) << tag;
    for (const char* bad : {"no colon at all\n", ": a, b\n", "Door: a, , b\n", "Door: a, *\n"}) {
        EXPECT_FALSE(list.Read(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

}  // namespace
