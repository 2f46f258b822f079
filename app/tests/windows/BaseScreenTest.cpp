// The base management window in the running program: a new campaign
// without the opening battle (command 20) ends on the globe; the navigation
// button "ButtonBase" opens the base with its navigation bar drawn, a slot
// panel over every finished building and a face picture in the frame of a
// person at work, over the base scene: its ground and platforms in the frame read
// back, not hidden behind the sky box.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/base/Base.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::kButtonFace;
using gametest::kNewCampaignCommand;
using gametest::SPixel;
using gametest::SScreenshot;

// The face of the navigation buttons in the window file; the lit ground
constexpr SPixel kGround = {152, 108, 76};
constexpr SPixel kPlatform = {166, 162, 158};
constexpr SPixel kBaseSky = {89, 114, 153};
// The backdrop of the content's face pictures.
constexpr SPixel kFaceBackdrop = {46, 56, 77};

class BaseScreenTest : public gametest::CGameRunTest {
protected:
    BaseScreenTest() { tutorials = false; }
};

// The visible slot panel whose first frame shows a face, or null.
CGUIControl* PanelWithFace(const CBaseManagementWnd& window)
{
    for (CGUIControl* panel : window.GetSlotPanels()) {
        if (panel->IsHidden() || panel->GetChildCount() == 0) continue;
        const auto* frame = dynamic_cast<const CGUIWnd*>(panel->GetChild(0));
        const auto* face = frame && frame->GetChildCount() ? dynamic_cast<const CGUIWnd*>(frame->GetChild(0)) : nullptr;
        if (face && !face->IsHidden()) return panel;
    }
    return nullptr;
}

TEST_F(BaseScreenTest, TheNavigationButtonShowsTheBaseWithItsPanels)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CBaseManagementWnd* base = nullptr;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CGUIButton* button = GetButton(globe, "ButtonBase");
        ASSERT_NE(button, nullptr);
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        base = CBaseManagementWnd::GetInstance();
        return base && !base->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == base;
    });
    screen.Then([] {});
    screen.Shoot("base_window");
    screen.Check("base_window", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.ShareNear(shot, *FindControl(base, "ButtonGlobe"), kButtonFace, 3), 0.5)
            << "the window is drawn";
        EXPECT_GT(screen.ShareNear(shot, *base, kGround), 0.3) << "the ground";
        EXPECT_GT(screen.ShareNear(shot, *base, kPlatform), 0.05) << "the platforms";
        EXPECT_LT(screen.ShareNear(shot, *base, kBaseSky), 0.05) << "the sky box covers the base";
        const CGUIControl* panel = PanelWithFace(*base);
        ASSERT_NE(panel, nullptr) << "a person at work in a finished building";
        const CBasePlatBuilding* building = CBaseManagementWnd::PanelBuilding(panel);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetMode(), CBasePlatBuilding::emBuilt);
        const auto* frame = dynamic_cast<const CGUIWnd*>(panel->GetChild(0));
        const auto* face = dynamic_cast<const CGUIControl*>(frame->GetChild(0));
        EXPECT_TRUE(building->HasUnit(unsigned(GetListRowValue(*face))));
        EXPECT_GT(screen.ShareNear(shot, *face, kFaceBackdrop), 0.1) << "the person's face picture";
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Tester"));
        game.GetProfileManager().CreateProfile(name, 1, 1, false);
        game.GetDesktop()->PostCommand(kNewCampaignCommand, nullptr);
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
