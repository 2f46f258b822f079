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
// first. The inventory grids, item controls and item moves come with the
// equipment grids; until then RefreshUnitInventory, the drag and drop
// handlers and AutoEquip do nothing. Main thread only.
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
    void DeleteHandlers() override;
    void RegisterHandlers() override;

    // ---- operations the subclasses supply or extend ----
    virtual void OnItemListSelect(CGUICmdTarget* list);
    virtual void OnAddonListSelect(CGUICmdTarget* list);
    virtual void OnListItemPicked(CGUICmdTarget* control);
    virtual void OnInventoryItemDoubleClick(CGUICmdTarget*) {}
    virtual void OnInventoryItemPressed(CGUICmdTarget* control);
    virtual CVYXUnit* GetUnit() = 0;
    virtual Inventory* GetUnitInventory() = 0;
    virtual Inventory* GetVehicleInventory() = 0;
    virtual bool CanEquipAddons() { return true; }
    virtual bool CanEquip() { return true; }
    virtual void RefreshUnitList(bool rebuild) = 0;
    virtual void RefreshUnitInventory() {}
    virtual void ShowItemInfo(int itemId, bool fromInventory);
    virtual void ShowTrainingInfo(int index);
    virtual void ShowSkillInfo(int index);
    virtual void RefreshUnitModel() {}
    virtual void RefreshItemLists() {}
    virtual float GetVehicleLoad() { return 0.0f; }
    virtual bool IsVehicleOverloaded() { return false; }
    virtual CItem* TakeFromStore(int, int) { return nullptr; }
    virtual bool ReturnToStore(int, int) { return false; }
    virtual int GetStoreCount(int) { return 0; }
    virtual CItem* TakeFromGround(int) { return nullptr; }
    virtual bool DropToGround(int) { return false; }
    virtual bool DiscardItem(int) { return false; }
    virtual void OnItemLeftUnit(const SubNormalslot* slot, int itemId, bool displaced);
    virtual void OnItemLeftVehicle() {}
    virtual void OnItemEnteredUnit(const SubNormalslot* slot, int column, int row, int itemId, bool reloaded);
    virtual void OnItemEnteredVehicle(int, int, int, bool) {}
    // Equips the picked item on the unit; the equipment grids build it.
    virtual bool AutoEquip(CGUICmdTarget*, Inventory*, bool) { return false; }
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

    CGUIEventHandlerTable handlers;
    std::vector<SSubRaceView> subRaceViews;
};
