#pragma once
// CTactGameWnd: the screen of a running battle and the only caller of the
// battle's clock. It covers the display, shows the 3D view the battle
// renders and carries the battle's panels: the log console, the minimap,
// the row of unit command panels along the bottom edge (one per soldier,
// one for the selected enemy while nothing is selected), the speed, level,
// camera and vision controls, the mission buttons and the slide-in system
// menu.
//
// Every frame (Update) it hands the GUI time in milliseconds to the
// battle's tick and then, unless the battle is frozen (suspended), brings
// its controls, the panel row and the cursor into line with the battle and
// acts on the battle's end. Mouse buttons over the 3D view become numbered
// controller actions through the key-mapping table; keys first run the
// window's command tree; the screen edges scroll the camera
// through actions 4 to 7. The window changes the game only through actions
// (TactGame's press, release, cursor and value entries), the selection's
// operations and posted application commands. Keys the command tree leaves
// run the key-mapping rows bound to them as mouse buttons do: the shell's
// tactical bindings have no way to the battle's controller, so the window's
// tree holds none of them.
//
// Created once by the game window manager from kWindowFile; registers
// itself with the GUI window manager. A control missing from the window
// file leaves its pointer null and the steps using it do nothing. Main
// thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VyxLib/windows/ScrollableWnd.h"
#include "jrxkit/gui/base/GUIEventHandler.h"

class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CGUIRadioButton;
class CGUIToolControl;
class CKeyMappingTable;
class CLogConsole;
class CMiniMapPanel;
class CRadialInfo;
class CUnitInfoPanel;
class CUnitPanel;
class TactGame;
class TactUnit;

class CTactGameWnd : public CScrollableWnd {
public:
    static constexpr const char* kWindowFile = "Interface/Configs/Tactical/TactGameWnd_opt.txt";
    // Application commands the window posts.
    enum ECommand : int32_t {
        kOpenSystemMenu = 29,
        kCloseSystemMenu = 30,
        kMainMenuCommand = 31,
        kQuitCommand = 32,
        kOptionsCommand = 33,
        kLoadCommand = 54,
        kSaveCommand = 55,
        kCampaignEndCommand = 63,
        kStandAloneEndCommand = 64,
        kEquipmentCommand = 68,
    };
    // Controller actions the window sends.
    enum EAction : int32_t {
        kActionPause = 29,
        kActionLevelDown = 31,
        kActionLevelUp = 32,
        kActionLevel0 = 33,
        kActionLevel1 = 34,
        kActionAllLevels = 35,
        kActionSelectSlot = 44,
        kActionAddSlot = 51,
        kActionToggleSlot = 58,
        kActionActivateSlot = 72,
        kActionActivateSlotShift = 79,
        kActionDragSelect = 96,
        kActionModifiers = 109,
        kActionSpeed1 = 130,
        kActionTrackPointer = 151,
    };
    // The key-mapping row of the system menu shortcut.
    static constexpr int32_t kSystemMenuRow = 23;
    static constexpr int32_t kSquadSlots = 7;
    // Mouse button codes (virtual keys) and modifier bits (GetModifierState).
    enum EButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
    enum EModifier : int { kAlt = 1, kControl = 2, kShift = 4 };
    // Camera kinds of the camera list rows 0, 1, 2.
    static constexpr int32_t kCameraKinds[3] = {7, 5, 6};
    static constexpr int32_t kAllLevelsCamera = 5;
    static constexpr int32_t kEndDelayMs = 1500;
    static constexpr int32_t kSlideMs = 200;

    // Reads `fileName`, binds its controls and registers the window.
    CTactGameWnd(const char* fileName, DesktopWnd* desktop);
    ~CTactGameWnd() override;
    CTactGameWnd(const CTactGameWnd&) = delete;
    CTactGameWnd& operator=(const CTactGameWnd&) = delete;

    // The window that exists, or null (the controller reaches it here).
    static CTactGameWnd* Get() { return instance; }

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    // True for "CTactGameWnd", "CScrollableWnd" and "CCmdTargetWnd".
    bool IsKindOf(const char* name) const override;

