// The people window's four lists, the selection that survives a refill, and
// the person rows the other strategic windows share.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/PersonBusy.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/tests/gui/PeopleWndFixture.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace people_test {
namespace {

// The person must have a unit with a race; neither pointer is checked.
int RaceKind(const CStratUnit& person) { return person.GetUnit()->GetRace()->raceKind; }

}  // namespace

// The expected lists are built from the roster by rising id and compared as whole vectors, so a
// wrong order fails as well as a wrong person.
TEST_F(PeopleWndTest, TheListsSplitThePeopleByRaceAndCountThem)
{
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    CStratUnit* fallen = nullptr;
    // Takes the first person of race kind 1, which keeps the robot, kind 5, from being the one
    // buried. The loop ends as soon as one is found.
    for (int id = 0; id < Roster().Size() && !fallen; ++id)
        if (Roster().Get(id) && RaceKind(*Roster().Get(id)) == 1) fallen = Roster().Get(id);
    ASSERT_NE(fallen, nullptr);
    // The burial comes before Enter, so the lists are filled with the fallen already among the
    // inactive.
    Bury(*fallen);
    Enter();

    std::vector<int> humans, drones;
    int live = 0;
    for (int id = 0; id < Roster().Size(); ++id) {
        const CStratUnit* person = Roster().Get(id);
        // An id may have no person or a person without a unit. Such ids are in no list and do not
        // count in the total.
        if (!person || !person->GetUnit()) continue;
        ++live;
        (RaceKind(*person) == 5 ? drones : humans).push_back(id);
    }
    std::vector<int> dead;
    // The dead are reached by their position among the dead, not by their id.
    for (int index = 0; index < Roster().GetDeadCount(); ++index) dead.push_back(Roster().GetDead(index)->id);
    ASSERT_GE(humans.size(), 2u);
    EXPECT_EQ(RowIds(window->listAvailablePeople), humans);
    EXPECT_EQ(RowIds(window->listDrones), drones);
    EXPECT_EQ(RowIds(window->listAliens), std::vector<int>{});
    EXPECT_EQ(RowIds(window->listInactive), dead);
    // The label gives the size of the list and the number of all living people. With six humans
    // and one robot it reads 6/7, and the drones' label reads 1/7. The inactive list shows its own
    // count alone.
    EXPECT_EQ(TextOf(GetControl(window->listAvailablePeople, "LabelPeopleNumber")),
              std::to_string(humans.size()) + "/" + std::to_string(live));
    EXPECT_EQ(TextOf(GetControl(window->listDrones, "LabelPeopleNumber")),
              std::to_string(drones.size()) + "/" + std::to_string(live));
    EXPECT_EQ(TextOf(GetControl(window->listInactive, "LabelPeopleNumber")), std::to_string(dead.size()));
    // Every row names its person beside the face, the fallen and the drones too.
    for (CGUIListBox* list : {window->listAvailablePeople, window->listDrones, window->listInactive}) {
        for (int i = 0; i < list->GetItemCount(); ++i) {
            CGUIControl* row = list->GetItem(i);
            if (row->IsHidden()) continue;
            const int id = GetListRowValue(*row);
            // For an inactive row the living are not asked at all: person starts as null and the
            // loop looks for the id among the dead, stopping at the first match.
            const CStratUnit* person = list == window->listInactive ? nullptr : Roster().Get(id);
            for (int index = 0; !person && index < Roster().GetDeadCount(); ++index)
                if (Roster().GetDead(index)->id == id) person = Roster().GetDead(index);
            ASSERT_NE(person, nullptr) << id;
            const CGUIWnd* name = FindControl(row, "LabelPersonName");
            ASSERT_NE(name, nullptr) << "row " << i;
            EXPECT_FALSE(name->IsHidden());
            // Tested apart from the comparison below, which would also pass if both names were
            // empty.
            EXPECT_NE(TextOf(name), "") << id;
            tvk::CString expected;
            person->GetUnit()->GetName().GetWideAsNarrow(expected);
            EXPECT_EQ(TextOf(name), expected.CStr()) << id;
        }
    }
}

