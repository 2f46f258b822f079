// The people window's action list, the sheet kept when the selection moves,
// the information window, and the leveling sheet with its keys.
#include <gtest/gtest.h>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/tests/gui/PeopleWndFixture.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitAttrSkills.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace people_test {
namespace {

using Names = std::vector<std::string>;

// Each test gets two listed people and an added robot, held as pointers into the roster. A test
// changes the person directly and then selects again, because the window takes over such changes
// only when it refills.
class PeopleSheetsTest : public PeopleWndTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the next line already reads the window's list of
        // people.
        PeopleWndTest::SetUp();
        const std::vector<int> humans = RowIds(window->listAvailablePeople);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with first
        // or second unset.
        ASSERT_GE(humans.size(), 2u);
        first = Roster().Get(humans[0]);
        second = Roster().Get(humans[1]);
        robot = Join("Robot");
        ASSERT_NE(robot, nullptr);
    }
    // Selects the person as the people lists do.
    void Select(const CStratUnit& person) { window->RefillPeopleLists(person.id); }
    // Finds the row by name and selects it by the same index, so ActionNames must give one name
    // per row in list order. A name the current person is not offered selects nothing and the
    // sheet shown before stays, hence the person has to be selected first.
    void ShowSheet(const char* name)
    {
        const Names names = ActionNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) window->listActions->SelectItem(int(i), true);
    }
    // With no active sheet the result is an empty string, so a comparison with a sheet name fails
    // normally instead of reading through null.
    std::string ActiveSheet() const
    {
        const CGUIWnd* sheet = window->tabSheetActions->GetActiveSheet();
        return sheet ? sheet->GetName().CStr() : "";
    }
    // The pointer is not checked, so the person must have a soldier experience record.
    CUnitExperience& Soldier(CStratUnit& person) { return *person.GetExperience(CUnitExperience::kSoldier); }
    // Calls the window's key handlers directly, so the test does not depend on which control the
    // desktop would give the key to.
    void Press(int key)
    {
        window->OnKeyDown(key, 1, 0);
        window->OnKeyUp(key);
    }

    CStratUnit* first = nullptr;
    CStratUnit* second = nullptr;
    CStratUnit* robot = nullptr;
};

}  // namespace

TEST_F(PeopleSheetsTest, TheActionListOffersTheSheetsOfThePerson)
{
    // The three numbers are the soldier, scientist and technician levels. The vectors are compared
    // as a whole, so the order of the rows is tested along with their names. The dead robot must
    // stay behind the other robot cases, because nothing in the loop undoes the burial.
    const struct {
        const char* who;
        CStratUnit* person;
        int soldier, scientist, technician;
        bool dies;
        Names sheets;
    } cases[] = {
        {"soldier and scientist", first, 2, 1, 0, false,
         {"ControlLeveling", "ControlSoldierTraining", "ControlScienceTraining", "ControlHistory", "ControlHeal"}},
        {"technician", second, 0, 0, 3, false, {"ControlTechnicalTraining", "ControlHistory"}},
        {"robot", robot, 0, 0, 0, false, {"ControlUpgrade", "ControlHistory", "ControlRepair"}},
        {"robot soldier", robot, 2, 0, 0, false,
         {"ControlLeveling", "ControlUpgrade", "ControlHistory", "ControlRepair"}},
        {"dead robot", robot, 0, 0, 0, true, {"ControlUpgrade", "ControlHistory"}},
    };
    for (const auto& c : cases) {
        // All three levels are set in each case, so none carry over: the robot has soldier level 2
        // in one case and 0 in the next, and ControlLeveling is gone from the list again.
        SetLevels(*c.person, c.soldier, c.scientist, c.technician);
        if (c.dies) {
            Bury(*c.person);
            // Entering the window again refills its lists, so the buried robot has a row before
            // one is picked.
            Enter();
            // A dead person is picked by row. The last row is the count minus one, which is row 0
            // when the robot is the only one fallen.
            window->listInactive->SelectItem(int(RowIds(window->listInactive).size()) - 1, true);
        } else {
            Select(*c.person);
        }
        EXPECT_EQ(ActionNames(), c.sheets) << c.who;
    }
}

