#pragma once
// CGeosphereWnd: the main strategic screen, strategic window 1. It shows the
// globe behind its panels, carries the strategic clock (the GUI timer
// "StrategicGameTimer", the only thing that advances strategic time), the
// date and the four speed radio buttons, turns the globe with the mouse and
// the camera keys, runs the strategic game's per-frame work, follows
// meetings (the game paused, "ContainerMain" dimmed to 0.1 and locked) and
// holds the sliding system menu, whose buttons post the state machine's
// commands (22 open, 26 close, 25 options, 46 save, 45 load, 24 main menu
// and 1 quit after a confirming answer 8).
//
// The game window manager creates it once from its window file with the
// desktop window as parent, registers it hidden and hands it the key
// mapping; the state machine then drives it through PauseClock,
// ResumeClock, ShowSystemMenu and RequestPanel. The clock is created
// stopped: no strategic time passes before the first ResumeClock.
//
// A control the window file lacks is a hidden placeholder of its class;
// a file without the log console "CustomControlLog" is reported once,
// naming the file, and gets a hidden placeholder console. Times are GUI
// milliseconds; window points are pixels of the main window's client area
// with y growing upwards (OpenGL). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StratGameLib/Gui/BasePanel.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/Gui/GlobalInfoPanel.h"
#include "StratGameLib/Gui/MissionPanel.h"
#include "StratGameLib/Gui/NoticeLabel.h"
#include "StratGameLib/Gui/TerritoryPanel.h"
#include "StratGameLib/Gui/VehiclePanel.h"
#include "StratGameLib/geography/GeoPoint.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "jrxkit/core/math/Vector.h"

class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CMsgDialog;
class CMsgList;
class CGUIRadioButton;
class CGUIToolControl;
class CLogConsole;
class CGUIWndManager;
class CStratGame;
class ConfigFile;
namespace jrx {
class CBasicModel;
}

class CGeosphereWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CGeosphereWnd";
    static constexpr const char* kClockTimerName = "StrategicGameTimer";
    static constexpr const char* kLogConsoleName = "CustomControlLog";
    static constexpr int32_t kClockPeriodMs = 10;
    // Frames after Show that only dim and run the base update.
    static constexpr int32_t kSkipFramesAfterShow = 10;
    // A pause toggle this soon after a pause is taken as the same press.
    static constexpr int32_t kPauseGuardMs = 300;
    // Pixels the cursor moves from a right or middle press before a drag.
    static constexpr int kDragThresholdPixels = 10;
    static constexpr float kMeetingAlpha = 0.1f;
    // Key-binding rows this window reacts to, in the order they are tried.
    // The design fills these rows in RegisterShortcuts.
    static constexpr int32_t kShortcutRows[] = {167, 171, 172, 173, 168, 169, 170, 174, 175, 181,
                                                182, 183, 184, 185, 186, 176, 177, 178, 179, 180};
    static constexpr int32_t kSystemMenuRow = 167;
    static constexpr int32_t kMeetingSkipRow = 165;
    static constexpr int32_t kTogglePauseRow = 173;
    // Answer of the confirmation box that confirms.
    static constexpr int kConfirmAnswer = 8;

    // Loads `fileName`; the caller registers the window and hides it.
    CGeosphereWnd(const char* fileName, DesktopWnd* desktop);
    ~CGeosphereWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // A "LOG_CONSOLE" block becomes a log console, a "TOOL_WND" block a tool
    // window; 0 for any other keyword, -1 when the block does not read.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    // The log console shows the strategic game's log (nothing without one).
    void Show() override;
    // Before the console's own hook in the same pass (parents come first):
    // the console follows the current game, so the frames drawn while one
    // game ends and the next is made never reach the log of the old one.
    void UpdateHook() override;
    void Hide() override;
    // The report panels' "minimized" state and the log console's own layout
    // ("minimized" and height), in the node of this window. 0; -1 when the
    // console's layout cannot be written.
    int LoadSettings(ConfigFile* node) override;
    int SaveSettings(ConfigFile* node) override;
    // The base update, meetings, the clock display, hover
    // picking and the strategic game's per-frame work.
    void Update() override;
    // The globe spans the main window's width at the window's own rows
    // (fullwidth::ViewportRect).
    void GetWindowRect(int rect[4]) const override;
    void Render3D() override;

    // ---- Keys and mouse ----
    int OnKeyDown(int key, int count, int flags) override;
    int OnKeyUp(int key) override;
    void OnLeftPress(int x, int y) override;
    void OnLeftRelease(int x, int y) override;
    void OnMiddlePress(int x, int y) override;
    void OnMiddleDouble(int x, int y) override;
    void OnMiddleRelease(int x, int y) override;
    void OnRightPress(int x, int y) override;
    void OnRightDouble(int x, int y) override;
    void OnRightRelease(int x, int y) override;
    void OnMouseMove(int dx, int dy) override;
    int OnWheelInside(int delta) override;

    // ---- What the state machine calls ----
    // Opening restores the menu's tool window, shows "ControlCover" and
    // disables the main and meetings containers and "ButtonSystem";
    // closing undoes it, without the slide when `immediate`. Asking for the
    // current state does nothing.
    void ShowSystemMenu(bool show, bool immediate = false);
    bool IsSystemMenuOpen() const;
    // Stops or restarts the clock timer; a second call does nothing.
    void PauseClock();
    void ResumeClock();
    bool IsClockRunning() const { return !clockStopped; }
    // The strategic window the state machine asks for (9: the equipment
    // window with the loot of a battle), opened at the next update once the
    // frames after a show have passed; -1 when none.
    void RequestPanel(int kind) { requestedPanel = kind; }
    int GetRequestedPanel() const { return requestedPanel; }

    // ---- Clock and picking, public for the tests ----
    // The timer's callback: `periods` whole periods of kClockPeriodMs.
    void OnClockTimer(int periods);
    // The line through a window point (window pixels, y from the bottom),
    // in globe coordinates, from the globe camera's projection and view and
    // GetViewportRect.
    bool GetPickRay(int x, int y, jrx::SVec3& nearPoint, jrx::SVec3& farPoint) const;
    // The globe point under a window point; none when the ray misses.
    // The design calls the globe's part of this CGeosphereController::PickSphere.
    std::optional<CGeoPoint> PickGlobe(int x, int y) const;
    // GetWindowRect: in window pixels x 0, the main window's width, this
    // window's rows from the bottom.
    void GetViewportRect(int rect[4]) const;
    bool IsGlobeDragging() const { return dragging; }
    bool IsDragArmed() const { return dragArmed; }
    float GetUiAlpha() const { return uiAlpha; }
    // The log console: the window file's, or a hidden placeholder; never null.
    CLogConsole* GetLogConsole() const { return logConsole; }
    // A few seconds' confirmation of what the player just did, the text of
    // `textId` in the section "Notices".
    void ShowNotice(const char* textId) { notice.Show(textId); }
    const CNoticeLabel& GetNotice() const { return notice; }

    // ---- Report panels ----
    // The five report panels in the order of their dialog slots' table:
    // research, manufacture, other, event, diplomacy.
    enum EReportPanel : int { rpResearch = 0, rpManufacture, rpOther, rpEvent, rpDiplomacy, rpCount };
    // The panel's "ControlAdvanced" extension shows while this is set.
    static bool IsAdvanced(const CGUIToolControl& panel);
    // Slides `tool` towards `side` (2 to 5; other sides: nothing), `handle`
    // staying visible when slid in; the tool window reports the clicks of
    // its "ButtonShow" to this window.
    void SetupSlidingPanel(CGUIToolControl* tool, int side, CGUIWnd* handle);
    // The message-list slot a report panel shows; null without a game or
    // for any other control.
    CMsgDialog* GetPanelDialog(const CGUIWnd* panel) const;
    // Per frame: carries out what the panel's slot asks and, when the slot
    // has no text, refreshes the default report.
    void UpdateReportPanel(CGUIToolControl* panel);
    // At most every kDefaultReportMs of GUI time per panel.
    void FillDefaultReport(CGUIToolControl* panel);
    void ClearPanelTitles(CGUIToolControl* panel);
    void ClearPanelVideos();
    CGUIToolControl* GetReportPanel(int index) const { return reportPanels[index]; }
    static constexpr int32_t kDefaultReportMs = 500;
    // "LabelEnviromentHostilityNumber" and "LabelSolarActivityState" from
    // the game's hostility.
    void UpdateSolarPanel();
    void DismissAdvisor() override;

    // ---- Panels that follow the globe selection ----
    // One of them opens at a time: opening one closes the others.
    enum ESelectionPanel : int { spTerritory, spMission, spVehicle, spBase };
    void CloseSelectionPanels(ESelectionPanel opening);
    // A dragged control was dropped on `target` (code 25 of any control, or
    // the window itself).
    void OnControlDropped(CGUICmdTarget* target);
    int OnDrop(CGUICmdTarget* control) override;
    CTerritoryPanel& GetTerritoryPanel() { return territoryPanel; }
    CMissionPanel& GetMissionPanel() { return missionPanel; }
    CVehiclePanel& GetVehiclePanel() { return vehiclePanel; }
    CBasePanel& GetBasePanel() { return basePanel; }
    CGlobalInfoPanel& GetGlobalPanel() { return globalPanel; }

    // ---- Tutorial hints ----
    // The choice of the next strategic hint, at most twice a second.
    void OnIdleHint(int32_t now) override;
    // Notes the switch for the hints and shows the hint about windows once.
    void SwitchToWindow(int32_t kind) override;

