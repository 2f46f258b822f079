// Long random runs of the research and manufacture windows on the new
// campaign: queue edits, orders, count changes, filter and category changes
// and staff drops, with research and production ticks between frames. After
// every step each row's value names a group, a research entry or an order
// that exists, and nobody sits in two buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/tests/gui/ScienceWndFixture.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace science_test {
namespace {

// Steps in each of the two runs; every step is one random action followed by all the checks.
constexpr int kSteps = 300;

// A shown row of `list` picked at random, or null when it has none.
CGUIControl* AnyRow(CGUIListBox* list, std::mt19937& random)
{
    // The shown rows are gathered first, so that each has the same chance and a hidden row is
    // never picked. A null list counts as an empty one, which lets callers pass the result of a
    // lookup straight in.
    std::vector<CGUIControl*> rows;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden()) rows.push_back(list->GetItem(i));
    // Has to come before the draw: with no rows, size() - 1 would wrap around to the largest
    // size_t and the index would run far out of the vector.
    if (rows.empty()) return nullptr;
    return rows[std::uniform_int_distribution<size_t>(0, rows.size() - 1)(random)];
}

// Shown rows of `list` whose values are not accepted by `valid`, as text.
template <typename Valid>
std::string BadRows(CGUIListBox* list, Valid valid)
{
    // Each bad row adds its list's name and its value, as in " SomeList=99", and an empty string
    // means that all is well. The texts of several lists can thus be joined and checked at once.
    // Hidden rows are left out, as their values are not on offer to the player.
    std::string bad;
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        if (!row->IsHidden() && !valid(GetListRowValue(*row)))
            bad += " " + std::string(list->GetName().CStr()) + "=" + std::to_string(GetListRowValue(*row));
    }
    return bad;
}

// The people of the base's buildings that sit in more than one.
std::vector<unsigned> PeopleInTwoBuildings(CBase& base)
{
    // Counts the slots each person fills, over every building of every plat. Someone who fills two
    // slots of the same building is reported too.
    std::map<unsigned, int> places;
    for (int row = 0; row < CBase::kPlatsPerSide; ++row)
        for (int column = 0; column < CBase::kPlatsPerSide; ++column) {
            CBasePlat& plat = base.GetPlat(unsigned(row), unsigned(column));
            for (unsigned offset = 0; offset < plat.Size(); ++offset)
                for (const unsigned id : plat.GetBuilding(offset).people)
                    if (id != CBasePlatBuilding::kFreeSlot) ++places[id];
        }
    std::vector<unsigned> twice;
    for (const auto& [id, count] : places)
        if (count > 1) twice.push_back(id);
    return twice;
}

}  // namespace

