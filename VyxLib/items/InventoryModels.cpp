// The models of the items an inventory holds in its hands, hung at the
// helpers of a unit's body model.
#include <algorithm>

#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"

namespace {

// The first of `helpers` the parent has, seen through the slot's first
// record; the last one when none is found or the record cannot look.
const char* FirstHelper(InventorySlot& slot, jrx::SceneNode* parent, std::initializer_list<const char*> helpers)
{
    // The slot must have at least one record, since record 0 is read at once; AttachModels tests
    // for that before it calls here.
    const SceneObject* sceneObject = slot.GetAttachment(0).GetSceneObject();
    for (const char* helper : helpers)
        if (!sceneObject || sceneObject->HasHelper(parent, helper)) return helper;
    return *(helpers.end() - 1);
}

}  // namespace

void InventorySlot::UpdateModels(jrx::SceneNode* parent, const char* defaultHelper, bool robotMode)
{
    if (items.empty()) {
        DetachModels();
        return;
    }
    const int shown = std::min(count, kModelAttachmentLimit);
    // A count of 6 shows 4 models and a count of 2 shows 2. ResetAttachments sizes the records by
    // the same limit; on a mismatch, or with a count of zero or less, the models stay as they are.
    if (shown <= 0 || GetAttachmentCount() != shown) return;
    CItemManager* manager = GetItemManager();
    CItem* item = manager ? manager->GetItem(items.front().itemId) : nullptr;
    std::string file;
    // An item without a template or a model name is not visible, and the loop then detaches each
    // record instead of leaving the previous model in place.
    const bool visible = item && item->GetTemplate() && item->GetModelName(file, -1) && !file.empty();
    const Weapon* weapon = visible ? item->GetTemplate()->weapon.get() : nullptr;
    // The subject has to be there before the loop, which passes GetAnimationSubject to each
    // record.
    if (weapon && weapon->g_animationskeletid.GetLength() > 0) item->CreateAnimationSubject();
    for (int k = 0; k < shown; ++k) {
        ModelAttachment& record = GetAttachment(k);
        if (!visible) {
            record.Detach();
            continue;
        }
        const char* helper = defaultHelper;
        // Robot mode goes before the weapon's own helper: record k takes mount k, so two records
        // use mounts 0 and 1. The table needs an entry for each index below kModelAttachmentLimit.
        if (robotMode) {
            helper = kRobotWeaponHelpers[static_cast<size_t>(k)];
        } else if ((kind == kMainHand || kind == kDoubleHand) && weapon && record.GetSceneObject() &&
                   record.GetSceneObject()->HasHelper(parent, weapon->righthandhelper.GetText())) {
            helper = weapon->righthandhelper.GetText();
        }
        // The subject is lent to the record for the AttachItem call alone; it is set back to null
        // so that the record does not go on pointing at the item's subject.
        record.SetSubject(item->GetAnimationSubject());
        record.AttachItem(parent, helper, item->id, false);
        record.SetSubject(nullptr);
    }
}

void InventorySlot::DetachModels()
{
    for (ModelAttachment& record : attachments)
        if (record.GetNode()) record.Detach();
}

void InventorySlot::ForgetModels()
{
    for (ModelAttachment& record : attachments) record.Forget();
}

void InventorySlot::UpdateItemAnimations(int32_t time) const
{
    const CItemManager* manager = GetItemManager();
    for (const InventoryItem& entry : items) {
        const CItem* item = manager ? manager->GetItem(entry.itemId) : nullptr;
        if (item && item->GetAnimationSubject()) item->GetAnimationSubject()->SetTime(time, false);
    }
}

void Inventory::AttachModels(jrx::SceneNode* parent) const
{
    // A robot hand replaces the three ordinary hands. The empty helper name has no effect, because
    // robot mode picks from the mounts.
    if (InventorySlot* robotHand = GetRobotHandSlot()) {
        robotHand->UpdateModels(parent, "", true);
        return;
    }
    struct SHand {
        InventorySlot* slot;
        std::initializer_list<const char*> helpers;
    };
    // Helpers stand in order of preference: a parent that has only parent_palm_right shows a
    // double-handed item there.
    const SHand hands[] = {
        {GetMainHandSlot(), {"parent_one-handed", "parent_palm_right"}},
        {GetOffHandSlot(), {"parent_leftgun", "parent_palm_left"}},
        {GetDoubleHandSlot(), {"parent_double-handed", "parent_one-handed", "parent_palm_right"}},
    };
    for (const SHand& hand : hands) {
        if (!hand.slot) continue;
        // A hand without records stops the whole attachment, as the double
        // hand comes last.
        if (hand.slot->GetAttachmentCount() == 0) return;
        hand.slot->UpdateModels(parent, FirstHelper(*hand.slot, parent, hand.helpers), false);
    }
}

void Inventory::DetachModels() const
{
    for (const auto& slot : ListOfInventorySlots) slot->DetachModels();
}

void Inventory::ForgetModels() const
{
    for (const auto& slot : ListOfInventorySlots) slot->ForgetModels();
}

// The value survives a later change of count, because ResetAttachments copies it from the slot's
// first record into the new ones.
void Inventory::SetAttachmentSceneObject(SceneObject* sceneObject) const
{
    for (const auto& slot : ListOfInventorySlots)
        for (int i = 0; i < slot->GetAttachmentCount(); ++i) slot->GetAttachment(i).SetSceneObject(sceneObject);
}

void Inventory::SetAttachmentOption(int value) const
{
    for (const auto& slot : ListOfInventorySlots)
        for (int i = 0; i < slot->GetAttachmentCount(); ++i) slot->GetAttachment(i).SetVisionClass(value);
}

void Inventory::UpdateHeldItemAnimations(int32_t time) const
{
    // The slots are chosen as in AttachModels, so time advances for the items whose models are
    // shown.
    if (const InventorySlot* robotHand = GetRobotHandSlot()) {
        robotHand->UpdateItemAnimations(time);
        return;
    }
    for (const InventorySlot* hand : {GetMainHandSlot(), GetOffHandSlot(), GetDoubleHandSlot()})
        if (hand) hand->UpdateItemAnimations(time);
}
