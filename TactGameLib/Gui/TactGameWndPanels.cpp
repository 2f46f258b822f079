// The battle window's row of unit command panels: which units get panels
// and in which order, the modes each panel is asked for, the layout and
// the 200 ms slide.
#include <algorithm>
#include <vector>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "jrxkit/gui/base/GUICmdTarget.h"

namespace {

// Keeps one ordered list, panels, in step with the battle. SyncUnitPanels matches it position by
// position with the units that belong in the row, and SyncSelectionPanels marks the selected ones
// or, with nothing selected, appends the single enemy panel at the end. Changes to the list call
// LayoutUnitPanels, which works out where each panel should go; AnimateUnitPanels moves them there
// over several calls and applies the requested modes on arrival. Removed soldier panels wait
// hidden in pool for reuse.
constexpr int32_t kMindControlBit = CUnitPanel::kModeMindControl;
constexpr int32_t kMultiselection = CUnitPanel::kModeMultiselection;
constexpr int32_t kCurrentModes =
    CUnitPanel::kModePlanButtons | CUnitPanel::kModeLeftButtons | CUnitPanel::kModeRightButtons;

// {start x, gap, gap at the current panel} by panel count and mode.
struct SLayoutEntry {
    // currentGap applies on both sides of the current panel, gap between the others; a currentGap
    // of 0 leaves the space after the current panel to gap.
    int start, gap, currentGap;
};
// The row is the number of soldier panels, at most 7. The column is 0 without a current panel, 1
// with it first, 2 in the middle, 3 last, and 4 while the enemy panel is shown.
constexpr int kLayoutRows = 8, kLayoutModes = 5;
constexpr SLayoutEntry kLayout[kLayoutRows][kLayoutModes] = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{530, 0, 0}, {530, 0, 0}, {0, 0, 0}, {0, 0, 0}, {530, 0, 0}},
    {{420, 60, 0}, {420, 0, 60}, {0, 0, 0}, {420, 0, 60}, {420, 60, 0}},
    {{310, 60, 0}, {310, 60, 60}, {310, 0, 60}, {310, 60, 60}, {310, 60, 0}},
    {{200, 60, 0}, {200, 60, 60}, {200, 60, 60}, {200, 60, 60}, {200, 60, 0}},
    {{50, 60, 0}, {50, 60, 60}, {50, 60, 60}, {50, 60, 60}, {50, 50, 0}},
    {{20, 52, 0}, {52, 46, 54}, {20, 50, 55}, {20, 47, 55}, {10, 25, 0}},
    {{10, 20, 0}, {50, 10, 50}, {10, 10, 50}, {10, 10, 50}, {0, 0, 0}},
};

// The sort key of a unit in the row: its slot, or the slot it had before
// it was mind-controlled.
int32_t RowKey(const TactUnit& unit) { return unit.slot != -1 ? unit.slot : unit.mindControllInfo.slotIdBeforeMC; }

// A unit controlling another is left out even if it has a slot. A unit without a slot belongs only
// while it is mind-controlled and had a slot before.
bool BelongsInRow(const TactUnit& unit)
{
    const SMindControllInfo& mind = unit.mindControllInfo;
    if (mind.mindControllsUnit != -1) return false;
    return unit.slot != -1 || (mind.isMindControlledByUnit != -1 && mind.slotIdBeforeMC != -1);
}

}  // namespace

// Replaces the whole request, keeping only the mind control bit from the modes now applied; an
// extra of 0 thus strips everything else. The panel changes when ApplyRequestedModes runs.
void CTactGameWnd::RequestModes(CUnitPanel& panel, int32_t extra)
{
    panel.SetRequestedModes((panel.GetAppliedModes() & kMindControlBit) | extra);
}

// ---- list sync ----

void CTactGameWnd::SyncUnitPanels()
{
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    if (!units) return;
    std::vector<TactUnit*> shown;
    for (const auto& unit : units->GetUnits())
        if (unit && BelongsInRow(*unit)) shown.push_back(unit.get());
    // The stable sort keeps units with equal keys in UnitMng's order, so their panels do not swap
    // places from call to call.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TactUnit* a, const TactUnit* b) { return RowKey(*a) < RowKey(*b); });
    bool changed = false;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The enemy panel stands last, so reaching it means the soldiers need its position. With
        // two soldiers and the enemy at index 2, a third soldier drops the enemy and its own panel
        // lands at 2.
        if (i >= panels.size() || panels[i] == enemyInUse) {
            if (i < panels.size()) DropEnemyPanel();
            AddPanel(shown[i]);
            changed = true;
        } else if (panels[i]->GetUnit() != shown[i]) {
            // The selected look belongs to the panel, not the unit, and would pass to the wrong
            // soldier. With currentPanel cleared, SyncSelectionPanels sets it anew.
            ClearSelectionLook();
            panels[i]->ClearUnit();
            panels[i]->SetUnit(shown[i]);
            changed = true;
        }
    }
    // Runs from the back so that erasing shifts no entry still to be visited: five panels for
    // three units visits 4, then 3.
    for (size_t i = panels.size(); i-- > shown.size();)
        if (panels[i] != enemyInUse) RemovePanelAt(i), changed = true;
    if (changed) LayoutUnitPanels(true);
}

