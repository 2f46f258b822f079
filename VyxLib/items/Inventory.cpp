/*
 * Carries a unit's equipment as a list of slots plus three armour add-on ids, and answers where an
 * item may go, what it pushes out and which placed item suits a weapon. Slots are found by
 * template name; ResolveHandSlots turns those names into hand indexes and reads the add-on kinds
 * and robot flag from the armour, so it runs after the slots or armour change in bulk: on copy, on
 * SetArmour and after loading. A placement is tested with CanPlaceItem, then done with PlaceItem;
 * hand targets take a detour through rules that weigh all three hands together. Ammunition and
 * weapon searches share one walk over the placed items, ForEachPlaced.
 */
#include "VyxLib/items/Inventory.h"

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemAddon.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

// A missing slot counts as empty, so a hand that is not empty is also known to be non-null and can
// be dereferenced.
bool IsEmptyHand(const InventorySlot* slot) { return !slot || slot->GetItemCount() == 0; }

// Slots of these three kinds go through the hand rules; a slot of another kind is left to its own
// fit test and PutItem.
bool IsHandKind(int kind)
{
    return kind == InventorySlot::kMainHand || kind == InventorySlot::kOffHand || kind == InventorySlot::kDoubleHand;
}

// Removes the first entry of a non-empty hand into `displaced`; false when the hand is empty.
bool TakeFirstFrom(InventorySlot* hand, int& displaced)
{
    // An empty hand leaves `displaced` as it was, so calls can be chained until one hand gives
    // something up.
    if (IsEmptyHand(hand)) return false;
    displaced = hand->RemoveItemAt(0);
    return true;
}

}  // namespace

// Assignment starts by clearing the target, which works here because the default member
// initializers leave no slots and all add-on ids at -1.
Inventory::Inventory(const Inventory& other) { *this = other; }

Inventory& Inventory::operator=(const Inventory& other)
{
    // Without this check, Clear would destroy the very slots and add-ons about to be copied.
    if (this == &other) return *this;
    Clear();
    name = other.name;
    armourIndex = other.armourIndex;
    // A null slot is copied as null, so that slot indexes mean the same in both inventories.
    for (const std::unique_ptr<InventorySlot>& slot : other.ListOfInventorySlots)
        ListOfInventorySlots.push_back(slot ? std::make_unique<InventorySlot>(*slot) : nullptr);
    // Add-ons are cloned rather than shared by id, since each inventory releases its own ids in
    // Clear. Without a manager, or when a clone fails, the position stays at the -1 that Clear
    // left.
    CItemManager* manager = GetItemManager();
    for (int i = 0; i < 3 && manager; ++i) {
        const int source = other.AddonIdAt(i);
        const CItem* clone = source >= 0 ? manager->CloneItem(source) : nullptr;
        if (clone) *AddonId(i) = clone->id;
    }
    // Hand indexes, add-on kinds and the robot flag are not copied but worked out again from the
    // copied slots and armour, so both must be in place by now.
    ResolveHandSlots();
    return *this;
}

Inventory::~Inventory() { Clear(); }

void Inventory::Clear()
{
    ListOfInventorySlots.clear();
    for (int i = 0; i < 3; ++i) {
        // The field is emptied before the release, so the inventory no longer names the item while
        // ReleaseGameItem runs.
        int* id = AddonId(i);
        const int held = *id;
        *id = -1;
        if (held >= 0) ReleaseGameItem(held);
    }
}

// Hands out the field itself so callers can write to it. `i` must be 0, 1 or 2; there is no range
// check.
int* Inventory::AddonId(int i)
{
    int* ids[] = {&headSlotAddonId, &handSlotAddonId, &additionalSlotAddonId};
    return ids[i];
}

int Inventory::AddonIdAt(int i) const
{
    const int ids[] = {headSlotAddonId, handSlotAddonId, additionalSlotAddonId};
    return ids[i];
}

// Callers treat a kind of 0 or below as an absent position; -1 is what ResolveHandSlots sets
// without armour.
int Inventory::AddonKind(int i) const
{
    const int kinds[] = {headSlotKind, handSlotKind, additionalSlotKind};
    return kinds[i];
}

