#include "app/tests/support/StrategicActs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BaseMode.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/NoticeCheck.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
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

void ScriptAWorkerToTheBay(CPlayer& player, const char* bay)
{
    constexpr int kMoves = 8;
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    auto path = std::make_shared<std::array<int, 5>>();  // from x, y, to x, y, people before
    screen.Step(std::string("base window: a technician dragged onto a free ") + bay + " frame");
    screen.WaitFor([&manager, bay] {
        std::array<int, 2> point;
        return SlotPoint(*manager, bay, true, point) && SlotPoint(*manager, bay, false, point);
    });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&manager, &screen, path, bay] {
        std::array<int, 2> from, to;
        SlotPoint(*manager, bay, true, from);
        SlotPoint(*manager, bay, false, to);
        *path = {from[0], from[1], to[0], to[1], PeopleIn(bay)};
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
    screen.WaitFor([path, bay] { return PeopleIn(bay) == (*path)[4] + 1; });
}

namespace {

constexpr const char* kTerritoryActions[] = {"ButtonTerritoryAction1", "ButtonTerritoryAction2",
                                             "ButtonTerritoryAction3", "ButtonTerritoryAction4",
                                             "ButtonTerritoryAction5"};

bool Shown(const CGUIWnd* window) { return window && !window->IsHidden(); }

// The territory panel's enabled action button whose drawn caption reads
// `caption`, or null.
const CGUIWnd* TerritoryAction(const CGUIWnd* globe, const std::string& caption)
{
    const CGUIWnd* panel = Shown(globe) ? FindControl(globe, "ControlTerritory") : nullptr;
    if (!Shown(panel)) return nullptr;
    for (const char* name : kTerritoryActions) {
        const CGUIWnd* button = FindControl(panel, name);
        if (Shown(button) && !button->IsDisabled() && DrawnText(button) == caption) return button;
    }
    return nullptr;
}

}  // namespace

