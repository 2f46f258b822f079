// The campaign's first mission as a player meets it, through the running
// program and its input alone: the globe at its fastest speed until a
// mission appears, its marker found in the drawn frame and clicked, the squad sent and
// the flight confirmed by the globe's notice, the
// battle reached, the library opened from it and left, the battle won by
// orders, the debriefing confirmed, the loot loaded onto the craft in the
// equipment window that then opens, and the globe with the campaign's
// record of it until the soldiers are home. Frames are kept as
// "e2e_mission_*.tga".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdlib>
#include <memory>
#include <vector>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/MissionPanel.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Selection.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/NoticeCheck.h"
#include "app/tests/support/ShippedLooks.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;

class CampaignMissionTest : public gametest::CCampaignRunTest {};

// The missions under way that show their mark on the globe.
std::vector<unsigned> ShownMissions()
{
    std::vector<unsigned> shown;
    const CMissionList& missions = GStratGame()->GetMissionList();
    for (unsigned i = 0; i < missions.Size(); ++i)
        if (missions.At(i).GetState() == msActive && missions.At(i).mark.IsVisible()) shown.push_back(i);
    return shown;
}

// The active squad's soldiers, and those of them at the base.
std::array<int, 2> SquadAtBase()
{
    std::array<int, 2> count{};
    const CUnitSquad* squad = GSquads() ? GSquads()->GetActiveSquad() : nullptr;
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CStratBarracks& people = *GStratBarracks();
        const CStratUnit* person = people.Get(people.FindByVyxUnitId(squad->GetSquadUnit(i)->GetUnitId()));
        ++count[0];
        count[1] += person && person->IsAtBase();
    }
    return count;
}

// The colour the content draws the mark of an attack on the ferals in
// (the missions' beacons are drawn unlit, in their own colour).
constexpr gametest::SPixel kAttackMarkColour = {255, 63, 51};
// The inside of an empty check box and the face around it, as the globe's
// window file gives them.
constexpr gametest::SPixel kBoxInside = {168, 178, 196};
constexpr gametest::SPixel kCheckBoxFace = {96, 104, 120};
// Pixels of the beacon a player could not miss on the globe.
constexpr int kMarkPixels = 6;
// The wheel notches a player turns to bring the globe close enough to pick
// out a mark, and the frames the zoom takes to come to rest.
constexpr int kZoomNotches = 6;
constexpr int kZoomFrames = 30;

