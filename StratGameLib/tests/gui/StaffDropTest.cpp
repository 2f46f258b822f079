// Staffing by drag and drop as the research window does it: free people
// into a team, onto a row of a full team, between teams, back to the free
// list; a team without a building and a drop no rule takes.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/StaffDrop.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/tests/gui/ScienceWndFixture.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace science_test {
namespace {

// Drops are checked against the building's slots and the window's lists together, since a drop has
// to change both in step.
class ResearchStaffTest : public ResearchWndTest {
protected:
    // A new scientist, listed as free.
    int NewScientist()
    {
        CStratUnit* person = Join("Scholar");
        // Experience and the free state are set before Enter, so that its refresh already finds
        // the person as a free scientist.
        person->GetExperience(CUnitExperience::kScientist)->SetLevel(1);
        person->LeaveWorkBuilding();
        Enter();
        return person->id;
    }
    // The slots are returned as a copy, so a snapshot taken before a drop keeps its values and can
    // be compared with the building afterwards.
    std::vector<unsigned> Slots(const CBasePlatBuilding* building) { return building->people; }
    static int FirstFree(const std::vector<unsigned>& slots)
    {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == CBasePlatBuilding::kFreeSlot) return int(i);
        return -1;
    }
    // Every person of the barracks sits in at most one building.
    void ExpectNobodyTwice()
    {
        // The search covers the whole base and not just the laboratories, so a person left behind
        // in another kind of building is found too.
        for (int id = 0; id < Roster().Size(); ++id) {
            int holders = 0;
            for (int row = 0; row < CBase::kPlatsPerSide; ++row)
                for (int column = 0; column < CBase::kPlatsPerSide; ++column) {
                    CBasePlat& plat = game->GetBase().GetPlat(unsigned(row), unsigned(column));
                    for (unsigned b = 0; b < plat.Size(); ++b) holders += plat.GetBuilding(b).HasUnit(unsigned(id));
                }
            EXPECT_LE(holders, 1) << id;
        }
    }
};

}  // namespace

TEST_F(ResearchStaffTest, FreePeopleJoinTheFirstEmptySlotWhereverTheyAreDropped)
{
    // Both people are created before the first drop, so the refresh in NewScientist cannot come
    // between the two cases. The second case works on the team the first one left.
    const int first = NewScientist();
    const int second = NewScientist();
    struct SCase {
        int person;
        int row;  // the row of the team list dropped onto; -1 below the rows
    } cases[] = {{first, -1}, {second, 0}};
    for (const SCase& c : cases) {
        // The expected slot is worked out on a copy before the drop. Taking the replaced person
        // out first matters, because the newcomer goes to the lowest empty slot, not necessarily
        // the vacated one: with slots 5, free, 9 and person 9 replaced, the copy becomes 5, free,
        // free and the newcomer is expected at index 1, not 2.
        std::vector<unsigned> slots = Slots(Lab());
        const int replaced = c.row >= 0 ? RowValues(LabPeople(0))[size_t(c.row)] : -1;
        if (replaced >= 0)
            slots[size_t(std::find(slots.begin(), slots.end(), unsigned(replaced)) - slots.begin())] =
                CBasePlatBuilding::kFreeSlot;
        // The laboratory needs a free slot for the case without a replaced person, as -1 is no
        // usable index below.
        const int slot = FirstFree(slots);
        DragOntoRow(*window, PortraitIn(window->listAvailablePeople, c.person), LabPeople(0), c.row);
        EXPECT_EQ(Lab()->people[size_t(slot)], unsigned(c.person)) << c.person;
        if (replaced >= 0) {
            EXPECT_FALSE(Lab()->HasUnit(unsigned(replaced)));
            EXPECT_NE(RowOf(window->listAvailablePeople, replaced), nullptr) << "the replaced person is free";
        }
        EXPECT_EQ(RowOf(window->listAvailablePeople, c.person), nullptr);
        EXPECT_NE(RowOf(LabPeople(0), c.person), nullptr);
        EXPECT_EQ(window->GetDraggedControl(), nullptr);
    }
    ExpectNobodyTwice();
}

TEST_F(ResearchStaffTest, OntoARowOfAFullTeamSwapsAndBesideTheRowsIsRefused)
{
    while (Lab()->GetFreeSlotCount() > 0) Lab()->AddStratUnitToEmptySlot(unsigned(NewScientist()));
    // Created after the team is full, so this person stays on the free list and outside the team.
    const int newcomer = NewScientist();
    const std::vector<unsigned> full = Slots(Lab());

    // Row -1 means below the rows. A full team has no empty slot to offer there and no row says
    // whom to replace.
    DragOntoRow(*window, PortraitIn(window->listAvailablePeople, newcomer), LabPeople(0), -1);
    EXPECT_EQ(Slots(Lab()), full) << "no row under the drop: nothing changes";
    EXPECT_NE(RowOf(window->listAvailablePeople, newcomer), nullptr);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);

    // The person is read from the list before the drop, because afterwards the row no longer tells
    // who was replaced. The team must show at least two people for row 1 to exist.
    const int replaced = RowValues(LabPeople(0))[1];
    DragOntoRow(*window, PortraitIn(window->listAvailablePeople, newcomer), LabPeople(0), 1);
    EXPECT_TRUE(Lab()->HasUnit(unsigned(newcomer)));
    EXPECT_FALSE(Lab()->HasUnit(unsigned(replaced)));
    EXPECT_NE(RowOf(window->listAvailablePeople, replaced), nullptr);
    ExpectNobodyTwice();
}