void CTactGameWnd::AddPanel(TactUnit* unit)
{
    CUnitPanel* panel = nullptr;
    if (!pool.empty()) {
        // A pooled panel was only hidden and is still a child of its parent, so only a fresh clone
        // needs AddChild.
        panel = pool.back();
        pool.pop_back();
    } else if (panelTemplate) {
        panel = static_cast<CUnitPanel*>(panelTemplate->Clone());
        CGUIWnd* parent = containerMain ? static_cast<CGUIWnd*>(containerMain) : this;
        parent->AddChild(panel, true);
    }
    if (!panel) return;
    panels.push_back(panel);
    panel->SetUnit(unit);
    panel->Show();
    // Must come before the layout, which takes the present position as the start of the slide: new
    // panels enter from the right.
    PlaceBeyondRightEdge(*panel);
    LayoutUnitPanels(true);
}

void CTactGameWnd::PlaceBeyondRightEdge(CUnitPanel& panel)
{
    panel.PlaceInfoAtX(GetAbsoluteX() + GetWidth());
    panel.PlaceInfoAtY(GetAbsoluteY() + GetHeight() - panel.GetInfoHeight());
}

void CTactGameWnd::RemovePanelAt(size_t index)
{
    if (index >= panels.size()) return;
    CUnitPanel* panel = panels[index];
    if (panel == currentPanel) {
        RequestModes(*panel, 0);
        currentPanel = nullptr;
        panel->SetSelected(false);
    }
    panel->ClearUnit();
    panel->Hide();
    // The enemy panel stays out of the pool, or AddPanel could hand it to a soldier while
    // ShowEnemyPanel still uses it.
    if (panel != enemyPanel) pool.push_back(panel);
    panels.erase(panels.begin() + std::ptrdiff_t(index));
    LayoutUnitPanels(true);
}

void CTactGameWnd::ShowEnemyPanel(TactUnit* unit)
{
    if (!enemyPanel) return;
    // Taking the panel out first keeps it from standing in the list twice.
    if (enemyInUse) DropEnemyPanel();
    // Set before the layout, which leaves this panel out of the soldier count and picks column 4
    // because of it.
    enemyInUse = enemyPanel;
    enemyPanel->Show();
    panels.push_back(enemyPanel);
    enemyPanel->SetUnit(unit);
    PlaceBeyondRightEdge(*enemyPanel);
    LayoutUnitPanels(true);
}

void CTactGameWnd::DropEnemyPanel()
{
    const auto found = std::find(panels.begin(), panels.end(), enemyInUse);
    if (found != panels.end()) RemovePanelAt(size_t(found - panels.begin()));
    enemyInUse = nullptr;
    // RemovePanelAt laid out the row while enemyInUse was still set, counting one soldier too few.
    // After dropping the enemy beside three soldiers it used row 2; this second pass uses row 3.
    LayoutUnitPanels(true);
}

void CTactGameWnd::ClearSelectionLook()
{
    for (CUnitPanel* panel : panels) {
        if (!panel->IsSelected()) continue;
        // Unlike RequestModes, this drops the mind control bit as well.
        panel->SetRequestedModes(0);
        panel->SetSelected(false);
    }
    currentPanel = nullptr;
}

// ---- selection sync ----

void CTactGameWnd::SyncSelectionPanels()
{
    if (!TactGame::Exists()) return;
    CSelection* selection = TactGame::GetSelection();
    UnitMng* units = TactGame::GetUnitMng();
    if (!selection || !units) return;
    if (selection->unitsIds.empty()) {
        ClearSelectionLook();
        TactUnit* enemy = units->GetUnit(units->selectedEnemyId);
        // Nothing happens while the same enemy stays selected, so its slide is not restarted on
        // each call.
        if (enemy && (!enemyInUse || enemyInUse->GetUnit() != enemy))
            ShowEnemyPanel(enemy);
        else if (!enemy && enemyInUse)
            DropEnemyPanel();
        return;
    }
    if (enemyInUse) DropEnemyPanel();
    TactUnit* main = selection->GetMainUnit();
    if (!main) return;
    CUnitPanel* mainPanel = nullptr;
    for (CUnitPanel* panel : panels) {
        if (!panel->GetUnit()) continue;
        if (panel->GetUnit() == main) mainPanel = panel;
        const bool selected = selection->IsSelected(panel->GetUnit()->id);
        // The current panel already has its modes requested; the others go through SetPanel on
        // every call.
        if (selected && panel == currentPanel) continue;
        SetPanel(*panel, selected, panel == currentPanel);
    }
    // SetPanel may have made the first selected panel current after the old one was deselected;
    // the main unit's panel takes over here.
    if (mainPanel && mainPanel != currentPanel) MakeCurrent(*mainPanel);
}

