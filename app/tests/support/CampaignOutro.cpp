/*
 * Queues the close of a campaign as steps on the player's screen script. The functions run nothing
 * themselves: they hand over closures that are polled or run later, while the game plays, so
 * waits, checks and input take effect in the order they were queued. The box has to be up before
 * its texts are checked, and checked before it is answered, since answering it leads on to the
 * outro.
 */
#include "app/tests/support/CampaignOutro.h"

#include <gtest/gtest.h>

#include <memory>

#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

namespace {

// The number GetDialog takes for this box. CampaignPlayer.cpp holds the same value as
// kGameBoxDialog, so the two change together.
constexpr int kEndBoxDialog = 3;
// The dialog's face, against which its texts are drawn.
constexpr SPixel kEndBoxFace = {212, 208, 200};
// The player looks at the globe every few frames: each time the game
// stopped itself, the frames until the speed is set again cost the run.
constexpr int kEndLookFrames = 3;

}  // namespace

// Gives the dialog whether shown or hidden, unlike GameBox, so a caller that cares tests IsHidden
// itself.
CGUIWnd* EndBox(CGameWndManager& manager) { return manager.GetDialog(kEndBoxDialog); }

void ScriptTheGlobeLeftUntilTheEnd(CPlayer& player, const std::string& step, int frames, std::function<bool()> ended)
{
    CGameWndManager*& manager = player.manager;
    // The end's box is up once the game has stopped for it.
    const auto endShown = [&manager, ended] {
        const CGUIWnd* box = EndBox(*manager);
        return box && !box->IsHidden() && manager->IsDialogRunning() && ended();
    };
    player.screen.Step(step, frames);
    auto looks = std::make_shared<int>(0);
    player.screen.WaitFor([&player, endShown, looks] {
        // Tested on every frame and ahead of the look, because a look posts Return to a running
        // dialog and would answer the end's box before its texts are checked.
        if (endShown()) return true;
        if (++*looks % kEndLookFrames != 0) return false;
        player.KeepTheGlobeAtTheFastestSpeed();
        return false;
    });
}

void ScriptTheEndBoxDrawn(CPlayer& player, const std::string& shot, const char* caption, const char* body)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    screen.Step(shot + ": the end's box");
    player.Frames(5);
    screen.Shoot(shot);
    screen.Check(shot, [&screen, &manager, caption, body](const SScreenshot& frame) {
        const CGUIWnd& dialog = *EndBox(*manager);
        const CGUIWnd* captionText = FindControl(&dialog, "_Caption");
        const CGUIWnd* bodyText = FindControl(&dialog, "LabelBodyText");
        ASSERT_TRUE(captionText && bodyText);
        EXPECT_EQ(DrawnText(captionText), caption);
        EXPECT_EQ(DrawnText(bodyText), body);
        // Matching strings would not show that a label was painted, so the pixels that stand apart
        // from the dialog's face are counted as well.
        EXPECT_GT(screen.CountApart(frame, *captionText, kEndBoxFace), 40) << "the caption is drawn";
        EXPECT_GT(screen.CountApart(frame, *bodyText, kEndBoxFace), 200) << "the body is drawn";
        EXPECT_GE(dialog.GetAbsoluteX(), 0);
        EXPECT_GE(dialog.GetAbsoluteY(), 0);
        // A box 400 wide at x 624 ends at 1024 and just fits a frame of that width; at 625 it
        // fails.
        EXPECT_LE(dialog.GetAbsoluteX() + dialog.GetWidth(), frame.width) << "inside the screen";
        EXPECT_LE(dialog.GetAbsoluteY() + dialog.GetHeight(), frame.height);
    });
}

void ScriptTheEndAnsweredAndItsOutroSkipped(CPlayer& player, std::function<CGUIWnd*()> dialog, int outro,
                                            const std::string& shot)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto answer = [dialog]() -> const CGUIWnd* {
        // Yes is tried first, so OK answers only where Yes is absent or hidden.
        for (const char* name : {"ButtonYes", "ButtonOk"})
            if (const CGUIWnd* button = FindControl(dialog(), name); button && !button->IsHidden()) return button;
        return nullptr;
    };
    screen.WaitFor([answer] { return answer() != nullptr; });
    screen.Click(answer);

    screen.Step(shot + ": the outro");
    player.WaitForState(outro);
    const auto cinematics = [&manager]() -> CGUIWnd* { return manager->GetCinematicsWindow(); };
    screen.WaitFor([cinematics] { return cinematics() && !cinematics()->IsHidden(); });
    player.Frames(10);
    // The outro's picture fills the screen, with no text over it.
    screen.Audit(shot);
    screen.Check(shot, [&screen, cinematics](const SScreenshot& frame) {
        // A tenth of the frame must differ from black: for 1024 by 768, more than 78643 pixels.
        EXPECT_GT(screen.CountApart(frame, *cinematics(), {0, 0, 0}, 0), frame.width * frame.height / 10)
            << "the outro is drawn";
    });
    // Checked just before Escape, so that the change to the main menu comes from the key and not
    // from an outro that had already ended.
    screen.Then([&player, outro] { EXPECT_EQ(player.State(), outro) << "the outro plays on"; });
    screen.Step(shot + ": the outro skipped to the main menu");
    screen.Then([&screen] { screen.PostKey(plat::VK_ESCAPE); });
    player.WaitForState(asMainMenu);
    screen.Then([] { EXPECT_EQ(GStratGame(), nullptr) << "the campaign is over"; });
}

}  // namespace gametest
