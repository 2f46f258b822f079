#pragma once
// The game-flow jobs: build, load, save and switch games. Each runs at once
// on the main thread inside a command handler of the state machine, either
// directly or through the loading screen; progress reports go to the game
// window manager (channel 0 strategic, 1 tactical) and render a frame each.
// They keep no state of their own and reach the window manager, its
// profile manager's save manager and the running game through the
// process-wide accessors; each does nothing that needs a window manager
// when none exists.
//
// Tearing the running game down (several jobs): when a context exists, its
// tactical and then its strategic game are suspended unless they are (a
// missing game is skipped), then the context is destroyed.
class CMission;

// Both answer whether the save manager read a quick save of that layer
// (type 0 strategic, 1 tactical).
bool IsQuickSaveStrategic();
bool IsQuickSaveTactical();
// Reads the quick save and checks its seal and that it is of the layer; the
// save manager shows the refusal. False without a save manager.
bool CheckQuickSaveJob(bool strategic);

// Read and check the selected save (quick: the quick save when it is of
// this layer, else nothing), tear down, build a new context, load the save
// between storing and restoring the windows' state in "GUI/", resume the
// layer's game. 0; -1 when the save is refused or cannot be read (the
// running game is left as it was) or when the load fails (the half-read
// game is torn down with its windows before another frame is drawn, so no
// empty game is resumed). The refusal is not shown yet: the save manager
// keeps it for ShowHeldRefusalJob, which the caller runs once the loading
// screen is gone.
int LoadStrategicGameJob(bool quick);
int LoadTacticalGameJob(bool quick);
// Shows the refusal the last load job kept; nothing without one.
void ShowHeldRefusalJob();

// Each saves the running game through the save manager under the localised
// "ID_AUTOSAVE" or "ID_QUICKSAVE" and answers whether it was saved; the quick
// saves go to the file "quicksave".
bool AutoSaveStrategicJob();
bool AutoSaveTacticalJob();
bool QuickSaveStrategicJob();
bool QuickSaveTacticalJob();

// Builds a context when none exists, starts a new campaign in its strategic
// game, plays the meeting "AfterTutorial" (once) and saves automatically. 0.
int StartCampaignJob();
// The first battle of a new campaign: tear down, build a new context, the
// squad and the mission list's entry made from `mission` (read during the
// job only), which the battle then plays: it loads and is saved
// automatically. 0; -1 for a null mission.
int StartMissionJob(CMission* mission);
// A mission launched from the globe: the strategic game is suspended and
// the active mission's battle loads; the battle window saves on its first
// frame. 0; -1 without a context.
int EnterBattleJob();
// The battle's end: back to the strategic game, which records the active
// mission's story and then wins or loses it by the mission's victory flag
// (the first win of a two-phase mission runs command 71 at once). 0; -1
// without a context.
int ReturnFromBattleJob();
// Tears the running game down; nothing without one. 0.
int TearDownGameJob();
// Lets go of the game's windows (CGameWndManager::ReleaseGameWindows), then
// deletes the context when one exists. 0.
int DestroyGameContext();
