#pragma once
// CUnitPanel: the command panel of one battle unit (window-file keyword
// "UNIT_PANEL" of the battle window, cloned once per soldier). It embeds a
// unit information panel ("UnitInfoPanel", read from "UNIT_INFO") and shows
// six button groups around it by its mode flags; through them the player
// sets stances, movement and attack types, fire modes, the order mode,
// formation, the plan (a list of the queued steps with add, delete and
// clear), watch, swap, reload and equipment, and ends a mind control. Every
// change goes to the battle as a numbered tactical action or a selection
// operation; every frame the panel reads the selection back into its
// controls (with `syncing` set, so the handlers the writes trigger send
// their actions but raise no tutorial hints).
//
// Mode flags (both sets): kModeMindControl, kModeMultiselection,
// kModePlanButtons, kModePlanMode (the bottom group), kModeLeftButtons,
// kModeRightButtons. `requestedModes` is what the panel wants,
// `appliedModes` what the panel stack gave it room for.
//
// Controls missing from the window file are hidden placeholders, so every
// branch runs against any file. No reports. Main thread only.
#include <cstdint>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIButton;
class CGUICheckBox;
class CGUIListBox;
class CGUIRadioButton;
class CGUIStackedBar;
class CUnitInfoPanel;
class TactUnit;

class CUnitPanel : public CGUIControl {
public:
    enum EMode : int32_t {
        kModeMindControl = 0x1,
        kModeMultiselection = 0x2,
        kModePlanButtons = 0x4,
        kModePlanMode = 0x8,
        kModeLeftButtons = 0x10,
        kModeRightButtons = 0x20,
    };
    // The tactical actions the panel sends.
    enum EAction : int32_t {
        kActionFireMode1 = 111,
        kActionClearPlan = 115,
        kActionOrderAttack = 117,
        kActionOrderMove = 118,
        kActionOrderUse = 119,
        kActionOrderNone = 120,
        kActionWalk = 121,
        kActionRun = 122,
        kActionCrawl = 123,
        kActionLying = 124,
        kActionCrouch = 125,
        kActionStand = 126,
        kActionNormalAttack = 127,
        kActionGroundAttack = 128,
        kActionDelayAttack = 129,
        // Battle-window actions with modifier variants.
        kActionWatch = 97,
        kActionSwap = 103,
        kActionReload = 106,
    };
    // Application commands.
    static constexpr int32_t kHelpCommand = 35;
    static constexpr int32_t kEquipmentCommand = 68;
    static constexpr int32_t kPlayerSlots = 7;
    static constexpr int32_t kFireModeBoxes = 4;

