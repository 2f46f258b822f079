// The side records: the sides replace the manager's wholesale, in file
// order, and the name index follows them.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/tests/records/RecordText.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactGameSideMng.h"

namespace {

using recordtest::Load;
using recordtest::Replaced;
using recordtest::Save;

// The text of the element at `index` of "sides" replaced by `element`.
std::string WithElement(const std::string& text, int index, const std::string& element)
{
    // An element starts at its "PTR 1", so index 1 takes one further search past the first. The
    // line break in the end mark keeps it from matching the manager's own END_OF_CTactGameSideMng.
    // The cut stops at the line feed, which therefore stays behind the new element. The index must
    // name a side present in the text.
    size_t begin = text.find("PTR 1");
    for (int i = 0; i < index; ++i) begin = text.find("PTR 1", begin + 1);
    const size_t end = text.find('\n', text.find("END_OF_CTactGameSide\r\n", begin));
    return text.substr(0, begin) + element + text.substr(end);
}

TEST(SideRecords, TheSidesOfABattleComeBackWithTheirNamesIdsAndRelations)
{
    CTactGameSideMng saved;
    // A new manager already has twelve sides, 0 to 11, so this one gets id 12 and the count below
    // is 13.
    CTactGameSide& added = saved.CreateSide("smugglers");
    CTactGameSideMng::SetRelation(&added, saved.GetSide(kSidePlayer), kRelationNeutral);
    const std::string text = Save(saved);

    CTactGameSideMng loaded;
    ASSERT_EQ(Load(loaded, text), 0);
    ASSERT_EQ(loaded.GetSideCount(), 13);
    for (int32_t id = 0; id < 13; ++id) {
        const CTactGameSide* side = loaded.GetSide(id);
        // Pointers are compared, not names: the index must lead to the loaded manager's own side
        // at that id.
        EXPECT_EQ(loaded.FindSide(saved.GetSide(id)->stringId), side) << id;
        EXPECT_EQ(side->relations, saved.GetSide(id)->relations) << id;
    }
    EXPECT_EQ(loaded.GetRelationById(12, kSidePlayer), kRelationNeutral);
    EXPECT_EQ(loaded.GetRelationById(12, 0), kRelationNeutral);
    EXPECT_EQ(Save(loaded), text);
}

TEST(SideRecords, AFileOfFewerSidesLeavesOnlyThoseAndEmptyPlacesStayOutOfTheIndex)
{
    CTactGameSideMng saved;
    std::string text = Save(saved);
    // The count is lowered to 3 and the text cut where the fourth element begins, at the first
    // "PTR 1" after "nature"; the closing lines that went with the tail are added back.
    text = Replaced(text, "sides PARRAY 12", "sides PARRAY 3");
    text = text.substr(0, text.find("PTR 1", text.find("stringId STR \"nature\""))) + "END_OF_sides\n" +
           "END_OF_CTactGameSideMng\n";
    // PTR 0 stands for an empty place. It still counts among the three, so "nature" stays at id 2.
    const std::string withEmpty = WithElement(text, 1, "PTR 0");

    CTactGameSideMng loaded;
    ASSERT_EQ(Load(loaded, withEmpty), 0);
    ASSERT_EQ(loaded.GetSideCount(), 3);
    EXPECT_EQ(loaded.GetSide(1), nullptr);
    EXPECT_EQ(loaded.FindSide("beasts"), nullptr);
    EXPECT_EQ(loaded.FindSide("nature"), loaded.GetSide(2));
    EXPECT_EQ(loaded.FindSide("robots"), nullptr) << "the defaults are not kept alongside";
    EXPECT_EQ(loaded.GetRelationById(0, 1), kRelationUnknown) << "no side at 1";
}

TEST(SideRecords, ShortOrDamagedRelationsAnswerUnknown)
{
    CTactGameSideMng saved;
    const std::string text = Save(saved);
    struct SCase {
        const char* relations;
        int32_t towardSecond;
    };
    const SCase cases[] = {
        {"relations ARRAY 1\n      INT 0\n", kRelationUnknown},               // ends before side 1
        {"relations ARRAY 2\n      INT 0\n      INT 7\n", kRelationUnknown},  // no relation code
        {"relations ARRAY 2\n      INT 0\n      INT -1\n", kRelationUnknown},
        {"relations ARRAY 2\n      INT 0\n      INT 1\n", kRelationNeutral},
    };
    for (const SCase& c : cases) {
        // The first relations list belongs to side 0, which is why the check asks for 0 toward 1.
        // Entries are indexed by the other side's id: a list of one has none for side 1, and the
        // codes 7 and -1 load without error but answer unknown.
        const size_t begin = text.find("relations ARRAY");
        const size_t end = text.find("END_OF_relations", begin);
        const std::string damaged = text.substr(0, begin) + c.relations + "    " + text.substr(end);
        CTactGameSideMng loaded;
        ASSERT_EQ(Load(loaded, damaged), 0) << c.relations;
        EXPECT_EQ(loaded.GetRelationById(0, 1), c.towardSecond) << c.relations;
    }
}

TEST(SideRecords, IdsFollowThePlacesInTheList)
{
    CTactGameSideMng saved;
    // The file claims id 40 for the side in the fourth place; the load must number it 3 by its
    // place and drop the claim.
    const std::string text = Replaced(Save(saved), "id INT 3\r\n", "id INT 40\r\n");
    CTactGameSideMng loaded;
    ASSERT_EQ(Load(loaded, text), 0);
    EXPECT_EQ(loaded.GetSide(3)->id, 3);
    EXPECT_EQ(loaded.FindSide("veskarans"), loaded.GetSide(3));
}

}  // namespace
