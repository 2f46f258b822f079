// The storage window's compose sheet: the weapons that take add-ons (plain
// and composed), the add-ons of the store that fit the weapon being
// composed, the weapon slot with its add-on rows, its name and 3D view, and
// fitting, taking off, confirming and stripping through the strategic
// game's item composer. Fitted add-ons leave the store at once; only
// confirming replaces the stored weapon, cancelling restores its add-ons.
#include <cstring>
#include <string>

#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StorageParts.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/ItemComposer.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ItemRowText.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Stands in for the shape name of an item without a shape, so such a weapon is shown in the large
// slot. UpdateComposedPanel compares against the same constant to choose between slot4x2 and
// slot2x2.
constexpr const char* kBigShape = "4x2";
// One row for each entry of the places table in UpdateComposedPanel: visor, muzzle and additional
// slot.
constexpr int kAddonRows = 3;

// A negative id stands for an empty add-on slot and gives null without asking the item manager.
CItem* ItemOf(int itemIndex)
{
    CItemManager* items = GetItemManager();
    return items && itemIndex >= 0 ? items->GetItem(itemIndex) : nullptr;
}

// Folds a missing composer and a composer without a weapon into one null, so callers need a single
// test.
CItem* ComposedWeapon()
{
    const CItemComposer* composer = GItemComposer();
    return composer ? composer->GetItem() : nullptr;
}

// The name has two uses: the weapon and add-on lists pass it to AddItem as the name of the row to
// create, and UpdateComposedPanel picks the weapon slot by it.
std::string ItemShapeName(const CItem& item)
{
    const SubShape* shape = item.GetShape();
    return shape ? shape->name.CStr() : kBigShape;
}

// Stores the item id in the picture itself, because the double-click and drop handlers receive
// only the picture and read the id back from it. The slot and add-on row pictures are reused from
// one weapon to the next, so a template without a model name must clear the old model explicitly.
void SetComposedPicture(CGUIControl* picture, int itemIndex, const SubItemTemplate* itemTemplate, bool enabled)
{
    if (!picture) return;
    SetListRowValue(*picture, itemIndex);
    picture->SetDragEnabled(true);
    if (enabled)
        picture->Enable();
    else
        picture->Disable(false);
    if (itemTemplate && itemTemplate->g_ifacemodelid.GetLength() > 0)
        picture->SetModel0(itemTemplate->g_ifacemodelid.CStr());
    else
        picture->SetModel(nullptr, false);
}

void SetCount(CGUIControl* label, int count)
{
    if (label) label->SetCaptionText(std::to_string(count).c_str());
}

// A stored weapon whose template takes add-ons; null otherwise.
const CItem* ComposableWeapon(const Store& store, int index)
{
    // The entry is dereferenced without a null test, so index has to lie between 0 and Size() - 1,
    // as the loop of the caller ensures.
    const StoreItem& entry = *store.GetStoreItem(index);
    const CItem* item = store.GetItem(index);
    if (entry.isWaste || !entry.isAvailable || !item || !item->IsWeapon()) return nullptr;
    const SubItemTemplate* itemTemplate = item->GetTemplate();
    return itemTemplate && itemTemplate->weapon && itemTemplate->weapon->HasAddonSlots() ? item : nullptr;
}

}  // namespace

