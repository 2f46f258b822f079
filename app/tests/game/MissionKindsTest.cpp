// Each kind of mission the strategic game creates, fought on its own map
// through the running program and its input alone: a new campaign to the
// globe, the mission put where the game's own creators put it (the sides,
// the place's purpose and the objective they choose), its mark found where
// the globe draws it and clicked, the squad sent, the battle reached, its
// objective closed and the battle won by orders, or lost by a squad that
// takes no order, and the debriefing confirmed. Frames are kept as
// "e2e_kind_<kind>_*.tga".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/MapRecords.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/MissionFromTheGlobe.h"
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
    {"aqueduct", mtAquaductAttack, gsRobots, gsHuman, "HumanAquaduct", "kill_all", "aqueduct_station", false, msWin},
    {"gate_defence", mtGateDefense, gsFerals, gsHuman, "GateExcav", "kill_all", "gate_excav", false, msWin},
    {"aqueduct_lost", mtAquaductAttack, gsRobots, gsHuman, "HumanAquaduct", "kill_all", "aqueduct_station", true,
     msActive},
};

// The frames a squad that takes no order lasts at most.
constexpr int kIdleBattleFrames = 6000;

class MissionKindsTest : public gametest::CCampaignRunTest, public ::testing::WithParamInterface<SKind> {};

TEST_P(MissionKindsTest, IsFoughtOnItsOwnMap)
{
    const SKind kind = GetParam();
    const std::string name = std::string("kind_") + kind.name;
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    auto mission = std::make_shared<int>(-1);

    gametest::ScriptTheNewCampaign(player);
    gametest::ScriptTheOpeningMeetingEnded(player);
    // Before the first morning's clean-up, which then waits for another day.
    screen.Then([kind, mission] {
        CMission made = fractions::MakeMission(kind.type, kind.attacker, kind.defender, gametest::HomeTerritory(), 0,
                                               kind.purpose, kind.objective);
        ASSERT_TRUE(fractions::AddMission(made, nullptr));
        *mission = gametest::MissionAtHome();
        ASSERT_GE(*mission, 0);
    });
    gametest::ScriptTheMissionSent(player, name, mission);
    screen.Then([kind, mission] {
        const SubMap* map = gametest::MissionAt(*mission).GetMap();
        ASSERT_NE(map, nullptr);
        EXPECT_STREQ(map->name.CStr(), kind.map) << "the battle's own map";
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
    gametest::ScriptTheDebriefingConfirmed(player, name);
    screen.Then([kind, mission] {
        const CMissionListItem& item = gametest::MissionAt(*mission);
        EXPECT_EQ(item.GetState(), kind.after);
        EXPECT_EQ(item.victory, !kind.lost);
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MissionKindsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SKind>& info) { return std::string(info.param.name); });

}  // namespace