void Inventory::SetArmour(const SubItemTemplate* itemTemplate)
{
    // Returning here leaves the current armour and slots untouched, so a bad template does not
    // undress the unit.
    if (!itemTemplate || !itemTemplate->armour) return;
    armourIndex = itemTemplate->index;
    // Slots already in the list stay in front of the new ones; a caller that wants to replace the
    // old armour's slots has to clear them first.
    for (const SubArmourNormalSlot& entry : itemTemplate->armour->ListOfArmourNormalSlot) {
        auto slot = std::make_unique<InventorySlot>();
        slot->SetTemplateByIndex(entry.normalSlotIndex);
        slot->SetCount(entry.count);
        ListOfInventorySlots.push_back(std::move(slot));
    }
    // The appended slots may include hands, whose indexes are unknown until the names are looked
    // up again.
    ResolveHandSlots();
}

void Inventory::SetArmourByIndex(int itemTemplateIndex)
{
    const CItemTemplateList* templates = GetItemTemplateList();
    SetArmour(templates ? templates->GetItem(itemTemplateIndex) : nullptr);
}

// A non-null result is sure to have armour data, which is why callers read `armour->armour`
// without testing it.
const SubItemTemplate* Inventory::GetArmourTemplate() const
{
    const CItemTemplateList* templates = GetItemTemplateList();
    const SubItemTemplate* itemTemplate = templates ? templates->GetItem(armourIndex) : nullptr;
    return itemTemplate && itemTemplate->armour ? itemTemplate : nullptr;
}

int Inventory::AddSlotByName(const char* slotName)
{
    const CNormalSlotList* slots = GetNormalSlotList();
    // Without the list the index is -1 and the next line returns, so `slots` is non-null from
    // there on.
    const int index = slots ? slots->FindIndex(slotName) : -1;
    if (index == -1) return -1;
    const int existing = FindSlotByTemplate(slots->GetItem(index));
    if (existing != -1) return existing;
    auto slot = std::make_unique<InventorySlot>();
    slot->SetTemplateByIndex(index);
    // The hand indexes are not refreshed here; after adding a hand slot this way, ResolveHandSlots
    // must be called before the hand getters can find it.
    ListOfInventorySlots.push_back(std::move(slot));
    return GetSlotCount() - 1;
}

// Caches the positions of the named slots. A name that is not found gives -1, for which GetSlot
// returns null, so the hand getters need no separate test.
void Inventory::ResolveHandSlots()
{
    mainHandIndex = FindSlotByName("MainHand");
    offHandIndex = FindSlotByName("OffHand");
    doubleHandIndex = FindSlotByName("DoubleHand");
    robotHandIndex = FindSlotByName("RobotHand");
    const SubItemTemplate* armour = GetArmourTemplate();
    if (!armour) {
        // With all kinds at -1 no add-on position counts as present, so nothing can be fitted and
        // GetAddonSlotCount gives 0.
        headSlotKind = handSlotKind = additionalSlotKind = -1;
        return;
    }
    headSlotKind = armour->armour->headslotIndex;
    handSlotKind = armour->armour->handslotIndex;
    additionalSlotKind = armour->armour->additionalslotIndex;
    if (const InventorySlot* robotHand = GetRobotHandSlot()) robotHandCount = robotHand->GetCount();
    robot = CItem::IsRobotArmour(armour);
}

// Accepts any index, including the -1 of a failed search, and returns null when out of range. An
// entry in range may be null too, so callers test the result in both cases. The inventory keeps
// ownership.
InventorySlot* Inventory::GetSlot(int index) const
{
    return index >= 0 && index < GetSlotCount() ? ListOfInventorySlots[static_cast<size_t>(index)].get() : nullptr;
}

CItem* Inventory::GetSlotFirstItem(int index) const
{
    const InventorySlot* slot = GetSlot(index);
    return slot ? slot->GetPlacedItem(0) : nullptr;
}

// Compares with the name of the slot's template and returns the first match; slots without a
// template are passed over.
int Inventory::FindSlotByName(const std::string& slotName) const
{
    for (int i = 0; i < GetSlotCount(); ++i) {
        const InventorySlot* slot = GetSlot(i);
        if (slot && slot->GetTemplate() && slotName == slot->GetTemplate()->name.CStr()) return i;
    }
    return -1;
}

