#include "app/flow/GameFlowJobs.h"

#include "app/flow/GameContext.h"
#include "app/save/SaveInfo.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/app/BasicApp.h"
#include "tvk/strings/MLString.h"

namespace {

constexpr const char* kAllDone = "ID_LOAD_LOADING_ALL_DONE";

void ReportLoadProgress(int channel, int value, const char* textId)
{
    if (CGameWndManager* manager = CGameWndManager::Get()) manager->OnLoadingProgress(channel, value, textId);
}

void ReportBoth(int value, const char* textId)
{
    ReportLoadProgress(0, value, textId);
    ReportLoadProgress(1, value, textId);
}

void SetBusyCursor()
{
    if (CGameWndManager* manager = CGameWndManager::Get()) manager->SetBusyCursor();
}

void SetDefaultCursor()
{
    if (CGameWndManager* manager = CGameWndManager::Get()) manager->SetDefaultCursor();
}

// The windows' state in the configuration node "GUI/", which a load replaces
// with the state saved with the game.
void SaveWindowsState()
{
    if (CGameWndManager* manager = CGameWndManager::Get()) manager->SaveWindowSettings(nullptr);
}

void LoadWindowsState()
{
    if (CGameWndManager* manager = CGameWndManager::Get()) manager->LoadWindowSettings(nullptr);
}

CVyxLoadSave* SaveManager()
{
    CGameWndManager* manager = CGameWndManager::Get();
    return manager ? &manager->GetProfileManager().GetLoadSave() : nullptr;
}

bool IsQuickSaveOfType(int saveType)
{
    CVyxLoadSave* saves = SaveManager();
    return saves && saves->ReadQuickSaveInfo() && saves->GetQuickSaveInfo().saveType == saveType;
}

// What tells the two load jobs apart.
struct SLoadLayer {
    int saveType;
    const char* halfwayTextId;  // the report at 50, none for null
    bool (CVyxLoadSave::*loadSelected)();
    bool (CVyxLoadSave::*loadQuick)();
    CMDSObject* (*game)(CGameContext& context);
};

const SLoadLayer kStrategicLayer = {stStrategic, "ID_LOAD_LOADING_STRATEGIC_GAME",
                                    &CVyxLoadSave::LoadSelectedStrategicGame, &CVyxLoadSave::QuickLoadStrategicGame,
                                    [](CGameContext& c) -> CMDSObject* { return c.stratGame.get(); }};
const SLoadLayer kTacticalLayer = {stTactical, nullptr, &CVyxLoadSave::LoadSelectedTacticalGame,
                                   &CVyxLoadSave::QuickLoadTacticalGame,
                                   [](CGameContext& c) -> CMDSObject* { return c.tactGame.get(); }};

// The save manager keeps its refusals while a load job runs: the loading
// screen stands meanwhile, and a half-read game may still be there.
class CHeldRefusals {
public:
    explicit CHeldRefusals(CVyxLoadSave* saves) : saves(saves)
    {
        if (saves) saves->HoldRefusals(true);
    }
    ~CHeldRefusals()
    {
        if (saves) saves->HoldRefusals(false);
    }
    CHeldRefusals(const CHeldRefusals&) = delete;
    CHeldRefusals& operator=(const CHeldRefusals&) = delete;

private:
    CVyxLoadSave* saves;
};

int LoadGameJob(const SLoadLayer& layer, bool quick)
{
    SetBusyCursor();
    CVyxLoadSave* saves = SaveManager();
    const CHeldRefusals held(saves);
    const bool fromSave = saves && (!quick || IsQuickSaveOfType(layer.saveType));
    // The save is read and its seal checked while the running game still
    // runs: a save refused or unreadable leaves it untouched.
    if (fromSave && !(quick ? saves->CheckQuickSave(layer.saveType) : saves->CheckSelectedSave(layer.saveType))) {
        SetDefaultCursor();
        return -1;
    }
    TearDownGameJob();
    CGameContext* context = &CreateGameContext();
    if (layer.halfwayTextId) ReportBoth(50, layer.halfwayTextId);
    SaveWindowsState();
    if (fromSave && !(saves->*(quick ? layer.loadQuick : layer.loadSelected))()) {
        // What the read built goes before any frame can draw it. It is not
        // suspended first: a half-read game runs nothing, its scripts least.
        DestroyGameContext();
        SetDefaultCursor();
        return -1;
    }
    LoadWindowsState();
    if (CMDSObject* game = layer.game(*context)) game->UnSuspend();
    ReportBoth(100, kAllDone);
    SetDefaultCursor();
    return 0;
}

bool SaveJob(const char* textId, int saveType, const char* fileName, bool endWithDefaultCursor)
{
    tvk::CMLString name(textId);
    name.Localize("Save", jrx::GetLocalizationPack(), true);
    SaveWindowsState();
    CVyxLoadSave* saves = SaveManager();
    const bool saved = saves && saves->SaveGame(name, nullptr, saveType, true, fileName);
    if (endWithDefaultCursor) SetDefaultCursor();
    return saved;
}

}  // namespace

