// The window layer: the localisation pass over a window tree, tooltips,
// resize rules, the console command table and destroying a dragged control.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/tests/localization/PackFixture.h"
#include "jrxkit/gui/tests/GUITestTree.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

// The same name goes to WritePack and to the desktop below, so the desktop opens exactly the pack
// this suite has written.
constexpr char kPack[] = "window_layer_pack.vfs";

std::u16string ShownWindowLayer(const tvk::CMLString& text) { return text.GetWide().CStr(); }

class WindowLayer : public ::testing::Test {
protected:
    // Runs once, before the first fixture object exists. That order matters because the desktop
    // member is constructed with kPack, so the pack has to be on disk by then.
    static void SetUpTestSuite()
    {
        // The index offers one language whose FILE entry has to match the name of the second pack
        // member, "a.txt".
        const std::string index =
            "LOCALIZATION_PACK\r\n  LANGUAGE \"English\" FILE \"a.txt\" "
            "END_OF_LANGUAGE\r\nEND_OF_LOCALIZATION_PACK\r\n";
        // The ids carry the prefix "Main/", the name of the top window, while the windows below
        // write only "ID_CHILD". Control "a" still finds its text, so the prefix comes from the
        // window and not from the control. A test that needs lookups must therefore name its
        // window "Main".
        packtest::WritePack(kPack, {{"LanguageIndex.txt", index},
                                    {"a.txt", packtest::StringFile({u"ID \"Main/ID_TITLE\" LOCALE \"Title\"",
                                                                    u"ID \"Main/ID_CHILD\" LOCALE \"Child\"",
                                                                    u"ID \"Main/ID_LONG\" LOCALE \"Long\""})}});
        LocalizationPack::InstallLookup();
    }

    // A failed load is reported with its text but does not stop the test, since ASSERT macros need
    // a function returning void. The window is built on the fixture's desktop and, being local to
    // the test, is destroyed before it.
    std::unique_ptr<CGUIWnd> Load(const char* text)
    {
        auto window = std::make_unique<CGUIWnd>(&desktop);
        EXPECT_EQ(window->LoadFromString(text), 0) << text;
        return window;
    }
    // Children are counted from 0 in the order in which the window text lists them. The cast is
    // unchecked, so the index has to name an existing child that is a CGUIWnd.
    static CGUIWnd* Child(const CGUIHierarchyObject& parent, int index)
    {
        return static_cast<CGUIWnd*>(parent.GetChild(index));
    }

    DesktopWnd desktop{new CGUIWndManager, kPack, nullptr, 0, 0, 640, 480};
};