// An id passed to Enter or to a refill picks that person, while -1 keeps the current one. The tab
// follows the list in which the selected person stands.
TEST_F(PeopleWndTest, TheSelectionSurvivesARefillWithTheTabOfItsList)
{
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    const int robotId = robot->id;
    const std::vector<int> humans = RowIds(window->listAvailablePeople);
    ASSERT_FALSE(humans.empty());

    // Without a preselection the first available person is selected.
    Enter();
    EXPECT_EQ(window->GetSelectedUnitId(), humans.front());
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptAvailable);

    // A preselected robot wins over row 0 of the people list.
    Enter(robotId);
    EXPECT_EQ(window->GetSelectedUnitId(), robotId);
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptDrones);
    // The refill names nobody, so the robot can stay selected only if the window remembers it.
    window->RefillPeopleLists(-1);
    EXPECT_EQ(window->GetSelectedUnitId(), robotId);
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptDrones);

    // A person picked among the inactive stays selected there.
    CStratUnit* fallen = Roster().Get(humans.back());
    Bury(*fallen);
    Enter();
    window->listInactive->SelectItem(0, true);
    // The id is read from the window after the burial, so the test does not assume that a person
    // keeps the same id among the dead.
    const int deadId = window->GetSelectedUnitId();
    EXPECT_TRUE(window->IsSelectionInactive());
    window->RefillPeopleLists(-1);
    EXPECT_EQ(window->GetSelectedUnitId(), deadId);
    // The id alone does not say whether it belongs to the living or the dead, so this flag has to
    // survive the refill together with it.
    EXPECT_TRUE(window->IsSelectionInactive());
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptInactive);
    EXPECT_EQ(window->GetSelectedStratUnit(), Roster().GetDead(0)) << "looked up among the inactive first";
}

// The robot is still there, yet it does not get selected: without a preselection only the list of
// available people supplies one.
TEST_F(PeopleWndTest, WithoutHumansNobodyIsSelectedAndTheTabStays)
{
    CStratUnit* robot = Join("Robot");
    ASSERT_NE(robot, nullptr);
    // RowIds returns its own vector, so the loop is not disturbed by the deaths. Everyone is
    // killed first and then moved to the dead in a single call.
    for (const int id : RowIds(window->listAvailablePeople)) Roster().Get(id)->GetHealth()->Kill();
    Roster().MoveDeadToDeadUnits();
    // A tab other than the first is chosen, as otherwise staying on it could not be told from a
    // jump back to the available people.
    window->tabSheetPeoples->SelectTab(CPeopleWnd::ptAliens, true);
    Enter();
    EXPECT_EQ(RowIds(window->listAvailablePeople), std::vector<int>{});
    EXPECT_FALSE(window->HasSelectedUnit());
    EXPECT_EQ(window->tabSheetPeoples->GetActiveTab(), CPeopleWnd::ptAliens);
    EXPECT_TRUE(window->peopleInfo->IsHidden());
    EXPECT_TRUE(window->listActions->IsHidden());
    EXPECT_TRUE(window->tabSheetActions->IsHidden());
}

TEST_F(PeopleWndTest, TheFrameIsRedOnlyForALivingPersonAwayFromTheBase)
{
    CStratUnit& person = *Roster().Get(RowIds(window->listAvailablePeople).front());
    // The same person runs through all cases and a death is not undone, so the dead case must come
    // last. The soldier craft appears twice, red when alive and plain when dead, so there only the
    // death makes the difference.
    const struct {
        int location;
        bool dead;
        const char* frame;
    } cases[] = {{slBase, false, "Ramecek 50x60"},
                 {slSoldierCraft, false, "Ramecek 50x60 Red"},
                 {slTechnicianVehicle, false, "Ramecek 50x60 Red"},
                 {slSoldierCraft, true, "Ramecek 50x60"}};
    for (const auto& c : cases) {
        person.location = c.location;
        if (c.dead) person.GetHealth()->Kill();
        // Both sides are character pointers; EXPECT_STREQ compares the texts, where EXPECT_EQ
        // would compare the addresses.
        EXPECT_STREQ(PersonFrameName(person), c.frame) << c.location << " " << c.dead;
    }
}

