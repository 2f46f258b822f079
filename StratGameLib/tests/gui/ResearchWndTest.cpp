// The research window: its lists against the research manager, the
// filters, the queue edits by click and by drag, the duration texts and the
// team comments, the shortcuts and the activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StratGameLib/Gui/ResearchTexts.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/WorkCrew.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/tests/gui/ScienceWndFixture.h"
#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace science_test {
namespace {

// The helpers read the research manager afresh on each call and return copies, so a check sees the
// state after the last edit. Lists and queues hold project indices, which are also the row values,
// so expected and shown lists can be compared directly.
class ResearchListsTest : public ResearchWndTest {
protected:
    // The result shrinks once a project is queued, so a test that goes on using an offered project
    // must save its index before the first edit.
    std::vector<int> Available()
    {
        std::vector<int> out;
        Research().ListAvailable(out);
        return out;
    }
    // Only the first laboratory's queue, in its order of work. At least one group must exist, as
    // front() on an empty list is undefined.
    std::vector<int> Queue() { return Research().groups.front().queue; }
    // Here `index` is the project's value and not the row's position, so the same call still finds
    // a project after the rows have moved. The project must be listed in `list` at that moment.
    CGUIControl* Handle(CGUIListBox* list, int index, const char* name) { return GetControl(RowOf(list, index), name); }
    // The people of the laboratory's building, as the window lists them.
    std::vector<int> LabCrew()
    {
        std::vector<int> crew;
        Research().groups.front().ListScientists(crew, true);
        return crew;
    }
};

}  // namespace

TEST_F(ResearchListsTest, TheListsMirrorTheResearchManagerAfterEachEdit)
{
    // An assertion rather than an expectation, because every helper of the fixture class reads the
    // first group.
    ASSERT_EQ(Research().groups.size(), 1u);
    EXPECT_EQ(RowValues(window->listLabs), std::vector<int>{0});
    EXPECT_EQ(window->GetCurrentLab(), window->listLabs->GetItem(0)) << "laboratory 1 is current";
    EXPECT_EQ(RowValues(LabPeople(0)), LabCrew());
    EXPECT_EQ(LabCrew().size(), 2u);
    // The free list and the laboratory's list exclude each other: whoever is offered here is a
    // scientist and has no place in a laboratory yet.
    for (const int id : RowValues(window->listAvailablePeople)) {
        EXPECT_TRUE(Roster().Get(id)->IsScientist()) << id;
        EXPECT_FALSE(Research().IsScientistInLab(id)) << id;
    }
    ASSERT_GE(Available().size(), 2u);
    EXPECT_EQ(RowValues(window->listAvailable), Available());
    EXPECT_EQ(RowValues(window->listResearch), Queue());

    // Both indices are saved before the first edit. After `first` is queued it leaves the offer,
    // and Available()[0] would name another project.
    const int first = Available()[0];
    const int second = Available()[1];
    // The notification only notes the project as pending and the next frame edits the queue. A
    // frame must therefore run between each gesture and the check of its result.
    Notify(*window, Handle(window->listAvailable, first, "ControlItemAvailable"), gnLeftDouble);
    EXPECT_EQ(window->GetPendingAdd(), first);
    EXPECT_TRUE(Queue().empty()) << "carried out by the next frame";
    harness.StepFrames(1);
    EXPECT_EQ(Queue(), std::vector<int>{first});
    Notify(*window, Handle(window->listAvailable, second, "ControlItemAvailable"), gnRightRelease);
    harness.StepFrames(1);
    // The second project goes behind the first, so the queue keeps the order of the clicks.
    EXPECT_EQ(Queue(), (std::vector<int>{first, second}));
    EXPECT_EQ(RowValues(window->listResearch), Queue());
    EXPECT_EQ(RowValues(window->listAvailable), Available());
    EXPECT_EQ(RowOf(window->listAvailable, first), nullptr) << "a queued project is no longer offered";
    EXPECT_TRUE(window->IsParallelResearch());
    EXPECT_FALSE(window->researching->IsHidden());
    EXPECT_FALSE(Shown(window->researchingText).empty());

    // The front entry is taken out while another waits behind it: {first, second} becomes
    // {second}, which shows that the entry clicked is removed and not simply the last one.
    Notify(*window, Handle(window->listResearch, first, "ControlItemResearch"), gnRightRelease);
    harness.StepFrames(1);
    EXPECT_EQ(Queue(), std::vector<int>{second});
    Notify(*window, Handle(window->listResearch, second, "ControlItemResearch"), gnLeftDouble);
    harness.StepFrames(1);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(RowValues(window->listResearch), std::vector<int>{});
    EXPECT_TRUE(window->researching->IsHidden()) << "an empty queue shows no project";
    EXPECT_EQ(RowValues(window->listTeamInfo), std::vector<int>{}) << "and no comment";
    EXPECT_EQ(RowValues(window->listAvailable), Available());
}

