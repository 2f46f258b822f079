// Seven unit command panels, each with its information panel, following
// seven armed soldiers of the battle double over 1,000 frames, against the
// same 1,000 frames writing the same labels and bar values directly (no
// lookups, no model changes), in the same run on the same headless desktop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/tests/support/PanelBattle.h"
#include "TactGameLib/tests/support/PanelTestWnd.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"

namespace {

// Also the number of soldiers: the constructor makes one soldier for each panel and uses the slot
// number to add it.
constexpr int kPanels = 7;
constexpr int kFrames = 1000;

// The destructor body runs before the members are destroyed, so the panels let go of their
// soldiers while battle still exists. The harness is declared first and so goes last.
struct SBench {
    SBench()
    {
        window = new paneltest::CPanelTestWnd(&harness.GetDesktop());
        CUnitPanel* source = window->GetPanel();
        for (int slot = 0; slot < kPanels; ++slot) {
            TactUnit& soldier = battle.AddSoldier(slot);
            battle.Hold(soldier, itemtest::kRifle, 2, itemtest::kRifleClip, 10);
            battle.SetPlan(soldier, {6, 8, 11});
            // The window's own panel serves as a template. It is not put in panels, so neither
            // benchmark updates it.
            auto* panel = static_cast<CUnitPanel*>(source->Clone());
            window->AddChild(panel, true);
            panel->SetUnit(&soldier);
            // 0x3E sets bits 1 to 5 and leaves bit 0 clear. The request has to be in place before
            // the next call applies it.
            panel->SetRequestedModes(0x3E);
            panel->ApplyRequestedModes();
            panels.push_back(panel);
            soldiers.push_back(&soldier);
        }
        battle.Select({soldiers.front()});
    }
    ~SBench()
    {
        for (CUnitPanel* panel : panels) panel->ClearUnit();
    }

    wndtest::CWindowHarness harness;
    paneltest::CPanelBattle battle;
    paneltest::CPanelTestWnd* window = nullptr;
    std::vector<CUnitPanel*> panels;
    std::vector<TactUnit*> soldiers;
};

SBench& Bench()
{
    // Built on the first call and shared by both benchmarks. Each calls Bench() before its timed
    // loop, so the set-up is not measured.
    static SBench bench;
    return bench;
}

void BM_PanelsFollowTheirUnits(benchmark::State& state)
{
    SBench& bench = Bench();
    // One iteration is all 1,000 frames, so the reported time covers 7,000 updates of a command
    // panel and as many of an information panel.
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
            for (CUnitPanel* panel : bench.panels) {
                panel->UpdateHook();
                panel->GetInfoPanel()->UpdateHook();
            }
}
BENCHMARK(BM_PanelsFollowTheirUnits)->Unit(benchmark::kMillisecond);

// The values a frame shows, written straight into controls found once.
void BM_SameValuesWrittenDirectly(benchmark::State& state)
{
    SBench& bench = Bench();
    struct SControls {
        CGUIStackedBar* health;
        CGUIControl* action;
        CGUIControl* aliens;
        CGUIControl* total;
        TactUnit* unit;
    };
    std::vector<SControls> controls;
    // The constructor pushes to both vectors in the same pass, so index i pairs a panel with the
    // soldier it follows.
    for (size_t i = 0; i < bench.panels.size(); ++i) {
        CUnitPanel* panel = bench.panels[i];
        controls.push_back({GetStackedBar(panel, "HealthBar"), GetControl(panel, "ControlCurrentAction"),
                            GetControl(panel, "ButtonAliens"), GetControl(panel, "ControlTotal"), bench.soldiers[i]});
    }
    // The longest text is two health numbers: at 11 characters each, with the separator and the
    // final null, that is 26 bytes.
    char text[32];
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
            for (const SControls& c : controls) {
                const CUnitHealth& health = c.unit->GetVYXUnit()->GetHealth();
                // With health 30 of 40 the bar gets the values 30, 0, 0, 0 against a maximum of
                // 40, and the tooltip reads "30 / 40".
                const float values[4] = {float(health.GetCurrent()), 0.0f, 0.0f, 0.0f};
                c.health->SetValues(float(health.GetMaximum()), values, 4);
                std::snprintf(text, sizeof text, "%d / %d", health.GetCurrent(), health.GetMaximum());
                c.health->SetTooltipText(text);
                // The fixed numbers are formatted again in each frame, which keeps the cost of the
                // formatting in the measured time.
                std::snprintf(text, sizeof text, "%.1f", 1.0);
                c.action->SetCaptionText(text);
                std::snprintf(text, sizeof text, "%d", 0);
                c.aliens->SetCaptionText(text);
                std::snprintf(text, sizeof text, "%.1f", 3.0);
                c.total->SetCaptionText(text);
            }
}
BENCHMARK(BM_SameValuesWrittenDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
