#pragma once
// CBasicEquipmentWnd: the common base of the two equipment windows, the
// battle's and the bases'. Both show one unit at a time (its 3D portrait in
// a scene panel, name, levels, experience, service record, completed
// trainings and skills), an information panel for the item, training or
// skill the player picked, and the lists of items the unit can take. The
// subclasses supply the unit, its inventories and the item sources through
// the virtual operations below and pass their window file to Load.
//
// Item moves never redraw at once: they raise the deferred flags, and the
// next frame's update rebuilds what the flags name, so that several changes
// in one event cost one rebuild. The three equipment errors wait for a
// frame without a modal dialog and come one a frame, "EQP_ITEM_USE_ERROR"
// first.
//
// The unit's equipment and the vehicle inventory are drawn as grids of
// 32-pixel cells, one grid per inventory slot, named after the slot's
// template ("Vyx12x16" is the vehicle's); an item shows as one item
// control "ControlInventoryItem" over the cells of its shape. Items move by
// drag and drop between the lists (store or ground), the grids and the
// armour's add-on cells, and by double- or right-click (AutoEquip); the
// rules of the hands, two-handed items, robot mounts, reloads and corpses
// are checked before the inventory changes (EquipmentGrids.cpp,
// EquipmentMoves.cpp). Every place that holds an item holds one use of it;
// an item taken from its place is put somewhere or given back, never
// dropped. Main thread only.
#include <memory>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "jrxkit/core/scene/LightData.h"

class CGUIControl;
class CGUIListBox;
class CGUITabSheet;
class CItem;
class CScenePanel;
class CVYXUnit;
class Inventory;
class InventorySlot;
struct SubItemTemplate;
struct SubNormalslot;

class CBasicEquipmentWnd : public CBasicGeosphereWnd {
public:
    // The view a sub-race gives the unit's scene; {-1, null} for none.
    struct SSubRaceView {
        int cameraIndex = -1;
        std::unique_ptr<jrx::SLightData> lights;
    };

    // The message dialog kind and flags of the three errors.
    static constexpr int kMessageDialogKind = 3;
    static constexpr int kBanMessageFlags = 0x8004;
    static constexpr int kAlertMessageFlags = 0x4004;
    static constexpr const char* kVehicleCameraFile = "Game/Configs/Cameras/Equipment/camera_vyx.TXT";

    explicit CBasicEquipmentWnd(DesktopWnd* desktop);
    ~CBasicEquipmentWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // This class's handler table first, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // "SCENE_PANEL" and "SCENE_PANEL_VYX" make the two scene panels.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    // The base's update, the deferred rebuilds, the held item, the unit
    // model, at most one waiting error message.
    void Update() override;
    // The design calls this ClearHandlers.
    void DeleteHandlers() override;
    void RegisterHandlers() override;
    // Ends a drag first.
    void Hide() override;
    // A drop on the window itself.
    int OnDrop(CGUICmdTarget* control) override;
    // A held item follows the cursor and is let go only by a click: the
    // drop the engine makes on a mere move is not passed on.
    int DispatchInput(int kind, int x, int y, int flags) override;

