// The report panels' default reports on a base of the tests (no
// localisation pack: every text is its key, shown as it stands).
#include <gtest/gtest.h>

#include <string>

#include "StratGameLib/Gui/DefaultReports.h"
#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {
namespace {

std::string NarrowDefaultReports(const tvk::CWString& text)
{
    // Each 16-bit character is cut to a char, which is lossless for the plain ASCII keys compared
    // here. A null text gives an empty string.
    std::string narrow;
    for (const char16_t* c = text.GetText(); c && *c; ++c) narrow += char(*c);
    return narrow;
}

class DefaultReportsTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        AddBuilding("Lab", 1, false, 3);
        Link();
    }
    std::string Research() { return NarrowDefaultReports(BuildResearchReport(*game, nullptr).text); }
};

TEST_F(DefaultReportsTest, OnlyStaffedLaboratoriesReport)
{
    EXPECT_EQ(Research(), "ID_NORESEARCH_REPORT") << "no laboratory";
    Place("Lab", 0, 0, 0, 0);
    // The manager regroups after each change to the laboratories or their people, before the
    // report is read again.
    game->GetResearchManager().Regroup();
    EXPECT_EQ(Research(), "ID_NORESEARCH_REPORT") << "a laboratory without people";
    const SBasePlatBuildingId second = Place("Lab", 1, 0, 0, 0);
    Put(second, AddPerson(0, 1));
    game->GetResearchManager().Regroup();
    EXPECT_EQ(Research(), "ID_RESEARCH_REPORT2");
    const SBasePlatBuildingId third = Place("Lab", 2, 0, 0, 0);
    Put(third, AddPerson(0, 2));
    game->GetResearchManager().Regroup();
    // Three laboratories stand by now, but the first still has no people: two staffed ones give
    // two lines with one <BR> between them, and none after the last.
    EXPECT_EQ(Research(), "ID_RESEARCH_REPORT2<BR>ID_RESEARCH_REPORT2") << "two staffed laboratories";
    const SDefaultReport report = BuildResearchReport(*game, nullptr);
    EXPECT_STREQ(report.gotoKey, "ID_GOTO_RESEARCH");
    EXPECT_EQ(report.gotoTarget, 4);
}

TEST_F(DefaultReportsTest, ThePanelsReportTheirOwnPartOfTheGame)
{
    // Each row is a panel index, the text and the target of its link. Nothing is placed in this
    // test, so the panels give their texts for having nothing to tell. Index 5 has no report:
    // empty text and target 0.
    const struct {
        int panel;
        const char* text;
        int target;
    } cases[] = {
        {0, "ID_NORESEARCH_REPORT", 4}, {1, "ID_NOMANUFACTURE_REPORT", 5}, {2, "ID_FIRST_REPORT", 3},
        {3, "ID_EVENT_REPORT", 3},      {4, "ID_NOBASE_REPORT", 2},         {5, "", 0},
    };
    for (const auto& c : cases) {
        const SDefaultReport report = BuildDefaultReport(*game, c.panel, nullptr);
        EXPECT_EQ(NarrowDefaultReports(report.text), c.text) << c.panel;
        EXPECT_EQ(report.gotoTarget, c.target) << c.panel;
    }
}

}  // namespace
}  // namespace strat_test
