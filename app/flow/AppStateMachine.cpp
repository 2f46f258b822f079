/*
 * Maps numbered commands to handlers that swap windows, change the music, start or end games and
 * return the state to enter. OnCommand checks the number, RunHandler finds the handler in one
 * shared table, and the returned state is stored unless a nested command has already stored a
 * later one. Windows are reached through the manager, and game work such as loading, saving and
 * entering a battle through flow. The handler lambdas do not test which state they leave, so the
 * sender has to issue a command that suits the current one.
 */
#include "app/flow/AppStateMachine.h"

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/flow/GameContext.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"

namespace {

constexpr int kQuitCommand = 1;

// Cinematics modes.
enum { kPublisherLogo = 0, kPublisherLogoFirst = 1, kIntro = 2, kGoodOutro = 4, kBadOutro = 5, kWeirdOutro = 6 };

// Load and save window callers, and the options window's.
enum { kCallerStrategic = 0, kCallerTactical = 1, kCallerMainMenu = 2 };
// OpenOptions hands these to the options window as its opener mode.
enum { kOptionsFromMainMenu = 0, kOptionsFromGlobe = 1, kOptionsFromBattle = 2 };

// Null both without a game context and when the context holds no such game, so callers can cover
// the two cases with one test.
CStratGame* StratGame() { return HasGameContext() ? GetGameContext()->stratGame.get() : nullptr; }
TactGame* Battle() { return HasGameContext() ? GetGameContext()->tactGame.get() : nullptr; }

}  // namespace

CAppStateMachine::CAppStateMachine(CGameWndManager& manager) : manager(manager) {}

CAppStateMachine::~CAppStateMachine() = default;

bool CAppStateMachine::OnCommand(int32_t command)
{
    // This test also guards the table index in RunHandler, which is not checked again there.
    if (command < kFirstCommand || command > kLastCommand) return false;
    // The count tells whether another command ran inside the handler. If the outer command makes
    // it 5 and a nested one makes it 6, the outer finds 6 instead of 5 on return and drops its own
    // result.
    const uint64_t runBefore = ++commandsRun;
    const int32_t next = RunHandler(command);
    // A command run directly inside this handler (71, a victory's further
    // battle, from the job of 63) has stored the state that now holds.
    if (commandsRun == runBefore) SetState(next);
    return true;
}

// This and the accessors below dereference the manager's pointer untested, so the windows must
// exist before a command that uses them runs.
CMainMenuWnd& CAppStateMachine::MainMenu() { return *manager.GetMainMenuWindow(); }
CCinematicsWnd& CAppStateMachine::Cinematics() { return *manager.GetCinematicsWindow(); }
CLoadingScreenWnd& CAppStateMachine::LoadingScreen() { return *manager.GetLoadingScreenWindow(); }
CGeosphereWnd& CAppStateMachine::Geosphere() { return *manager.GetGeosphereWnd(); }
CTactGameWnd& CAppStateMachine::TactWindow() { return *manager.GetTactGameWnd(); }
CLoadWnd& CAppStateMachine::LoadWindow() { return *manager.GetLoadWindow(); }
CSaveWnd& CAppStateMachine::SaveWindow() { return *manager.GetSaveWindow(); }

// Prepares the loading screen before showing it and returns it so that a job can be chained to the
// call. A channel of -1 leaves the screen's job id as it was.
CLoadingScreenWnd& CAppStateMachine::ShowLoadingScreen(int mode, int channel, bool clearMission)
{
    CLoadingScreenWnd& screen = LoadingScreen();
    screen.SetMode(mode);
    if (channel != -1) screen.SetJobId(channel);
    if (clearMission) screen.SetMissionItem(nullptr);
    screen.Show();
    return screen;
}

void CAppStateMachine::ShowCinematics(int mode)
{
    Cinematics().PlayCinematic(mode);
    Cinematics().Show();
}

int32_t CAppStateMachine::BackToMainMenu()
{
    LoadingScreen().Hide();
    MainMenu().Show();
    return asMainMenu;
}

