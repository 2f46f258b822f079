// The geosphere window's frame: construction, the controls
// bound after loading, the handler table, the custom blocks of its window
// file, show and hide, the saved GUI state and the drawing hooks.
#include "StratGameLib/Gui/GeosphereWnd.h"

#include <cstring>

#include "StratGameLib/Gui/GeosphereCmdTerminal.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LogConsole.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/report/LogFacility.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace {

// ReadCustomControl builds a CLogConsole for a block with this keyword. The other block it
// accepts, CGUIToolControl::kFileKeyword, becomes a plain tool window.
constexpr const char* kLogConsoleKeyword = "LOG_CONSOLE";
// The order must follow EReportPanel, because BindControls stores name i in reportPanels[i] and
// other code indexes that array with rpResearch to rpDiplomacy. The sixth name, the solar panel,
// lands at index rpCount (5), just past the five report panels. The member array has six places,
// so a name added here needs a larger array.
constexpr const char* kReportPanelNames[] = {"ContainerResearchWnd",  "ContainerManufactureWnd",
                                             "ContainerOtherWnd",     "ContainerEventWnd",
                                             "ContainerDiplomacyWnd", "ContainerSolarActivity"};
// Name i fills speedIndicators[i], a member array of four, so both sizes have to change together.
constexpr const char* kIndicatorNames[] = {"animaceP", "animace", "animace1", "animace2"};

// The system menu slides to the top edge and leaves nothing visible.
constexpr int kMenuSlideSide = CGUIToolControl::sdTop;
constexpr int kMenuSlidePixelsPerSecond = 1000;

}  // namespace

// The steps depend on their order. The handler table and the custom-control flag are in place
// before the file is read, the controls exist only after LoadFromFile, and OnLoad then fills the
// member pointers that the other methods use.
CGeosphereWnd::CGeosphereWnd(const char* file, DesktopWnd* desktop)
    : CBasicGeosphereWnd(desktop), fileName(file ? file : "")
{
    RegisterHandlers();
    // A copy of the constant rows in their given order, which is the order in which keys are tried
    // against them.
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetSavesSettings(true);
    // This has to come before LoadFromFile, since the blocks for ReadCustomControl turn up while
    // the file is being read.
    SetDelegateCustomControls(true);
    SetName("GeosphereWnd");
    LoadFromFile(fileName.c_str());
    PostLoad();
    OnLoad();
    CreateCommandRoot();
    SetCommandTable(std::make_unique<CGeosphereCmdTerminal>());
    // The callback receives whole periods, not milliseconds: with a period of 10 ms, a value of 3
    // stands for 30 ms. It captures this window, so the timer must not outlive it.
    clockTimer =
        AddTimer(kClockPeriodMs, kClockTimerName, [this](CGUICmdTarget*, int periods) { OnClockTimer(periods); });
    // A new timer would start strategic time at once. Since clockStopped begins as false, this
    // first call does take effect, and time stands still until ResumeClock.
    PauseClock();
    ConnectStateHandler(&PumpMeetingEvents);
}

CGeosphereWnd::~CGeosphereWnd()
{
    ClearPanelVideos();
    DeleteHandlers();
    // An id of -1 means that no timer was made. Killing it here keeps the callback from reaching a
    // destroyed window.
    if (clockTimer != -1) KillTimer(clockTimer);
}

void CGeosphereWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CGeosphereWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CGeosphereWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

// For handlers that need to know which control reported, such as OnGotoClicked. The overload is
// picked by the signature of the member function passed in.
void CGeosphereWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

void CGeosphereWnd::AddHandler(const char* control, int code, Action action)
{
    handlers.AddAction(this, action, code, control);
}