    // ---- operations the subclasses supply or extend ----
    // The design calls this OnItemsListSelected.
    virtual void OnItemListSelect(CGUICmdTarget* list);
    // The design calls this OnAddonsListSelected.
    virtual void OnAddonListSelect(CGUICmdTarget* list);
    virtual void OnListItemPicked(CGUICmdTarget* control);
    // The design calls this OnInventoryItemActivated.
    virtual void OnInventoryItemDoubleClick(CGUICmdTarget*) {}
    virtual void OnInventoryItemPressed(CGUICmdTarget* control);
    virtual CVYXUnit* GetUnit() = 0;
    // The design calls this GetCurrentInventory.
    virtual Inventory* GetUnitInventory() = 0;
    // The design calls this GetCraftInventory.
    virtual Inventory* GetVehicleInventory() = 0;
    // The design calls this CanChangeAddons.
    virtual bool CanEquipAddons() { return true; }
    // The design calls this CanChangeEquipment.
    virtual bool CanEquip() { return true; }
    // The design calls this RefreshUnitStrip.
    virtual void RefreshUnitList(bool rebuild) = 0;
    // Rebuilds the unit's grids, the encumbrance and the add-on cells.
    // The design calls this UpdateUnitPanel.
    virtual void RefreshUnitInventory();
    virtual void ShowItemInfo(int itemId, bool fromInventory);
    virtual void ShowTrainingInfo(int index);
    virtual void ShowSkillInfo(int index);
    // The design calls this UpdateModelView.
    virtual void RefreshUnitModel() {}
    // The design calls this RefreshStockLists.
    virtual void RefreshItemLists() {}
    // The design calls this GetCraftLoad.
    virtual float GetVehicleLoad() { return 0.0f; }
    // The design calls this IsCraftOverloaded.
    virtual bool IsVehicleOverloaded() { return false; }
    // The design calls this TakeFromStock.
    virtual CItem* TakeFromStore(int, int) { return nullptr; }
    // The design calls this ReturnToStock.
    virtual bool ReturnToStore(int, int) { return false; }
    // The design calls this GetStockCount.
    virtual int GetStoreCount(int) { return 0; }
    // The design calls this TakeGroundItem.
    virtual CItem* TakeFromGround(int) { return nullptr; }
    virtual bool DropToGround(int) { return false; }
    virtual bool DiscardItem(int) { return false; }
    virtual void OnItemLeftUnit(const SubNormalslot* slot, int itemId, bool displaced);
    virtual void OnItemLeftVehicle() {}
    virtual void OnItemEnteredUnit(const SubNormalslot* slot, int column, int row, int itemId, bool reloaded);
    virtual void OnItemEnteredVehicle(int, int, int, bool) {}
    // Places the item of a list picture or item control (its value) into
    // the first place of `inventory` that takes it: hands first, then bags
    // for a unit, any slot for the vehicle, an armour add-on position last.
    // With `testOnly` nothing changes.
    // The design calls this AutoPlaceItem.
    virtual bool AutoEquip(CGUICmdTarget* control, Inventory* inventory, bool testOnly);
    // Callers run CanDropItem first. Places the item at the cell, taken from
    // its source (0 the item itself, 1 the store, 2 the ground), reloading
    // a weapon that lies there with ammunition; `displacedOut` gets an item
    // that had to make room (its use with it), -1 for none.
    // The design calls this PutItemIntoSlot.
    virtual bool MoveItem(int itemId, CGUIControl* cell, int sourceKind, int* displacedOut);
    // Takes the item out of the cell's slot (its use to the caller);
    // `cellOut` gets the cell of its top-left corner. -1 when it fails.
    // The design calls this RemoveFromInventory.
    virtual int RemoveItem(int itemId, CGUIControl* cell, CGUIControl** cellOut);
    // Everything shown anew, the information tab first.
    virtual void RefreshAll();

    // ---- helpers the subclasses call ----
    bool IsRobotUnit();
    void SetVehiclePanel1Visible(bool visible);
    // The kind of the item (or template) in "Common"'s words; nothing
    // without label or template.
    void ShowItemKindText(CGUIControl* label, const CItem* item, const SubItemTemplate* itemTemplate);
    // The pictures of the add-ons fitted to a weapon in the children of
    // the container's "ContainerAttachments".
    void ShowAttachments(CGUIWnd* container, const CItem* item);
    void RefreshVehiclePanel1(bool loadOnly);
    void RefreshVehiclePanel2();
    void ShowUnitInfo();

    // ---- grids, cells and item controls (EquipmentGrids.cpp) ----
    static constexpr int kCellSize = 32;
    // The load figure of the panel and, without loadOnly, its "Vyx12x16" grid.
    void RefreshVehiclePanel(CGUIControl* panel, bool loadOnly);
    CGUIControl* CreateItemControl();
    void FillItemControl(int itemId, CGUIControl& control);
    // A negative id hides the cell's item control.
    void ShowItemInCell(int itemId, CGUIControl* cell);
    // A new item control for the item, held on the cursor.
    CGUIControl* AttachHeldItem(int itemId);
    static CGUIControl* FindCell(const CGUIWnd* grid, int column, int row);
    // The cell the dragged control's top-left corner snaps to, pushed back
    // inside the grid; null when the item is larger than the grid.
    CGUIControl* CellForItem(const CGUIControl* dragged, const CGUIWnd* grid);
    // CellForItem in the first visible grid of `container` it overlaps.
    CGUIControl* CellUnderItem(const CGUIControl* dragged, const CGUIWnd* container);
    Inventory* InventoryOfCell(const CGUIWnd* cell);

    // ---- drag and drop (EquipmentMoves.cpp) ----
    void OnDragBegan(CGUICmdTarget* control);
    // Ends a drag: the control goes back to its source; a held item is
    // destroyed, with `discard` after DiscardItem.
    void EndDrag(bool discard);
    // The drop of the dragged control on `target` (a cell, a grid's
    // container, a list or the window).
    void OnItemDrop(CGUICmdTarget* target);
    // Whether the item may go to the cell from that source kind.
    bool CanDropItem(int itemId, CGUIControl* cell, int sourceKind);

