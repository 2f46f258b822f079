#include "app/tests/support/CampaignOutro.h"

#include <gtest/gtest.h>

#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

void ScriptTheEndAnsweredAndItsOutroSkipped(CPlayer& player, std::function<CGUIWnd*()> dialog, int outro,
                                            const std::string& shot)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto answer = [dialog]() -> const CGUIWnd* {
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
        EXPECT_GT(screen.CountApart(frame, *cinematics(), {0, 0, 0}, 0), frame.width * frame.height / 10)
            << "the outro is drawn";
    });
    screen.Then([&player, outro] { EXPECT_EQ(player.State(), outro) << "the outro plays on"; });
    screen.Step(shot + ": the outro skipped to the main menu");
    screen.Then([&screen] { screen.PostKey(plat::VK_ESCAPE); });
    player.WaitForState(asMainMenu);
    screen.Then([] { EXPECT_EQ(GStratGame(), nullptr) << "the campaign is over"; });
}

}  // namespace gametest
