// The squads window's squad list and new-team panel, and its unit and
// armour lists.
#include <gtest/gtest.h>

#include "StratGameLib/store/Store.h"
#include "StratGameLib/tests/gui/SquadsWndFixture.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace squads_test {
namespace {

// Drives the squads window through its own fill and show methods and through notifications passed
// to OnNotify, then reads the rows and panels back. Squads, store entries and roster belong to the
// game, so a test changes them first and then calls the matching Fill method. Founding and
// disbanding are followed from the controls to the squad list and back. Answers to the disband
// question are queued before the notification that raises it.
class SquadListTest : public SquadsWndTest {
protected:
    CGUIEdit* NewName() { return GetEdit(window->newTeamPanel, "EditboxNewTeamName"); }
    CGUIButton* Ok() { return GetButton(window->newTeamPanel, "ButtonOk"); }
    // Counts from 1, so DefaultName(1) reads row 0. The names come from the panel's own list box,
    // which spares most tests from repeating their wording.
    std::string DefaultName(int n)
    {
        CGUIListBox* names = GetListBox(window->newTeamPanel, "ListboxTeamNames");
        return TextOf(names->GetItem(n - 1));
    }
    // Setting the caption does not stand for typing by itself: the notification after it lets the
    // window react, for example by disabling the OK button for an empty name or by storing a
    // renamed squad.
    void Type(CGUIEdit* edit, const char* text)
    {
        tvk::CMLString caption(text);
        caption.WidenPlain();
        edit->SetCaption(caption, false);
        window->OnNotify(edit->GetName(), 3, edit);
    }
    int SelectedSquadRow() { return window->listSquads->GetSelectedIndex(); }
};

TEST_F(SquadListTest, TheNewTeamPanelProposesTheFirstDefaultNameNoSquadHas)
{
    window->ShowNewTeamPanel(true);
    ASSERT_EQ(DefaultName(1), "Team Alpha");
    EXPECT_EQ(TextOf(NewName()), "Team Alpha");
    EXPECT_TRUE(window->mainPanel->IsDisabled());
    // Without squads the first one cannot be skipped.
    EXPECT_TRUE(window->buttonCancel->IsHidden());

    Found(DefaultName(1).c_str());
    Found(DefaultName(2).c_str());
    window->ShowNewTeamPanel(true);
    // The first two default names now belong to squads, so the proposal moves on to the third.
    EXPECT_EQ(TextOf(NewName()), DefaultName(3));
    EXPECT_FALSE(window->buttonCancel->IsHidden());

    // Every default name taken: the edit keeps what it had.
    for (int n = 3; n <= CSquadsWnd::kTeamNameCount; ++n) Found(DefaultName(n).c_str());
    // Typed before the panel is shown again, so that a kept text can be told from a newly proposed
    // one.
    Type(NewName(), "Night Watch");
    window->ShowNewTeamPanel(true);
    EXPECT_EQ(TextOf(NewName()), "Night Watch");
}

TEST_F(SquadListTest, AnEmptyNameFoundsNoSquadAndATypedNameIsKeptAsWritten)
{
    window->ShowNewTeamPanel(true);
    Type(NewName(), "");
    EXPECT_TRUE(Ok()->IsDisabled());
    // Both ways to confirm are tried, from the edit and from the button. The disabled button alone
    // proves little here, since a notification sent directly reaches the window all the same, and
    // the window must refuse the empty name itself.
    window->OnNotify(NewName()->GetName(), 12, NewName());
    window->OnNotify(Ok()->GetName(), 5, Ok());
    EXPECT_EQ(Squads().GetSize(), 0);
    EXPECT_FALSE(window->newTeamPanel->IsHidden());

    // A name is stored as typed, never used as a format.
    Type(NewName(), "100% %s %d");
    EXPECT_FALSE(Ok()->IsDisabled());
    window->OnNotify(NewName()->GetName(), 12, NewName());
    ASSERT_EQ(Squads().GetSize(), 1);
    EXPECT_TRUE(window->newTeamPanel->IsHidden());
    EXPECT_FALSE(window->mainPanel->IsDisabled());
    EXPECT_EQ(TextOf(GetControl(SquadRow(0), "EditboxTeamName")), "100% %s %d");

    // Renaming in the row is stored at every change.
    CGUIEdit* rowName = GetEdit(SquadRow(0), "EditboxTeamName");
    Type(rowName, "Second Watch");
    tvk::CString stored;
    // The name is held as wide text, so it is converted before it is compared with the plain
    // string.
    Squads().GetUnitSquad(0)->GetName().GetWideAsNarrow(stored);
    EXPECT_STREQ(stored.CStr(), "Second Watch");
}

TEST_F(SquadListTest, DisbandingNeedsYesAndTheLastSquadReopensThePanel)
{
    Found("One");
    Found("Two");
    Squads().SetActiveSquadIndex(1, false);
    window->FillSquads();
    // Makes sure which row is selected before the disband button is used.
    ASSERT_EQ(SelectedSquadRow(), 1);

    // Escape declines and Return agrees. The question must appear in both cases, but only the
    // second may change the number of squads.
    harness.AnswerWithKey(plat::VK_ESCAPE);
    window->OnNotify("ButtonDisbandTeam", 5, window);
    EXPECT_FALSE(harness.HasPendingAnswers());
    EXPECT_EQ(Squads().GetSize(), 2);

    harness.AnswerWithKey(plat::VK_RETURN);
    window->OnNotify("ButtonDisbandTeam", 5, window);
    ASSERT_EQ(Squads().GetSize(), 1);
    // One squad is left, so the panel stays closed; it opens by itself only when the last squad
    // goes, and then without a cancel button.
    EXPECT_TRUE(window->newTeamPanel->IsHidden());

    harness.AnswerWithKey(plat::VK_RETURN);
    window->OnNotify("ButtonDisbandTeam", 5, window);
    EXPECT_EQ(Squads().GetSize(), 0);
    EXPECT_FALSE(window->newTeamPanel->IsHidden());
    EXPECT_TRUE(window->buttonCancel->IsHidden());
    // Escape still closes it, leaving the window without squads.
    window->OnNotify("EditboxNewTeamName", 13, NewName());
    EXPECT_TRUE(window->newTeamPanel->IsHidden());
}

TEST_F(SquadListTest, TheActiveSquadIsSelectedAndRowsShowReadinessAndResistance)
{
    Found("One");
    Found("Two");
    // With two squads, an active index of 5 ends on the last row, 1, while -1 leaves no row
    // selected.
    const struct {
        int active;
        int selected;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {-1, -1}};
    for (const auto& c : cases) {
        Squads().SetActiveSquadIndex(c.active, false);
        // Clears the selection left by the case before. Without this the case with index 5 could
        // pass on row 1 still being selected from the case with index 1.
        window->listSquads->SelectItem(-1, false);
        window->FillSquads();
        EXPECT_EQ(SelectedSquadRow(), c.selected) << c.active;
    }
    // An empty squad: resistance 0 and, having nobody, not ready.
    EXPECT_EQ(TextOf(GetControl(SquadRow(0), "LabelSquadInfoNumber")), "0");
    EXPECT_EQ(TextOf(GetControl(SquadRow(0), "LabelSquadReady")),
              Squads().GetUnitSquad(0)->IsReady() ? "Ready for a mission" : "Not ready");
}

TEST_F(SquadListTest, OnlyStoredVisibleArmoursAreListedAndEmptyListsHide)
{
    const int suit = Stock("CombatSuit", 2);
    const int vest = Stock("LightVest", 1);
    const int plating = Stock("RobotPlating", 1);
    window->FillSuits();
    window->FillDeckings();
    ASSERT_NE(ListArmour(window->listSuits, suit), nullptr);
    EXPECT_EQ(TextOf(GetControl(ListArmour(window->listSuits, suit), "ControlArmourNumber")), "2");
    EXPECT_NE(ListArmour(window->listDeckings, plating), nullptr);
    // Nobody in the roster is an alien: alien armours would not be listed.
    window->FillArmours();
    EXPECT_TRUE(window->listArmours->IsHidden());

    // The template is altered in place, so the change lasts until it is undone; each case below
    // therefore switches its change off again.
    SubItemTemplate& vestTemplate = const_cast<SubItemTemplate&>(*game->GetStore().GetItem(vest)->GetTemplate());
    const struct {
        const char* change;
        void (*apply)(StoreItem&, SubItemTemplate&, bool);
    } cases[] = {
        {"count 0", [](StoreItem& e, SubItemTemplate&, bool on) { e.count = on ? 0 : 1; }},
        {"waste", [](StoreItem& e, SubItemTemplate&, bool on) { e.isWaste = on; }},
        {"invisible", [](StoreItem&, SubItemTemplate& t, bool on) { t.isvisible = !on; }},
    };
    for (const auto& c : cases) {
        // Each change is applied, checked and taken back. The vest's return to the list shows that
        // this one change had removed it, and the next case starts from a listed vest.
        c.apply(Entry(vest), vestTemplate, true);
        window->FillSuits();
        EXPECT_EQ(ListArmour(window->listSuits, vest), nullptr) << c.change;
        c.apply(Entry(vest), vestTemplate, false);
        window->FillSuits();
        EXPECT_NE(ListArmour(window->listSuits, vest), nullptr) << c.change;
    }

    // The plating is the only decking in the list, so a count of 0 empties the list and hides it;
    // a count of 1 must bring it back.
    Entry(plating).count = 0;
    window->FillDeckings();
    EXPECT_TRUE(window->listDeckings->IsHidden());
    Entry(plating).count = 1;
    window->FillDeckings();
    EXPECT_FALSE(window->listDeckings->IsHidden());
}

TEST_F(SquadListTest, UnitListsHoldTheSoldiersByRace)
{
    const std::vector<int> humans = HumanSoldiers();
    ASSERT_FALSE(humans.empty());
    window->FillSoldiers();
    for (const int id : humans) EXPECT_NE(ListUnit(window->listSoldiers, id), nullptr) << id;
    EXPECT_TRUE(window->listAliens->IsHidden());

    // Clicking a unit shows its panel and hides the armour panel, and back.
    window->ShowArmourInfo(Stock("CombatSuit", 1));
    EXPECT_FALSE(window->infoPanel->IsHidden());
    // The clicked unit's own control is passed as the sender, which tells the window whom to show.
    window->OnNotify("ControlUnit", 27, ListUnit(window->listSoldiers, humans.front()));
    EXPECT_FALSE(window->peopleInfo->IsHidden());
    EXPECT_TRUE(window->infoPanel->IsHidden());
}

// Every control the window binds or fills is in its window file with the
// kind asked for, and every text key it shows is in the pack: the check
// runs with a squad holding a member and the new-team panel opened.
TEST_F(SquadListTest, TheWindowFileHoldsEveryNamedControl)
{
    // Created before the window is entered, so that the control lookups made while it opens and
    // fills fall within the check's lifetime.
    wndtest::CWindowContentCheck check;
    Stock("CombatSuit", 2);
    CUnitSquad& squad = Found("One");
    // The squad gets a member before Enter, so that the window fills its rows from a squad that is
    // not empty.
    squad.AddUnit(HumanSoldiers().front(), 0);
    Enter();
    window->ShowNewTeamPanel(true);
    window->ShowUnitInfo(HumanSoldiers().front());
    window->ShowArmourInfo(Stock("CombatSuit", 2));
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    // Compared with an empty list instead of asking for emptiness, so that a failure prints the
    // reports themselves.
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
    EXPECT_FALSE(window->ExecuteCommand("list")) << "the console takes no line yet";
}

}  // namespace
}  // namespace squads_test
