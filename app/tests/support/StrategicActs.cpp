#include "app/tests/support/StrategicActs.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BaseMode.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/NoticeCheck.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace gametest {

CGUIControl* DrawnProjectHandle(const CGUIWnd* research)
{
    const auto* box = research ? dynamic_cast<const CGUIListBox*>(FindControl(research, "ListboxAvailable")) : nullptr;
    if (!box || box->IsHidden()) return nullptr;
    const int top = box->GetAbsoluteY(), bottom = top + box->GetHeight();
    for (int i = 0; i < box->GetItemCount(); ++i) {
        CGUIControl* row = box->GetItem(i);
        CGUIControl* handle = GetControl(row, "ControlItemAvailable");
        if (!row->IsHidden() && handle && row->GetAbsoluteY() >= top &&
            row->GetAbsoluteY() + row->GetHeight() <= bottom)
            return handle;
    }
    return nullptr;
}

namespace {

// A point of a slot frame of the base window that no other slot panel
// covers (the panels of neighbouring buildings overlap): on the face of a
// person who may work in `bay` but does not (`face` true), or on a free
// frame of `bay` (false). False when there is none.
bool SlotPoint(CGameWndManager& manager, const char* bay, bool face, std::array<int, 2>& point)
{
    constexpr int kSamples = 5;
    const auto* window = dynamic_cast<CBaseManagementWnd*>(manager.GetWindowByKind(2, true));
    CBasePlatBuilding* target = GBase()->FindBuilding(bay);
    if (!window || !target) return false;
    const auto inside = [](const CGUIWnd& control, int x, int y) {
        return x >= control.GetAbsoluteX() && x < control.GetAbsoluteX() + control.GetWidth() &&
               y >= control.GetAbsoluteY() && y < control.GetAbsoluteY() + control.GetHeight();
    };
    const auto uncovered = [&](const CGUIControl* own, const CGUIWnd& frame) {
        for (int i = 1; i < kSamples; ++i)
            for (int j = 1; j < kSamples; ++j) {
                const int x = frame.GetAbsoluteX() + frame.GetWidth() * i / kSamples;
                const int y = frame.GetAbsoluteY() + frame.GetHeight() * j / kSamples;
                bool covered = false;
                for (const CGUIControl* other : window->GetSlotPanels())
                    covered = covered || (other != own && !other->IsHidden() && inside(*other, x, y));
                if (!covered) {
                    point = {x, y};
                    return true;
                }
            }
        return false;
    };
    for (const CGUIControl* panel : window->GetSlotPanels()) {
        const CBasePlatBuilding* building = CBaseManagementWnd::PanelBuilding(panel);
        if (panel->IsHidden() || !building || (building == target) == face) continue;
        for (int slot = 0; slot < panel->GetChildCount() && slot < building->GetHumanSlotCount(); ++slot) {
            const auto* frame = dynamic_cast<const CGUIWnd*>(panel->GetChild(slot));
            const bool full = building->IsSlotFull(unsigned(slot));
            if (!frame || frame->IsHidden() || full != face) continue;
            if (face && !target->CanTakeUnit(int(building->GetSlotStratUnitId(unsigned(slot))))) continue;
            if (uncovered(panel, *frame)) return true;
        }
    }
    return false;
}

// The row of `list` (a control of `window`) that the player would pick for
// the building type `type`: shown, inside the list's visible area, its
// drawn name the type's name as the player reads it; null when none is.
CGUIControl* DrawnBuildingRow(const CGUIWnd* window, const char* list, const char* type)
{
    const auto* box = window ? dynamic_cast<const CGUIListBox*>(FindControl(window, list)) : nullptr;
    const CBuildingList* types = GetBuildingList();
    const SubBuilding* wanted = nullptr;
    for (int i = 0; types && types->GetItem(i); ++i)
        if (types->GetItem(i)->name == type) wanted = types->GetItem(i);
    if (!box || !wanted || box->IsHidden()) return nullptr;
    const int top = box->GetAbsoluteY(), bottom = top + box->GetHeight();
    for (int i = 0; i < box->GetItemCount(); ++i) {
        CGUIControl* row = box->GetItem(i);
        const CGUIWnd* name = FindControl(row, "LabelName");
        if (row->IsHidden() || !name || row->GetAbsoluteY() < top || row->GetAbsoluteY() + row->GetHeight() > bottom)
            continue;
        if (name->GetCaption().GetWide() == wanted->GetName().GetWide()) return row;
    }
    return nullptr;
}

// The face of a pedestal whose first cell is free, as the base view draws
// it: the place a player puts a building of the exterior on.
constexpr SPixel kFreePedestal = {166, 162, 158};
// Half the side of the square, in GUI units, that must show nothing but
// that face around the point the mouse goes to; half the side of the
// square around it in which the preview of the building stands (a
// platform's size), and the pixels of the face the preview must cover.
constexpr int kPedestalMargin = 10;
constexpr int kPreviewReach = 120;
constexpr int kPreviewPixels = 40;

// The square of half side `half` around the GUI point `at`.
std::array<int, 4> SquareAround(const std::array<int, 3>& at, int half)
{
    return {at[0] - half, at[1] - half, 2 * half, 2 * half};
}

// The point of the base window nearest its centre that lies well inside
// the drawn face of a free pedestal; {0, 0, 0} when none is drawn.
std::array<int, 3> FreePedestalPoint(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& base)
{
    constexpr int kStride = 37;
    const int centreX = base.GetAbsoluteX() + base.GetWidth() / 2;
    const int centreY = base.GetAbsoluteY() + base.GetHeight() / 2;
    const std::vector<std::array<int, 2>> face = screen.PointsNear(shot, base, kFreePedestal);
    std::array<int, 3> best = {0, 0, 0};
    long bestDistance = -1;
    for (size_t i = 0; i < face.size(); i += kStride) {
        const auto [x, y] = face[i];
        const long distance = long(x - centreX) * (x - centreX) + long(y - centreY) * (y - centreY);
        if (bestDistance >= 0 && distance >= bestDistance) continue;
        if (screen.CountApartIn(shot, SquareAround({x, y, 0}, kPedestalMargin), kFreePedestal) != 0) continue;
        best = {x, y, 1};
        bestDistance = distance;
    }
    return best;
}

}  // namespace