TEST_F(CampaignMissionTest, TheFirstMissionIsSentFromTheGlobeFoughtAndRecorded)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    auto mission = std::make_shared<unsigned>(0);
    auto mark = std::make_shared<std::array<int, 3>>();   // the GUI point clicked
    auto squad = std::make_shared<std::array<int, 2>>();  // soldiers, at the base
    const auto battle = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto loading = [&manager]() -> CGUIWnd* { return manager->GetLoadingScreenWindow(); };
    const auto equipment = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(mwsEquipment, true); };
    const auto library = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(mwsLibrary, true); };
    const auto currentPanel = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd()->GetCurrentPanel(); };
    const auto current = [](const std::function<CGUIWnd*()>& window) {
        return window() && !window()->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == window();
    };

    gametest::ScriptTheNewCampaign(player);
    gametest::ScriptTheOpeningMeetingEnded(player);
    screen.Then([] { ASSERT_TRUE(ShownMissions().empty()) << "the campaign opens without a mission"; });

    // The game stops itself for what the player must see; the player sets
    // the fastest speed again until a mission shows.
    screen.Step("the globe at the fastest speed until a mission shows", 3000);
    player.ClickUntil(globe, "CheckboxSpeed3", [mission] {
        const std::vector<unsigned> shown = ShownMissions();
        if (shown.empty()) return false;
        *mission = shown.front();
        return true;
    });
    screen.Step("the mission's message ends", 3000);
    screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
    player.Keep("mission_globe", globe, "ButtonSystem");
    // Each speed box's label is read beside its box: an unchecked box stays
    // clear, and the label's ink lies to the right of it.
    screen.Shoot("speed_boxes");
    screen.Check("speed_boxes", [&screen, globe](const gametest::SScreenshot& shot) {
        for (const char* name : {"CheckboxPause", "CheckboxSpeed1", "CheckboxSpeed2", "CheckboxSpeed3"}) {
            SCOPED_TRACE(name);
            const auto* box = dynamic_cast<const CGUICheckBox*>(FindControl(globe(), name));
            ASSERT_NE(box, nullptr);
            const int x = box->GetAbsoluteX(), y = box->GetAbsoluteY();
            const int side = std::min(box->GetWidth(), box->GetHeight());
            if (!box->IsChecked()) {
                EXPECT_EQ(screen.CountApartIn(shot, {x + 4, y + 4, side - 8, side - 8}, kBoxInside), 0)
                    << "nothing is drawn over the empty box";
            }
            EXPECT_GT(screen.CountApartIn(shot, {x + side, y, box->GetWidth() - side, box->GetHeight()}, kCheckBoxFace),
                      0)
                << "the label beside the box";
            EXPECT_EQ(
                screen.CountApartIn(shot, {x + box->GetWidth() - 3, y + 1, 2, box->GetHeight() - 2}, kCheckBoxFace), 0)
                << "and whole";
        }
    });

    // The globe zoomed in with the wheel over its centre, the mark found
    // where the frame shows it: the beacon's colour on the globe, at one
    // place in two frames a few frames apart, clicked at its centre.
    screen.Step("the mission's marker found on the drawn globe and clicked", 1200);
    for (int notch = 0; notch < kZoomNotches; ++notch)
        screen.Then([&screen, &manager] {
            const CGUIWnd& view = *manager->GetGeosphereWnd();
            screen.PostWheel(1, view.GetAbsoluteX() + view.GetWidth() / 2, view.GetAbsoluteY() + view.GetHeight() / 2);
        });
    player.Frames(kZoomFrames);
    auto seen = std::make_shared<std::vector<std::array<int, 3>>>();
    for (const char* look : {"mission_mark_first", "mission_mark_second"}) {
        screen.Shoot(look);
        screen.Check(look, [&screen, &manager, seen](const gametest::SScreenshot& shot) {
            seen->push_back(screen.CentreNear(shot, *manager->GetGeosphereWnd(), kAttackMarkColour));
        });
        player.Frames(CPlayer::kRestFrames);
    }
    screen.Then([seen, mark] {
        ASSERT_EQ(seen->size(), 2u);
        const std::array<int, 3>& first = (*seen)[0];
        const std::array<int, 3>& second = (*seen)[1];
        ASSERT_GE(second[2], kMarkPixels) << "the mission's mark is drawn on the globe";
        EXPECT_LE(std::abs(first[0] - second[0]) + std::abs(first[1] - second[1]), 2) << "and stands still";
        *mark = {second[0], second[1], 0};
    });
    // The mark the player clicks is drawn where it projects.
    const auto missionMark = [mission]() -> CMissionMark& { return GStratGame()->GetMissionList().At(*mission).mark; };
    screen.AuditMarks(
        "e2e_mission_mark",
        [mark] {
            return std::vector<wndtest::SScreenMark>{{"the mission's mark", (*mark)[0], (*mark)[1]}};
        },
        [missionMark] { missionMark().Hide(); }, [missionMark] { missionMark().Show(); });
    screen.Then([&screen, mark] { screen.PostMouseTo((*mark)[0], (*mark)[1]); });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, mark] { screen.PostLeftButton(true, (*mark)[0], (*mark)[1]); });
    screen.Then([&screen, mark] { screen.PostLeftButton(false, (*mark)[0], (*mark)[1]); });
    screen.WaitFor([&manager, mission] {
        const CMissionPanel& panel = manager->GetGeosphereWnd()->GetMissionPanel();
        return panel.GetMission() == int32_t(*mission) && panel.GetTool() && !panel.GetTool()->IsMinimized();
    });
    player.Keep("mission_panel", globe, "ButtonSend");

    screen.Then([mission] {
        const CMissionListItem& item = GStratGame()->GetMissionList().At(*mission);
        EXPECT_EQ(item.type, mtCleanup) << "the ferals at the base";
        EXPECT_TRUE(IsMissionReachable(item)) << "within the soldiers' reach";
    });

    screen.Step("ButtonSend: the squad on its way");
    screen.Then([squad] { *squad = SquadAtBase(); });
    player.Click(globe, "ButtonSend");
    screen.Step("the squad's flight confirmed on the screen");
    screen.WaitFor([&manager] { return manager->GetGeosphereWnd()->GetNotice().IsShown(); });
    screen.Shoot("e2e_mission_sent");
    screen.Check("e2e_mission_sent", [&screen, &manager](const gametest::SScreenshot& shot) {
        EXPECT_EQ(gametest::NoticeFault(screen, shot, *manager, *manager->GetGeosphereWnd(), "ID_NOTICE_SQUAD_SENT"),
                  "");
    });
    screen.Step("the battle reached", 3000);
    player.ClickUntil(globe, "CheckboxSpeed3", [&player] { return player.State() != asGeosphere; });
    player.WaitForState(asTacticalGame);
    screen.Step("the battle: its objectives closed");
    screen.WaitFor([&manager] { return manager->IsDialogRunning(); }, [&screen] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([&manager] { return !manager->IsDialogRunning(); });
    screen.Then([&screen] { screen.PostMouseTo(640, 400); });
    player.Frames(20);
    player.Keep("mission_battle", battle, nullptr);
    // Outside the tutorial battle a soldier's panel opens the library: one
    // soldier chosen by his key, his panel's plan shown, its help clicked.
    screen.Step("the battle: the library from the unit panel's help");
    screen.Then([&screen] { screen.PostKey('1'); });
    screen.WaitFor([] { return TactGame::GetSelection()->GetUnitCount() == 1; });
    player.Click(currentPanel, "ButtonPlan");
    player.Click(currentPanel, "ButtonHelp");
    player.WaitForState(asLibrary);
    screen.WaitFor([library] { return !library()->IsHidden(); });
    player.Keep("mission_library", library, "ButtonBack");
    screen.Step("the battle: the library left back to it");
    player.Click(library, "ButtonBack");
    player.WaitForState(asTacticalGame);
    screen.WaitFor([library, battle] { return library()->IsHidden() && !battle()->IsHidden(); });
    gametest::ScriptTheBattleWonByOrders(player, "the mission's battle: won by orders");
    screen.Step("the debriefing confirmed", 3000);
    screen.WaitFor([loading] {
        const CGUIWnd* ok = FindControl(loading(), "ButtonOk");
        return !loading()->IsHidden() && ok && !ok->IsHidden();
    });
    player.Frames(CPlayer::kRestFrames);
    player.Keep("mission_debriefing", loading, "ButtonOk");
    player.Click(loading, "ButtonOk");
    screen.Step("back on the globe", 3000);
    player.WaitForState(asGeosphere);
    // Every feral down leaves the mission's loot on the ground: the game
    // opens the equipment window in its after-battle mode.
    screen.Step("the loot on the ground: the equipment window", 3000);
    screen.WaitFor([&current, equipment] { return current(equipment); });
    screen.Then([mission] { EXPECT_TRUE(GStratGame()->GetMissionList().At(*mission).loot); });
    player.Keep("mission_loot", equipment, "ButtonGetAll");
    auto ground = std::make_shared<size_t>(0);
    screen.Then([ground] {
        ASSERT_NE(CEquipmentWnd::GetGroundItems(), nullptr);
        *ground = CEquipmentWnd::GetGroundItems()->size();
        EXPECT_GT(*ground, 0u) << "the ferals' arms lie there";
    });
    // The craft takes what its hold has room for.
    screen.Step("ButtonGetAll: the loot onto the craft", 1200);
    player.Click(equipment, "ButtonGetAll");
    screen.WaitFor([ground] {
        const std::vector<int>* items = CEquipmentWnd::GetGroundItems();
        return items && items->size() < *ground;
    });
    screen.Step("ButtonGlobe: the globe again", 1200);
    player.Click(equipment, "ButtonGlobe");
    screen.WaitFor([&current, globe] { return current(globe); });
    player.Keep("mission_after", globe, "ButtonSystem");
    screen.Then([mission, squad] {
        const CMissionListItem& item = GStratGame()->GetMissionList().At(*mission);
        EXPECT_EQ(item.GetState(), msWin);
        EXPECT_FALSE(item.mark.IsVisible()) << "the mission's mark is gone";
        EXPECT_EQ(SquadAtBase()[0], (*squad)[0]) << "nobody fell";
    });
    // The craft flies the soldiers home while the clock runs.
    screen.Step("the soldiers back at the base", 3000);
    player.ClickUntil(globe, "CheckboxSpeed3", [] { return SquadAtBase()[1] == SquadAtBase()[0]; });
    screen.Then([squad] { EXPECT_EQ(SquadAtBase()[1], (*squad)[0]); });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
