/*
 * Gives the strategic windows their shared navigation, shortcut keys, advisor and idle hint.
 * Button clicks arrive through OnNotify and the handler table; key presses arrive through
 * OnKeyDown and go to RunShortcut, whose window rows call SwitchToWindow. That prepares a change
 * in the shared CStratWindowSwitch, and Update later completes it, so a switch is not carried out
 * inside the key event that asked for it. Hide deactivates the advisor, and the next Show or
 * Update that finds it deactivated resets it.
 */
#include "VyxLib/windows/BasicGeosphereWnd.h"

#include <cstring>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kBasicGeosphereWndClassName = "CBasicGeosphereWnd";
constexpr int kLeaveGlobeCommand = 27;
constexpr int kEnterGlobeCommand = 28;
constexpr int kQuickSaveCommand = 43;
constexpr int kQuickLoadCommand = 44;

// The navigation buttons in the order of the window kinds.
struct SNavigation {
    const char* button;
    void (CBasicGeosphereWnd::*go)();
};
// RegisterHandlers and ShowNavigationButtons both walk this table, so a new entry gets its click
// handler and its visibility from one place.
constexpr SNavigation kNavigation[] = {
    {"ButtonGlobe", &CBasicGeosphereWnd::GoGlobe},
    {"ButtonBase", &CBasicGeosphereWnd::GoBase},
    {"ButtonOverview", &CBasicGeosphereWnd::GoOverview},
    {"ButtonResearch", &CBasicGeosphereWnd::GoResearch},
    {"ButtonManufacture", &CBasicGeosphereWnd::GoManufacture},
    {"ButtonStorage", &CBasicGeosphereWnd::GoStorage},
    {"ButtonPeople", &CBasicGeosphereWnd::GoPeople},
    {"ButtonSquads", &CBasicGeosphereWnd::GoSquads},
    {"ButtonEquipment", &CBasicGeosphereWnd::GoEquipment},
    {"ButtonDiplomacy", &CBasicGeosphereWnd::GoDiplomacy},
    {"ButtonLibrary", &CBasicGeosphereWnd::GoLibrary},
};

// Rows 154 to 164 open the windows of kinds 1 to 11.
constexpr int32_t kFirstWindowRow = 154;
// Lies inside the window rows: 161 - 154 + 1 = 8, the eighth entry of the navigation table.
constexpr int32_t kSquadsRow = 161;
constexpr int32_t kScreenshotRow = 166;

// A missing link anywhere in the options chain counts as the log being off, which also keeps the
// idle hint off.
bool UrgentDefenceLogOn()
{
    const CGameOptions* options = GetGameOptions();
    return options && options->game && options->game->strat && options->game->strat->events[seUrgentDefence].log;
}

}  // namespace

CBasicGeosphereWnd::CBasicGeosphereWnd(DesktopWnd* desktop) : CCmdTargetWnd(desktop)
{
    // Virtual calls made during construction stop at this class, so a subclass's override of
    // RegisterHandlers does not run here.
    RegisterHandlers();
    SetAlwaysHit(true);
    shortcutIds.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    // The first show resets the advisor, which is where every strategic
    // window fills itself.
    advisor.Deactivate();
}

CBasicGeosphereWnd::~CBasicGeosphereWnd()
{
    DeleteHandlers();
    stateSignal.disconnect_all_slots();
    CStratWindowSwitch& windows = CStratWindowSwitch::Get();
    // The switch object outlives this window, so its pointer must be cleared here or it would
    // dangle. Another window that is already current is left alone.
    if (windows.GetCurrentWindow() == this) windows.SetCurrentWindow(nullptr);
}

void CBasicGeosphereWnd::GetClassName(tvk::CString& name) const { name = kBasicGeosphereWndClassName; }

bool CBasicGeosphereWnd::IsClass(const char* name) const
{
    return name && std::strcmp(name, kBasicGeosphereWndClassName) == 0;
}

bool CBasicGeosphereWnd::IsKindOf(const char* name) const { return IsClass(name) || CCmdTargetWnd::IsKindOf(name); }

void CBasicGeosphereWnd::RegisterHandlers()
{
    for (const SNavigation& navigation : kNavigation) {
        const auto go = navigation.go;
        handlers.Add(
            this,
            [this, go](CGUICmdTarget*) {
                (this->*go)();
                return 0;
            },
            gnButtonClicked, navigation.button, false);
    }
    handlers.Add(
        this,
        [this](CGUICmdTarget*) {
            OnAdvisorVideoClicked();
            return 0;
        },
        gnLeftRelease, "ControlBossVideo", false);
}

void CBasicGeosphereWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CBasicGeosphereWnd::ShowNavigationButtons(bool shown)
{
    for (const SNavigation& navigation : kNavigation)
        if (CGUIWnd* button = FindControl(this, navigation.button)) SetControlVisible(button, shown);
}

bool CBasicGeosphereWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CBasicGeosphereWnd::PostLoadHook()
{
    CCmdTargetWnd::PostLoadHook();
    // With the list empty, OnKeyDown finds no row to run and returns the base's answer.
    if (GetName() == "Tactical") shortcutIds.clear();
    advisor.Bind();
}

