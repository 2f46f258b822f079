/*
 * Passes the state machine's job requests on to the free functions of GameFlowJobs.h and hands
 * their answers back unchanged. Creating the game database and driving the music are done here
 * directly. The object keeps no state: both music calls look up the engine afresh and do nothing
 * when there is none.
 */
#include "app/flow/GameFlow.h"

#include "VyxLib/database/SharedData.h"
#include "app/flow/GameFlowJobs.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

// The music engine while sound is on, else null.
CMusicEngine* SoundingMusicEngine()
{
    CGameWndManager* manager = CGameWndManager::Get();
    if (!manager) return nullptr;
    CNewSoundEngine* sound = manager->GetSoundEngine();
    // A missing or unstarted sound engine also gives null, so callers need a single check.
    return sound && sound->IsStarted() ? manager->GetMusicEngine() : nullptr;
}

}  // namespace

// The leading :: picks the free function; without it the member would call itself without end.
bool CGameFlow::IsQuickSaveStrategic() { return ::IsQuickSaveStrategic(); }
bool CGameFlow::IsQuickSaveTactical() { return ::IsQuickSaveTactical(); }
bool CGameFlow::CheckQuickSave(bool strategic) { return CheckQuickSaveJob(strategic); }
int CGameFlow::LoadStrategicGame(bool quick) { return LoadStrategicGameJob(quick); }
int CGameFlow::LoadTacticalGame(bool quick) { return LoadTacticalGameJob(quick); }
void CGameFlow::ShowHeldRefusal() { ShowHeldRefusalJob(); }
bool CGameFlow::QuickSaveStrategic() { return QuickSaveStrategicJob(); }
bool CGameFlow::QuickSaveTactical() { return QuickSaveTacticalJob(); }
int CGameFlow::StartCampaign() { return StartCampaignJob(); }
int CGameFlow::StartMission(CMission* mission) { return StartMissionJob(mission); }
int CGameFlow::EnterBattle() { return EnterBattleJob(); }
int CGameFlow::ReturnFromBattle() { return ReturnFromBattleJob(); }
int CGameFlow::TearDownGame() { return TearDownGameJob(); }
int CGameFlow::DestroyGameContext() { return ::DestroyGameContext(); }
// Must follow TearDownGame: with no context left, StartMissionJob's own teardown returns early and
// keeps this database, which the new context then finds and does not load again.
void CGameFlow::CreateGameDatabase() { CreateSharedData(CGameWndManager::Get())->LoadAll(); }

void CGameFlow::PlayMusic(const char* mainStyle, const char* style)
{
    CMusicEngine* music = SoundingMusicEngine();
    if (!music) return;
    music->SetMainStyle(mainStyle);
    music->PlayStyle(style, false);
}

void CGameFlow::StopMusic()
{
    if (CMusicEngine* music = SoundingMusicEngine()) music->Stop(true);
}
