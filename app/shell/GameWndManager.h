#pragma once
// CGameWndManager: the program's GUI window manager, the one the main
// window carries. To the shared layer's manager it adds the application
// state machine, the player profiles, one slot for every game window, each
// created hidden from its window file on first use, the tutorial pop-ups
// of every frame, loading progress, and the start-up overrides that tie the
// shared layer to the game.
//
// Start-up: LoadConfiguration right after construction (the options, then
// the profiles), Initialize when the main window is shown, Start before
// the run loop (the first command: 7 with "nointro", else 6; none when the
// shared layer failed to start). Destruction
// writes the current profile's personal files and the profile list, then
// the profile manager (which writes the list once more), the game context
// and the state machine go; windows go with the engine's window list.
// Main thread only.
#include <memory>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/OverviewWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/Gui/StratDebugMenuWnd.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/CinematicsWnd.h"
#include "VyxLib/windows/CreditsWnd.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "app/profiles/ProfileManager.h"
#include "app/flow/AppStateMachine.h"
#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "app/windows/LoadWnd.h"
#include "app/windows/MainMenuWnd.h"
#include "app/windows/NewGameWnd.h"
#include "app/windows/OptionsWnd.h"
#include "app/windows/SaveWnd.h"

class CGameWndManager : public CVyxBasicWndManager {
public:
    static constexpr const char* kSoundConfig = "Share/Configs/Sound/SEconfig.txt";
    static constexpr const char* kMusicConfig = "Share/Configs/Music/config_VyxGame.cfg";
    // The strategic window kinds of GetWindowByKind.

    // `gameFileSystem` as in the base; `clock` stamps new profiles (the
    // system clock when empty).
    CGameWndManager(const char* soundConfigPath, const char* musicConfigPath,
                    tvk::CVirtualFileSystem* gameFileSystem = nullptr, CProfileManager::Clock clock = {});
    ~CGameWndManager() override;

    // The process's manager when it is a game window manager, else null.
    static CGameWndManager* Get() { return dynamic_cast<CGameWndManager*>(CVyxBasicWndManager::Get()); }

    // ---- Start-up ----
    // The base's, then the profile manager's Init.
    void LoadConfiguration() override;
    // The base's, then the editor menu window and the tactical control
    // group, made the root binding's active group. Answers the base's
    // result when it failed, else whether the group was added (0/1 as the
    // activation answers).
    int Initialize() override;
    // The base's Start; when it succeeded, command 7 ("nointro", created
    // false when missing) or 6, run at once. Answers the base's result.
    int Start() override;

    // ---- Frame and commands ----
    // The base's layout, then the current camera of the globe and of the
    // battle scene (of a game not suspended) recomputes its matrices.
    void OnResize(int width, int height, int flags) override;
    // The shared layer's pass (the windows' per-frame updates, the idle
    // hooks), then the tutorial pop-up (see the source).
    void IdlePass() override;
    // The state machine first; what it does not take goes to the base.
    void RunCommand(int command, void* target, int argument) override;
    // The base's keys; the developers' menu bar comes and goes with the
    // console (which "enable_system_console" lets the console key open).
    int OnSystemKey(int key, int count, int value) override;
    // A deferred quit naming the main menu window.
    void OnQuitCommand() override;
    // The shown battle's camera takes the window's size, as after a resize:
    // a battle loaded while the window changed size projects for the size
    // it has now.
    void OnBattleShown() override;
    // Hands the report to the loading screen while it exists and is shown.
    void OnLoadingProgress(int channel, int value, const char* textId) override;
    // The current profile's folder; null without a current profile.
    const char* GetPersonalFolder() override;

    // ---- Windows, each created hidden on first use ----
    CGUIWnd* GetTutorialWindow() override { return TutorialWindow(); }
    CGUIWnd* GetGeosphereWindow() override;
    CGUIWnd* GetTacticalWindow() override;
    CGUIWnd* GetTacticalEquipmentWindow() override;
    // The strategic window of kind 1 to 11: with `existingOnly` the slot as
    // it is (null before the first use), else created on first use. Null
    // for any other kind.
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;
    CLoadingScreenWnd* GetLoadingScreenWindow();
    CMainMenuWnd* GetMainMenuWindow();
    CCinematicsWnd* GetCinematicsWindow();
    CCreditsWnd* GetCreditsWindow();
    CNewGameWnd* GetNewGameWindow();
    CLoadWnd* GetLoadWindow();
    CSaveWnd* GetSaveWindow();
    COptionsWnd* GetOptionsWindow();
    CTutorialWnd* TutorialWindow();
    CGeosphereWnd* GetGeosphereWnd();
    CTactGameWnd* GetTactGameWnd();
    CTactEquipmentWnd* GetTactEquipmentWnd();
    CLibraryWnd* GetLibraryWnd();
    // The developers' menu made at the start, hidden; made the same way
    // when it is missing.
    CStratDebugMenuWnd* GetEditorMenuWindow() override;

    // The windows of a game that is gone: the battle's, the globe's, the
    // strategic windows and the tutorial page are hidden, and the log
    // consoles forget the game's logs, so no frame draws what the game
    // left. Windows not made yet stay unmade.
    void ReleaseGameWindows();

    CAppStateMachine& GetStateMachine() { return *stateMachine; }
    CProfileManager& GetProfileManager() { return *profileManager; }

private:
    template <class TWindow>
    TWindow* Window(TWindow*& slot, const char* fileName, bool giveKeyMapping);
    // A window that registers itself and starts hidden.
    template <class TWindow>
    TWindow* OwnWindow(TWindow*& slot, const char* fileName);
    template <class TWindow>
    CGUIWnd* StrategicWindow(TWindow*& slot, const char* fileName, bool existingOnly);
    void ShowPendingTutorial();

    std::unique_ptr<CAppStateMachine> stateMachine;
    CMainMenuWnd* mainMenuWnd = nullptr;
    CCinematicsWnd* cinematicsWnd = nullptr;
    CCreditsWnd* creditsWnd = nullptr;
    CLoadingScreenWnd* loadingScreenWnd = nullptr;
    CNewGameWnd* newGameWnd = nullptr;
    CLoadWnd* loadWnd = nullptr;
    CSaveWnd* saveWnd = nullptr;
    COptionsWnd* optionsWnd = nullptr;
    CTutorialWnd* tutorialWnd = nullptr;
    CGeosphereWnd* geosphereWnd = nullptr;
    CBaseManagementWnd* baseManagementWnd = nullptr;
    COverviewWnd* overviewWnd = nullptr;
    CResearchWnd* researchWnd = nullptr;
    CManufactureWnd* manufactureWnd = nullptr;
    CStorageWnd* storageWnd = nullptr;
    CPeopleWnd* peopleWnd = nullptr;
    CSquadsWnd* squadsWnd = nullptr;
    CEquipmentWnd* equipmentWnd = nullptr;
    CDiplomacyWnd* diplomacyWnd = nullptr;
    CLibraryWnd* libraryWnd = nullptr;
    CTactGameWnd* tactGameWnd = nullptr;
    CTactEquipmentWnd* tactEquipmentWnd = nullptr;
    CStratDebugMenuWnd* editorMenuWnd = nullptr;
    std::unique_ptr<CProfileManager> profileManager;
};
