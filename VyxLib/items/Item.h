#pragma once
// CItem: one piece of equipment of a game (weapon, magazine, armour, add-on,
// robot part, corpse ...), an instance of an item template of the game
// database ("Items/Configs/Equipment.txt"). Items live in the registry
// (CItemManager, ItemManager.h) and are addressed everywhere by their
// registry index, the item id (-1 for none). Every holder of an id owns one
// use of the item; an operation that hands an id back to its caller passes
// that use along with it.
//
// The item's kind follows from the template's sub-records (Weapon, Ammo,
// Armour, Addon ...); the parts below carry the per-kind state. The weapon
// part is in ItemWeapon.h.
#include <cstdint>
#include <memory>
#include <string>

#include "VyxLib/items/ItemWeapon.h"
#include "tvk/strings/MLString.h"

namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
class ItemAnimPlayer;
class ItemAnimSubject;
class SceneObject;
struct SubItemTemplate;
struct SubShape;
class CItem;

// The base of an item's parts: the item they belong to (null until set).
class CItemPart {
public:
    virtual ~CItemPart() = default;
    virtual void SetOwner(CItem* item) { owner = item; }
    CItem* GetOwner() const { return owner; }

protected:
    CItem* owner = nullptr;
};

// The rounds of a magazine. Capacity and recharge come from the owner's
// template `Ammo` (0 and false without one).
class CItemAmmo : public CItemPart {
public:
    int GetCapacity() const;
    bool IsRechargeable() const;
    bool IsFull() const { return roundCount == GetCapacity(); }
    void Refill() { roundCount = GetCapacity(); }
    // Ignored for n below 0 or above the capacity.
    void SetRounds(int n);
    // Returns the rounds and empties the magazine.
    int TakeRounds();
    // Removes n rounds, at most as many as there are.
    void RemoveRounds(int n);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    int roundCount = 0;
};

// The add-on part; its flag is saved but means nothing.
class CItemAddon : public CItemPart {
public:
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    bool dummy = false;
};

// The armour part: who can wear the owner's template (through the
// sub-races' armour lists).
class CItemArmour : public CItemPart {
public:
    // The design calls this CanSubRaceWear.
    bool IsWearableBySubRace(int subRaceKind) const;
    bool IsWearableByHuman() const;
    bool IsWearableByAlien() const;
    bool IsWearableByRobot() const;
};

class CItem {
public:
    // An item without template, as read from a save.
    CItem();
    explicit CItem(const SubItemTemplate* itemTemplate);
    // A copy of another physical item's state: same tag and template, no id
    // and no uses yet, clones of the loaded magazine and fitted add-ons.
    // Needs the registry for those clones.
    CItem(const CItem& other);
    CItem& operator=(const CItem&) = delete;
    // Releases the magazine and add-ons the weapon holds.
    virtual ~CItem();

    void SetTemplate(const SubItemTemplate* itemTemplate);
    // After loading: the template of `itemTemplateStringId`, or none.
    void ResolveTemplate();
    const SubItemTemplate* GetTemplate() const { return itemTemplate; }
    int GetTemplateIndex() const { return templateIndex; }
    const SubShape* GetShape() const { return shape; }

    bool IsWeapon() const;
    bool IsAmmo() const;
    bool IsArmour() const;
    bool IsAddon() const;
    bool IsSelfAmmo() const;
    // A shape wider than 2 cells and at most 2 high.
    bool IsTwoHanded() const;
    // In inventory cells; 1 without shape.
    int GetShapeWidth() const;
    int GetShapeHeight() const;

    // The template's weight plus a weapon's magazine (unless it is its own
    // ammunition) and fitted add-ons; 0 without template.
    float GetWeight() const;
    // The player's name of a weapon with add-ons, else the template's shown name.
    tvk::CMLString GetName() const;
    // The name with the magazine's rounds and capacity; see the .cpp.
    const tvk::CMLString& GetNameWithRounds(tvk::CMLString& text) const;
    // Same item, or same template and, for weapons with add-ons, the same
    // non-negative composition number.
    bool IsInterchangeable(const CItem* other) const;
    // A weapon's holder from the barracks by its saved id.
    void ResolveHoldingUnit();