// Walks the store once and sorts its weapons by whether they carry add-ons: those that do go to
// listCustomItems, the plain ones to listComposeItems. Rows keep the item id rather than the store
// index, and SelectComposeWeapon is later given that id.
void CStorageWnd::FillComposeWeaponLists()
{
    composeWeaponsDirty = false;
    ++fills[esCompose];
    const Store* store = GStore();
    for (CGUIListBox* list : {listComposeItems, listCustomItems})
        if (list) {
            // Opened here for both lists and closed by the EndUpdate at the end; a return added in
            // between would leave the lists in the middle of an update.
            list->BeginUpdate();
            list->Clear();
        }
    for (int i = 0; store && i < store->Size(); ++i) {
        const CItem* weapon = ComposableWeapon(*store, i);
        if (!weapon) continue;
        const bool composed = weapon->weapon.HasAddons();
        CGUIListBox* list = composed ? listCustomItems : listComposeItems;
        CGUIControl* row = list ? list->AddItem(ItemShapeName(*weapon).c_str(), false) : nullptr;
        if (!row) continue;
        const int count = store->GetStoreItem(i)->count;
        SetListRowValue(*row, weapon->id);
        // A weapon with a count of 0 keeps its row, but its picture is disabled.
        SetComposedPicture(GetControl(row, "ControlComposeItemPic"), weapon->id, weapon->GetTemplate(), count > 0);
        if (CGUIControl* name = GetControl(row, "LabelItemName")) name->SetCaption(weapon->GetName(), false);
        SetItemKindText(*this, GetControl(row, "LabelItemText"), weapon, weapon->GetTemplate());
        // A composed weapon shows what is fitted to it where a plain one shows its number in
        // stock.
        if (composed)
            ShowWeaponAttachments(row, weapon);
        else
            SetCount(GetControl(row, "LabelItemNumber"), count);
    }
    for (CGUIListBox* list : {listComposeItems, listCustomItems})
        if (list) {
            list->UpdateLayout(false, false);
            list->EndUpdate();
        }
}

// Depends on the weapon in the composer, so it has to run again after each selection, fitting or
// removal: the weapon decides which add-ons fit, and fitting or removing one changes the counts in
// the store. Without a weapon the list is hidden and its old rows stay until the next fill clears
// them.
void CStorageWnd::FillComposeAddonList()
{
    composeAddonsDirty = false;
    CItem* weapon = ComposedWeapon();
    if (!listComposeAddons) return;
    if (!weapon) {
        listComposeAddons->Hide();
        return;
    }
    listComposeAddons->Show();
    listComposeAddons->Clear();
    const Store* store = GStore();
    for (int i = 0; store && i < store->Size(); ++i) {
        const StoreItem& entry = *store->GetStoreItem(i);
        const CItem* addon = store->GetItem(i);
        const SubItemTemplate* addonTemplate = addon ? addon->GetTemplate() : nullptr;
        // addonTemplate is null whenever addon is, so testing it first is what allows addon to be
        // dereferenced in the rest of the condition. An add-on with a count of 0 passes and is
        // listed with a disabled picture.
        if (entry.isWaste || !addonTemplate || !addon->IsAddon() || !weapon->weapon.CanFitAddon(addon->id)) continue;
        CGUIControl* row = listComposeAddons->AddItem(ItemShapeName(*addon).c_str(), false);
        if (!row) continue;
        SetListRowValue(*row, addon->id);
        SetComposedPicture(GetControl(row, "ControlComposeAddonPic"), addon->id, addonTemplate, entry.count > 0);
        if (CGUIControl* name = GetControl(row, "LabelAddonName")) name->SetCaption(addonTemplate->GetName(), false);
        SetItemKindText(*this, GetControl(row, "LabelAddonText"), addon, addonTemplate);
        SetCount(GetControl(row, "LabelAddonNumber"), entry.count);
    }
    listComposeAddons->UpdateLayout(false, false);
}

// Rebuilds the 3D view from the composer's present state, or hides it when nothing is being
// composed. The scene is emptied before the composer adds its model, so that the model of the
// previous state does not stay in it.
void CStorageWnd::UpdateScenePanel()
{
    if (!scenePanel) return;
    const CItemComposer* composer = GItemComposer();
    if (!composer || !composer->GetItem()) {
        scenePanel->Hide();
        return;
    }
    SceneObject& scene = scenePanel->GetSceneObject();
    scene.ClearScene();
    composer->CreateModel(&scene, nullptr);
    scene.UpdateRoot();
    scenePanel->Show();
}

