// The handlers that start, load and end games: the new game (19), the quick
// loads (44, 62), the ends of a battle (63, 64) and the way back to the
// globe (72).
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "app/flow/AppStateMachine.h"
#include "app/flow/GameContext.h"
#include "app/shell/GameWndManager.h"

namespace {

// The globe's panel after a battle whose loot was taken.
constexpr int kLootPanel = 9;

}  // namespace

int32_t CAppStateMachine::NewGame()
{
    manager.GetNewGameWindow()->Hide();
    LoadingScreen().Show();
    // A running game goes first: its database is about to be replaced.
    flow->TearDownGame();
    flow->CreateGameDatabase();
    GetTutorialWindowList()->ResetAllProcessed();
    const int map = GetMapList()->FindIndex(kFirstMap);
    if (map < 0) {
        LoadingScreen().Hide();
        manager.GetNewGameWindow()->Show();
        return asNewGame;
    }
    firstMission = std::make_unique<CStandInMission>();
    firstMission->firstMission = true;
    firstMission->mapIndex = map;
    firstMission->mapObjectiveIndex = kFirstMapObjective;
    firstMission->objectiveTypeIndex = GetObjectiveTypeList()->GetTutorialIndex();
    CStandInGameWnd& screen = LoadingScreen();
    screen.SetMode(kLoadTacticalSave);
    screen.SetChannel(kTacticalChannel);
    CStandInMission* mission = firstMission.get();
    screen.RunMissionJob(kTacticalChannel, mission, [this, mission] { return flow->StartMission(mission); });
    return asTacticalLoading;
}

int32_t CAppStateMachine::QuickLoad(bool fromBattle)
{
    const bool strategic = flow->IsQuickSaveStrategic();
    if (!strategic && !flow->IsQuickSaveTactical()) return fromBattle ? asTacticalGame : asGeosphere;
    (fromBattle ? TactWindow() : Geosphere()).Hide();
    if (strategic) {
        ShowLoadingScreen(kLoadStrategicSave, kStrategicChannel);
        return AfterLoad(flow->LoadStrategicGame(true), asStrategicLoading);
    }
    ShowLoadingScreen(kLoadTacticalSave, kTacticalChannel);
    return AfterLoad(flow->LoadTacticalGame(true), asTacticalLoading);
}

int32_t CAppStateMachine::BattleOver()
{
    CGameContext* context = GetGameContext();
    if (!context) return state;
    TactWindow().Hide();
    CStandInGameWnd& screen = LoadingScreen();
    screen.SetMode(kLoadAfterBattle);
    context->tactGame->ConcludeMission();
    CStandInStratGame& strat = *context->stratGame;
    if (CStandInMissionListItem* active = strat.missionList.GetActiveItem()) {
        screen.SetMission(&active->mission);
        strat.AddMissionResults(active->mission.results);
    } else {
        screen.SetMission(nullptr);
    }
    screen.SetDebriefingPage();
    screen.Show();
    screen.RunJob(kStrategicChannel, [this] { return flow->ReturnFromBattle(); });
    return asUnsuspendStrategicGame;
}

int32_t CAppStateMachine::FirstBattleOver()
{
    CGameContext* context = GetGameContext();
    if (!context) return state;
    TactWindow().Hide();
    CStandInTactGame& tact = *context->tactGame;
    if (tact.mission) {
        tact.mission = nullptr;
        context->stratGame->missionList.Clear();
        tact.Suspend();
        firstBattleOver = true;
    }
    CStandInBarracks& barracks = *context->vyxGame.barracks;
    barracks.Clear();
    barracks.DeleteUnits();
    CStandInGameWnd& screen = LoadingScreen();
    screen.SetMode(kLoadAfterBattle);
    screen.SetMission(nullptr);
    screen.Show();
    screen.RunJob(kStrategicChannel, [this] { return flow->StartCampaign(); });
    return asUnsuspendStrategicGame;
}

int32_t CAppStateMachine::BackToGlobe()
{
    CGameContext* context = GetGameContext();
    if (!context) return state;
    LoadingScreen().Hide();
    CStandInGameWnd& globe = Geosphere();
    globe.ShowSystemMenu(false, true);
    standin::SetCurrentStrategicWindow(&globe);
    globe.Show();
    if (firstBattleOver) {
        context->tactGame->mission = nullptr;
        globe.ResumeClock();
        firstBattleOver = false;
        return asGeosphere;
    }
    CStandInMissionList& missions = context->stratGame->missionList;
    CStandInMissionListItem* active = missions.GetActiveItem();
    CStandInMission* mission = active ? &active->mission : nullptr;
    const bool lootTaken = mission && mission->lootEnabled;
    if (CStandInSquad* squad = context->vyxGame.barracks->GetActiveSquad()) {
        if (lootTaken) squad->TakeMissionItems(*mission);
        squad->RestoreUnitInventories();
    }
    missions.updateFlag = true;
    if (lootTaken) {
        globe.PauseClock();
        globe.RequestPanel(kLootPanel);
    } else {
        if (mission) mission->ReleaseItems();
        globe.ResumeClock();
    }
    return asGeosphere;
}
