// A campaign's end as a player meets it, through the running program and
// its input alone: the opening battle won by orders, then the globe at its
// fastest speed with every mission left alone, so that the robots' attack
// on the aqueduct stays unanswered and the base's cisterns run dry; the
// losing box is drawn with its texts, answered, and the losing outro plays
// until the player skips it to the main menu. Frames are kept as
// "e2e_end_*.tga".
#include <gtest/gtest.h>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CampaignOutro.h"
#include "app/tests/support/CampaignPlayer.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;

class CampaignEndTest : public gametest::CCampaignRunTest {};

// Frames the globe may take to reach the end: the aqueduct breaks on the
// thirty-fifth day and the cisterns hold three more.
constexpr int kUntilTheEndFrames = 36000;

TEST_F(CampaignEndTest, ACampaignLeftAloneRunsDryAndEndsInTheLosingOutro)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);

    gametest::ScriptTheNewCampaign(player);
    gametest::ScriptTheOpeningMeetingEnded(player);

    // The player sets the fastest speed whenever the game stopped itself
    // and confirms what it shows, but sends no squad anywhere.
    gametest::ScriptTheGlobeLeftUntilTheEnd(player, "the globe at the fastest speed until the water runs out",
                                            kUntilTheEndFrames, [] { return GFractions()->human.outOfWater; });
    gametest::ScriptTheEndBoxDrawn(player, "e2e_end_out_of_water", "Defeat", "The base has run out of water.");
    const auto dialog = [&manager]() -> CGUIWnd* { return gametest::EndBox(*manager); };
    // The lost planet's dull red.
    gametest::ScriptTheEndAnsweredAndItsOutroSkipped(player, dialog, asOutroLose, "e2e_end_losing_outro");
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