    // Stores the table (borrowed) and gives the window the battle's console
    // when it has no terminal.
    void SetKeyMapping(CKeyMappingTable* table);
    CKeyMappingTable* GetKeyMapping() const { return keyMapping; }
    // The tactical automatic save job run when the battle asks for one
    // (the game shell's; nothing runs without it).
    void SetAutosaveJob(std::function<void()> job) { autosaveJob = std::move(job); }

    // "LOG_CONSOLE", "MINIMAP", "UNIT_PANEL", "RADIAL_INFO" and "TOOL_WND"
    // build their controls into the control being read (or the window): 1
    // when built, -1 when the control's own read failed, 0 for any other
    // keyword ("UNIT_INFO" and "XICHT_PANEL" included).
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    int LoadSettings(ConfigFile* node) override;
    int SaveSettings(ConfigFile* node) override;

    // A hidden window resets its cursor, attaches the battle's log to the
    // console, runs one frame and shows itself; a shown one does nothing.
    void Show() override;
    void Update() override;
    // The graphics update: the mission's screen texts, the target
    // information panels and the ground items marker.
    void UpdateHook() override;
    // The battle's 3D view spans the main window's width at the window's
    // own rows (fullwidth::ViewportRect).
    void GetWindowRect(int rect[4]) const override;
    void Render3D() override;
    // The window and its controls, then, while the battle drags a selection
    // rectangle, a white line loop through its corners.
    void Render() override;

    // ---- input ----
    void OnLeftPress(int x, int y) override;
    void OnLeftRelease(int x, int y) override;
    void OnMiddlePress(int x, int y) override;
    void OnMiddleRelease(int x, int y) override;
    void OnRightPress(int x, int y) override;
    void OnRightRelease(int x, int y) override;
    // The second press of a double click is a press of its own here: orders
    // given in quick succession all count.
    void OnLeftDouble(int x, int y) override;
    void OnMiddleDouble(int x, int y) override;
    void OnRightDouble(int x, int y) override;
    void OnMouseMove(int dx, int dy) override;
    int OnWheelInside(int delta) override;
    int OnKeyDown(int key, int count, int flags) override;
    int OnKeyUp(int key) override;
    // Directions 4 to 7 are the controller's camera actions; nothing while
    // the system menu is open.
    void StartEdgeScroll(int direction) override;
    void StopEdgeScroll(int direction) override;
    // The mouse-button routine: `button` a mouse virtual key, `modifiers`
    // the GetModifierState code. Keys the command tree leaves run it too,
    // with their virtual key.
    void OnMouseButton(int button, int modifiers, bool pressed);
    // Action 51 + slot with Shift, 58 + slot with Control, else 44 + slot;
    // slots outside 0 to 6 send nothing.
    void SelectSquadSlot(int32_t slot);
    // Action 79 + slot with Shift, else 72 + slot. A slot outside 0 to 6 is
    // a programming error: the fatal report "%i: invalid squad slot index".
    void ActivateSquadSlot(int32_t slot);
    // For 88, 97, 100, 103 and 106 sends the variant the held modifiers
    // choose (Shift, then Alt, then Control: nothing) at the pointer and
    // answers true; false (nothing sent) for any other action.
    bool DispatchActionVariant(int32_t action);
    // Over a control of this window or inside another visible window above.
    bool IsPointerOverGui() const;
    // The application command posted with this window as parameter.
    void PostCommand(int32_t command);
    // The unit information panel of the current unit panel; null without one.
    CUnitInfoPanel* GetCurrentInfoPanel() const;

