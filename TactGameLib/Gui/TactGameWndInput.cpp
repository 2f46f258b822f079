// The battle window's input routing: mouse buttons through the key-mapping
// table into controller actions, pointer motion, the wheel, the modifier
// state of keys, edge scrolling and the portrait clicks.
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/BattleInput.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/report/LogFacility.h"

namespace {

// The actions with modifier variants: {action, with Shift, with Alt}.
constexpr struct {
    int32_t action, shift, alt;
} kVariants[] = {{88, 93, 92}, {97, 98, 99}, {100, 101, 102}, {103, 104, 105}, {106, 107, 108}};

// The battle that takes input: null without one or while it is frozen (the
// battle drops actions then as well).
TactGame* InputBattle()
{
    TactGame* battle = TactGame::GetTactGame();
    return battle && !battle->IsSuspended() ? battle : nullptr;
}

bool HasVariants(int32_t action)
{
    for (const auto& variant : kVariants)
        if (variant.action == action) return true;
    return false;
}

// The unit a portrait shows: the panel around the portrait's own
// information panel knows it.
TactUnit* UnitOfPortrait(CGUICmdTarget* portrait)
{
    for (CGUIHierarchyObject* node = portrait ? portrait->GetParent() : nullptr; node; node = node->GetParent()) {
        if (auto* info = dynamic_cast<CUnitInfoPanel*>(node); info && info->GetUnit()) return info->GetUnit();
        if (auto* panel = dynamic_cast<CUnitPanel*>(node)) return panel->GetUnit();
    }
    return nullptr;
}

// The controller's cursor analysis reads the pointer from the battle.
void TellPointer(int x, int y, bool overGui)
{
    if (TactGame* battle = TactGame::GetTactGame()) battle->controlState.SetPointer(x, y, overGui);
}

}  // namespace

bool CTactGameWnd::IsPointerOverGui() const
{
    CGUIWndManager* manager = GetManager();
    if (!manager) return false;
    return manager->IsPointOverControls(const_cast<CTactGameWnd*>(this), manager->GetCursorX(), manager->GetCursorY());
}

// ---- buttons ----

void CTactGameWnd::OnButtonPress(int button)
{
    // The controller analyses the cursor at the pressed point.
    CGUIWndManager* manager = GetManager();
    if (manager) TellPointer(manager->GetCursorX(), manager->GetCursorY(), IsPointerOverGui());
    if (IsPointerOverGui()) return;
    OnMouseButton(button, GetModifierState(), true);
}

void CTactGameWnd::OnButtonRelease(int button) { OnMouseButton(button, GetModifierState(), false); }

void CTactGameWnd::OnLeftPress(int x, int y)
{
    CScrollableWnd::OnLeftPress(x, y);
    if (TestLeftPress(x, y) != 0) OnButtonPress(kLeftButton);
}

void CTactGameWnd::OnMiddlePress(int x, int y)
{
    CScrollableWnd::OnMiddlePress(x, y);
    if (TestMiddlePress(x, y) != 0) OnButtonPress(kMiddleButton);
}

void CTactGameWnd::OnRightPress(int x, int y)
{
    CScrollableWnd::OnRightPress(x, y);
    if (TestRightPress(x, y) != 0) OnButtonPress(kRightButton);
}

// The engine gives the second press within the double-click time to the
// double hooks alone; the battle has no double-click actions, so a player's
// quick second order would be lost.
void CTactGameWnd::OnLeftDouble(int x, int y)
{
    CScrollableWnd::OnLeftDouble(x, y);
    if (TestLeftDouble(x, y) != 0) OnButtonPress(kLeftButton);
}

void CTactGameWnd::OnMiddleDouble(int x, int y)
{
    CScrollableWnd::OnMiddleDouble(x, y);
    if (TestMiddleDouble(x, y) != 0) OnButtonPress(kMiddleButton);
}

void CTactGameWnd::OnRightDouble(int x, int y)
{
    CScrollableWnd::OnRightDouble(x, y);
    if (TestRightDouble(x, y) != 0) OnButtonPress(kRightButton);
}

void CTactGameWnd::OnLeftRelease(int x, int y)
{
    CScrollableWnd::OnLeftRelease(x, y);
    OnButtonRelease(kLeftButton);
}

void CTactGameWnd::OnMiddleRelease(int x, int y)
{
    CScrollableWnd::OnMiddleRelease(x, y);
    OnButtonRelease(kMiddleButton);
}

void CTactGameWnd::OnRightRelease(int x, int y)
{
    CScrollableWnd::OnRightRelease(x, y);
    OnButtonRelease(kRightButton);
}

void CTactGameWnd::OnMouseButton(int button, int modifiers, bool pressed)
{
    if (pressed && keyMapping && keyMapping->IsActionKey(kSystemMenuRow, button, modifiers)) ToggleSystemMenu();
    if (IsSystemMenuOpen() || !keyMapping) return;
    CBattleInput& input = CBattleInput::Current();
    const CGUIWndManager* manager = GetManager();
    const int x = manager ? manager->GetCursorX() : 0, y = manager ? manager->GetCursorY() : 0;
    for (const int32_t action : mouseActions) {
        if (!pressed) {
            if (keyMapping->IsActionKeyIgnoringModifiers(action, button)) input.Release(action, x, y);
        } else if (HasVariants(action) && keyMapping->IsActionKey(action, button, 0)) {
            DispatchActionVariant(action);
        } else if (keyMapping->IsActionKey(action, button, modifiers)) {
            input.Dispatch(action, x, y);
        }
    }
}

