// The tactical control group: its 22 bindings against a table of events,
// routed through the tactical controller and through the binding root.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VyxLib/tests/bindings/GuiKeyState.h"
#include "app/bindings/TactGameBindings.h"
#include "TactGameLib/services/TactGameControl.h"

namespace {

using plat::VK_CONTROL;
using plat::VK_LBUTTON;
using plat::VK_MBUTTON;
using plat::VK_MENU;
using plat::VK_SHIFT;

constexpr int kF5 = plat::VK_F1 + 4, kF8 = plat::VK_F1 + 7;

enum EEvent { evKeyDown, evKeyUp, evMiddleDown };

// The root group holding the tactical group as its active group, and the
// controller that links the same group as its own child.
struct STactSetup {
    STactSetup()
    {
        auto made = std::make_unique<CTactGameBindings>();
        group = made.get();
        group->CreateBindings();
        root.AddGroup(std::move(made), true);
        controller.LinkChild(group, false, true);
    }

    // Holds `held` and the event's own key or button, routes the event
    // through `entry` and lets go of everything again.
    int Route(CCmdTarget& entry, const std::vector<int>& held, EEvent event, int code)
    {
        keys.Press(held);
        int answer = 0;
        switch (event) {
        case evKeyDown:
            keys.Press({code});
            answer = entry.RouteKeyDown(code, 1, 0, false, false, false);
            keys.Release({code});
            break;
        case evKeyUp: answer = entry.RouteKeyUp(code, false, false, false); break;
        case evMiddleDown:
            keys.Press({VK_MBUTTON});
            answer = entry.RouteMButtonDown(0, 0);
            keys.Release({VK_MBUTTON});
            break;
        }
        keys.Release(held);
        return answer;
    }

    CGuiKeyState keys;
    CControlBinding root;
    CTactGameControl controller;
    CTactGameBindings* group = nullptr;
};

}  // namespace

TEST(TactGameBindings, EventsAgainstTheTwentyTwoRows)
{
    struct SCase {
        std::vector<int> held;
        EEvent event;
        int code;
        int action;  // 0: none
    };
    const SCase cases[] = {
        {{}, evKeyDown, kF8, 2},
        {{VK_CONTROL}, evKeyDown, 'L', 2},
        {{}, evKeyDown, kF5, 3},
        {{VK_CONTROL}, evKeyDown, 'S', 3},
        {{}, evKeyDown, plat::VK_LEFT, 4},
        {{}, evKeyDown, 'A', 4},
        {{}, evKeyDown, plat::VK_RIGHT, 5},
        {{}, evKeyDown, 'D', 5},
        {{}, evKeyDown, plat::VK_UP, 6},
        {{}, evKeyDown, 'W', 6},
        {{}, evKeyDown, plat::VK_DOWN, 7},
        {{}, evKeyDown, 'S', 7},
        {{}, evKeyDown, 'E', 8},
        {{}, evKeyDown, 'Q', 9},
        {{}, evKeyDown, 'F', 10},
        {{}, evKeyDown, 'V', 11},
        {{}, evKeyDown, 'Z', 12},
        {{}, evKeyDown, 'X', 13},
        {{}, evKeyDown, plat::VK_TAB, 17},
        {{}, evKeyDown, plat::VK_BACK, 18},
        {{}, evKeyDown, 'R', 19},
        {{}, evMiddleDown, 0, 16},
        // Modifiers no row asks for.
        {{VK_SHIFT}, evKeyDown, 'S', 0},
        {{VK_MENU}, evKeyDown, 'S', 0},
        {{VK_CONTROL}, evKeyDown, 'W', 0},
        {{VK_SHIFT}, evMiddleDown, 0, 0},
        {{VK_LBUTTON}, evMiddleDown, 0, 0},
        // A held F8 takes every other key.
        {{kF8}, evKeyDown, 'W', 2},
        {{kF8}, evKeyDown, 'K', 2},
        // Key-ups and unbound keys fire nothing.
        {{}, evKeyUp, 'S', 0},
        {{}, evKeyDown, 'K', 0},
    };
    int row = 0;
    for (const SCase& c : cases) {
        STactSetup setup;
        const int answer = setup.Route(setup.controller, c.held, c.event, c.code);
        const std::vector<int32_t> expected = c.action ? std::vector<int32_t>{c.action} : std::vector<int32_t>{};
        EXPECT_EQ(setup.controller.GetRecordedActions(), expected) << "case " << row;
        EXPECT_EQ(answer, c.action ? 1 : 0) << "case " << row;
        ++row;
    }
}

TEST(TactGameBindings, OnlyEventsThroughTheControllerReachIt)
{
    STactSetup setup;
    EXPECT_EQ(setup.Route(setup.root, {}, evKeyDown, 'W'), 1) << "handled, though no controller was found";
    EXPECT_EQ(setup.Route(setup.root, {}, evMiddleDown, 0), 1);
    EXPECT_TRUE(setup.controller.GetRecordedActions().empty());
    setup.controller.RouteUpdate(false);
    setup.controller.RouteUpdate(true);
    EXPECT_TRUE(setup.controller.GetRecordedActions().empty());
    EXPECT_EQ(setup.Route(setup.controller, {}, evKeyDown, 'W'), 1);
    EXPECT_EQ(setup.controller.GetRecordedActions(), std::vector<int32_t>{6});
}

TEST(TactGameBindings, TheGroupDescribesItselfAsBuilt)
{
    CTactGameBindings group;
    EXPECT_STREQ(group.GetName().CStr(), "tactGame");
    EXPECT_STREQ(group.GetControllerClassName().CStr(), "");
    EXPECT_STREQ(group.GetClassName(), "CControlBinding");
    group.CreateBindings();
    EXPECT_STREQ(group.GetControllerClassName().CStr(), "CTactGameControl");
    ASSERT_EQ(group.GetBindingCount(), 22);
    ASSERT_EQ(group.GetChildCount(), 22);
    tvk::CHappyString first, last;
    EXPECT_STREQ(group.GetBinding(1)->Describe(first).CStr(), "ID_SYSTEM_QUICK_LOAD: <Ctrl><L> [DOWN]");
    EXPECT_STREQ(group.GetBinding(21)->Describe(last).CStr(), "ID_CAMERA_FREE_ROTATE: <Middle Mouse Button> [DOWN]");
    EXPECT_STREQ(group.GetBinding(14)->GetCaption().CStr(), "ID_STRAFE_CAMERA_UP");
    EXPECT_STREQ(group.GetBinding(14)->GetName().CStr(), "rotateCameraUp");
    CTactGameControl controller;
    EXPECT_STREQ(controller.GetClassName(), "CTactGameControl");
    EXPECT_TRUE(controller.IsKindOf("CBindingGroup"));
    EXPECT_FALSE(controller.IsKindOf("CCmdTarget"));
}