// Redraws the weapon slot, the add-on rows, the name and the two buttons from the composer's
// weapon. It reads pendingChanges but never changes it, so callers must set that flag first: it
// decides whether the name field is overwritten and whether the confirm button shows.
void CStorageWnd::UpdateComposedPanel()
{
    composedPanelDirty = false;
    const CItem* weapon = ComposedWeapon();
    const SubItemTemplate* itemTemplate = weapon ? weapon->GetTemplate() : nullptr;
    UpdateScenePanel();
    if (!itemTemplate || !itemTemplate->weapon) {
        // With no weapon only the picture is hidden; the large slot stays visible as the place
        // where HandleComposeDrop accepts a weapon.
        ShowControl(GetControl(slot4x2, "ControlComposedItemPic"), false);
        ShowControl(slot4x2, true);
        for (CGUIWnd* control : {static_cast<CGUIWnd*>(slot2x2), static_cast<CGUIWnd*>(labelComposeItemName),
                                 static_cast<CGUIWnd*>(containerAddons), static_cast<CGUIWnd*>(labelComposedName),
                                 static_cast<CGUIWnd*>(editComposedName), static_cast<CGUIWnd*>(buttonConfirm),
                                 static_cast<CGUIWnd*>(buttonDecompose)})
            ShowControl(control, false);
        return;
    }
    // Shape "4x2" shows slot4x2 and hides slot2x2; any other shape does the reverse.
    const bool big = ItemShapeName(*weapon) == kBigShape;
    CGUIControl* slot = big ? slot4x2 : slot2x2;
    CGUIControl* picture = GetControl(slot, "ControlComposedItemPic");
    SetComposedPicture(picture, weapon->id, itemTemplate, true);
    if (labelComposeItemName) labelComposeItemName->SetCaption(weapon->GetName(), false);
    const Weapon& slots = *itemTemplate->weapon;
    // Pairs the kind of slot the template offers, an index into the add-on slot table, with the id
    // of the item now fitted there.
    const int places[kAddonRows][2] = {{slots.visorslotIndex, weapon->weapon.visorAddonId},
                                       {slots.muzzleslotIndex, weapon->weapon.muzzleAddonId},
                                       {slots.additionalslotIndex, weapon->weapon.additionalAddonId}};
    const CAddonSlotList* slotTable = GetAddonSlotList();
    int used = 0;
    bool anyFitted = false;
    for (const auto& [kind, addonId] : places) {
        // A kind of 0 or below means that the weapon lacks this slot. Rows are handed out without
        // gaps: with kinds 0, 4 and 7, and records for 4 and 7, the muzzle slot takes row 0, the
        // additional slot row 1, and used ends at 2, so row 2 is hidden below.
        const SubAddonslot* record = kind > 0 && slotTable ? slotTable->GetItem(kind) : nullptr;
        CGUIControl* row = containerAddons && used < containerAddons->GetChildCount()
                               ? dynamic_cast<CGUIControl*>(containerAddons->GetChild(used))
                               : nullptr;
        if (!record || !row) continue;
        ++used;
        row->Show();
        if (CGUIControl* name = GetControl(row, "LabelAddonName")) name->SetCaption(record->nameText, false);
        const CItem* addon = ItemOf(addonId);
        CGUIControl* addonPicture = GetControl(row, "ControlComposedAddonPic");
        SetComposedPicture(addonPicture, addonId, addon ? addon->GetTemplate() : nullptr, true);
        // An empty slot keeps its row and its caption, and only the picture disappears, so the
        // player still sees what could be fitted.
        ShowControl(addonPicture, addon != nullptr);
        anyFitted |= addon && addon->GetTemplate();
    }
    for (int i = used; containerAddons && i < kAddonRows && i < containerAddons->GetChildCount(); ++i)
        static_cast<CGUIWnd*>(containerAddons->GetChild(i))->Hide();
    // Runs only while nothing is pending. OnNameEdited sets pendingChanges, so a name typed by the
    // player survives the redraw that follows fitting another add-on.
    if (editComposedName && !pendingChanges) {
        // The stored name counts only while add-ons are fitted; a stripped weapon goes back to the
        // default text built from its template's name.
        if (weapon->weapon.HasAddons() && weapon->weapon.composedName.GetWide().GetLength() > 0) {
            editComposedName->SetCaption(weapon->weapon.composedName, false);
        } else {
            tvk::CMLString name("ID_CUSTOM_NAME");
            name.Localize(kStorageTexts, GetDesktop() ? GetDesktop()->GetLocalizationPack() : nullptr, true);
            name.SetWide(db::FormatChecked(name.GetWide(), {itemTemplate->GetName().GetWide()}, "ID_CUSTOM_NAME"));
            editComposedName->SetCaption(name, false);
        }
    }
    ShowControl(picture, true);
    ShowControl(slot, true);
    ShowControl(big ? slot2x2 : slot4x2, false);
    for (CGUIWnd* control : {static_cast<CGUIWnd*>(labelComposeItemName), static_cast<CGUIWnd*>(containerAddons),
                             static_cast<CGUIWnd*>(labelComposedName), static_cast<CGUIWnd*>(editComposedName)})
        ShowControl(control, true);
    ShowControl(buttonConfirm, pendingChanges);
    ShowControl(buttonDecompose, anyFitted);
}

