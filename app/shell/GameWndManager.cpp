/*
 * Runs the application's windows on top of the shared window manager. A window getter creates its
 * window on the first request, stores it in a member slot and returns the same pointer afterwards;
 * code that reads a slot directly must expect null. Commands go to the state machine first and to
 * the base class if it declines them. The overrides for configuration, start, resize, keys and
 * idle time call the base version and then add their own part. Idle passes also drive the tutorial
 * pop-ups, which depend on the current game context and can pause the battle before they appear.
 */
#include "app/shell/GameWndManager.h"

#include "VyxLib/bindings/RootControlBinding.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/windows/LogConsole.h"
#include "VyxLib/windows/LogConsole.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/console/TactCmdTerminal.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "app/bindings/TactGameBindings.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"

namespace {

constexpr int kMainMenuCommand = 7;
constexpr const char* kEditorMenuFile = "Interface/Configs/Editor/EditorMenuWnd.txt";
constexpr int kIntroCommand = 6;

// The contexts of the tutorial pop-ups are the tutorials' layers.
constexpr int kBattleContext = tlTactical;
constexpr int kBattleEquipmentContext = tlItemDragging;
constexpr int kStrategicContext = tlStrategic;

// Shift, Alt, Control and the left, middle and right mouse buttons hold a
// pop-up back.
constexpr int kHoldingKeys[] = {0x10, 0x12, 0x11, 1, 4, 2};

void MarkCameraChanged(jrx::UScene* scene)
{
    // A null scene and a scene without a current camera are both passed over quietly.
    if (jrx::SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr) camera->SetChanged(true);
}

bool IsShown(const CGUIWnd* window) { return window && !window->IsHidden(); }

}  // namespace

CGameWndManager::CGameWndManager(const char* soundConfigPath, const char* musicConfigPath,
                                 tvk::CVirtualFileSystem* gameFileSystem, CProfileManager::Clock clock)
    : CVyxBasicWndManager(soundConfigPath, musicConfigPath, gameFileSystem),
      stateMachine(std::make_unique<CAppStateMachine>(*this)),
      profileManager(std::make_unique<CProfileManager>(*this, std::move(clock)))
{}

CGameWndManager::~CGameWndManager()
{
    // Personal files and the profile list are written while the profile manager still exists. An
    // index of -1 means that no profile is current, so there is nothing to write.
    if (profileManager->GetCurrentIndex() != -1) {
        WritePersonalFiles();
        profileManager->WriteProfilesInfo();
    }
    profileManager.reset();
    DestroyGameContext();
    // RunCommand dereferences the state machine, so it is kept until the game context has been
    // torn down.
    stateMachine.reset();
}

void CGameWndManager::LoadConfiguration()
{
    CVyxBasicWndManager::LoadConfiguration();
    profileManager->Init();
}

int CGameWndManager::Initialize()
{
    const int result = CVyxBasicWndManager::Initialize();
    if (result != 0) return result;
    // Called for its side effect: the editor menu is created here, hidden, before the key bindings
    // are set up.
    GetEditorMenuWindow();
    auto group = std::make_unique<CTactGameBindings>();
    group->CreateBindings();
    CRootControlBinding* root = GetRootBinding();
    return root && root->SetActiveGroup(std::move(group)) ? 1 : 0;
}

int CGameWndManager::Start()
{
    // A game whose shared layer failed to start ends before its loop; its
    // first command would run on a half-made GUI.
    const int result = CVyxBasicWndManager::Start();
    if (result != 0) return result;
    ConfigFile* config = GetConfigRoot();
    // Without a configuration, or without the "nointro" entry, the intro command runs.
    const bool noIntro = config && config->GetBoolDefault("nointro", false);
    RunCommand(noIntro ? kMainMenuCommand : kIntroCommand, nullptr, 0);
    return 0;
}

