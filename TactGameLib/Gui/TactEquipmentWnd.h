#pragma once
// CTactEquipmentWnd: the battle's equipment window. The battle window opens
// it (command 68: the battle is hidden and paused) and its OK button leaves
// it (command 69). The player rearranges the equipment of the units in the
// player's squad slots, picks items up from the ground around the selected
// unit, puts items down and moves items to and from the craft's cargo when
// the unit stands at the craft.
//
// Nothing changes in the battle while the window is open: every move is
// made on the working copies of the battle's equipment state
// (TactEquipSlots) and recorded there as a step of the unit's equipment
// transaction. OK hands each unit its transaction, which it carries out in
// battle time; the reset buttons make the working copies anew. The window
// adds to the equipment base a row of unit information panels (one per
// squad member, a mind-controlled member shown but not selectable), the
// ground lists ("ListboxItems", and "ListboxAddons" for pure ammunition)
// and the craft sheet (tab 1 of "TabSheetItems"). Armour add-ons are not
// changed in battle and the strategic shortcuts are off. Main thread only.
#include <vector>

#include "VyxLib/windows/BasicEquipmentWnd.h"

class CUnitInfoPanel;
class TactEquipSlots;
class TactUnit;

class CTactEquipmentWnd : public CBasicEquipmentWnd {
public:
    static constexpr const char* kClassName = "CTactEquipmentWnd";
    static constexpr int kLeaveCommand = 69;
    // Tabs of "TabSheetItems".
    static constexpr int kGroundTab = 0;
    static constexpr int kCraftTab = 1;

    // Loads `fileName`; the caller registers the window and hides it.
    CTactEquipmentWnd(const char* fileName, DesktopWnd* desktop);
    ~CTactEquipmentWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // "UNIT_INFO" makes the unit panel pattern, "XICHT_PANEL" a plain
    // control; the rest is the base's.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    // Builds the working copies (the battle pauses) and shows everything anew.
    void Show() override;
    // Without the strategic shortcuts; Escape is the OK button.
    int OnKeyDown(int key, int count, int flags) override;
    void RefreshAll() override;

    CVYXUnit* GetUnit() override;
    Inventory* GetUnitInventory() override;
    Inventory* GetVehicleInventory() override;
    bool CanEquipAddons() override { return false; }
    // The selected unit may be managed and its sub-race can manipulate items.
    bool CanEquip() override;
    void RefreshUnitList(bool rebuild) override;
    void RefreshUnitModel() override;
    void RefreshItemLists() override;
    CItem* TakeFromGround(int itemId) override;
    // Into the craft while its tab is shown and it takes the item, else
    // onto the ground near the unit.
    bool DropToGround(int itemId) override;
    bool DiscardItem(int itemId) override { return DropToGround(itemId); }
    void OnItemLeftUnit(const SubNormalslot* slot, int itemId, bool displaced) override;
    void OnItemLeftVehicle() override;
    void OnItemEnteredUnit(const SubNormalslot* slot, int column, int row, int itemId, bool reloaded) override;
    void OnItemEnteredVehicle(int column, int row, int itemId, bool reloaded) override;
    void OnInventoryItemDoubleClick(CGUICmdTarget* control) override;

    // Selects the squad slot's unit when it may be managed; -1 is ignored.
    void SelectUnitSlot(int slot);
    const std::vector<CUnitInfoPanel*>& GetActiveUnitPanels() const { return activeUnitPanels; }
    CGUITabSheet* GetItemsTabSheet() const { return itemsTabSheet; }

private:
    using Action = void (CTactEquipmentWnd::*)(CGUICmdTarget*);
    static TactEquipSlots* Slots();
    void AddHandler(const char* control, int code, Action action);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void SetUpControls();
    void OnReset(CGUICmdTarget*);
    void OnResetAll(CGUICmdTarget*);
    void OnOk(CGUICmdTarget*);
    void OnCancel(CGUICmdTarget*);
    void OnUnitPanelPressed(CGUICmdTarget* panel);
    void Ignore(CGUICmdTarget*) {}
    bool IsCraftTabShown() const;
    // The units of the panel row, by squad slot (the slot before a mind
    // control for a controlled one).
    std::vector<TactUnit*> RowUnits() const;
    CUnitInfoPanel* TakePanel();
    void FillGroundList(CGUIListBox* list, bool ammunition);
    bool IsDoubleClickable(const CItem& item);

    CGUIEventHandlerTable tactHandlers;
    CGUIControl* groundItemsContainer = nullptr;
    CUnitInfoPanel* unitPanelTemplate = nullptr;
    std::vector<CUnitInfoPanel*> activeUnitPanels;
    std::vector<CUnitInfoPanel*> freeUnitPanels;
    CGUITabSheet* itemsTabSheet = nullptr;
};