void ScriptAStationOrderedOnTheBasesLand(CPlayer& player, const std::string& caption, const std::string& name)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto overview = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(mwsOverview, true); };
    auto row = std::make_shared<std::array<int, 2>>();

    screen.Step(name + ": the overview, the base's land chosen in the list of territories", 3000);
    player.Click(globe, "ButtonOverview");
    screen.WaitFor([overview, row] {
        const auto* list = Shown(overview())
                               ? dynamic_cast<const CGUIListBox*>(FindControl(overview(), "ListboxTerritories"))
                               : nullptr;
        const CTerritory* home =
            GStratGame()->GetTerritoryList().Get(GStratGame()->GetTerritorySetup().GetPlayerBeginTerritory());
        for (int i = 0; list && home && i < list->GetItemCount(); ++i) {
            const CGUIControl* item = list->GetItem(i);
            if (!item || item->IsHidden() || GetListRowValue(*item) != int(home->GetOffs())) continue;
            *row = {item->GetAbsoluteX() + item->GetWidth() / 2, item->GetAbsoluteY() + item->GetHeight() / 2};
            return true;
        }
        return false;
    });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, row] { screen.PostMouseTo((*row)[0], (*row)[1]); });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, row] { screen.PostClick((*row)[0], (*row)[1]); });
    player.Frames(CPlayer::kRestFrames);
    player.Click(overview, "ButtonGlobe");
    screen.WaitFor([globe] { return Shown(globe()); });

    screen.Step(name + ": the territory panel's button \"" + caption + "\" pressed where it is drawn", 3000);
    screen.WaitFor([globe, caption] { return TerritoryAction(globe(), caption) != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    player.Keep(name + "_territory_panel", globe, "ControlTerritory");
    screen.Click([globe, caption] { return TerritoryAction(globe(), caption); });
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

namespace {

constexpr int kManufactureWindowKind = 5, kSquadsWindowKind = 8, kEquipmentWindowKind = 9;
// The frames between two clicks of the reinforcement, and the clicks it
// may take before it gives up on a soldier or a member.
constexpr int kReinforceFrames = 10;
constexpr int kClicksPerPerson = 4;
// The frames a window switch may take.
constexpr int kOpenFrames = 60;
// Where a picture is taken from its top left corner, and how far inside a
// grid it is put down, so that its top left cell lands on the grid's first.
constexpr int kGrip = 6;
constexpr int kInset = 3;

CUnitSquad* ActiveSquad()
{
    CUnitSquadMng* squads = GSquads();
    return squads ? squads->GetUnitSquad(squads->GetActiveSquadIndex()) : nullptr;
}

// A strategic window of the kind while it is shown, found anew each frame:
// the manager makes it when it first opens.
template <typename Window>
Window* ShownWindow(CGameWndManager* manager, int kind)
{
    auto* window = dynamic_cast<Window*>(manager->GetWindowByKind(kind, true));
    return window && !window->IsHidden() ? window : nullptr;
}

void ClickTheMiddleOf(CGameScreen& screen, const CGUIWnd& control)
{
    screen.PostClick(control.GetAbsoluteX() + control.GetWidth() / 2, control.GetAbsoluteY() + control.GetHeight() / 2);
}

// A picture picked up in the squads window is dropped on the squad list's
// empty part, which is the window's background: the soldier leaves the squad.
void DropOnTheSquadListsEmptyPart(CGameScreen& screen, const CSquadsWnd& window)
{
    const CGUIListBox& list = *window.listSquads;
    screen.PostClick(list.GetAbsoluteX() + list.GetWidth() / 2, list.GetAbsoluteY() + list.GetHeight() - kGrip);
}

// A soldier of the barracks who may join `squad`: a person of the base, not
// a robot, not badly wounded and not in the squad.
bool MayJoin(const CUnitSquad& squad, int index)
{
    const CVYXUnit* unit = GBarracks()->Get(index);
    const CStratBarracks* people = GStratBarracks();
    return unit && people && people->FindByVyxUnitId(index) != -1 && unit->IsSoldier() && !unit->IsRobot() &&
           !unit->GetHealth().IsBadlyWounded() && !squad.HasUnitWithUnitId(index);
}

int SoldierToAdd(const CUnitSquad& squad, const std::map<int, int>& clicks, int freeSeats)
{
    if (squad.GetSize() >= CUnitSquad::kMaxMembers - freeSeats) return -1;
    for (int i = 0; i < GBarracks()->Size(); ++i) {
        const auto tried = clicks.find(i);
        if (MayJoin(squad, i) && (tried == clicks.end() || tried->second < kClicksPerPerson)) return i;
    }
    return -1;
}

// The slot index of a member of the active squad without a weapon, -1 when
// every member has one (or was tried often enough).
int MemberToEquip(const std::map<int, int>& clicks)
{
    const CUnitSquad* squad = ActiveSquad();
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        if (!member || !member->GetInventory()) continue;
        const auto tried = clicks.find(member->GetSlotIndex());
        if (tried != clicks.end() && tried->second >= 2 * kClicksPerPerson) continue;
        if (!member->HasWeapon()) return member->GetSlotIndex();
    }
    return -1;
}

// The slot container of the active squad's row at `slot`.
const CGUIWnd* SquadSlot(const CSquadsWnd& window, int slot)
{
    const int active = GSquads()->GetActiveSquadIndex();
    for (int i = 0; window.listSquads && i < window.listSquads->GetItemCount(); ++i) {
        CGUIControl* row = window.listSquads->GetItem(i);
        if (!row || GetListRowValue(*row) != active) continue;
        CGUIControl* containers = GetControl(row, "ContainerSquadUnits");
        for (int j = 0; containers && j < containers->GetChildCount(); ++j) {
            auto* container = dynamic_cast<CGUIControl*>(containers->GetChild(j));
            if (container && GetListRowValue(*container) == slot) return container;
        }
    }
    return nullptr;
}

// The middle of a slot's unit picture: the slot's left half, above its
// readiness label.
std::array<int, 2> UnitPlace(const CGUIWnd& slot)
{
    return {slot.GetAbsoluteX() + slot.GetWidth() / 4, slot.GetAbsoluteY() + slot.GetHeight() / 3};
}

// One right click on the member's slot opens him in the equipment window.
// The squads window stays shown for a few frames while that window comes,
// and a second click would reach it: none is given until they have passed.
bool OpenedInTheEquipmentWindow(CGameScreen& screen, const CSquadsWnd& window, int member, int frames, int& opened)
{
    const CGUIWnd* slot = SquadSlot(window, member);
    if (!slot || frames < opened + kOpenFrames) return false;
    const std::array<int, 2> at = UnitPlace(*slot);
    screen.PostRightClick(at[0], at[1]);
    opened = frames;
    return true;
}

// The drawn picture of the unit `index` in one of the window's unit lists,
// or null; `scroll` is then the wheel's notches that bring a row of the
// unit's list that lies outside the list's view into it (0 for none).
const CGUIWnd* DrawnUnitPicture(const CSquadsWnd& window, int index, const CGUIListBox*& list, int& scroll)
{
    scroll = 0;
    for (const CGUIListBox* box : {window.listSoldiers, window.listAliens}) {
        list = box;
        if (!box || box->IsHidden()) continue;
        const int top = box->GetAbsoluteY(), bottom = top + box->GetHeight();
        for (int i = 0; i < box->GetItemCount(); ++i) {
            CGUIControl* row = box->GetItem(i);
            const CGUIControl* picture = row ? GetControl(row, "ControlUnit") : nullptr;
            if (!picture || GetListRowValue(*picture) != index) continue;
            if (!row->IsHidden() && row->GetAbsoluteY() >= top && row->GetAbsoluteY() + row->GetHeight() <= bottom)
                return picture;
            scroll = row->IsHidden() || row->GetAbsoluteY() >= top ? -1 : 1;
            return nullptr;
        }
    }
    list = nullptr;
    return nullptr;
}

// The drawn picture in one of the equipment window's store lists (its items
// or its add-ons, where the magazines of a category's weapons are listed) of
// an item that `test` accepts.
const CGUIWnd* DrawnStorePicture(const CGUIWnd& window, const std::function<bool(const CItem&)>& test,
                                 const char* listName = "ListboxItems", const char* pictureName = "ControlItemPic")
{
    const auto* list = dynamic_cast<const CGUIListBox*>(FindControl(&window, listName));
    if (!list || list->IsHidden()) return nullptr;
    const int top = list->GetAbsoluteY(), bottom = top + list->GetHeight();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        const CGUIControl* picture = row ? GetControl(row, pictureName) : nullptr;
        const CItem* item = picture ? RegisteredItem(GetListRowValue(*picture)) : nullptr;
        if (item && !row->IsHidden() && !picture->IsHidden() && row->GetAbsoluteY() >= top &&
            row->GetAbsoluteY() + row->GetHeight() <= bottom && test(*item))
            return picture;
    }
    return nullptr;
}

// The first shown grid of the member's inventory of the kind `kind`.
const CGUIWnd* Grid(const CGUIWnd& window, const Inventory& inventory, std::initializer_list<int> kinds)
{
    for (const int kind : kinds)
        for (int i = 0; i < inventory.GetSlotCount(); ++i) {
            const InventorySlot* slot = inventory.GetSlot(i);
            if (!slot || slot->GetKind() != kind || !slot->GetTemplate()) continue;
            const CGUIWnd* grid = FindControl(&window, slot->GetTemplate()->name.CStr());
            if (grid && !grid->IsHidden()) return grid;
        }
    return nullptr;
}

}  // namespace