// The report, territory, mission, vehicle and base panels' entries come
// with their panels.
void CGeosphereWnd::RegisterHandlers()
{
    // Each entry joins a control name and a notification code to a member function. The names must
    // match those in the window file exactly, or the entry is simply not reached.
    AddHandler("ButtonChitan", gnButtonClicked, &CGeosphereWnd::OnCrystalButton);
    AddHandler("ButtonSystem", gnButtonClicked, &CGeosphereWnd::OnSystemButton);
    AddHandler("RadioButtonSpeed", gnSelectionChanged, &CGeosphereWnd::OnSpeedChanged);
    AddHandler("ButtonOptions", gnButtonClicked, &CGeosphereWnd::OnOptionsButton);
    AddHandler("ButtonSave", gnButtonClicked, &CGeosphereWnd::OnSaveButton);
    AddHandler("ButtonLoad", gnButtonClicked, &CGeosphereWnd::OnLoadButton);
    AddHandler("ButtonMainMenu", gnButtonClicked, &CGeosphereWnd::OnMainMenuButton);
    AddHandler("ButtonQuit", gnButtonClicked, &CGeosphereWnd::OnQuitButton);
    AddHandler("ButtonResume", gnButtonClicked, &CGeosphereWnd::OnResumeButton);
    // Ignore does nothing, but its entry still counts as a match, so OnNotify ends here and the
    // base class does not get the notification.
    AddHandler("ButtonShow", gnButtonClicked, &CGeosphereWnd::Ignore);
    AddHandler("ListboxInfo", gnSelectionChanged, &CGeosphereWnd::Ignore);
    AddHandler("ButtonGoto", gnButtonClicked, &CGeosphereWnd::OnGotoClicked);
    // GoOverview and the other Go handlers are inherited. A pointer to a base member converts to
    // this class's Action, so they can share the table.
    AddHandler("ButtonGlobalOverview", gnButtonClicked, &CGeosphereWnd::GoOverview);
    AddHandler("ButtonShowGlobal", gnButtonClicked, &CGeosphereWnd::Ignore);
    AddHandler("ButtonCloseTerritory", gnButtonClicked, &CGeosphereWnd::OnCloseTerritory);
    AddHandler("ButtonTerritoryAction1", gnButtonClicked, &CGeosphereWnd::OnTerritoryAction1);
    AddHandler("ButtonTerritoryAction2", gnButtonClicked, &CGeosphereWnd::OnTerritoryAction2);
    AddHandler("ButtonTerritoryAction3", gnButtonClicked, &CGeosphereWnd::OnTerritoryAction3);
    AddHandler("ButtonTerritoryAction4", gnButtonClicked, &CGeosphereWnd::OnTerritoryAction4);
    AddHandler("ButtonTerritoryAction5", gnButtonClicked, &CGeosphereWnd::OnTerritoryAction5);
    AddHandler("ButtonCloseBase", gnButtonClicked, &CGeosphereWnd::OnCloseBase);
    AddHandler("ButtonGotoBase", gnButtonClicked, &CGeosphereWnd::GoBase);
    AddHandler("ButtonGotoPeople", gnButtonClicked, &CGeosphereWnd::GoPeople);
    AddHandler("ButtonGoto3", gnButtonClicked, &CGeosphereWnd::GoResearch);
    AddHandler("ButtonGoto4", gnButtonClicked, &CGeosphereWnd::GoManufacture);
    AddHandler("ButtonGoto5", gnButtonClicked, &CGeosphereWnd::GoStorage);
    AddHandler("ListboxMissionInfo", gnSelectionChanged, &CGeosphereWnd::Ignore);
    AddHandler("ButtonSend", gnButtonClicked, &CGeosphereWnd::OnSendMission);
    AddHandler("ButtonCloseMission", gnButtonClicked, &CGeosphereWnd::OnCloseMission);
    AddHandler("ListboxVehiclePlan", gnSelectionChanged, &CGeosphereWnd::Ignore);
    AddHandler("ButtonDelete", gnButtonClicked, &CGeosphereWnd::OnDeleteStep);
    AddHandler("ButtonClear", gnButtonClicked, &CGeosphereWnd::OnClearPlan);
    AddHandler("ButtonCloseVehicle", gnButtonClicked, &CGeosphereWnd::OnCloseVehicle);
    AddHandler("ListboxConsole", gnSelectionChanged, &CGeosphereWnd::Ignore);
    // The held globe keys are let go when the window loses the focus.
    AddHandler("GeosphereWnd", gnDeactivated, &CGeosphereWnd::OnWindowActivated);
    AddHandler("bWin", gnButtonClicked, &CGeosphereWnd::OnWinMission);
    AddHandler("bLose", gnButtonClicked, &CGeosphereWnd::OnLoseMission);
    AddHandler("ControlVideo", gnLeftReleaseAlways, &CGeosphereWnd::OnPanelVideoClicked);
    AddHandler("", gnDropped, &CGeosphereWnd::OnControlDropped);
}

void CGeosphereWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CGeosphereWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Controls may report while the window is still loading, when the member pointers are not
    // bound yet; such notifications are turned away.
    if (!IsInitialised()) return false;
    // The window's own table comes first, so an entry here takes precedence over a base entry for
    // the same control and code.
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// A nested block joins the control being read (the target the engine's
// reader set), a top-level one the window.
int CGeosphereWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    const char* keyword = stream.ReadString();
    // The result 0 tells the reader that the block is not one of this window's. Nothing has been
    // created at this point.
    if (!keyword ||
        (std::strcmp(keyword, kLogConsoleKeyword) != 0 && std::strcmp(keyword, CGUIToolControl::kFileKeyword) != 0))
        return 0;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    std::unique_ptr<CGUIControl> control;
    if (std::strcmp(keyword, kLogConsoleKeyword) == 0)
        control = std::make_unique<CLogConsole>(parent);
    else
        control = std::make_unique<CGUIToolControl>(parent);
    // If reading fails, the unique_ptr destroys the half-read control, which has not been attached
    // to a parent yet.
    if (control->Read(stream) != 0) return -1;
    // Ownership passes to the parent only after a successful read.
    parent->AddChild(control.release(), true);
    return 1;
}

