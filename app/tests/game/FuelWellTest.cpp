// A fuel well ordered on the base's own land as a player orders it, through
// the running program and its input alone: the clean-up of the base's
// outskirts flown to and won by orders (while a battle waits there the
// vehicles leave the land alone), a technician put to the technicians'
// vehicle bay in the base window, the base's land chosen in the overview's
// list of territories, the well's button on the territory panel pressed
// where it is drawn, and the globe at its fastest speed until the well
// stands, every box the game shows on the way answered and told. Frames
// are kept as "e2e_well_*.tga".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySlot.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/MissionFromTheGlobe.h"
#include "app/tests/support/StrategicActs.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;

class FuelWellTest : public gametest::CCampaignRunTest {};

// The game's message dialog.
constexpr int kMessageDialog = 3;
// The frames the globe may run for the well at its fastest speed: some
// ten game days.
constexpr int kWellFrames = 6000;
// The days the well may take, from its order.
constexpr int kWellDays = 8;

int Day() { return gametest::Now() / gametest::kSecondsPerDay; }

const CTSBuildable* HomeWell()
{
    CTerritory& home = GStratGame()->GetTerritoryList().At(unsigned(gametest::HomeTerritory()));
    const CTerritorySlot* slot = int(home.Size()) > tsFuel ? home.At(tsFuel) : nullptr;
    return slot ? slot->AsBuildable() : nullptr;
}

bool Shown(const CGUIWnd* window) { return window && !window->IsHidden(); }

TEST_F(FuelWellTest, AFuelWellOrderedFromTheBasesTerritoryPanelIsBuilt)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto base = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(mwsBase, true); };
    auto mission = std::make_shared<int>(-1);
    auto orderedOn = std::make_shared<int>(-1);
    auto boxes = std::make_shared<std::vector<std::string>>();

    gametest::ScriptTheNewCampaign(player);
    gametest::ScriptTheOpeningMeetingEnded(player);

    screen.Step("the globe at the fastest speed until the clean-up shows", 3000);
    player.ClickUntil(globe, "CheckboxSpeed3", [mission] {
        *mission = gametest::MissionAtHome();
        return *mission >= 0 && gametest::MissionAt(*mission).mark.IsVisible();
    });
    screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
    gametest::ScriptTheMissionSent(player, "well_cleanup", mission);
    gametest::ScriptTheBattleWonByOrders(player, "the clean-up won by orders");
    gametest::ScriptTheDebriefingConfirmed(player, "well_cleanup");

    screen.Step("the base window: a technician to the vehicle bay", 3000);
    player.Click(globe, "ButtonBase");
    screen.WaitFor([base] { return Shown(base()); });
    gametest::ScriptAWorkerToTheBay(player, "Bay-t");
    player.Click(base, "ButtonGlobe");
    screen.WaitFor([globe] { return Shown(globe()); });

    gametest::ScriptAStationOrderedOnTheBasesLand(player, "Build: fuel well", "well");
    screen.Then([orderedOn] { *orderedOn = Day(); });

    screen.Step("the globe at the fastest speed until the well stands", kWellFrames);
    screen.WaitFor([&player, &manager, boxes] {
        if (HomeWell() && HomeWell()->GetState() == tsbsBuilt) return true;
        const CGUIWnd* box = manager->GetDialog(kMessageDialog);
        const CGUIWnd* caption = Shown(box) ? FindControl(box, "_Caption") : nullptr;
        const CGUIWnd* body = Shown(box) ? FindControl(box, "LabelBodyText") : nullptr;
        if (caption && body && manager->IsDialogRunning()) {
            const std::string text = gametest::DrawnText(caption) + ": " + gametest::DrawnText(body);
            if (boxes->empty() || boxes->back() != text) boxes->push_back(text);
        }
        player.KeepTheGlobeAtTheFastestSpeed();
        return false;
    });
    screen.Then([orderedOn, boxes] {
        std::string told;
        for (const std::string& box : *boxes) told += "\n  " + box;
        ASSERT_NE(HomeWell(), nullptr);
        EXPECT_EQ(HomeWell()->GetState(), tsbsBuilt) << "the boxes shown on the way:" << told;
        EXPECT_LE(Day() - *orderedOn, kWellDays) << "the boxes shown on the way:" << told;
    });
    player.Keep("well_built", globe, nullptr);
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