    // Description texts (ItemDescription.cpp): rich text from the package
    // "Common" with "<BR>" line breaks; each returns `text`.
    // An armour's prepared text; for a unit (`unit` and `forUnit`) a loaded
    // weapon's performance, else the weight with the hint to load; without
    // one the information text of weapons and magazines; a corpse's weight;
    // nothing for other items. Without template `text` is left as it is.
    const tvk::CMLString& GetDescription(tvk::CMLString& text, CVYXUnit* unit, bool forUnit) const;
    // Weight, the fitted add-ons, the compatible items and who may use a weapon.
    const tvk::CMLString& GetInfoText(tvk::CMLString& text, const CVYXUnit* unit) const;
    // A loaded weapon's performance for `unit`, mode by mode; empty without unit or ammunition.
    const tvk::CMLString& GetWeaponText(tvk::CMLString& text, CVYXUnit* unit) const;

    // The shot kind of a fire mode: 0 none, 1 ordinary, 2 organic heal, 3
    // inorganic heal, 4 armour repair, 5 scanner, 6 autonomous.
    static int GetModeShotKind(const SubWAM* mode);
    static int GetShotKind(const CItem* item);
    static bool IsArmourRepairMode(const CItem* item);
    // Mode n of the item for `unit` (see CItemWeapon::SelectMode); false
    // for items that are not weapons.
    static bool IsCloseCombatMode(const CItem* item, int n, const CVYXUnit* unit);
    static bool IsAutonomousMode(const CItem* item, int n, const CVYXUnit* unit);
    // The fire test: 0 can fire, 1 no ammunition, 2 too few rounds, 3 no
    // fire mode, 4 mode index out of range, 5 not a weapon. `rounds` -1 asks
    // for the mode's consumption, `n` -1 for the current (or first) mode.
    static int CheckFire(const CItem* item, int rounds, int n, const CVYXUnit* unit);
    static bool CanFire(const CItem* item, int rounds, int n, const CVYXUnit* unit);
    static bool IsTwinWeapon(const CItem* a, const CItem* b);
    static bool IsTwinWeaponLoose(const CItem* a, const CItem* b);
    static bool HasSameModes(const CItem* a, const CItem* b);
    // Reloads `weapon` with the magazine `ammo`; `returned` gets the id of
    // a magazine handed back to the caller (with its use), -1 for none.
    static bool ReloadWeapon(CItem* weapon, CItem* ammo, int& returned);

    // Whether some sub-race of the race of `raceKind` (of the robot race)
    // lists the template among its armours.
    // The design calls this IsArmourForRace.
    static bool IsWearableByRace(int raceKind, const SubItemTemplate* itemTemplate);
    static bool IsRobotArmour(const SubItemTemplate* itemTemplate);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    // ---- models (ItemModel.cpp) ----
    // The model file: for an armour worn by `subRaceIndex` (not -1) the
    // sub-race's model of it, else the template's. False without template,
    // or for a sub-race that does not exist.
    bool GetModelName(std::string& name, int subRaceIndex) const;
    // The item's model under `parent` at `helperName`, a weapon's fitted
    // add-ons under it at "muzzle", "scope" and "underbarrel"; `option` is
    // the vision class. Null without scene object or model.
    jrx::SceneNode* CreateModel(SceneObject* sceneObject, jrx::SceneNode* parent, const char* helperName,
                                int subRaceIndex, int option) const;
    // Tells whether the visible make-up changed: the template and, for a
    // weapon, the fitted add-ons' templates. Only compared for equality.
    uint64_t GetModelKey() const;
    // A weapon whose template names an animation skeleton gets its own
    // subject driven by an item player; once.
    void CreateAnimationSubject();
    ItemAnimSubject* GetAnimationSubject() const { return animSubject.get(); }
    // Drops the animation subject with its queued animations, which the
    // animation front end's pools hold; before that front end goes.
    void DestroyAnimationSubject();

    // Marks the item put-after-load, with the magazine and add-ons its
    // weapon holds: a copy's clones of them go with it.
    void MarkPutAfterLoad();

    int id = -1;
    int tagId = -1;
    std::string itemTemplateStringId;
    int usage = 0;
    bool putAfterLoad = false;
    bool marked = false;
    CItemWeapon weapon;
    CItemAmmo ammo;
    CItemArmour armour;
    CItemAddon addon;

private:
    void ConnectParts();

    int templateIndex = -1;
    const SubItemTemplate* itemTemplate = nullptr;
    // The player drives the subject: it is declared after it, so that it
    // goes first. A copy starts without either.
    std::unique_ptr<ItemAnimSubject> animSubject;
    std::unique_ptr<ItemAnimPlayer> animPlayer;
    const SubShape* shape = nullptr;
};
