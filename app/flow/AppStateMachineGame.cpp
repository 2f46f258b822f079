// The handlers that start, load and end games: the new game (19), the quick
// loads (44, 62), the ends of a battle (63, 64) and the way back to the
// globe (72).
#include "StratGameLib/people/PeopleTexts.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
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
    // The screen may take a frame for its finish while the database loads:
    // it finishes into the battle, not into the layer of the last load.
    LoadingScreen().SetMode(kLoadTacticalSave);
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
    CMission first;
    first.isTutorial = true;
    first.SetMapIndex(map);
    first.SetMapObjectiveIndex(kFirstMapObjective);
    first.SetObjectiveTypeIndex(GetObjectiveTypeList()->GetTutorialIndex());
    CLoadingScreenWnd& screen = LoadingScreen();
    screen.SetMode(kLoadTacticalSave);
    screen.RunBusyJob(kTacticalChannel, &first, [this](CMission* mission) { return flow->StartMission(mission); });
    // From here the mission list's entry is the first mission, which the
    // battle plays.
    CGameContext* context = GetGameContext();
    screen.SetMissionItem(context ? context->stratGame->GetMissionList().GetActiveItem() : nullptr);
    return asTacticalLoading;
}

int32_t CAppStateMachine::QuickLoad(bool fromBattle)
{
    const bool strategic = flow->IsQuickSaveStrategic();
    if (!strategic && !flow->IsQuickSaveTactical()) {
        if (!fromBattle) Geosphere().ShowNotice("ID_NOTICE_NO_QUICK_SAVE");
        return fromBattle ? asTacticalGame : asGeosphere;
    }
    // A quick save refused or unreadable is found before anything changes:
    // the running game goes on where the player left it. (Checked behind the
    // loading screen, the refusal's dialog would let the screen continue.)
    if (!flow->CheckQuickSave(strategic)) return fromBattle ? asTacticalGame : asGeosphere;
    (fromBattle ? static_cast<CGUIWnd&>(TactWindow()) : Geosphere()).Hide();
    if (strategic) {
        ShowLoadingScreen(kLoadStrategicSave, kStrategicChannel);
        const int result = flow->LoadStrategicGame(true);
        if (result == 0) Geosphere().ShowNotice("ID_NOTICE_QUICK_LOADED");
        return AfterLoad(result, asStrategicLoading);
    }
    ShowLoadingScreen(kLoadTacticalSave, kTacticalChannel);
    return AfterLoad(flow->LoadTacticalGame(true), asTacticalLoading);
}

int32_t CAppStateMachine::BattleOver()
{
    CGameContext* context = GetGameContext();
    if (!context) return state;
    TactWindow().Hide();
    CLoadingScreenWnd& screen = LoadingScreen();
    screen.SetMode(kLoadAfterBattle);
    context->tactGame->EndMission();
    CMissionListItem* active = context->stratGame->GetMissionList().GetActiveItem();
    screen.SetMissionItem(active);
    // Without a mission there is nothing to debrief and nothing to confirm.
    if (active) {
        RecordMissionResults(active->debriefingInfo);
        screen.SetDebriefing();
    }
    screen.Show();
    screen.RunBusyJob(kStrategicChannel, [this](CLoadingScreenWnd*) { return flow->ReturnFromBattle(); });
    return asUnsuspendStrategicGame;
}

int32_t CAppStateMachine::FirstBattleOver()
{
    CGameContext* context = GetGameContext();
    if (!context) return state;
    TactWindow().Hide();
    TactGame& tact = *context->tactGame;
    if (tact.mission) {
        tact.mission = nullptr;
        context->stratGame->GetMissionList().Clear();
        tact.Suspend();
        firstBattleOver = true;
    }
    CBarracks& barracks = *context->vyxGame.barracks;
    barracks.GetSquads()->Clear();
    barracks.Clear();
    CLoadingScreenWnd& screen = LoadingScreen();
    screen.SetMode(kLoadAfterBattle);
    screen.SetMissionItem(nullptr);
    screen.Show();
    screen.RunBusyJob(kStrategicChannel, [this](CLoadingScreenWnd*) { return flow->StartCampaign(); });
    return asUnsuspendStrategicGame;
}

int32_t CAppStateMachine::BackToGlobe()
{
    CGameContext* context = GetGameContext();
    if (!context) return state;
    LoadingScreen().Hide();
    CGeosphereWnd& globe = Geosphere();
    globe.ShowSystemMenu(false, true);
    CStratWindowSwitch::Get().SetCurrentWindow(&globe);
    globe.Show();
    if (firstBattleOver) {
        context->tactGame->mission = nullptr;
        globe.ResumeClock();
        firstBattleOver = false;
        return asGeosphere;
    }
    CMissionList& missions = context->stratGame->GetMissionList();
    CMissionListItem* mission = missions.GetActiveItem();
    const bool lootTaken = mission && mission->loot;
    if (CUnitSquad* squad = context->vyxGame.barracks->GetActiveSquad()) {
        if (lootTaken) squad->RefillFromMission(*mission);
        squad->RestoreEquipment();
    }
    missions.battleResultPending = true;
    if (lootTaken) {
        globe.PauseClock();
        globe.RequestPanel(kLootPanel);
    } else {
        if (mission) mission->ReleaseItems();
        globe.ResumeClock();
    }
    return asGeosphere;
}
