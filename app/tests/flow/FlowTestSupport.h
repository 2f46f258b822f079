#pragma once
// What the game-flow tests share: a game flow that only records its jobs and
// music among the stand-ins' calls, and a game window manager fixture whose
// calls start empty. Games are real strategic games over the packed content.
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlow.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/flow/FlowCalls.h"
#include "app/tests/shell/GameWndManagerFixture.h"
#include "platform/window/Messages.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace flowtest {

// Records "job <name>[ quick]" and "music <main style>/<style>" or "music
// stop". The loads answer loadAnswer; no quick save exists unless
// quickSaveType is 0 or 1.
class CRecordingFlow : public IGameFlow {
public:
    bool IsQuickSaveStrategic() override { return Job("IsQuickSaveStrategic", quickSaveType == 0); }
    bool IsQuickSaveTactical() override { return Job("IsQuickSaveTactical", quickSaveType == 1); }
    bool CheckQuickSave(bool strategic) override
    {
        return Job(strategic ? "CheckQuickSave strategic" : "CheckQuickSave tactical", true);
    }
    int LoadStrategicGame(bool quick) override
    {
        return Job(quick ? "LoadStrategicGame quick" : "LoadStrategicGame", loadAnswer);
    }
    int LoadTacticalGame(bool quick) override
    {
        return Job(quick ? "LoadTacticalGame quick" : "LoadTacticalGame", loadAnswer);
    }
    void ShowHeldRefusal() override { Job("ShowHeldRefusal", 0); }
    bool QuickSaveStrategic() override { return Job("QuickSaveStrategic", true); }
    bool QuickSaveTactical() override { return Job("QuickSaveTactical", true); }
    int StartCampaign() override { return Job("StartCampaign", 0); }
    int StartMission(CMission*) override { return Job("StartMission", 0); }
    int EnterBattle() override { return Job("EnterBattle", 0); }
    int ReturnFromBattle() override { return Job("ReturnFromBattle", 0); }
    int TearDownGame() override { return Job("TearDownGame", 0); }
    int DestroyGameContext() override { return Job("DestroyGameContext", 0); }
    // An empty database, no table read.
    void CreateGameDatabase() override
    {
        Job("CreateGameDatabase", 0);
        CreateSharedData(nullptr);
    }
    void PlayMusic(const char* mainStyle, const char* style) override
    {
        flowtest::Record(std::string("music ") + mainStyle + "/" + style);
    }
    void StopMusic() override { flowtest::Record("music stop"); }

    int quickSaveType = -1;
    int loadAnswer = 0;

private:
    template <typename T>
    T Job(const char* name, T answer)
    {
        flowtest::Record(std::string("job ") + name);
        return answer;
    }
};

// The animation parameter file a game context opens, with no parameter in
// it.
inline void WriteAnimParams(vfstest::CMemoryFileSystem& files)
{
    const std::string text = "ANIM_PARAMS\r\nEND_OF_ANIM_PARAMS\r\n";
    files.files["Units/Anims/AnimParams.txt"].assign(text.begin(), text.end());
}

// The 65 table files of an empty database, so a database loads without a
// failure, and the animation parameter file, so a game context opens.
inline void WriteEmptyTables(vfstest::CMemoryFileSystem& files)
{
    WriteAnimParams(files);
    CSharedData empty(nullptr);
    for (const CSharedData::STableFile& table : CSharedData::kTableFiles) {
        const std::string text =
            db::ArchiveText([&](jrx::CMDSArchive& archive) { table.serialize(empty, jrx::kMDSSaveRoot, archive); });
        files.files[table.path].assign(text.begin(), text.end());
    }
}

// The stand-ins' calls so far, which are then forgotten.
inline std::vector<std::string> TakeCalls()
{
    std::vector<std::string> calls;
    calls.swap(flowtest::Calls());
    return calls;
}

