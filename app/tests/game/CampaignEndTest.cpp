// A campaign's end as a player meets it, through the running program and
// its input alone: the opening battle won by orders, then the globe at its
// fastest speed with every mission left alone, so that the robots' attack
// on the aqueduct stays unanswered and the base's cisterns run dry; the
// losing box is drawn with its texts, answered, and the losing outro plays
// until the player skips it to the main menu. Frames are kept as
// "e2e_end_*.tga".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CampaignOutro.h"
#include "app/tests/support/CampaignPlayer.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;
using gametest::SScreenshot;

class CampaignEndTest : public gametest::CCampaignRunTest {};

// The game's message dialog, which shows the end.
constexpr int kGameMessageDialog = 3;
// The dialog's face, against which its texts are drawn.
constexpr gametest::SPixel kDialogFace = {212, 208, 200};
// Frames the globe may take to reach the end: the aqueduct breaks on the
// thirty-fifth day and the cisterns hold three more.
constexpr int kUntilTheEndFrames = 36000;
// The player looks at the globe every few frames: each time the game
// stopped itself, the frames until the speed is set again cost the run.
constexpr int kLookFrames = 3;

const CVYXDialogWnd* Dialog(CGameWndManager& manager)
{
    return dynamic_cast<const CVYXDialogWnd*>(manager.GetDialog(kGameMessageDialog));
}

std::string Shown(const CGUIWnd* control) { return control ? gametest::DrawnText(control) : std::string(); }

TEST_F(CampaignEndTest, ACampaignLeftAloneRunsDryAndEndsInTheLosingOutro)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    // The end's box is up once the game has stopped for it.
    const auto endShown = [&manager] {
        const CVYXDialogWnd* dialog = Dialog(*manager);
        return dialog && !dialog->IsHidden() && manager->IsDialogRunning() && GFractions() &&
               GFractions()->human.outOfWater;
    };

    gametest::ScriptTheNewCampaign(player);
    screen.Step("the opening meeting ends", 6000);
    screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });

    // The player sets the fastest speed whenever the game stopped itself
    // and confirms what it shows, but sends no squad anywhere.
    screen.Step("the globe at the fastest speed until the water runs out", kUntilTheEndFrames);
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&player, endShown, frames] {
        if (endShown()) return true;
        if (++*frames % kLookFrames != 0) return false;
        player.KeepTheGlobeAtTheFastestSpeed();
        return false;
    });

    screen.Step("the losing box");
    player.Frames(5);
    screen.Shoot("e2e_end_out_of_water");
    screen.Check("e2e_end_out_of_water", [&screen, &manager](const SScreenshot& shot) {
        const CVYXDialogWnd& dialog = *Dialog(*manager);
        const CGUIWnd* caption = FindControl(&dialog, "_Caption");
        const CGUIWnd* body = FindControl(&dialog, "LabelBodyText");
        ASSERT_TRUE(caption && body);
        EXPECT_EQ(Shown(caption), "Defeat");
        EXPECT_EQ(Shown(body), "The base has run out of water.");
        EXPECT_GT(screen.CountApart(shot, *caption, kDialogFace), 40) << "the caption is drawn";
        EXPECT_GT(screen.CountApart(shot, *body, kDialogFace), 200) << "the body is drawn";
        EXPECT_GE(dialog.GetAbsoluteX(), 0);
        EXPECT_GE(dialog.GetAbsoluteY(), 0);
        EXPECT_LE(dialog.GetAbsoluteX() + dialog.GetWidth(), shot.width) << "inside the screen";
        EXPECT_LE(dialog.GetAbsoluteY() + dialog.GetHeight(), shot.height);
    });
    const auto dialog = [&manager]() -> CGUIWnd* { return manager->GetDialog(kGameMessageDialog); };
    // The lost planet's dull red.
    gametest::ScriptTheEndAnsweredAndItsOutroSkipped(player, dialog, asOutroLose, "e2e_end_losing_outro");
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