// Turns the result of a load into the next state: 0 means success and gives `next`, anything else
// takes down the loading screen and ends at the main menu.
int32_t CAppStateMachine::AfterLoad(int result, int32_t next)
{
    if (result == 0) return next;
    const int32_t back = BackToMainMenu();
    // Told once the main menu stands: under the loading screen the dialog's
    // first frame would pass for the load's end and continue into a game
    // that is not there.
    SetState(back);
    flow->ShowHeldRefusal();
    // OnCommand stores this state once more, unless another command ran while the refusal was
    // shown; then that command's state stays.
    return back;
}

// Common path of the commands that load a chosen save. The window it came from is hidden and the
// loading screen shown before the load starts, and AfterLoad then decides between the loading
// state and the main menu.
int32_t CAppStateMachine::LoadSelected(CGUIWnd& from, bool tactical, bool stopMusic)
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

// Mode and tab are set before Show, so they are in place when the window opens. The main menu asks
// for tab 1, the globe for tab 2 and the battle for tab 3.
void CAppStateMachine::OpenOptions(CGUIWnd& from, int caller, int page)
{
    from.Hide();
    COptionsWnd& options = *manager.GetOptionsWindow();
    options.SetOpenerMode(caller);
    options.SetRequestedTab(page);
    options.Show();
}

void CAppStateMachine::OpenLoadOrSave(CGUIWnd& from, CSaveListWnd& window, int caller)
{
    from.Hide();
    window.SetOpenerMode(caller);
    window.Show();
}

// The table starts at kFirstCommand, so that command has index 0. The entry is called without a
// test for an empty one.
int32_t CAppStateMachine::RunHandler(int32_t command) { return Handlers()[size_t(command - kFirstCommand)](*this); }

const CAppStateMachine::HandlerTable& CAppStateMachine::Handlers()
{
    // Built once, on the first call, and shared by all machines. That works because the handlers
    // capture nothing and get their machine as an argument.
    static const HandlerTable table = [] {
        // Entries start out empty. The five calls below fill every number from 5 to 78, and a new
        // command number needs an entry too before it can be sent.
        HandlerTable built{};
        AddFrontEndHandlers(built);
        AddGlobeHandlers(built);
        AddBattleMenuHandlers(built);
        AddLoadSaveHandlers(built);
        AddBattleHandlers(built);
        return built;
    }();
    return table;
}

// Stores one handler under several numbers. A number registered twice keeps the handler registered
// last.
void CAppStateMachine::SetHandler(HandlerTable& table, std::initializer_list<int> commands, Handler handler)
{
    for (const int command : commands) table[size_t(command - kFirstCommand)] = handler;
}