// After PostLoad: the engine's post-load hook also runs while the window's
// properties are read, before its controls exist.
void CGeosphereWnd::OnLoad()
{
    // This must come first, as everything below works on the pointers it sets.
    BindControls();
    // IsSystemMenuOpen judges by whether controlCover is hidden, so hiding it here also makes the
    // menu start out as closed.
    for (CGUIWnd* cover : {static_cast<CGUIWnd*>(controlCover), static_cast<CGUIWnd*>(controlMeetingCover)})
        if (cover) cover->Hide();
    if (systemButtons) SetUpSystemMenu();
    SetUpReportPanels();
    SetUpSelectionPanels();
    // All sliding panels start slid in, without animation. The entry at rpCount is the solar
    // panel. LoadSettings can later restore the stored state of the report, solar and global
    // panels.
    for (CGUIToolControl* panel :
         {reportPanels[rpResearch], reportPanels[rpManufacture], reportPanels[rpOther], globalPanel.GetTool(),
          reportPanels[rpEvent], reportPanels[rpDiplomacy], reportPanels[rpCount], vehiclePanel.GetTool(),
          basePanel.GetTool(), missionPanel.GetTool()})
        if (panel) panel->Minimize(true, false);
    // The loop ends before index rpCount, so the solar panel keeps its titles.
    for (int i = 0; i < rpCount; ++i) ClearPanelTitles(reportPanels[i]);
}

// The vehicle, base and mission panels take the territory panel's place.
void CGeosphereWnd::SetUpSelectionPanels()
{
    // The panels are bound before the code below asks them for their tool windows.
    territoryPanel.Bind();
    globalPanel.Bind();
    vehiclePanel.Bind();
    missionPanel.Bind();
    basePanel.Bind();
    SetupSlidingPanel(globalPanel.GetTool(), CGUIToolControl::sdRight, GetButton(this, "ButtonShowGlobal"));
    const CGUIToolControl* territory = territoryPanel.GetTool();
    for (CGUIToolControl* tool : {vehiclePanel.GetTool(), basePanel.GetTool(), missionPanel.GetTool()}) {
        if (!tool) continue;
        // The panels can share one spot because only one selection panel is open at a time.
        if (territory) tool->SetPos(territory->GetPosX(), territory->GetPosY());
        SetupSlidingPanel(tool, CGUIToolControl::sdRight, nullptr);
    }
}

void CGeosphereWnd::BindControls()
{
    // The cast gives null both when the control is absent and when it has another class; either
    // way the placeholder below takes over.
    logConsole = dynamic_cast<CLogConsole*>(FindControl(this, kLogConsoleName));
    if (!logConsole) {
        tvk::LogPrintf("%s: no log console \"%s\"\n", fileName.c_str(), kLogConsoleName);
        auto placeholder = std::make_unique<CLogConsole>(this);
        placeholder->SetName(kLogConsoleName);
        placeholder->Hide();
        // The raw pointer is kept before release() hands the console to the window. From here on
        // logConsole is never null, and FollowGameLog, LoadSettings and SaveSettings use it
        // without a check.
        logConsole = placeholder.get();
        AddChild(placeholder.release(), true);
    }
    containerMain = GetControl(this, "ContainerMain");
    controlCover = GetControl(this, "ControlCover");
    controlMeetingCover = GetControl(this, "ControlMeetingCover");
    containerMeetings = GetControl(this, "ContainerMeetings");
    systemButtons = GetToolControl(this, "ContainerSystemButtons");
    buttonSystem = GetButton(this, "ButtonSystem");
    speedButtons = GetRadioButton(this, "RadioButtonSpeed");
    for (size_t i = 0; i < std::size(kIndicatorNames); ++i) speedIndicators[i] = GetControl(this, kIndicatorNames[i]);
    labelTime = GetControl(this, "LabelTime");
    notice.Bind(*this);
    buttonSquads = GetButton(this, "ButtonSquads");
    buttonChitan = GetButton(this, "ButtonChitan");
    for (size_t i = 0; i < std::size(kReportPanelNames); ++i)
        reportPanels[i] = GetToolControl(this, kReportPanelNames[i]);
}