    explicit CUnitPanel(CGUIWnd* parent);
    // Copies the unit, the mode sets, the layout flag and the four kept
    // values; the controls are bound to the copy's own.
    CUnitPanel(const CUnitPanel& other);
    ~CUnitPanel() override;
    CUnitPanel& operator=(const CUnitPanel&) = delete;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Binds the controls, empties the plan list and colours the
    // mind-control health bar.
    void PostLoad() override;
    // The per-frame read-back of the selection (nothing without a unit).
    void UpdateHook() override;
    // "UNIT_INFO" makes a CUnitInfoPanel, "XICHT_PANEL" a plain control,
    // appended to the control being read (or the panel): 1 after the block,
    // 0 for another keyword, -1 when the block fails to read.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // ---- for the battle window ----
    // The unit (null for none) with cleared modes, the groups hidden, the
    // help button shown only in a mission that is not the tutorial.
    void SetUnit(TactUnit* shown);
    void ClearUnit();
    TactUnit* GetUnit() const { return unit; }
    int32_t GetUnitId() const { return unitId; }
    void SetRequestedModes(int32_t flags);
    void ApplyRequestedModes();
    int32_t GetRequestedModes() const { return requestedModes; }
    int32_t GetAppliedModes() const { return appliedModes; }
    // The layout flag, cleared when `reset`.
    bool TakeLayoutChanged(bool reset);
    // {x, y, width, height} of what the requested groups cover.
    void GetOccupiedRect(int rect[4]) const;
    // Geometry of the embedded information panel.
    int GetInfoWidth() const;
    int GetInfoHeight() const;
    int GetInfoAbsoluteX() const;
    // Moves the panel so that the information panel's x (y) becomes `x` (`y`).
    void PlaceInfoAtX(int x);
    void PlaceInfoAtY(int y);
    // With one unit selected the plan mode flips, with more it clears.
    void TogglePlanMode();
    void SelectPreviousAttack();
    void SelectNextAttack();
    CUnitInfoPanel* GetInfoPanel() const { return infoPanel; }
    bool IsSyncing() const { return syncing; }

private:
    void BindControls();
    void UpdateGroups();
    // The tutorial `id` pointing at the centre of `at` (the panel when null).
    void RaiseTutorial(int32_t id, const CGUIWnd* at) const;
    // RaiseTutorial when the panel's unit is the main unit, the tutorial is
    // not processed and nothing of group 0 waits.
    void RaiseFreshTutorial(int32_t id, const CGUIWnd* at) const;
    // Handlers (UnitPanel.cpp).
    void OnStopControlling();
    void OnFormation();
    void OnPlan();
    void OnDelete();
    void OnClear();
    void OnAliens();
    void OnHelp();
    void OnStances();
    void OnMovementTypes();
    void OnAttackTypes();
    void OnAttacks();
    void OnWatch();
    void OnSwap();
    void OnReload();
    void OnEquip();
    void OnOrderCheck(CGUICheckBox* box, int32_t action);
    // The per-frame steps (UnitPanelSync.cpp).
    void SyncOrderMode();
    void SyncStancesAndMovement(const TactUnit* main);
    void SyncAttackAndFormation();
    void RefreshPlanList();
    void SyncFireModes();
    void SyncMindControl();
    void SyncTotalAndTool(const TactUnit* main);
    void SyncButtons(const TactUnit* main);
    void SyncTutorials(const TactUnit* main);
    // The text `key` of the section "Tactical".
    tvk::CMLString Localised(const char* key) const;

    CGUIEventHandlerTable handlers;
    TactUnit* unit = nullptr;  // not owned
    int32_t unitId = -1;
    CGUIControl* mindControlGroup = nullptr;
    CGUIStackedBar* controlledHealthBar = nullptr;
    CGUIControl* controlledName = nullptr;
    CGUIControl* multiselectionGroup = nullptr;
    CGUIRadioButton* formationControls = nullptr;
    CGUICheckBox* formationAuto = nullptr;
    CGUICheckBox* formationOn = nullptr;
    CGUICheckBox* formationOff = nullptr;
    CGUIControl* planGroup = nullptr;
    CGUIControl* bottomGroup = nullptr;
    CGUIControl* leftGroup = nullptr;
    CGUIControl* rightGroup = nullptr;
    CUnitInfoPanel* infoPanel = nullptr;
    CGUIListBox* planList = nullptr;
    CGUICheckBox* stand = nullptr;
    CGUICheckBox* lying = nullptr;
    CGUICheckBox* crouch = nullptr;
    CGUICheckBox* walk = nullptr;
    CGUICheckBox* run = nullptr;
    CGUICheckBox* crawl = nullptr;
    CGUICheckBox* groundAttack = nullptr;
    CGUICheckBox* normalAttack = nullptr;
    CGUICheckBox* delayAttack = nullptr;
    // The inner "Control" of the nine boxes above, in that order.
    CGUIControl* boxInners[9] = {};
    CGUICheckBox* fireModes[kFireModeBoxes] = {};
    CGUICheckBox* orderMove = nullptr;
    CGUICheckBox* orderAttack = nullptr;
    CGUICheckBox* orderUse = nullptr;
    CGUIControl* totalLabel = nullptr;
    CGUIButton* watchButton = nullptr;
    CGUIButton* swapButton = nullptr;
    CGUIButton* reloadButton = nullptr;
    CGUIButton* equipButton = nullptr;
    CGUIRadioButton* attacks = nullptr;
    CGUIButton* helpButton = nullptr;
    int32_t appliedModes = 0;
    int32_t requestedModes = 0;
    bool layoutChanged = false;
    int32_t keptValues[4] = {0, 0, 0, 0};
    bool syncing = false;
};