void CAppStateMachine::AddFrontEndHandlers(HandlerTable& table)
{
    using M = CAppStateMachine;
    SetHandler(table, {5}, [](M& m) -> int32_t {
        m.ShowCinematics(kPublisherLogoFirst);
        return asDistributorLogo;
    });
    SetHandler(table, {6, 9}, [](M& m) -> int32_t {
        m.ShowCinematics(kPublisherLogo);
        return asProducerLogo;
    });
    SetHandler(table, {7}, [](M& m) -> int32_t {
        m.PlayMenuMusic();
        m.MainMenu().Show();
        return asMainMenu;
    });
    SetHandler(table, {8}, [](M& m) -> int32_t {
        // The job keeps a reference to this machine, which therefore has to outlive it. Command 20
        // starts the same job, but from the new game window.
        m.ShowLoadingScreen(kLoadStrategicGame).RunBusyJob(kStrategicChannel, [&m](CLoadingScreenWnd*) {
            return m.flow->StartCampaign();
        });
        return asStrategicGameCreate;
    });
    SetHandler(table, {10}, [](M& m) -> int32_t {
        m.ShowCinematics(kIntro);
        return asIntro;
    });
    SetHandler(table, {11}, [](M& m) -> int32_t {
        m.Cinematics().Hide();
        m.PlayMenuMusic();
        m.MainMenu().Show();
        return asMainMenu;
    });
    SetHandler(table, {12}, [](M& m) -> int32_t {
        m.MainMenu().Hide();
        m.ShowCinematics(kIntro);
        return asIntro;
    });
    SetHandler(table, {13}, [](M& m) -> int32_t {
        m.MainMenu().Hide();
        m.manager.GetCreditsWindow()->Show();
        m.PlayCreditsMusic();
        return asCredits;
    });
    SetHandler(table, {14}, [](M& m) -> int32_t {
        m.OpenOptions(m.MainMenu(), kOptionsFromMainMenu, 1);
        return asOptions;
    });
    SetHandler(table, {15}, [](M& m) -> int32_t {
        m.manager.GetCreditsWindow()->Hide();
        m.MainMenu().Show();
        // Command 13 started the credits music, so the menu's has to be started again. Command 16,
        // back from the options, has no such step because OpenOptions starts no music.
        m.PlayMenuMusic();
        return asMainMenu;
    });
    SetHandler(table, {16}, [](M& m) -> int32_t {
        m.manager.GetOptionsWindow()->Hide();
        m.MainMenu().Show();
        return asMainMenu;
    });
    SetHandler(table, {17}, [](M& m) -> int32_t {
        m.MainMenu().Hide();
        m.manager.GetNewGameWindow()->Show();
        return asNewGame;
    });
    SetHandler(table, {18}, [](M& m) -> int32_t {
        m.manager.GetNewGameWindow()->Hide();
        m.MainMenu().Show();
        return asMainMenu;
    });
    SetHandler(table, {19}, [](M& m) { return m.NewGame(); });
    SetHandler(table, {20}, [](M& m) -> int32_t {
        m.manager.GetNewGameWindow()->Hide();
        m.ShowLoadingScreen(kLoadStrategicGame).RunBusyJob(kStrategicChannel, [&m](CLoadingScreenWnd*) {
            return m.flow->StartCampaign();
        });
        return asStrategicGameCreate;
    });
}

void CAppStateMachine::AddGlobeHandlers(HandlerTable& table)
{
    using M = CAppStateMachine;
    SetHandler(table, {21}, [](M& m) -> int32_t {
        m.LoadingScreen().Hide();
        m.Geosphere().ShowSystemMenu(false, true);
        m.Geosphere().ResumeClock();
        m.Geosphere().Show();
        m.PlayStrategicMusic();
        return asGeosphere;
    });
    SetHandler(table, {22}, [](M& m) -> int32_t {
        // The clock stays paused through the options, load and save windows opened from this menu,
        // since their handlers do not touch it. Commands 21, 26, 28, 65 and 70 resume it on
        // entering the globe.
        m.Geosphere().PauseClock();
        m.Geosphere().ShowSystemMenu(true);
        return asStrategicSystemMenu;
    });
    SetHandler(table, {23}, [](M& m) -> int32_t {
        m.manager.GetOptionsWindow()->Hide();
        // The options may have changed while the globe was hidden, so the logger rereads its event
        // types before the globe is shown again.
        if (CStratGame* strat = StratGame()) strat->GetLogger().RefreshEventTypes();
        m.Geosphere().Show();
        return asStrategicSystemMenu;
    });
    SetHandler(table, {24}, [](M& m) -> int32_t {
        m.Geosphere().ShowSystemMenu(false, true);
        // The globe is taken down before the game context is destroyed, so it is not on show while
        // its game goes away.
        m.Geosphere().Hide();
        m.PlayMenuMusic();
        m.flow->DestroyGameContext();
        m.MainMenu().Show();
        return asMainMenu;
    });
    SetHandler(table, {25}, [](M& m) -> int32_t {
        m.OpenOptions(m.Geosphere(), kOptionsFromGlobe, 2);
        return asOptions;
    });
    SetHandler(table, {26}, [](M& m) -> int32_t {
        m.Geosphere().ResumeClock();
        m.Geosphere().ShowSystemMenu(false);
        return asGeosphere;
    });
    // No window is shown or hidden here or in 28; both set the clock first and then let the window
    // switch carry on.
    SetHandler(table, {27}, [](M& m) -> int32_t {
        m.Geosphere().PauseClock();
        CStratWindowSwitch::Get().ContinueSwitch();
        return asBaseManagement;
    });
    SetHandler(table, {28}, [](M& m) -> int32_t {
        m.Geosphere().ResumeClock();
        CStratWindowSwitch::Get().ContinueSwitch();
        return asGeosphere;
    });
}

