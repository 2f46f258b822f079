// The log tree over a type hierarchy the test registers: rows filtered and
// coloured by their types on the next frame, the type menu and its
// dialogs (answered by a scripted window manager), "ClearLog", and the
// attachment to the log manager.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/log/GUITreeLog.h"
#include "jrxkit/gui/log/LogManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/log/TreeLogText.h"
#include "platform/window/Messages.h"

namespace {

// Answers every dialog at once: the input dialog with `reply` and
// `replyResult`, message boxes with OK. Each dialog shown is recorded as
// "caption|text|prefill".
struct SScriptedGUI : CGUIWndManager {
    // For the input dialog, context points to a string that holds the prefill on entry and the
    // answer on return. It is recorded before the reply overwrites it, so the log shows what the
    // caller offered, such as "Input|Type the priority of log type|5". Other dialogs have no
    // prefill and their record ends in "|".
    int ShowDialog(int, int dialog, const tvk::CMLString& caption, const tvk::CMLString& text, CGUICmdTarget*,
                   void* context) override
    {
        auto* target = dialog == kInputDialog ? static_cast<tvk::CString*>(context) : nullptr;
        shown.push_back(std::string(caption.CStr()) + "|" + text.CStr() + "|" + (target ? target->CStr() : ""));
        if (!target) return gdConfirm;
        // The reply is written even when replyResult is gdCancel, so a caller that ignored the
        // result would take over the text and fail the cancel case.
        target->Assign(reply.c_str());
        return replyResult;
    }
    // Reply and result stay in force for every later input dialog, and shown keeps growing, so a
    // test that loops over cases sets or clears them itself.
    std::string reply;
    int replyResult = gdConfirm;
    std::vector<std::string> shown;
};

// Each test gets its own desktop, scripted manager, window and log manager around one registered
// type tree. Tests add entries through the manager, run a frame with NextFrame, and then read the
// rows that the log tree shows.
class TreeLog : public ::testing::Test {
protected:
    TreeLog()
    {
        // The message queue is not part of the fixture, so messages from an earlier test could
        // otherwise reach this one.
        plat::ClearMessageQueue();
        // Top / ROOT / { Net / { Peer }, Disk }
        auto top = std::make_unique<CLogType>("Top");
        // These raw pointers stay valid when top is moved into the registry, because only the
        // ownership moves. With withTypes false, top is destroyed at the end of the constructor
        // instead, so tests of EmptyRegistry must not use root, net, peer or disk.
        root = top->AddChild("ROOT");
        net = root->AddChild("Net");
        peer = net->AddChild("Peer");
        disk = root->AddChild("Disk");
        if (withTypes) SetLogTypeRegistry(std::move(top));
        // Set before Init, which receives this configuration.
        config.AddOrSetBool("nosound", true);
        gui.Init(&desktop, &config);
        window = new CGUIWnd(&desktop);
        EXPECT_EQ(window->LoadFromString(logtest::TreeLogWindow().c_str()), 0);
        window->PostLoad();
        gui.RegisterWindow(window);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        treeLog = dynamic_cast<CGUITreeLog*>(window->FindChild("TreeLog"));
        EXPECT_NE(treeLog, nullptr);
        // Created after the registry is filled, because the manager's root entry looks up its type
        // while the manager is being constructed.
        manager = std::make_unique<CLogManager>(nullptr);
        treeLog->SetLogManager(manager.get());
    }
    ~TreeLog() override
    {
        // Deleting the manager detaches it from the log tree and empties the type registry, so it
        // goes while the window still exists. The queue is cleared after that, which also covers
        // messages posted during the deletion.
        manager.reset();
        plat::ClearMessageQueue();
    }

