// The base management window in the running program: a new campaign
// without the opening battle (command 20) ends on the globe; the navigation
// button "ButtonBase" opens the base with its navigation bar drawn, a slot
// panel over every finished building and a face picture in the frame of a
// person at work, over the base scene: its ground and platforms in the frame read
// back, not hidden behind the sky box.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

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

// Where a slot panel stands and its place in the depth order.
struct SPanelPlace {
    int x = 0, y = 0, layer = 0;
    bool operator==(const SPanelPlace&) const = default;
};

std::vector<SPanelPlace> PanelPlaces(const CBaseManagementWnd& window)
{
    std::vector<SPanelPlace> places;
    for (const CGUIControl* panel : window.GetSlotPanels())
        if (!panel->IsHidden()) places.push_back({panel->GetAbsoluteX(), panel->GetAbsoluteY(), panel->GetLayer()});
    return places;
}

// A point of the base window over the scene, clear of its panels and bars.
constexpr int kBareSceneX = 640;
constexpr int kBareSceneY = 520;
constexpr int kZoomNotches = 3;

std::ostream& operator<<(std::ostream& out, const SPanelPlace& place)
{
    return out << "(" << place.x << ", " << place.y << ", layer " << place.layer << ")";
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

    // Frames that change nothing leave every panel where it stands; a wheel
    // notch over the bare scene zooms the view and the panels follow their
    // buildings, the face drawn at its new place.
    std::vector<SPanelPlace> still;
    screen.Then([&] { still = PanelPlaces(*base); });
    Frames(screen, 3);
    screen.Then([&] {
        EXPECT_FALSE(base->IsViewDirty());
        EXPECT_EQ(PanelPlaces(*base), still) << "frames that change nothing";
        screen.PostWheel(kZoomNotches, kBareSceneX, kBareSceneY);
    });
    Frames(screen, 2);
    screen.Shoot("base_window_zoomed");
    screen.Check("base_window_zoomed", [&](const SScreenshot& shot) {
        const std::vector<SPanelPlace> zoomed = PanelPlaces(*base);
        ASSERT_EQ(zoomed.size(), still.size());
        int moved = 0;
        for (size_t k = 0; k < zoomed.size(); ++k) moved += zoomed[k].x != still[k].x || zoomed[k].y != still[k].y;
        EXPECT_EQ(moved, int(zoomed.size())) << "every panel follows the zoom";
        const CGUIControl* panel = PanelWithFace(*base);
        ASSERT_NE(panel, nullptr);
        const auto* frame = dynamic_cast<const CGUIWnd*>(panel->GetChild(0));
        const auto* face = dynamic_cast<const CGUIControl*>(frame->GetChild(0));
        EXPECT_GT(screen.ShareNear(shot, *face, kFaceBackdrop), 0.1) << "the face drawn where its panel went";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