void CAppStateMachine::AddBattleMenuHandlers(HandlerTable& table)
{
    using M = CAppStateMachine;
    SetHandler(table, {29}, [](M& m) -> int32_t {
        TactGame* tact = Battle();
        // Without a battle the current state is returned, so the command changes nothing but still
        // counts as handled. Other handlers here use the same way out.
        if (!tact) return m.state;
        tact->Pause();
        m.TactWindow().SetSystemMenuOpen(true);
        return asTacticalSystemMenu;
    });
    SetHandler(table, {30}, [](M& m) -> int32_t {
        m.TactWindow().SetSystemMenuOpen(false);
        return asTacticalGame;
    });
    SetHandler(table, {31}, [](M& m) -> int32_t {
        TactGame* tact = Battle();
        if (!tact) return m.state;
        // The battle belongs to the context, so it has to be suspended first; `tact` must not be
        // used after DestroyGameContext.
        tact->Suspend();
        m.flow->DestroyGameContext();
        m.TactWindow().Hide();
        m.PlayMenuMusic();
        m.MainMenu().Show();
        return asMainMenu;
    });
    SetHandler(table, {32}, [](M& m) -> int32_t {
        // The quit is only queued, so the system menu remains the state until the queue gets to
        // it.
        m.manager.GetCommandQueue().PushCommand(kQuitCommand, &m.MainMenu(), 0);
        return asTacticalSystemMenu;
    });
    SetHandler(table, {33}, [](M& m) -> int32_t {
        m.OpenOptions(m.TactWindow(), kOptionsFromBattle, 3);
        return asOptions;
    });
    SetHandler(table, {34}, [](M& m) -> int32_t {
        m.manager.GetOptionsWindow()->Hide();
        if (TactGame* tact = Battle()) tact->logger.RefreshEventTypes();
        m.TactWindow().Show();
        m.PlayTacticalMusic();
        return asTacticalSystemMenu;
    });
    SetHandler(table, {35}, [](M& m) -> int32_t {
        TactGame* tact = Battle();
        if (!tact) return m.state;
        tact->Pause();
        m.TactWindow().Hide();
        m.manager.GetLibraryWnd()->OpenFromTactical();
        return asLibrary;
    });
    SetHandler(table, {36}, [](M& m) -> int32_t {
        m.manager.GetLibraryWnd()->Hide();
        m.TactWindow().Show();
        return asTacticalGame;
    });
}

