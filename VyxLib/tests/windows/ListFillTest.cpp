// The list helpers of the strategic windows on the lists of the test
// strategic window: rows reused by template, the tail hidden, and the
// single-row text of the advisor bar.
#include "VyxLib/windows/ListFill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "tvk/strings/MLString.h"

namespace {

tvk::CMLString ShownListFill(const char* text)
{
    tvk::CMLString shown(text);
    shown.WidenPlain();
    return shown;
}

class ListFillTest : public ::testing::Test {
protected:
    // The rows as "<template>:<value>", hidden ones in brackets.
    std::vector<std::string> Rows(const CGUIListBox& list) const
    {
        std::vector<std::string> rows;
        for (int index = 0; index < list.GetItemCount(); ++index) {
            const CGUIControl* row = list.GetItem(index);
            const std::string text = std::string(row->GetName().CStr()) + ":" + std::to_string(GetListRowValue(*row));
            rows.push_back(row->IsHidden() ? "(" + text + ")" : text);
        }
        return rows;
    }
    void Fill(const std::vector<const char*>& templates)
    {
        BeginListFill(list);
        int value = 0;
        for (const char* name : templates) {
            CGUIControl* row = NextListRow(list, name);
            ASSERT_NE(row, nullptr) << name;
            SetListRowValue(*row, ++value);
        }
        EndListFill(list, true);
    }

    wndtest::CWindowHarness harness;
    wndtest::CTestStratWnd* window = new wndtest::CTestStratWnd(&harness.GetDesktop(), "CTestWnd");
    CGUIListBox* list = GetListBox(window, "ListboxRows");
};

TEST_F(ListFillTest, RowsAreReusedByTemplateAndTheTailHidden)
{
    Fill({"RowName", "RowValue", "RowValue", "RowName"});
    const CGUIControl* second = list->GetItem(1);
    list->SelectItem(1, false);

    Fill({"RowName", "RowValue"});
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"RowName:1", "RowValue:2", "(RowValue:-1)", "(RowName:-1)"}));
    EXPECT_EQ(list->GetItem(1), second) << "a row of the same template is reused";
    EXPECT_FALSE(second->IsSelected());

    // The template changes at the second row: from there the list is made
    // anew; hidden rows come back when taken again.
    Fill({"RowName", "RowName", "RowValue"});
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"RowName:1", "RowName:2", "RowValue:3"}));
    Fill({"RowName", "RowName", "RowValue", "RowValue"});
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"RowName:1", "RowName:2", "RowValue:3", "RowValue:4"}));

    BeginListFill(list);
    EXPECT_NE(NextListRow(list, nullptr), nullptr) << "no template name takes any named row";
    EXPECT_EQ(NextListRow(list, "NoSuchRow"), nullptr);
    EndListFill(list, true);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"RowName:1"});
}

// Two lists filled side by side, as a panel with an interior and an
// exterior list fills both in one pass over the types: each list keeps its
// own place, so neither ends empty nor keeps rows of an earlier fill.
TEST_F(ListFillTest, TwoListsFilledAtOnceKeepTheirOwnRows)
{
    wndtest::CTestStratWnd* otherWindow = new wndtest::CTestStratWnd(&harness.GetDesktop(), "CTestWnd");
    CGUIListBox* other = GetListBox(otherWindow, "ListboxRows");
    ASSERT_NE(other, nullptr);
    const auto fillBoth = [&](const std::vector<bool>& toFirst) {
        BeginListFill(list);
        BeginListFill(other);
        int value = 0;
        for (const bool first : toFirst) {
            CGUIControl* row = first ? NextListRow(list, "RowName") : NextListRow(other, "RowValue");
            ASSERT_NE(row, nullptr);
            SetListRowValue(*row, ++value);
        }
        EndListFill(list, true);
        EndListFill(other, true);
    };
    fillBoth({true, false, true, false, false});
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"RowName:1", "RowName:3"}));
    EXPECT_EQ(Rows(*other), (std::vector<std::string>{"RowValue:2", "RowValue:4", "RowValue:5"}));

    fillBoth({false, true});
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"RowName:2", "(RowName:-1)"}));
    EXPECT_EQ(Rows(*other), (std::vector<std::string>{"RowValue:1", "(RowValue:-1)", "(RowValue:-1)"}));
}

TEST_F(ListFillTest, SingleRowText)
{
    CGUIControl* row = SetSingleRowText(list, "RowValue", ShownListFill("The first report"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"RowValue:0"});
    EXPECT_TRUE(row->GetCaption().GetWide() == ShownListFill("The first report").GetWide());

    // The same text again is only shown again: the list is not laid out
    // (the row stays where it was put).
    row->SetPosY(500);
    EXPECT_EQ(SetSingleRowText(list, "RowValue", ShownListFill("The first report")), row);
    EXPECT_EQ(row->GetPosY(), 500);

    EXPECT_EQ(SetSingleRowText(list, "RowValue", ShownListFill("Another report")), row);
    EXPECT_EQ(row->GetPosY(), 0) << "a new text lays the list out";

    EXPECT_EQ(SetSingleRowText(list, "RowValue", ShownListFill("")), nullptr);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"(RowValue:-1)"});
    EXPECT_EQ(SetSingleRowText(list, "RowValue", ShownListFill("Another report")), row) << "shown again";
    EXPECT_FALSE(row->IsHidden());

    EXPECT_EQ(SetSingleRowText(nullptr, "RowValue", ShownListFill("x")), nullptr);
    BeginListFill(nullptr);
    EXPECT_EQ(NextListRow(nullptr, "RowValue"), nullptr);
    EndListFill(nullptr, true);
}

}  // namespace
