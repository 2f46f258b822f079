// The control lookups on a tiny window tree: placeholders for missing
// names, kind mismatches, the search order and the number setter; the
// observer hears of placeholders and mismatches.
#include "VyxLib/windows/ControlLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/windows/WindowContentObserver.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// No test hands this observer to a lookup; it hears of them by being alive. It must therefore be
// made before the first lookup whose report counts.
struct SRecordingObserver : WindowContentObserver {
    void OnPlaceholder(const CGUIWnd&, const char* name) override { reports.push_back(std::string("made ") + name); }
    void OnKindMismatch(const CGUIWnd&, const char* name, const char* kindName) override
    {
        reports.push_back(std::string(name) + " is no " + kindName);
    }
    // Reports about texts are ignored, so the list holds lookup results only and can be compared
    // as a whole.
    void OnMissingText(const char*, const char*) override {}
    void OnFormatMismatch(const char*, const tvk::CWString&, const std::vector<db::SFormatValue>&) override {}
    std::vector<std::string> reports;
};

// "Window" holds, in order: a container "Panel" with a "Label" and a
// button "Deep", a direct "Label", and a button "ListboxPlan".
class ControlLookupTest : public ::testing::Test {
protected:
    ControlLookupTest()
    {
        window = std::make_unique<CGUIWnd>(&desktop);
        window->SetName("Window");
        // The panel is added before the direct label on purpose: a walk that goes down into each
        // child first would meet the nested "Label" before the direct one, and the search order
        // test depends on that trap.
        panel = Add<CGUIControl>(window.get(), "Panel");
        nestedLabel = Add<CGUIControl>(panel, "Label");
        Add<CGUIButton>(panel, "Deep");
        directLabel = Add<CGUIControl>(window.get(), "Label");
        plan = Add<CGUIButton>(window.get(), "ListboxPlan");
        window->PostLoad();
    }

    // The name is set before the control joins its parent. The returned pointer is for looking
    // only: no test deletes a control, and it must not be used after the window is gone.
    template <class T>
    T* Add(CGUIWnd* parent, const char* name)
    {
        auto* control = new T(parent);
        control->SetName(name);
        parent->AddChild(control, true);
        return control;
    }

    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the window was built with a pointer to this desktop.
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    std::unique_ptr<CGUIWnd> window;
    CGUIControl* panel = nullptr;
    CGUIControl* nestedLabel = nullptr;
    CGUIControl* directLabel = nullptr;
    CGUIButton* plan = nullptr;
};

TEST_F(ControlLookupTest, AMissingNameGivesOneHiddenPlaceholderAsTheLastChild)
{
    SRecordingObserver observer;
    // The old count doubles as the index of the next child. With three direct children a
    // placeholder appended last is found at index 3, and the count becomes 4.
    const int before = window->GetChildCount();
    CGUIButton* ok = GetButton(window.get(), "ButtonOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsClass("CGUIButton"));
    EXPECT_STREQ(ok->GetName().CStr(), "ButtonOk");
    EXPECT_TRUE(ok->IsHidden());
    EXPECT_EQ(window->GetChildCount(), before + 1);
    EXPECT_EQ(window->GetChild(before), ok) << "appended last";
    EXPECT_EQ(ok->GetParent(), window.get());
    // The second call has to find a control that is hidden, so the lookup may not skip hidden
    // ones. If it did, each call would add another child.
    EXPECT_EQ(GetButton(window.get(), "ButtonOk"), ok) << "the same object next time";
    EXPECT_EQ(window->GetChildCount(), before + 1);
    EXPECT_EQ(FindControl(window.get(), "ButtonOk"), ok);
    // Three lookups of the name leave one report, since only the first one had to make anything.
    EXPECT_EQ(observer.reports, std::vector<std::string>{"made ButtonOk"});
}

TEST_F(ControlLookupTest, EveryGetterMakesAPlaceholderOfItsOwnClass)
{
    struct SCase {
        // A plain function pointer is enough because the lambdas below capture nothing. Each of
        // them states CGUIWnd* as its result, which brings the getters' different return types to
        // one signature.
        CGUIWnd* (*get)(CGUIWnd*, const char*);
        const char* className;
    };
    const SCase cases[] = {
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetControl(w, n); }, "CGUIControl"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetButton(w, n); }, "CGUIButton"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetCheckBox(w, n); }, "CGUICheckBox"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetRadioButton(w, n); }, "CGUIRadioButton"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetListBox(w, n); }, "CGUIListBox"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetSelectBox(w, n); }, "CGUISelectBox"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetScrollBar(w, n); }, "CGUIScrollBar"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetEdit(w, n); }, "CGUIEdit"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetTabSheet(w, n); }, "CGUITabSheet"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetToolControl(w, n); }, "CGUIToolControl"},
        {[](CGUIWnd* w, const char* n) -> CGUIWnd* { return GetStackedBar(w, n); }, "CGUIStackedBar"},
    };
    for (const SCase& c : cases) {
        // Each class needs a name of its own, such as "MissingCGUIButton". With one shared name
        // the second getter would meet the first one's placeholder, a control of another kind, and
        // get null.
        const std::string name = std::string("Missing") + c.className;
        CGUIWnd* made = c.get(window.get(), name.c_str());
        ASSERT_NE(made, nullptr) << c.className;
        EXPECT_TRUE(made->IsClass(c.className)) << c.className;
        EXPECT_TRUE(made->IsHidden()) << c.className;
        EXPECT_EQ(c.get(window.get(), name.c_str()), made) << c.className;
    }
}

