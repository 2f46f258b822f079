// The people window's building lists and the assignment of people to
// buildings by drag and drop.
#include <gtest/gtest.h>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/tests/gui/PeopleWndFixture.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace people_test {
namespace {

// Each test starts with a ward in the base and listed in the window. The helpers look rows up anew
// on each call, because a refill may hand a row to something else.
class PeopleBuildingsTest : public PeopleWndTest {
protected:
    void SetUp() override
    {
        PeopleWndTest::SetUp();
        ward = BuildOuter("Ward", 0, 0);
        ASSERT_NE(ward, nullptr);
        // The ward was built behind the window's back, so the window is entered again to list it.
        Enter();
    }
    // The building gives out its template as const, and the cast lets a test change it. The change
    // reaches the template itself and so any building sharing it, and the window shows it only
    // after RefillBuildings.
    CBuildingTemplate& Template() { return const_cast<CBuildingTemplate&>(*ward->GetTemplate()); }
    // The ward's row in a building list, or null.
    CGUIControl* WardRow(CGUIListBox* list)
    {
        // A hidden row counts as absent, so null means that the ward is not shown, even if the
        // list keeps spare rows.
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (!list->GetItem(i)->IsHidden() && CPeopleWnd::BuildingOfRow(list->GetItem(i)) == ward)
                return list->GetItem(i);
        return nullptr;
    }
    // The ward must have a visible row in the full list, since its slot list is looked up inside
    // that row.
    CGUIListBox* Slots() { return GetListBox(WardRow(window->listBuildingsAll), "ListboxBuildingPeople"); }
    // This control inside the person's row is what a drag takes hold of, not the row itself.
    CGUIControl* PortraitOf(int id) { return GetControl(RowOf(window->listAvailablePeople, id), "ControlUnit"); }
    void ShowSheet(const char* name)
    {
        const std::vector<std::string> names = ActionNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) window->listActions->SelectItem(int(i), true);
    }

    CBasePlatBuilding* ward = nullptr;
};

}  // namespace

TEST_F(PeopleBuildingsTest, TheMaskDecidesTheListsAWorkingBuildingAppearsIn)
{
    CStratUnit* soldier = Roster().Get(RowIds(window->listAvailablePeople).front());
    // Level 2 gives the person the leveling sheet. Without it ShowSheet would select nothing, and
    // the leveling check below would look at the list of the history sheet.
    soldier->GetExperience(0)->SetLevel(2);
    window->RefillPeopleLists(soldier->id);
    // Choice 1 puts the list that depends on the open sheet in place of the full list; choice 0
    // brings the full list back.
    window->radioBuildings->SetChecked(1, true);
    EXPECT_TRUE(window->listBuildingsAll->IsHidden());
    EXPECT_FALSE(window->listBuildingsContext->IsHidden());

    // With this single bit the ward is listed for the history sheet, but neither in the full list
    // nor for the leveling sheet.
    Template().displaymask = 0x40;
    window->RefillBuildings();
    EXPECT_EQ(WardRow(window->listBuildingsAll), nullptr);
    ShowSheet("ControlHistory");
    EXPECT_NE(WardRow(window->listBuildingsContext), nullptr);
    // Changing the sheet is enough to refill the context list; RefillBuildings is needed only
    // after the template changed.
    ShowSheet("ControlLeveling");
    EXPECT_EQ(WardRow(window->listBuildingsContext), nullptr);

    Template().displaymask = 0;
    window->RefillBuildings();
    EXPECT_EQ(WardRow(window->listBuildingsAll), nullptr);
    ShowSheet("ControlHistory");
    EXPECT_EQ(WardRow(window->listBuildingsContext), nullptr);

    // Nothing is listed for the repair and upgrade sheets.
    Template().displaymask = 0x7f;
    // Only a robot is offered both sheets. The mask now has its seven lowest bits set, so an empty
    // list comes from the sheet and not from the mask.
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    window->RefillPeopleLists(robot->id);
    for (const char* sheet : {"ControlUpgrade", "ControlRepair"}) {
        ShowSheet(sheet);
        EXPECT_EQ(RowIds(window->listBuildingsContext), std::vector<int>{}) << sheet;
    }
    // The mask still has those bits set, so only the construction mode can keep the ward out of
    // the full list.
    ward->SetMode(CBasePlatBuilding::emInConstruction);
    window->radioBuildings->SetChecked(0, true);
    window->RefillBuildings();
    EXPECT_EQ(WardRow(window->listBuildingsAll), nullptr) << "under construction";
}

