#include "app/tests/support/MissionFromTheGlobe.h"

#include <gtest/gtest.h>

#include <array>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/MissionPanel.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionList.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GlobePoints.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

namespace {

// The wheel notches that bring the globe close enough to pick a mark, and
// the frames the zoom takes to come to rest.
constexpr int kGlobeZoomNotches = 6;
constexpr int kGlobeZoomFrames = 30;
// The frames a right click's turn of the globe takes to come to rest.
constexpr int kGlobeTurnFrames = 30;
// The equipment window's kind, and the frames the globe takes to open it for
// a battle's loot.
constexpr int kEquipmentWindow = 9;
constexpr int kLootWindowFrames = 20;
// The pixels of letters a drawn kind of mission shows at the least.
constexpr int kKindInk = 40;

}  // namespace

int HomeTerritory()
{
    const CTerritory* home =
        GStratGame()->GetTerritoryList().Get(GStratGame()->GetTerritorySetup().GetPlayerBeginTerritory());
    return home ? static_cast<int>(home->GetOffs()) : -1;
}

int MissionAtHome()
{
    const CMissionList& missions = GStratGame()->GetMissionList();
    for (unsigned i = missions.Size(); i-- > 0;)
        if (missions.At(i).GetState() == msActive && missions.At(i).GetTerritoryOffs() == HomeTerritory())
            return int(i);
    return -1;
}

CMissionListItem& MissionAt(int index) { return GStratGame()->GetMissionList().At(unsigned(index)); }

void ScriptTheMissionSent(CPlayer& player, const std::string& name, std::shared_ptr<int> mission, const char* place,
                          const char* kind)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto battle = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    auto mark = std::make_shared<std::array<int, 2>>();

    screen.Step(name + ": the mission's mark found on the drawn globe and clicked", 1200);
    for (int notch = 0; notch < kGlobeZoomNotches; ++notch)
        screen.Then([&screen, &manager] {
            const CGUIWnd& view = *manager->GetGeosphereWnd();
            screen.PostWheel(1, view.GetAbsoluteX() + view.GetWidth() / 2, view.GetAbsoluteY() + view.GetHeight() / 2);
        });
    player.Frames(kGlobeZoomFrames);
    auto frames = std::make_shared<int>(0);
    auto restUntil = std::make_shared<int>(0);
    screen.WaitFor([&screen, &manager, mission, mark, frames, restUntil] {
        const CMissionListItem& item = MissionAt(*mission);
        if (!item.mark.IsVisible() || ++*frames < *restUntil) return false;
        if (GlobeMarkPoint(*manager->GetGeosphereWnd(), item.mark.GetPosition(), *mark)) return true;
        // A mark beyond the view: a right click on the shown point nearest
        // to it turns the globe that way, and the globe is looked at again
        // once the turn has come to rest (no point at all is shown while
        // the globe is not drawn yet).
        if (*mark == std::array<int, 2>{0, 0}) return false;
        screen.PostRightClick((*mark)[0], (*mark)[1]);
        *restUntil = *frames + kGlobeTurnFrames;
        return false;
    });
    screen.Then([&screen, mark] { screen.PostMouseTo((*mark)[0], (*mark)[1]); });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, mark] { screen.PostClick((*mark)[0], (*mark)[1]); });
    screen.WaitFor([&manager, mission] {
        const CMissionPanel& panel = manager->GetGeosphereWnd()->GetMissionPanel();
        return panel.GetMission() == int32_t(*mission) && panel.GetTool() && !panel.GetTool()->IsMinimized();
    });
    player.Keep(name + "_panel", globe, "ButtonSend");
    // The frame's audit sees the description's text drawn in its colour.
    if (place)
        screen.Check("e2e_" + name + "_panel", [globe, place](const SScreenshot&) {
            CGUIListBox* list = GetListBox(FindControl(globe(), "ControlMission"), "ListboxMissionInfo");
            const CGUIControl* row = list ? list->GetItem(0) : nullptr;
            ASSERT_NE(row, nullptr) << "the mission's description";
            EXPECT_NE(DrawnText(row).find(place), std::string::npos) << "\"" << DrawnText(row) << "\"";
        });
    if (kind)
        screen.Check("e2e_" + name + "_panel", [&screen, globe, kind](const SScreenshot& shot) {
            const CGUIWnd* label = FindControl(FindControl(globe(), "ControlMission"), "LabelMissionType");
            ASSERT_NE(label, nullptr) << "the mission's kind";
            EXPECT_EQ(DrawnText(label), kind);
            // Its letters stand out of the ground at its corner.
            const int gui[4] = {label->GetAbsoluteX(), label->GetAbsoluteY(), label->GetWidth(), label->GetHeight()};
            int window[4] = {};
            label->GetDesktop()->GuiRectToWindow(gui, window, false);
            EXPECT_GT(screen.CountApart(shot, *label, shot.At(window[0] + 1, window[1] + 1), 1), kKindInk)
                << "the kind's letters are drawn";
        });

    screen.Step(name + ": ButtonSend, the squad on its way to the battle", 3000);
    player.Click(globe, "ButtonSend");
    player.RunTheGlobeUntil([&player] { return player.State() != asGeosphere; });
    player.WaitForState(asTacticalGame);
    ScriptTheObjectiveClosed(player);
    player.Frames(20);
    // Each map's own ground under the battle window's captions.
    screen.Audit("e2e_" + name + "_battle");
    screen.Then([battle] { EXPECT_FALSE(battle()->IsHidden()); });
}