// Templates are compared by address, so the argument has to come from the same template list as
// the slots' own.
int Inventory::FindSlotByTemplate(const SubNormalslot* slotTemplate) const
{
    // A null argument would otherwise match the first slot that has no template.
    if (!slotTemplate) return -1;
    for (int i = 0; i < GetSlotCount(); ++i) {
        const InventorySlot* slot = GetSlot(i);
        if (slot && slot->GetTemplate() == slotTemplate) return i;
    }
    return -1;
}

bool Inventory::ContainsItem(int itemId) const
{
    for (const std::unique_ptr<InventorySlot>& slot : ListOfInventorySlots)
        if (slot && slot->ContainsItem(itemId)) return true;
    return false;
}

InventorySlot* Inventory::FindLargestBagSlot() const
{
    InventorySlot* largest = nullptr;
    // Starting below zero lets a bag with an area of 0 still be found, rather than reporting that
    // there is no bag.
    long long largestArea = -1;
    for (const std::unique_ptr<InventorySlot>& slot : ListOfInventorySlots) {
        if (!slot || slot->GetKind() != InventorySlot::kBag) continue;
        // Widened before multiplying so that large dimensions cannot overflow an int. The strict
        // comparison below keeps the earlier bag: 4 by 6 followed by 3 by 8 is 24 both times, and
        // the first stays.
        const long long area = static_cast<long long>(slot->GetHeight()) * slot->GetWidth();
        if (area > largestArea) {
            largest = slot.get();
            largestArea = area;
        }
    }
    return largest;
}

float Inventory::GetTotalWeight() const
{
    const SubItemTemplate* armour = GetArmourTemplate();
    float weight = armour ? armour->weight : 0.0f;
    for (const std::unique_ptr<InventorySlot>& slot : ListOfInventorySlots)
        if (slot) weight += slot->GetWeight();
    // An id left in a position that the present armour lacks adds no weight.
    for (int i = 0; i < 3; ++i)
        if (AddonKind(i) > 0)
            if (const CItem* addon = GetGameItem(AddonIdAt(i))) weight += addon->GetWeight();
    return weight;
}

// Only weapons and ammunition are restricted here; other items pass as soon as a robot hand
// exists, and the slot's own fit test, which CanPlaceItem runs next, decides.
bool Inventory::RobotRulesAllow(const CItem& item, const InventorySlot& target) const
{
    const InventorySlot* robotHand = GetRobotHandSlot();
    if (!robotHand) return false;
    if (item.IsWeapon() && &target != robotHand) return false;
    if (!item.IsAmmo()) return true;
    if (target.GetKind() != InventorySlot::kBag) return false;
    // The first item in the robot hand decides which ammunition may be carried, so with an empty
    // robot hand no ammunition is accepted.
    const CItem* mounted = robotHand->GetPlacedItem(0);
    return mounted && mounted->weapon.AcceptsAmmo(item.id);
}

// The strict form asks for free hands, the loose form lets a placement push an item out. With only
// the main hand filled, `occupied` is 1: a two-handed item aimed at the double hand passes the
// loose test but fails the strict one. With both single hands filled it is 2 and both fail.
bool Inventory::HandRulesAllow(const CItem& item, const InventorySlot& target, bool strict) const
{
    const InventorySlot* doubleHand = GetDoubleHandSlot();
    const int occupied = !IsEmptyHand(GetMainHandSlot()) + !IsEmptyHand(GetOffHandSlot()) + !IsEmptyHand(doubleHand);
    const bool toDoubleHand = target.GetKind() == InventorySlot::kDoubleHand;
    if (item.IsTwoHanded()) {
        if (toDoubleHand) return strict ? occupied == 0 : occupied <= 1;
        // Aimed at a single hand, a two-handed item still ends up in the double hand, so that slot
        // has to exist.
        return strict ? occupied == 0 && doubleHand && IsEmptyHand(doubleHand) : occupied <= 1 && doubleHand;
    }
    if (toDoubleHand)
        return strict ? IsEmptyHand(doubleHand) && (IsEmptyHand(GetMainHandSlot()) || IsEmptyHand(GetOffHandSlot()))
                      : occupied <= 1;
    // A one-handed item aimed at a single hand always passes the loose test; the strict one needs
    // both that hand and the double hand empty.
    return !strict || (IsEmptyHand(doubleHand) && IsEmptyHand(&target));
}