void CGameWndManager::OnResize(int width, int height, int flags)
{
    CVyxBasicWndManager::OnResize(width, height, flags);
    CStratGame* strat = GStratGame();
    CGeosphereScene* globe = GLoadedGeosphereScene();
    // Each game is tested on its own, so one resize can flag both cameras. A suspended game is
    // passed over, and the strategic game also needs its globe scene loaded.
    if (strat && !strat->IsSuspended() && globe) MarkCameraChanged(globe->GetScene());
    TactGame* tact = TactGame::GetTactGame();
    if (tact && !tact->IsSuspended()) MarkCameraChanged(TactGame::GetEngineScene());
}

void CGameWndManager::OnBattleShown()
{
    // Unlike OnResize, this does not ask whether the battle is suspended.
    if (TactGame::Exists()) MarkCameraChanged(TactGame::GetEngineScene());
}

int CGameWndManager::OnSystemKey(int key, int count, int value)
{
    CGUIApplicationConsoleWnd* console = GetConsoleWindow();
    // The base handler may open or close the console, so its visibility is compared before and
    // after that call. If it did not change, the key needs nothing more here.
    const bool consoleWasShown = console && !console->IsHidden();
    const int answer = CVyxBasicWndManager::OnSystemKey(key, count, value);
    const bool consoleShown = console && !console->IsHidden();
    if (consoleShown == consoleWasShown) return answer;
    // The editor menu follows the console: it appears and disappears together with it.
    if (CGUIWnd* menu = GetEditorMenuWindow()) consoleShown ? menu->Show() : menu->Hide();
    if (!consoleShown) return answer;
    // The typing goes on into the console's line, not into the menu bar;
    // but a window whose own loop holds the input (a tutorial page) keeps
    // it until it is closed: made inactive, it would drop every key, its
    // Escape among them.
    CGUICmdTarget* holder = GetFocusWindow();
    // Looked up before console->Show() below, which can move the focus. A focus target that is not
    // a window counts as no holder.
    CGUIWnd* holding = holder && holder->IsKindOf("CGUIWnd") ? static_cast<CGUIWnd*>(holder) : nullptr;
    console->Show();
    // The former holder is activated again only if it is not the console itself and still has the
    // focus and is visible after the console was shown.
    if (holding && holding != console && holding->HasFocus() && !holding->IsHidden()) SetActiveWindow(holding);
    return answer;
}

void CGameWndManager::RunCommand(int command, void* target, int argument)
{
    // A true answer means the command is dealt with, and the shared manager never sees it. This
    // also covers the first command, which Start sends through here.
    if (stateMachine->OnCommand(command)) return;
    CVyxBasicWndManager::RunCommand(command, target, argument);
}

// The request is queued rather than carried out inside this call. The getter creates the main menu
// if it does not exist yet, so the request has a window to go to.
void CGameWndManager::OnQuitCommand() { GetCommandQueue().PushRequest(GetMainMenuWindow(), SGUICommand::ctQuit); }

void CGameWndManager::OnLoadingProgress(int channel, int value, const char* textId)
{
    // The slot is read directly instead of through the getter, so a progress report never creates
    // the loading screen. Reports that arrive while it is hidden are dropped.
    if (IsShown(loadingScreenWnd)) loadingScreenWnd->ReportProgress(channel, value, textId);
}

const char* CGameWndManager::GetPersonalFolder()
{
    // Null tells the caller that no profile is current.
    if (profileManager->GetCurrentIndex() == -1) return nullptr;
    return profileManager->GetProfileDir().CStr();
}

// ---- Windows ----