TEST_F(PeopleBuildingsTest, OccupiedSlotsComeFirstThenDisabledEmptyFrames)
{
    const int id = RowIds(window->listAvailablePeople).front();
    // The slot is filled directly and not by a drop, so nothing marks the lists as dirty and the
    // refill has to be called by hand.
    ward->AddStratUnitToEmptySlot(unsigned(id));
    window->RefillBuildings();
    ASSERT_NE(Slots(), nullptr);
    // The ward has four slots, and an empty frame reports -1 as its id.
    EXPECT_EQ(RowIds(Slots()), (std::vector<int>{id, -1, -1, -1}));
    EXPECT_FALSE(Slots()->GetItem(0)->IsDisabled());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(Slots()->GetItem(i)->IsDisabled()) << i;
    // The portrait panel carries the person's id as well as the row, because the panel is the
    // control that gets dragged.
    EXPECT_EQ(GetListRowValue(*GetControl(Slots()->GetItem(0), "ControlXichtPanel")), id);
}

// A drop changes the building at once but only marks the lists as dirty; the next frame refills
// them. The test follows one person into the ward, onto the same ward again and back out.
TEST_F(PeopleBuildingsTest, APortraitDroppedOnABuildingPutsThePersonToWork)
{
    const std::vector<int> humans = RowIds(window->listAvailablePeople);
    const int id = humans.front();
    // The count is taken before the first drop, so all three drops together must add exactly one
    // refill.
    const int refills = window->GetRefillCount();
    DragOnto(PortraitOf(id), WardRow(window->listBuildingsAll));
    EXPECT_TRUE(ward->HasUnit(unsigned(id)));
    EXPECT_TRUE(window->AreListsDirty());
    EXPECT_TRUE(window->AreBuildingsDirty());
    // Two more drops in the same frame: one refill in the next.
    DragOnto(PortraitOf(humans[1]), WardRow(window->listBuildingsAll));
    DragOnto(PortraitOf(humans[2]), WardRow(window->listBuildingsAll));
    harness.StepFrames(1);
    EXPECT_EQ(window->GetRefillCount(), refills + 1);
    EXPECT_FALSE(window->AreListsDirty());
    // The first person dropped keeps the first slot; the two later ones do not push it back.
    EXPECT_EQ(RowIds(Slots()).front(), id);

    // The same building: nothing changes.
    DragOnto(GetControl(Slots()->GetItem(0), "ControlXichtPanel"), WardRow(window->listBuildingsAll));
    // A drop on the building where the person already works must leave the flag clear, or each
    // such drop would cost a refill.
    EXPECT_FALSE(window->AreListsDirty());
    EXPECT_TRUE(ward->HasUnit(unsigned(id)));

    // Back onto the people lists: out of the ward.
    DragOnto(GetControl(Slots()->GetItem(0), "ControlXichtPanel"), window->listAvailablePeople);
    EXPECT_FALSE(ward->HasUnit(unsigned(id)));
    EXPECT_TRUE(window->AreListsDirty());
}

