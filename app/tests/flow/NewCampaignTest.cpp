// A new campaign from the packed content through the game context: the
// start-up reads every strategic table, the expedition stands on its
// planet, thirty Veskar days at the highest speed run the scripts without
// an error while research and construction advance, the meeting plays and
// speeches queue, and the scripts' state comes back through the save hook
// and the after-load sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StratGameLib/base/BuildingTemplates.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratShell.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/save/SaveArchive.h"
#include "app/save/SaveSeal.h"
#include "app/tests/flow/FlowTestSupport.h"
#include "lua_utils/assertion.h"
#include "lua_utils/sleep_manager.h"

namespace {

constexpr int kDays = 30;
// The geosphere window's timer.
constexpr int kFrameMs = 10;

class NewCampaignTest : public flowtest::CFlowTest {
protected:
    void SetUp() override
    {
        flowtest::CFlowTest::SetUp();
        lua_utils::set_assertion_dialog_hook([this](const std::string&, const std::string& text) {
            scriptReports.push_back(text);
            return 2;
        });
        // The player looks at the globe, where meetings may start.
        CStratWindowSwitch::Get().SetCurrentWindow(manager->GetGeosphereWnd());
        manager->GetGeosphereWnd()->Show();
    }
    void TearDown() override
    {
        DestroyGameContext();
        lua_utils::set_assertion_dialog_hook(nullptr);
        flowtest::CFlowTest::TearDown();
    }

    // Some dialog slot plays a speech or has one waiting.
    static bool SpeechQueued(CStratGame& game)
    {
        for (int slot = 0; slot < mdtLast; ++slot) {
            const CMsgDialog& dialog = game.GetMsgList().GetDialog(slot);
            if (dialog.IsPlaying() || !dialog.GetPlays().empty()) return true;
        }
        return false;
    }

    // The player queues the first research open to the first laboratory,
    // as the research window does; the index queued, -1 when none is open.
    static int QueueFirstResearch(CStratGame& game)
    {
        CResearchManager& research = game.GetResearchManager();
        std::vector<int> open;
        research.ListAvailable(open);
        if (research.groups.empty() || open.empty()) return -1;
        research.groups.front().Append(open.front());
        return open.front();
    }

    // The player lays out a "Living" on the first free cell of a platform
    // under the cupola, as the base window does; null when none is free.
    static CBasePlatBuilding* LayOutLiving(CStratGame& game)
    {
        const CBuildingTemplate* living = FindBuildingTemplate("Living");
        if (!living) return nullptr;
        for (unsigned px = 0; px < CBase::kPlatsPerSide; ++px)
            for (unsigned py = 0; py < CBase::kPlatsPerSide; ++py) {
                CBasePlat& plat = game.GetBase().GetPlat(px, py);
                for (int x = 0; x < CBasePlat::kCells; ++x)
                    for (int y = 0; y < CBasePlat::kCells; ++y)
                        if (plat.CanBuild(*living, x, y)) {
                            plat.Build(*living, x, y, false);
                            return &plat.GetBuilding(plat.Size() - 1);
                        }
            }
        return nullptr;
    }

    // Every script wait is over at once.
    static void MakeWaitsDue()
    {
        std::vector<std::string> waiting;
        for (const auto& entry : lua_utils::g_sleep_manager()->get_entries()) waiting.push_back(entry.tag);
        for (const std::string& tag : waiting) lua_utils::g_sleep_manager()->make_due(tag);
    }

    // Runs the game at the highest speed until Veskar day kDays; whether
    // some speech was queued meanwhile.
    static bool RunDays(CStratGame& game)
    {
        bool speechQueued = false;
        game.SetSpeed(sHigh);
        // Every frame at most kMaxClockStep game seconds: enough frames for the
        // days at the highest speed, with room for pauses the messages make.
        const int frames = 4 * kDays * 88740 / CStratGame::kMaxClockStep;
        for (int frame = 0; frame < frames && game.GetTime().GetVeskarDay() < kDays; ++frame) {
            game.AdvanceClock(kFrameMs);
            game.Update();
            speechQueued = speechQueued || SpeechQueued(game);
            // The player listens to each speech to its end (its waits are
            // over at once) and resumes whatever a message paused.
            if (game.IsPaused()) {
                MakeWaitsDue();
                game.SetSpeed(sHigh);
            }
        }
        return speechQueued;
    }

    std::vector<std::string> scriptReports;
};

}  // namespace