// The player's gestures on the drawn rows, through the mouse: a right click
// or a double click on an offered project queues it, the same on a queued
// one takes it out again.
TEST_F(ResearchListsTest, TheMouseQueuesAndUnqueuesAProject)
{
    ASSERT_GE(Available().size(), 1u);
    const int first = Available()[0];
    harness.StepFrames(2);
    // Only the control's name is given, and the offered rows share it. That the queue then holds
    // `first` shows that the click landed on the first offered row.
    ASSERT_TRUE(harness.RightClick("ControlItemAvailable"));
    harness.StepFrames(2);
    EXPECT_EQ(Queue(), std::vector<int>{first}) << "a right click queues";
    ASSERT_TRUE(harness.RightClick("ControlItemResearch"));
    harness.StepFrames(2);
    EXPECT_TRUE(Queue().empty()) << "a right click takes it out";
    ASSERT_TRUE(harness.DoubleClick("ControlItemAvailable"));
    harness.StepFrames(2);
    EXPECT_EQ(Queue(), std::vector<int>{first}) << "a double click queues";
    ASSERT_TRUE(harness.DoubleClick("ControlItemResearch"));
    harness.StepFrames(2);
    EXPECT_TRUE(Queue().empty()) << "a double click takes it out";

    // The row's text is as much the project as its icon: a double click on
    // the name queues it and one on the queued name takes it out.
    for (CGUIListBox* list : {window->listAvailable, window->listResearch}) {
        // The order of the two lists matters: the pass over the offer queues the project, and only
        // then does the queue have a row for the second pass to find. Looking the row up inside
        // the loop is what makes this work.
        const CGUIControl* text = Handle(list, first, "LabelResearchText");
        ASSERT_NE(text, nullptr);
        int x = 0, y = 0;
        // The point is worked out anew in each pass, after the frames of the previous one, because
        // the label belongs to a different list and row each time.
        wndtest::CWindowHarness::CentreOf(*text, x, y);
        harness.DoubleClickAt(x, y);
        harness.StepFrames(2);
        if (list == window->listAvailable)
            EXPECT_EQ(Queue(), std::vector<int>{first}) << "a double click on the name queues";
        else
            EXPECT_TRUE(Queue().empty()) << "a double click on the queued name takes it out";
    }

    // Two clicks slower than a double click pick the project up and put it
    // back: nothing is queued and nothing stays on the cursor.
    CGUIControl* item = Handle(window->listAvailable, first, "ControlItemAvailable");
    ASSERT_TRUE(harness.Click("ControlItemAvailable"));
    harness.StepFrames(2);
    ASSERT_EQ(window->GetDraggedControl(), item) << "a click picks it up";
    // The wait has to outlast the double click time, or the next click could count as the second
    // half of a double click and queue the project. The division rounds down, hence the extra
    // frame: 500 ms at 16 ms a frame would give 31 + 1 = 32 frames, or 512 ms.
    harness.StepFrames(item->GetDoubleClickTime() / wndtest::CWindowHarness::kFrameMs + 1);
    // The second click goes to the list box and not to the item, which is on the cursor at this
    // point. Dropping a project on the list it came from changes nothing in the queue.
    ASSERT_TRUE(harness.Click("ListboxAvailable"));
    harness.StepFrames(2);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ResearchListsTest, TheFiltersOfferPartlyAvailableAndCompletedProjectsNotToDrag)
{
    // Two completed, the later one first; a partly available one by its weights.
    ASSERT_GE(Research().researches.size(), 4u);
    // A progress of 1 makes a project completed. Entry 3 gets the later time, 500 against 100, so
    // the expected order 3, 1 differs from the order of the indices and a list sorted by index
    // would fail.
    Research().researches[1].progress = 1.0f;
    Research().researches[1].completedTime = 100;
    Research().researches[3].progress = 1.0f;
    Research().researches[3].completedTime = 500;
    std::vector<int> partly;
    // Taken from the manager before the filters change. No edit below succeeds in queuing
    // anything, so the list still holds when the partly available filter is compared with it.
    Research().ListAvailableByWeight(partly);

    // Checking a filter refills the list at once, so the rows can be read without a frame in
    // between.
    window->radioAvailable->SetChecked(CResearchWnd::kCompleted, true);
    std::vector<int> completed;
    Research().ListCompleted(completed, true);
    EXPECT_EQ(RowValues(window->listAvailable).size(), completed.size());
    std::vector<int> shown = RowValues(window->listAvailable);
    // The position of a project among the shown rows. A project that is not shown counts as one
    // past the last row, so the comparison below fails if entry 3 is missing.
    const auto at = [&](int index) { return std::find(shown.begin(), shown.end(), index) - shown.begin(); };
    EXPECT_LT(at(3), at(1)) << "latest completion first";
    EXPECT_FALSE(Shown(GetControl(RowOf(window->listAvailable, 3), "LabelResearchTime")).empty()) << "its date";
    for (const int index : shown)
        EXPECT_FALSE(Handle(window->listAvailable, index, "ControlItemAvailable")->IsDragEnabled()) << index;
    // A completed project cannot be queued by a click either.
    Notify(*window, Handle(window->listAvailable, 3, "ControlItemAvailable"), gnLeftDouble);
    // The frame is needed for the check to mean something: clicks take effect in the next frame,
    // so the queue would be empty here even if the click had been accepted.
    harness.StepFrames(1);
    EXPECT_TRUE(Queue().empty());

    window->radioAvailable->SetChecked(CResearchWnd::kPartlyAvailable, true);
    EXPECT_EQ(RowValues(window->listAvailable), partly);
    // Each partly available project is tried in turn, with a frame after each one, so that a
    // project wrongly accepted would have reached the queue before the check after the loop.
    for (const int index : partly) {
        EXPECT_FALSE(Handle(window->listAvailable, index, "ControlItemAvailable")->IsDragEnabled());
        Notify(*window, Handle(window->listAvailable, index, "ControlItemAvailable"), gnLeftDouble);
        harness.StepFrames(1);
    }
    EXPECT_TRUE(Queue().empty()) << "partly available projects cannot be queued";

    window->radioAvailable->SetChecked(CResearchWnd::kAvailable, true);
    EXPECT_EQ(RowValues(window->listAvailable), Available());
    // Dragging is allowed again after the return to the first filter, so the two refusals above
    // belong to the filter and do not stick to the list.
    EXPECT_TRUE(Handle(window->listAvailable, Available()[0], "ControlItemAvailable")->IsDragEnabled());
}

