// The base management window in the running program: a new campaign
// without the opening battle (command 20) ends on the globe; the navigation
// button "ButtonBase" opens the base, whose 3D view is drawn with a slot
// panel over every finished building and a face in the frame of a person
// at work; then a type chosen from the new-building lists is placed by a
// click on a free cell and its site is drawn there. The frames are kept in
// the tests' output folder: "base_window.tga" and "base_window_site.tga".
#include <gtest/gtest.h>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::SPixel;
using gametest::SScreenshot;

constexpr int kNewCampaignCommand = 20;
constexpr int kClicked = 5;
// The window file's colour of a face.
constexpr SPixel kFaceColour = {232, 200, 160};

class BaseScreenTest : public gametest::CGameRunTest {};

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

TEST_F(BaseScreenTest, TheNavigationButtonShowsTheBaseWithItsPanelsAndAPlacedSite)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CBaseManagementWnd* base = nullptr;
    CGUIControl* panel = nullptr;
    int sitesBefore = 0;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CGUIButton* button = GetButton(globe, "ButtonBase");
        ASSERT_NE(button, nullptr);
        globe->OnNotify(button->GetName(), kClicked, button);
    });
    screen.WaitFor([&] {
        base = CBaseManagementWnd::GetInstance();
        return base && !base->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == base;
    });
    screen.Then([] {});
    screen.Then([&] { panel = PanelWithFace(*base); });
    screen.Shoot("base_window");
    screen.Check("base_window", [&](const SScreenshot& shot) {
        ASSERT_NE(panel, nullptr) << "a person at work in a finished building";
        const auto* frame = dynamic_cast<const CGUIWnd*>(panel->GetChild(0));
        EXPECT_GT(screen.ShareNear(shot, *dynamic_cast<const CGUIWnd*>(frame->GetChild(0)), kFaceColour, 2), 0.5)
            << "the face is drawn";
        const CBasePlatBuilding* building = CBaseManagementWnd::PanelBuilding(panel);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetMode(), CBasePlatBuilding::emBuilt);
    });
    screen.Then([&] {
        std::vector<CBasePlatBuilding*> sites;
        GBase()->GetBuildingsInConstruction(sites);
        sitesBefore = int(sites.size());
        CGUIButton* button = GetButton(base, "ButtonNew");
        base->OnNotify(button->GetName(), kClicked, button);
    });
    screen.Then([&] {
        // The first exterior type that can be built now.
        CGUIListBox* list = base->GetNewBuildingPanel().GetExteriorList();
        for (int i = 0; i < list->GetItemCount(); ++i) {
            const SubBuilding* type = GetBuildingList()->GetItem(GetListRowValue(*list->GetItem(i)));
            if (list->GetItem(i)->IsHidden() || !CNewBuildingPanel::IsAvailable(*type)) continue;
            list->SelectItem(i, true);
            break;
        }
    });
    screen.Then([&] { EXPECT_EQ(GBase()->GetMode().baseMode, CBaseMode::kPlacing); });
    // A click on the centre of a free outer platform's first cell.
    int clickX = 0, clickY = 0;
    screen.Then([&] {
        CBaseScene& scene = GBase()->GetScene();
        for (int x = 0; x < 5 && clickX == 0; ++x)
            for (int y = 0; y < 5 && clickX == 0; ++y) {
                const CBasePlat& plat = GBase()->GetPlat(unsigned(x), unsigned(y));
                const jrx::SceneNode* node = scene.GetPlatObject(x, y).GetPlatNode();
                if (plat.GetType() != bptOuter || !node || plat.Get(0, 0) || plat.Get(1, 1)) continue;
                const jrx::SVec3 centre = node->GetWorldMatrix()->GetTranslation();
                const jrx::SVec3 cell{centre.x - 1500.0f, centre.y - 1500.0f, centre.z};
                float fx = 0, fy = 0, depth = 0;
                scene.GetScene()->ApplyCurrentCamera();
                scene.GetScene()->ProjectToScreen(cell, fx, fy, depth);
                if (fx < 0.2f || fx > 0.7f || fy < 0.3f || fy > 0.8f) continue;
                clickX = base->RelativeToGuiX(fx);
                clickY = base->RelativeToGuiY(fy, true);
            }
        ASSERT_NE(clickX, 0) << "a free cell in view";
        screen.PostMouseTo(clickX, clickY);
    });
    screen.Then([] {});
    screen.Then([&] { base->PickAt(clickX, clickY); });
    screen.WaitFor([&] {
        std::vector<CBasePlatBuilding*> sites;
        GBase()->GetBuildingsInConstruction(sites);
        return int(sites.size()) > sitesBefore;
    });
    screen.Then([] {});
    screen.Shoot("base_window_site");
    screen.Check("base_window_site", [&](const SScreenshot&) {
        EXPECT_EQ(GBase()->GetMode().baseMode, CBaseMode::kNothing) << "placed, the mode resets";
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
