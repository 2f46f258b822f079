#include "app/flow/AppStateMachine.h"

#include "app/flow/GameContext.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"

namespace {

constexpr int kQuitCommand = 1;

// Cinematics modes.
enum { kPublisherLogo = 0, kPublisherLogoFirst = 1, kIntro = 2, kGoodOutro = 4, kBadOutro = 5, kWeirdOutro = 6 };

// Load and save window callers, and the options window's.
enum { kCallerStrategic = 0, kCallerTactical = 1, kCallerMainMenu = 2 };
enum { kOptionsFromMainMenu = 0, kOptionsFromGlobe = 1, kOptionsFromBattle = 2 };

CStratGame* StratGame() { return HasGameContext() ? GetGameContext()->stratGame.get() : nullptr; }
CStandInTactGame* TactGame() { return HasGameContext() ? GetGameContext()->tactGame.get() : nullptr; }

}  // namespace

CAppStateMachine::CAppStateMachine(CGameWndManager& manager) : manager(manager) {}

CAppStateMachine::~CAppStateMachine() = default;

bool CAppStateMachine::OnCommand(int32_t command)
{
    if (command < kFirstCommand || command > kLastCommand) return false;
    SetState(RunHandler(command));
    return true;
}

CStandInGameWnd& CAppStateMachine::MainMenu() { return *manager.GetMainMenuWindow(); }
CStandInGameWnd& CAppStateMachine::Cinematics() { return *manager.GetCinematicsWindow(); }
CStandInGameWnd& CAppStateMachine::LoadingScreen() { return *manager.GetLoadingScreenWindow(); }
CStandInGameWnd& CAppStateMachine::Geosphere() { return *manager.GetGeosphereWnd(); }
CStandInGameWnd& CAppStateMachine::TactWindow() { return *manager.GetTactGameWnd(); }
CStandInGameWnd& CAppStateMachine::LoadWindow() { return *manager.GetLoadWindow(); }
CStandInGameWnd& CAppStateMachine::SaveWindow() { return *manager.GetSaveWindow(); }

CStandInGameWnd& CAppStateMachine::ShowLoadingScreen(int mode, int channel, bool clearMission)
{
    CStandInGameWnd& screen = LoadingScreen();
    screen.SetMode(mode);
    if (channel != -1) screen.SetChannel(channel);
    if (clearMission) screen.SetMission(nullptr);
    screen.Show();
    return screen;
}

void CAppStateMachine::ShowCinematics(int mode)
{
    Cinematics().SetMode(mode);
    Cinematics().Show();
}

int32_t CAppStateMachine::BackToMainMenu()
{
    LoadingScreen().Hide();
    MainMenu().Show();
    return asMainMenu;
}

int32_t CAppStateMachine::AfterLoad(int result, int32_t next) { return result == 0 ? next : BackToMainMenu(); }

int32_t CAppStateMachine::LoadSelected(CStandInGameWnd& from, bool tactical, bool stopMusic)
{
    from.Hide();
    if (tactical)
        ShowLoadingScreen(kLoadTacticalSave, kTacticalChannel, true);
    else
        ShowLoadingScreen(kLoadStrategicSave, kStrategicChannel);
    if (stopMusic) flow->StopMusic();
    return tactical ? AfterLoad(flow->LoadTacticalGame(false), asTacticalLoading)
                    : AfterLoad(flow->LoadStrategicGame(false), asStrategicLoading);
}

void CAppStateMachine::OpenOptions(CStandInGameWnd& from, int caller, int page)
{
    from.Hide();
    COptionsWnd& options = *manager.GetOptionsWindow();
    options.SetCaller(caller);
    options.SetPage(page);
    options.Show();
}

void CAppStateMachine::OpenLoadOrSave(CStandInGameWnd& from, CStandInGameWnd& window, int caller)
{
    from.Hide();
    window.SetCaller(caller);
    window.Show();
}

int32_t CAppStateMachine::RunHandler(int32_t command)
{
    if (command <= 20) return RunFrontEndHandler(command);
    if (command <= 36) return RunSystemMenuHandler(command);
    if (command <= 52) return RunLoadSaveHandler(command);
    return RunBattleHandler(command);
}