    // ---- system menu, lists and objectives ----
    // Commands 29 (true) and 30 (false); the state in force does nothing.
    void SetSystemMenuOpen(bool open);
    bool IsSystemMenuOpen() const;
    // Posts 30 unless the menu still slides, or stops the camera, shows
    // the system cursor and posts 29 while the menu is closed.
    void ToggleSystemMenu();
    // 7 for row 0 and for no list, camera manager or selection, 5 for row
    // 1, 6 for row 2.
    int32_t GetSelectedCameraKind();
    void SyncCameraList(bool forced);
    void SyncVisionList();
    void ShowCameraList(bool open);
    void ShowVisionList(bool open);
    // False (nothing shown) during a dialog or without a mission.
    bool ShowObjectives();
    // The player is told that the battle's map was refused and why
    // (`refusal`): false while another dialog runs.
    bool ShowMapRefusal(const std::string& refusal);
    // The cursor picture of id 1 to 25, null for other ids.
    static const char* GetCursorName(int32_t id);
    void UpdateCursor();
    int32_t GetCursorId() const { return cursorId; }

    // ---- the unit panel row ----
    void SyncUnitPanels();
    void SyncSelectionPanels();
    void LayoutUnitPanels(bool forced);
    void AnimateUnitPanels(int32_t guiTime);
    const std::vector<CUnitPanel*>& GetUnitPanels() const { return panels; }
    CUnitPanel* GetCurrentPanel() const { return currentPanel; }
    CUnitPanel* GetEnemyPanelInUse() const { return enemyInUse; }
    int32_t GetSlideClock() const { return slideClock; }
    // The layout mode of the last layout (0 to 4) and its table row.
    int32_t GetLayoutMode() const { return layoutMode; }
    int32_t GetLayoutRow() const { return layoutRow; }

    CMiniMapPanel* GetMiniMap() const { return miniMap; }
    CLogConsole* GetLogConsole() const { return logConsole; }
    // The input controller's action 24: the minimap to the other orientation.
    void ToggleMinimapOrientation();

    // ---- overlays (TactGameWndOverlays.cpp) ----
    // One entry per sniper target record, in table order; entry 0 stays
    // empty. A menu or part the window file lacks is null.
    struct SSniperMenu {
        CGUIControl* menu = nullptr;
        std::vector<CGUIWnd*> parts;
    };
    const std::vector<SSniperMenu>& GetSniperMenus() const { return sniperMenus; }
    // The menu of the battle's open sniper target index shown and activated,
    // the others hidden, "ContainerBodyParts" shown only with a menu.
    void SyncSniperMenus(const TactGame& battle);
    // A click on a part: the selection's aimed attack at the battle's target
    // unit (none: nothing), then the sniper state closed.
    void OnBodyPartClick(CGUICmdTarget* sender);
    // The pointer entered or left a control: over a part of a menu, the
    // menu's picture becomes the part's "Over" sibling's (entered) or
    // "ContainerNoOver"'s, cleared without that sibling; the battle's hover
    // state follows.
    void OnPointerCrossing(CGUICmdTarget* sender, bool entered);
    void UpdateScreenTexts(const TactGame& battle);
    // One panel per unit shown in the scene, in unit-id order; panels only
    // grow, the surplus is hidden.
    void UpdateRadialInfos(const TactGame& battle);
    void UpdateGroundItems(const TactGame& battle);
    const std::vector<CRadialInfo*>& GetRadialInfos() const { return radialInfos; }
    CGUIControl* GetScreenTextContainer() const { return screenTexts; }

private:
    struct SSlide {
        int startX = 0, startY = 0, targetX = 0, targetY = 0;
    };

