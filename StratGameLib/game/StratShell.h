#pragma once
// What the strategic game asks of the program around it: the modal message
// box, application commands, loading progress, the main window's layout and
// the tutorial window. The program installs its own; without one the
// default answers through the shared layer's window manager where that can
// (the message box and the progress report) and does nothing otherwise.
// Main thread only.
namespace tvk {
class CMLString;
}

class IStratShell {
public:
    // The flags of the message boxes the game shows: an exclamation with OK,
    // and one that asks yes or no.
    static constexpr unsigned kBoxOkExclamation = 0x4004;
    static constexpr unsigned kBoxYesNoExclamation = 0x10004;

    virtual ~IStratShell() = default;

    // Shows the modal message box with the localised caption and text ids
    // (`flags` the box's button and icon bits, `dialogKind` 3 the game's
    // message dialog) and returns the answer when the player closes it.
    virtual int MessageBox(unsigned flags, int dialogKind, const char* captionId, const char* textId) = 0;
    // The same box with texts the caller has made (shown as they are).
    virtual int MessageBoxText(unsigned flags, int dialogKind, const tvk::CMLString& caption,
                               const tvk::CMLString& text) = 0;
    // Posts a numbered application command for the state machine.
    virtual void PostCommand(int command, int parameter) = 0;
    // Hands a numbered application command to the game window manager's
    // command dispatch at once: the state machine runs it inside the call.
    virtual void RunCommand(int command, int a, int b) = 0;
    // A start (`start` true) or end report of loading progress in percent.
    virtual void ReportProgress(bool start, int percent, const char* textId) = 0;
    virtual void RefreshLayout() = 0;
    // The base management window shows the base again (a building was placed).
    virtual void RefreshBaseWindow() = 0;
    // False without a tutorial window or while it is shown.
    virtual bool CanShowTutorial() = 0;
    // The tutorial window's due test and show operation for the row of
    // tutorial id `tutorialId` (with `once`, a row processed already is not
    // due; nothing is due while tutorials are off). Showing returns once the
    // player has closed the hint.
    virtual bool IsTutorialDue(int tutorialId, int once) = 0;
    virtual void ShowTutorial(int tutorialId, int once) = 0;
    // The tutorial window exists and is not hidden.
    virtual bool IsTutorialShown() = 0;
    // The management windows' state (EManagementWndState: mwsGlobe 1 ...
    // mwsDiplomacy 10), and whether the geosphere window exists and is not hidden.
    virtual int GetManagementWndState() = 0;
    virtual bool IsGeosphereWndShown() = 0;
    // While a meeting runs the music plays at a fifth of its volume.
    virtual void DuckMusic() = 0;
    virtual void RestoreMusic() = 0;
};

// Management window states the meetings test.
constexpr int kMwsGlobe = 1;
constexpr int kMwsDiplomacy = 10;

// Application commands the strategic game posts or runs: 52 starts the
// battle of the mission list's active item, prepared for the tactical game;
// 71 resumes the battle for the second phase of a two-phase mission.
constexpr int kCommandStartMission = 52;
constexpr int kCommandSecondPhase = 71;
constexpr int kCommandOutroWin = 73;
constexpr int kCommandOutroLose = 74;
// The game's message dialog.
constexpr int kGameMessageDialog = 3;

// The installed shell, or the default.
IStratShell& GStratShell();
// Installs `shell` (owned by the caller; null restores the default).
void SetStratShell(IStratShell* shell);