template <class TWindow>
TWindow* CGameWndManager::Window(TWindow*& slot, const char* fileName, bool giveKeyMapping)
{
    // Later requests end here, so a different file name or key mapping choice has no effect once
    // the window exists.
    if (slot) return slot;
    auto window = std::make_unique<TWindow>(fileName, GetDesktop());
    // The slot is filled before the window is registered and hidden. If either step asks for the
    // same window again, the getter finds it instead of building a second one.
    slot = window.release();
    RegisterWindow(slot);
    HoldHidden(slot);
    // Only windows that bind keys take the table.
    if constexpr (requires(TWindow & w) { w.SetKeyMapping(nullptr); })
        if (giveKeyMapping) slot->SetKeyMapping(&GetKeyMapping());
    return slot;
}

template <class TWindow>
TWindow* CGameWndManager::OwnWindow(TWindow*& slot, const char* fileName)
{
    // In contrast to Window, this neither registers the window nor hides it, and it passes no key
    // table.
    if (!slot) slot = new TWindow(fileName, GetDesktop());
    return slot;
}

CStratDebugMenuWnd* CGameWndManager::GetEditorMenuWindow()
{
    if (editorMenuWnd) return editorMenuWnd;
    // The editor menu registers itself with the GUI manager.
    editorMenuWnd = new CStratDebugMenuWnd(kEditorMenuFile, GetDesktop());
    HoldHidden(editorMenuWnd);
    return editorMenuWnd;
}

CLoadingScreenWnd* CGameWndManager::GetLoadingScreenWindow()
{
    return OwnWindow(loadingScreenWnd, "Interface/Configs/Common/LoadingScreenWnd_opt.txt");
}
CMainMenuWnd* CGameWndManager::GetMainMenuWindow()
{
    return Window(mainMenuWnd, "Interface/Configs/Common/MainMenuWnd_opt.txt", false);
}
CCinematicsWnd* CGameWndManager::GetCinematicsWindow()
{
    return OwnWindow(cinematicsWnd, "Interface/Configs/Common/CinematicsWnd.txt");
}
CCreditsWnd* CGameWndManager::GetCreditsWindow()
{
    return OwnWindow(creditsWnd, "Interface/Configs/Common/CreditsWnd_opt.txt");
}
CNewGameWnd* CGameWndManager::GetNewGameWindow()
{
    return Window(newGameWnd, "Interface/Configs/Common/NewGameWnd_opt.txt", false);
}
CLoadWnd* CGameWndManager::GetLoadWindow()
{
    return Window(loadWnd, "Interface/Configs/Common/LoadWnd_opt.txt", false);
}
CSaveWnd* CGameWndManager::GetSaveWindow()
{
    return Window(saveWnd, "Interface/Configs/Common/SaveWnd_opt.txt", false);
}
COptionsWnd* CGameWndManager::GetOptionsWindow()
{
    return Window(optionsWnd, "Interface/Configs/Common/OptionsWnd_opt.txt", false);
}
CTutorialWnd* CGameWndManager::TutorialWindow()
{
    // The tutorial window registers itself and starts hidden.
    if (!tutorialWnd) tutorialWnd = new CTutorialWnd("Interface/Configs/Common/TutorialWnd_opt.txt", GetDesktop());
    return tutorialWnd;
}
CGeosphereWnd* CGameWndManager::GetGeosphereWnd()
{
    return Window(geosphereWnd, "Interface/Configs/Strategic/GeosphereWnd_opt.txt", true);
}
CTactGameWnd* CGameWndManager::GetTactGameWnd()
{
    if (tactGameWnd) return tactGameWnd;
    // The battle window registers itself with the GUI manager.
    tactGameWnd = new CTactGameWnd(CTactGameWnd::kWindowFile, GetDesktop());
    HoldHidden(tactGameWnd);
    tactGameWnd->SetKeyMapping(&GetKeyMapping());
    // The lambda captures nothing, so the stored job does not depend on this manager's lifetime.
    tactGameWnd->SetAutosaveJob([] { AutoSaveTacticalJob(); });
    return tactGameWnd;
}

