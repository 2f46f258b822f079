/*
 * Builds and tears down the strategic game, starts a new campaign, suspends for a battle and saves
 * or loads the model. The constructor makes the game reachable through the accessors before it
 * loads the geography and starts the scripts, since that code may look the game up. Afterwards
 * either NewGame fills the members or Serialize loads them, and the hook after a load checks the
 * values before scripts run again.
 */
#include "StratGameLib/game/StratGame.h"

#include <algorithm>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

const char* const kFirstStationTerritory = "Dunmoor";

}  // namespace

CStratGame::CStratGame()
{
    SetStratGame(this);
    SetTerritoryDirectory(&territoryList);
    logger.LoadEventTypesFile(kEventTypesFile);
    // The campaign's events are stamped with its date in game seconds.
    logger.SetClock([this] { return time.GetTime(); });
    // Made in the body, so the game is already installed when the CFractions constructor runs. The
    // members held by value were built earlier, before this game was behind the accessors.
    fractions = std::make_unique<CFractions>();
    SetFractionDirectory(fractions.get());
    LoadGeography();
    scriptManager.Open();
    StartStratScripts();
    tutorialState = std::make_unique<CStratTutorialState>();
}

CStratGame::~CStratGame()
{
    itemComposer.Cancel();
    StopStratScripts();
    scriptManager.Close();
    // If another game has been installed since, the global pointer and both directories are left
    // to it.
    if (GStratGame() == this) {
        SetStratGame(nullptr);
        SetTerritoryDirectory(nullptr);
        SetFractionDirectory(nullptr);
    }
    tutorialState.reset();
    fractions.reset();
}

void CStratGame::LoadGeography()
{
    territoryBorderList.Load();
    territorySetup.Load();
    if (const CTerritoryTemplateList* templates = GetTerritoryTemplateList())
        territoryList.BuildTerritories(templates->list);
    // Border indices, and below them the begin territory, are resolved only after the territories
    // have been built from the templates.
    territoryBorderList.ResolveIndices(CTerritoryBorderList::kFile);
    territoryList.RegenerateBorderList();
    territorySetup.ResolveBeginTerritory();
    territoryList.LoadStaticTables();
}

void CStratGame::SetSpeed(ESpeed value)
{
    if (msgList.IsAnyDialogPlaying(false)) return;
    paused = false;
    speed = value;
}

// Testing period first keeps the modulo from dividing by zero. The sum wraps: early in NewGame,
// where tick is 0xffffffff, phase 1 gives 0 and so true for each non-zero period.
bool CStratGame::Every(uint32_t phase, uint32_t period) const { return period != 0 && (phase + tick) % period == 0; }

void CStratGame::NewGame()
{
    tick = kNoTick;
    aquaduct.NewGame();
    CallStratScript("BaseInit");
    stratBarracks.BuildStartRoster();
    store.NewGame();
    CallStratScript("NewGame");
    resourceList.UpdateAll();
    researchManager.NewGame();
    meetingManager.NewGame();
    hostility.NewGame();
    territoryBorderList.Synchronize();
    researchManager.Regroup();
    manufactureManager.Regroup();
    msgList.Clear();

    CTerritory* territory = territoryList.Get(kFirstStationTerritory);
    CTerritorySlot* slot = territory ? territory->At(tsExcavations) : nullptr;
    CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
    if (!station) return;
    station->SetState(tsbsBuilt);
    // The first Tick then counts 1, so work due at multiples of 6 or 864 first runs at ticks 6 and
    // 864, not at once.
    tick = 0;
}

void CStratGame::OnSuspend()
{
    aquaduct.Suspend();
    territoryBorderList.Suspend();
    vehicleList.OnSuspend();
    missionList.Suspend();
    territoryList.Suspend();
    geosphere.Suspend();
    base.Suspend();
    unitModelCache.Clear();
    // The squads' item models belong to the globe's scenes, which go.
    if (CUnitSquadMng* squads = GSquads()) squads->ClearModelAttachments();
}

void CStratGame::ReportUnsuspendProgress(int percent)
{
    IStratShell& shell = GStratShell();
    shell.ReportProgress(true, percent, kUnsuspendProgressText);
    shell.ReportProgress(false, percent, kUnsuspendProgressText);
}

