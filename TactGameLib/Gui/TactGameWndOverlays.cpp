// The battle window's overlays: the sniper target menus, the mission's
// screen texts, the target information panels above the shown units and
// the marker over the ground items under the pointer; with the minimap's
// orientation switch of the input controller.
#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/RadialInfo.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

// Brings the widgets over the battlefield in line with the state held in TactGame, reusing widgets
// that already exist. For aimed shots, BuildSniperMenus fills sniperMenus in the order of the
// snipertarget table, FindBodyPart turns a control back into its menu and part numbers, and the
// aimTarget fields of the battle say which menu is open. Click and hover handlers write only those
// fields and the menu's picture, and SyncSniperMenus then shows or hides controls to match.
// UpdateHook rereads the battle for texts, unit panels and ground items, while Render draws the
// selection rectangle straight through OpenGL.
constexpr int kBodyPartsGap = 10;

// A unit gets a panel while it stands on the map and its model's node (when
// it has one) is not hidden: a unit taken off the map keeps its node.
bool IsShownInScene(const TactUnit& unit)
{
    // A unit without a model, or whose model has no root node, counts as shown as soon as it is
    // placed.
    const CUnitModel* model = unit.GetModel();
    const jrx::SceneNode* node = model ? model->GetRootNode() : nullptr;
    return unit.placed && (!node || (!node->IsHidden() && !node->IsHiddenInTree()));
}

// Touches no control. An index of -1 matches no menu, since menus count from 1, so the next
// SyncSniperMenus hides them all.
void CloseSniperState(TactGame& battle)
{
    battle.aimTargetIndex = battle.aimTargetUnitId = battle.aimTargetPart = -1;
    battle.aimTargetChosen = false;
}

// A null source, or one that is not a drawable, clears the picture, so callers may pass on the
// result of a failed child lookup.
void CopyPicture(CGUIDrawable& to, const CGUIWnd* from)
{
    const auto* source = dynamic_cast<const CGUIDrawable*>(from);
    if (source)
        to.SetModel0(source->GetModelName(0));
    else
        to.SetModel(nullptr, false);
}

}  // namespace

// ---- sniper target menus ----

void CTactGameWnd::BuildSniperMenus()
{
    // After an early return the list stays empty, and the loops over menus, which start at 1, do
    // nothing.
    sniperMenus.clear();
    const CSharedData* data = GSharedData();
    bodyParts = GetControl(this, "ContainerBodyParts");
    if (!data || !bodyParts) return;
    // One entry per table record keeps the menu index equal to the record index. Entry 0 stays
    // empty: four records give usable menus 1 to 3.
    sniperMenus.resize(data->snipertarget.list.size());
    for (size_t i = 1; i < sniperMenus.size(); ++i) {
        const SubSnipertarget& record = data->snipertarget.list[i];
        SSniperMenu& menu = sniperMenus[i];
        menu.menu = dynamic_cast<CGUIControl*>(FindControl(bodyParts, record.ifacecontainer.CStr()));
        // A record whose container is not found keeps its entry with a null menu, so the numbers
        // of the later menus do not shift.
        if (!menu.menu) continue;
        menu.menu->Hide();
        // The battle is looked up when the event arrives rather than captured, so the handler
        // holds no pointer to one particular battle.
        handlers.Add(
            this,
            [this](CGUICmdTarget*) {
                if (TactGame* battle = TactGame::GetTactGame()) CloseSniperState(*battle);
                return 0;
            },
            gnDeactivated, record.ifacecontainer.CStr(), false);
        for (const SubItem& item : record.ListOfItem) {
            CGUIWnd* part = FindControl(menu.menu, item.ifacebutton.CStr());
            // A missing button is stored as null to hold its place, because the position in this
            // list is the part number passed to Attack. With the second of three buttons missing,
            // the third is still part 2.
            menu.parts.push_back(part);
            if (part)
                handlers.Add(
                    this, [this](CGUICmdTarget* sender) { return OnBodyPartClick(sender), 0; }, gnButtonClicked,
                    item.ifacebutton.CStr(), false);
        }
    }
}

