/*
 * Keeps the items lying on the map in slots, one per field, and keeps item uses and scene models
 * in step with them. An added item goes through GetOrCreateSlot into GroundSlot::Add, which takes
 * a use of it, and a drawable ground then builds its model. Both removals by item or tag end in
 * RemoveFromSlot, which drops an emptied slot and hands the use to the caller. The model code
 * works on one map keyed by item id, so entries there have to go while the slots still hold their
 * items. After loading, the models are rebuilt from the slots.
 */
#include "TactGameLib/units/Ground.h"

#include <algorithm>
#include <set>

#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/random/StratRandom.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr float kItemSize = 50.0f;
constexpr float kItemLift = 15.0f;
// Measured from the model, not from the field: with the model 15 above the ground, the arrow
// stands 115 above it.
constexpr float kMarkerLift = 100.0f;
constexpr const char* kMarkerGraphic = "mark_arrow";

// The battle's generator; a private one seeded as the battle's default when
// no battle runs (tools and tests of loose grounds).
tvk::CRandomLcg& BattleRandom()
{
    // Created on first use and kept, so later draws without a battle continue one sequence instead
    // of repeating its first number.
    static tvk::CRandomLcg fallback;
    return TactGame::Exists() ? TactGame::GetRandom() : fallback;
}

TactScene* BattleScene() { return TactGame::Exists() ? TactGame::GetTactScene() : nullptr; }

}  // namespace

// ---- GroundSlot ---------------------------------------------------------------------------

GroundSlot::GroundSlot(const GroundSlot& other) : fieldId(other.fieldId)
{
    CItemManager* registry = GetItemManager();
    // Without a registry the copy keeps its field but holds no items.
    if (!registry) return;
    items.reserve(other.items.size());
    // Only the clone's id is stored, so the copy's destructor releases the clone and leaves the
    // original's use alone. An item that cannot be cloned is left out, so the copy may be shorter
    // than its source.
    for (const int id : other.items)
        if (const CItem* clone = registry->CloneItem(id)) items.push_back(clone->id);
}

GroundSlot::~GroundSlot()
{
    // Only ids still listed are released; one taken out by RemoveAt belongs to the caller by then.
    for (const int id : items) ReleaseGameItem(id);
}

int GroundSlot::IndexOf(int itemId) const
{
    const auto found = std::find(items.begin(), items.end(), itemId);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int GroundSlot::IndexOfTag(int tagId) const
{
    // Clones keep the tag but get new ids, so the tag is the way to find an item's counterpart in
    // a copied ground. Ids that name no item are passed over.
    for (size_t i = 0; i < items.size(); ++i)
        if (const CItem* item = GetGameItem(items[i]); item && item->tagId == tagId) return static_cast<int>(i);
    return -1;
}

bool GroundSlot::Add(int itemId)
{
    if (Contains(itemId)) return false;
    CItemManager* registry = GetItemManager();
    // The use is taken before the id is listed, so a failed acquire leaves nothing behind that the
    // destructor would release.
    if (!registry || !registry->AcquireItem(itemId)) return false;
    items.push_back(itemId);
    return true;
}

int GroundSlot::RemoveAt(int position)
{
    // Accepts the -1 of IndexOf and IndexOfTag, which is why Remove and RemoveTag can pass their
    // result on untested. With items 7, 9, 12, position 1 returns 9 and leaves 7, 12 in order.
    if (position < 0 || position >= static_cast<int>(items.size())) return -1;
    const int id = items[static_cast<size_t>(position)];
    items.erase(items.begin() + position);
    return id;
}

int GroundSlot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "GroundSlot", name, groupMask, jrx::MDSField("items", items, true),
                            jrx::MDSRecordField("fieldId", fieldId));
}

// ---- Ground: slots ------------------------------------------------------------------------