bool IsQuickSaveStrategic() { return IsQuickSaveOfType(stStrategic); }

bool IsQuickSaveTactical() { return IsQuickSaveOfType(stTactical); }

bool CheckQuickSaveJob(bool strategic)
{
    CVyxLoadSave* saves = SaveManager();
    return saves && saves->CheckQuickSave(strategic ? stStrategic : stTactical);
}

int LoadStrategicGameJob(bool quick) { return LoadGameJob(kStrategicLayer, quick); }

int LoadTacticalGameJob(bool quick) { return LoadGameJob(kTacticalLayer, quick); }

bool AutoSaveStrategicJob() { return SaveJob("ID_AUTOSAVE", stStrategic, "", false); }

bool AutoSaveTacticalJob() { return SaveJob("ID_AUTOSAVE", stTactical, "", true); }

bool QuickSaveStrategicJob() { return SaveJob("ID_QUICKSAVE", stStrategic, "quicksave", true); }

bool QuickSaveTacticalJob() { return SaveJob("ID_QUICKSAVE", stTactical, "quicksave", true); }

int StartCampaignJob()
{
    if (!HasGameContext()) CreateGameContext();
    CStratGame& strat = *GetGameContext()->stratGame;
    strat.NewGame();
    strat.UnSuspend();
    strat.GetMeetingManager().PlayMeeting("AfterTutorial", false);
    AutoSaveStrategicJob();
    ReportBoth(100, kAllDone);
    return 0;
}

int StartMissionJob(CMission* mission)
{
    if (!mission) return -1;
    SetBusyCursor();
    TearDownGameJob();
    CGameContext& context = CreateGameContext();
    // The campaign starts here, with its first battle: its research
    // entries exist from now on, not from the first load.
    context.stratGame->GetResearchManager().MakeEntries();
    CBarracks& barracks = *context.vyxGame.barracks;
    barracks.CreateNewSquad("ID_TEAM_NAME1", "SquadsWnd");
    barracks.SetActiveSquadIndex(0, false);
    mission->SetSquadId(0);
    // The first battle is no mission of the globe: no countdown, mark or message.
    CMissionList& missions = context.stratGame->GetMissionList();
    missions.PushBackQuiet(*mission);
    missions.SetActiveIndex(0u);
    // The battle plays the list's entry, so what it records (victory, loot,
    // results) is what the mission list reads afterwards.
    context.tactGame->mission = missions.GetActiveItem();
    ReportLoadProgress(1, 25, "ID_LOAD_LOADING_TACTICAL_GAME");
    context.tactGame->UnSuspend();
    AutoSaveTacticalJob();
    ReportLoadProgress(1, 100, kAllDone);
    return 0;
}

int EnterBattleJob()
{
    CGameContext* context = GetGameContext();
    if (!context) return -1;
    ReportBoth(0, "ID_LOAD_CREATING_GAME");
    context->stratGame->Suspend();
    context->tactGame->mission = context->stratGame->GetMissionList().GetActiveItem();
    context->tactGame->UnSuspend();
    context->tactGame->autosaveRequested = true;
    return 0;
}

int ReturnFromBattleJob()
{
    CGameContext* context = GetGameContext();
    if (!context) return -1;
    context->tactGame->Suspend();
    CStratGame& strat = *context->stratGame;
    strat.UnSuspend();
    CMissionListItem* active = strat.GetMissionList().GetActiveItem();
    if (!active) return 0;
    active->RecordMissionStory();
    if (active->victory)
        active->MissionWon();
    else
        active->MissionLost();
    return 0;
}

int TearDownGameJob()
{
    CGameContext* context = GetGameContext();
    if (!context) return 0;
    for (CMDSObject* game :
         {static_cast<CMDSObject*>(context->tactGame.get()), static_cast<CMDSObject*>(context->stratGame.get())})
        if (game && !game->IsSuspended()) game->Suspend();
    return DestroyGameContext();
}

int DestroyGameContext()
{
    // The windows let go first, while what they show still exists.
    if (CGameWndManager* manager = CGameWndManager::Get()) manager->ReleaseGameWindows();
    DeleteGameContext();
    return 0;
}

void ShowHeldRefusalJob()
{
    if (CVyxLoadSave* saves = SaveManager()) saves->ShowHeldRefusal();
}
