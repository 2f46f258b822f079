#pragma once
// CEquipmentWnd: the strategic window in which the player equips the
// members of a squad and loads the squad's transport craft, strategic
// window 9. It always works on one squad, the current squad, which it also
// makes the active squad of the barracks; a strip of buttons shows its
// members by slot and, last, the craft with a bar of its load.
//
// Its behaviour follows the squad lock of the strategic game (GetSquadLock):
// mode 0, the soldier craft stands at the base: items come from the store
// and go back into it, the store lists show what remains, and exactly the
// current squad's equipment is reserved from the store counts (Hide and
// GoStorage give it back); mode 1, the craft is away: items move only
// between the members and the craft's cargo; mode 2, the squad is back from
// a battle: items put down go to the ground of the battle's mission site,
// shown in two lists, "ButtonGetAll" loads the craft from it, and leaving
// the window is refused while the craft is overloaded.
//
// The store's items are shown by category (CategoryEntryList.h), chosen in
// two radio groups; robots have categories of their own. Every item place
// (an inventory cell, a ground entry, the store's representative) holds
// one use of its item. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "StratGameLib/Gui/CategoryEntryList.h"
#include "VyxLib/windows/BasicEquipmentWnd.h"

class CGUIButton;
class CGUIListBox;
class CGUIRadioButton;
class CGUISelectBox;
class CMission;
class CUnitSquad;
class CUnitSquadUnit;

// 0 while the soldier craft stands at the base, 1 while it is away, 2 while
// a battle's result waits (the squad is back from a battle).
// The design places this on the strategic game as CStratGame::GetSquadLock.
int GetSquadLock();

class CEquipmentWnd : public CBasicEquipmentWnd {
public:
    static constexpr const char* kClassName = "CEquipmentWnd";
    // Key-mapping rows: unload all, members 1 to 7, the craft.
    static constexpr int32_t kShortcutRows[] = {208, 209, 210, 211, 212, 213, 214, 215, 216};
    // `currentMember` while the craft is shown.
    static constexpr int32_t kCraftShown = 666;
    enum EMode : int { emAtBase = 0, emAway = 1, emAfterBattle = 2 };

    // An items list and an add-ons list of one category.
    struct SCategoryLists {
        std::vector<CategoryEntry> items;
        std::vector<CategoryEntry> addons;
    };

    // Loads `fileName`; the caller registers the window and hides it.
    CEquipmentWnd(const char* fileName, DesktopWnd* desktop);
    // The game's unit models go out of this window's scenes.
    ~CEquipmentWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the bases'.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The strategic windows' show: "ButtonSquads" follows whether the
    // squads can be visited.
    void Show() override;
    // The shown squad's equipment goes back into the store (mode 0).
    void Hide() override;
    int OnKeyDown(int key, int count, int flags) override;
    void Update() override;
    // Chooses the squad and member, rebuilds the categories and everything
    // shown; in mode 2 the craft is shown.
    void DismissAdvisor() override;
    void OnIdleHint(int32_t now) override;
    void GoStorage() override;
    // In mode 2 an overloaded craft keeps the player here ("MSG_VYX_OVERLOAD").
    void SwitchToWindow(int32_t kind) override;

    // ---- Squad, members and craft (EquipmentSquad.cpp) ----
    // In mode 0 the old squad's equipment returns to the store and the new
    // one's is reserved; the new squad becomes the active one. -1: none.
    virtual void SetCurrentSquad(int index);
    int GetCurrentSquadIndex() const { return currentSquad; }
    int GetCurrentMemberIndex() const { return currentMember; }
    CUnitSquad* GetCurrentSquad() const;
    // Null for the craft and for none.
    CUnitSquadUnit* GetCurrentMember() const;
    CVYXUnit* GetUnit() override;
    // The current member's inventory, or the craft's cargo while it is shown.
    Inventory* GetUnitInventory() override;
    // The current squad's craft cargo.
    Inventory* GetVehicleInventory() override;
    float GetVehicleLoad() override;
    bool IsVehicleOverloaded() override;
    bool CanEquip() override { return true; }
    void RefreshUnitList(bool rebuild) override;
    void RefreshUnitModel() override;
    void UpdateUnitStrip(bool readyOnly);
    void UpdateMemberButton(int slot, int squadIndex, bool readyOnly);
    // Below 0: the strip's last child.
    void UpdateCraftButton(int childIndex);
    void SelectMember(CGUICmdTarget* button);
    void SelectCraft(CGUICmdTarget* button);
    void UpdateSquadControls(bool readyOnly);
    int GetMode() const { return GetSquadLock(); }