bool Inventory::CanPlaceItem(int itemId, int& column, int& row, InventorySlot* slot, bool search, bool strict) const
{
    const CItem* item = GetGameItem(itemId);
    if (!item || item->IsAddon() || !slot) return false;
    if (robot) return RobotRulesAllow(*item, *slot) && slot->CanPlaceItem(itemId, column, row, search, strict);
    // Hand targets skip the slot's own fit test, so `search` has no effect on them and `column`
    // and `row` come back as they were passed.
    if (IsHandKind(slot->GetKind())) return HandRulesAllow(*item, *slot, strict);
    return slot->CanPlaceItem(itemId, column, row, search, strict);
}

bool Inventory::CanPlaceItemByName(int itemId, int& column, int& row, const std::string& slotName, bool search,
                                   bool strict) const
{
    // An unknown name becomes index -1 and then a null slot, which CanPlaceItem refuses.
    return CanPlaceItem(itemId, column, row, GetSlot(FindSlotByName(slotName)), search, strict);
}

bool Inventory::CanPlaceItemByTemplate(int itemId, int& column, int& row, const SubNormalslot* slotTemplate,
                                       bool search, bool strict) const
{
    return CanPlaceItem(itemId, column, row, GetSlot(FindSlotByTemplate(slotTemplate)), search, strict);
}

// Where the item goes and which hand gives way: a two-handed item always
// lands in the double hand, a one-handed item aimed at the double hand in a
// single hand; the hand it pushes out is reported. At most one id can be
// handed back, so a placement that would push out two items is refused
// rather than losing one of them.
bool Inventory::PlaceInHands(const CItem& item, int column, int row, InventorySlot& target, int& displaced)
{
    // All three hands are fetched up front because an item aimed at one of them can land in
    // another or empty another. Each of these may be null.
    InventorySlot* mainHand = GetMainHandSlot();
    InventorySlot* offHand = GetOffHandSlot();
    InventorySlot* doubleHand = GetDoubleHandSlot();
    const int occupied = !IsEmptyHand(mainHand) + !IsEmptyHand(offHand) + !IsEmptyHand(doubleHand);
    if (item.IsTwoHanded()) {
        // Into the double hand, the item pushes out the double hand's item,
        // else one single hand's: two only when both single hands hold one.
        // Aimed at a single hand, every held hand's item would go.
        const bool pushesOutTwo = target.GetKind() == InventorySlot::kDoubleHand
                                      ? !IsEmptyHand(mainHand) && !IsEmptyHand(offHand)
                                      : occupied > 1;
        // The refusal is settled before PutItem runs, so no hand has changed when two items would
        // have to go.
        if (pushesOutTwo || !doubleHand || !doubleHand->PutItem(item.id, column, row, displaced)) return false;
        // The off hand is tried only when the main hand had nothing to give. With item 7 in the
        // main hand and the others empty, a rifle goes to the double hand and `displaced` becomes
        // 7.
        if (displaced == -1 && !TakeFirstFrom(mainHand, displaced)) TakeFirstFrom(offHand, displaced);
        return true;
    }
    if (target.GetKind() == InventorySlot::kDoubleHand) {
        // The main hand is preferred even when it is full and the off hand is free; the off hand
        // serves only when there is no main hand slot.
        InventorySlot* hand = mainHand ? mainHand : offHand;
        // If this hand and the double hand both hold something, two items would have to leave for
        // one `displaced` id.
        if (!hand || (!IsEmptyHand(hand) && !IsEmptyHand(doubleHand))) return false;
        if (!hand->PutItem(item.id, column, row, displaced)) return false;
        if (displaced == -1) TakeFirstFrom(doubleHand, displaced);
        return true;
    }
    if (!target.PutItem(item.id, column, row, displaced)) return false;
    if (displaced == -1) TakeFirstFrom(doubleHand, displaced);
    return true;
}