void CBasicGeosphereWnd::Show()
{
    CCmdTargetWnd::Show();
    CStratWindowSwitch& windows = CStratWindowSwitch::Get();
    // A window already registered as current keeps its place; showing a second one does not
    // replace it.
    if (!windows.GetCurrentWindow()) windows.SetCurrentWindow(this);
    if (advisor.IsDeactivated()) DismissAdvisor();
    advisor.Unsuppress();
}

void CBasicGeosphereWnd::Hide()
{
    CCmdTargetWnd::Hide();
    advisor.Deactivate();
}

void CBasicGeosphereWnd::DismissAdvisor() { advisor.Reset(); }

void CBasicGeosphereWnd::UpdateAdvisor(int32_t now)
{
    advisor.Update(now, [this](int32_t time) { OnAdvisorIdle(time); });
}

void CBasicGeosphereWnd::PostCommand(int command)
{
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(command, this);
}

// Asking for the current kind does nothing unless a switch is pending; then the request goes
// through, so a player can still choose the current window again. Listeners of the signal hear the
// new kind before the switch is prepared. Leaving or entering the globe also posts a desktop
// command and passes false to PrepareSwitch, while moves between the other windows pass true.
void CBasicGeosphereWnd::SwitchToWindow(int32_t kind)
{
    CStratWindowSwitch& windows = CStratWindowSwitch::Get();
    if (kind == windows.GetCurrentKind() && !windows.IsSwitchPending()) return;
    stateSignal(static_cast<EManagementWndState>(kind));
    if (IsClass("CGeosphereWnd")) {
        Disable(false);
        PostCommand(kLeaveGlobeCommand);
        windows.PrepareSwitch(kind, false);
    } else if (kind == mwsGlobe) {
        Disable(false);
        PostCommand(kEnterGlobeCommand);
        windows.PrepareSwitch(mwsGlobe, false);
    } else {
        windows.PrepareSwitch(kind, true);
    }
}

// The base handles the key first, and its answer stands when no shortcut matches or there is no
// key mapping. The loop does not stop at the first match, so two rows bound to the same key both
// run.
int CBasicGeosphereWnd::OnKeyDown(int key, int count, int flags)
{
    const int answer = CCmdTargetWnd::OnKeyDown(key, count, flags);
    if (!keyMapping) return answer;
    const int modifiers = GetModifierState();
    bool ran = false;
    for (const int32_t row : shortcutIds) {
        if (!keyMapping->IsActionKey(row, key, modifiers)) continue;
        RunShortcut(row);
        ran = true;
    }
    return ran ? 0 : answer;
}

void CBasicGeosphereWnd::RunShortcut(int32_t row)
{
    const bool onGlobe = CStratWindowSwitch::Get().GetCurrentKind() == mwsGlobe;
    if (row == 152 || row == 153) {
        // Away from the globe, the quick save and quick load rows do nothing.
        if (onGlobe) PostCommand(row == 152 ? kQuickSaveCommand : kQuickLoadCommand);
    } else if (row == kScreenshotRow) {
        // This row and the squads row are tested before the window range. Row 161 would otherwise
        // match that range and open the window even with its button disabled.
        if (DesktopWnd* desktop = GetDesktop()) desktop->SaveScreenshot(0);
    } else if (row == kSquadsRow) {
        const CGUIWnd* squads = FindControl(this, "ButtonSquads");
        if (squads && !squads->IsDisabled()) SwitchToWindow(mwsSquads);
    } else if (row >= kFirstWindowRow && row <= kFirstWindowRow + mwsLibrary - 1) {
        // Maps the row to its window kind: row 154 gives 1 and row 156 gives 3.
        SwitchToWindow(row - kFirstWindowRow + 1);
    }
}

void CBasicGeosphereWnd::Update()
{
    CCmdTargetWnd::Update();
    // Once a switch completes, the rest of this frame's work is skipped for this window.
    if (CStratWindowSwitch::Get().CompleteSwitch()) return;
    if (advisor.IsDeactivated()) DismissAdvisor();
    BasicApp* app = BasicApp::GetApp();
    // While the tutorial is visible the advisor gets no updates.
    if (app && !TutorialShown()) UpdateAdvisor(app->GetTime());
    UpdateIdleHint();
}

bool CBasicGeosphereWnd::TutorialShown() const
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    const CGUIWnd* tutorial = manager ? manager->GetTutorialWindow() : nullptr;
    return tutorial && !tutorial->IsHidden();
}

bool CBasicGeosphereWnd::IdleHintAllowed() const
{
    return UrgentDefenceLogOn() && !TutorialShown() && !GetDraggedControl() && !IsShiftDown() && !IsAltDown() &&
           !IsCtrlDown() && !IsLeftButtonDown() && !IsMiddleButtonDown() && !IsRightButtonDown();
}

// The time mark stays untouched while hints are not allowed, so a short interruption still counts
// towards the wait. A gap of kIdleRestartMs or more, or the initial -1, restarts the wait without
// a hint. That test comes first, so a hint needs a gap of at least kIdleHintMs but below
// kIdleRestartMs.
void CBasicGeosphereWnd::UpdateIdleHint()
{
    if (!IdleHintAllowed()) return;
    const int32_t now = static_cast<int32_t>(GetGuiTime());
    if (lastHintTime == -1 || now - lastHintTime >= kIdleRestartMs) {
        lastHintTime = now;
    } else if (now - lastHintTime >= kIdleHintMs) {
        lastHintTime = now;
        OnIdleHint(now);
    }
}