    void InitHandlers();
    void InitControls();
    void BuildSniperMenus();
    bool FindBodyPart(const CGUICmdTarget* control, int32_t& menuIndex, int32_t& partIndex) const;
    void BuildMouseActions();
    // Yes/No with the alert icon on localised keys: true for Yes.
    bool AskYesNo(const char* captionKey, const char* textKey);
    void Confirm(const char* captionKey, int32_t command);
    void StopCameraAndShowCursor(bool all);
    void LeaveBattle(TactGame& battle);
    void SyncFrame(TactGame& battle, int32_t guiTime);
    void SyncMiniMap(TactGame& battle, bool newMap);
    void SyncSpeed(const TactGame& battle);
    void SyncLevels(TactGame& battle);
    void ActOnEnd(TactGame& battle);
    void OnSpeedChanged();
    void OnLevelChanged();
    void OnLevelStep(int32_t action);
    void OnVisionSelected();
    void OnCameraSelected();
    void OnAbort();
    void OnPortraitClick(CGUICmdTarget* sender, bool right);
    bool CameraShowsAllLevels() const;
    // The list's container opened or closed around it.
    void ShowList(CGUIListBox* list, CGUIControl* container, CGUIControl* closed, int loadedHeight, bool open);
    // The mouse press and release handlers' shared path.
    void OnButtonPress(int button);
    void OnButtonRelease(int button);
    void SendModifierState();
    // Panel row helpers.
    void AddPanel(TactUnit* unit);
    void RemovePanelAt(size_t index);
    void ShowEnemyPanel(TactUnit* unit);
    void DropEnemyPanel();
    void PlaceBeyondRightEdge(CUnitPanel& panel);
    void ClearSelectionLook();
    void SetPanel(CUnitPanel& panel, bool selected, bool isCurrent);
    void MakeCurrent(CUnitPanel& panel);
    static void RequestModes(CUnitPanel& panel, int32_t extra);

    static inline CTactGameWnd* instance = nullptr;

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> mouseActions;
    std::string sceneFile;
    int32_t lastSpeedIndex = -1;
    int32_t lastLevelIndex = -1;
    int32_t lastGuiTime = 0;
    int32_t slideClock = -1;
    int32_t cursorId = 0;
    bool inUpdate = false;
    bool inCameraSync = false;
    // Set while the frame writes the battle's state into the radio rows,
    // whose handlers then send nothing.
    bool syncing = false;

    CGUIControl* containerMain = nullptr;
    CGUIControl* controlScreen = nullptr;
    CGUIControl* infoPanels = nullptr;
    CGUIToolControl* systemButtons = nullptr;
    CGUIControl* missionButtons = nullptr;
    CGUIControl* visionContainer = nullptr;
    CGUIListBox* visionList = nullptr;
    CGUIControl* visionClosed = nullptr;
    CGUIButton* visionButton = nullptr;
    CGUIControl* cameraContainer = nullptr;
    CGUIListBox* cameraList = nullptr;
    CGUIControl* cameraClosed = nullptr;
    CGUIButton* cameraButton = nullptr;
    CGUIButton* systemMenuButton = nullptr;
    CGUIRadioButton* speedRadio = nullptr;
    CGUIRadioButton* levelRadio = nullptr;
    CGUIControl* speedAnimations[4] = {};
    CGUIControl* groundItems = nullptr;
    // "ControlItems", "ControlItem" and "LabelItemsNumber" of the ground items marker.
    CGUIControl* groundItemParts[3] = {};
    CGUIControl* bodyParts = nullptr;
    CGUIControl* screenTexts = nullptr;

    CLogConsole* logConsole = nullptr;
    CMiniMapPanel* miniMap = nullptr;
    CRadialInfo* radialTemplate = nullptr;
    CUnitPanel* panelTemplate = nullptr;
    CUnitPanel* enemyPanel = nullptr;
    CGUIButton* nextButton = nullptr;

    std::vector<CUnitPanel*> panels;
    std::vector<CUnitPanel*> pool;
    std::vector<SSlide> slides;
    CUnitPanel* currentPanel = nullptr;
    CUnitPanel* enemyInUse = nullptr;
    int32_t layoutMode = 0;
    int32_t layoutRow = 0;
    int visionHeight = 0;
    int cameraHeight = 0;
    std::vector<int32_t> visionModes;

    std::vector<CRadialInfo*> radialInfos;
    std::vector<SSniperMenu> sniperMenus;
    // -2 before the first frame, so that it hides the menus' container.
    int32_t lastSniperMenu = -2;

    CKeyMappingTable* keyMapping = nullptr;
    std::function<void()> autosaveJob;
};
