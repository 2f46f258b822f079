// A long random run of the people window on the new campaign: drags,
// selections, sheet changes, trainings and ward moves, with deaths and a
// demolition between frames. Nobody may end in two buildings, and after
// each refill the lists show exactly the barracks' people.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/tests/gui/PeopleWndFixture.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace people_test {
namespace {

// Each step is one random action followed by a full check of the base, so this number sets both
// the length and the cost of the run.
constexpr int kPeopleSoakSteps = 400;

// Every shown row of the list, or null when it has none.
CGUIControl* AnyRowPeopleSoak(CGUIListBox* list, std::mt19937& random)
{
    // The shown rows are collected first, so the draw can only hit one of them. A null list gives
    // no rows and therefore null.
    const std::vector<int> rows = [&] {
        std::vector<int> shown;
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            if (!list->GetItem(i)->IsHidden()) shown.push_back(i);
        return shown;
    }();
    if (rows.empty()) return nullptr;
    // Both bounds are included. The empty case has to be gone by now, because size() - 1 on an
    // unsigned zero would wrap to a huge number.
    return list->GetItem(rows[std::uniform_int_distribution<size_t>(0, rows.size() - 1)(random)]);
}

}  // namespace

TEST_F(PeopleWndTest, ARandomRunKeepsEveryoneInOneBuildingAndTheListsTrue)
{
    ASSERT_NE(BuildOuter("Ward", 0, 0), nullptr);
    ASSERT_NE(BuildOuter("Training-m", 0, 1), nullptr);
    ASSERT_NE(BuildOuter("Lab", 0, 3), nullptr);
    ASSERT_NE(Join("Robot"), nullptr);
    Enter();
    // The fixed seed gives the same numbers on each run, so a step number from a failure can be
    // reached again with the same standard library.
    std::mt19937 random(153);
    // Yields 0 to count - 1. The count must be at least 1, which is why an empty action list is
    // ruled out before it is used here.
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    CGUIListBox* const lists[] = {window->listAvailablePeople, window->listDrones, window->listInactive};
    for (int step = 0; step < kPeopleSoakSteps; ++step) {
        // The draw gives 0 to 8, and only 8 falls to the default case that runs a frame. About one
        // step in nine does so, and several changes pile up between two refills.
        switch (pick(9)) {
        case 0:  // a portrait onto a building
            if (CGUIControl* row = AnyRowPeopleSoak(window->listAvailablePeople, random))
                if (CGUIControl* building = AnyRowPeopleSoak(window->listBuildingsAll, random))
                    DragOnto(GetControl(row, "ControlUnit"), building);
            break;
        case 1:  // a slot portrait onto another building or back onto the lists
            if (CGUIControl* building = AnyRowPeopleSoak(window->listBuildingsAll, random)) {
                CGUIControl* slot = AnyRowPeopleSoak(GetListBox(building, "ListboxBuildingPeople"), random);
                // One draw in two aims at a building, which may be the one the person is already
                // in; the other sends the person back to the lists.
                CGUIControl* to = pick(2) ? AnyRowPeopleSoak(window->listBuildingsAll, random)
                                          : static_cast<CGUIControl*>(window->listAvailablePeople);
                // A disabled slot is an empty frame with nobody to drag.
                if (slot && to && !slot->IsDisabled()) DragOnto(GetControl(slot, "ControlXichtPanel"), to);
            }
            break;
        case 2: {
            CGUIListBox* list = lists[pick(3)];
            if (CGUIControl* row = AnyRowPeopleSoak(list, random)) list->SelectItemControl(row, true);
            break;
        }
        case 3:
            if (window->listActions->GetItemCount() > 0)
                window->listActions->SelectItem(pick(window->listActions->GetItemCount()), true);
            break;
        case 4:  // a training or its stop, a ward move
            for (const char* button : {"ButtonTrain", "ButtonStopTrain", "ButtonHeal", "ButtonStopHeal"}) {
                // The active sheet is asked for again for each button, as the click before may
                // have changed it. The draw stands last in the condition below, so it is made only
                // for a button that can be clicked.
                CGUIWnd* control = FindControl(window->tabSheetActions->GetActiveSheet(), button);
                if (control && !control->IsHidden() && !control->IsDisabled() && pick(2)) ClickOn(control);
            }
            if (CGUIControl* sheet = dynamic_cast<CGUIControl*>(window->tabSheetActions->GetActiveSheet()))
                if (CGUIListBox* offers = GetListBox(sheet, "ListboxAvailableTrainings"))
                    if (CGUIControl* row = AnyRowPeopleSoak(offers, random)) offers->SelectItemControl(row, true);
            break;
        case 5:
            window->radioBuildings->SetChecked(pick(2), true);
            break;
        case 6:  // a wound or a death between frames
            // The roster has ids without a person or a unit, and such a draw does nothing in this
            // step.
            if (const int id = pick(Roster().Size()); Roster().Get(id) && Roster().Get(id)->GetUnit()) {
                CUnitHealth& health = *Roster().Get(id)->GetHealth();
                // One hit in eight kills outright; the others take a fifth of the maximum health.
                if (pick(8) == 0) {
                    health.Kill();
                    // The buildings let go of the dead while these are still in the roster; only
                    // then are they moved to the dead.
                    game->GetBase().ReleaseDeadPeople();
                    Roster().MoveDeadToDeadUnits();
                } else {
                    health.AddDamage(health.GetMaximum() / 5, 0, 0);
                }
            }
            break;
        case 7:  // a demolition
            // The second draw lets one hit in ten through. Over 400 steps that makes four or five
            // demolitions, as long as a building is listed.
            if (CGUIControl* building = AnyRowPeopleSoak(window->listBuildingsAll, random); building && pick(10) == 0) {
                CBasePlatBuilding* target = CPeopleWnd::BuildingOfRow(building);
                if (target && target->plat) target->plat->Erase(unsigned(target->offset));
            }
            break;
        default:
            harness.StepFrames(1);
            break;
        }
        // Nobody holds two places.
        std::map<unsigned, int> places;
        CBase& base = game->GetBase();
        // Goes through each slot of each building on each plat. Free slots are skipped, or their
        // shared mark would count as one person in many places.
        for (int row = 0; row < CBase::kPlatsPerSide; ++row)
            for (int column = 0; column < CBase::kPlatsPerSide; ++column) {
                CBasePlat& plat = base.GetPlat(unsigned(row), unsigned(column));
                for (unsigned offset = 0; offset < plat.Size(); ++offset)
                    for (const unsigned id : plat.GetBuilding(offset).people)
                        if (id != CBasePlatBuilding::kFreeSlot) ++places[id];
            }
        // The assertion ends the run at the first person found twice, and its step number tells
        // which action led there.
        for (const auto& [id, count] : places) ASSERT_EQ(count, 1) << "person " << id << " at step " << step;
    }
    // The last steps may have changed people without a frame after them, so the lists are brought
    // up to date before they are counted.
    window->RefillPeopleLists(-1);
    int listed = 0;
    for (CGUIListBox* list : {window->listAvailablePeople, window->listDrones, window->listAliens})
        listed += int(RowIds(list).size());
    // Only ids with both a person and a unit count as living, and the three lists together must
    // hold that many rows. Numbers are compared here, not ids.
    int live = 0;
    for (int id = 0; id < Roster().Size(); ++id)
        if (Roster().Get(id) && Roster().Get(id)->GetUnit()) ++live;
    EXPECT_EQ(listed, live);
    EXPECT_EQ(int(RowIds(window->listInactive).size()), Roster().GetDeadCount());
}

}  // namespace people_test