private:
    using Action = void (CGeosphereWnd::*)();
    using SenderAction = void (CGeosphereWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, Action action);
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void BindControls();
    void SetUpSystemMenu();
    void PostCommand(int command);
    void ConfirmThenPost(EStratBox question, int command);
    // Handlers.
    void OnSystemButton() { PostCommand(22); }
    void OnResumeButton() { PostCommand(26); }
    void OnOptionsButton() { PostCommand(25); }
    void OnSaveButton() { PostCommand(46); }
    void OnLoadButton() { PostCommand(45); }
    void OnMainMenuButton();
    void OnQuitButton();
    void OnSpeedChanged();
    void OnWindowActivated();
    void OnPanelVideoClicked();
    // "ButtonChitan": the soldier transport flies to the open moon's crystals.
    void OnCrystalButton();
    void Ignore() {}
    // The message list's request for another strategic window.
    void ServeWindowRequest(CMsgList& messages);
    void UpdateCrystalOffer(CStratGame& game);
    // The log console shows the current game's log, none without a game.
    void FollowGameLog();

    // ---- Report panels ----
    // The tool windows' notification hook: a "ButtonShow" click of a
    // report panel tells its slot the state the panel is about to take.
    static bool OnPanelShowClicked(void* window, const tvk::CString& name, int code, CGUICmdTarget* sender);
    // "ButtonGoto": a window switch, or the globe turning to the slot's point.
    void OnGotoClicked(CGUICmdTarget* sender);
    void SetUpReportPanels();
    void SetUpSelectionPanels();
    void UpdateSelectionPanels();
    // Handlers of the selection panels.
    void OnCloseTerritory() { territoryPanel.Close(); }
    void OnTerritoryAction1() { territoryPanel.OnActionButton(0); }
    void OnTerritoryAction2() { territoryPanel.OnActionButton(1); }
    void OnTerritoryAction3() { territoryPanel.OnActionButton(2); }
    void OnTerritoryAction4() { territoryPanel.OnActionButton(3); }
    void OnTerritoryAction5() { territoryPanel.OnActionButton(4); }
    void OnCloseBase() { basePanel.Close(); }
    void OnSendMission()
    {
        if (missionPanel.OnSend()) ShowNotice("ID_NOTICE_SQUAD_SENT");
    }
    void OnCloseMission() { missionPanel.Close(); }
    void OnWinMission() { missionPanel.OnWin(); }
    void OnLoseMission() { missionPanel.OnLose(); }
    void OnDeleteStep() { vehiclePanel.OnDelete(); }
    void OnClearPlan() { vehiclePanel.OnClear(); }
    void OnCloseVehicle() { vehiclePanel.Close(); }
    void RunDialogHooks(CGUIToolControl& panel, CMsgDialog& dialog);

    // ---- Clock and keys ----
    void UpdateClockDisplay(CStratGame& game);
    // The date label alone: also while a meeting holds the clock and in the
    // frames after Show that skip the update, so no frame lacks the date.
    void UpdateDateLabel(CStratGame& game);
    // Steps 1 to 3 of the shortcut handling; true when the key ends there.
    bool TakeMenuOrMeetingKey(int key, int modifiers, bool pressed);
    // Step 5: the window's own rows; answers whether one matched.
    bool RunShortcuts(int key, int modifiers, bool pressed);
    void RunPressedAction(CStratGame& game, int32_t action);
    void OnMouseButtonKey(int virtualKey, bool pressed);

    // ---- Globe ----
    void ArmDrag();
    void ContinueDrag();
    void EndGlobeDrag();
    void UpdateHover();
    bool IsPointOverControl(int x, int y);
    // The cursor in window pixels (y up).
    void CursorWindowPoint(int& x, int& y) const;
    CGUIWndManager* Gui() const;
    int GuiHeight() const;
    void SetCursor(const char* name);

    // ---- Per frame ----
    void ApplyDimming();
    void FollowMeeting(CStratGame& game);

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    std::string fileName;
    int clockTimer = -1;
    int32_t lastGraphicsTime = -1;  // GUI time of the previous globe frame
    bool clockStopped = false;
    bool dialogActive = false;
    bool meetingActive = false;
    float uiAlpha = 1.0f;
    bool unpauseAfterMeeting = false;
    // The game was running when the meeting paused it.
    bool pausedByMeeting = false;
    int pressX = 0, pressY = 0;
    bool dragArmed = false;
    bool dragging = false;
    CGeoPoint dragAnchor;
    int32_t skipFrames = 0;
    int requestedPanel = -1;
    CGUIControl* containerMain = nullptr;
    CGUIControl* controlCover = nullptr;
    CGUIControl* controlMeetingCover = nullptr;
    CGUIControl* containerMeetings = nullptr;
    CLogConsole* logConsole = nullptr;
    CNoticeLabel notice;
    CGUIToolControl* systemButtons = nullptr;
    CGUIButton* buttonSystem = nullptr;
    CGUIRadioButton* speedButtons = nullptr;
    CGUIControl* speedIndicators[4] = {};
    CGUIControl* labelTime = nullptr;
    CGUIButton* buttonSquads = nullptr;
    CGUIButton* buttonChitan = nullptr;
    // Research, manufacture, other, event, diplomacy and solar.
    CGUIToolControl* reportPanels[6] = {};
    CTerritoryPanel territoryPanel{*this};
    CGlobalInfoPanel globalPanel{*this};
    CVehiclePanel vehiclePanel{*this};
    CMissionPanel missionPanel{*this};
    CBasePanel basePanel{*this};
};

// The window-switch slot of the strategic windows: a switch started while a
// strategic game exists skips the whole running meeting.
void PumpMeetingEvents(EManagementWndState);