Ground::Ground(const Ground& other)
{
    // The flag and the model map keep their member defaults, which is what makes a copy not
    // drawable.
    slots.reserve(other.slots.size());
    for (const auto& slot : other.slots) slots.push_back(std::make_unique<GroundSlot>(*slot));
}

Ground& Ground::operator=(const Ground& other)
{
    // Without this test, assigning a ground to itself would clear the very slots it is about to
    // copy.
    if (this == &other) return *this;
    // Has to precede slots.clear(): it resets the items' marks, and an item may be gone once its
    // slot has released it.
    ClearItemModels();
    slots.clear();
    drawable = false;
    for (const auto& slot : other.slots) slots.push_back(std::make_unique<GroundSlot>(*slot));
    return *this;
}

// The body runs before the slots member is destroyed, so the marks are reset while the items are
// still held.
Ground::~Ground() { ClearItemModels(); }

GroundSlot* Ground::GetSlotAt(int index) const
{
    return index >= 0 && index < GetSlotCount() ? slots[static_cast<size_t>(index)].get() : nullptr;
}

GroundSlot* Ground::GetSlot(const SFieldId& field, int& index) const
{
    for (index = 0; index < GetSlotCount(); ++index)
        if (slots[static_cast<size_t>(index)]->fieldId == field) return slots[static_cast<size_t>(index)].get();
    return nullptr;
}

GroundSlot* Ground::GetSlot(const SFieldId& field) const
{
    int index = 0;
    return GetSlot(field, index);
}

// The reference survives later additions, because the vector moves only the pointers to the slots;
// it ends when the slot is erased.
GroundSlot& Ground::GetOrCreateSlot(const SFieldId& field)
{
    if (GroundSlot* slot = GetSlot(field)) return *slot;
    slots.push_back(std::make_unique<GroundSlot>());
    slots.back()->fieldId = field;
    return *slots.back();
}

GroundSlot* Ground::FindSlotWithItem(int itemId) const
{
    for (const auto& slot : slots)
        if (slot->Contains(itemId)) return slot.get();
    return nullptr;
}

GroundSlot* Ground::FindSlotWithTag(int tagId) const
{
    for (const auto& slot : slots)
        if (slot->ContainsTag(tagId)) return slot.get();
    return nullptr;
}

bool Ground::AddItem(const SFieldId& field, int itemId)
{
    // Tested before GetOrCreateSlot so that an unknown id does not leave an empty slot on the
    // field.
    if (!GetGameItem(itemId)) return false;
    GroundSlot& slot = GetOrCreateSlot(field);
    if (!slot.Add(itemId)) return false;
    // A model that cannot be made does not undo the addition; the item lies there without one.
    if (drawable) CreateItemModel(itemId, field);
    return true;
}

bool Ground::AddItemAtRandom(std::span<const SFieldId> fields, int itemId, SFieldId& chosen)
{
    if (fields.empty()) return false;
    // Takes one number from the battle's generator and sets the chosen field even when AddItem
    // then refuses the item.
    chosen = fields[static_cast<size_t>(NRand(BattleRandom(), static_cast<int>(fields.size())))];
    return AddItem(chosen, itemId);
}

// The slot index must be valid, while a bad position merely yields -1. The slot may be erased
// here, after which the index names the following slot or none, so callers return at once instead
// of looping on.
int Ground::RemoveFromSlot(int slotIndex, int position)
{
    const int id = slots[static_cast<size_t>(slotIndex)]->RemoveAt(position);
    EraseSlotIfEmpty(slotIndex);
    if (id != -1 && drawable) {
        DeleteItemModel(id);
        if (CItem* item = GetGameItem(id)) item->marked = false;
    }
    return id;
}

int Ground::RemoveItem(int itemId)
{
    for (int i = 0; i < GetSlotCount(); ++i)
        if (const int position = slots[static_cast<size_t>(i)]->IndexOf(itemId); position != -1)
            return RemoveFromSlot(i, position);
    return -1;
}