    // The texts of the log rows that are not hidden, in list order.
    std::vector<std::string> VisibleRows() const
    {
        // Filtered rows stay in the list and are only hidden, so the item count alone does not
        // tell what is shown. Rows below a collapsed entry are left out as well.
        std::vector<std::string> texts;
        CGUITextTreeView* tree = treeLog->GetLogTree();
        for (int i = 0; i < tree->GetItemCount(); ++i) {
            const CGUIControl* row = tree->GetItem(i);
            if (row->IsHidden()) continue;
            texts.push_back(static_cast<const CGUITextTreeItem*>(tree->ItemOfRow(row))->GetText().CStr());
        }
        return texts;
    }
    CGUIMenuItem* Entry(const char* menu, const char* name) const
    {
        // The search covers the whole popup menu by entry name alone, so names have to be unique
        // across the submenus. The menu argument serves only the failure message, and some callers
        // pass an empty one.
        auto* item = dynamic_cast<CGUIMenuItem*>(treeLog->GetPopupMenu()->FindChildRecursive(name));
        EXPECT_NE(item, nullptr) << menu << "/" << name;
        return item;
    }
    // What a click on a menu entry reports.
    void Choose(const char* menu, const char* name) { Entry(menu, name)->Check(true); }
    // Added entries and changed type settings reach the rows only in this pass, so a test has to
    // call it before it reads the rows.
    void NextFrame() { gui.UpdatePass(); }

    // Static because the constructor of TreeLog reads it before any part of a derived fixture
    // exists. A derived suite therefore has to switch it before its first test is constructed.
    static inline bool withTypes = true;
    ConfigFile config;
    // Declared after config, so it is destroyed first, and the window manager initialised with
    // config never outlives it.
    DesktopWnd desktop{new SScriptedGUI, nullptr, nullptr, 0, 0, 640, 480};
    // The cast holds because desktop was given an SScriptedGUI. The reference is bound from
    // desktop and so has to be declared after it.
    SScriptedGUI& gui = static_cast<SScriptedGUI&>(*desktop.GetGUI());
    CLogType *root = nullptr, *net = nullptr, *peer = nullptr, *disk = nullptr;
    CGUIWnd* window = nullptr;  // the manager's
    CGUITreeLog* treeLog = nullptr;
    std::unique_ptr<CLogManager> manager;
};

TEST_F(TreeLog, TypeTreeListsTheRegisteredTypes)
{
    CGUITextTreeView* types = treeLog->GetTypeTree();
    // The tree's root item is only a holder. Its first child is "ROOT", so the topmost type "Top"
    // gets no row of its own.
    const CGUITreeItem* rootItem = types->GetRoot()->GetChild(0);
    ASSERT_NE(rootItem, nullptr);
    EXPECT_STREQ(static_cast<const CGUITextTreeItem*>(rootItem)->GetText().CStr(), "ROOT");
    // Each type item carries its CLogType as data, which leads from a row back to its type.
    EXPECT_EQ(rootItem->GetData(), root);
    EXPECT_FALSE(rootItem->IsExpanded());
    EXPECT_EQ(rootItem->GetChildCount(), 2);
    EXPECT_EQ(rootItem->GetChild(0)->GetChild(0)->GetData(), peer);
    EXPECT_STREQ(rootItem->GetName().CStr(), "TypeItem");
    EXPECT_NE(std::string(window->WriteToString().CStr()).find("TREE_LOG \"TreeLog\""), std::string::npos);
}

TEST_F(TreeLog, ShowChoicesFilterRowsOnTheNextFrame)
{
    // Without a given parent the entries go below the manager's current entry, here its root, so
    // the three rows are siblings and the order of adding is the order of the list.
    manager->AddNode("n1", net, nullptr);
    manager->AddNode("p1", peer, nullptr);
    manager->AddNode("d1", disk, nullptr);
    NextFrame();
    ASSERT_EQ(VisibleRows(), (std::vector<std::string>{"n1", "p1", "d1"}));

    struct SStep {
        CLogType* type;
        const char* choice;
        std::vector<std::string> rows;
    };
    // The steps build on each other, each starting from the settings the one before left. After
    // the first, Net is No and Peer follows it, so only d1 remains; Peer's own Yes then brings
    // back p1 but not n1.
    const std::vector<SStep> steps = {
        {net, "TypeShowNo", {"d1"}},          // Peer follows its parent
        {peer, "TypeShowYes", {"p1", "d1"}},  // its own choice wins
        {peer, "TypeShowParent", {"d1"}},     // following the parent again
        {net, "TypeShowParent", {"n1", "p1", "d1"}},
        {root, "TypeShowNo", {}},                      // two levels up
        {root, "TypeShowParent", {"n1", "p1", "d1"}},  // the top has no parent: shown
    };
    for (const SStep& step : steps) {
        const std::vector<std::string> before = VisibleRows();
        treeLog->ShowTypeMenu(step.type);
        Choose("TypeShow", step.choice);
        // A choice changes only the type's setting. The rows must stay as they were until the next
        // frame.
        EXPECT_EQ(VisibleRows(), before) << "changed before the frame: " << step.choice;
        NextFrame();
        EXPECT_EQ(VisibleRows(), step.rows) << step.type->GetName().CStr() << " " << step.choice;
    }
}

TEST_F(TreeLog, ForcedTypeStaysVisibleUnderCollapsedRows)
{
    // Set before the entry is added, so the row of n1 starts collapsed and p1 below it is not
    // visible.
    net->Settings().expandState = ltsNo;
    CLogNode* n1 = manager->AddNode("n1", net, nullptr);
    manager->AddNode("p1", peer, n1);
    NextFrame();
    EXPECT_EQ(VisibleRows(), std::vector<std::string>{"n1"});
    treeLog->ShowTypeMenu(peer);
    Choose("TypeShow", "TypeShowForce");
    EXPECT_TRUE(peer->Settings().showForce);
    NextFrame();
    // n1 is still collapsed. The force mark on Peer alone brings p1 into view, so it overrides the
    // collapsed parent row.
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"n1", "p1"}));
}

