// The geosphere window's choice of the strategic tutorial hints on the
// seeded game: the hints the game is asked to show are recorded by a fake
// shell; the tests mark hints processed as the tutorial window would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "StratGameLib/tests/gui/GeospherePanelFixture.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/StratWindowSwitch.h"

namespace {

using State = CStratTutorialState;

class GeosphereHintsTest : public geo_test::GeospherePanelTest {
protected:
    void SetUp() override
    {
        // The shell is put in after the base SetUp, so hints asked for while the game is built and
        // its first frames run do not get into `calls`.
        GeospherePanelTest::SetUp();
        shell.calls = &calls;
        SetStratShell(&shell);
    }
    void TearDown() override
    {
        // The shell is a member of this fixture, so the global pointer to it is cleared before the
        // fixture goes away.
        SetStratShell(nullptr);
        GeospherePanelTest::TearDown();
    }

    int32_t Now() const { return int32_t(window->GetGuiTime()); }
    State& Tutorial() { return *game->GetTutorialState(); }
    // The hint ids shown since the last call.
    std::vector<int> Shown() { return strat_test::TakeTutorialPages(calls); }
    static void Process(std::initializer_list<int> hints)
    {
        CTutorialWindowList* table = GetTutorialWindowList();
        for (const int hint : hints) {
            const int row = table->GetRowOfId(hint);
            // A missing row would turn into a huge index in the cast below. The ASSERT leaves only
            // this helper, so the calling test goes on after the failure.
            ASSERT_GE(row, 0) << hint;
            table->list[size_t(row)].SetProcessed(true);
        }
    }
    // Runs the choice at the window's GUI time, `sinceLast` ms after the last hint.
    std::vector<int> Choose(int32_t sinceLast)
    {
        // The last hint is moved back in time instead of the clock forward: at 50000, Choose(2000)
        // stores 48000. No frame runs in between, so OnIdleHint sees exactly that distance.
        Tutorial().moments[State::kLastTutorialMoment] = Now() - sinceLast;
        window->OnIdleHint(Now());
        return Shown();
    }