void CAppStateMachine::AddLoadSaveHandlers(HandlerTable& table)
{
    using M = CAppStateMachine;
    SetHandler(table, {37}, [](M& m) -> int32_t {
        m.OpenLoadOrSave(m.MainMenu(), m.LoadWindow(), kCallerMainMenu);
        return asMainLoad;
    });
    SetHandler(table, {38}, [](M& m) { return m.LoadSelected(m.MainMenu(), false, false); });
    SetHandler(table, {39}, [](M& m) -> int32_t {
        m.LoadWindow().Hide();
        m.MainMenu().Show();
        return asMainMenu;
    });
    // The load window has three pairs of load commands: 40 and 50 load a strategic save, 41 and 51
    // a tactical one, and 59 and 60 do the same two but also stop the music.
    SetHandler(table, {40, 50}, [](M& m) { return m.LoadSelected(m.LoadWindow(), false, false); });
    SetHandler(table, {41, 51}, [](M& m) { return m.LoadSelected(m.LoadWindow(), true, false); });
    SetHandler(table, {42}, [](M& m) { return m.LoadSelected(m.MainMenu(), true, false); });
    SetHandler(table, {43}, [](M& m) -> int32_t {
        if (!StratGame()) return m.state;
        // A save that fails says so with its own box.
        if (m.flow->QuickSaveStrategic()) m.Geosphere().ShowNotice("ID_NOTICE_QUICK_SAVED");
        // The state is the globe whether or not the save succeeded; only the notice depends on it.
        return asGeosphere;
    });
    SetHandler(table, {44}, [](M& m) { return m.QuickLoad(false); });
    SetHandler(table, {45}, [](M& m) -> int32_t {
        m.OpenLoadOrSave(m.Geosphere(), m.LoadWindow(), kCallerStrategic);
        return asStrategicLoad;
    });
    SetHandler(table, {46}, [](M& m) -> int32_t {
        m.OpenLoadOrSave(m.Geosphere(), m.SaveWindow(), kCallerStrategic);
        return asStrategicSave;
    });
    SetHandler(table, {47}, [](M& m) -> int32_t {
        m.LoadWindow().Hide();
        m.Geosphere().Show();
        return asStrategicSystemMenu;
    });
    SetHandler(table, {48, 49}, [](M& m) -> int32_t {
        m.SaveWindow().Hide();
        m.Geosphere().Show();
        return asStrategicSystemMenu;
    });
    SetHandler(table, {52}, [](M& m) -> int32_t {
        if (!StratGame()) return m.state;
        // Game and clock are both stopped and the globe hidden before the loading screen appears,
        // so the campaign does not run on while the job enters the battle.
        StratGame()->Pause();
        m.Geosphere().PauseClock();
        m.Geosphere().Hide();
        // The -1 leaves the job id alone here, as the channel is named in RunBusyJob instead.
        m.ShowLoadingScreen(kLoadBattle, -1, true).RunBusyJob(kTacticalChannel, [&m](CLoadingScreenWnd*) {
            return m.flow->EnterBattle();
        });
        return asUnsuspendTacticalGame;
    });
    SetHandler(table, {54}, [](M& m) -> int32_t {
        m.OpenLoadOrSave(m.TactWindow(), m.LoadWindow(), kCallerTactical);
        return asTacticalLoad;
    });
    SetHandler(table, {55}, [](M& m) -> int32_t {
        m.OpenLoadOrSave(m.TactWindow(), m.SaveWindow(), kCallerTactical);
        return asTacticalSave;
    });
    SetHandler(table, {56}, [](M& m) -> int32_t {
        m.LoadWindow().Hide();
        m.TactWindow().Show();
        m.PlayTacticalMusic();
        return asTacticalSystemMenu;
    });
    SetHandler(table, {57}, [](M& m) -> int32_t {
        m.SaveWindow().Hide();
        m.TactWindow().Show();
        m.PlayTacticalMusic();
        return asTacticalSystemMenu;
    });
    // Differs from 57 only in leaving the music as it is.
    SetHandler(table, {58}, [](M& m) -> int32_t {
        m.SaveWindow().Hide();
        m.TactWindow().Show();
        return asTacticalSystemMenu;
    });
    SetHandler(table, {59}, [](M& m) { return m.LoadSelected(m.LoadWindow(), false, true); });
    SetHandler(table, {60}, [](M& m) { return m.LoadSelected(m.LoadWindow(), true, true); });
    SetHandler(table, {61}, [](M& m) -> int32_t {
        if (!Battle()) return m.state;
        m.flow->QuickSaveTactical();
        return asTacticalGame;
    });
    SetHandler(table, {62}, [](M& m) { return m.QuickLoad(true); });
    // Loads without a window to hide first, but a failure ends at the main menu just as in
    // LoadSelected.
    SetHandler(table, {66}, [](M& m) -> int32_t {
        m.ShowLoadingScreen(kLoadTacticalSave, kTacticalChannel);
        return m.AfterLoad(m.flow->LoadTacticalGame(false), asTacticalLoading);
    });
}