// A game window manager that records, among the stand-ins' calls, each
// progress report the shown loading screen takes: "progress <job id>
// <percent> <message>", and each notice that a battle is shown: "battle
// shown".
class CReportRecordingManager : public CGameWndManager {
public:
    using CGameWndManager::CGameWndManager;
    void OnLoadingProgress(int jobId, int percent, const char* message) override
    {
        const CLoadingScreenWnd* screen = GetLoadingScreenWindow();
        if (!screen->IsHidden() && screen->GetJobId() == jobId)
            flowtest::Record("progress " + std::to_string(jobId) + " " + std::to_string(percent) + " " + message);
        CGameWndManager::OnLoadingProgress(jobId, percent, message);
    }
    void OnBattleShown() override
    {
        flowtest::Record("battle shown");
        CGameWndManager::OnBattleShown();
    }
};

class CFlowTest : public shelltest::CGameWndManagerTest {
protected:
    CGameWndManager* NewManager() override
    {
        return new CReportRecordingManager(CGameWndManager::kSoundConfig, CGameWndManager::kMusicConfig, nullptr,
                                           [] { return 1000; });
    }

    void SetUp() override
    {
        shelltest::CGameWndManagerTest::SetUp();
        // Made hidden on first use; made here, their first hides are not the
        // handlers'.
        for (int kind = 1; kind <= 11; ++kind) manager->GetWindowByKind(kind, false);
        manager->GetMainMenuWindow(), manager->GetCinematicsWindow(), manager->GetCreditsWindow();
        manager->GetLoadingScreenWindow(), manager->GetNewGameWindow(), manager->GetLoadWindow();
        manager->GetSaveWindow(), manager->GetOptionsWindow(), manager->GetTactGameWnd();
        manager->GetTactEquipmentWnd();
        flowtest::Calls().clear();
        // The application's quit message waits from the start, so a
        // debriefing's wait for the player ends at once (the message stays
        // queued for the run loop these tests never start).
        plat::PostMessage(nullptr, kQuitRunMessage, 0, 0);
    }
    void TearDown() override
    {
        shelltest::CGameWndManagerTest::TearDown();
        flowtest::Calls().clear();
        plat::ClearMessageQueue();
    }
    // A running game over an empty database with one active mission entry,
    // its calls forgotten; it replaces the running one.
    CGameContext& MakeGame()
    {
        DestroyGameContext();
        CreateSharedData(manager);
        CGameContext* context = &CreateGameContext();
        context->stratGame->GetMissionList().PushBackQuiet(CMission{});
        context->stratGame->GetMissionList().SetActiveIndex(0u);
        flowtest::Calls().clear();
        return *context;
    }
    // The running game's battle set up on the active mission as a loaded
    // one is (the mission names no map), so that a tactical save holds
    // every manager the load needs.
    void SetUpBattle()
    {
        TactGame& battle = *GetGameContext()->tactGame;
        battle.mission = &ActiveMission();
        battle.SetUpSavedBattle();
    }
    // The active entry of the game's mission list (there must be one).
    static CMissionListItem& ActiveMission() { return *GetGameContext()->stratGame->GetMissionList().GetActiveItem(); }
    static CMissionList& Missions() { return GetGameContext()->stratGame->GetMissionList(); }
    // Runs `command` through the manager; answers the state after it.
    int32_t Run(int command)
    {
        manager->RunCommand(command, nullptr, 0);
        return Machine().GetState();
    }
    CAppStateMachine& Machine() { return manager->GetStateMachine(); }
    CVyxLoadSave& Saves() { return manager->GetProfileManager().GetLoadSave(); }
    // A current profile "Ann", so the saves have a folder.
    void MakeProfile()
    {
        tvk::CMLString name("Ann");
        name.WidenPlain();
        ASSERT_TRUE(manager->GetProfileManager().CreateProfile(name, 1, 1, false));
    }
};

}  // namespace flowtest