TEST_F(ResearchListsTest, AProjectDroppedBelowTheQueueAppendsAndOntoARowInserts)
{
    // Saved once for the whole test, since every drop changes what is offered and the expected
    // queues below are written in terms of these three projects.
    const std::vector<int> offered = Available();
    ASSERT_GE(offered.size(), 3u);
    // Row -1 stands for the space below the rows, where a drop appends. The first of these drops
    // meets an empty queue, the second a queue of one.
    DragOntoRow(*window, Handle(window->listAvailable, offered[0], "ControlItemAvailable"), window->listResearch, -1);
    DragOntoRow(*window, Handle(window->listAvailable, offered[1], "ControlItemAvailable"), window->listResearch, -1);
    EXPECT_EQ(Queue(), (std::vector<int>{offered[0], offered[1]}));
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
    // A drop onto a row inserts in front of it: with {0, 1} as positions in `offered`, dropping 2
    // onto row 1 gives {0, 2, 1}.
    DragOntoRow(*window, Handle(window->listAvailable, offered[2], "ControlItemAvailable"), window->listResearch, 1);
    EXPECT_EQ(Queue(), (std::vector<int>{offered[0], offered[2], offered[1]}));
    // Within the queue: the last onto the first row.
    DragOntoRow(*window, Handle(window->listResearch, offered[1], "ControlItemResearch"), window->listResearch, 0);
    // A move takes the entry out and inserts it at the target: {0, 2, 1} with its last entry put
    // on row 0 becomes {1, 0, 2}. Nothing is doubled or lost.
    EXPECT_EQ(Queue(), (std::vector<int>{offered[1], offered[0], offered[2]}));
    EXPECT_EQ(RowValues(window->listResearch), Queue());
    // Back onto the offered projects: out of the queue.
    DragOnto(*window, Handle(window->listResearch, offered[0], "ControlItemResearch"), window->listAvailable);
    // The middle entry of {1, 0, 2} goes, and its neighbours close up in their old order.
    EXPECT_EQ(Queue(), (std::vector<int>{offered[1], offered[2]}));
    // Onto the background: the handle goes back to its row.
    CGUIControl* handle = Handle(window->listResearch, offered[2], "ControlItemResearch");
    // The parent is noted before the drag, so that the later check compares the very same row
    // object and not just a row with the same value.
    CGUIHierarchyObject* row = handle->GetParent();
    DragOnto(*window, handle, window->peopleInfo);
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
    EXPECT_EQ(handle->GetParent(), row);
    EXPECT_EQ(Queue(), (std::vector<int>{offered[1], offered[2]}));
}