    // ---- the deferred work an item move asks for ----
    bool refreshAll = false;
    bool refreshUnitList = false;
    bool refreshItemLists = false;
    bool refreshUnitInventory = false;
    bool refreshVehiclePanel1 = false;
    bool refreshVehiclePanel2 = false;
    bool itemUseError = false;
    bool noItemModesError = false;
    bool ammoNumberError = false;
    int heldItemId = -1;

    CScenePanel* GetUnitScenePanel() const { return unitScenePanel; }
    CScenePanel* GetVehicleScenePanel() const { return vehicleScenePanel; }
    const std::vector<SSubRaceView>& GetSubRaceViews() const { return subRaceViews; }

protected:
    // Reads the window file, then the set-up after loading.
    void Load(const char* fileName);

    CGUIControl* unitsContainer = nullptr;
    CGUIControl* unitInfoContainer = nullptr;
    CGUIControl* infoControl = nullptr;
    CGUITabSheet* infoTabSheet = nullptr;
    CGUIControl* infoLabel = nullptr;
    CGUIListBox* infoList = nullptr;
    CGUIListBox* statsList = nullptr;
    CGUIControl* unitEquipContainer = nullptr;
    CGUIControl* normalSlotsContainer = nullptr;
    CGUIControl* upgradeSlot1 = nullptr;
    CGUIControl* upgradeSlot2 = nullptr;
    CGUIControl* unitInventoryTemplate = nullptr;
    CGUIControl* robotInventoryTemplate = nullptr;
    CGUIControl* vehiclePanel1 = nullptr;
    CGUIControl* vehiclePanel2 = nullptr;
    CScenePanel* unitScenePanel = nullptr;
    CScenePanel* vehicleScenePanel = nullptr;

private:
    using Action = void (CBasicEquipmentWnd::*)(CGUICmdTarget*);
    void AddHandler(const char* control, int code, Action action);
    void OnTrainingSelected(CGUICmdTarget* list);
    void OnSkillSelected(CGUICmdTarget* list);
    void Ignore(CGUICmdTarget*) {}
    void SetUpControls();
    void SetUpScenePanels();
    void BuildSubRaceViews();
    void ShowUnitLevels(CVYXUnit& unit);
    void ShowServiceRecord(CVYXUnit& unit);
    void FillTrainings(CVYXUnit& unit);
    void FillSkills(CVYXUnit& unit);
    void ApplySubRaceView(const CVYXUnit& unit);
    // Shows the second tab of the information sheet or hides it.
    void SetSecondTabVisible(bool visible);
    void ShowWaitingError();
    void OnDropNotified(CGUICmdTarget* target) { OnItemDrop(target); }
    // ---- grid helpers (EquipmentGrids.cpp) ----
    CGUIControl* CreateGrid(const char* name, int columns, int rows, int y);
    void BuildCells(CGUIControl& grid, int columns, int rows, const CGUIControl* pattern);
    void HideCellItems(CGUIControl& grid, bool firstOnly);
    void ShowSlotItems(CGUIControl& grid, const InventorySlot& slot, int columns);
    void ShowRobotMounts(int mounts);
    void ShowEncumbrance(const Inventory& inventory);
    void ShowAddonCells(const Inventory& inventory);
    // The design calls this CancelItemDrag.
    void CancelDrag();
    // The top-left corner of the dragged control, from the cursor it is
    // centred on.
    void DraggedTopLeft(const CGUIControl& dragged, int& x, int& y) const;
    // ---- move helpers (EquipmentMoves.cpp) ----
    void MarkMoved(const CGUIControl* source, const CGUIWnd* grid);
    void DropFromList(CGUIControl& dragged, CGUIControl* source, CGUIWnd* grid, int itemId);
    void FitAddonFromStore(CGUIControl* target, int itemId);
    void TakeAddonOff(int itemId);
    void DropFromGrid(CGUIControl& dragged, CGUIControl* source, CGUIWnd* grid, int itemId);
    void PutBackFromGrid(CGUIControl* source, bool toGround, int itemId);
    void DropOnWindow(CGUIControl& dragged, bool fromList);
    // Gives an item whose move failed back to where it came from.
    void GiveBack(int itemId, int sourceKind, int mounts);
    bool Reload(CItem& weapon, int ammoId, const InventorySlot& slot, int& displaced);
    int MountCount(const Inventory* inventory) const;
    bool AutoEquipAddon(CGUICmdTarget* control, Inventory& inventory, CItem& item, bool testOnly);
    CItem* TakeFromSource(const CGUIWnd* source, int itemId, int mounts);
    const CGUIControl* pattern = nullptr;  // the cell pattern of the last rebuild
    bool heldDropPending = false;          // a drop of the held item waits for its cause

    CGUIEventHandlerTable handlers;
    std::vector<SSubRaceView> subRaceViews;
};