// Writes both indices only on success. The null test on the control matters: parts may hold nulls,
// and a null control would otherwise match one of them.
bool CTactGameWnd::FindBodyPart(const CGUICmdTarget* control, int32_t& menuIndex, int32_t& partIndex) const
{
    for (size_t m = 1; control && m < sniperMenus.size(); ++m) {
        const std::vector<CGUIWnd*>& parts = sniperMenus[m].parts;
        const auto at = std::find(parts.begin(), parts.end(), control);
        if (at == parts.end()) continue;
        menuIndex = int32_t(m);
        partIndex = int32_t(at - parts.begin());
        return true;
    }
    return false;
}

void CTactGameWnd::OnBodyPartClick(CGUICmdTarget* sender)
{
    TactGame* battle = TactGame::GetTactGame();
    int32_t menuIndex = -1, partIndex = -1;
    if (!battle || !FindBodyPart(sender, menuIndex, partIndex)) return;
    // The attack has to come before CloseSniperState, which wipes the target id read here. Without
    // a target unit the click just closes the menu.
    if (battle->aimTargetUnitId != -1)
        TactGame::GetSelection()->Attack(battle->aimTargetUnitId, menuIndex, partIndex, nullptr, nullptr,
                                         battle->planModifier, false);
    CloseSniperState(*battle);
}

void CTactGameWnd::OnPointerCrossing(CGUICmdTarget* sender, bool entered)
{
    auto* control = dynamic_cast<CGUIWnd*>(sender);
    auto* menu = control ? dynamic_cast<CGUIControl*>(control->GetParent()) : nullptr;
    // Lets through only controls exactly two levels below bodyParts, whose parent is thus one of
    // its direct children; crossings of other controls are ignored.
    if (!menu || !bodyParts || menu->GetParent() != bodyParts) return;
    int32_t menuIndex = -1, partIndex = -1;
    TactGame* battle = TactGame::GetTactGame();
    if (battle && FindBodyPart(sender, menuIndex, partIndex)) {
        // On leaving, aimTargetPart keeps the last part, and aimTargetChosen alone tells that the
        // pointer is no longer on it.
        battle->aimTargetChosen = entered;
        if (entered) battle->aimTargetPart = partIndex;
    }
    // The menu borrows its picture from a child named after the control: entering "Head" looks for
    // "HeadOver", leaving looks for "ContainerNoOver". If that child is missing, the menu's
    // picture is cleared.
    const std::string sibling = entered ? std::string(control->GetName().CStr()) + "Over" : "ContainerNoOver";
    CopyPicture(*menu,
                menu->FindChild(sibling.c_str()) ? dynamic_cast<CGUIWnd*>(menu->FindChild(sibling.c_str())) : nullptr);
}

// Acts only when the battle's index differs from the one applied last, so calling it repeatedly
// costs nothing and does not activate the menu again.
void CTactGameWnd::SyncSniperMenus(const TactGame& battle)
{
    if (battle.aimTargetIndex == lastSniperMenu) return;
    lastSniperMenu = battle.aimTargetIndex;
    bool shown = false;
    for (size_t m = 1; m < sniperMenus.size(); ++m) {
        CGUIControl* menu = sniperMenus[m].menu;
        if (!menu) continue;
        if (int32_t(m) != lastSniperMenu) {
            menu->Hide();
            continue;
        }
        menu->Show();
        menu->ActivateChain(false);
        // The last hover may have left a part's picture on the menu, so it goes back to the
        // neutral one each time it opens.
        CopyPicture(*menu, dynamic_cast<CGUIWnd*>(menu->FindChild("ContainerNoOver")));
        shown = true;
    }
    if (bodyParts) bodyParts->SetHidden(!shown);
}

// ---- the graphics update ----

