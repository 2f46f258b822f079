// The geosphere window's panels under a long random run on the seeded game:
// selections, dialog hooks of the report panels' slots, plan moves and plan
// changes of the model between frames. Nothing crashes, the panel of the
// selected kind is the one open, and a move neither loses nor doubles a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/tests/gui/GeospherePanelFixture.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "tvk/object/RandomLcg.h"

namespace {

constexpr int kFrames = 10000;

class GeospherePanelsSoak : public geo_test::GeospherePanelTest {
protected:
    int Draw(int count) { return int(random.Next() % uint32_t(count)); }
    void Select()
    {
        const int territories = int(game->GetTerritoryList().Size());
        const int missions = int(game->GetMissionList().Size());
        switch (Draw(5)) {
        case 0: SelectTerritory(Draw(territories)); break;
        case 1:
            if (missions > 0) SelectMission(Draw(missions));
            break;
        case 2: SelectVehicle(Draw(3)); break;
        case 3: SelectBase(); break;
        default: game->GetGeoSelection().Deselect(); break;
        }
    }
    void RaiseHook()
    {
        CMsgDialog& dialog = game->GetMsgList().GetDialog(1 + Draw(5));
        const CGeoPoint point(float(Draw(360)) - 180.0f, float(Draw(180)) - 90.0f);
        switch (Draw(3)) {
        case 0: dialog.SetState(EMsgDialogState(Draw(3))); break;
        case 1: dialog.SetButton(EGoToButton(Draw(8)), &point); break;
        default: {
            tvk::CMLString text;
            text.SetWide(tvk::CWString(Draw(2) ? u"" : u"News"));
            dialog.SetText(text);
        }
        }
    }
    void ChangePlan()
    {
        CVehicle& vehicle = *game->GetVehicleList().Find(Draw(3));
        const int territories = int(game->GetTerritoryList().Size());
        if (Draw(2))
            vehicle.AddTask({4 + 2 * Draw(6), Draw(territories), 2 + Draw(5)});
        else if (!vehicle.GetTasks().empty())
            vehicle.RemoveTask(Draw(int(vehicle.GetTasks().size())));
    }
    // A move of the shown vehicle's plan keeps every step exactly once.
    void MoveStep()
    {
        const int kind = Draw(3);
        SelectVehicle(kind);
        Frames();
        CVehicle& vehicle = *game->GetVehicleList().Find(kind);
        std::vector<STask> before = vehicle.GetTasks();
        if (vehicle.GetCurrent()) return;  // moving the task in hand re-plans it
        const int rows = int(before.size());
        if (rows < 2) return;
        const int from = Draw(rows), to = Draw(rows + 1);
        window->GetVehiclePanel().MoveStep(from, to);
        std::vector<STask> after = vehicle.GetTasks();
        const auto order = [](const STask& a, const STask& b) {
            return std::tie(a.type, a.territory, a.slot) < std::tie(b.type, b.territory, b.slot);
        };
        std::sort(before.begin(), before.end(), order);
        std::sort(after.begin(), after.end(), order);
        ASSERT_EQ(after, before) << from << " to " << to;
    }
    // The panel of the selected kind is open; the others are closed.
    void CheckPanels()
    {
        const int kind = game->GetGeoSelection().GetSelected().kind;
        const struct {
            CGUIToolControl* tool;
            int kind;
        } panels[] = {
            {window->GetTerritoryPanel().GetTool(), CGeoSelection::kTerritory},
            {window->GetVehiclePanel().GetTool(), CGeoSelection::kVehicle},
            {window->GetBasePanel().GetTool(), CGeoSelection::kHomeBase},
        };
        for (const auto& panel : panels) {
            if (panel.kind != kind) {
                ASSERT_TRUE(panel.tool->IsMinimized()) << panel.kind << " beside " << kind;
            }
        }
    }

    tvk::CRandomLcg random{152};
};

TEST_F(GeospherePanelsSoak, RandomSelectionsHooksAndPlansKeepThePanelsInStep)
{
    for (int mission = 0; mission < 3; ++mission) {
        CMission added;
        added.SetTerritoryOffs(mission);
        game->GetMissionList().PushBackQuiet(added);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        switch (Draw(4)) {
        case 0: Select(); break;
        case 1: RaiseHook(); break;
        case 2: ChangePlan(); break;
        default: MoveStep(); break;
        }
        if (HasFatalFailure()) return;
        Frames();
        CheckPanels();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