int32_t CAppStateMachine::RunFrontEndHandler(int32_t command)
{
    switch (command) {
    case 5: ShowCinematics(kPublisherLogoFirst); return asDistributorLogo;
    case 6:
    case 9: ShowCinematics(kPublisherLogo); return asProducerLogo;
    case 7:
        PlayMenuMusic();
        MainMenu().Show();
        return asMainMenu;
    case 8:
        ShowLoadingScreen(kLoadStrategicGame).RunJob(kStrategicChannel, [this] { return flow->StartCampaign(); });
        return asStrategicGameCreate;
    case 10: ShowCinematics(kIntro); return asIntro;
    case 11:
        Cinematics().Hide();
        MainMenu().RefreshMainMenu();
        PlayMenuMusic();
        MainMenu().Show();
        return asMainMenu;
    case 12:
        MainMenu().Hide();
        ShowCinematics(kIntro);
        return asIntro;
    case 13:
        MainMenu().Hide();
        manager.GetCreditsWindow()->Show();
        PlayCreditsMusic();
        return asCredits;
    case 14: OpenOptions(MainMenu(), kOptionsFromMainMenu, 1); return asOptions;
    case 15:
        manager.GetCreditsWindow()->Hide();
        MainMenu().Show();
        PlayMenuMusic();
        return asMainMenu;
    case 16:
        manager.GetOptionsWindow()->Hide();
        MainMenu().Show();
        return asMainMenu;
    case 17:
        MainMenu().Hide();
        manager.GetNewGameWindow()->Show();
        return asNewGame;
    case 18:
        manager.GetNewGameWindow()->Hide();
        MainMenu().Show();
        return asMainMenu;
    case 19: return NewGame();
    default:  // 20
        manager.GetNewGameWindow()->Hide();
        ShowLoadingScreen(kLoadStrategicGame).RunJob(kStrategicChannel, [this] { return flow->StartCampaign(); });
        return asStrategicGameCreate;
    }
}

int32_t CAppStateMachine::RunSystemMenuHandler(int32_t command)
{
    switch (command) {
    case 21:
        LoadingScreen().Hide();
        Geosphere().ShowSystemMenu(false, true);
        Geosphere().ResumeClock();
        Geosphere().Show();
        PlayStrategicMusic();
        return asGeosphere;
    case 22:
        Geosphere().PauseClock();
        Geosphere().ShowSystemMenu(true);
        return asStrategicSystemMenu;
    case 23:
        manager.GetOptionsWindow()->Hide();
        if (CStratGame* strat = StratGame()) strat->GetLogger().RefreshEventTypes();
        Geosphere().Show();
        return asStrategicSystemMenu;
    case 24:
        Geosphere().ShowSystemMenu(false, true);
        Geosphere().Hide();
        PlayMenuMusic();
        flow->DestroyGameContext();
        MainMenu().Show();
        return asMainMenu;
    case 25: OpenOptions(Geosphere(), kOptionsFromGlobe, 2); return asOptions;
    case 26:
        Geosphere().ResumeClock();
        Geosphere().ShowSystemMenu(false);
        return asGeosphere;
    case 27:
        Geosphere().PauseClock();
        standin::ContinuePendingStratWindowSwitch();
        return asBaseManagement;
    case 28:
        Geosphere().ResumeClock();
        standin::ContinuePendingStratWindowSwitch();
        return asGeosphere;
    default: return RunBattleMenuHandler(command);
    }
}

int32_t CAppStateMachine::RunBattleMenuHandler(int32_t command)
{
    CStandInTactGame* tact = TactGame();
    switch (command) {
    case 29:
        if (!tact) return state;
        tact->Pause();
        TactWindow().ShowSystemMenu(true);
        return asTacticalSystemMenu;
    case 30: TactWindow().ShowSystemMenu(false); return asTacticalGame;
    case 31:
        if (!tact) return state;
        tact->Suspend();
        flow->DestroyGameContext();
        TactWindow().Hide();
        PlayMenuMusic();
        MainMenu().Show();
        return asMainMenu;
    case 32: manager.GetCommandQueue().PushCommand(kQuitCommand, &MainMenu(), 0); return asTacticalSystemMenu;
    case 33: OpenOptions(TactWindow(), kOptionsFromBattle, 3); return asOptions;
    case 34:
        manager.GetOptionsWindow()->Hide();
        if (tact) tact->RefreshEventTypes();
        TactWindow().Show();
        PlayTacticalMusic();
        return asTacticalSystemMenu;
    case 35:
        if (!tact) return state;
        tact->Pause();
        TactWindow().Hide();
        manager.GetLibraryWnd()->OpenFromTactical();
        return asLibrary;
    default:  // 36
        manager.GetLibraryWnd()->Hide();
        TactWindow().Show();
        return asTacticalGame;
    }
}