// Does not repeat the tests of CanPlaceItem, such as the robot rules or the ban on add-ons. When
// the slot or item is missing it returns false with `displaced` untouched.
bool Inventory::PlaceItem(int itemId, int column, int row, InventorySlot* slot, int& displaced)
{
    const CItem* item = GetGameItem(itemId);
    if (!slot || !item) return false;
    if (!IsHandKind(slot->GetKind())) return slot->PutItem(itemId, column, row, displaced);
    return PlaceInHands(*item, column, row, *slot, displaced);
}

bool Inventory::PlaceItemByName(int itemId, int column, int row, const std::string& slotName, int& displaced)
{
    return PlaceItem(itemId, column, row, GetSlot(FindSlotByName(slotName)), displaced);
}

bool Inventory::PlaceItemByTemplate(int itemId, int column, int row, const SubNormalslot* slotTemplate, int& displaced)
{
    return PlaceItem(itemId, column, row, GetSlot(FindSlotByTemplate(slotTemplate)), displaced);
}

int Inventory::GetAddonSlotCount() const
{
    int present = 0;
    for (int i = 0; i < 3; ++i) present += AddonKind(i) > 0;
    return present;
}

// `n` skips absent positions: with kinds 4, 0 and 7, n = 0 is the head and n = 1 the additional
// position. A result of -1 means either an empty position or an `n` that is out of range.
int Inventory::GetAddonSlotItem(int n) const
{
    for (int i = 0, present = 0; i < 3; ++i) {
        if (AddonKind(i) <= 0) continue;
        if (present++ == n) return AddonIdAt(i);
    }
    return -1;
}

// Looks for a position whose kind the add-on lists, taking an empty one over an occupied one. The
// add-on's own list sets the order: the first match is kept, and a later one replaces it only if
// that one is empty and the kept one is not. The pointer leads into this inventory, and null means
// nothing fits.
int* Inventory::FindAddonSlot(int itemId, int n)
{
    const Addon* data = AddonOf(GetGameItem(itemId));
    if (!data) return nullptr;
    int* result = nullptr;
    for (int slotType : data->ListOfAddonSlotIndex) {
        for (int i = 0, present = 0; i < 3; ++i) {
            if (AddonKind(i) <= 0) continue;
            const bool allowed = n < 0 || present == n;
            // Counted before the kind is compared, so that `n` numbers every present position and
            // not just the matching ones.
            ++present;
            if (!allowed || AddonKind(i) != slotType) continue;
            if (!result || (*AddonId(i) < 0 && *result >= 0)) result = AddonId(i);
            break;
        }
        // An empty position cannot be bettered, so the remaining slot types need no look.
        if (result && *result < 0) break;
    }
    return result;
}

int Inventory::FitAddon(int itemId, int n)
{
    int* position = FindAddonSlot(itemId, n);
    if (!position) return itemId;
    // Read before it is overwritten; -1 if the position was empty. The old add-on's use is not
    // released here but passes to the caller with the returned id.
    const int old = *position;
    *position = itemId;
    GetItemManager()->AcquireItem(itemId);
    return old;
}

// The use held for the add-on is not released; it goes to the caller with the returned id.
int Inventory::RemoveAddon(int itemId, int n)
{
    for (int i = 0, present = 0; i < 3; ++i) {
        if (AddonKind(i) <= 0) continue;
        const bool allowed = n < 0 || present == n;
        ++present;
        int* id = AddonId(i);
        if (!allowed || *id != itemId) continue;
        *id = -1;
        return itemId;
    }
    return -1;
}

// Fitting and removing do not touch effects, so the caller pairs FitAddon with this and
// RemoveAddon with RemoveAddonEffect. A null unit or an id without add-on data does nothing.
void Inventory::ApplyAddonEffect(int itemId, CVYXUnit* unit)
{
    const Addon* data = AddonOf(GetGameItem(itemId));
    if (unit && data) unit->GetEffectMng().AddEffectByIndex(data->permanenteffectIndex, -1);
}

void Inventory::RemoveAddonEffect(int itemId, CVYXUnit* unit)
{
    const Addon* data = AddonOf(GetGameItem(itemId));
    if (unit && data) unit->GetEffectMng().RemoveEffectByIndex(data->permanenteffectIndex, -1);
}