int Ground::RemoveItemByTag(int tagId)
{
    for (int i = 0; i < GetSlotCount(); ++i)
        if (const int position = slots[static_cast<size_t>(i)]->IndexOfTag(tagId); position != -1)
            return RemoveFromSlot(i, position);
    return -1;
}

void Ground::EraseSlotIfEmpty(int index)
{
    if (slots[static_cast<size_t>(index)]->IsEmpty()) slots.erase(slots.begin() + index);
}

void Ground::Clear()
{
    // DeleteItemModel erases the entry, so the loop takes the first one afresh each time instead
    // of holding an iterator. This runs before the slots go, while their items can still be found
    // to have the mark reset.
    while (!models.empty()) {
        const int id = models.begin()->first;
        DeleteItemModel(id);
        if (CItem* item = GetGameItem(id)) item->marked = false;
    }
    slots.clear();
}

void Ground::MarkPutAfterLoad() const
{
    for (const auto& slot : slots)
        for (const int id : slot->items)
            if (CItem* item = GetGameItem(id)) item->MarkPutAfterLoad();
}

// The source must be another ground, since this one is emptied first. The list should name a field
// once: a repeat would get a second slot with its own clones, and GetSlot would find only the
// first.
void Ground::CopyForFields(const Ground& source, std::span<const SFieldId> fields)
{
    ClearItemModels();
    slots.clear();
    for (const SFieldId& field : fields)
        if (const GroundSlot* slot = source.GetSlot(field)) slots.push_back(std::make_unique<GroundSlot>(*slot));
}

// ---- Ground: models -----------------------------------------------------------------------

void Ground::CreateModels()
{
    if (!drawable) return;
    for (const auto& slot : slots)
        for (const int id : slot->items) CreateItemModel(id, slot->fieldId);
}

bool Ground::CreateItemModel(int itemId, const SFieldId& field)
{
    const CItem* item = GetGameItem(itemId);
    const FieldMng* grid = BattleFields();
    const Field* cell = grid ? grid->GetField(field) : nullptr;
    TactScene* scene = BattleScene();
    // Everything is looked up before the old model is deleted, so a missing item, cell or scene
    // leaves an existing model in place.
    if (!item || !cell || !scene || !scene->GetScene()) return false;
    DeleteItemModel(itemId);
    const jrx::SVec3 position = grid->GetFieldPosition(*cell);
    jrx::SMat4_4 world(1.0f);
    // A failed call falls back to the identity, so the item then lies flat to the axes instead of
    // following the ground.
    if (!TactGame::GetGroundMatrix(position, kItemSize, kItemSize, 0.0f, world)) world = jrx::SMat4_4(1.0f);
    // The heading comes from the battle's generator, so making a model advances the same sequence
    // as other battle draws; changing how often models are made shifts later results.
    world.RotateDeg(static_cast<float>(NRand(BattleRandom(), 360)), {0.0f, 0.0f, 1.0f});
    world.RotateDeg(90.0f, {0.0f, 1.0f, 0.0f});
    world.SetTranslation(position + jrx::SVec3{0.0f, 0.0f, kItemLift});
    // The model hangs below the cell's node, so its world placement has to be converted to that
    // parent's space.
    const jrx::SMat4_4 local = markers::RelativeTo(cell->node, world);
    jrx::SceneNode* model = item->CreateModel(scene, cell->node, nullptr, -1, 0);
    if (!model) return false;
    scene->SetNodeTransform(model, &local);
    // The entry must exist before UpdateMark, which looks it up. An item already marked thus gets
    // its arrow back when its model is rebuilt.
    models[itemId].model = model;
    UpdateMark(itemId);
    return true;
}