void ScriptTheObjectiveClosed(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    screen.Step("the battle: its objective closed");
    screen.WaitFor([&manager] { return manager->IsDialogRunning(); }, [&screen] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([&manager] { return !manager->IsDialogRunning(); });
    screen.Then([&screen] { screen.PostMouseTo(640, 400); });
}

void ScriptTheDebriefingConfirmed(CPlayer& player, const std::string& name, bool toTheGlobe)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto loading = [&manager]() -> CGUIWnd* { return manager->GetLoadingScreenWindow(); };
    screen.Step(name + ": the debriefing confirmed", 3000);
    screen.WaitFor([loading] {
        const CGUIWnd* ok = FindControl(loading(), "ButtonOk");
        return !loading()->IsHidden() && ok && !ok->IsHidden();
    });
    player.Frames(CPlayer::kRestFrames);
    // Between a mission's two battles the debriefing stands on the night
    // sky, where its labels' contrast is the debriefing's own matter.
    if (toTheGlobe)
        player.Keep(name + "_debriefing", loading, "ButtonOk");
    else
        screen.Shoot("e2e_" + name + "_debriefing");
    player.Click(loading, "ButtonOk");
    if (!toTheGlobe) return;
    screen.Step(name + ": back on the globe", 3000);
    player.WaitForState(asGeosphere);
    // A battle won with loot on the ground opens the equipment window, where
    // the squad takes it all before going back to the globe.
    const auto equipment = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(kEquipmentWindow, true); };
    auto frames = std::make_shared<int>(0);
    screen.WaitFor(
        [equipment, frames] { return (equipment() && !equipment()->IsHidden()) || ++*frames > kLootWindowFrames; });
    screen.Step(name + ": the loot taken and the globe shown again");
    for (const char* button : {"ButtonGetAll", "ButtonGlobe"}) {
        player.Frames(CPlayer::kRestFrames);
        screen.Then([&screen, equipment, button] {
            const CGUIWnd* control =
                equipment() && !equipment()->IsHidden() ? FindControl(equipment(), button) : nullptr;
            if (control && !control->IsHidden())
                screen.PostClick(control->GetAbsoluteX() + control->GetWidth() / 2,
                                 control->GetAbsoluteY() + control->GetHeight() / 2);
        });
    }
    screen.WaitFor([&manager] { return !manager->GetGeosphereWnd()->IsHidden(); });
}

}  // namespace gametest
