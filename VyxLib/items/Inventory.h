#pragma once
// Inventory: the equipment of one unit (or the cargo of a squad's
// transport): the armour it wears, the slots made from the armour's body-slot
// templates, and the armour's three add-on positions (head, hand,
// additional; a position is present when its kind is above 0).
//
// The inventory decides whether an item may go somewhere (slot fit tests,
// hand rules, robot rules) and places it, reporting the one item that had to
// make room; that item's use passes to the caller. Add-ons never go into
// slots. The inventory holds one use of each fitted armour add-on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/items/InventorySlot.h"

struct SubItemTemplate;
class CVYXUnit;
class SceneObject;

class Inventory {
public:
    Inventory() = default;
    // An inventory assigned from `other`: copies of its slots (with clones
    // of their items) and clones of its add-ons.
    Inventory(const Inventory& other);
    Inventory& operator=(const Inventory& other);
    virtual ~Inventory();

    // Deletes the slots (releasing their items) and releases the add-ons;
    // the armour and the hand indexes stay.
    void Clear();
    // Takes the armour and appends its body slots; nothing for a template
    // without armour data.
    void SetArmour(const SubItemTemplate* itemTemplate);
    void SetArmourByIndex(int itemTemplateIndex);
    int GetArmourIndex() const { return armourIndex; }
    // The armour's template, null without armour data.
    const SubItemTemplate* GetArmourTemplate() const;
    // The existing slot of that body-slot template, or a new one; -1 when no
    // template has the name.
    int AddSlotByName(const char* name);
    void ResolveHandSlots();

    int GetSlotCount() const { return static_cast<int>(ListOfInventorySlots.size()); }
    InventorySlot* GetSlot(int index) const;
    InventorySlot* GetMainHandSlot() const { return GetSlot(mainHandIndex); }
    InventorySlot* GetOffHandSlot() const { return GetSlot(offHandIndex); }
    InventorySlot* GetDoubleHandSlot() const { return GetSlot(doubleHandIndex); }
    InventorySlot* GetRobotHandSlot() const { return GetSlot(robotHandIndex); }
    CItem* GetSlotFirstItem(int index) const;
    CItem* GetMainHandItem() const { return GetSlotFirstItem(mainHandIndex); }
    CItem* GetOffHandItem() const { return GetSlotFirstItem(offHandIndex); }
    CItem* GetDoubleHandItem() const { return GetSlotFirstItem(doubleHandIndex); }
    CItem* GetRobotHandItem() const { return GetSlotFirstItem(robotHandIndex); }
    int FindSlotByName(const std::string& name) const;
    int FindSlotByTemplate(const SubNormalslot* slotTemplate) const;
    bool ContainsItem(int itemId) const;
    // The bag with the largest grid, the first on ties; null without bag.
    InventorySlot* FindLargestBagSlot() const;
    // The armour, every slot's items and the fitted add-ons.
    float GetTotalWeight() const;
    bool IsRobot() const { return robot; }

    // Whether the item may go to (column, row) of `slot`: add-ons never; a
    // robot inventory takes weapons only in its robot hand and ammunition
    // only in bags for its robot-hand weapon; the hand slots follow the hand
    // rules; any other slot its own fit test (InventorySlot::CanPlaceItem).
    bool CanPlaceItem(int itemId, int& column, int& row, InventorySlot* slot, bool search, bool strict) const;
    bool CanPlaceItemByName(int itemId, int& column, int& row, const std::string& name, bool search, bool strict) const;
    bool CanPlaceItemByTemplate(int itemId, int& column, int& row, const SubNormalslot* slotTemplate, bool search,
                                bool strict) const;
    // Places the item; a hand target may move it to the hand it belongs in
    // and displace what the hands held. Callers test with CanPlaceItem first.
    bool PlaceItem(int itemId, int column, int row, InventorySlot* slot, int& displaced);
    bool PlaceItemByName(int itemId, int column, int row, const std::string& name, int& displaced);
    bool PlaceItemByTemplate(int itemId, int column, int row, const SubNormalslot* slotTemplate, int& displaced);

