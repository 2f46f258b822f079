// The diplomacy window in the running program: a new campaign without the
// opening battle (command 20) ends on the globe; the navigation button
// "ButtonDiplomacy" opens the diplomacy window over its terraforming
// picture; once the opening meeting is skipped the veskarans, at peace, offer a contract in their opened panel,
// whose buttons are drawn, and accepting it ends the offer and locks the
// panel's trade for a day. The frame is kept in the tests' output folder:
// "diplomacy_window.tga".
#include <gtest/gtest.h>

#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr int kVeskaranSide = 2;
constexpr int kVeskaranPanel = 1;
// Faces of the window file: the window's own face, which the background
// picture covers, and the buttons.
constexpr SPixel kWindowFace = {12, 20, 32};

// The index of a contract of the veskarans; -1 for none.
int VeskaranContract()
{
    const CDiplomacyContractList* contracts = GetDiplomacyContractList();
    for (int i = 0; contracts && i < int(contracts->list.size()); ++i)
        if (contracts->list[size_t(i)].gameSide == kVeskaranSide) return i;
    return -1;
}

class DiplomacyScreenTest : public gametest::CGameRunTest {
protected:
    DiplomacyScreenTest() { tutorials = false; }
};

TEST_F(DiplomacyScreenTest, TheNavigationOpensTheFactionsAndAnOfferIsAccepted)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CDiplomacyWnd* diplomacy = nullptr;
    CFraction* veskarans = nullptr;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        veskarans = &GFractions()->GetFraction(kVeskaranSide);
        veskarans->SetRelationshipStatusByName("Peace", false);
        const int contract = VeskaranContract();
        ASSERT_GE(contract, 0) << "the content offers the veskarans' contracts";
        veskarans->diplomacyContractIndex = contract;
        veskarans->diplomacyContractActive = true;
        CGUIButton* button = GetButton(globe, "ButtonDiplomacy");
        ASSERT_NE(button, nullptr);
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        diplomacy = GDiplomacyWnd;
        return diplomacy && !diplomacy->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == diplomacy;
    });
    // The campaign's opening meeting dims and locks the window: it is skipped.
    screen.WaitFor([&] {
        if (diplomacy->IsBusy()) GMeetingManager()->SkipMeetingItem();
        return !diplomacy->IsBusy() && diplomacy->GetMainAlpha() == 1.0f;
    });
    screen.Then([&] { diplomacy->GetPanel(kVeskaranPanel)->Restore(true, true); });
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("diplomacy_window");
    screen.Check("diplomacy_window", [&](const SScreenshot& shot) {
        EXPECT_LT(screen.ShareNear(shot, *diplomacy->background, kWindowFace, 0), 0.5) << "the picture is drawn";
        const CGUIButton* accept = GetButton(diplomacy->GetPanel(kVeskaranPanel), "ButtonAccept");
        ASSERT_FALSE(accept->IsHidden()) << "the pending offer can be accepted";
        EXPECT_GT(screen.ShareNear(shot, *accept, kButtonFace, 2), 0.5) << "the panel's buttons are drawn";
    });
    screen.Then([&] {
        CGUIButton* accept = GetButton(diplomacy->GetPanel(kVeskaranPanel), "ButtonAccept");
        diplomacy->OnNotify(accept->GetName(), gnButtonClicked, accept);
        EXPECT_FALSE(veskarans->IsDiplomacyContractActive());
        EXPECT_EQ(veskarans->resourceOffer.tickOfActivation, int(GetStratTick()) + CDiplomacyWnd::kLockTicks);
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