// Passing -1 cancels an open composition and drops its pending changes. The 3D view is refreshed
// directly, so it does not depend on SelectComposeWeapon having set the dirty flags.
void CStorageWnd::ResetCompose()
{
    composeResetPending = false;
    FillComposeWeaponLists();
    SelectComposeWeapon(-1);
    UpdateScenePanel();
}

void CStorageWnd::SelectComposeWeapon(int itemIndex)
{
    CItemComposer* composer = GItemComposer();
    if (!composer) return;
    // Choosing the weapon that is already being composed does nothing; otherwise a second
    // double-click would cancel the unconfirmed changes.
    if (composer->GetItem() && composer->GetItemIndex() == itemIndex) return;
    // The old composition is cancelled before the new selection, which gives its add-ons back to
    // the store before the new weapon's add-on list is filled.
    if (composer->GetItem()) composer->Cancel();
    pendingChanges = false;
    if (composer->Select(itemIndex)) composeAddonsDirty = composedPanelDirty = true;
}

// Only sets flags; the refills happen later. The weapon lists are not flagged, as ConfirmCompose
// refills them itself.
void CStorageWnd::MarkComposeChanged() { pendingChanges = composeAddonsDirty = composedPanelDirty = true; }

// Takes an item id, while the composer wants the index of a store entry, hence the lookup with
// FindItem. On failure it returns false and marks nothing, so the panel keeps its state.
bool CStorageWnd::AttachAddon(int itemIndex)
{
    CItemComposer* composer = GItemComposer();
    const Store* store = GStore();
    if (!composer || !composer->GetItem() || !store) return false;
    const CItem* addon = ItemOf(itemIndex);
    const int entry = addon ? store->FindItem(addon) : -1;
    if (entry < 0 || store->GetStoreItem(entry)->isWaste || !composer->AttachAddon(entry)) return false;
    MarkComposeChanged();
    return true;
}

// Hands the item id straight to the composer, without the store lookup that AttachAddon needs.
bool CStorageWnd::DetachAddon(int itemIndex)
{
    CItemComposer* composer = GItemComposer();
    if (!composer || !composer->GetItem() || !composer->DetachAddon(itemIndex)) return false;
    MarkComposeChanged();
    return true;
}

void CStorageWnd::StripAddons()
{
    CItemComposer* composer = GItemComposer();
    CItem* weapon = composer ? composer->GetItem() : nullptr;
    if (!weapon) return;
    // The braced list copies the three ids before the first removal, so changes that DetachAddon
    // makes to the weapon do not affect the loop.
    for (const int addonId : {weapon->weapon.visorAddonId, weapon->weapon.muzzleAddonId,
                              weapon->weapon.additionalAddonId})
        if (addonId >= 0) composer->DetachAddon(addonId);
    // Set before the redraw, so that the name field keeps its text and the confirm button appears.
    pendingChanges = true;
    UpdateComposedPanel();
    FillComposeAddonList();
}