TEST_F(ResearchWndTest, ARandomRunKeepsEveryRowTrueAndEveryoneInOneBuilding)
{
    // A second laboratory gives the staff drops and the selection somewhere else to go.
    ASSERT_NE(BuildOuter("Lab", 0, 0), nullptr);
    // Three scientists of levels 1, 2 and 3 join and leave their work building again, so that the
    // free list has people to drag from the first step on.
    for (int i = 0; i < 3; ++i) {
        CStratUnit* person = Join("Scholar");
        person->GetExperience(CUnitExperience::kScientist)->SetLevel(1 + i);
        person->LeaveWorkBuilding();
    }
    // Entered only after the setup, so that the window lists the new laboratory and the new
    // people.
    Enter();
    // The fixed seed repeats the same run each time with the same standard library, so a failure
    // reported at some step can be reached again.
    std::mt19937 random(155);
    size_t longestQueue = 0;
    // Draws from 0 to count - 1. The count must be at least 1, since an empty range is not
    // allowed; callers check for rows first.
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (int step = 0; step < kSteps; ++step) {
        // Ten equally likely outcomes for nine cases: the value 9 falls to the default, which just
        // runs a frame. An action that finds no row does nothing, but the checks after the switch
        // still run.
        switch (pick(10)) {
        case 0:  // a project queued by a click
            // The list may be showing completed or partly available projects at this point, so the
            // run also clicks on rows that must not be queued.
            if (CGUIControl* row = AnyRow(window->listAvailable, random))
                Notify(*window, GetControl(row, "ControlItemAvailable"), pick(2) ? gnLeftDouble : gnRightRelease);
            break;
        case 1:  // a queued project taken out by a click
            if (CGUIControl* row = AnyRow(window->listResearch, random))
                Notify(*window, GetControl(row, "ControlItemResearch"), pick(2) ? gnLeftDouble : gnRightRelease);
            break;
        case 2:  // a project dragged into the queue, onto a row or below them
            if (CGUIControl* row = AnyRow(window->listAvailable, random)) {
                // With an empty queue the condition stops at its first half, so pick is never
                // asked for a row out of none and the project is dropped below the rows. Otherwise
                // half of the drops append and half go onto a random row.
                const int rows = window->listResearch->GetItemCount();
                DragOntoRow(*window, GetControl(row, "ControlItemAvailable"), window->listResearch,
                            rows > 0 && pick(2) ? pick(rows) : -1);
            }
            break;
        case 3:  // a queued project moved within the queue or dropped back onto the offer
            if (CGUIControl* row = AnyRow(window->listResearch, random)) {
                // One drop in three takes the project out. The others choose a target row, which
                // may be the project's own; the queue has at least one row here, since one was
                // just picked.
                if (pick(3) == 0)
                    DragOnto(*window, GetControl(row, "ControlItemResearch"), window->listAvailable);
                else
                    DragOntoRow(*window, GetControl(row, "ControlItemResearch"), window->listResearch,
                                pick(window->listResearch->GetItemCount()));
            }
            break;
        case 4:  // a free scientist onto a laboratory
            if (CGUIControl* person = AnyRow(window->listAvailablePeople, random))
                if (CGUIControl* lab = AnyRow(window->listLabs, random))
                    DragOnto(*window, GetControl(person, "ControlUnit"), GetListBox(lab, "ListboxLabPeople"));
            break;
        case 5:  // a laboratory's scientist onto another laboratory or back to the free list
            if (CGUIControl* lab = AnyRow(window->listLabs, random))
                if (CGUIControl* person = AnyRow(GetListBox(lab, "ListboxLabPeople"), random)) {
                    // The other laboratory is drawn independently, so it can be the same one, and
                    // a drop onto the list a person came from is tried as well.
                    CGUIControl* other = AnyRow(window->listLabs, random);
                    // The cast gives both branches of the choice a common type, as a list box
                    // pointer and the free list's pointer are to be passed on as a plain window.
                    CGUIWnd* to = pick(2) && other ? static_cast<CGUIWnd*>(GetListBox(other, "ListboxLabPeople"))
                                                   : window->listAvailablePeople;
                    DragOnto(*window, GetControl(person, "ControlUnit"), to);
                }
            break;
        case 6: window->radioAvailable->SetChecked(pick(3), true); break;
        case 7:
            if (CGUIControl* lab = AnyRow(window->listLabs, random)) window->listLabs->SelectItemControl(lab, true);
            break;
        case 8:  // research goes on between frames
            // Every laboratory advances, by 1 to 2000 in the unit Tick takes. The loop goes by
            // reference, because ticking copies would leave the manager unchanged. The frame after
            // it lets the window follow before its rows are checked.
            for (CResearchGroup& group : Research().groups) group.Tick(float(1 + pick(2000)));
            harness.StepFrames(1);
            break;
        default: harness.StepFrames(1); break;
        }
        // Sizes and rows are read after the action, so each step is judged by the state it has
        // just produced.
        const size_t groups = Research().groups.size();
        const size_t researches = Research().researches.size();
        const auto isGroup = [&](int value) { return value >= 0 && size_t(value) < groups; };
        const auto isResearch = [&](int value) { return value >= 0 && size_t(value) < researches; };
        // The range is tested before the lookup, and the roster must also hold somebody under that
        // number.
        const auto isPerson = [&](int value) { return value >= 0 && value < Roster().Size() && Roster().Get(value); };
        std::string bad = BadRows(window->listLabs, isGroup) + BadRows(window->listResearch, isResearch) +
                          BadRows(window->listAvailable, isResearch) + BadRows(window->listAvailablePeople, isPerson);
        // Each laboratory row carries a people list of its own, which the checks of the outer
        // lists do not reach.
        for (int i = 0; i < window->listLabs->GetItemCount(); ++i)
            bad += BadRows(GetListBox(window->listLabs->GetItem(i), "ListboxLabPeople"), isPerson);
        // An assertion ends the run at the first bad step, so the message names the step that did
        // the damage and not one of its consequences.
        ASSERT_EQ(bad, "") << "at step " << step;
        // The queues are also checked in the manager itself, which covers the laboratories whose
        // queue is not on display.
        for (const CResearchGroup& group : Research().groups)
            for (const int index : group.queue) ASSERT_TRUE(isResearch(index)) << "at step " << step;
        for (const CResearchGroup& group : Research().groups) longestQueue = std::max(longestQueue, group.queue.size());
        // A staff drop has to free the old slot when it fills the new one. If it did not, the
        // person would be counted twice here.
        ASSERT_EQ(PeopleInTwoBuildings(game->GetBase()), std::vector<unsigned>{}) << "at step " << step;
    }
    // Guards against a run that passes because nothing happened: some queue must have held three
    // projects at once.
    EXPECT_GE(longestQueue, 3u) << "the run queued projects";
}