    // ---- Stock lists (EquipmentStock.cpp) ----
    void RebuildCategoryLists(bool only54);
    void UpdateSortRadios();
    void RefreshItemLists() override;
    void ShowItemInfo(int itemId, bool fromInventory) override;
    void OnItemListSelect(CGUICmdTarget* list) override;
    void OnAddonListSelect(CGUICmdTarget* list) override;
    // Takes `count` pieces of the item from the store; null when it holds fewer.
    CItem* TakeFromStore(int itemIndex, int count) override;
    bool ReturnToStore(int itemIndex, int count) override;
    int GetStoreCount(int itemIndex) override;
    // The lists shown: the robot or normal category chosen by the radios.
    const SCategoryLists* GetShownCategory() const;
    const int32_t* GetMainCategories() const { return mainCategories; }

    // ---- Transfers and the ground (EquipmentTransfers.cpp) ----
    // Mode 0: everything in the shown inventory goes back into the store.
    void UnloadAll();
    // Loads the craft cargo from the ground, in ground order, what fits.
    void GetAll();
    void FillGroundLists();
    // The ground entry's item, its use passed to the caller; null without
    // an active mission entry or such an entry.
    CItem* TakeFromGround(int itemIndex) override;
    // The item's use passes to a new ground entry; false without an active
    // mission entry (the caller keeps the item).
    bool DropToGround(int itemIndex) override;
    // The items on the ground of the active mission entry; null without one.
    static std::vector<int>* GetGroundItems();
    // The item leaves the shown inventory for where mode asks (store,
    // cargo or the other inventory, ground); false when it stays.
    bool MoveOutOfInventory(int itemIndex);

    bool IsTutorialActed() const { return tutorialActed; }

    // The window's controls, bound after loading.
    CGUIControl* squadControls = nullptr;
    CGUIControl* activatePanel = nullptr;
    CGUIControl* labelActiveSquadName = nullptr;
    CGUIControl* labelSquadResistance = nullptr;
    CGUISelectBox* selectActivate = nullptr;
    CGUIRadioButton* radioFirstSort = nullptr;
    CGUIRadioButton* radioSecondSort = nullptr;
    CGUIControl* labelItems = nullptr;
    CGUIControl* labelAddons = nullptr;
    CGUIControl* itemsPanel = nullptr;
    CGUIListBox* listItems = nullptr;
    CGUIListBox* listAddons = nullptr;
    CGUIControl* groundPanel = nullptr;
    CGUIControl* rightCraft = nullptr;
    CGUIButton* buttonGetAll = nullptr;
    CGUIButton* buttonUnloadAll = nullptr;

private:
    using SenderAction = void (CEquipmentWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void RunShortcut(int32_t row);
    void OnGoSquads(CGUICmdTarget*) { GoSquads(); }
    void OnActivateSelected(CGUICmdTarget*);
    void OnSortChanged(CGUICmdTarget*);
    void OnGetAll(CGUICmdTarget*) { GetAll(); }
    void OnUnloadAll(CGUICmdTarget*);
    void OnInventoryItemDoubleClick(CGUICmdTarget* control) override;
    void EnableForRobot(CGUIControl* container);
    bool IsRobotShown();

    // ---- Stock list helpers (EquipmentStock.cpp) ----
    void FillStockList(CGUIListBox* list, const std::vector<CategoryEntry>& entries, bool addons);
    void MarkCategoriesDirty();
    void MarkChosen(CGUICmdTarget* list, CGUIListBox* other);

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    int32_t currentSquad = -1;
    int32_t currentMember = -1;
    bool sortRadiosUpdating = false;
    bool categoriesDirty = false;
    bool readinessDirty = false;
    bool craftDirty = false;
    const int32_t* mainCategories = nullptr;
    const std::array<int32_t, 4>* subCategories = nullptr;
    std::array<std::array<SCategoryLists, 4>, 4> categoryLists;
    std::array<SCategoryLists, 2> robotCategoryLists;
    bool tutorialActed = false;
};