void CStorageWnd::ConfirmCompose()
{
    CItemComposer* composer = GItemComposer();
    CItem* weapon = composer ? composer->GetItem() : nullptr;
    if (!weapon) return;
    // The name has to be on the weapon before Apply, which puts the composed weapon into the
    // store.
    if (editComposedName) weapon->weapon.composedName = editComposedName->GetCaption();
    composer->Apply();
    // Cleared before the redraw, so that UpdateComposedPanel reloads the name field and hides the
    // confirm button.
    pendingChanges = false;
    UpdateComposedPanel();
    FillComposeWeaponLists();
    FillComposeAddonList();
    ShowControl(buttonConfirm, false);
    itemListsDirty = true;
}

// Stripping alone leaves the change pending, and a later cancel would put the add-ons back;
// confirming at once makes it final.
void CStorageWnd::Decompose()
{
    StripAddons();
    ConfirmCompose();
}

void CStorageWnd::OnComposeItemDoubleClicked(CGUICmdTarget* picture)
{
    if (auto* control = dynamic_cast<CGUIControl*>(picture)) SelectComposeWeapon(GetListRowValue(*control));
}

void CStorageWnd::OnComposeAddonDoubleClicked(CGUICmdTarget* picture)
{
    if (auto* control = dynamic_cast<CGUIControl*>(picture)) AttachAddon(GetListRowValue(*control));
}

void CStorageWnd::OnComposedAddonDoubleClicked(CGUICmdTarget* picture)
{
    if (auto* control = dynamic_cast<CGUIControl*>(picture)) DetachAddon(GetListRowValue(*control));
}

void CStorageWnd::OnComposedPicClicked(CGUICmdTarget* picture)
{
    auto* control = dynamic_cast<CGUIControl*>(picture);
    if (!control) return;
    // The picture holds the id, and its parent is passed as the row so that ShowItemInfo can clear
    // the selection of lists that do not contain it.
    ShowItemInfo(GetListRowValue(*control), dynamic_cast<CGUIControl*>(control->GetParent()));
    ShowCategoryInfo(nullptr);
}

// Shows the button directly instead of flagging the panel, since no other part of it depends on
// the name.
void CStorageWnd::OnNameEdited(CGUICmdTarget*)
{
    if (pendingChanges) return;
    pendingChanges = true;
    ShowControl(buttonConfirm, true);
}

// Handles four gestures: weapon to slot selects, composed weapon to a list cancels, add-on to an
// add-on row fits, and fitted add-on to a list removes. Other combinations leave the drag
// untouched. dragged must not be null; target may be. Which add-on row is hit makes no difference,
// because only the item id is passed on.
void CStorageWnd::HandleComposeDrop(CGUIControl* dragged, CGUIControl* target)
{
    const bool onWeaponSlot = target && (target == slot4x2 || target == slot2x2);
    const bool onList = target && (target == listComposeItems || target == listCustomItems || target == listComposeAddons);
    const int itemIndex = GetListRowValue(*dragged);
    if (IsControlNamed(dragged, "ControlComposeItemPic") && onWeaponSlot) {
        SetDraggedControl(nullptr, true);
        SelectComposeWeapon(itemIndex);
    } else if (IsControlNamed(dragged, "ControlComposedItemPic") && onList) {
        SetDraggedControl(nullptr, true);
        SelectComposeWeapon(-1);
        // SelectComposeWeapon sets its flags only when the composer accepts the selection, so they
        // are set here whatever it returned, along with the one for the weapon lists.
        composeWeaponsDirty = composeAddonsDirty = composedPanelDirty = true;
    } else if (IsControlNamed(dragged, "ControlComposeAddonPic") && IsControlNamed(target, "ControlComposedAddon")) {
        SetDraggedControl(nullptr, true);
        AttachAddon(itemIndex);
    } else if (IsControlNamed(dragged, "ControlComposedAddonPic") && onList) {
        SetDraggedControl(nullptr, true);
        DetachAddon(itemIndex);
    }
}