TEST_F(ManufactureWndTest, ARandomRunKeepsEveryRowTrueAndEveryoneInOneBuilding)
{
    ASSERT_NE(BuildOuter("Workshop", 0, 0), nullptr);
    // The technicians are set up like the scientists of the other run: two more, of levels 1 and
    // 2, leave their building and start on the free list.
    HireTechnician();
    for (int i = 0; i < 2; ++i) {
        CStratUnit* person = Join("Mireille");
        person->GetExperience(CUnitExperience::kTechnician)->SetLevel(1 + i);
        person->LeaveWorkBuilding();
    }
    Enter();
    std::mt19937 random(1551);
    size_t mostOrders = 0;
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // Half of the draws try the add-ons and half the items. When the chosen list has no shown row
    // the items are tried, so null comes back only if they have none either.
    const auto anyCatalogueRow = [&] {
        CGUIControl* row = AnyRow(pick(2) ? window->listItems : window->listAddons, random);
        return row ? row : AnyRow(window->listItems, random);
    };
    for (int step = 0; step < kSteps; ++step) {
        // Eleven outcomes for nine cases, so two in eleven just run a frame.
        switch (pick(11)) {
        case 0:  // an item ordered by a click
            if (CGUIControl* row = anyCatalogueRow())
                Notify(*window, GetControl(row, "ControlItemPic"), pick(2) ? gnLeftDouble : gnRightRelease);
            break;
        case 1:  // an order taken away by a click
            if (CGUIControl* row = AnyRow(window->listManufact, random))
                Notify(*window, GetControl(row, "ControlManufactItemPic"), pick(2) ? gnLeftDouble : gnRightRelease);
            break;
        case 2:  // an item dragged onto the queue, onto a row or below them
            if (CGUIControl* row = anyCatalogueRow()) {
                const int rows = window->listManufact->GetItemCount();
                DragOntoRow(*window, GetControl(row, "ControlItemPic"), window->listManufact,
                            rows > 0 && pick(2) ? pick(rows) : -1);
            }
            break;
        case 3:  // an order moved within the queue or dropped onto the catalogue
            if (CGUIControl* row = AnyRow(window->listManufact, random)) {
                // One drop in three goes onto the catalogue's panel, which takes the order away;
                // the rest move it onto a random row of the queue, possibly its own.
                if (pick(3) == 0)
                    DragOnto(*window, GetControl(row, "ControlManufactItemPic"), window->items);
                else
                    DragOntoRow(*window, GetControl(row, "ControlManufactItemPic"), window->listManufact,
                                pick(window->listManufact->GetItemCount()));
            }
            break;
        case 4:  // a piece count changed by one or by ten
            if (CGUIControl* row = AnyRow(window->listManufact, random)) {
                CGUIWnd* button = FindControl(row, pick(2) ? "ButtonPlus" : "ButtonMinus");
                // Three kinds of click are equally likely. A button that is missing or hidden is
                // passed over, as a player could not press it.
                const int codes[] = {gnButtonClicked, gnLeftDouble, gnRightRelease};
                if (button && !button->IsHidden()) Notify(*window, button, codes[pick(3)]);
            }
            break;
        case 5:  // a free technician onto a workshop
            if (CGUIControl* person = AnyRow(window->listAvailablePeople, random))
                if (CGUIControl* workshop = AnyRow(window->listFactories, random))
                    DragOnto(*window, GetControl(person, "ControlUnit"), GetListBox(workshop, "ListboxFactoryPeople"));
            break;
        case 6:  // a workshop's technician onto another workshop or back to the free list
            if (CGUIControl* workshop = AnyRow(window->listFactories, random))
                if (CGUIControl* person = AnyRow(GetListBox(workshop, "ListboxFactoryPeople"), random)) {
                    CGUIControl* other = AnyRow(window->listFactories, random);
                    CGUIWnd* to = pick(2) && other ? static_cast<CGUIWnd*>(GetListBox(other, "ListboxFactoryPeople"))
                                                   : window->listAvailablePeople;
                    DragOnto(*window, GetControl(person, "ControlUnit"), to);
                }
            break;
        case 7:  // another category or workshop
            // Half of the time one of the two category groups gets one of its four settings,
            // otherwise a random workshop becomes the current one.
            if (pick(2))
                (pick(2) ? window->radioFirstSort : window->radioSecondSort)->SetChecked(pick(4), true);
            else if (CGUIControl* workshop = AnyRow(window->listFactories, random))
                window->listFactories->SelectItemControl(workshop, true);
            break;
        case 8:  // production goes on between frames
            for (CManufactureGroup& group : Production().groups) group.Tick(float(1 + pick(600)));
            harness.StepFrames(1);
            break;
        default: harness.StepFrames(1); break;
        }
        // Fetched after the action, since the step may have switched the workshop and the order
        // rows belong to the current one. It can be null, and then any order row still shown
        // counts as bad.
        const CManufactureGroup* shown = window->GetWorkshopGroup(window->GetCurrentWorkshop());
        const size_t groups = Production().groups.size();
        const auto isGroup = [&](int value) { return value >= 0 && size_t(value) < groups; };
        // An order row's value is its position in the queue. The queue can contain null entries,
        // so a position within the range is not enough: there must be an order in it.
        const auto isOrder = [&](int value) {
            return shown && value >= 0 && size_t(value) < shown->queue.size() && shown->queue[size_t(value)];
        };
        const auto isItem = [&](int value) { return GetItemTemplateList()->GetItem(value) != nullptr; };
        const auto isPerson = [&](int value) { return value >= 0 && value < Roster().Size() && Roster().Get(value); };
        std::string bad = BadRows(window->listFactories, isGroup) + BadRows(window->listManufact, isOrder) +
                          BadRows(window->listItems, isItem) + BadRows(window->listAddons, isItem) +
                          BadRows(window->listAvailablePeople, isPerson);
        for (int i = 0; i < window->listFactories->GetItemCount(); ++i)
            bad += BadRows(GetListBox(window->listFactories->GetItem(i), "ListboxFactoryPeople"), isPerson);
        ASSERT_EQ(bad, "") << "at step " << step;
        // All workshops are checked, not just the current one. A null entry counts as 0 pieces,
        // and no sequence of clicks on the plus button may take an order above the limit.
        for (const CManufactureGroup& group : Production().groups)
            for (const auto& order : group.queue)
                ASSERT_LE(order ? order->GetRemainingQuantity() : 0, CManufactureWnd::kMaxPieces) << "at step " << step;
        // Orders are counted instead of taking the queue's size, which would include the null
        // entries and could report orders that are not there.
        for (const CManufactureGroup& group : Production().groups)
            mostOrders =
                std::max(mostOrders, size_t(std::count_if(group.queue.begin(), group.queue.end(),
                                                          [](const auto& order) { return order != nullptr; })));
        ASSERT_EQ(PeopleInTwoBuildings(game->GetBase()), std::vector<unsigned>{}) << "at step " << step;
    }
    // As in the research run, this shows that the steps had an effect: some workshop held at least
    // three orders at the same time.
    EXPECT_GE(mostOrders, 3u) << "the run made orders";
}

}  // namespace science_test