    // Armour add-ons; n counts the present positions (head, hand, additional),
    // negative allows every position.
    int GetAddonSlotCount() const;
    int GetAddonSlotItem(int n) const;
    int* FindAddonSlot(int itemId, int n);
    bool CanFitAddon(int itemId, int n) { return FindAddonSlot(itemId, n) != nullptr; }
    // Fits the add-on (one use added) and returns the one it replaced;
    // returns `itemId` itself when no position takes it.
    int FitAddon(int itemId, int n);
    // Empties the position that holds the add-on and returns it, -1 when none.
    int RemoveAddon(int itemId, int n);
    static void ApplyAddonEffect(int itemId, CVYXUnit* unit);
    static void RemoveAddonEffect(int itemId, CVYXUnit* unit);
    void ApplyAddonEffects(CVYXUnit* unit) const;
    void RemoveAddonEffects(CVYXUnit* unit) const;

    // Searches over the placed items; each reports the slot's template and
    // the entry's position (null and -1, -1 when nothing is found).
    // The accepted magazine with the most rounds, preferring the type loaded now.
    bool FindBestAmmo(const CItem* weapon, CItem*& item, const SubNormalslot*& slotTemplate, int& column,
                      int& row) const;
    // The accepted magazine of the template `itemTemplateIndex` with the
    // most rounds (the tactical reload passes the type just loaded into the
    // other held weapon).
    bool FindAmmoOfTemplate(const CItem* weapon, int itemTemplateIndex, CItem*& item,
                            const SubNormalslot*& slotTemplate, int& column, int& row) const;
    // The first placed item of `itemTemplate` that can fire for the unit.
    bool FindUsableWeapon(const CVYXUnit* unit, const SubItemTemplate* itemTemplate, CItem*& item,
                          const SubNormalslot*& slotTemplate, int& column, int& row) const;

    // Every placed weapon forgets its holder, keeping the effects.
    void DetachWeapons() const;
    void MarkItemsPutAfterLoad() const;
    // ---- models of the held items (InventoryModels.cpp) ----
    // Hangs the models of the hand slots' items at the helpers of the body
    // node `parent`: a robot hand at the four mounts, the main hand at
    // "parent_one-handed" (else "parent_palm_right"), the off hand at
    // "parent_leftgun" (else "parent_palm_left"), the double hand at
    // "parent_double-handed" (else "parent_one-handed", else
    // "parent_palm_right").
    void AttachModels(jrx::SceneNode* parent) const;
    void DetachModels() const;
    // Every record forgets its node without deleting it (the scene that
    // owned the nodes is gone).
    void ForgetModels() const;
    void SetAttachmentSceneObject(SceneObject* sceneObject) const;
    // The vision class the items' new models get.
    void SetAttachmentOption(int value) const;
    // The robot hand's items, else those of the main, off and double hand.
    void UpdateHeldItemAnimations(int32_t time) const;

    // The save hooks: the armour's name goes to and comes from
    // armourItemTemplateStringId; after the fields, the armour of the saved
    // name (none for an empty one) and the hand slots.
    void BeforeSave();
    void BeforeLoad();
    void AfterLoad();
    // Once the item registry is read too: every slot's checks, and the
    // add-on ids that name no add-on are cleared.
    void CheckLoadedItems();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    std::string name;
    std::vector<std::unique_ptr<InventorySlot>> ListOfInventorySlots;
    int headSlotAddonId = -1;
    int handSlotAddonId = -1;
    int additionalSlotAddonId = -1;

private:
    // The three add-on positions (id field and kind) in the order head, hand, additional.
    int* AddonId(int i);
    int AddonIdAt(int i) const;
    int AddonKind(int i) const;
    int SlotKindOf(const InventorySlot* slot) const { return slot ? slot->GetKind() : -1; }
    bool HandRulesAllow(const CItem& item, const InventorySlot& target, bool strict) const;
    bool RobotRulesAllow(const CItem& item, const InventorySlot& target) const;
    bool PlaceInHands(const CItem& item, int column, int row, InventorySlot& target, int& displaced);
    // Runs `visit` on every placed item with its slot and entry.
    template <typename Visit>
    void ForEachPlaced(Visit visit) const;

    int armourIndex = -1;
    int mainHandIndex = -1;
    int offHandIndex = -1;
    int doubleHandIndex = -1;
    int robotHandIndex = -1;
    int headSlotKind = -1;
    int handSlotKind = -1;
    int additionalSlotKind = -1;
    bool robot = false;
    int robotHandCount = 1;
    std::string armourItemTemplateStringId;  // the armour's name while saving and loading
};

// A transport with a cargo hold: one slot of the body-slot template "Vyx12x16".
class CVyx {
public:
    CVyx();
    Inventory inventory;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

// The cargo of the active squad's transport, null without an active squad.
Inventory* GetActiveSquadCargo();