// Three rules are tried in turn when the person changes: the same sheet if the new person has it,
// else the first training sheet if a training sheet was open, else row 0.
TEST_F(PeopleSheetsTest, TheSheetLookedAtStaysWhenTheNextPersonHasIt)
{
    SetLevels(*first, 2, 1, 0);   // soldier and scientist
    SetLevels(*second, 1, 0, 0);  // soldier only
    Select(*first);
    ShowSheet("ControlScienceTraining");
    Select(*second);
    EXPECT_EQ(ActiveSheet(), "ControlSoldierTraining") << "the first training sheet follows a training sheet";
    // The fallback replaced the sheet looked at. Going back to the first person therefore keeps
    // ControlSoldierTraining, and the science sheet opened earlier is not remembered.
    Select(*first);
    EXPECT_EQ(ActiveSheet(), "ControlSoldierTraining") << "the very sheet looked at wins";
    ShowSheet("ControlScienceTraining");
    Select(*first);
    EXPECT_EQ(ActiveSheet(), "ControlScienceTraining");

    ShowSheet("ControlHistory");
    Select(*second);
    EXPECT_EQ(ActiveSheet(), "ControlHistory");
    // The second person must be offered the heal sheet here. Otherwise ShowSheet would leave
    // ControlHistory open, the robot has that sheet too, and the fallback to row 0 would never be
    // reached.
    ShowSheet("ControlHeal");
    Select(*robot);
    EXPECT_EQ(ActiveSheet(), "ControlUpgrade") << "row 0 for a sheet the robot lacks";
}

// One information window serves both the attribute list and the building list, so a selection in
// one has to clear the other, and leaving the sheet hides the window.
TEST_F(PeopleSheetsTest, TheInformationWindowExplainsTheSelectedRow)
{
    // The ward makes sure that the building list has a row 0 to select further down.
    ASSERT_NE(BuildOuter("Ward", 0, 0), nullptr);
    SetLevels(*first, 2, 0, 0);
    Select(*first);
    ShowSheet("ControlLeveling");
    CGUIControl* info = window->infoWnd;
    EXPECT_TRUE(info->IsHidden());

    window->listAttributes->SelectItem(0, true);
    ASSERT_FALSE(info->IsHidden());
    // Row 0 is expected to stand for the first attribute of the unit's own list, so the label is
    // compared with the name in that attribute's record.
    const SubAttribute* attribute = first->GetUnit()->GetAttrSkillList().GetAttributes()[0].GetRecord();
    tvk::CString name;
    attribute->nameText.GetWideAsNarrow(name);
    EXPECT_EQ(TextOf(GetControl(info, "LabelInfo")), name.CStr());

    window->listBuildingsAll->SelectItem(0, true);
    EXPECT_EQ(window->listAttributes->GetSelectedIndex(), -1) << "the attribute is deselected";
    // The building is read back from the row instead of taking it to be the ward, so the check
    // does not depend on the order of the list.
    const CBasePlatBuilding* building = CPeopleWnd::BuildingOfRow(window->listBuildingsAll->GetItem(0));
    ASSERT_NE(building, nullptr);
    building->GetTemplate()->GetName().GetWideAsNarrow(name);
    EXPECT_EQ(TextOf(GetControl(info, "LabelInfo")), name.CStr());

    ShowSheet("ControlHistory");
    EXPECT_TRUE(info->IsHidden()) << "another action hides the window";
}

// Two counters are involved: the points still to spend, and a total that only a confirmation uses
// up. The points left go from 1 to 0 with the up button and back to 1 with the down button; after
// spending again, the confirmation brings the total to 0.
TEST_F(PeopleSheetsTest, PointsAreSpentTakenBackAndConfirmed)
{
    SetLevels(*first, 2, 0, 0);
    // Both counters are set before Select, whose refill decides which buttons show.
    Soldier(*first).SetPointsToDistribute(1);
    Soldier(*first).SetPointsToDistributeTotal(1);
    Select(*first);
    ShowSheet("ControlLeveling");
    CGUIListBox* attributes = window->listAttributes;
    // The row and its two buttons are fetched once and read after each click, so the test relies
    // on the list keeping these controls while the sheet is updated.
    CGUIControl* row = attributes->GetItem(0);
    CGUIButton* up = GetButton(row, "ButtonAtributeUp");
    CGUIButton* down = GetButton(row, "ButtonAtributeDown");
    EXPECT_FALSE(up->IsHidden());
    EXPECT_TRUE(down->IsHidden());
    EXPECT_TRUE(window->buttonConfirm->IsHidden()) << "nothing spent yet";

    // The last point: every up button goes, the confirm button comes.
    ASSERT_TRUE(harness.Click("ButtonAtributeUp"));
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistribute(), 0);
    for (int i = 0; i < attributes->GetItemCount(); ++i)
        EXPECT_TRUE(GetButton(attributes->GetItem(i), "ButtonAtributeUp")->IsHidden()) << i;
    EXPECT_FALSE(down->IsHidden());
    EXPECT_FALSE(window->buttonConfirm->IsHidden());
    EXPECT_EQ(TextOf(GetControl(window->leveling, "LabelLvlUpsNumber")), "0");

    // Taken back: as before.
    ASSERT_TRUE(harness.Click("ButtonAtributeDown"));
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistribute(), 1);
    EXPECT_TRUE(down->IsHidden());
    EXPECT_TRUE(window->buttonConfirm->IsHidden());

    // Spent and confirmed: no way back.
    ASSERT_TRUE(harness.Click("ButtonAtributeUp"));
    harness.StepFrames(1);
    ASSERT_TRUE(harness.Click("ButtonConfirm"));
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistributeTotal(), 0);
    EXPECT_TRUE(down->IsHidden());
    EXPECT_TRUE(window->buttonConfirm->IsHidden());
}

