// The battle window's input routing on the battle double: mouse buttons
// through the key-mapping table, the modifier variants, the system menu's
// hold on input, pointer motion, the wheel, edge scrolling and the
// portraits.
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"

namespace paneltest {
namespace {

using Calls = std::vector<std::string>;

// Sends button, key and pointer events to the window and reads the recorder `input`, which notes
// each call as text in the order made. Taking the record also empties it. Bind gives an action its
// key and modifiers in the mapping table that the window looks through.
class TactGameWndInputTest : public BattleWindowTest {
protected:
    static constexpr int kLeft = CTactGameWnd::kLeftButton;
    static constexpr int kShift = CTactGameWnd::kShift, kAlt = CTactGameWnd::kAlt, kControl = CTactGameWnd::kControl;

    // Holds the modifier keys of `modifiers` (and lets the others go)
    // through the desktop window; what the key events send is dropped.
    void Hold(int modifiers)
    {
        const struct {
            int bit, key;
        } keys[] = {{kShift, plat::VK_SHIFT}, {kAlt, plat::VK_MENU}, {kControl, plat::VK_CONTROL}};
        // Each call sets all three keys, down or up, so Hold(0) lets go of whatever an earlier
        // call held.
        for (const auto& k : keys) {
            if (modifiers & k.bit)
                harness.GetDesktop().OnKeyDown(plat::WPARAM(k.key), 1, 0);
            else
                harness.GetDesktop().OnKeyUp(plat::WPARAM(k.key));
        }
        // The key events are themselves reported to the battle, and would otherwise stand in front
        // of what a test expects.
        input.Take();
    }
    // A press and release of `button` over the 3D view with `modifiers`.
    void ClickView(int button, int modifiers)
    {
        window->OnMouseButton(button, modifiers, true);
        window->OnMouseButton(button, modifiers, false);
    }
};

TEST_F(TactGameWndInputTest, TheOrderButtonSendsItsModifierVariants)
{
    Bind(88, kLeft, 0);
    // Only 88 is bound, without modifiers. Shift turns it into 93 and Alt into 92, with both held
    // Shift wins, and Control alone sends nothing. The release is that of 88 in every case,
    // whatever was sent at the press.
    const struct {
        int modifiers;
        std::vector<int32_t> sent;
    } cases[] = {{0, {88}}, {kShift, {93}}, {kAlt, {92}}, {kControl, {}}, {kShift | kAlt, {93}}};
    for (const auto& c : cases) {
        Hold(c.modifiers);
        window->OnMouseButton(kLeft, c.modifiers, true);
        EXPECT_EQ(input.TakeActions("dispatch"), c.sent) << c.modifiers;
        window->OnMouseButton(kLeft, c.modifiers, false);
        EXPECT_EQ(input.TakeActions("release"), std::vector<int32_t>{88}) << c.modifiers;
    }
    Hold(0);
}

TEST_F(TactGameWndInputTest, EveryActionOfAButtonRunsInListOrderAndOnlyMouseActions)
{
    // Bound as 19 before 18 to show that the order of the list counts, not that of the numbers. 86
    // and 140 share the button but are not run by it. 20 needs Shift, so a plain press passes it
    // by, yet the release still reaches it.
    Bind(19, kLeft, 0);
    Bind(18, kLeft, 0);
    Bind(86, kLeft, 0);
    Bind(140, kLeft, 0);
    Bind(20, kLeft, kShift);
    harness.MouseTo(640, 480);
    ClickView(kLeft, 0);
    EXPECT_EQ(input.Take(), (Calls{"dispatch 19 640 480", "dispatch 18 640 480", "release 19 640 480",
                                   "release 18 640 480", "release 20 640 480"}));
}

TEST_F(TactGameWndInputTest, TheOpenSystemMenuHoldsTheViewButNotItsShortcutOrTheKeys)
{
    Bind(88, kLeft, 0);
    // The same entry point takes keys and mouse buttons, so the shortcut is pressed below by
    // giving OnMouseButton the code of Escape.
    Bind(CTactGameWnd::kSystemMenuRow, plat::VK_ESCAPE, 0);
    window->SetSystemMenuOpen(true);
    Frames(60);
    ClickView(kLeft, 0);
    EXPECT_TRUE(input.Take().empty());
    window->OnMouseButton(plat::VK_ESCAPE, 0, true);
    EXPECT_EQ(Posted(), std::vector<int32_t>{30});

    // With the menu open the press of a key reports nothing, but its release does, with the
    // modifiers held at that time: 1 for Shift here. After closing, the press reports as well,
    // with 2 for Alt.
    window->OnKeyDown('Q', 1, 0);
    EXPECT_TRUE(input.Take().empty()) << "no modifier state from a press while the menu is open";
    Hold(kShift);
    window->OnKeyUp('Q');
    EXPECT_EQ(input.Take(), Calls{"modifier 109 1"});
    Hold(0);

    window->SetSystemMenuOpen(false);
    window->OnMouseButton(plat::VK_ESCAPE, 0, true);
    EXPECT_EQ(Posted(), std::vector<int32_t>{29});
    Hold(kAlt);
    window->OnKeyDown('Q', 1, 0);
    EXPECT_EQ(input.Take(), Calls{"modifier 109 2"});
    Hold(0);
}

TEST_F(TactGameWndInputTest, PointerMotionDragsWindowRelativeAndTracksOnScreen)
{
    // An armed selection sends the motion as action 96 and a running drag as 151, each with the
    // cursor's position. Over a control the drag sends nothing, although it is still active.
    battle.Game().controlState.selectArmed = true;
    harness.MouseTo(600, 400);
    EXPECT_EQ(input.Take(), Calls{"point 96 600 400"});
    battle.Game().controlState.selectArmed = false;
    battle.Game().dragActive = true;
    harness.MouseTo(610, 410);
    EXPECT_EQ(input.Take(), Calls{"point 151 610 410"});
    int x = 0, y = 0;
    wndtest::CWindowHarness::CentreOf(*FindControl(window, "ButtonSystemMenu"), x, y);
    harness.MouseTo(x, y);
    EXPECT_TRUE(input.Take().empty()) << "over a control";
    battle.Game().dragActive = false;
}

TEST_F(TactGameWndInputTest, EdgeScrollingSendsTheCameraActionsWhileTheMenuIsClosed)
{
    // Starting sends the action and stopping sends its release, so each direction has to give a
    // pair; the direction's number is the action's number.
    for (int direction = 4; direction <= 7; ++direction) {
        window->StartEdgeScroll(direction);
        window->StopEdgeScroll(direction);
    }
    EXPECT_EQ(input.Take(), (Calls{"dispatch 4 0 0", "release 4 0 0", "dispatch 5 0 0", "release 5 0 0",
                                   "dispatch 6 0 0", "release 6 0 0", "dispatch 7 0 0", "release 7 0 0"}));
    window->SetSystemMenuOpen(true);
    window->StartEdgeScroll(4);
    window->StopEdgeScroll(4);
    EXPECT_TRUE(input.Take().empty());
}

TEST_F(TactGameWndInputTest, SquadSlotsSelectWithTheirModifiersAndActivate)
{
    // Slot 2 selects with 46 and activates with 74. Shift adds 7 to both, giving 53 and 81.
    // Control adds 14 to the selection, giving 60, and leaves the activation at 74.
    const struct {
        int modifiers;
        int32_t select, activate;
    } cases[] = {{0, 46, 74}, {kShift, 53, 81}, {kControl, 60, 74}};
    for (const auto& c : cases) {
        Hold(c.modifiers);
        window->SelectSquadSlot(2);
        window->ActivateSquadSlot(2);
        EXPECT_EQ(input.TakeActions("dispatch"), (std::vector<int32_t>{c.select, c.activate})) << c.modifiers;
    }
    Hold(0);
    // Slots 7 and -1 are out of range and must send nothing, instead of running on into the
    // numbers of a neighbouring group.
    window->SelectSquadSlot(7);
    window->SelectSquadSlot(-1);
    EXPECT_TRUE(input.Take().empty());
    // 89 is turned down and 106 is sent; the record read afterwards holds 106 alone, so the
    // refused one left no trace.
    EXPECT_FALSE(window->DispatchActionVariant(88 + 1));
    EXPECT_TRUE(window->DispatchActionVariant(106));
    EXPECT_EQ(input.TakeActions("dispatch"), std::vector<int32_t>{106});
}

// Every matching row of a key runs, so a shipped shortcut must not reach
// two of the battle's actions: the slot keys once also set the speed.
TEST_F(TactGameWndInputTest, EveryShippedShortcutRunsOneActionOfTheBattle)
{
    CKeyMappingTable shipped;
    // Replaces the fixture's table for this test. The window is given the address of a local, so
    // the fixture's table has to be put back at the end, before `shipped` goes out of scope.
    window->SetKeyMapping(&shipped);
    int bound = 0;
    for (const GUIActionRecord& row : shipped.rows) {
        // A row has two shortcuts, each with its own modifiers, and both are tried. A negative key
        // means that this one is not set.
        for (const auto& [key, modifiers] :
             {std::pair{row.key, row.modifiers}, {row.secondaryKey, row.secondaryModifiers}}) {
            if (key < 0) continue;
            // The modifiers are held on the desktop as well as passed to the call, so both ways of
            // asking for them agree.
            Hold(modifiers);
            window->OnMouseButton(key, modifiers, true);
            const std::vector<int32_t> sent = input.TakeActions("dispatch");
            window->OnMouseButton(key, modifiers, false);
            Hold(0);
            // None is allowed too, as not every row has to send an action to the battle; only two
            // or more from one shortcut fail.
            EXPECT_LE(sent.size(), 1u) << row.shortcut.CStr() << " runs " << testing::PrintToString(sent);
            bound += !sent.empty();
        }
    }
    // Without this a table that reached nothing would pass the loop, since sending no action
    // satisfies the limit there.
    EXPECT_GT(bound, 50) << "the shipped shortcuts reach the battle";
    window->SetKeyMapping(&keys);
}

TEST_F(TactGameWndInputTest, PortraitClicksSelectFocusAndOpenTheEquipment)
{
    TactUnit& soldier = battle.AddSoldier(3);
    TactUnit& enemy = battle.AddEnemy();
    Frames(1);
    // The enemy was added as well, but only the soldier gets a panel in this list.
    ASSERT_EQ(window->GetUnitPanels().size(), 1u);
    CGUIWnd* portrait = FindControl(window->GetUnitPanels()[0], "ControlXichtWindow");
    ASSERT_NE(portrait, nullptr);
    window->OnNotify("ControlXichtWindow", gnLeftRelease, portrait);
    // Slot 3 selects with 47, one above the 46 that slot 2 sends.
    EXPECT_EQ(input.TakeActions("dispatch"), std::vector<int32_t>{47});
    window->OnNotify("ControlXichtWindow", gnRightRelease, portrait);
    EXPECT_EQ(Posted(), std::vector<int32_t>{68});
    EXPECT_EQ(TactGame::GetEquipSlots()->GetSelectedSlot(), soldier.slot);

    // The enemy's panel is brought up by selecting it and letting a frame pass. The same right
    // click that posted 68 for the soldier is then made on its portrait.
    TactGame::GetUnitMng()->selectedEnemyId = enemy.id;
    Frames(1);
    ASSERT_NE(window->GetEnemyPanelInUse(), nullptr);
    CGUIWnd* enemyPortrait = FindControl(window->GetEnemyPanelInUse(), "ControlXichtWindow");
    window->OnNotify("ControlXichtWindow", gnRightRelease, enemyPortrait);
    EXPECT_TRUE(Posted().empty()) << "no equipment for an enemy";
}

}  // namespace
}  // namespace paneltest