void Inventory::ApplyAddonEffects(CVYXUnit* unit) const
{
    for (int id : {headSlotAddonId, handSlotAddonId, additionalSlotAddonId}) ApplyAddonEffect(id, unit);
}

void Inventory::RemoveAddonEffects(CVYXUnit* unit) const
{
    for (int id : {headSlotAddonId, handSlotAddonId, additionalSlotAddonId}) RemoveAddonEffect(id, unit);
}

// The walk goes slot by slot in list order, then entry by entry, which is what "first" means in
// the searches below. Entries whose item cannot be found are skipped. The visitor has no way to
// stop the walk.
template <typename Visit>
void Inventory::ForEachPlaced(Visit visit) const
{
    for (const std::unique_ptr<InventorySlot>& slot : ListOfInventorySlots) {
        if (!slot) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n)
            if (CItem* item = slot->GetPlacedItem(n)) visit(*item, *slot, *slot->GetEntry(n));
    }
}

namespace {

// The magazine with the most rounds seen so far (the first on ties) and where it lies.
struct SAmmoChoice {
    CItem* item = nullptr;
    const SubNormalslot* slotTemplate = nullptr;
    int column = -1;
    int row = -1;

    void Offer(CItem& candidate, const InventorySlot& slot, const InventoryItem& entry)
    {
        // The first candidate is taken even with 0 rounds, so callers check the count afterwards.
        // An equal count does not replace the earlier magazine.
        if (item && candidate.ammo.roundCount <= item->ammo.roundCount) return;
        *this = {&candidate, slot.GetTemplate(), entry.posX, entry.posY};
    }
    // Returns true so that a search can fill its outputs and report success in one expression.
    bool Deliver(CItem*& outItem, const SubNormalslot*& outTemplate, int& outColumn, int& outRow) const
    {
        outItem = item;
        outTemplate = slotTemplate;
        outColumn = column;
        outRow = row;
        return true;
    }
};

// A default choice holds null and -1, so delivering it gives the outputs their "nothing found"
// values before a search can return early.
void ResetOutputs(CItem*& item, const SubNormalslot*& slotTemplate, int& column, int& row)
{
    SAmmoChoice().Deliver(item, slotTemplate, column, row);
}

}  // namespace

bool Inventory::FindBestAmmo(const CItem* weapon, CItem*& item, const SubNormalslot*& slotTemplate, int& column,
                             int& row) const
{
    ResetOutputs(item, slotTemplate, column, row);
    if (!weapon || !weapon->IsWeapon()) return false;
    const CItem* loaded = weapon->weapon.GetAmmoItem();
    // The first bucket is for magazines of the type now loaded, the second for other accepted
    // types. With nothing loaded, everything falls into the second.
    SAmmoChoice buckets[2];
    ForEachPlaced([&](CItem& candidate, const InventorySlot& slot, const InventoryItem& entry) {
        if (!candidate.IsAmmo() || !weapon->weapon.AcceptsAmmo(candidate.id)) return;
        const bool loadedType = loaded && candidate.GetTemplate() == loaded->GetTemplate();
        buckets[loadedType ? 0 : 1].Offer(candidate, slot, entry);
    });
    // The loaded type wins whenever its best magazine has a round left: 5 rounds of it beat 30 of
    // another type. At 0 rounds the other bucket gets its turn.
    for (const SAmmoChoice& bucket : buckets)
        if (bucket.item && bucket.item->ammo.roundCount > 0) return bucket.Deliver(item, slotTemplate, column, row);
    return false;
}

bool Inventory::FindAmmoOfTemplate(const CItem* weapon, int itemTemplateIndex, CItem*& item,
                                   const SubNormalslot*& slotTemplate, int& column, int& row) const
{
    ResetOutputs(item, slotTemplate, column, row);
    if (!weapon || !weapon->IsWeapon()) return false;
    SAmmoChoice best;
    ForEachPlaced([&](CItem& candidate, const InventorySlot& slot, const InventoryItem& entry) {
        if (candidate.IsAmmo() && candidate.GetTemplateIndex() == itemTemplateIndex &&
            weapon->weapon.AcceptsAmmo(candidate.id))
            best.Offer(candidate, slot, entry);
    });
    // Outputs are filled only if the last test is reached, so an empty magazine leaves them at
    // null and -1.
    return best.item && best.item->ammo.roundCount > 0 && best.Deliver(item, slotTemplate, column, row);
}