int32_t CAppStateMachine::RunLoadSaveHandler(int32_t command)
{
    switch (command) {
    case 37: OpenLoadOrSave(MainMenu(), LoadWindow(), kCallerMainMenu); return asMainLoad;
    case 38: return LoadSelected(MainMenu(), false, false);
    case 39:
        LoadWindow().Hide();
        MainMenu().Show();
        return asMainMenu;
    case 40:
    case 50: return LoadSelected(LoadWindow(), false, false);
    case 41:
    case 51: return LoadSelected(LoadWindow(), true, false);
    case 42: return LoadSelected(MainMenu(), true, false);
    case 43:
        if (!StratGame()) return state;
        flow->QuickSaveStrategic();
        return asGeosphere;
    case 44: return QuickLoad(false);
    case 45: OpenLoadOrSave(Geosphere(), LoadWindow(), kCallerStrategic); return asStrategicLoad;
    case 46: OpenLoadOrSave(Geosphere(), SaveWindow(), kCallerStrategic); return asStrategicSave;
    case 47:
        LoadWindow().Hide();
        Geosphere().Show();
        return asStrategicSystemMenu;
    case 48:
    case 49:
        SaveWindow().Hide();
        Geosphere().Show();
        return asStrategicSystemMenu;
    default:  // 52
        if (!StratGame()) return state;
        StratGame()->Pause();
        Geosphere().PauseClock();
        Geosphere().Hide();
        ShowLoadingScreen(kLoadBattle, -1, true).RunJob(kTacticalChannel, [this] { return flow->EnterBattle(); });
        return asUnsuspendTacticalGame;
    }
}

int32_t CAppStateMachine::RunBattleHandler(int32_t command)
{
    switch (command) {
    case 53:
    case 67:
        LoadingScreen().Hide();
        TactWindow().ShowSystemMenu(false);
        TactWindow().Show();
        return asTacticalGame;
    case 54: OpenLoadOrSave(TactWindow(), LoadWindow(), kCallerTactical); return asTacticalLoad;
    case 55: OpenLoadOrSave(TactWindow(), SaveWindow(), kCallerTactical); return asTacticalSave;
    case 56:
        LoadWindow().Hide();
        TactWindow().Show();
        PlayTacticalMusic();
        return asTacticalSystemMenu;
    case 57:
        SaveWindow().Hide();
        TactWindow().Show();
        PlayTacticalMusic();
        return asTacticalSystemMenu;
    case 58:
        SaveWindow().Hide();
        TactWindow().Show();
        return asTacticalSystemMenu;
    case 59: return LoadSelected(LoadWindow(), false, true);
    case 60: return LoadSelected(LoadWindow(), true, true);
    case 61:
        if (!TactGame()) return state;
        flow->QuickSaveTactical();
        return asTacticalGame;
    case 62: return QuickLoad(true);
    case 63: return BattleOver();
    case 64: return FirstBattleOver();
    case 65:
        LoadingScreen().Hide();
        Geosphere().ResumeClock();
        standin::SetCurrentStrategicWindow(&Geosphere());
        Geosphere().Show();
        Geosphere().ShowSystemMenu(false, true);
        PlayStrategicMusic();
        return asGeosphere;
    case 66:
        ShowLoadingScreen(kLoadTacticalSave, kTacticalChannel);
        return AfterLoad(flow->LoadTacticalGame(false), asTacticalLoading);
    default: return RunBattleEndHandler(command);
    }
}

int32_t CAppStateMachine::RunBattleEndHandler(int32_t command)
{
    switch (command) {
    case 68:
        if (!TactGame()) return state;
        TactWindow().Hide();
        TactGame()->Pause();
        manager.GetTactEquipmentWnd()->Show();
        return asTacticalEquipment;
    case 69:
        manager.GetTactEquipmentWnd()->Hide();
        TactWindow().Show();
        return asTacticalGame;
    case 70:
        LoadingScreen().Hide();
        Geosphere().ShowSystemMenu(false, true);
        Geosphere().ResumeClock();
        standin::SetCurrentStrategicWindow(&Geosphere());
        Geosphere().Show();
        PlayStrategicMusic();
        return asGeosphere;
    case 71:
        if (!HasGameContext()) return state;
        LoadingScreen().SetMode(kLoadBattle);
        LoadingScreen().SetMission(nullptr);
        LoadingScreen().RunJob(kTacticalChannel, [this] { return flow->EnterBattle(); });
        return asUnsuspendTacticalGame;
    case 72: return BackToGlobe();
    case 73: return ShowOutro(kGoodOutro, asOutroWin);
    case 74: return ShowOutro(kBadOutro, asOutroLose);
    case 75: return ShowOutro(kWeirdOutro, asOutroWeird);
    default:  // 76 to 78
        Cinematics().Hide();
        flow->DestroyGameContext();
        PlayMenuMusic();
        MainMenu().Show();
        return asMainMenu;
    }
}

int32_t CAppStateMachine::ShowOutro(int mode, int32_t next)
{
    Geosphere().PauseClock();
    Geosphere().Hide();
    ShowCinematics(mode);
    return next;
}