void CGeosphereWnd::SetUpSystemMenu()
{
    systemButtons->SetPos(0, 0);
    systemButtons->SetSlideSide(kMenuSlideSide);
    systemButtons->SetSlideEnabled(1);
    systemButtons->SetVisibleSize(0, 0);
    systemButtons->SetSlideSpeed(kMenuSlidePixelsPerSecond);
    // The menu stays shown for good and is merely slid out of sight. ShowSystemMenu only calls
    // Restore and Minimize on it, so without this call it could remain hidden.
    systemButtons->Show();
    systemButtons->Minimize(true, false);
}

void CGeosphereWnd::PostCommand(int command)
{
    // Without a desktop window the command is dropped silently.
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(command, this);
}

void CGeosphereWnd::Show()
{
    CBasicGeosphereWnd::Show();
    FollowGameLog();
    if (CGUIWndManager* manager = GetManager()) manager->SetDefaultCursor();
    // Another window's scene drew into the shared target since the globe
    // last did; its remains would show in the globe's first frames.
    CSceneRenderTargets::ClearTarget(CSceneRenderTargets::kA);
    // A load or a battle may have changed the level behind the globe's back.
    if (CTerritorySetup* setup = GTerritorySetup()) setup->ApplyFlood();
    // Update returns early during the skipped frames, so the date is set here to be right from the
    // first frame.
    if (CStratGame* game = GStratGame()) UpdateDateLabel(*game);
    // Update counts this down by one per call: with 10, ten calls stop after the dimming and the
    // eleventh runs in full. The count stands still while the system menu is open, and a panel set
    // by RequestPanel waits for it too.
    skipFrames = kSkipFramesAfterShow;
}

void CGeosphereWnd::UpdateHook()
{
    CBasicGeosphereWnd::UpdateHook();
    FollowGameLog();
}

void CGeosphereWnd::FollowGameLog()
{
    CStratGame* game = GStratGame();
    // Without a game the logger is set to null, so the console does not hold on to the log of a
    // game that has ended.
    logConsole->SetLogger(game ? &game->GetLogger() : nullptr);
}

void CGeosphereWnd::Hide()
{
    // Only the current meeting item is skipped here, whereas PumpMeetingEvents skips the whole
    // meeting.
    if (CStratGame* game = GStratGame()) game->GetMeetingManager().SkipMeetingItem();
    EndGlobeDrag();
    CBasicGeosphereWnd::Hide();
    ClearPanelVideos();
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
        if (CGUIWnd* menu = manager->GetEditorMenuWindow()) menu->Hide();
}

int CGeosphereWnd::LoadSettings(ConfigFile* node)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    // With no manager or no node there is nothing to read, and the result is 0, the same as for
    // success.
    if (!manager || !node) return 0;
    for (CGUIToolControl* panel : reportPanels) manager->LoadToolControlPlacement(panel, node, false, false, false);
    manager->LoadToolControlPlacement(globalPanel.GetTool(), node, false, false, false);
    return logConsole->LoadLayout(*node);
}

int CGeosphereWnd::SaveSettings(ConfigFile* node)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    if (!manager || !node) return 0;
    // This must cover the same panels with the same flags as LoadSettings, so that what is written
    // can be read back. The territory, mission, vehicle and base panels are not stored.
    for (CGUIToolControl* panel : reportPanels) manager->SaveToolControlPlacement(panel, node, false, false, false);
    manager->SaveToolControlPlacement(globalPanel.GetTool(), node, false, false, false);
    return logConsole->SaveLayout(*node, -1);
}

// The globe follows the GUI clock: its motions by the time, its animations
// by the time since the previous frame.
void CGeosphereWnd::Render3D()
{
    CStratGame* game = GStratGame();
    if (!game || !game->GetGeosphere().GetScene().IsSceneLoaded()) return;
    const int32_t now = int32_t(GetGuiTime());
    // The first frame has no predecessor (-1) and passes a step of 0. Afterwards the step is the
    // difference: 5000 followed by 5016 gives 16. Frames that return early above leave
    // lastGraphicsTime alone, so the next step spans the whole gap.
    game->GetGeosphere().Update(uint32_t(now), lastGraphicsTime < 0 ? 0 : now - lastGraphicsTime);
    lastGraphicsTime = now;
    game->GetGeosphere().Render();
}

// The state passed in is not looked at: any call skips the running meeting, provided a game
// exists. The constructor connects it as the state handler.
void PumpMeetingEvents(EManagementWndState)
{
    if (CStratGame* game = GStratGame()) game->GetMeetingManager().SkipMeeting();
}