    strat_test::FakeShell shell;
    std::vector<std::string> calls;
};

TEST_F(GeosphereHintsTest, EveryHintOfTheGlobeHasItsRow)
{
    for (const int hint : {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 51, 63, 79, 80, 81, 82, 84, 89})
        EXPECT_GE(GetTutorialWindowList()->GetRowOfId(hint), 0) << hint;
}

TEST_F(GeosphereHintsTest, ANewGameShowsTheFirstHintAfterTwoSecondsAndNothingElseBefore)
{
    // Both moments are old enough to let later hints come, so an empty result at 1999 ms shows
    // that hint 34 holds them back.
    Tutorial().moments[State::kFreeTerritoryClickMoment] = Now() - 10000;
    Tutorial().moments[State::kFirstSpeedChangeMoment] = Now() - 100000;
    EXPECT_EQ(Choose(1999), std::vector<int>{});
    EXPECT_EQ(Choose(2000), std::vector<int>{34});
    EXPECT_EQ(Choose(5000), std::vector<int>{34}) << "until it is processed";
}

TEST_F(GeosphereHintsTest, AFreeTerritoryClickedLeadsToTheTerritoryGeoSondeAndMissionHints)
{
    Process({34});
    const int free = PrepareFreeNeighbour();
    CTerritory& territory = game->GetTerritoryList().At(unsigned(free));
    territory.SetVisibility(tvVisible, false);
    // The click lands on the territory's first slot, whose longitude is later compared with the
    // globe's target.
    const CGeoPoint slot = territory.At(0)->GetPosition();
    game->GetGeoSelection().Click(&slot);
    ASSERT_NE(Tutorial().moments[State::kFreeTerritoryClickMoment], 0) << "the click is noted";
    CMission mission;
    mission.SetTerritoryOffs(free);
    game->GetMissionList().PushBackQuiet(mission);
    // The point is read from the list's own mission, after the push, as the globe is expected to
    // turn to that one.
    const CGeoPoint missionPoint = game->GetMissionList().At(0).mark.GetPosition();

    // With no time since the last hint, 36 and 37 still come at once, unlike hint 34, which needs
    // its two seconds.
    EXPECT_EQ(Choose(0), std::vector<int>{36});
    Process({36});
    const CGeosphereController& controller = game->GetGeosphere().GetController();
    EXPECT_EQ(Choose(0), std::vector<int>{37});
    EXPECT_NEAR(controller.GetDesiredRot(), slot.longitude, 0.01f) << "the globe turns to the territory";
    Process({37});
    // The wait for 38 runs from the click, not from the last hint: 4999 ms is one too few and 5000
    // is enough.
    Tutorial().moments[State::kFreeTerritoryClickMoment] = Now() - 4999;
    EXPECT_EQ(Choose(0), std::vector<int>{}) << "38 waits five seconds";
    Tutorial().moments[State::kFreeTerritoryClickMoment] = Now() - 5000;
    EXPECT_EQ(Choose(0), std::vector<int>{38});
    EXPECT_NEAR(controller.GetDesiredRot(), missionPoint.longitude, 0.01f) << "to the first mission";
}

TEST_F(GeosphereHintsTest, ASwitchBeforeTheWindowsHintShowsItAtOnce)
{
    Process({34});
    window->SwitchToWindow(mwsResearch);
    EXPECT_EQ(Shown(), std::vector<int>{43});
    EXPECT_NE(Tutorial().moments[State::kWindowSwitchMoment], 0);
    CStratWindowSwitch::Get().Reset();
    Process({43});
    // With the pending switch reset and the window enabled, the second attempt starts as the first
    // did, and the processed hint is the one difference.
    window->Enable();
    window->SwitchToWindow(mwsResearch);
    EXPECT_EQ(Shown(), std::vector<int>{}) << "once processed";
    CStratWindowSwitch::Get().Reset();
}

TEST_F(GeosphereHintsTest, TheSolarCycleHintComesOnDayThirty)
{
    Process({34, 89});
    // Each limit is tried alone: day 29 with ample time, day 30 one millisecond short, then day 30
    // with exactly 10000 ms.
    const struct {
        int day;
        int32_t sinceLast;
        std::vector<int> shown;
    } cases[] = {{29, 20000, {}}, {30, 9999, {}}, {30, 10000, {82}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // The clock is set from zero in steps of one hour until the day is reached. The comma sets
        // the time before each test of the day, and the ASSERT catches a day that was stepped
        // over.
        int32_t seconds = 0;
        while (game->GetTime().SetTime(seconds), game->GetTime().GetVeskarDay() < c.day) seconds += 3600;
        ASSERT_EQ(game->GetTime().GetVeskarDay(), c.day);
        EXPECT_EQ(Choose(c.sinceLast), c.shown);
    }
}

// The crystal offer's button appearing brings its hint on the next choice.
TEST_F(GeosphereHintsTest, TheCrystalOfferShowsItsHint)
{
    Process({34, 35});
    EXPECT_EQ(Choose(100000), std::vector<int>{}) << "no offer yet";
    game->GetFractions()->human.SetFirstMoonAvailable();
    // The window notes the offer's moment while a frame runs, so one is needed before the choice.
    Frames();
    ASSERT_NE(Tutorial().moments[State::kCrystalOfferMoment], 0);
    EXPECT_EQ(Choose(100000), std::vector<int>{63});
}

TEST_F(GeosphereHintsTest, WithTheTutorialOptionOffNoHintIsChosen)
{
    CGameOptions* options = GetGameOptions();
    ASSERT_TRUE(options && options->game && options->game->strat);
    // The tutorial option is kept in the log flag of the seUrgentDefence entry. The reference
    // writes into the shared options, so the old value is saved here and put back at the end.
    bool& tutorial = options->game->strat->events[seUrgentDefence].log;
    const bool saved = tutorial;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        tutorial = on;
        // The last hint is put 100 seconds back in both passes, so a pause still running cannot be
        // what keeps the hints away.
        Tutorial().moments[State::kLastTutorialMoment] = Now() - 100000;
        Frames(60);
        EXPECT_EQ(Shown().empty(), !on);
    }
    tutorial = saved;
}

}  // namespace