TEST_F(ResearchStaffTest, MovingBetweenTeamsAndBackToTheFreeList)
{
    CBasePlatBuilding* second = BuildOuter("Lab", 0, 0);
    ASSERT_NE(second, nullptr);
    // The refresh lets the window list the new building, which the next check confirms as a second
    // row.
    Enter();
    ASSERT_EQ(RowValues(window->listLabs), (std::vector<int>{0, 1}));
    CBasePlatBuilding* to = Research().groups[1].GetLab();
    CBasePlatBuilding* from = Research().groups[0].GetLab();
    const int person = RowValues(LabPeople(0)).front();
    // The slot index is noted while the person still holds it; after the move it could not be
    // found by searching for the person.
    const int slot = int(std::find(from->people.begin(), from->people.end(), unsigned(person)) - from->people.begin());
    // Selecting the second laboratory first gives the later check its meaning: the current index
    // has to go from 1 back to 0, which the message there counts as laboratory 1.
    window->listLabs->SelectItem(1, true);
    ASSERT_EQ(window->GetCurrentLabIndex(), 1);

    DragOnto(*window, PortraitIn(LabPeople(0), person), LabPeople(1));
    EXPECT_TRUE(to->HasUnit(unsigned(person)));
    EXPECT_EQ(from->people[size_t(slot)], CBasePlatBuilding::kFreeSlot) << "the old slot stays empty";
    // The new laboratory had nobody in it, so the moved person is its entire list.
    EXPECT_EQ(RowValues(LabPeople(1)), std::vector<int>{person});
    EXPECT_EQ(window->GetCurrentLabIndex(), 0) << "after a people change laboratory 1 is current";

    DragOnto(*window, PortraitIn(LabPeople(1), person), window->listAvailablePeople);
    EXPECT_FALSE(to->HasUnit(unsigned(person)));
    EXPECT_NE(RowOf(window->listAvailablePeople, person), nullptr);
    EXPECT_EQ(RowValues(LabPeople(1)), std::vector<int>{});
    ExpectNobodyTwice();
}

TEST_F(ResearchStaffTest, ATeamWithoutABuildingAndAnUnmatchedDropChangeNothing)
{
    const int person = NewScientist();
    // A team without a building still gets a row in the list, so there is a people list to drop
    // onto but no slots behind it.
    Research().groups.emplace_back();  // its building is gone
    Enter();
    ASSERT_EQ(RowValues(window->listLabs).size(), 2u);
    DragOnto(*window, PortraitIn(window->listAvailablePeople, person), LabPeople(1));
    EXPECT_NE(RowOf(window->listAvailablePeople, person), nullptr);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);

    // A person dropped back onto the own team: the portrait returns.
    const int member = RowValues(LabPeople(0)).front();
    const std::vector<unsigned> slots = Slots(Lab());
    CGUIControl* portrait = PortraitIn(LabPeople(0), member);
    // The parent is saved before the drag lifts the portrait out of its row. Comparing it
    // afterwards shows that the same portrait went back to the same row, where a look at the
    // list's values alone would also accept a rebuilt row.
    CGUIHierarchyObject* row = portrait->GetParent();
    DragOnto(*window, portrait, LabPeople(0));
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
    EXPECT_EQ(portrait->GetParent(), row);
    EXPECT_EQ(Slots(Lab()), slots);
}

}  // namespace science_test

namespace science_test {

// The manufacture window stages its technicians with the same rules.
TEST_F(ManufactureWndTest, TechniciansJoinSwapAndLeaveWorkshops)
{
    CBasePlatBuilding* workshop = Workshop().GetLab();
    ASSERT_NE(workshop, nullptr);
    CStratUnit* person = Join("Mireille");
    // The skill set here is technician, where the research tests set scientist; the rest of the
    // preparation is the same, with Enter last so that the free list shows the person.
    person->GetExperience(CUnitExperience::kTechnician)->SetLevel(1);
    person->LeaveWorkBuilding();
    Enter();
    ASSERT_NE(RowOf(window->listAvailablePeople, person->id), nullptr);

    // The drop is aimed below the rows, so joining here relies on the workshop having an empty
    // slot.
    DragOntoRow(*window, PortraitIn(window->listAvailablePeople, person->id), WorkshopPeople(0), -1);
    EXPECT_TRUE(workshop->HasUnit(unsigned(person->id)));
    EXPECT_NE(RowOf(WorkshopPeople(0), person->id), nullptr);
    EXPECT_EQ(RowOf(window->listAvailablePeople, person->id), nullptr);

    // The portrait is looked up again in the workshop's list, since the person has left the free
    // list by now.
    DragOnto(*window, PortraitIn(WorkshopPeople(0), person->id), window->listAvailablePeople);
    EXPECT_FALSE(workshop->HasUnit(unsigned(person->id)));
    EXPECT_NE(RowOf(window->listAvailablePeople, person->id), nullptr);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
}

}  // namespace science_test