void CAppStateMachine::AddBattleHandlers(HandlerTable& table)
{
    using M = CAppStateMachine;
    SetHandler(table, {53, 67}, [](M& m) -> int32_t {
        m.LoadingScreen().Hide();
        // The menu flag can still be set from before a load: 29 opens the menu, 54 leaves for the
        // load window and nothing on that way clears it. Without this line the new battle would
        // appear with its menu open.
        m.TactWindow().SetSystemMenuOpen(false);
        m.TactWindow().Show();
        return asTacticalGame;
    });
    SetHandler(table, {63}, [](M& m) { return m.BattleOver(); });
    SetHandler(table, {64}, [](M& m) { return m.FirstBattleOver(); });
    SetHandler(table, {65}, [](M& m) -> int32_t {
        m.LoadingScreen().Hide();
        m.Geosphere().ResumeClock();
        // The globe is shown directly and not through the window switch, so the switch has to be
        // told which window is now current.
        CStratWindowSwitch::Get().SetCurrentWindow(&m.Geosphere());
        m.Geosphere().Show();
        m.Geosphere().ShowSystemMenu(false, true);
        m.PlayStrategicMusic();
        return asGeosphere;
    });
    SetHandler(table, {68}, [](M& m) -> int32_t {
        // Tested before the window is hidden; otherwise a command without a battle would hide it
        // and leave the state unchanged.
        if (!Battle()) return m.state;
        m.TactWindow().Hide();
        Battle()->Pause();
        m.manager.GetTactEquipmentWnd()->Show();
        return asTacticalEquipment;
    });
    SetHandler(table, {69}, [](M& m) -> int32_t {
        m.manager.GetTactEquipmentWnd()->Hide();
        m.TactWindow().Show();
        return asTacticalGame;
    });
    SetHandler(table, {70}, [](M& m) -> int32_t {
        m.LoadingScreen().Hide();
        m.Geosphere().ShowSystemMenu(false, true);
        m.Geosphere().ResumeClock();
        CStratWindowSwitch::Get().SetCurrentWindow(&m.Geosphere());
        m.Geosphere().Show();
        m.PlayStrategicMusic();
        return asGeosphere;
    });
    SetHandler(table, {71}, [](M& m) -> int32_t {
        if (!HasGameContext()) return m.state;
        // Unlike 52 this neither hides the globe nor shows the loading screen: it runs from the
        // job of 63, so the screen is only given a new mode and job.
        m.LoadingScreen().SetMode(kLoadBattle);
        m.LoadingScreen().SetMissionItem(nullptr);
        m.LoadingScreen().RunBusyJob(kTacticalChannel, [&m](CLoadingScreenWnd*) { return m.flow->EnterBattle(); });
        return asUnsuspendTacticalGame;
    });
    SetHandler(table, {72}, [](M& m) { return m.BackToGlobe(); });
    SetHandler(table, {73}, [](M& m) { return m.ShowOutro(kGoodOutro, asOutroWin); });
    SetHandler(table, {74}, [](M& m) { return m.ShowOutro(kBadOutro, asOutroLose); });
    SetHandler(table, {75}, [](M& m) { return m.ShowOutro(kWeirdOutro, asOutroWeird); });
    // Shared end of the three outros. The game context is kept while the outro plays and is
    // destroyed only here, once the film's window is hidden.
    SetHandler(table, {76, 77, 78}, [](M& m) -> int32_t {
        m.Cinematics().Hide();
        m.flow->DestroyGameContext();
        m.PlayMenuMusic();
        m.MainMenu().Show();
        return asMainMenu;
    });
}

// Commands 73 to 75 differ only in the film and the state passed in. The clock is paused before
// the globe is hidden, so the campaign stands still behind the film.
int32_t CAppStateMachine::ShowOutro(int mode, int32_t next)
{
    Geosphere().PauseClock();
    Geosphere().Hide();
    ShowCinematics(mode);
    return next;
}