// There is room for two levels. With levels 3, 2 and 4 the soldier's 3 and the scientist's 2 are
// shown, and the technician's 4 is left out although it is the highest.
TEST_F(PeopleWndTest, APersonWithThreeRolesShowsTheSoldierAndScientistLevels)
{
    const int id = RowIds(window->listAvailablePeople).front();
    SetLevels(*Roster().Get(id), 3, 2, 4);
    window->RefillPeopleLists(-1);
    // The row is used again after the second refill, so the person has to keep the same row
    // control.
    CGUIControl* row = RowOf(window->listAvailablePeople, id);
    ASSERT_NE(row, nullptr);
    // A null text marks a control that must be hidden, and its text is then not compared.
    const struct {
        const char* name;
        bool shown;
        const char* text;
    } levels[] = {{"ControlSoldierLvl", true, "3"},
                  {"ControlResearchLvlRight", true, "2"},
                  {"ControlMechanicalLvlRight", false, nullptr},
                  {"ControlResearchLvlLeft", false, nullptr},
                  {"ControlMechanicalLvlLeft", false, nullptr}};
    for (const auto& level : levels) {
        CGUIControl* control = GetControl(row, level.name);
        EXPECT_EQ(!control->IsHidden(), level.shown) << level.name;
        if (level.text) {
            EXPECT_EQ(TextOf(control), level.text) << level.name;
        }
    }
    // A technician only: the technician level on the left.
    SetLevels(*Roster().Get(id), 0, 0, 2);
    window->RefillPeopleLists(-1);
    EXPECT_FALSE(GetControl(row, "ControlMechanicalLvlLeft")->IsHidden());
    EXPECT_TRUE(GetControl(row, "ControlSoldierLvl")->IsHidden());
}

// Each fill compares the levels with those of the fill before. The first refill only sets the base
// of 2, so its flag is not checked. The second finds no change, the one after the rise to 3
// reports it, and the last is quiet again.
TEST_F(PeopleWndTest, ALevelGainedBetweenTwoFillsIsReportedOnce)
{
    const int id = RowIds(window->listAvailablePeople).front();
    SetLevels(*Roster().Get(id), 2, 0, 0);
    window->RefillPeopleLists(-1);
    window->RefillPeopleLists(-1);
    EXPECT_FALSE(window->GetListFlags().anyLevelUp);
    SetLevels(*Roster().Get(id), 3, 0, 0);
    window->RefillPeopleLists(-1);
    EXPECT_TRUE(window->GetListFlags().anyLevelUp);
    window->RefillPeopleLists(-1);
    EXPECT_FALSE(window->GetListFlags().anyLevelUp);
}

// Whether a worker is busy follows from the state of the base: nothing on the person changes, and
// switching the lab's mode turns the answer both ways.
TEST_F(PeopleWndTest, ConstructionWorkersAreBusyExactlyWhileSomethingIsBuilt)
{
    CBase& base = game->GetBase();
    CBasePlatBuilding* bay = base.FindConstructionBay();
    ASSERT_NE(bay, nullptr);
    // The new campaign staffs the construction bay.
    int id = -1;
    // The worker is found by the building named as home. An id of -1 means not found yet, and the
    // loop stops at the first match.
    for (int candidate = 0; candidate < Roster().Size() && id < 0; ++candidate)
        if (Roster().Get(candidate) && base.GetBuildingById(Roster().Get(candidate)->home) == bay) id = candidate;
    ASSERT_GE(id, 0);
    std::vector<CBasePlatBuilding*> building;
    base.GetBuildingsInConstruction(building);
    // Something already under construction would make the worker busy before the lab is touched.
    ASSERT_TRUE(building.empty());
    EXPECT_FALSE(IsPersonBusy(*Roster().Get(id)));

    CBasePlatBuilding* lab = base.FindBuilding("Lab");
    ASSERT_NE(lab, nullptr);
    lab->SetMode(CBasePlatBuilding::emInConstruction);
    EXPECT_TRUE(IsPersonBusy(*Roster().Get(id)));
    // IsPersonBusy answers from the current state at once, but the icon in the row is updated only
    // by a refill.
    window->RefillPeopleLists(-1);
    EXPECT_FALSE(GetControl(RowOf(window->listAvailablePeople, id), "ControlBusyIcon")->IsHidden());
    lab->SetMode(CBasePlatBuilding::emBuilt);
    EXPECT_FALSE(IsPersonBusy(*Roster().Get(id)));
}

}  // namespace people_test
