// Each kind of mission the strategic game creates, fought on its own map
// through the running program and its input alone: a new campaign to the
// globe, the mission put where the game's own creators put it (the sides,
// the place's purpose and the objective they choose), its mark found where
// the globe draws it and clicked, the squad sent, the battle reached, its
// objective closed and the battle won by orders, or lost by a squad that
// takes no order, and the debriefing confirmed. Frames are kept as
// "e2e_kind_<kind>_*.tga".
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/MissionPanel.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GlobePoints.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;

// A kind of mission as its creator makes it, on the player's first
// territory, and the map its battle must be fought on.
struct SKind {
    const char* name;
    int type;
    EGameSide attacker, defender;
    const char* purpose;
    const char* objective;
    const char* map;
    bool lost;
    // The mission after the battle: a lost attack on the aqueduct goes on.
    EMissionState after;
};

std::ostream& operator<<(std::ostream& out, const SKind& kind) { return out << kind.name; }

const SKind kKinds[] = {
    {"defence", mtDefense, gsFerals, gsHuman, "HumanMainBase", "kill_all", "humans_base_01", false, msWin},
    {"attack", mtAttack, gsHuman, gsFerals, "FeralMilitary", "destroy", "feral_camp", false, msWin},
    {"capture", mtAttack, gsHuman, gsVeskaran, "VeskaranBase", "capture", "veskaran_outpost", false, msWin},
    {"rescue", mtAttack, gsHuman, gsFerals, "FeralScientific", "save_captured_alien", "feral_pens", false, msWin},
    {"aqueduct", mtAquaductAttack, gsFerals, gsHuman, "HumanAquaduct", "kill_all", "aqueduct_station", false, msWin},
    {"aqueduct_lost", mtAquaductAttack, gsRobots, gsHuman, "HumanAquaduct", "kill_all", "aqueduct_station", true,
     msActive},
};

// The wheel notches that bring the globe close enough to pick a mark, and
// the frames the zoom takes to come to rest.
constexpr int kGlobeZoomNotches = 6;
constexpr int kGlobeZoomFrames = 30;
// The frames a squad that takes no order lasts at most.
constexpr int kIdleBattleFrames = 6000;

class MissionKindsTest : public gametest::CCampaignRunTest, public ::testing::WithParamInterface<SKind> {};

int HomeTerritory()
{
    const CTerritory* home =
        GStratGame()->GetTerritoryList().Get(GStratGame()->GetTerritorySetup().GetPlayerBeginTerritory());
    return home ? static_cast<int>(home->GetOffs()) : -1;
}

// The mission's index in the list: the one on the player's first territory.
int MissionAtHome()
{
    const CMissionList& missions = GStratGame()->GetMissionList();
    for (unsigned i = 0; i < missions.Size(); ++i)
        if (missions.At(i).GetState() == msActive && missions.At(i).GetTerritoryOffs() == HomeTerritory())
            return int(i);
    return -1;
}

