#pragma once
// Stand-ins for the game windows (subsystems 28 and 29) as far as the game
// window manager and the state machine create and drive them: each window
// keeps the window file it was created from (unread), counts its shows and
// hides and records what it was given: the key-mapping table and the
// loading screen's progress reports. Shows, hides,
// settings and operations are also recorded in order (StandInCalls.h) as
// "<operation> <class>" or "<class> <operation> <values>". Replace this
// file with the game windows' classes (same names, constructors and
// operations); the game window manager and the state machine do not change.
#include <functional>
#include <string>
#include <vector>

#include "jrxkit/gui/window/GUIWnd.h"

class CKeyMappingTable;
class CMission;

class CStandInGameWnd : public CGUIWnd {
public:
    // Named after its class, hidden.
    CStandInGameWnd(const char* className, const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    void Show() override;
    void Hide() override;

    // The strategic windows and the battle equipment window keep the table
    // they are given; the battle window takes it through the same setter.
    void SetKeyMapping(CKeyMappingTable* table) { keyMapping = table; }
    CKeyMappingTable* GetKeyMapping() const { return keyMapping; }

    // The loading screen: a report is recorded while the window is shown
    // and `channel` is its channel (0 until set).
    void SetChannel(int value);
    void SetProgress(int reportChannel, int value, const char* textId);
    // The loading screen's mode (0 to 5: the command Finish posts, 21, 65,
    // 67, 70, 72 or 53) and the cinematics' mode (0 to 6).
    void SetMode(int value);
    int GetMode() const { return mode; }
    // The mission of the briefing or debriefing page; null for none.
    void SetMission(const CMission* value);
    const CMission* GetMission() const { return mission; }
    // The next Show presents the debriefing.
    void SetDebriefingPage();
    // Sets the channel, runs `job`, then Finish unless a job run inside
    // `job` through this screen finished it: each job finishes once.
    void RunJob(int jobChannel, const std::function<int()>& job);
    void RunMissionJob(int jobChannel, const CMission* jobMission, const std::function<int()>& job);
    // Marks the screen done and posts its mode's command (the player's OK
    // of a briefing or debriefing is taken at once); the cinematics window
    // posts the command that ends its mode's video (0 to 6: 10, 9, 11, 15,
    // 76, 77, 78).
    void Finish();
    // The first update after Show finishes the loading screen when no job
    // did, and ends a shown cinematic: no video plays.
    void Update() override;
    // The load, save and options windows' caller and the options' page.
    void SetCaller(int value);
    void SetPage(int value);
    // The main menu's buttons and profile list.
    void RefreshMainMenu();
    // The geosphere's and the battle window's system-menu panel.
    void ShowSystemMenu(bool show, bool restore = false);
    // The geosphere's strategic clock; a second pause or resume does nothing
    // but is recorded.
    void PauseClock();
    void ResumeClock();
    bool IsClockRunning() const { return clockRunning; }
    void RequestPanel(int kind);
    // The library opened from the battle.
    void OpenFromTactical();
    // The window state saved with a game ("state" in its node of "GUI/").
    int SaveSettings(ConfigFile* node) override;
    int LoadSettings(ConfigFile* node) override;
    int windowState = 0;

    // A progress report {channel, value} with its text.
    struct SRecord {
        std::vector<int> values;
        std::string text;
    };
    const std::string& GetFileName() const { return fileName; }
    int GetShowCount() const { return shows; }
    int GetHideCount() const { return hides; }
    const std::vector<SRecord>& GetRecords() const { return records; }

private:
    void RecordCall(const std::string& call) const;

    std::string className;
    std::string fileName;
    CKeyMappingTable* keyMapping = nullptr;
    int channel = 0;
    int mode = 0;
    const CMission* mission = nullptr;
    bool done = false;
    bool clockRunning = true;
    int shows = 0;
    int hides = 0;
    std::vector<SRecord> records;
};

// One stand-in class per game window, told apart by its class name.
template <const char* ClassName>
class TStandInGameWnd : public CStandInGameWnd {
public:
    TStandInGameWnd(const char* fileName, DesktopWnd* desktop) : CStandInGameWnd(ClassName, fileName, desktop) {}
};

namespace standin {
inline constexpr char kMainMenuWnd[] = "CMainMenuWnd";
inline constexpr char kCinematicsWnd[] = "CCinematicsWnd";
inline constexpr char kCreditsWnd[] = "CCreditsWnd";
inline constexpr char kLoadingScreenWnd[] = "CLoadingScreenWnd";
inline constexpr char kNewGameWnd[] = "CNewGameWnd";
inline constexpr char kLoadWnd[] = "CLoadWnd";
inline constexpr char kSaveWnd[] = "CSaveWnd";
inline constexpr char kOptionsWnd[] = "COptionsWnd";
inline constexpr char kGeosphereWnd[] = "CGeosphereWnd";
inline constexpr char kBaseManagementWnd[] = "CBaseManagementWnd";
inline constexpr char kOverviewWnd[] = "COverviewWnd";
inline constexpr char kResearchWnd[] = "CResearchWnd";
inline constexpr char kManufactureWnd[] = "CManufactureWnd";
inline constexpr char kStorageWnd[] = "CStorageWnd";
inline constexpr char kPeopleWnd[] = "CPeopleWnd";
inline constexpr char kSquadsWnd[] = "CSquadsWnd";
inline constexpr char kEquipmentWnd[] = "CEquipmentWnd";
inline constexpr char kDiplomacyWnd[] = "CDiplomacyWnd";
inline constexpr char kLibraryWnd[] = "CLibraryWnd";
inline constexpr char kTactGameWnd[] = "CTactGameWnd";
inline constexpr char kTactEquipmentWnd[] = "CTactEquipmentWnd";
inline constexpr char kStratDebugMenuWnd[] = "CStratDebugMenuWnd";
}  // namespace standin

namespace standin {
// The strategic window the player looks at (subsystem 29's
// currentStrategicWnd); recorded when set.
void SetCurrentStrategicWindow(CGUIWnd* window);
CGUIWnd* CurrentStrategicWindow();
// Carries out a pending switch between strategic windows; recorded.
void ContinuePendingStratWindowSwitch();
}  // namespace standin

using CMainMenuWnd = TStandInGameWnd<standin::kMainMenuWnd>;
using CCinematicsWnd = TStandInGameWnd<standin::kCinematicsWnd>;
using CCreditsWnd = TStandInGameWnd<standin::kCreditsWnd>;
using CLoadingScreenWnd = TStandInGameWnd<standin::kLoadingScreenWnd>;
using CNewGameWnd = TStandInGameWnd<standin::kNewGameWnd>;
using CLoadWnd = TStandInGameWnd<standin::kLoadWnd>;
using CSaveWnd = TStandInGameWnd<standin::kSaveWnd>;
using COptionsWnd = TStandInGameWnd<standin::kOptionsWnd>;
using CGeosphereWnd = TStandInGameWnd<standin::kGeosphereWnd>;
using CBaseManagementWnd = TStandInGameWnd<standin::kBaseManagementWnd>;
using COverviewWnd = TStandInGameWnd<standin::kOverviewWnd>;
using CResearchWnd = TStandInGameWnd<standin::kResearchWnd>;
using CManufactureWnd = TStandInGameWnd<standin::kManufactureWnd>;
using CStorageWnd = TStandInGameWnd<standin::kStorageWnd>;
using CPeopleWnd = TStandInGameWnd<standin::kPeopleWnd>;
using CSquadsWnd = TStandInGameWnd<standin::kSquadsWnd>;
using CEquipmentWnd = TStandInGameWnd<standin::kEquipmentWnd>;
using CDiplomacyWnd = TStandInGameWnd<standin::kDiplomacyWnd>;
using CLibraryWnd = TStandInGameWnd<standin::kLibraryWnd>;
using CTactGameWnd = TStandInGameWnd<standin::kTactGameWnd>;
using CTactEquipmentWnd = TStandInGameWnd<standin::kTactEquipmentWnd>;
using CStratDebugMenuWnd = TStandInGameWnd<standin::kStratDebugMenuWnd>;