TEST_F(TreeLog, MenuShowsTheTypeSettingsAndLeavesOtherTypesAlone)
{
    net->Settings().showForce = true;
    net->Settings().logState = ltsNo;
    treeLog->ShowTypeMenu(net);
    EXPECT_FALSE(treeLog->GetPopupMenu()->IsHidden());
    EXPECT_EQ(treeLog->GetCurrentType(), net);
    EXPECT_TRUE(Entry("TypeShow", "TypeShowForce")->IsChecked());
    // The force mark stands beside the show choice and does not replace it: showState was not
    // touched, so Parent is checked together with Force.
    EXPECT_TRUE(Entry("TypeShow", "TypeShowParent")->IsChecked());
    EXPECT_TRUE(Entry("TypeLog", "TypeLogNo")->IsChecked());
    EXPECT_FALSE(Entry("TypeLog", "TypeLogParent")->IsChecked());

    // Opening the menu of another type must not carry the force mark over.
    treeLog->ShowTypeMenu(disk);
    EXPECT_FALSE(Entry("TypeShow", "TypeShowForce")->IsChecked());
    // One set of menu entries serves every type. Filling in the marks for Disk must not count as
    // clicks, or it would clear the mark on Net or set one on Disk.
    EXPECT_TRUE(net->Settings().showForce);
    EXPECT_FALSE(disk->Settings().showForce);

    // Choices go to the type whose menu was opened last, here Disk. Net keeps its own logState of
    // No.
    Choose("TypeLog", "TypeLogYes");
    Choose("TypeExpand", "TypeExpandNo");
    EXPECT_EQ(disk->Settings().logState, ltsYes);
    EXPECT_EQ(disk->Settings().expandState, ltsNo);
    EXPECT_EQ(net->Settings().logState, ltsNo);

    // Only a type with a parent offers the Parent entries.
    for (CLogType* type : {disk, GetLogTypeRegistry()}) {
        treeLog->ShowTypeMenu(type);
        // True for Disk. The registry itself returns the topmost type, which has no parent to
        // follow, so its three Parent entries have to be hidden.
        const bool offered = type->GetParent() != nullptr;
        for (const char* name : {"TypeShowParent", "TypeLogParent", "TypeExpandParent"})
            EXPECT_EQ(!Entry("", name)->IsHidden(), offered) << name;
    }
    treeLog->Deactivate(false);
    EXPECT_TRUE(treeLog->GetPopupMenu()->IsHidden());
}

