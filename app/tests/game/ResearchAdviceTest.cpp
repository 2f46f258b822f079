// The research advisor follows the player's queue, through the running
// program: on a new campaign's research window the Scholar asks for a
// project while a staffed laboratory has none queued; the player queues the
// first offered project by a right click on its drawn handle, and the next
// frames drawn no longer show the request, long before the advisor's own
// review (every five seconds) would take it away. Frames are kept as
// "e2e_research_advice_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "StratGameLib/economy/Research.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/StrategicActs.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/text/GUIText.h"

namespace research_advice_test {

using gametest::CGameScreen;
using gametest::CPlayer;
using gametest::DrawnProjectHandle;
using gametest::SScreenshot;

class ResearchAdviceTest : public gametest::CCampaignRunTest {};

// The advisor's text list of `window`, null while its bar is not shown.
const CGUIListBox* AdvisorText(const CGUIWnd* window)
{
    const CGUIWnd* bar = window ? FindControl(window, "ControlBossInfo") : nullptr;
    if (!bar || bar->IsHidden()) return nullptr;
    return dynamic_cast<const CGUIListBox*>(FindControl(bar, "ListboxBossText"));
}

// What the advisor's text list draws: its shown rows' texts.
std::string DrawnAdvice(const CGUIWnd* window)
{
    const CGUIListBox* list = AdvisorText(window);
    std::string drawn;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden()) drawn += gametest::DrawnText(list->GetItem(i));
    return drawn;
}

TEST_F(ResearchAdviceTest, QueueingAProjectTakesTheRequestForOneOffTheNextFrame)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto research = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(4, true); };
    auto request = std::make_shared<std::string>();
    // The advisor's pixels of its text's colour, asking and after the queue.
    auto ink = std::make_shared<std::array<int, 2>>();
    gametest::ScriptTheNewCampaign(player);

    screen.Step("the research window: the Scholar asks for a project", 3000);
    player.Click(globe, "ButtonResearch");
    screen.Then([&manager, request] { *request = gametest::LocalisedText(*manager, "MeetingItem", "063::text"); });
    // Asked, and the speech over: the line stands until the advice changes.
    screen.WaitFor([research, request] {
        const auto* window = dynamic_cast<const CBasicGeosphereWnd*>(research());
        return window && DrawnAdvice(window) == *request && !window->GetAdvisor().GetCurrentMessage();
    });
    screen.Shoot("e2e_research_advice_asked");
    screen.Check("e2e_research_advice_asked", [&screen, research, ink](const SScreenshot& shot) {
        const CGUIListBox& list = *AdvisorText(research());
        const CGUIText::SStateColor& c = list.GetItem(0)->GetText().GetStateColor(0);
        (*ink)[0] = screen.CountNear(shot, list, {c.r, c.g, c.b});
    });

    // Between two of the advisor's own reviews, which come every five
    // seconds: the one that chose the line lies behind.
    player.Frames(90);
    screen.Step("the research window: a project queued by a right click");
    screen.Then([&screen, research] {
        const CGUIControl* handle = DrawnProjectHandle(research());
        ASSERT_NE(handle, nullptr) << "an offered project drawn in its list";
        screen.PostRightClick(handle->GetAbsoluteX() + handle->GetWidth() / 2,
                              handle->GetAbsoluteY() + handle->GetHeight() / 2);
    });
    screen.WaitFor([] {
        const CResearchManager* projects = GResearchManager();
        return projects && !projects->groups.empty() && !projects->groups.front().queue.empty();
    });
    player.Frames(2);
    screen.Shoot("e2e_research_advice_queued");
    screen.Check("e2e_research_advice_queued", [&screen, research, request, ink](const SScreenshot& shot) {
        const std::string advice = DrawnAdvice(research());
        EXPECT_NE(advice, *request) << "the request for a project after one was queued";
        if (const CGUIListBox* list = AdvisorText(research()); advice.empty() && list && list->GetItemCount() > 0) {
            const CGUIText::SStateColor& c = list->GetItem(0)->GetText().GetStateColor(0);
            (*ink)[1] = screen.CountNear(shot, *list, {c.r, c.g, c.b});
        }
    });
    screen.Quit();
    ASSERT_EQ(Play(screen, manager), 0);
    EXPECT_GT((*ink)[0], 50) << "the request drawn in the advisor's bar";
    EXPECT_EQ((*ink)[1], 0) << "pixels of the advisor's text drawn after the project was queued";
}

}  // namespace research_advice_test