TEST_P(MissionKindsTest, IsFoughtOnItsOwnMap)
{
    const SKind kind = GetParam();
    const std::string name = std::string("kind_") + kind.name;
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto battle = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto loading = [&manager]() -> CGUIWnd* { return manager->GetLoadingScreenWindow(); };
    auto mission = std::make_shared<int>(-1);
    auto mark = std::make_shared<std::array<int, 2>>();

    gametest::ScriptTheNewCampaign(player);
    screen.Step("the opening meeting ends", 6000);
    screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
    // Before the first morning's clean-up, which then waits for another day.
    screen.Then([kind, mission] {
        CMission made = fractions::MakeMission(kind.type, kind.attacker, kind.defender, HomeTerritory(), 0,
                                               kind.purpose, kind.objective);
        ASSERT_TRUE(fractions::AddMission(made, nullptr));
        *mission = MissionAtHome();
        ASSERT_GE(*mission, 0);
    });

    screen.Step("the mission's mark found on the drawn globe and clicked", 1200);
    for (int notch = 0; notch < kGlobeZoomNotches; ++notch)
        screen.Then([&screen, &manager] {
            const CGUIWnd& view = *manager->GetGeosphereWnd();
            screen.PostWheel(1, view.GetAbsoluteX() + view.GetWidth() / 2, view.GetAbsoluteY() + view.GetHeight() / 2);
        });
    player.Frames(kGlobeZoomFrames);
    screen.WaitFor([&manager, mission, mark] {
        const CMissionListItem& item = GStratGame()->GetMissionList().At(unsigned(*mission));
        return item.mark.IsVisible() &&
               gametest::GlobeMarkPoint(*manager->GetGeosphereWnd(), item.mark.GetPosition(), *mark);
    });
    screen.Then([&screen, mark] { screen.PostMouseTo((*mark)[0], (*mark)[1]); });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, mark] { screen.PostClick((*mark)[0], (*mark)[1]); });
    screen.WaitFor([&manager, mission] {
        const CMissionPanel& panel = manager->GetGeosphereWnd()->GetMissionPanel();
        return panel.GetMission() == int32_t(*mission) && panel.GetTool() && !panel.GetTool()->IsMinimized();
    });
    player.Keep(name + "_panel", globe, "ButtonSend");

    screen.Step("ButtonSend: the squad on its way to the battle", 3000);
    player.Click(globe, "ButtonSend");
    player.ClickUntil(globe, "CheckboxSpeed3", [&player] { return player.State() != asGeosphere; });
    player.WaitForState(asTacticalGame);
    screen.Then([kind, mission] {
        const CMissionListItem& item = GStratGame()->GetMissionList().At(unsigned(*mission));
        const SubMap* map = item.GetMap();
        ASSERT_NE(map, nullptr);
        EXPECT_STREQ(map->name.CStr(), kind.map) << "the battle's own map";
    });
    screen.Step("the battle: its objective closed");
    screen.WaitFor([&manager] { return manager->IsDialogRunning(); }, [&screen] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([&manager] { return !manager->IsDialogRunning(); });
    screen.Then([&screen] { screen.PostMouseTo(640, 400); });
    player.Frames(20);
    // Each map's own ground under the battle window's captions.
    screen.Audit("e2e_" + name + "_battle");
    screen.Then([battle] {
        EXPECT_FALSE(battle()->IsHidden());
        EXPECT_GT(TactGame::GetUnitMng()->GetUnitCount(), 3) << "the squad and its enemies";
    });

    if (!kind.lost) {
        gametest::ScriptTheBattleWonByOrders(player, std::string("the ") + kind.name + " battle: won by orders");
    } else {
        // The squad takes no order: the battle's pause is lifted by its key
        // whenever it falls, and the attackers reach the pumps.
        screen.Step(std::string("the ") + kind.name + " battle: lost without orders", kIdleBattleFrames);
        auto frames = std::make_shared<int>(0);
        screen.WaitFor([&screen, frames] {
            const TactGame* game = TactGame::GetTactGame();
            if (game && (game->victoryRequest || game->defeatRequest)) return true;
            if (game && !game->running && ++*frames % 10 == 0) screen.PostKey(plat::VK_SPACE);
            return false;
        });
        screen.Then([] {
            EXPECT_TRUE(TactGame::GetTactGame()->defeatRequest);
            EXPECT_FALSE(TactGame::GetTactGame()->victoryRequest);
        });
    }
    screen.Step("the debriefing confirmed", 3000);
    screen.WaitFor([loading] {
        const CGUIWnd* ok = FindControl(loading(), "ButtonOk");
        return !loading()->IsHidden() && ok && !ok->IsHidden();
    });
    player.Frames(CPlayer::kRestFrames);
    player.Keep(name + "_debriefing", loading, "ButtonOk");
    player.Click(loading, "ButtonOk");
    screen.Step("back on the globe", 3000);
    player.WaitForState(asGeosphere);
    screen.Then([kind, mission] {
        const CMissionListItem& item = GStratGame()->GetMissionList().At(unsigned(*mission));
        EXPECT_EQ(item.GetState(), kind.after);
        EXPECT_EQ(item.victory, !kind.lost);
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MissionKindsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SKind>& info) { return std::string(info.param.name); });

}  // namespace