bool SquadToReinforce(int freeSeats)
{
    const CUnitSquad* squad = ActiveSquad();
    return squad && (SoldierToAdd(*squad, {}, freeSeats) >= 0 || MemberToEquip({}) >= 0);
}

int FreeSeatsFor(const CMissionListItem& mission) { return BringsAPersonHome(mission) ? 1 : 0; }

bool SquadFillsTheSeats(int freeSeats)
{
    const CUnitSquad* squad = ActiveSquad();
    return freeSeats > 0 && squad && squad->GetSize() > CUnitSquad::kMaxMembers - freeSeats;
}

void ScriptAMemberLeftHome(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto squads = [&manager] { return ShownWindow<CSquadsWnd>(manager, kSquadsWindowKind); };
    screen.Step("the squads window: the last member to join left at home", 3000);
    player.ClickUntil(globe, "ButtonSquads", [squads] { return squads() != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    auto frames = std::make_shared<int>(0);
    auto clicks = std::make_shared<int>(0);
    const int members = ActiveSquad() ? ActiveSquad()->GetSize() : 0;
    // His picture picked up from his slot and dropped on the squad list's
    // empty part, which is the window's background.
    screen.WaitFor([&screen, squads, frames, clicks, members] {
        CSquadsWnd* window = squads();
        const CUnitSquad* squad = ActiveSquad();
        if (!window || !squad || squad->GetSize() < members || *clicks > kClicksPerPerson) return true;
        if (++*frames % kReinforceFrames != 0) return false;
        ++*clicks;
        if (window->GetDraggedControl()) {
            DropOnTheSquadListsEmptyPart(screen, *window);
            return false;
        }
        int last = -1;
        for (int i = 0; i < squad->GetSize(); ++i)
            if (const CUnitSquadUnit* member = squad->GetSquadUnit(i)) last = std::max(last, member->GetSlotIndex());
        if (const CGUIWnd* slot = last >= 0 ? SquadSlot(*window, last) : nullptr) {
            const std::array<int, 2> at = UnitPlace(*slot);
            screen.PostClick(at[0], at[1]);
        }
        return false;
    });
    player.Click([squads]() -> CGUIWnd* { return squads(); }, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

void ScriptTheSquadReinforced(CPlayer& player, int freeSeats)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto squads = [&manager] { return ShownWindow<CSquadsWnd>(manager, kSquadsWindowKind); };
    const auto equipment = [&manager] { return ShownWindow<CEquipmentWnd>(manager, kEquipmentWindowKind); };
    const auto clickAtUnitPlace = [&screen](const CGUIWnd& slot) {
        const std::array<int, 2> at = UnitPlace(slot);
        screen.PostClick(at[0], at[1]);
    };
    const auto clickAt = [&screen](const CGUIWnd& control) { ClickTheMiddleOf(screen, control); };
    screen.Step("the squads window: the squad reinforced", 6000);
    // Clicked again while the window does not come: a message the globe
    // shows as the click arrives takes it.
    player.ClickUntil(globe, "ButtonSquads", [squads] { return squads() != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    auto frames = std::make_shared<int>(0);
    auto joins = std::make_shared<std::map<int, int>>();
    screen.WaitFor([&screen, squads, clickAt, clickAtUnitPlace, frames, joins, freeSeats] {
        CSquadsWnd* window = squads();
        CUnitSquad* squad = ActiveSquad();
        if (!window || !squad) return true;
        if (++*frames % kReinforceFrames != 0) return false;
        if (window->GetDraggedControl()) {
            for (int slot = 0; slot < CUnitSquad::kMaxMembers; ++slot)
                if (!squad->HasUnitWithSlot(slot))
                    if (const CGUIWnd* free = SquadSlot(*window, slot)) {
                        clickAtUnitPlace(*free);
                        return false;
                    }
            return false;
        }
        const int soldier = SoldierToAdd(*squad, *joins, freeSeats);
        if (soldier < 0) return true;
        ++(*joins)[soldier];
        const CGUIListBox* list = nullptr;
        int scroll = 0;
        const CGUIWnd* picture = DrawnUnitPicture(*window, soldier, list, scroll);
        if (picture)
            clickAt(*picture);
        else if (list && scroll != 0)
            screen.PostWheel(scroll, list->GetAbsoluteX() + list->GetWidth() / 2,
                             list->GetAbsoluteY() + list->GetHeight() / 2);
        return false;
    });
    screen.Step("the squad's members armed in the equipment window", 12000);
    auto arms = std::make_shared<std::map<int, int>>();
    auto member = std::make_shared<int>(-1);
    auto opened = std::make_shared<int>(-kOpenFrames);
    screen.WaitFor([&screen, squads, equipment, clickAt, frames, arms, member, opened] {
        if (++*frames % kReinforceFrames != 0) return false;
        if (CSquadsWnd* window = squads()) {
            *member = MemberToEquip(*arms);
            if (*member < 0) return true;
            if (OpenedInTheEquipmentWindow(screen, *window, *member, *frames, *opened)) ++(*arms)[*member];
            return false;
        }
        CEquipmentWnd* window = equipment();
        if (!window) return false;
        const CUnitSquad* squad = ActiveSquad();
        const CUnitSquadUnit* equipped = squad ? squad->GetSquadUnitBySlot(*member) : nullptr;
        const Inventory* inventory = equipped ? equipped->GetInventory() : nullptr;
        const CVYXUnit* unit = equipped ? equipped->GetUnit() : nullptr;
        const bool done = !inventory || !unit || equipped->HasWeapon() || (*arms)[*member] >= 2 * kClicksPerPerson;
        if (done) {
            if (const CGUIWnd* back = FindControl(window, "ButtonSquads")) clickAt(*back);
            return false;
        }
        ++(*arms)[*member];
        if (window->GetDraggedControl()) {
            const CGUIWnd* grid = Grid(*window, *inventory, {InventorySlot::kMainHand, InventorySlot::kDoubleHand});
            if (grid) screen.PostClick(grid->GetAbsoluteX() + kGrip + kInset, grid->GetAbsoluteY() + kGrip + kInset);
            return false;
        }
        const CGUIWnd* picture = DrawnStorePicture(*window, [unit](const CItem& item) {
            return item.IsWeapon() && !item.IsAmmo() && unit->CanUseItem(&item, true);
        });
        if (picture) screen.PostClick(picture->GetAbsoluteX() + kGrip, picture->GetAbsoluteY() + kGrip);
        return false;
    });
    // A member the store has no weapon for is taken out again, his picture
    // dropped on the squad list's empty part, which is the window's
    // background: an unarmed member would keep the squad from flying.
    screen.Step("the members left unarmed taken out of the squad", 3000);
    screen.WaitFor([squads] { return squads() != nullptr; });
    auto leaving = std::make_shared<int>(0);
    screen.WaitFor([&screen, squads, clickAtUnitPlace, frames, leaving] {
        CSquadsWnd* window = squads();
        const CUnitSquad* squad = ActiveSquad();
        if (!window || !squad) return true;
        if (++*frames % kReinforceFrames != 0) return false;
        if (window->GetDraggedControl()) {
            DropOnTheSquadListsEmptyPart(screen, *window);
            return false;
        }
        for (int i = 0; i < squad->GetSize(); ++i) {
            const CUnitSquadUnit* member = squad->GetSquadUnit(i);
            if (!member || member->HasWeapon()) continue;
            if (++*leaving > kClicksPerPerson * CUnitSquad::kMaxMembers) return true;
            if (const CGUIWnd* slot = SquadSlot(*window, member->GetSlotIndex())) clickAtUnitPlace(*slot);
            return false;
        }
        return true;
    });
    player.Click([squads]() -> CGUIWnd* { return squads(); }, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

namespace {

// The spare magazines a player packs for each weapon a soldier carries.
constexpr int kSpareMagazines = 2;
// The right clicks on the store's magazines one member may take, and the
// store's categories (two radio groups of four) the window goes through
// looking for them.
constexpr int kKitClicksPerMember = 12;
constexpr int kStoreCategories = 16;
constexpr int kCategoryRadios = 4;

std::vector<const CItem*> CarriedItems(const Inventory& inventory)
{
    std::vector<const CItem*> carried;
    for (int s = 0; s < inventory.GetSlotCount(); ++s) {
        const InventorySlot* slot = inventory.GetSlot(s);
        for (int k = 0; slot && k < slot->GetItemCount(); ++k)
            if (const CItem* item = slot->GetPlacedItem(k); item && item->GetTemplate()) carried.push_back(item);
    }
    return carried;
}

// The magazines (by item template) the member is short of: those that a
// weapon he carries takes, for which he carries fewer than two spare.
std::set<int> MagazinesWanted(const CUnitSquadUnit& member)
{
    std::set<int> wanted;
    const Inventory* inventory = member.GetInventory();
    if (!inventory) return wanted;
    const std::vector<const CItem*> carried = CarriedItems(*inventory);
    for (const CItem* weapon : carried) {
        if (!weapon->IsWeapon() || weapon->IsAmmo() || weapon->IsSelfAmmo()) continue;
        int spare = 0;
        for (const CItem* other : carried)
            spare += other != weapon && other->IsAmmo() && !other->IsWeapon() &&
                     weapon->weapon.AcceptsAmmoTemplate(other->GetTemplateIndex());
        if (spare >= kSpareMagazines) continue;
        std::vector<SubWeaponAmmo> records;
        weapon->weapon.GetAmmoRecords(records);
        for (const SubWeaponAmmo& record : records) wanted.insert(record.ammoITIndex);
    }
    return wanted;
}

// The slot index of a member of the active squad short of magazines that
// has not had his clicks yet, -1 for none.
int MemberToKit(const std::map<int, int>& clicks)
{
    const CUnitSquad* squad = ActiveSquad();
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        if (!member || MagazinesWanted(*member).empty()) continue;
        const auto tried = clicks.find(member->GetSlotIndex());
        if (tried == clicks.end() || tried->second < kKitClicksPerMember) return member->GetSlotIndex();
    }
    return -1;
}

// The store's full magazines of the templates `wanted`.
int StoreMagazines(const std::set<int>& wanted)
{
    const Store* store = GStore();
    int count = 0;
    for (int i = 0; store && i < store->Size(); ++i) {
        const CItem* item = store->GetItem(i);
        const StoreItem* entry = store->GetStoreItem(i);
        if (item && entry && !entry->isWaste && item->IsAmmo() && wanted.count(item->GetTemplateIndex()))
            count += entry->count;
    }
    return count;
}

// The magazines the squad is short of, by the first magazine each weapon
// takes (its own kind, which the workshop makes): two spare for each
// weapon, less what the member carries for it.
std::map<int, int> MagazinesShort()
{
    std::map<int, int> wanting;
    const CUnitSquad* squad = ActiveSquad();
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        const Inventory* inventory = member ? member->GetInventory() : nullptr;
        if (!inventory) continue;
        const std::vector<const CItem*> carried = CarriedItems(*inventory);
        for (const CItem* weapon : carried) {
            if (!weapon->IsWeapon() || weapon->IsAmmo() || weapon->IsSelfAmmo()) continue;
            int spare = 0;
            for (const CItem* other : carried)
                spare += other != weapon && other->IsAmmo() && !other->IsWeapon() &&
                         weapon->weapon.AcceptsAmmoTemplate(other->GetTemplateIndex());
            std::vector<SubWeaponAmmo> records;
            weapon->weapon.GetAmmoRecords(records);
            if (spare < kSpareMagazines && !records.empty())
                wanting[records.front().ammoITIndex] += kSpareMagazines - spare;
        }
    }
    return wanting;
}

// The pieces of the item template `index` the workshops' queues still make.
int PiecesOrdered(int index)
{
    const CManufactureManager* manufacture = GManufactureManager();
    int pieces = 0;
    for (size_t g = 0; manufacture && g < manufacture->groups.size(); ++g)
        for (const auto& order : manufacture->groups[g].queue)
            if (order && order->itemOffs == index) pieces += order->GetRemainingQuantity();
    return pieces;
}

}  // namespace

std::map<int, int> MagazinesToOrder()
{
    std::map<int, int> orders;
    for (const auto& [index, wanted] : MagazinesShort())
        if (const int more = wanted - PiecesOrdered(index); more > 0) orders[index] = more;
    return orders;
}

void ScriptTheMagazinesOrdered(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto manufacture = [&manager] { return ShownWindow<CManufactureWnd>(manager, kManufactureWindowKind); };
    const auto clickAt = [&screen](const CGUIWnd& control) { ClickTheMiddleOf(screen, control); };
    screen.Step("the manufacture window: the magazines the store lacks ordered", 6000);
    player.ClickUntil(globe, "ButtonManufacture", [manufacture] { return manufacture() != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    auto frames = std::make_shared<int>(0);
    auto category = std::make_shared<int>(0);
    auto clicks = std::make_shared<int>(0);
    screen.WaitFor([&screen, manufacture, clickAt, frames, category, clicks] {
        if (++*frames % kReinforceFrames != 0) return false;
        CManufactureWnd* window = manufacture();
        const std::map<int, int> orders = MagazinesToOrder();
        if (!window || orders.empty() || *category >= kStoreCategories || *clicks >= kKitClicksPerMember) return true;
        // A right click on the catalogue's drawn picture orders one piece;
        // a picture the base cannot make now is drawn disabled and takes none.
        for (const char* listName : {"ListboxAddons", "ListboxItems"}) {
            const auto* list = dynamic_cast<const CGUIListBox*>(FindControl(window, listName));
            if (!list || list->IsHidden()) continue;
            const int top = list->GetAbsoluteY(), bottom = top + list->GetHeight();
            for (int i = 0; i < list->GetItemCount(); ++i) {
                CGUIControl* row = list->GetItem(i);
                const CGUIControl* picture = row ? GetControl(row, "ControlItemPic") : nullptr;
                if (!picture || row->IsHidden() || picture->IsHidden() || picture->IsDisabled() ||
                    row->GetAbsoluteY() < top || row->GetAbsoluteY() + row->GetHeight() > bottom ||
                    !orders.count(GetListRowValue(*picture)))
                    continue;
                ++*clicks;
                screen.PostRightClick(picture->GetAbsoluteX() + picture->GetWidth() / 2,
                                      picture->GetAbsoluteY() + picture->GetHeight() / 2);
                return false;
            }
        }
        const int first = *category / kCategoryRadios, second = *category % kCategoryRadios;
        const auto radio = [](CGUIRadioButton* group, int index) -> CGUIWnd* {
            return group && index < group->GetChildCount() ? dynamic_cast<CGUIWnd*>(group->GetChild(index)) : nullptr;
        };
        CGUIWnd* firstRadio = radio(window->radioFirstSort, first);
        CGUIWnd* secondRadio = radio(window->radioSecondSort, second);
        if (!firstRadio || firstRadio->IsHidden() || firstRadio->IsDisabled())
            *category = (first + 1) * kCategoryRadios;
        else if (window->radioFirstSort->GetCheckedIndex() != first)
            clickAt(*firstRadio);
        else if (!secondRadio || secondRadio->IsHidden() || secondRadio->IsDisabled())
            ++*category;
        else if (window->radioSecondSort->GetCheckedIndex() != second)
            clickAt(*secondRadio);
        else
            ++*category;
        return false;
    });
    screen.Then([] {
        const CItemTemplateList* templates = GetItemTemplateList();
        for (const auto& [index, pieces] : MagazinesShort()) {
            const SubItemTemplate* magazine = templates ? templates->GetItem(index) : nullptr;
            std::fprintf(stderr, "campaign: the squad's %s: %d short, %d ordered\n",
                         magazine ? magazine->name.CStr() : "?", pieces, PiecesOrdered(index));
        }
    });
    player.Click([manufacture]() -> CGUIWnd* { return manufacture(); }, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

std::vector<int> SquadKitState()
{
    std::vector<int> state;
    const CUnitSquad* squad = ActiveSquad();
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        if (!member) continue;
        const std::set<int> wanted = MagazinesWanted(*member);
        state.insert(state.end(), {member->GetUnitId(), int(wanted.size()), StoreMagazines(wanted)});
    }
    return state;
}

bool SquadToKit()
{
    const CUnitSquad* squad = ActiveSquad();
    for (int i = 0; squad && i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        if (member && !MagazinesWanted(*member).empty()) return true;
    }
    return false;
}

void ScriptTheSquadKitted(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto squads = [&manager] { return ShownWindow<CSquadsWnd>(manager, kSquadsWindowKind); };
    const auto equipment = [&manager] { return ShownWindow<CEquipmentWnd>(manager, kEquipmentWindowKind); };
    const auto clickAt = [&screen](const CGUIWnd& control) { ClickTheMiddleOf(screen, control); };
    screen.Step("the squads window: spare magazines packed from the store", 12000);
    player.ClickUntil(globe, "ButtonSquads", [squads] { return squads() != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    auto frames = std::make_shared<int>(0);
    auto clicks = std::make_shared<std::map<int, int>>();
    auto member = std::make_shared<int>(-1);
    auto opened = std::make_shared<int>(-kOpenFrames);
    auto category = std::make_shared<int>(0);
    screen.WaitFor([&screen, squads, equipment, clickAt, frames, clicks, member, opened, category] {
        if (++*frames % kReinforceFrames != 0) return false;
        if (CSquadsWnd* window = squads()) {
            *member = MemberToKit(*clicks);
            if (*member < 0) return true;
            if (OpenedInTheEquipmentWindow(screen, *window, *member, *frames, *opened)) {
                *category = 0;
                ++(*clicks)[*member];
            }
            return false;
        }
        CEquipmentWnd* window = equipment();
        if (!window) return false;
        const CUnitSquad* squad = ActiveSquad();
        const CUnitSquadUnit* kitted = squad ? squad->GetSquadUnitBySlot(*member) : nullptr;
        const std::set<int> wanted = kitted ? MagazinesWanted(*kitted) : std::set<int>();
        if (wanted.empty() || (*clicks)[*member] >= kKitClicksPerMember || *category >= kStoreCategories) {
            (*clicks)[*member] = kKitClicksPerMember;
            if (const CGUIWnd* back = FindControl(window, "ButtonSquads")) clickAt(*back);
            return false;
        }
        const auto magazine = [&wanted](const CItem& item) {
            return item.IsAmmo() && !item.IsWeapon() && wanted.count(item.GetTemplateIndex()) > 0;
        };
        const CGUIWnd* picture = DrawnStorePicture(*window, magazine, "ListboxAddons", "ControlAddonPic");
        if (!picture) picture = DrawnStorePicture(*window, magazine);
        if (picture) {
            // A right click on the store's picture packs it into the
            // member's bags.
            ++(*clicks)[*member];
            screen.PostRightClick(picture->GetAbsoluteX() + kGrip, picture->GetAbsoluteY() + kGrip);
            return false;
        }
        // Not in the category shown: the next one, by its drawn radios.
        const int first = *category / kCategoryRadios, second = *category % kCategoryRadios;
        CGUICheckBox* firstRadio = window->radioFirstSort ? window->radioFirstSort->GetItem(first) : nullptr;
        CGUICheckBox* secondRadio = window->radioSecondSort ? window->radioSecondSort->GetItem(second) : nullptr;
        if (!firstRadio || firstRadio->IsHidden() || firstRadio->IsDisabled()) {
            *category = (first + 1) * kCategoryRadios;
        } else if (window->radioFirstSort->GetCheckedIndex() != first) {
            clickAt(*firstRadio);
        } else if (!secondRadio || secondRadio->IsHidden() || secondRadio->IsDisabled()) {
            ++*category;
        } else if (window->radioSecondSort->GetCheckedIndex() != second) {
            clickAt(*secondRadio);
        } else {
            ++*category;
        }
        return false;
    });
    // What each member carries now, told in the course.
    screen.Then([] {
        const CUnitSquad* squad = ActiveSquad();
        for (int i = 0; squad && i < squad->GetSize(); ++i) {
            const CUnitSquadUnit* member = squad->GetSquadUnit(i);
            const CVYXUnit* unit = member ? member->GetUnit() : nullptr;
            if (!unit || !member->GetInventory()) continue;
            tvk::CString name;
            unit->GetName().GetWideAsNarrow(name);
            std::string kit;
            for (const CItem* item : CarriedItems(*member->GetInventory()))
                kit += std::string(kit.empty() ? "" : ", ") + item->GetTemplate()->name.CStr();
            std::fprintf(stderr, "campaign: the kit of %s: %s%s\n", name.CStr(), kit.c_str(),
                         MagazinesWanted(*member).empty() ? "" : " (short of spare magazines)");
        }
    });
    player.Click([squads]() -> CGUIWnd* { return squads(); }, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

}  // namespace gametest