TEST_F(ControlLookupTest, ANameTakenByAnotherKindGivesNullAndNoChild)
{
    SRecordingObserver observer;
    const int before = window->GetChildCount();
    EXPECT_EQ(GetListBox(window.get(), "ListboxPlan"), nullptr);
    EXPECT_EQ(window->GetChildCount(), before) << "the name is taken: no placeholder";
    EXPECT_EQ(GetControl(window.get(), "ListboxPlan"), plan) << "every control is a CGUIControl";
    EXPECT_EQ(GetButton(window.get(), "ListboxPlan"), plan);
    // This one returns the button although a list box was asked for, and reports nothing. A caller
    // has to check the class before using the result as a list box.
    EXPECT_EQ(FindOrCreateListBox(window.get(), "ListboxPlan"), plan) << "found whatever its class";
    EXPECT_EQ(observer.reports, std::vector<std::string>{"ListboxPlan is no CGUIListBox"});
}

TEST_F(ControlLookupTest, SearchOrderAndNullArguments)
{
    // Both labels are below the window, one directly and one inside the panel. The direct one wins
    // by its depth, not by its place in the order of children.
    EXPECT_EQ(GetControl(window.get(), "Label"), directLabel) << "shallow beats deep, even a deep one met first";
    EXPECT_EQ(GetControl(panel, "Label"), nestedLabel) << "the subtree of the given control";
    EXPECT_NE(FindControl(window.get(), "Deep"), nullptr) << "found inside the container";

    // The window's own name is never compared: "Window" is searched among
    // the descendants, where a nested one is found.
    Add<CGUIControl>(panel, "Window");
    // Were the starting window compared too, this would return the window itself. The nested
    // control added just above gives the search something else to find, so the two outcomes can be
    // told apart.
    CGUIWnd* inner = FindControl(window.get(), "Window");
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, window.get());
    EXPECT_EQ(inner->GetParent(), panel);
    EXPECT_EQ(FindControl(window.get(), "Nothing"), nullptr) << "FindControl never creates";

    // Counted again after the searches above. The calls below pass null once as the parent, once
    // as the name and once as the third argument, and each must give up before it creates
    // anything.
    const int before = window->GetChildCount();
    EXPECT_EQ(GetButton(nullptr, "ButtonOk"), nullptr);
    EXPECT_EQ(GetButton(window.get(), nullptr), nullptr);
    EXPECT_EQ(GetControlOfKind<CGUIButton>(window.get(), "ButtonOk", nullptr), nullptr);
    EXPECT_EQ(FindOrCreateButton(nullptr, "ButtonOk"), nullptr);
    EXPECT_EQ(FindControl(nullptr, "Label"), nullptr);
    EXPECT_EQ(window->GetChildCount(), before) << "a null argument makes nothing";
}

// The digits are the wide text the renderer draws, never a key.
TEST_F(ControlLookupTest, SetControlNumberWritesTheDigits)
{
    const struct {
        int value;
        const char* shown;
    } cases[] = {{-7, "-7"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto& c : cases) {
        // The same label is used for all values without a reset, so the new text must replace the
        // old one completely: "0" after "-7" may not keep a leftover character.
        SetControlNumber(directLabel, c.value);
        const tvk::CWString& drawn = directLabel->GetCaption().GetWide();
        // Copying each wide character into a char loses nothing here, since digits and the minus
        // sign are plain ASCII.
        EXPECT_EQ(std::string(drawn.CStr(), drawn.CStr() + drawn.GetLength()), c.shown) << c.value;
        EXPECT_EQ(directLabel->GetNoLocalize(), 1) << c.value;
    }
    // There is nothing to compare afterwards; the test passes when the call returns.
    SetControlNumber(nullptr, 5);  // nothing happens
}

}  // namespace
