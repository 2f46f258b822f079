#pragma once
// CAppStateMachine: the one place that moves the program between its
// screens. Every numbered command 5 to 78 runs its handler, in any state:
// the handler hides and shows windows (through the game window manager's
// getters, which create a window on first use), configures the loading
// screen, runs game-flow jobs and music (IGameFlow) and answers the next
// state, which the machine stores. Commands outside 5 to 78 are not taken.
//
// Handlers that need the game context or one of its games (29, 31, 35, 43,
// 52, 61, 63, 64, 68, 71, 72) do nothing without it and keep the state.
// A load whose save manager answers failure ends in the main menu.
// Owned by the game window manager; main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "app/flow/GameFlow.h"

class CGameWndManager;
class CCinematicsWnd;
class CLoadingScreenWnd;
class CGUIWnd;
class CLoadWnd;
class CMainMenuWnd;
class CSaveListWnd;
class CSaveWnd;
class CTactGameWnd;
class CGeosphereWnd;
class CGUIWnd;

enum EAppState : int32_t {
    asApplicationStart = 0,
    asBriefing = 1,
    asCredits = 2,
    asDistributorLogo = 3,
    asGeosphere = 4,
    asProducerLogo = 5,
    asIntro = 6,
    asMainMenu = 7,
    asOptions = 8,
    asMainLoad = 9,
    asNewGame = 10,
    asStrategicGameCreate = 11,
    asStrategicLoading = 12,
    asStrategicSystemMenu = 13,
    asStrategicSystemMenuSaved = 14,
    asStrategicLoad = 15,
    asStrategicSave = 16,
    asUnsuspendStrategicGame = 17,
    asTacticalGame = 18,
    asTacticalEquipment = 19,
    asUnsuspendTacticalGame = 20,
    asTacticalSystemMenu = 21,
    asTacticalLoading = 22,
    asTacticalLoad = 23,
    asTacticalSave = 24,
    asLibrary = 25,
    asBaseManagement = 26,
    asOutroWin = 27,
    asOutroLose = 28,
    asOutroWeird = 29
};

class CAppStateMachine {
public:
    static constexpr int kFirstCommand = 5;
    static constexpr int kLastCommand = 78;
    // The map of a new game's first battle and its map objective.
    static constexpr const char* kFirstMap = "humans_excavation_01";
    static constexpr int kFirstMapObjective = 5;

    // State asApplicationStart; the jobs and music of CGameFlow.
    explicit CAppStateMachine(CGameWndManager& manager);
    virtual ~CAppStateMachine();
    CAppStateMachine(const CAppStateMachine&) = delete;
    CAppStateMachine& operator=(const CAppStateMachine&) = delete;

    // For 5 to 78 runs the handler, stores its state and answers true; false
    // for every other number. When the handler's job runs another command
    // directly (a victory's further battle), that command's state is kept.
    bool OnCommand(int32_t command);
    void SetState(int32_t value) { state = value; }
    int32_t GetState() const { return state; }

    // `flow` (borrowed) replaces the jobs and music; null restores CGameFlow.
    void SetGameFlow(IGameFlow* flow) { this->flow = flow ? flow : &defaultFlow; }
    // Set by command 64, cleared by 72.
    bool IsFirstBattleOver() const { return firstBattleOver; }

    void PlayStrategicMusic() { flow->PlayMusic("Strategic", "Globe"); }
    void PlayMenuMusic() { flow->PlayMusic("Menu", "MainMenu"); }
    void PlayCreditsMusic() { flow->PlayMusic("Menu", "Credits"); }
    void PlayTacticalMusic() { flow->PlayMusic("Tactical", "TacticalBgMusic"); }

private:
    // Loading-screen modes (continuing, the screen posts 21, 65, 67, -, 72
    // or 53) and the job ids of the progress reports.
    enum ELoadingMode {
        kLoadStrategicGame = 0,
        kLoadStrategicSave = 1,
        kLoadTacticalSave = 2,
        kLoadAfterBattle = 4,
        kLoadBattle = 5
    };
    enum EChannel { kStrategicChannel = 0, kTacticalChannel = 1 };

    // One handler per command 5 to 78, at command - kFirstCommand: a number
    // reaches its own handler and no other.
    using Handler = int32_t (*)(CAppStateMachine& machine);
    using HandlerTable = std::array<Handler, kLastCommand - kFirstCommand + 1>;
    static const HandlerTable& Handlers();
    static void SetHandler(HandlerTable& table, std::initializer_list<int> commands, Handler handler);
    // The table's parts: front end and menus (5 to 20), the globe (21 to
    // 28), the battle's menus (29 to 36), loads and saves, the battle.
    static void AddFrontEndHandlers(HandlerTable& table);
    static void AddGlobeHandlers(HandlerTable& table);
    static void AddBattleMenuHandlers(HandlerTable& table);
    static void AddLoadSaveHandlers(HandlerTable& table);
    static void AddBattleHandlers(HandlerTable& table);
    int32_t RunHandler(int32_t command);

    // The game handlers of AppStateMachineGame.cpp.
    int32_t NewGame();
    int32_t QuickLoad(bool fromBattle);
    int32_t BattleOver();
    int32_t FirstBattleOver();
    int32_t BackToGlobe();

    // Windows, each created on first use.
    CMainMenuWnd& MainMenu();
    CCinematicsWnd& Cinematics();
    CLoadingScreenWnd& LoadingScreen();
    CGeosphereWnd& Geosphere();
    CTactGameWnd& TactWindow();
    CLoadWnd& LoadWindow();
    CSaveWnd& SaveWindow();

    // Loading screen: mode, job id when not -1, no mission item when
    // `clearMission`, then shown.
    CLoadingScreenWnd& ShowLoadingScreen(int mode, int channel = -1, bool clearMission = false);
    // The cinematic of `mode`, shown.
    void ShowCinematics(int mode);
    // Pauses and hides the globe, shows the outro of `mode`; answers `next`.
    int32_t ShowOutro(int mode, int32_t next);
    // The loading screen gives way to the main menu (a failed load).
    int32_t BackToMainMenu();
    // `next` after a load job that answered `result` 0; else the main
    // menu, over which the refusal the job kept is then shown.
    int32_t AfterLoad(int result, int32_t next);
    // Hide `from`; the loading screen for a strategic or tactical load
    // (selected save); the job. Answers the next state.
    int32_t LoadSelected(CGUIWnd& from, bool tactical, bool stopMusic);
    void OpenOptions(CGUIWnd& from, int caller, int page);
    // Hide `from`; the load or save window with the opener mode `caller`,
    // shown.
    void OpenLoadOrSave(CGUIWnd& from, CSaveListWnd& window, int caller);

    CGameWndManager& manager;
    int32_t state = asApplicationStart;
    // Commands run so far, so a handler can tell that one ran inside it.
    uint64_t commandsRun = 0;
    CGameFlow defaultFlow;
    IGameFlow* flow = &defaultFlow;
    bool firstBattleOver = false;
};