void CTactGameWnd::UpdateHook()
{
    CScrollableWnd::UpdateHook();
    TactGame* battle = TactGame::GetTactGame();
    // While the battle is suspended the overlays keep their last contents and places.
    if (!battle || battle->IsSuspended()) return;
    UpdateScreenTexts(*battle);
    UpdateRadialInfos(*battle);
    UpdateGroundItems(*battle);
}

// Child j of the container shows record j. Labels are added or removed at the end until the counts
// agree, then their contents are rewritten on each call.
void CTactGameWnd::UpdateScreenTexts(const TactGame& battle)
{
    if (!screenTexts) return;
    bool changed = false;
    while (size_t(screenTexts->GetChildCount()) < battle.screenTexts.size()) {
        auto* label = new CGUIControl(this);
        screenTexts->AddChild(label, true);
        label->SetTextColorAll(255, 255, 255);
        label->SetTypeLabel();
        changed = true;
    }
    while (size_t(screenTexts->GetChildCount()) > battle.screenTexts.size()) {
        // The removed label is deleted here, as the container no longer holds it.
        delete screenTexts->RemoveChild(screenTexts->GetChild(screenTexts->GetChildCount() - 1));
        changed = true;
    }
    for (size_t j = 0; j < battle.screenTexts.size(); ++j) {
        const TactGame::SScreenText& record = battle.screenTexts[j];
        auto* label = dynamic_cast<CGUIControl*>(screenTexts->GetChild(int(j)));
        if (!label) continue;
        if (!record.visible) {
            label->Hide();
            continue;
        }
        SetControlPlainText(label, record.text.c_str());
        // A negative coordinate counts back from the right or bottom edge: in a window 1024 wide,
        // x = -200 puts the label at 824.
        label->SetRect(record.x < 0 ? GetWidth() + record.x : record.x,
                       record.y < 0 ? GetHeight() + record.y : record.y, record.width, record.height);
        label->Show();
    }
    if (changed && GetManager()) GetManager()->SetDepthOrderDirty();
}

// Panels are handed out in unit order, not bound to units, so when one unit disappears the later
// ones move to other panels. That is why SetUnit runs for every shown unit on each call.
void CTactGameWnd::UpdateRadialInfos(const TactGame& battle)
{
    const UnitMng* units = TactGame::GetUnitMng();
    if (!radialTemplate || !infoPanels || !units) return;
    size_t used = 0;
    for (const std::unique_ptr<TactUnit>& unit : units->GetUnits()) {
        if (!unit || !IsShownInScene(*unit)) continue;
        // A clone is made only when the existing panels run out, and it is kept for later calls;
        // the loop at the end hides those left over.
        if (used == radialInfos.size()) {
            auto* clone = static_cast<CRadialInfo*>(radialTemplate->Clone());
            infoPanels->AddChild(clone, true);
            radialInfos.push_back(clone);
        }
        CRadialInfo* panel = radialInfos[used++];
        panel->SetUnit(unit.get());
        // Only the panel of the aimed unit goes on from here: the body part menus are hung beside
        // it. It must be placed first, since its position is read below.
        if (unit->id != battle.aimTargetUnitId || !bodyParts) continue;
        panel->PlaceAboveUnit();
        // The menus' container and the panels' may lie in different places:
        // both are placed in the window's frame.
        const auto* parent = dynamic_cast<const CGUIDrawable*>(bodyParts->GetParent());
        const int originX = parent ? parent->GetAbsoluteX() : GetAbsoluteX();
        const int originY = parent ? parent->GetAbsoluteY() : GetAbsoluteY();
        // The menus end kBodyPartsGap to the left of the panel. With the panel at 400, the parent
        // at 0 and menus 150 wide, x becomes 400 - 150 - 10 = 240.
        bodyParts->SetPos(panel->GetAbsoluteX() - originX - bodyParts->GetWidth() - kBodyPartsGap,
                          panel->GetAbsoluteY() - originY);
    }
    for (size_t i = used; i < radialInfos.size(); ++i) radialInfos[i]->Hide();
}