TEST_F(ResearchListsTest, ALaboratoryWithoutAScientistAtTheBaseShowsNoDurations)
{
    // The project is put into the group directly, behind the window's back, so the window has to
    // be entered again before its rows show it.
    Research().groups.front().Append(Available()[0]);
    Enter();
    EXPECT_FALSE(Shown(GetControl(window->listResearch->GetItem(0), "LabelResearchTime")).empty());
    EXPECT_FALSE(Shown(window->researchingTime).empty());
    // The people are moved away from the base but keep their places in the laboratory. The
    // durations must therefore depend on who is present and not on who is assigned.
    for (const int id : LabCrew()) Roster().Get(id)->location = slScientistVehicle;
    Enter();
    EXPECT_TRUE(GetControl(window->listResearch->GetItem(0), "LabelResearchTime")->IsHidden());
    EXPECT_TRUE(window->researchingTime->IsHidden());
    EXPECT_TRUE(GetControl(window->listAvailable->GetItem(0), "LabelResearchTime")->IsHidden());
    // Asserted because the next check reads the first row. With nobody at work the comments give
    // way to the text for an empty laboratory.
    ASSERT_GT(window->listTeamInfo->GetItemCount(), 0);
    EXPECT_EQ(wndtest::ShownText(window->listTeamInfo->GetItem(0)),
              wndtest::ShownText(jrx::LocalizeString("SCIINFO_EMPTY", "ResearchWnd")));
    EXPECT_EQ(RowValues(LabPeople(0)).size(), 2u) << "absent people stay listed";
}

// The person panel's information text breaks its lines with mark-up; its
// row reads the mark-up as rich text rather than showing it.
TEST_F(ResearchListsTest, ThePersonPanelReadsItsTextAsRichText)
{
    window->ShowPersonInfo(LabPeople(0)->GetItem(0));
    ASSERT_FALSE(window->peopleInfo->IsHidden());
    CGUIListBox* info = GetListBox(window->peopleInfo, "ListboxPeopleInfo");
    ASSERT_TRUE(info && info->GetItemCount() > 0);
    const CGUIControl* row = info->GetItem(0);
    // Both checks are needed: the first proves that the text really contains a break tag, without
    // which the rich text flag below would say little.
    EXPECT_NE(wndtest::ShownText(row).find("<BR>"), std::string::npos) << "the text breaks its lines";
    EXPECT_TRUE(row->GetText().IsHypertext());
}

TEST_F(ResearchListsTest, TheShortcutOfAMissingLaboratoryDoesNothingAndActivationResets)
{
    CKeyMappingTable& keys = manager->GetKeyMapping();
    // The two rows lie three apart, as do the first and the fourth laboratory. ParseRow has to
    // follow the assignment, since changing the shortcut's text alone does not update the parsed
    // key.
    for (const int row : {187, 190}) {
        keys.rows.at(size_t(row)).shortcut = row == 187 ? "F6" : "F7";
        keys.ParseRow(row);
    }
    CBasePlatBuilding* second = BuildOuter("Lab", 0, 0);
    ASSERT_NE(second, nullptr);
    Enter();
    ASSERT_EQ(RowValues(window->listLabs), (std::vector<int>{0, 1}));
    // The second laboratory is selected first, so that a shortcut without effect can be told from
    // one that jumps back to the first.
    window->listLabs->SelectItem(1, true);
    EXPECT_EQ(window->GetCurrentLabIndex(), 1);
    window->OnKeyDown(0x76, 1, 0);  // F7: the fourth laboratory, which is missing
    EXPECT_EQ(window->GetCurrentLabIndex(), 1);
    window->OnKeyDown(0x75, 1, 0);  // F6: the first
    EXPECT_EQ(window->GetCurrentLabIndex(), 0);

    // Laboratory and filter are both moved off their starting values, so that the reset on the
    // next entry can be seen in each.
    window->listLabs->SelectItem(1, true);
    window->radioAvailable->SetChecked(CResearchWnd::kCompleted, true);
    Enter();
    EXPECT_EQ(window->GetCurrentLabIndex(), 0);
    EXPECT_EQ(window->radioAvailable->GetCheckedIndex(), int(CResearchWnd::kAvailable));
    EXPECT_EQ(RowValues(window->listAvailable), Available());
}