bool CTactGameWnd::DispatchActionVariant(int32_t action)
{
    for (const auto& variant : kVariants) {
        if (variant.action != action) continue;
        const int modifiers = GetModifierState();
        // Shift wins over Alt, Alt over Control; Control alone sends nothing.
        const int32_t sent = (modifiers & kShift)     ? variant.shift
                             : (modifiers & kAlt)     ? variant.alt
                             : (modifiers & kControl) ? 0
                                                      : action;
        const CGUIWndManager* manager = GetManager();
        if (sent && manager) CBattleInput::Current().Dispatch(sent, manager->GetCursorX(), manager->GetCursorY());
        return true;
    }
    return false;
}

void CTactGameWnd::SelectSquadSlot(int32_t slot)
{
    if (slot < 0 || slot >= kSquadSlots) return;
    const int modifiers = GetModifierState();
    const int32_t base = (modifiers & kShift)     ? kActionAddSlot
                         : (modifiers & kControl) ? kActionToggleSlot
                                                  : kActionSelectSlot;
    CBattleInput::Current().Dispatch(base + slot, 0, 0);
}

void CTactGameWnd::ActivateSquadSlot(int32_t slot)
{
    if (slot < 0 || slot >= kSquadSlots) {
        TVK_REPORT("%i: invalid squad slot index", slot);
        return;
    }
    const int32_t base = (GetModifierState() & kShift) ? kActionActivateSlotShift : kActionActivateSlot;
    CBattleInput::Current().Dispatch(base + slot, 0, 0);
}

// ---- pointer, wheel and keys ----

void CTactGameWnd::OnMouseMove(int dx, int dy)
{
    CScrollableWnd::OnMouseMove(dx, dy);
    CGUIWndManager* manager = GetManager();
    TactGame* battle = InputBattle();
    if (!manager || !battle) return;
    const int x = manager->GetCursorX(), y = manager->GetCursorY();
    const bool overGui = IsPointerOverGui();
    TellPointer(x, y, overGui);
    if (overGui) return;
    const TactControlState& control = battle->controlState;
    if (control.selectArmed || control.selectDragging)
        CBattleInput::Current().Point(kActionDragSelect, x - GetAbsoluteX(), y - GetAbsoluteY());
    else if (battle->dragActive)
        CBattleInput::Current().Point(kActionTrackPointer, x, y);
}

int CTactGameWnd::OnWheelInside(int delta)
{
    if (IsSystemMenuOpen()) return 1;
    if (CScrollableWnd::OnWheelInside(delta) == 0) return 0;
    TactGame* battle = InputBattle();
    CameraMng* cameras = battle ? TactGame::GetCameraMng() : nullptr;
    if (!cameras || IsPointerOverGui()) return 1;
    cameras->ZoomBy(int16_t(delta));
    return 0;
}

void CTactGameWnd::SendModifierState()
{
    const int modifiers = GetModifierState();
    CBattleInput::Current().Modifier(kActionModifiers, (modifiers & kShift) ? 1 : (modifiers & kAlt) ? 2 : 0);
}

// The shell's tactical bindings have no way to the battle's controller, so
// a key the command tree leaves runs the key-mapping rows bound to it, as a
// mouse button does.
int CTactGameWnd::OnKeyDown(int key, int count, int flags)
{
    if (CScrollableWnd::OnKeyDown(key, count, flags) == 0) return 0;
    if (!IsSystemMenuOpen()) SendModifierState();
    OnMouseButton(key, GetModifierState(), true);
    return 1;
}

int CTactGameWnd::OnKeyUp(int key)
{
    if (CScrollableWnd::OnKeyUp(key) == 0) return 0;
    SendModifierState();
    OnMouseButton(key, GetModifierState(), false);
    return 1;
}

void CTactGameWnd::StartEdgeScroll(int direction)
{
    if (!IsSystemMenuOpen()) CBattleInput::Current().Dispatch(direction, 0, 0);
}

void CTactGameWnd::StopEdgeScroll(int direction)
{
    if (!IsSystemMenuOpen()) CBattleInput::Current().Release(direction, 0, 0);
}

// ---- portraits ----

void CTactGameWnd::OnPortraitClick(CGUICmdTarget* sender, bool right)
{
    TactUnit* unit = UnitOfPortrait(sender);
    TactGame* battle = InputBattle();
    if (!unit || !battle) return;
    const bool inSlot = unit->slot >= 0 && unit->slot < kSquadSlots;
    if (right) {
        TactEquipSlots* slots = TactGame::GetEquipSlots();
        if (!inSlot || !slots || !unit->CanManageInventory()) return;
        slots->SelectSlot(unit->slot);
        PostCommand(kEquipmentCommand);
        return;
    }
    if (inSlot)
        SelectSquadSlot(unit->slot);
    else
        battle->InspectUnit(unit->id);
}