void CTactGameWnd::MakeCurrent(CUnitPanel& panel)
{
    panel.SetSelected(true);
    currentPanel = &panel;
    RequestModes(panel, kCurrentModes);
}

void CTactGameWnd::SetPanel(CUnitPanel& panel, bool selected, bool isCurrent)
{
    if (!selected) {
        RequestModes(panel, 0);
        // Clearing the pointer lets the next selected panel in the caller's loop become current.
        if (isCurrent) currentPanel = nullptr;
    }
    panel.SetSelected(selected);
    if (!selected) return;
    if (isCurrent || !currentPanel)
        MakeCurrent(panel);
    else
        RequestModes(panel, kMultiselection);
}

// ---- layout and slide ----

void CTactGameWnd::LayoutUnitPanels(bool forced)
{
    bool changed = false;
    // TakeLayoutChanged stands before the || so that every panel is asked, even after one has
    // reported a change.
    for (CUnitPanel* panel : panels) changed = panel->TakeLayoutChanged(true) || changed;
    if (!changed && !forced) return;
    const size_t count = panels.size() - (enemyInUse ? 1 : 0);
    layoutRow = int32_t(std::min<size_t>(count, kLayoutRows - 1));
    layoutMode = 0;
    if (enemyInUse)
        layoutMode = 4;
    else if (currentPanel && !panels.empty())
        layoutMode = panels.front() == currentPanel ? 1 : panels.back() == currentPanel ? 3 : 2;
    const SLayoutEntry& entry = kLayout[layoutRow][layoutMode];
    // The room before each panel: the start, then the gaps between them.
    std::vector<int> room(panels.size(), entry.start);
    int rooms = 0, widths = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        if (i > 0) {
            const bool nearCurrent =
                panels[i] == currentPanel || (panels[i - 1] == currentPanel && entry.currentGap != 0);
            // Row 3, column 2 is {310, 0, 60}: with the middle panel current, the rooms are 310,
            // 60 and 60.
            room[i] = nearCurrent ? entry.currentGap : entry.gap;
        }
        rooms += room[i];
        widths += panels[i]->GetInfoWidth();
    }
    // The table's rows are laid out for a wide window: where the row would
    // run past the window's right edge (six soldiers on a 4:3 screen), the
    // room shrinks alike before every panel so that the last one ends inside.
    const int spare = GetAbsoluteX() + GetWidth() - widths;
    // With rooms of 310, 60 and 60 (430 in all) and 215 to spare, they become 155, 30 and 30.
    // Negative spare counts as 0, leaving the panels edge to edge; rooms > 0 also guards the
    // division.
    if (rooms > 0 && spare < rooms)
        for (int& before : room) before = before * std::max(spare, 0) / rooms;
    slides.assign(panels.size(), SSlide{});
    int x = room.empty() ? 0 : room[0];
    for (size_t i = 0; i < panels.size(); ++i) {
        CUnitPanel& panel = *panels[i];
        if (i > 0) x += panels[i - 1]->GetInfoWidth() + room[i];
        // What the panel shows ends on the window's bottom edge; the panel's
        // rectangle comes in screen units.
        int occupied[4] = {0, 0, 0, 0};
        panel.GetOccupiedRect(occupied);
        // Offset of the visible part below the panel's own top. With the window's bottom at 768,
        // an offset of 20 and a height of 150, the panel's target y is 598.
        const int top = occupied[1] - panel.GetAbsoluteY();
        slides[i] = {panel.GetInfoAbsoluteX(), panel.GetAbsoluteY(), x,
                     GetAbsoluteY() + GetHeight() - top - occupied[3]};
    }
    // Zero starts the slide from wherever the panels are now, even in the middle of an earlier
    // one; a negative clock means at rest.
    slideClock = 0;
}

void CTactGameWnd::AnimateUnitPanels(int32_t guiTime)
{
    if (slideClock < 0) return;
    // A time earlier than lastGuiTime adds nothing, and the clock stops at kSlideMs, so panels
    // never move backwards or overshoot.
    slideClock = std::min(slideClock + std::max(guiTime - lastGuiTime, 0), kSlideMs);
    // The factor is one over the 200 ms duration and must change with kSlideMs: 50 ms gives 0.25,
    // a quarter of the way.
    const float slid = float(slideClock) * 0.005f;
    for (size_t i = 0; i < panels.size() && i < slides.size(); ++i) {
        const SSlide& slide = slides[i];
        panels[i]->PlaceInfoAtX(slide.startX + int(float(slide.targetX - slide.startX) * slid));
        // The panel's own y is absolute only below a parent at the window's top.
        const int y = slide.startY + int(float(slide.targetY - slide.startY) * slid);
        panels[i]->SetPosY(panels[i]->GetPosY() + y - panels[i]->GetAbsoluteY());
    }
    if (slideClock < kSlideMs) return;
    slideClock = -1;
    // Requested modes wait for the end of the slide. The clock is already at -1, so later calls
    // return at once until a new layout sets it to 0.
    for (CUnitPanel* panel : panels) panel->ApplyRequestedModes();
}
