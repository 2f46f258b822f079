#include <gtest/gtest.h>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/tests/GUITestTree.h"

using namespace guitest;

namespace {

// A window that answers its notifications from a handler table.
class CHandlerWnd : public CGUIWnd {
public:
    explicit CHandlerWnd(CGUIWnd* parent) : CGUIWnd(parent->GetDesktop()) {}
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override
    {
        return handlers.Dispatch(*this, name, code, sender);
    }
    int OnOk(CGUICmdTarget*) { return ++okCount; }

    CGUIEventHandlerTable handlers;
    std::vector<std::string> ran;
    int okCount = 0;
};

// The root window holds the handler window, which holds two buttons.
struct SHandlerTree {
    SHandlerTree()
    {
        window = new CHandlerWnd(tree.top.get());
        window->SetName("Dialog");
        tree.top->AddChild(window, false);
        for (const char* name : {"Ok", "Cancel"}) {
            auto* button = new CTestControl(window);
            button->SetName(name);
            window->AddChild(button, false);
        }
    }
    CGUICmdTarget* Button(int i) const { return static_cast<CGUICmdTarget*>(window->GetChild(i)); }
    // A notification from button `i`, as the button sends it.
    bool Report(int i, int code) const { return window->OnNotify(Button(i)->GetName(), code, Button(i)); }
    CGUIEventHandler::Method Mark(const char* what)
    {
        return [this, what](CGUICmdTarget*) {
            window->ran.push_back(what);
            return 0;
        };
    }

    STree tree;
    CHandlerWnd* window = nullptr;
};

}  // namespace

TEST(EventHandlers, FirstMatchRunsOnce)
{
    SHandlerTree t;
    t.window->handlers.Add(t.window, &CHandlerWnd::OnOk, 5, "Ok");
    t.window->handlers.Add(t.window, t.Mark("second ok"), 5, "Ok", false);
    t.window->handlers.Add(t.window, t.Mark("any 3"), 3, "", false);
    t.window->PostLoad();

    struct Case {
        int button;
        int code;
        bool handled;
        std::vector<std::string> ran;
        int okCount;
    };
    const Case cases[] = {
        {0, 5, true, {}, 1},         // the member function, not the second entry
        {1, 5, false, {}, 0},        // no entry for Cancel's 5: passed to the parent
        {1, 3, true, {"any 3"}, 0},  // an empty name catches every control
        {0, 3, true, {"any 3"}, 0},
    };
    for (const Case& c : cases) {
        t.window->ran.clear();
        t.window->okCount = 0;
        t.tree.top->log.notes.clear();
        EXPECT_EQ(t.Report(c.button, c.code), c.handled) << c.button << " " << c.code;
        EXPECT_EQ(t.window->ran, c.ran);
        EXPECT_EQ(t.window->okCount, c.okCount);
        // Unhandled notifications travel on to the parent unchanged.
        EXPECT_EQ(t.tree.top->log.notes.size(), c.handled ? 0u : 1u);
        if (!c.handled) {
            EXPECT_EQ(t.tree.top->log.notes[0].code, c.code);
            EXPECT_EQ(t.tree.top->log.notes[0].sender, t.Button(c.button));
        }
    }
}

TEST(EventHandlers, NothingBeforePostLoad)
{
    SHandlerTree t;
    t.window->handlers.Add(t.window, t.Mark("ok"), 5, "Ok", false);
    EXPECT_FALSE(t.Report(0, 5));
    EXPECT_FALSE(t.Report(0, 99));
    EXPECT_TRUE(t.window->ran.empty());
    EXPECT_TRUE(t.tree.top->log.notes.empty());  // dropped, not passed on
    t.window->PostLoad();
    EXPECT_TRUE(t.Report(0, 5));
    EXPECT_EQ(t.window->ran.size(), 1u);
}

TEST(EventHandlers, ForwardingEntryNotifiesTheBoundObjectsParent)
{
    SHandlerTree t;
    // The forwarding entry is bound to a control of another window, whose
    // parent hears the notification under the entry's code.
    CTestControl* relay = t.tree.children[2];
    t.window->handlers.Add(relay, CGUIEventHandler::Method(), 5, "Ok", true);
    t.window->PostLoad();
    EXPECT_TRUE(t.Report(0, 5));
    ASSERT_EQ(t.tree.top->log.notes.size(), 1u);
    EXPECT_EQ(t.tree.top->log.notes[0].code, 5);
    EXPECT_EQ(t.tree.top->log.notes[0].name, "Ok");
    EXPECT_EQ(t.tree.top->log.notes[0].sender, t.Button(0));
}

TEST(EventHandlers, TopLevelWindowHearsItsOwnCodes)
{
    STree tree;
    auto window = std::make_unique<CHandlerWnd>(tree.top.get());
    window->SetRect(0, 0, 100, 100);
    window->handlers.Add(window.get(), CGUIEventHandler::Method([&](CGUICmdTarget* sender) {
                             window->ran.push_back(sender == window.get() ? "self" : "other");
                             return 0;
                         }),
                         gnLeftPressAlways, "", false);
    window->PostLoad();
    window->DispatchInput(geLeftDown, 50, 50, 0);
    EXPECT_EQ(window->ran, (std::vector<std::string>{"self"}));
}

TEST(EventHandlers, DeletedEntriesKeepTheirPlaces)
{
    SHandlerTree t;
    t.window->handlers.Add(t.window, t.Mark("ok"), 5, "Ok", false);
    t.window->handlers.Add(t.window, t.Mark("cancel"), 5, "Cancel", false);
    t.window->PostLoad();
    t.window->handlers.DeleteEventHandlers();
    EXPECT_EQ(t.window->handlers.GetCount(), 2);
    EXPECT_FALSE(t.Report(0, 5));
    EXPECT_TRUE(t.window->ran.empty());
}

// A derived window tries its own table first and, without a match, hands
// the notification to its base class: nothing may reach the parent twice.
TEST(EventHandlers, FirstMatchAloneRunsOrAnswersFalseWithoutPassingOn)
{
    SHandlerTree t;
    CGUIEventHandlerTable own;
    own.Add(t.window, t.Mark("own ok"), 5, "Ok", false);
    t.window->PostLoad();
    EXPECT_TRUE(own.InvokeFirstMatch("Ok", 5, t.Button(0)));
    EXPECT_FALSE(own.InvokeFirstMatch("Cancel", 5, t.Button(1)));
    EXPECT_EQ(t.window->ran, (std::vector<std::string>{"own ok"}));
    EXPECT_TRUE(t.tree.top->log.notes.empty());

    own.Clear();
    EXPECT_EQ(own.GetCount(), 0);
    EXPECT_FALSE(own.InvokeFirstMatch("Ok", 5, t.Button(0)));
}
