// The scene panel as the running program draws it: the test equipment
// window over the first screen, the craft of the unit model cache shown in
// its craft panel through the craft camera, and an equipment error whose
// dialog, drawn afterwards over the panel, is not hidden by the scene's
// depth. The frames are kept as "equipment_*.tga" in the tests' output
// folder.
#include <gtest/gtest.h>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/windows/EquipmentTestWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ScenePanel.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

// The looks of the test equipment window and the message dialog.
constexpr SPixel kPanelFace = {24, 32, 48};

class EquipmentScreenTest : public gametest::CGameRunTest {};

TEST_F(EquipmentScreenTest, TheCraftInsideItsPanelAndADialogOverIt)
{
    gametest::CGameScreen screen;
    wndtest::CTestEquipmentWnd* window = nullptr;
    CGUIWnd* dialog = nullptr;
    CUnitModelCache cache;
    bool ownDatabase = false;
    SScreenshot empty;
    const auto control = [&](const char* name) -> const CGUIWnd& { return *FindControl(window, name); };

    screen.Then([&] { screen.GetManager()->BringToFront(window); });
    screen.Shoot("equipment_empty");
    screen.Check("equipment_empty", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.ShareNear(shot, control("ScenePanelVyx"), kPanelFace, 4), 0.95) << "an empty scene";
        empty = shot;
    });
    screen.Then([&] { EXPECT_TRUE(cache.ShowExtraModel(&window->GetVehicleScenePanel()->GetSceneObject())); });
    screen.Shoot("equipment_craft");
    screen.Check("equipment_craft", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.CountApart(shot, control("ScenePanelVyx"), kPanelFace, 4), 2000) << "the craft is drawn";
        for (const char* beside : {"ControlInfo", "ContainerUnitEquip", "ContainerWeapon", "ScenePanelUnit"})
            EXPECT_EQ(screen.CountChanged(empty, shot, control(beside)), 0) << "nothing drawn in " << beside;
    });
    screen.Then([&] { window->itemUseError = true; });
    // The error's dialog runs its own loop from the next update; the steps go on inside it. Its OK button
    // is placed over the middle of the panel, where the craft is.
    screen.WaitFor([&] { return dialog && !dialog->IsHidden(); },
                   [&] {
                       const CGUIWnd& panel = control("ScenePanelVyx");
                       const CGUIWnd& ok = *FindControl(dialog, "ButtonOk");
                       const int okX = ok.GetAbsoluteX() - dialog->GetAbsoluteX() + ok.GetWidth() / 2;
                       const int okY = ok.GetAbsoluteY() - dialog->GetAbsoluteY() + ok.GetHeight() / 2;
                       dialog->SetPos(panel.GetAbsoluteX() + panel.GetWidth() / 2 - okX,
                                      panel.GetAbsoluteY() + panel.GetHeight() / 2 - okY);
                   });
    screen.Shoot("equipment_dialog");
    screen.Check("equipment_dialog", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.ShareNear(shot, *FindControl(dialog, "ButtonOk"), kButtonFace, 3), 0.5)
            << "the button drawn after the scene shows over it";
        screen.PostKey(plat::VK_RETURN);
    });
    screen.WaitFor([&] { return dialog->IsHidden(); }, [&] { cache.Clear(); });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        ownDatabase = !GSharedData();
        if (ownDatabase) CreateSharedData(&game)->LoadAll();
        window = new wndtest::CTestEquipmentWnd(game.GetDesktop());
        dialog = game.GetDialog(CBasicEquipmentWnd::kMessageDialogKind);
        if (!window->GetVehicleScenePanel() || !dialog) {
            ADD_FAILURE() << "the craft panel or the message dialog is missing";
            game.GetDesktop()->PostCommand(1, nullptr);
            return;
        }
        screen.Start(game);
    });
    if (ownDatabase) DestroySharedData();
    EXPECT_EQ(code, 0);
}

}  // namespace