bool Inventory::FindUsableWeapon(const CVYXUnit* unit, const SubItemTemplate* itemTemplate, CItem*& item,
                                 const SubNormalslot*& slotTemplate, int& column, int& row) const
{
    ResetOutputs(item, slotTemplate, column, row);
    bool found = false;
    ForEachPlaced([&](CItem& candidate, const InventorySlot& slot, const InventoryItem& entry) {
        // Since the walk cannot be cut short, `found` makes later visits return at once and
        // protects the first hit from being overwritten.
        if (found || candidate.GetTemplate() != itemTemplate || !CItem::CanFire(&candidate, -1, -1, unit)) return;
        found = SAmmoChoice{&candidate, slot.GetTemplate(), entry.posX, entry.posY}.Deliver(item, slotTemplate, column,
                                                                                            row);
    });
    return found;
}

void Inventory::DetachWeapons() const
{
    ForEachPlaced([](CItem& item, const InventorySlot&, const InventoryItem&) {
        if (item.IsWeapon()) item.weapon.DetachFromUnit(false, nullptr);
    });
}

void Inventory::MarkItemsPutAfterLoad() const
{
    ForEachPlaced([](CItem& item, const InventorySlot&, const InventoryItem&) { item.MarkPutAfterLoad(); });
}

void Inventory::BeforeSave()
{
    const SubItemTemplate* armour = GetArmourTemplate();
    // The armour is saved by name, as the index is not among the fields in Serialize. Without
    // armour the name is empty, which AfterLoad reads back as index -1.
    armourItemTemplateStringId = armour ? armour->name.CStr() : "";
}

void Inventory::BeforeLoad() { armourItemTemplateStringId.clear(); }

void Inventory::AfterLoad()
{
    const CItemTemplateList* templates = GetItemTemplateList();
    armourIndex = templates && !armourItemTemplateStringId.empty()
                      ? templates->FindIndex(armourItemTemplateStringId.c_str())
                      : -1;
    // Needs both the loaded slots and the armour index set just above.
    ResolveHandSlots();
}

void Inventory::CheckLoadedItems()
{
    for (const std::unique_ptr<InventorySlot>& slot : ListOfInventorySlots)
        if (slot) slot->CheckLoadedItems();
    for (int i = 0; i < 3; ++i) {
        int* id = AddonId(i);
        const CItem* addon = GetGameItem(*id);
        // An id of -1 is simply an empty position and is not logged. Any other id must name an
        // add-on whose weapon part holds no items.
        if (*id == -1 || (addon && addon->IsAddon() && !addon->weapon.HoldsItems())) continue;
        tvk::LogPrintf("Inventory \"%s\": add-on %d names no add-on; cleared\n", name.c_str(), *id);
        *id = -1;
    }
}

int Inventory::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // Hand indexes, add-on kinds and the robot flag are left out because AfterLoad derives them
    // again. BeforeSave must have filled the armour name before it is written.
    return vyx::SharedRecord(*this, flags, archive, "Inventory", fieldName, groupMask, jrx::MDSField("name", name),
                             jrx::MDSField("armourItemTemplateStringId", armourItemTemplateStringId),
                             jrx::MDSField("headSlotAddonId", headSlotAddonId),
                             jrx::MDSField("handSlotAddonId", handSlotAddonId),
                             jrx::MDSField("additionalSlotAddonId", additionalSlotAddonId),
                             jrx::MDSField("ListOfInventorySlots", ListOfInventorySlots, true));
}

// The hold becomes slot 0; if no template has this name, the inventory stays without slots.
CVyx::CVyx() { inventory.AddSlotByName("Vyx12x16"); }

int CVyx::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CVyx", name, groupMask, jrx::MDSField("inventory", inventory));
}

// The pointer leads into the squad's transport, so it is not the caller's to delete and should be
// fetched again once the active squad may have changed.
Inventory* GetActiveSquadCargo()
{
    CBarracks* barracks = GBarracks();
    CUnitSquad* squad = barracks ? barracks->GetActiveSquad() : nullptr;
    return squad ? &squad->GetTransport().inventory : nullptr;
}