TEST_F(PeopleBuildingsTest, AFullOrUnsuitedBuildingTakesNobody)
{
    const std::vector<int> humans = RowIds(window->listAvailablePeople);
    // Four people fill the slots and a fifth is needed for the drop.
    ASSERT_GE(humans.size(), 5u);
    // The slots take humans[1] to humans[4]. humans[0] is left out, so finding it in the ward
    // could only come from the drop.
    for (int i = 0; i < 4; ++i) ward->people[size_t(i)] = unsigned(humans[size_t(i) + 1]);
    window->RefillBuildings();
    DragOnto(PortraitOf(humans[0]), WardRow(window->listBuildingsAll));
    EXPECT_FALSE(ward->HasUnit(unsigned(humans[0])));
    EXPECT_FALSE(window->AreListsDirty());

    // The slots are freed again, so only the three role flags can turn the second drop away.
    for (unsigned& slot : ward->people) slot = CBasePlatBuilding::kFreeSlot;
    Template().isallowedforsoldier = Template().isallowedforscientist = Template().isallowedfortechnician = false;
    window->RefillBuildings();
    DragOnto(PortraitOf(humans[0]), WardRow(window->listBuildingsAll));
    EXPECT_FALSE(ward->HasUnit(unsigned(humans[0])));
    EXPECT_FALSE(window->AreListsDirty());
}

TEST_F(PeopleBuildingsTest, AnUnmatchedDropReturnsThePortraitToItsRow)
{
    const int id = RowIds(window->listAvailablePeople).front();
    CGUIControl* portrait = PortraitOf(id);
    // The parent is noted before the drag, so the check at the end tells that the portrait is back
    // in the very same row.
    CGUIHierarchyObject* row = portrait->GetParent();
    DragOnto(portrait, window->peopleInfo);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
    EXPECT_EQ(portrait->GetParent(), row);
    EXPECT_FALSE(window->AreListsDirty());
}

}  // namespace people_test

namespace people_test {

// Every control the window binds or fills is in its window file, with the
// kind asked for, and every text key it shows is in the pack: the check
// runs while the window shows each sheet of a soldier, a scientist and a
// drone with a building in the lists.
TEST_F(PeopleWndTest, TheWindowFileHoldsEveryNamedControl)
{
    // The check has to exist before the sheets are walked through, as it gathers its reports
    // meanwhile; they are read at the end.
    wndtest::CWindowContentCheck check;
    CBasePlatBuilding* ward = BuildOuter("Ward", 0, 0);
    ASSERT_NE(ward, nullptr);
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    const int id = RowIds(window->listAvailablePeople).front();
    // With someone in a slot, the ward's row shows a filled frame as well as empty ones.
    ward->AddStratUnitToEmptySlot(unsigned(id));
    Roster().Get(id)->GetExperience(0)->SetLevel(2);
    // Two people are needed because neither is offered every sheet: upgrade and repair belong to
    // the robot, while the training sheets come with a human's levels.
    for (const int person : {id, robot->id}) {
        Enter(person);
        for (int row = 0; row < window->listActions->GetItemCount(); ++row) {
            window->listActions->SelectItem(row, true);
            // Each sheet stays open for a frame, so that whatever is filled in during the frame is
            // checked too.
            harness.StepFrames(1);
        }
    }
    window->radioBuildings->SetChecked(1, true);
    for (int tab = 0; tab < 4; ++tab) window->tabSheetPeoples->SelectTab(tab, true);
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    // The formats of the shared person texts (names, biography lines) are
    // checked with those texts; this window's own formats stay in.
    std::vector<std::string> reports = check.Reports();
    // Only reports that begin with the word text and a quote can be dropped, and those naming
    // ID_TRAIN or TIME_ stay. A report about a missing control begins differently and is always
    // kept.
    std::erase_if(reports, [](const std::string& report) {
        return report.rfind("text \"", 0) == 0 && report.find("ID_TRAIN") == std::string::npos &&
               report.find("TIME_") == std::string::npos;
    });
    // Comparing with an empty vector makes a failure print the reports themselves and not just
    // their number.
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_FALSE(window->ExecuteCommand("list")) << "the console takes no line yet";
}

}  // namespace people_test