TEST_F(TreeLog, PriorityIsReadAsLeadingInteger)
{
    struct SCase {
        const char* reply;
        int result;
        int32_t priority;  // expected afterwards (the start is 5)
        bool error;
    };
    // Leading blanks and a sign are accepted and whatever follows the digits is ignored, so
    // "12abc" gives 12. Without any digit the text is an error. 99999999999 does not fit into 32
    // bits and ends at the largest value instead of wrapping round.
    const SCase cases[] = {
        {"12abc", gdConfirm, 12, false},
        {"  -7", gdConfirm, -7, false},
        {"abc", gdConfirm, 5, true},
        {"", gdConfirm, 5, false},  // an empty text changes nothing
        {"9", gdCancel, 5, false},  // nor does cancelling
        {"99999999999", gdConfirm, INT32_MAX, false},
    };
    for (const SCase& c : cases) {
        // Starting from 5 each time shows whether a case changed the value, and it also fixes the
        // prefill expected in the recorded dialog.
        disk->Settings().priority = 5;
        gui.shown.clear();
        gui.reply = c.reply;
        gui.replyResult = c.result;
        treeLog->ShowTypeMenu(disk);
        Choose("", "TypePriority");
        EXPECT_EQ(disk->Settings().priority, c.priority) << c.reply;
        std::vector<std::string> expected = {"Input|Type the priority of log type|5"};
        // The message box follows the input dialog, so its record comes second. The empty and the
        // cancelled case must leave only the first record.
        if (c.error) expected.push_back("Error|Bad integer value! Priority was not set.|");
        EXPECT_EQ(gui.shown, expected) << c.reply;
    }
}

TEST_F(TreeLog, ColourNeedsThreeNumbersAndShowsOnTheNextFrame)
{
    // The row exists before any colour is set, so the last checks show that a later change reaches
    // rows already in the tree.
    CLogNode* entry = manager->AddNode("d1", disk, nullptr);
    NextFrame();
    struct SCase {
        const char* item;
        const char* reply;
        bool error;
    };
    // "0.5 0.25" has one number too few, and "nan 0 0" has three parts but the first is not
    // accepted. For each item the refusals come before the valid text, so the final colours can
    // stem only from the valid one.
    const SCase cases[] = {
        {"TypeTextColor", "0.5 0.25", true}, {"TypeTextColor", "nan 0 0", true}, {"TypeTextColor", "0.5 0.25 1", false},
        {"TypeBgColor", "x", true},          {"TypeBgColor", "1 0 0.5", false},
    };
    for (const SCase& c : cases) {
        gui.shown.clear();
        gui.reply = c.reply;
        treeLog->ShowTypeMenu(disk);
        Choose("", c.item);
        // A stop is needed here, since the next line reads the first record.
        ASSERT_FALSE(gui.shown.empty());
        // rfind with position 0 tests only whether the record begins with this text. The prefill
        // after it is left open.
        EXPECT_EQ(gui.shown[0].rfind("Input|Type the new color|", 0), 0u) << gui.shown[0];
        EXPECT_EQ(gui.shown.size() == 2 && gui.shown[1] == "Error|Bad float value! Option was not set.|", c.error)
            << c.reply;
    }
    // The first refusals left the unset text colour for its prefill.
    const CLogTypeSettings& settings = disk->Settings();
    // Components are counted from 0: index 1 of "0.5 0.25 1" is 0.25, and index 2 of "1 0 0.5" is
    // 0.5.
    EXPECT_FLOAT_EQ(settings.textColour.rgb[1], 0.25f);
    EXPECT_FLOAT_EQ(settings.backColour.rgb[2], 0.5f);
    NextFrame();
    // The first child of the tree's root is already the entry d1, because the manager's own root
    // entry has no row.
    const auto* item = static_cast<const CGUITextTreeItem*>(treeLog->GetLogTree()->GetRoot()->GetChild(0));
    ASSERT_EQ(item->GetData(), entry);
    EXPECT_FLOAT_EQ(item->GetTextColour()[2], 1.0f);
    EXPECT_FLOAT_EQ(item->GetBackColour()[0], 1.0f);
}

