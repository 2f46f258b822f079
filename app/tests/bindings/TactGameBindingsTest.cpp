// The tactical control group: its 22 bindings against a table of events,
// routed through a running battle's controller to the camera of its scene,
// and through the binding root.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/input/TactGameControl.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/bindings/GuiKeyState.h"
#include "app/bindings/TactGameBindings.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

using plat::VK_CONTROL;
using plat::VK_LBUTTON;
using plat::VK_MBUTTON;
using plat::VK_MENU;
using plat::VK_SHIFT;

constexpr int kF5 = plat::VK_F1 + 4, kF8 = plat::VK_F1 + 7;

enum EEvent { evKeyDown, evKeyUp, evMiddleDown };

// A scene camera that notes the engine camera commands it is given.
class CSpyCamera : public jrx::ControllableCamera {
public:
    uint8_t OnCommand(int code) override
    {
        commands.push_back(code);
        return 0;
    }
    std::vector<int> commands;
};

// The engine camera command that starting the camera action `action` sends.
std::vector<int> StartCommand(int action)
{
    struct SStart {
        int action, command;
    };
    constexpr SStart kStarts[] = {{4, 20},  {5, 21},  {6, 24},  {7, 25},  {8, 9},   {9, 10},  {10, 11}, {11, 12},
                                  {12, 22}, {13, 23}, {16, 1},  {17, 34}, {18, 36}, {19, 38}};
    for (const SStart& start : kStarts)
        if (start.action == action) return {start.command};
    return {};
}

// A battle with a scene whose only camera is the spy (every camera type
// names it before the camera manager's Init); the root group holding the
// tactical group as its active group, and the battle's controller that
// links the same group as its own child.
struct STactSetup {
    STactSetup()
    {
        CreateSharedData(nullptr);
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->UnSuspend();
        TactScene& scene = *game->CreateTactScene();
        scene.CreateScene(false);
        while (scene.GetCameraCount() > 0) {
            jrx::SceneCamera* camera = scene.GetScene()->GetCamera(0);
            scene.RemoveCamera(0);
            delete camera;
        }
        spy = new CSpyCamera;
        scene.AddCameraAndSelect(spy);
        controller = game->GetGameControl();
        auto made = std::make_unique<CTactGameBindings>();
        group = made.get();
        group->CreateBindings();
        root.AddGroup(std::move(made), true);
        controller->LinkChild(group, false, true);
    }
    ~STactSetup()
    {
        root.DeleteGroups();
        game.reset();
        DestroySharedData();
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

    jrx::FakeCameraHost host;
    CMission mission;
    std::unique_ptr<TactGame> game;
    CSpyCamera* spy = nullptr;
    CGuiKeyState keys;
    CControlBinding root;
    CTactGameControl* controller = nullptr;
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
        const int answer = setup.Route(*setup.controller, c.held, c.event, c.code);
        // Quick save and quick load are rows of the battle window: the
        // camera keys' callback leaves them alone.
        EXPECT_EQ(setup.spy->commands, StartCommand(c.action)) << "case " << row;
        EXPECT_EQ(answer, c.action ? 1 : 0) << "case " << row;
        ++row;
    }
}

TEST(TactGameBindings, OnlyEventsThroughTheControllerReachIt)
{
    STactSetup setup;
    EXPECT_EQ(setup.Route(setup.root, {}, evKeyDown, 'W'), 1) << "handled, though no controller was found";
    EXPECT_EQ(setup.Route(setup.root, {}, evMiddleDown, 0), 1);
    EXPECT_TRUE(setup.spy->commands.empty());
    setup.controller->RouteUpdate(false);
    setup.controller->RouteUpdate(true);
    EXPECT_TRUE(setup.spy->commands.empty());
    EXPECT_EQ(setup.Route(*setup.controller, {}, evKeyDown, 'W'), 1);
    EXPECT_EQ(setup.spy->commands, StartCommand(6));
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
    CTactGameControl controller(nullptr, nullptr, false);
    EXPECT_STREQ(controller.GetClassName(), "CTactGameControl");
    EXPECT_TRUE(controller.IsKindOf("CBindingGroup"));
    EXPECT_FALSE(controller.IsKindOf("CCmdTarget"));
    EXPECT_FALSE(controller.OnCameraKeyBinding(4)) << "no battle";
}