void Ground::UpdateMark(int itemId)
{
    TactScene* scene = BattleScene();
    const CItem* item = GetGameItem(itemId);
    const auto found = models.find(itemId);
    if (!drawable || !item || found == models.end() || !scene) return;
    SItemModel& entry = found->second;
    if (!item->marked) {
        if (entry.marker) scene->DeleteNode(entry.marker);
        entry.marker = nullptr;
        return;
    }
    // One arrow per model: repeated calls for a marked item keep the present one.
    if (!entry.model || entry.marker) return;
    const CPGraphicList* graphics = GetPGraphicList();
    const std::string file = graphics ? graphics->GetFile(kMarkerGraphic) : std::string();
    jrx::SMat4_4 world(1.0f);
    const jrx::SMat4_4* modelWorld = entry.model->GetWorldMatrix();
    // Only a translation is set, so making it relative to the model cancels the model's random
    // turn and the arrow keeps its own upright pose.
    world.SetTranslation((modelWorld ? modelWorld->GetTranslation() : jrx::SVec3{0.0f, 0.0f, 0.0f}) +
                         jrx::SVec3{0.0f, 0.0f, kMarkerLift});
    const jrx::SMat4_4 local = markers::RelativeTo(entry.model, world);
    entry.marker =
        scene->AddModelFromFiles(entry.model, nullptr, file.c_str(), nullptr, nullptr, "Mark", &local, 0, false);
}

// Leaves the item's mark alone, which lets CreateItemModel replace a model without losing it;
// removal and Clear reset the mark themselves. The entry goes even when there is no scene.
void Ground::DeleteItemModel(int itemId)
{
    const auto found = models.find(itemId);
    if (found == models.end()) return;
    if (TactScene* scene = BattleScene()) {
        // The marker is a child of the model and goes with it.
        if (found->second.model)
            scene->DeleteNode(found->second.model);
        else if (found->second.marker)
            scene->DeleteNode(found->second.marker);
    }
    models.erase(found);
}

void Ground::ClearItemModels()
{
    for (const auto& [id, model] : models) {
        (void)model;
        if (CItem* item = GetGameItem(id)) item->marked = false;
    }
    models.clear();
}

jrx::SceneNode* Ground::GetItemModel(int itemId) const
{
    const auto found = models.find(itemId);
    return found == models.end() ? nullptr : found->second.model;
}

jrx::SceneNode* Ground::GetItemMarker(int itemId) const
{
    const auto found = models.find(itemId);
    return found == models.end() ? nullptr : found->second.marker;
}

// ---- Ground: saving -----------------------------------------------------------------------

void Ground::CheckLoadedItems()
{
    const FieldMng* grid = BattleFields();
    std::set<int> held;
    for (int i = 0; i < GetSlotCount();) {
        GroundSlot& slot = *slots[static_cast<size_t>(i)];
        // Without a grid no field can be tested, so all of them count as existing.
        const bool fieldExists = !grid || grid->GetField(slot.fieldId);
        std::vector<int> kept;
        for (const int id : slot.items) {
            // The insert comes last on purpose: an id dropped for its missing field is not
            // recorded as held, so a later slot on a real field may still keep it. For items 4, 4,
            // 9 the first 4 and the 9 stay, and the second 4 is dropped with one release.
            if (fieldExists && GetGameItem(id) && held.insert(id).second) {
                kept.push_back(id);
                continue;
            }
            tvk::LogPrintf("Ground: item %d on field (%d, %d, %d) dropped\n", id, slot.fieldId.x, slot.fieldId.y,
                           slot.fieldId.posInList);
            ReleaseGameItem(id);
        }
        slot.items.swap(kept);
        // Erasing moves the next slot to this index, so the index advances only when the slot
        // stays.
        if (slot.IsEmpty())
            slots.erase(slots.begin() + i);
        else
            ++i;
    }
}

int Ground::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "Ground", name, groupMask, jrx::MDSField("drawable", drawable),
                            jrx::MDSField("slots", slots, true));
}

void Ground::OnAfterLoad(int /*objFlags*/)
{
    // Must come before CreateModels, which follows each slot pointer without a test.
    if (std::erase(slots, nullptr) != 0) tvk::LogPrintf("Ground: empty slot entries of a save dropped\n");
    CreateModels();
}