void CTactGameWnd::UpdateGroundItems(const TactGame& battle)
{
    if (!groundItems) return;
    const SFieldId field{battle.hoveredField[0], battle.hoveredField[1], battle.hoveredField[2]};
    const GroundMng* ground = TactGame::GetGroundMng();
    const FieldMng* grid = TactGame::GetFieldMng();
    // A -1 in any of the three coordinates means that no field is under the pointer.
    const bool hovered = field.x != -1 && field.y != -1 && field.posInList != -1;
    const GroundSlot* slot = hovered && ground ? ground->GetGround().GetSlot(field) : nullptr;
    int x = 0, y = 0;
    // The order of the tests matters: the field's position is asked for only once the grid exists
    // and accepts the id, and the projection, which fills x and y, comes last.
    if (!slot || slot->IsEmpty() || !grid || !grid->IsValidId(field) ||
        !ProjectToWindow(grid->GetFieldPositionById(field), *this, x, y)) {
        groundItems->Hide();
        return;
    }
    groundItems->Show();
    const size_t count = slot->items.size();
    CGUIControl* several = groundItemParts[0];
    CGUIControl* one = groundItemParts[1];
    // The slot holds at least one item here, so exactly one of the two parts is visible: part 1
    // for a single item, part 0 for two or more.
    if (several) several->SetHidden(count < 2);
    if (one) one->SetHidden(count != 1);
    const CItemManager* items = GetItemManager();
    const CItem* item = items && count == 1 ? items->GetItem(slot->items.front()) : nullptr;
    if (one && item) {
        one->SetCaption(item->GetName(), false);
        // The text's left margin is repeated on the right: a text 80 wide starting at 6 gives 92.
        // The caption must be set before it is measured.
        one->SetWidth(one->GetTextWidth() + 2 * one->GetTextX(), false);
    }
    if (count > 1) SetControlNumber(groundItemParts[2], int(count));
    // Centres the marker on the projected point: x = 300 and a width of 120 give a left edge of
    // 240.
    groundItems->SetPos(x - groundItems->GetWidth() / 2, y - groundItems->GetHeight() / 2);
}

// ---- the selection rectangle ----

void CTactGameWnd::Render()
{
    CScrollableWnd::Render();
    const TactGame* battle = TactGame::GetTactGame();
    if (IsHidden() || !battle || battle->IsSuspended() || !battle->controlState.selectDragging) return;
    const TactControlState& drag = battle->controlState;
    // The controller keeps y counted up from the window's bottom edge.
    const float left = float(GetAbsoluteX()), bottom = float(GetAbsoluteY() + GetHeight());
    const float xs[2] = {left + float(drag.selectStartX), left + float(drag.selectEndX)};
    // Turns the upward count into window coordinates: with the bottom at 768, a stored y of 100
    // becomes 668.
    const float ys[2] = {bottom - float(drag.selectStartY), bottom - float(drag.selectEndY)};
    // This saves the enable flags, colour and line state, but not the modelview matrix, which
    // needs its own push and pop below.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(xs[0], ys[0], -1.0f);
    glVertex3f(xs[1], ys[0], -1.0f);
    glVertex3f(xs[1], ys[1], -1.0f);
    glVertex3f(xs[0], ys[1], -1.0f);
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

// ---- the minimap's orientation ----

void CTactGameWnd::ToggleMinimapOrientation()
{
    if (!miniMap) return;
    // Orientation 0 shows the plain view of a wide picture and the turned
    // view of a portrait one.
    CGUIControl* firstView = miniMap->IsPortrait() ? miniMap->GetTurnedView() : miniMap->GetPlainView();
    // Any current view other than the first one leads back to orientation 0, so repeated calls
    // alternate between the two.
    miniMap->SetOrientation(miniMap->GetCurrentView() == firstView ? 1 : 0);
}