int PeopleIn(const char* building)
{
    const CBasePlatBuilding* found = GBase()->FindBuilding(building);
    int count = 0;
    for (int slot = 0; found && slot < found->GetHumanSlotCount(); ++slot) count += found->IsSlotFull(unsigned(slot));
    return count;
}

void ScriptATechnicianToTheBay(CPlayer& player)
{
    constexpr int kMoves = 8;
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    auto path = std::make_shared<std::array<int, 5>>();  // from x, y, to x, y, people before
    screen.Step("base window: a technician dragged onto a free Bay-c frame");
    screen.WaitFor([&manager] {
        std::array<int, 2> point;
        return SlotPoint(*manager, "Bay-c", true, point) && SlotPoint(*manager, "Bay-c", false, point);
    });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&manager, &screen, path] {
        std::array<int, 2> from, to;
        SlotPoint(*manager, "Bay-c", true, from);
        SlotPoint(*manager, "Bay-c", false, to);
        *path = {from[0], from[1], to[0], to[1], PeopleIn("Bay-c")};
        screen.PostMouseTo(from[0], from[1]);
    });
    screen.Then([&screen, path] { screen.PostLeftButton(true, (*path)[0], (*path)[1]); });
    screen.Then([&screen, path] { screen.PostLeftButton(false, (*path)[0], (*path)[1]); });
    for (int move = 1; move <= kMoves; ++move)
        screen.Then([&screen, path, move] {
            const std::array<int, 5>& p = *path;
            screen.PostMouseTo(p[0] + (p[2] - p[0]) * move / kMoves, p[1] + (p[3] - p[1]) * move / kMoves);
        });
    screen.Then([&screen, path] { screen.PostLeftButton(true, (*path)[2], (*path)[3]); });
    screen.Then([&screen, path] { screen.PostLeftButton(false, (*path)[2], (*path)[3]); });
    screen.WaitFor([path] { return PeopleIn("Bay-c") == (*path)[4] + 1; });
}

void ScriptAnExteriorBuilding(CPlayer& player, const char* type)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto base = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(2, true); };
    // The point, and the pixels around it not of the free face before the preview.
    auto at = std::make_shared<std::array<int, 3>>();

    screen.Step("base window: ButtonNew, the exterior list");
    player.Click(base, "ButtonNew");
    screen.WaitFor([] { return GBase()->GetMode().baseMode == CBaseMode::kPlatform; });
    player.Click(base, "TabExterior");
    screen.Step(std::string("base window: the type ") + type);
    screen.WaitFor([base, type] { return DrawnBuildingRow(base(), "ListboxExteriorBuildings", type) != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    screen.Click([base, type] { return DrawnBuildingRow(base(), "ListboxExteriorBuildings", type); });
    screen.WaitFor([] { return GBase()->GetMode().baseMode == CBaseMode::kPlacing; });
    screen.Step("base window: a free pedestal found in the drawn base");
    screen.Shoot("base_placing");
    screen.Check("base_placing", [&screen, base, at](const SScreenshot& shot) {
        *at = FreePedestalPoint(screen, shot, *base());
        ASSERT_EQ((*at)[2], 1) << "the base view draws a free pedestal";
        (*at)[2] = screen.CountApartIn(shot, SquareAround(*at, kPreviewReach), kFreePedestal);
    });
    screen.Then([&screen, at] { screen.PostMouseTo((*at)[0], (*at)[1]); });
    player.Frames(CPlayer::kRestFrames);
    screen.Step("base window: the building's preview drawn on the pedestal");
    screen.Shoot("base_preview");
    screen.Check("base_preview", [&screen, at](const SScreenshot& shot) {
        EXPECT_GE(screen.CountApartIn(shot, SquareAround(*at, kPreviewReach), kFreePedestal) - (*at)[2], kPreviewPixels)
            << "the preview covers part of the free pedestal";
    });
    screen.Step("base window: the click on the pedestal");
    screen.Then([&screen, at] { screen.PostClick((*at)[0], (*at)[1]); });
    screen.WaitFor(
        [type] { return GBase()->GetBuildingCount(type, CBasePlatBuilding::emInConstruction, false, false) > 0; });
    player.Frames(CPlayer::kRestFrames);
    screen.Shoot("base_placed");
    screen.Check("base_placed", [&screen, &manager, base, at](const SScreenshot& shot) {
        constexpr int kSide = 2 * kPedestalMargin;
        EXPECT_GT(screen.CountApartIn(shot, SquareAround(*at, kPedestalMargin), kFreePedestal), kSide * kSide / 4)
            << "the pedestal is drawn as taken";
        EXPECT_EQ(NoticeFault(screen, shot, *manager, *base(), "ID_NOTICE_BUILDING_PLACED"), "")
            << "the placing is confirmed";
    });
}

}  // namespace gametest