void CStratGame::OnUnSuspend()
{
    ReportUnsuspendProgress(75);
    // The dead are cleared out of the base, the squads and the barracks before the members resume
    // below.
    base.ReleaseDeadPeople();
    // The fallen leave their squads, and the battle's units without a
    // character (the enemies' and the hired) leave the barracks.
    if (CUnitSquadMng* squads = GSquads()) squads->RemoveDeadUnits();
    stratBarracks.MoveDeadToDeadUnits();
    if (CBarracks* barracks = GBarracks()) barracks->DeleteUnitsWithoutCharacter();
    // From here the members resume in the exact reverse of OnSuspend: base first, aquaduct last. A
    // member added to one sequence belongs in the mirrored place of the other.
    base.UnSuspend();
    ReportUnsuspendProgress(90);
    geosphere.UnSuspend();
    territoryList.UnSuspend();
    ReportUnsuspendProgress(95);
    missionList.UnSuspend();
    vehicleList.OnUnSuspend();
    territoryBorderList.UnSuspend();
    aquaduct.UnSuspend();
    logger.RefreshEventTypes();
    GStratShell().RefreshLayout();
}

// Runs before the fields are written, so text the scripts pass to SetScriptValues here still
// reaches the save; OnAfterLoad runs that text again.
void CStratGame::OnBeforeSave(int /*objFlags*/) { CallStratScript("SaveStratGameState"); }

int CStratGame::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSRecordField;
    // One field list serves saving and loading. geoSelection, itemComposer, tutorialState and
    // unitModelCache are not in it, so the record carries nothing of them.
    return jrx::MDSRecordOf(
        this, flags, archive, "CStratGame", fieldName, objFlags, jrx::MDSAsIntField("tick", tick),
        // The game seconds since the last tick: the clock shows them
        // already, and a load without them would hold the next tick back.
        jrx::MDSField("tickAccumulator", tickAccumulator), jrx::MDSField("scriptValues", scriptValues),
        MDSRecordField("scriptManager", scriptManager), MDSRecordField("geosphere", geosphere),
        MDSRecordField("logger", logger), MDSRecordField("territoryList", territoryList),
        MDSRecordField("territorySetup", territorySetup), MDSRecordField("territoryBorderList", territoryBorderList),
        MDSRecordField("time", time), MDSRecordField("vehicleList", vehicleList),
        MDSRecordField("missionList", missionList), MDSRecordField("aquaduct", aquaduct),
        MDSRecordField("diplomacy", diplomacy), MDSRecordField("base", base),
        jrx::MDSKeptPointerField("fractions", fractions), MDSRecordField("resourceList", resourceList),
        MDSRecordField("store", store), MDSRecordField("researchManager", researchManager),
        MDSRecordField("manufactureManager", manufactureManager), MDSRecordField("stratBarracks", stratBarracks),
        MDSRecordField("meetingManager", meetingManager), MDSRecordField("msgList", msgList),
        MDSRecordField("hostility", hostility));
}

void CStratGame::OnBeforeLoad(int /*objFlags*/)
{
    // A save written before the field was kept starts the tick afresh.
    tickAccumulator = 0;
}

// The clamp turns a saved accumulator of 250 into 100 and one of -5 into 0. AdvanceClock ticks
// only above 100, so the clamped value alone starts no tick.
void CStratGame::OnAfterLoad(int /*objFlags*/)
{
    // A save is outside input: at most one tick's seconds wait for it.
    tickAccumulator = std::clamp(tickAccumulator, 0, static_cast<int32_t>(kTickSeconds));
    // The people come after the base in the record, so the checks wait for
    // the whole record.
    base.AfterLoad();
    fractions->AfterLoad();
    vehicleList.AfterLoad();
    missionList.AfterLoad();
    researchManager.AfterLoad();
    manufactureManager.AfterLoad();
    store.AfterLoad();
    RestartStratScripts();
    // Must follow the restart: restarting afterwards could throw away what this text sets up.
    EvalSavedScript(scriptValues);
    msgList.Clear();
}