CTactEquipmentWnd* CGameWndManager::GetTactEquipmentWnd()
{
    return Window(tactEquipmentWnd, "Interface/Configs/Tactical/TactEquipmentWnd_opt.txt", true);
}
CLibraryWnd* CGameWndManager::GetLibraryWnd()
{
    return Window(libraryWnd, "Interface/Configs/Strategic/LibraryWnd_opt.txt", true);
}
CGUIWnd* CGameWndManager::GetGeosphereWindow() { return GetGeosphereWnd(); }
CGUIWnd* CGameWndManager::GetTacticalWindow() { return GetTactGameWnd(); }
CGUIWnd* CGameWndManager::GetTacticalEquipmentWindow() { return GetTactEquipmentWnd(); }

template <class TWindow>
CGUIWnd* CGameWndManager::StrategicWindow(TWindow*& slot, const char* fileName, bool existingOnly)
{
    // With existingOnly the slot is returned as it is, null if the window was never requested.
    // Otherwise the window is created when needed and given the key table if it can take one.
    return existingOnly ? slot : Window(slot, fileName, true);
}

CGUIWnd* CGameWndManager::GetWindowByKind(int kind, bool existingOnly)
{
    // Kinds 1 to 11 are known, and any other number gives null. Kinds 1 and 11 use the same slots
    // as their named getters, so both ways of asking lead to the same window.
    switch (kind) {
    case 1: return existingOnly ? geosphereWnd : GetGeosphereWindow();
    case 2:
        return StrategicWindow(baseManagementWnd, "Interface/Configs/Strategic/BaseManagementWnd_opt.txt",
                               existingOnly);
    case 3: return StrategicWindow(overviewWnd, "Interface/Configs/Strategic/OverviewWnd_opt.txt", existingOnly);
    case 4: return StrategicWindow(researchWnd, "Interface/Configs/Strategic/ResearchWnd_opt.txt", existingOnly);
    case 5: return StrategicWindow(manufactureWnd, "Interface/Configs/Strategic/ManufactureWnd_opt.txt", existingOnly);
    case 6: return StrategicWindow(storageWnd, "Interface/Configs/Strategic/StorageWnd_opt.txt", existingOnly);
    case 7: return StrategicWindow(peopleWnd, "Interface/Configs/Strategic/PeopleWnd_opt.txt", existingOnly);
    case 8: return StrategicWindow(squadsWnd, "Interface/Configs/Strategic/SquadsWnd_opt.txt", existingOnly);
    case 9: return StrategicWindow(equipmentWnd, "Interface/Configs/Strategic/EquipmentWnd_opt.txt", existingOnly);
    case 10: return StrategicWindow(diplomacyWnd, "Interface/Configs/Strategic/DiplomacyWnd_opt.txt", existingOnly);
    case 11: return existingOnly ? libraryWnd : GetLibraryWnd();
    default: return nullptr;
    }
}

void CGameWndManager::ReleaseGameWindows()
{
    // The windows are hidden below, not deleted, so their consoles live on. Clearing the loggers
    // keeps them from holding on to one from a game that is ending.
    if (tactGameWnd && tactGameWnd->GetLogConsole()) tactGameWnd->GetLogConsole()->SetLogger(nullptr);
    if (geosphereWnd && geosphereWnd->GetLogConsole()) geosphereWnd->GetLogConsole()->SetLogger(nullptr);
    // The slots are read directly, so windows that were never created are null here and are
    // skipped. Menu windows such as the main menu, load, save and options are not in the list and
    // stay as they are.
    CGUIWnd* const windows[] = {tactGameWnd,  tactEquipmentWnd, geosphereWnd, baseManagementWnd, overviewWnd,
                                researchWnd,  manufactureWnd,   storageWnd,   peopleWnd,         squadsWnd,
                                equipmentWnd, diplomacyWnd,     libraryWnd,   tutorialWnd};
    for (CGUIWnd* window : windows)
        if (window && !window->IsHidden()) window->Hide();
}

// ---- Tutorial pop-ups ----