TEST_F(TreeLog, ClearLogEmptiesRowsAndLaterEntriesStartAtTheTop)
{
    CLogNode* n1 = manager->AddNode("n1", net, nullptr);
    manager->AddNode("p1", peer, n1);
    NextFrame();
    ASSERT_EQ(VisibleRows().size(), 2u);
    treeLog->OnNotify("ClearLog", gnButtonClicked, nullptr);
    EXPECT_EQ(treeLog->GetLogTree()->GetItemCount(), 0);
    // Hidden rows would also be missing from VisibleRows, so the list and the items behind it are
    // both checked to be really gone.
    EXPECT_EQ(treeLog->GetLogTree()->GetRoot()->GetChildCount(), 0);
    // Clearing removes rows and not the manager's entries, so n1 can still be named as parent. As
    // n1 no longer has a row, p2 has nothing to hang below and appears at the top level.
    manager->AddNode("p2", peer, n1);
    NextFrame();
    EXPECT_EQ(VisibleRows(), std::vector<std::string>{"p2"});
}

TEST_F(TreeLog, RightClickOnARowSelectsItAndOpensItsTypeMenu)
{
    manager->AddNode("n1", net, nullptr);
    manager->AddNode("d1", disk, nullptr);
    NextFrame();
    // Index 1 is the row of d1. Row 0 belongs to another type, so the expected Disk cannot come
    // from simply taking the first row.
    const CGUIControl* row = treeLog->GetLogTree()->GetItem(1);
    const int x = row->GetAbsoluteX() + 40, y = row->GetAbsoluteY() + 5;
    // The desktop takes a relative movement, so the current cursor position is subtracted to end
    // exactly on the chosen point.
    desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), 0);
    desktop.OnRButtonDown(plat::MK_RBUTTON);
    // The row is already selected by the press. The type and the open menu are checked after the
    // release.
    EXPECT_EQ(treeLog->GetLogTree()->GetSelectedIndex(), 1);
    desktop.OnRButtonUp(0);
    EXPECT_EQ(treeLog->GetCurrentType(), disk);
    EXPECT_FALSE(treeLog->GetPopupMenu()->IsHidden());
    // A selection change in the log tree closes the menu.
    treeLog->GetLogTree()->SelectItem(0, true);
    EXPECT_TRUE(treeLog->GetPopupMenu()->IsHidden());
}

TEST_F(TreeLog, ManagerAndLogTreeLetGoOfEachOther)
{
    manager->AddNode("n1", net, nullptr);
    // A second manager's entries replace the first's rows.
    auto second = std::make_unique<CLogManager>(nullptr);
    // Added before the manager is attached, so the tree has to pick up entries that already exist
    // and not only those added later.
    second->AddNode("s1", nullptr, nullptr);
    treeLog->SetLogManager(second.get());
    // A log tree has one manager at a time: attaching the second has to clear the link held by the
    // first, in both directions.
    EXPECT_EQ(manager->GetTreeLog(), nullptr);
    EXPECT_EQ(second->GetTreeLog(), treeLog);
    NextFrame();
    EXPECT_EQ(VisibleRows(), std::vector<std::string>{"s1"});
    // A dying manager takes its entries and the types out of the tree.
    treeLog->ShowTypeMenu(net);
    // Deleting a manager also deletes the type registry, so root, net, peer and disk must not be
    // used from here on. The open menu gave the tree a current type, which has to be dropped too,
    // or it would point to a deleted type.
    second.reset();
    EXPECT_EQ(treeLog->GetLogManager(), nullptr);
    EXPECT_EQ(treeLog->GetCurrentType(), nullptr);
    EXPECT_EQ(treeLog->GetLogTree()->GetItemCount(), 0);
    EXPECT_EQ(treeLog->GetTypeTree()->GetRoot()->GetChildCount(), 0);
    // A frame without a manager has to run without touching the deleted entries.
    NextFrame();
    // A deleted log tree is no longer the manager's.
    auto third = std::make_unique<CLogManager>(nullptr);
    treeLog->SetLogManager(third.get());
    // Unregistering hands the window back to the caller, who deletes it and the log tree inside.
    // The third manager outlives them, so its pointer has to be cleared. The fixture's destructor
    // does not use window or treeLog, which are stale now.
    delete gui.UnregisterWindow(window);
    EXPECT_EQ(third->GetTreeLog(), nullptr);
}