TEST_F(WindowLayer, LocalisationPassFollowsTheStatesOfTheTree)
{
    // Four cases in one tree: Main refuses localisation for itself, "a" is an ordinary control,
    // "b" switches it off for its subtree with "c" inside, and "d" uses an id that the pack does
    // not contain.
    auto window = Load(
        "WINDOW \"Main\" PROPERTIES LOCALIZE FALSE TEXT \"ID_TITLE\" END_OF_TEXT TOOLTIP \"ID_TITLE\" "
        "END_OF_PROPERTIES CONTROLS "
        "CONTROL \"a\" PROPERTIES TEXT \"ID_CHILD\" END_OF_TEXT LONG_TOOLTIP \"ID_LONG\" END_OF_PROPERTIES "
        "END_OF_GUI_COMPONENT \"a\" "
        "CONTAINER \"b\" PROPERTIES DISABLE_LOCALIZATIONS TEXT \"ID_TITLE\" END_OF_TEXT END_OF_PROPERTIES CONTROLS "
        "CONTROL \"c\" PROPERTIES TEXT \"ID_CHILD\" END_OF_TEXT TOOLTIP \"ID_LONG\" END_OF_PROPERTIES "
        "END_OF_GUI_COMPONENT \"c\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"b\" "
        "CONTROL \"d\" PROPERTIES TEXT \"ID_DEBUG_ONLY\" END_OF_TEXT END_OF_PROPERTIES END_OF_GUI_COMPONENT \"d\" "
        "END_OF_CONTROLS END_OF_GUI_COMPONENT \"Main\"");
    window->Localize("", false);
    EXPECT_EQ(ShownWindowLayer(window->GetText().GetCaption()), u"ID_TITLE") << "LOCALIZE FALSE keeps the own text";
    EXPECT_EQ(ShownWindowLayer(*window->GetTooltip()), u"ID_TITLE");
    const CGUIWnd* a = Child(*window, 0);
    EXPECT_EQ(ShownWindowLayer(a->GetText().GetCaption()), u"Child") << "the child's text is looked up";
    EXPECT_EQ(ShownWindowLayer(const_cast<CGUIWnd*>(a)->GetLongTooltip()), u"Long")
        << "a long tooltip alone is looked up";
    const CGUIWnd* b = Child(*window, 1);
    // The pack does hold "Main/ID_TITLE", so the raw id here comes from the switch on "b" and not
    // from a failed lookup. The same goes for both texts of "c".
    EXPECT_EQ(ShownWindowLayer(b->GetText().GetCaption()), u"ID_TITLE");
    CGUIWnd* c = Child(*b, 0);
    EXPECT_EQ(ShownWindowLayer(c->GetText().GetCaption()), u"ID_CHILD") << "DISABLE_LOCALIZATIONS covers the subtree";
    EXPECT_EQ(ShownWindowLayer(*c->GetTooltip()), u"ID_LONG");
    EXPECT_EQ(ShownWindowLayer(Child(*window, 2)->GetText().GetCaption()), u"ID_DEBUG_ONLY");

    // A literal tooltip also stops the window's own caption being looked up.
    CGUIWnd* d = Child(*window, 0);
    // Despite its name, d is control "a", which showed "Child" after the first pass. The second
    // pass puts "ID_CHILD" back, so it works from the stored text and not from the caption last
    // shown.
    d->SetTooltipText("plain");
    d->Localize("", false);
    EXPECT_EQ(ShownWindowLayer(d->GetText().GetCaption()), u"ID_CHILD");
    EXPECT_EQ(ShownWindowLayer(*d->GetTooltip()), u"plain");
}

TEST_F(WindowLayer, TooltipsOfDisabledWindowsAndChildren)
{
    // The child covers 10 to 60 on both axes. Point (20, 20) therefore hits it, while (150, 80)
    // lies only in the 200 x 100 window.
    auto window = Load(
        "WINDOW \"Main\" PROPERTIES WIDTH 200 HEIGHT 100 LOCALIZE FALSE TOOLTIP \"own\" END_OF_PROPERTIES CONTROLS "
        "CONTROL \"a\" PROPERTIES POSX 10 POSY 10 WIDTH 50 HEIGHT 50 LOCALIZE FALSE TOOLTIP \"child\" "
        "END_OF_PROPERTIES END_OF_GUI_COMPONENT \"a\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"Main\"");
    window->Localize("", false);
    EXPECT_EQ(ShownWindowLayer(window->GetHintAt(20, 20)), u"child");
    EXPECT_EQ(ShownWindowLayer(window->GetHintAt(150, 80)), u"own");
    window->Disable(false);
    // The same point gave "child" before. A disabled window answers with its own tooltip and no
    // longer asks the child under the point.
    EXPECT_EQ(ShownWindowLayer(window->GetHintAt(20, 20)), u"own");
}