TEST(ResearchDurationTextTest, ThresholdsScaleWithTheDay)
{
    // Three rows with the thresholds 0, 5 and 10. The row wanted is the one with the highest
    // threshold that the duration reaches.
    CMiscellaneousTextList texts;
    for (const int duration : {0, 5, 10}) {
        SubMiscellaneousText row;
        row.typeid_ = 4;
        row.duration = duration;
        row.id = duration;
        texts.list.push_back(row);
    }
    struct SCase {
        float days;
        float boost;
        int day;
        int expected;  // the duration of the row chosen; -1 for none
    };
    // The results fit thresholds multiplied by the boost to the power of the day. For 7 days at
    // boost 2 on day 1 they are 0, 10 and 20, so row 0 is chosen; 20 days just reach the last. At
    // boost 1 the day makes no difference, even day 40. A negative duration is below every
    // threshold and finds no row.
    const SCase cases[] = {{7.0f, 1.0f, 0, 5}, {7.0f, 1.0f, 40, 5},  {0.0f, 1.0f, 0, 0},
                           {4.9f, 1.0f, 0, 0}, {10.0f, 1.0f, 0, 10}, {25.0f, 1.0f, 0, 10},
                           {7.0f, 2.0f, 1, 0}, {20.0f, 2.0f, 1, 10}, {-1.0f, 1.0f, 0, -1}};
    for (const SCase& c : cases) {
        const SubMiscellaneousText* row = PickDurationText(texts, c.days, c.boost, c.day);
        EXPECT_EQ(row ? row->duration : -1, c.expected) << c.days << " days, boost " << c.boost << ", day " << c.day;
    }
    CMiscellaneousTextList none;
    EXPECT_EQ(PickDurationText(none, 7.0f, 1.0f, 0), nullptr);
}

TEST(ResearchDurationTextTest, TeamCommentsFollowTheEntrysGroupAndProgress)
{
    CMiscellaneousTextList texts;
    // The groups alternate, so a choice that ignored the group would be caught: for group 2 at 79
    // percent it would land on the row {1, 50} instead of {2, 0}.
    const int rows[][2] = {{1, 0}, {2, 0}, {1, 50}, {2, 80}};  // group, percentage
    for (const auto& r : rows) {
        SubMiscellaneousText row;
        row.typeid_ = 1;
        row.group = r[0];
        row.percentage = r[1];
        texts.list.push_back(row);
    }
    // Progress is a fraction and the rows hold percentages: 0.2 stays below 50 and keeps row 0,
    // while 0.5 reaches 50 exactly, which is enough. A group without rows gives null even at full
    // progress.
    EXPECT_EQ(PickTeamComment(texts, 1, 0.2f)->percentage, 0);
    EXPECT_EQ(PickTeamComment(texts, 1, 0.5f)->percentage, 50);
    EXPECT_EQ(PickTeamComment(texts, 2, 0.79f)->percentage, 0);
    EXPECT_EQ(PickTeamComment(texts, 3, 1.0f), nullptr);
}

TEST(IntPowerTest, MatchesThePowerInExtendedPrecision)
{
    // The bases cover a negative number and one so close to 1 that rounding errors add up; the
    // exponents cover zero, a negative one and a long chain of multiplications. For example, -2 to
    // the power of -3 is -0.125.
    for (const float base : {1.5f, 0.9f, -2.0f, 1.0001f})
        for (const int exponent : {0, 1, -3, 31}) {
            // The base is widened before the call, so that the power is computed in long double
            // and rounded to float just once. The comparison is exact, with no tolerance for a
            // last digit.
            const long double expected = std::pow(static_cast<long double>(base), exponent);
            EXPECT_EQ(IntPower(base, exponent), static_cast<float>(expected)) << base << "^" << exponent;
        }
    EXPECT_EQ(IntPower(2.0f, 0), 1.0f);
}

}  // namespace science_test