// An up button can be missing for two reasons, no points left or an attribute at its highest
// level, and each is tried apart from the other.
TEST_F(PeopleSheetsTest, NoUpButtonWithoutPointsOrAtLevelSeven)
{
    SetLevels(*first, 2, 0, 0);
    Soldier(*first).SetPointsToDistribute(0);
    Select(*first);
    ShowSheet("ControlLeveling");
    for (int i = 0; i < window->listAttributes->GetItemCount(); ++i)
        EXPECT_TRUE(GetButton(window->listAttributes->GetItem(i), "ButtonAtributeUp")->IsHidden()) << i;

    Soldier(*first).SetPointsToDistribute(3);
    CUnitAttrSkillList& list = first->GetUnit()->GetAttrSkillList();
    // The record's index leads FindAttribute to the attribute behind row 0, the row checked below.
    const int index = list.GetAttributes()[0].GetRecord()->index;
    list.FindAttribute(index)->SetDistLevel(CUnitAttribute::kMaxLevel);
    // Points and level were changed on the unit itself, so the person is selected again to refill
    // the buttons.
    Select(*first);
    EXPECT_TRUE(GetButton(window->listAttributes->GetItem(0), "ButtonAtributeUp")->IsHidden());
    // Row 1 is the counter-check: with 3 points open its button shows, so row 0 lacks one because
    // of its level.
    EXPECT_FALSE(GetButton(window->listAttributes->GetItem(1), "ButtonAtributeUp")->IsHidden());
}

// A key does only what its button could do at that moment. VK_F1 + n is the key F(n+1): F5
// (command 202) moves to the next people tab, F6 (203) spends a point, F7 (204) takes it back and
// F8 (205) confirms.
TEST_F(PeopleSheetsTest, TheLevelingKeysNeedTheirButtons)
{
    BindKey(202, "F5");
    BindKey(203, "F6");
    BindKey(204, "F7");
    BindKey(205, "F8");
    SetLevels(*first, 2, 0, 0);
    Soldier(*first).SetPointsToDistribute(1);
    Soldier(*first).SetPointsToDistributeTotal(1);
    Select(*first);
    ShowSheet("ControlLeveling");

    Press(plat::VK_F1 + 5);  // no attribute selected
    EXPECT_EQ(Soldier(*first).GetPointsToDistribute(), 1);
    window->listAttributes->SelectItem(0, true);
    // Nothing is spent yet, so the confirm button is hidden and the total has to stay 1 after the
    // key.
    Press(plat::VK_F1 + 7);  // confirm hidden
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistributeTotal(), 1);
    Press(plat::VK_F1 + 5);
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistribute(), 0);
    EXPECT_NE(window->listAttributes->GetSelectedItem(), nullptr) << "the attribute stays selected";
    // No row is selected again before this key, so it works only because the attribute stayed
    // selected after the refill.
    Press(plat::VK_F1 + 6);
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistribute(), 1);
    Press(plat::VK_F1 + 5);
    harness.StepFrames(1);
    Press(plat::VK_F1 + 7);
    harness.StepFrames(1);
    EXPECT_EQ(Soldier(*first).GetPointsToDistributeTotal(), 0);

    ShowSheet("ControlHistory");
    // A fresh point is given so that the key would have something to spend. The count staying at 1
    // is then due to the sheet and not to a lack of points.
    Soldier(*first).SetPointsToDistribute(1);
    Press(plat::VK_F1 + 5);  // leveling not shown
    EXPECT_EQ(Soldier(*first).GetPointsToDistribute(), 1);

    // Starting on the last tab lets the first press test the wrap and the second an ordinary step
    // to the next tab.
    window->tabSheetPeoples->SelectTab(CPeopleWnd::ptInactive, true);
    Press(plat::VK_F1 + 4);
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptAvailable) << "the last tab wraps to the first";
    Press(plat::VK_F1 + 4);
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptDrones);
}

}  // namespace people_test