void CGameWndManager::IdlePass()
{
    CVyxBasicWndManager::IdlePass();
    // Tried on every idle pass, so a pop-up that has to wait needs no timer: the next pass checks
    // it again.
    ShowPendingTutorial();
}

// A pending pop-up of the screen the player looks at is shown once its
// delay since the last one has passed and no modifier key or mouse button
// is held; the battle stops its camera, moves it and pauses already while
// the pop-up waits for the keys.
void CGameWndManager::ShowPendingTutorial()
{
    // The first pass creates the tutorial window, even when nothing is queued.
    CTutorialWnd* window = TutorialWindow();
    CGameContext* context = GetGameContext();
    // One hint at a time: a visible tutorial window or a running dialog holds back the next one.
    if (!window || !window->IsHidden() || !context || IsDialogRunning()) return;
    // A reference into the context, so it must not be used once that context is destroyed.
    TutorialManager& tutorials = context->vyxGame.tutorialManager;
    if (!tutorials.IsEnabled()) return;
    int tutorialContext = -1;
    TactGame* tact = TactGame::GetTactGame();
    CStratGame* strat = GStratGame();
    // The battle is tested before the strategic game. With a victory or defeat request it no
    // longer counts, and the strategic test below decides; a running battle that shows neither of
    // its two windows ends the pass instead.
    if (tact && !tact->IsSuspended() && !tact->victoryRequest && !tact->defeatRequest) {
        // Tested first, so the equipment context wins when both battle windows are visible.
        if (IsShown(tactEquipmentWnd))
            tutorialContext = kBattleEquipmentContext;
        else if (IsShown(tactGameWnd))
            tutorialContext = kBattleContext;
        else
            return;
    } else if (strat && !strat->IsSuspended()) {
        tutorialContext = kStrategicContext;
    } else {
        return;
    }
    TutorialInfo* entry = tutorials.FindQueued(tutorialContext);
    const int now = static_cast<int>(GetGuiTime());
    // A reference time ahead of the clock would stretch the wait. With reference 9000, now 2000
    // and a wait of 500, the pop-up would be due at 9500; pulled back to 2000, it is due at 2500.
    if (tutorials.referenceTime > now) tutorials.referenceTime = now;
    if (!entry || entry->templateId == -1) return;
    // A wait of 0 skips the delay altogether.
    if (entry->timeToWait != 0 && now - tutorials.referenceTime < entry->timeToWait) return;
    // This block comes before the key test, so while a key or button is held it runs again on each
    // pass.
    if (tutorialContext == kBattleContext) {
        CameraMng* camera = TactGame::GetCameraMng();
        if (camera) camera->StopAllCameraActions();
        if (camera && entry->useCentering) {
            const UnitMng* units = TactGame::GetUnitMng();
            // If the unit manager or the unit is not there, the camera looks at the entry's stored
            // point instead.
            const TactUnit* unit = units ? units->GetUnit(entry->centerTactUnitId) : nullptr;
            if (unit)
                camera->FocusOnUnit(unit, true, false);
            else
                camera->LookAtPoint(entry->centerPoint, false);
        }
        // The battle context is chosen only in the branch that found a battle, so the pointer is
        // not null here.
        tact->Pause();
    }
    // A held key ends the pass with the entry still queued, so nothing is lost.
    for (const int key : kHoldingKeys)
        if (IsKeyDown(key)) return;
    // The shown hint's close may empty the queue: the request is copied.
    const TutorialInfo request = *entry;
    // Returns once the hint is closed, and only then is the entry removed. From here on `entry`
    // must not be read, and `tutorials` not before the context has been compared.
    window->ShowTutorial(request.templateId, false, request.usePositioning, request.posX, request.posY);
    // The hint's modal loop runs commands: the game may have been left
    // meanwhile, its queue gone with its context.
    if (GetGameContext() == context) tutorials.Remove(request.templateId);
}