TEST_F(NewCampaignTest, ThirtyVeskarDaysFromThePackedContent)
{
    ASSERT_FALSE(HasGameContext());
    ASSERT_EQ(GSharedData(), nullptr) << "the campaign reads the packed tables";
    ASSERT_EQ(StartCampaignJob(), 0);
    ASSERT_NE(GStratGame(), nullptr);
    CStratGame& game = *GStratGame();
    EXPECT_FALSE(game.IsSuspended());

    // The start-up read each table and the route graph from the archive:
    // reading them again with the same planet computes none of the five.
    CTerritoryList& territories = game.GetTerritoryList();
    EXPECT_GT(territories.Size(), 1u);
    EXPECT_EQ(territories.LoadStaticTables(), 0);

    const CTerritory* begin = territories.Get(game.GetTerritorySetup().GetPlayerBeginTerritory());
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->GetOwner(), gsHuman);
    for (CVehicle* vehicle : game.GetVehicleList().All()) {
        const CGeoPoint& at = vehicle->GetController().GetCurrentPos().point;
        EXPECT_FALSE(at.longitude == 0.0f && at.lattitude == 0.0f) << vehicle->GetType();
    }

    // The crew the scripts put to work does the player's first orders.
    const int researched = QueueFirstResearch(game);
    ASSERT_GE(researched, 0) << "no laboratory or no research open";
    CBasePlatBuilding* laidOut = LayOutLiving(game);
    ASSERT_NE(laidOut, nullptr) << "no free cell under the cupola";
    const SBasePlatBuildingId laidOutId = laidOut->plat->GetBuildingId(laidOut->offset);
    EXPECT_EQ(laidOut->GetMode(), CBasePlatBuilding::emInConstruction);

    const bool speechQueued = RunDays(game);
    EXPECT_GE(game.GetTime().GetVeskarDay(), kDays);
    EXPECT_EQ(scriptReports, std::vector<std::string>{});
    EXPECT_TRUE(game.GetMeetingManager().WasPlayed("AfterTutorial"));
    EXPECT_TRUE(speechQueued);
    EXPECT_GT(game.GetResearchManager().GetResearch(researched)->progress, 0.0f);
    const CBasePlatBuilding* built = game.GetBase().GetBuildingById(laidOutId);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetMode(), CBasePlatBuilding::emBuilt);

    // The save hook keeps the scripts' state; after a load the restarted
    // scripts run it and would save the same again.
    game.OnBeforeSave(jrx::kMDSGroup);
    const std::string saved = game.GetScriptValues();
    EXPECT_FALSE(saved.empty());
    game.OnAfterLoad(jrx::kMDSGroup);
    game.SetScriptValues("");
    game.OnBeforeSave(jrx::kMDSGroup);
    EXPECT_EQ(game.GetScriptValues(), saved);
    EXPECT_EQ(scriptReports, std::vector<std::string>{});
}

// The campaign saved through the save manager, loaded into a fresh game
// context and saved again writes the same strategic entry, byte for byte.
TEST_F(NewCampaignTest, ThirtyVeskarDaysSavedAndLoadedSaveTheSameStrategicGame)
{
    MakeProfile();
    ASSERT_EQ(StartCampaignJob(), 0);
    RunDays(*GStratGame());
    ASSERT_GE(GStratGame()->GetTime().GetVeskarDay(), kDays);
    // The save comes once every speech is over (a load starts none again)
    // and the globe's frame has taken what the dialogs had for its panel.
    CStratGame& game = *GStratGame();
    for (int frame = 0; frame < 1000 && SpeechQueued(game); ++frame) {
        MakeWaitsDue();
        game.AdvanceClock(kFrameMs);
        game.Update();
    }
    ASSERT_FALSE(SpeechQueued(game));
    for (int slot = 0; slot < mdtLast; ++slot) game.GetMsgList().GetDialog(slot).ClearChanges();
    ASSERT_TRUE(QuickSaveStrategicJob());
    tvk::CString archive = Saves().GetSavesFolder();
    archive.AppendCStr("quicksave.vfs");
    SaveEntries first;
    ASSERT_EQ(ReadSaveArchive(archive.CStr(), true, first), 0);
    ASSERT_FALSE(first["strat_game"].empty());

    const CGameContext* before = GetGameContext();
    ASSERT_EQ(LoadStrategicGameJob(true), 0);
    ASSERT_NE(GetGameContext(), before);
    EXPECT_EQ(GStratGame()->GetTime().GetVeskarDay(), kDays);
    ASSERT_TRUE(QuickSaveStrategicJob());
    SaveEntries second;
    ASSERT_EQ(ReadSaveArchive(archive.CStr(), true, second), 0);
    // Compared as a truth: the entries are megabytes long.
    EXPECT_TRUE(second["strat_game"] == first["strat_game"]);
    EXPECT_EQ(second["shared"], first["shared"]);
    EXPECT_EQ(scriptReports, std::vector<std::string>{});
}