// A damaged window file: the log tree is a plain list, the type tree is
// missing and the menu has no submenus. Everything that needs a missing
// part does nothing.
TEST(TreeLogParts, MissingPartsDoNothing)
{
    using logtest::Component;
    // TypeShow is a plain entry here, with no submenu and so no TypeShowNo or TypeShowForce below
    // it.
    const std::string menu = Component("POPUPMENU", "PopupMenu", "VERTICAL TRUE WIDTH 120 HEIGHT 40",
                                       logtest::MenuItem("TypeShow", 0) + logtest::MenuItem("TypePriority", 20));
    // The list bears the expected name "LogTree" but is of the wrong kind. The name alone is not
    // enough, so GetLogTree returns null just as for the type tree, which is absent.
    const std::string text =
        Component("WINDOW", "W", "WIDTH 400 HEIGHT 300",
                  Component("TREE_LOG", "TreeLog", "WIDTH 400 HEIGHT 300",
                            Component("LISTBOX", "LogTree", "VERTICAL WIDTH 200 HEIGHT 200") + menu));
    auto top = std::make_unique<CLogType>("Top");
    CLogType* type = top->AddChild("ROOT");
    SetLogTypeRegistry(std::move(top));
    DesktopWnd desktop(new SScriptedGUI, nullptr, nullptr, 0, 0, 640, 480);
    // Declared after the desktop it is built on, and before the manager, so at the end the manager
    // goes first, then the window, then the desktop.
    CGUIWnd window(&desktop);
    ASSERT_EQ(window.LoadFromString(text.c_str()), 0);
    window.PostLoad();
    auto* treeLog = dynamic_cast<CGUITreeLog*>(window.FindChild("TreeLog"));
    ASSERT_NE(treeLog, nullptr);
    EXPECT_EQ(treeLog->GetLogTree(), nullptr);
    EXPECT_EQ(treeLog->GetTypeTree(), nullptr);
    CLogManager manager(nullptr);
    treeLog->SetLogManager(&manager);
    manager.AddNode("entry", type, nullptr);
    treeLog->ShowTypeMenu(type);
    // Sends notifications for entries that exist and for ones that do not, since a handler may not
    // rely on finding the control that a name belongs to.
    for (const char* name : {"TypeShowNo", "TypeShowForce", "TypePriority", "ClearLog", "TypeTextColor"})
        treeLog->OnNotify(name, gnMenuItemClicked, nullptr);
    // Called directly because this window is not registered with a window manager, so no update
    // pass would reach the log tree.
    treeLog->UpdateHook();
    // TypeShowNo was sent above, yet the setting keeps its starting value because the submenu it
    // belongs to is missing.
    EXPECT_EQ(type->Settings().showState, ltsParent);
}

// Runs the same setup as TreeLog but leaves the registry empty, by means of the shared flag.
class EmptyRegistry : public TreeLog {
protected:
    static void SetUpTestSuite() { withTypes = false; }
    // The flag is shared with the TreeLog suite, which would lose its types if it ran after this
    // one without the reset.
    static void TearDownTestSuite() { withTypes = true; }
};

TEST_F(EmptyRegistry, NoTypeRowsAndClearLogOnEmptyTree)
{
    EXPECT_EQ(GetLogTypeRegistry(), nullptr);
    EXPECT_EQ(treeLog->GetTypeTree()->GetItemCount(), 0);
    EXPECT_EQ(treeLog->GetTypeTree()->GetRoot()->GetChildCount(), 0);
    // Clearing a tree that has never had a row must leave it usable: the entry added below still
    // appears.
    treeLog->OnNotify("ClearLog", gnButtonClicked, nullptr);
    NextFrame();
    EXPECT_EQ(treeLog->GetLogTree()->GetItemCount(), 0);
    // Entries of no type are shown as they are.
    manager->AddNode("plain", nullptr, nullptr);
    NextFrame();
    // With no type there is no setting that could hide the row.
    EXPECT_EQ(VisibleRows(), std::vector<std::string>{"plain"});
}

}  // namespace