TEST_F(WindowLayer, ChildrenFollowResizeRulesWithinTheMinimumSize)
{
    auto window = Load(
        "WINDOW \"Main\" PROPERTIES WIDTH 200 HEIGHT 100 END_OF_PROPERTIES CONTROLS "
        "CONTROL \"move\" PROPERTIES POSX 150 WIDTH 20 HEIGHT 20 AUTO_RESIZE RESIZE_TYPE_X MOVE "
        "RESIZE_TYPE_Y NO_RESIZE END_OF_PROPERTIES END_OF_GUI_COMPONENT \"move\" "
        "CONTROL \"rel\" PROPERTIES POSX 20 WIDTH 50 HEIGHT 40 AUTO_RESIZE RESIZE_TYPE_X RELRESIZE "
        "RESIZE_TYPE_Y RELMOVE END_OF_PROPERTIES END_OF_GUI_COMPONENT \"rel\" "
        "CONTROL \"fixed\" PROPERTIES POSX 30 WIDTH 10 HEIGHT 10 END_OF_PROPERTIES END_OF_GUI_COMPONENT \"fixed\" "
        "END_OF_CONTROLS END_OF_GUI_COMPONENT \"Main\"");
    CGUIWnd* move = Child(*window, 0);
    CGUIWnd* rel = Child(*window, 1);
    // The width grows from 200 to 230 and the height stays. "move" goes from 150 to 150 + 30 =
    // 180, and "rel" had 50 of 200, a quarter, so it gets 57.5 cut to 57. "fixed" has no
    // AUTO_RESIZE and keeps its 10.
    EXPECT_FALSE(window->ResizeBy(0, 0, 30, 0, true));
    EXPECT_EQ(move->GetPosX(), 180) << "MOVE keeps the distance to the right edge";
    EXPECT_EQ(move->GetHeight(), 20);
    EXPECT_EQ(rel->GetWidth(), 57) << "RELRESIZE keeps a quarter of the width (230 / 4)";
    EXPECT_EQ(Child(*window, 2)->GetWidth(), 10);

    // Below the minimum of 50 x 50 the window stops and children follow
    // only the applied change.
    window->ResizeBy(0, 0, -500, -500, true);
    // 230 - 500 would be negative, so the width stops at 50 and the applied change is -180. "move"
    // follows that: 180 - 180 = 0. With the requested -500 it would have been sent to -320.
    EXPECT_EQ(window->GetWidth(), 50);
    EXPECT_EQ(window->GetHeight(), 50);
    EXPECT_EQ(move->GetPosX(), 0);
}

TEST_F(WindowLayer, ConsoleLinesRunThroughTheCommandTable)
{
    CGUIWnd window(&desktop);
    EXPECT_FALSE(window.ExecuteCommand("hello")) << "no table";
    auto table = std::make_unique<CmdTableTerminal>();
    int runs = 0;
    // The comma expression counts the run and then returns 0 as the command's result.
    table->Register("hello", "", "greets", 0, [&runs](CmdTerminal*, int, CmdArgValue*) { return ++runs, 0; });
    window.SetCommandTable(std::move(table));
    EXPECT_TRUE(window.OnConsoleCommand("hello"));
    EXPECT_FALSE(window.ExecuteCommand("bye"));
    // Only "hello" after the table was set has counted: the first call had no table to run
    // through, and "bye" is not registered.
    EXPECT_EQ(runs, 1);
}

TEST_F(WindowLayer, DestroyingADraggedControlEndsTheDrag)
{
    guitest::STree tree;
    CGUIControl* dragged = tree.children[1];
    dragged->SetDraggedControl(dragged, true);
    ASSERT_EQ(tree.top->GetDraggedControl(), dragged);
    // RemoveFromParent hands the control back, and the caller deletes it. The top window must drop
    // its drag pointer on the way, or it would keep the address of a deleted control.
    delete dragged->RemoveFromParent();
    EXPECT_EQ(tree.top->GetDraggedControl(), nullptr);
    EXPECT_EQ(tree.top->GetChildCount(), 2);

    // A window whose control is being dragged takes the control with it.
    auto* panel = new CGUIControl(tree.top.get());
    tree.top->AddChild(panel, false);
    auto* inner = new CGUIControl(panel);
    panel->AddChild(inner, false);
    inner->SetDraggedControl(inner, true);
    // Here the dragged control is not the one removed but its child, so ending the drag has to
    // cover everything below the removed control.
    delete panel->RemoveFromParent();
    EXPECT_EQ(tree.top->GetDraggedControl(), nullptr);
}

}  // namespace
