// The game object: construction and teardown, new game, tick, end of game,
// suspension around a battle, the per-frame update and the save hooks.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/run_limit.h"

namespace strat_test {
namespace {

using Calls = std::vector<std::string>;

// The vehicles, the fractions, the people, the missions, research,
// manufacture, the base, the aqueduct and the hostility are real members and
// note nothing.
const Calls kMemberTicks = {};

// The first list comes by value, so the caller's own list stays as it was; an empty first list, as
// with kMemberTicks, yields just the second.
Calls Joined(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(StratGameTest, BuildsInOrderIsTheOneGameAndTearsDownInOrder)
{
    // Held by pointer so that the teardown can be run and checked before the test ends.
    auto game = std::make_unique<CStratGame>();
    EXPECT_EQ(Take(), (Calls{"script.Include"}));
    EXPECT_EQ(GStratGame(), game.get());
    EXPECT_TRUE(IsStratGameCreated());
    EXPECT_EQ(GFractions(), game->GetFractions());
    EXPECT_EQ(GTerritoryList(), &game->GetTerritoryList());
    EXPECT_EQ(GetStratTutorialState(), game->GetTutorialState());
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(game->GetSpeed(), sLow);
    EXPECT_EQ(game->GetTick(), 0u);
    // The update test further down builds on this seed: it replays the draws on a generator of its
    // own and compares the seeds.
    EXPECT_EQ(game->GetRandom().GetSeed(), 1);
    EXPECT_TRUE(game->GetScriptManager().IsOpen());

    // Take() has already handed over the construction's call, so the next one holds the
    // destructor's calls alone. After that the global accessors must answer null and not keep the
    // address of the destroyed game.
    game.reset();
    EXPECT_EQ(Take(), (Calls{"script.Shutdown"}));
    EXPECT_EQ(lua_utils::get_state(), nullptr);
    EXPECT_EQ(GStratGame(), nullptr);
    EXPECT_FALSE(StratGameExists());
    EXPECT_EQ(GBase(), nullptr);
    EXPECT_EQ(GBaseScene(), nullptr);
    EXPECT_EQ(GBaseMode(), nullptr);
    EXPECT_EQ(GBaseHelpers(), nullptr);
    EXPECT_EQ(GBaseHighlight(), nullptr);
    EXPECT_EQ(GFractions(), nullptr);
    EXPECT_EQ(GTerritoryList(), nullptr);
    EXPECT_EQ(GetStratTutorialState(), nullptr);
}

TEST_F(StratGameTest, GuardedAccessorsAnswerNullWithoutAGame)
{
    // The accessors return different pointer types; the cast to const void* lets them share one
    // list. Nothing is called here, so the same list can be asked before, during and after the
    // life of a game.
    const std::vector<std::function<const void*()>> guarded = {
        [] { return static_cast<const void*>(GGeosphere()); },
        [] { return static_cast<const void*>(GHostility()); },
        [] { return static_cast<const void*>(GLogger()); },
        [] { return static_cast<const void*>(GVehicleList()); },
        [] { return static_cast<const void*>(GTerritorySetup()); },
        [] { return static_cast<const void*>(GTerritoryBorderList()); },
        [] { return static_cast<const void*>(GTimeAndDate()); },
        [] { return static_cast<const void*>(GMissionList()); },
        [] { return static_cast<const void*>(GAquaduct()); },
        [] { return static_cast<const void*>(GMsgList()); },
        [] { return static_cast<const void*>(GDiplomacy()); },
        [] { return static_cast<const void*>(GResourceList()); },
        [] { return static_cast<const void*>(GGeoSelection()); },
        [] { return static_cast<const void*>(GRandom()); },
        [] { return static_cast<const void*>(GStore()); },
        [] { return static_cast<const void*>(GResearchManager()); },
        [] { return static_cast<const void*>(GManufactureManager()); },
        [] { return static_cast<const void*>(GItemComposer()); },
        [] { return static_cast<const void*>(GStratBarracks()); },
        [] { return static_cast<const void*>(GMeetingManager()); },
    };
    // A failure prints the index, which is the accessor's position in the list above.
    for (size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(guarded[i](), nullptr) << i;
    {
        // The block ends the game's life at its closing brace, so the last loop asks after the
        // destructor has run.
        CStratGame game;
        for (size_t i = 0; i < guarded.size(); ++i) EXPECT_NE(guarded[i](), nullptr) << i;
        EXPECT_EQ(GRandom(), &game.GetRandom());
        // A new game is paused already, so pausing it again must leave it paused and still return
        // it; the unpausing below must reach this same object.
        EXPECT_EQ(PauseStratGame(), &game);
        EXPECT_TRUE(IsStratGamePaused());
        UnPauseStratGame();
        EXPECT_FALSE(game.IsPaused());
    }
    for (size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(guarded[i](), nullptr) << i;
}

// The first station at Dunmoor is built on the small planet (PlanetTest).
TEST_F(StratGameTest, NewGameRunsItsStepsAndLeavesTheTickUnsetWithoutDunmoor)
{
    CStratGame game;
    // Drops what construction noted, so that the comparison below sees NewGame's calls only.
    Take();
    game.GetMsgList().PushBack(new CMsgWater(1, 0));
    game.NewGame();
    EXPECT_EQ(Take(), (Calls{"script.BaseInit", "script.NewGame"}));
    EXPECT_TRUE(game.GetMsgList().IsEmpty()) << "queued messages are dropped";
    // The largest 32-bit value is one step before zero: the first Tick adds 1 and wraps to 0,
    // which the next test relies on.
    EXPECT_EQ(game.GetTick(), 0xffffffffu);
}

TEST_F(StratGameTest, TickRunsTheMembersThenTheScriptAndThePeriodicSteps)
{
    CStratGame game;
    game.NewGame();  // no Dunmoor: the first tick is 0, when every period starts
    // The tick is still 4294967295 here, which leaves 3 when divided by 6, so a period of 6 is not
    // due.
    EXPECT_FALSE(StratEvery(0, 6));
    EXPECT_TRUE(StratEvery(1, 864));  // 1 + 2^32 - 1 wraps to 0
    game.GetMissionList().PushBackQuiet(CMission());
    // The list only has to be non-empty, so that its release during the tick can be seen.
    game.GetMissionList().At(0).GetItems() = {-1};
    game.GetMissionList().battleResultPending = true;
    // One offer from each of three sides. The clean-up is periodic, and tick 0 is a multiple of
    // any period, so the very first tick must run it.
    game.GetDiplomacy().arr = {{gsVeskaran, 0}, {gsFerals, 1}, {gsRetExpedition, 2}};
    Take();
    // The counter moves from 4294967295 to 0 in this call, and the periodic steps already work
    // with the new value.
    game.Tick();
    EXPECT_EQ(game.GetTick(), 0u);
    EXPECT_TRUE(StratEvery(0, 6));
    EXPECT_FALSE(game.GetMissionList().battleResultPending);
    EXPECT_TRUE(game.GetMissionList().At(0).GetItems().empty()) << "the battle's loot was released";
    EXPECT_EQ(Take(), Joined(kMemberTicks, {"script.Tick"}));
    // An assertion that stops the test, because the next check reads element 0.
    ASSERT_EQ(game.GetDiplomacy().arr.size(), 1u) << "the periodic clean-up keeps only the ferals' offer";
    EXPECT_EQ(game.GetDiplomacy().arr[0].side, gsFerals);
    game.Tick();
    EXPECT_EQ(Take(), Joined(kMemberTicks, {"script.Tick"}));

    // Replaces the noted script function by an empty one, so the hundreds of ticks that follow do
    // not pile up script.Tick entries.
    Run("function Tick() end");
    while (game.GetTick() < 860) game.Tick();
    // The first argument is added to the tick before the division: 860 + 3 = 863 is not a multiple
    // of 864, while one tick later 861 + 3 = 864 is.
    EXPECT_FALSE(StratEvery(3, 864));
    game.Tick();
    EXPECT_TRUE(StratEvery(3, 864));
    // A period of zero answers false instead of dividing by zero.
    EXPECT_FALSE(StratEvery(3, 0));
}

TEST_F(StratGameTest, ScriptErrorsAreReportedWhileTicksGoOn)
{
    CStratGame game;
    // The failing function takes the place of the one that notes script.Tick, so the expected
    // calls below are the members' alone, once for each of the two ticks.
    Run("function Tick() error('tick failed') end");
    Take();
    game.Tick();
    game.Tick();
    // Without NewGame the counter starts at 0, so two ticks end at 2: the error neither stops nor
    // repeats a tick.
    EXPECT_EQ(game.GetTick(), 2u);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find("tick failed"), std::string::npos) << reports[0];
    EXPECT_EQ(Take(), Joined(kMemberTicks, kMemberTicks));
}

TEST_F(StratGameTest, TheEndOfTheGameShowsItsBoxOnceAndPostsItsOutro)
{
    // Each row is a state and the calls it must cause; an empty list means the game goes on. Two
    // rows also fix the order of the tests: with both main bases lost the result is a win, and a
    // lost human base is reported ahead of the lack of water.
    const struct {
        const char* name;
        bool feralsLost, humanLost, outOfWater;
        int32_t time;
        Calls expected;
    } cases[] = {
        {"ferals and humans lost: a win",
         true,
         true,
         false,
         0,
         {"box 65540 3 ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_CAPTION ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_BODY",
          "box closed", "command 73 0"}},
        {"human main base lost",
         false,
         true,
         true,
         0,
         {"box 65540 3 ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_CAPTION ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_BODY",
          "box closed", "command 74 0"}},
        {"out of water",
         false,
         false,
         true,
         0,
         {"box 65540 3 ID_GAME_LOST_HUMAN_OUT_OF_WATER_CAPTION ID_GAME_LOST_HUMAN_OUT_OF_WATER_BODY", "box closed",
          "command 74 0"}},
        {"out of time",
         false,
         false,
         false,
         88740 * 11,
         {"box 16388 3 ID_GAME_LOST_HUMAN_OUT_OF_TIME_CAPTION ID_GAME_LOST_HUMAN_OUT_OF_TIME_BODY", "box closed",
          "command 74 0"}},
        {"day 10 of 10 goes on", false, false, false, 88740 * 11 - 1, {}},
    };
    // With a limit of 10 the game ends at time 88740 * 11 = 976140. One unit earlier, 976139 still
    // holds only 10 whole spans of 88740, so the last row expects no box.
    MaxGameDays = 10.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row, so that an ending reached in one row cannot affect the next.
        CStratGame game;
        // Games start paused; only from a running one can the last check tell whether the ending
        // paused it.
        game.UnPause();
        Run("function Tick() end");
        game.GetFractions()->ferals.mainBaseOwner = !c.feralsLost;
        game.GetFractions()->human.mainBaseOwner = !c.humanLost;
        game.GetFractions()->human.outOfWater = c.outOfWater;
        game.GetTime().SetTime(c.time);
        uint32_t tickInBox = 0;
        // Runs while the box is open. The nested Tick must neither advance the counter nor open a
        // second box: tickInBox has to stay at 1, and the expected calls hold a single box.
        shell.whileBoxOpen = [&] {
            EXPECT_TRUE(game.IsPaused());
            game.Tick();  // a frame of the modal loop asks for a tick
            tickInBox = game.GetTick();
        };
        Take();
        game.Tick();
        Calls got = Take();
        // Script calls are noted with a dot, as in script.Tick, while the box and command entries
        // have none. What remains is the ending's own steps in their order: box, closing, command.
        std::erase_if(got, [](const std::string& call) { return call.find('.') != std::string::npos; });
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(game.GetTick(), 1u);
        if (!c.expected.empty()) {
            EXPECT_EQ(tickInBox, 1u);
        }
        // An ended game stays paused after its box has closed; one that goes on keeps running.
        EXPECT_EQ(game.IsPaused(), !c.expected.empty());
        // The callback refers to this turn's game and tickInBox, which are about to go out of
        // scope.
        shell.whileBoxOpen = nullptr;
    }
}

TEST_F(StratGameTest, SetSpeedWaitsForTheDialogSlots)
{
    CStratGame game;
    CMsgDialog& dialog = game.GetMsgList().GetDialog(mdtPeople);
    // While a script holds a dialog slot, SetSpeed is refused as a whole: neither the pause nor
    // the speed changes.
    dialog.OnScriptStart();
    game.SetSpeed(sHigh);
    EXPECT_TRUE(game.IsPaused());
    EXPECT_EQ(game.GetSpeed(), sLow);
    dialog.OnScriptEnd();
    // The same call now succeeds and also ends the pause.
    game.SetSpeed(sHigh);
    EXPECT_FALSE(game.IsPaused());
    EXPECT_EQ(game.GetSpeed(), sHigh);
    // The second round starts from sHigh, which shows that a refused call keeps the speed last
    // accepted and does not fall back to the initial sLow.
    game.Pause();
    dialog.OnScriptStart();
    game.SetSpeed(sMedium);
    EXPECT_TRUE(game.IsPaused());
    EXPECT_EQ(game.GetSpeed(), sHigh);
}

TEST_F(StratGameTest, SuspendsMembersAroundABattleAndResumesThemWithProgress)
{
    CBarracks barracks;
    barracks.AddUnit(new CVYXUnit());  // one of the battle's, without a character
    CStratGame game;
    Take();
    game.Suspend();
    EXPECT_EQ(Take(), Calls{});
    EXPECT_TRUE(game.GetGeosphere().IsSuspended());
    EXPECT_FALSE(game.GetGeosphere().GetScene().IsSceneLoaded());
    game.UnSuspend();
    const std::string text = " ID_LOAD_UNSUSPEND_STRATEGIC_GAME";
    // Each stage ends before the next one starts, and the layout comes after the last stage.
    EXPECT_EQ(Take(),
              (Calls{"progress start 75" + text, "progress end 75" + text, "progress start 90" + text,
                     "progress end 90" + text, "progress start 95" + text, "progress end 95" + text, "layout"}));
    // The unit's slot stays and only its content becomes null, so the size is unchanged and code
    // that walks the barracks can meet a null entry.
    EXPECT_EQ(barracks.Size(), 1);
    EXPECT_EQ(barracks.Get(0), nullptr) << "a unit without a character leaves the barracks after the battle";
    EXPECT_FALSE(game.GetGeosphere().IsSuspended());
    EXPECT_TRUE(game.GetGeosphere().GetScene().IsSceneLoaded()) << "the globe is built again";
}

TEST_F(StratGameTest, UpdateAppliesAStoryBattleAndReactsToANewStation)
{
    CStratGame game;
    CMissionList& missions = game.GetMissionList();
    CMission story;
    story.type = mtStory;
    story.storyType = 2;
    missions.PushBackQuiet(story);
    missions.At(0).GetItems() = {-1};
    // Update consumes this flag and releases the mission's items just as Tick does in the test
    // above.
    missions.battleResultPending = true;
    // The technicians work on slot 3 of territory 7: their current order
    // names it (without a planet it has no steps, and no side neighbours it).
    CVehicleTechnician& technician = game.GetVehicleList().technician;
    technician.AddTask({4, 7, 3});
    // Makes the queued task the current order, the one Update looks at for the new station's
    // place.
    technician.TakeNextTask();
    technician.constructionStarted = true;
    Take();
    game.Update();
    // Without an active squad the squad's return steps are skipped.
    EXPECT_EQ(Take(), Calls{});
    EXPECT_FALSE(missions.battleResultPending);
    EXPECT_TRUE(missions.At(0).GetItems().empty());
    EXPECT_FALSE(technician.constructionStarted);
    // One draw per reacting side: four steps from seed 1.
    CStratRandom expected;
    // Replays the draws on a separate generator with the same starting seed. Equal seeds then show
    // that Update drew four times, and that nothing before it drew from the game's generator.
    for (int i = 0; i < 4; ++i) expected.Rand();
    EXPECT_EQ(game.GetRandom().GetSeed(), expected.GetSeed());

    // With no current order there is no station to react to: the next Update must still clear the
    // flag but draw nothing, so the seed stays as it was.
    technician.StopCurrent();
    technician.constructionStarted = true;
    game.Update();
    EXPECT_FALSE(technician.constructionStarted) << "cleared without a target too";
    EXPECT_EQ(game.GetRandom().GetSeed(), expected.GetSeed());
    ConstructedStationAttack = 0.0f;
}

TEST_F(StratGameTest, SaveHookAndAfterLoadSequence)
{
    // An empty script is enough: the saved values below load it by name, and the load is noted as
    // script.Restored.
    Write("Record/Restored.lua", "");
    CStratGame game;
    Take();
    game.OnBeforeSave(jrx::kMDSGroup);
    EXPECT_EQ(Take(), (Calls{"script.SaveStratGameState"}));

    // The meeting and the queued message are state from before the load, which OnAfterLoad has to
    // discard.
    game.GetMeetingManager().StartMeeting("Interrupted");
    game.GetMsgList().PushBack(new CMsgWater(1, 0));
    Take();
    // The script values are Lua source text that OnAfterLoad runs, so they can set globals and
    // load further scripts.
    game.SetScriptValues("restored = 42; Strat.ScriptLoad('Record/Restored.lua')");
    game.OnAfterLoad(jrx::kMDSGroup);
    // The saved values run last, after the script state has been closed, the standard scripts
    // included and Autorun run. Run any earlier, they would be lost with the old state or
    // overwritten by the scripts' own definitions.
    EXPECT_EQ(Take(),
              (Calls{"music restore", "script.Shutdown", "script.Include", "script.Autorun", "script.Restored"}));
    EXPECT_FALSE(game.GetMeetingManager().IsMeetingRunning());
    EXPECT_TRUE(game.GetMsgList().IsEmpty()) << "queued messages are dropped";
    // Fetched after the load, because the load shuts the script down and starts it again; a
    // pointer taken before would belong to the closed state.
    lua_State* L = lua_utils::get_state();
    lua_getglobal(L, "restored");
    EXPECT_EQ(lua_tonumber(L, -1), 42);
    lua_pop(L, 1);
}

TEST_F(StratGameTest, SavedScriptValuesCannotHangTheLoad)
{
    CStratGame game;
    // Each text escapes a simpler limit: a tail call loops without growing the stack, pcall would
    // swallow an ordinary error, and a new coroutine on each turn must not bring a new budget. The
    // text that creates co has to stay last, since each load starts a fresh script state and would
    // discard it.
    for (const char* text : {"while true do end", "local function f() return f() end f()",
                             "while true do pcall(function() while true do end end) end",
                             "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
                             "co = coroutine.create(function() for i = 1, 5000 do end return 'done' end) "
                             "while true do end"}) {
        SCOPED_TRACE(text);
        game.SetScriptValues(text);
        // Cleared for each text, so that the last report can only come from this load.
        reports.clear();
        game.OnAfterLoad(jrx::kMDSGroup);
        ASSERT_FALSE(reports.empty());
        EXPECT_NE(reports.back().find("instruction budget exhausted"), std::string::npos) << reports.back();
    }
    // A coroutine made under the budget runs freely once the load is over.
    Run("ok, result = coroutine.resume(co)");
    lua_State* L = lua_utils::get_state();
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "done");
    lua_pop(L, 1);
}

// Library calls that no instruction count reaches are limited themselves:
// a pattern deep enough to overflow the matcher's recursion, a repeated
// string of a petabyte. A method call on a string reaches the same limit.
TEST_F(StratGameTest, SavedScriptValuesCannotCrashTheLoadInLibraryCalls)
{
    CStratGame game;
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"string.find('', string.rep('a*', 1000000))", "pattern too complex"},
        {"local s = ('x'):match(string.rep('(', 300))", "pattern too complex"},
        {"string.gsub('abc', string.rep('a?', 250), '')", "pattern too complex"},
        {"string.rep(string.rep('x', 2 ^ 20), 2 ^ 30)", "resulting string too large"},
        {"local p = newproxy(true)", "attempt to call global 'newproxy'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        game.SetScriptValues(c.text);
        reports.clear();
        game.OnAfterLoad(jrx::kMDSGroup);
        ASSERT_FALSE(reports.empty());
        EXPECT_NE(reports.back().find(c.error), std::string::npos) << reports.back();
    }
    // Ordinary patterns, plain searches and repeats still work.
    game.SetScriptValues(
        "a = string.find(string.rep('-', 400), string.rep('-', 300), 1, true) "
        "b = ('key = value'):match('^(%w+)%s*=%s*(%w+)$') c = #string.rep('ab', 1000)");
    reports.clear();
    game.OnAfterLoad(jrx::kMDSGroup);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
    Run("assert(a == 1 and b == 'key' and c == 2000)");
}

// Saved values of a few lines that ask for gigabytes (the script-values
// fuzz target's seeds) end in their errors within the load's budget, whose
// own error would be another, and the next load runs.
TEST_F(StratGameTest, SavedScriptValuesAskingForGigabytesEndInTheirErrors)
{
    CStratGame game;
    // Each file meets its own limit well within the saved values' 2 s
    // budget on an idle machine; on a loaded one the budget may run out
    // first, which ends it as surely: the allocator then refuses memory
    // and the next look at the clock ends the run.
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"huge_concat.lua", "resulting string too large"},
        {"growing_strings.lua", "not enough memory"},
    };
    const char* const runLimitErrors[] = {"not enough memory", "script run time exhausted"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Opened in binary mode so that the script text arrives byte for byte.
        std::ifstream file(std::string(VYX_SCRIPT_VALUE_SEEDS) + "/" + c.file, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // A file that cannot be opened also gives an empty text; stopping here reports that
        // instead of a puzzling lack of script errors.
        ASSERT_FALSE(text.str().empty());
        game.SetScriptValues(text.str());
        reports.clear();
        game.OnAfterLoad(jrx::kMDSGroup);
        ASSERT_FALSE(reports.empty());
        const std::string& report = reports.back();
        bool expected = report.find(c.error) != std::string::npos;
        // The file's own error or either of the two run-limit errors is enough.
        for (const char* error : runLimitErrors) expected = expected || report.find(error) != std::string::npos;
        EXPECT_TRUE(expected) << report;
    }
    // A small, ordinary script must load after the failures: neither the used-up time nor the
    // refused memory may carry over into the next run.
    game.SetScriptValues("mission = 3");
    reports.clear();
    game.OnAfterLoad(jrx::kMDSGroup);
    EXPECT_TRUE(reports.empty()) << reports.front();
    Run("assert(mission == 3)");
}

// Saved values may replace a function the game calls later: that call ends
// at the run limit as a reported script error, and the game goes on.
TEST_F(StratGameTest, ScriptFunctionsThatNeverReturnEndAtTheRunLimit)
{
    // A short limit keeps the wait for the endless loop brief. The setting is not tied to the game
    // object, so the end of the test puts the standard value back.
    lua_utils::run_limit::set_run_time(std::chrono::milliseconds(200));
    CStratGame game;
    // Loading only defines the function and finishes at once; the loop starts when the game's Tick
    // calls it. Saved values run after the standard scripts, so this definition replaces theirs.
    game.SetScriptValues("function Tick() while true do end end");
    game.OnAfterLoad(jrx::kMDSGroup);
    // Removes anything the load reported, so that the report checked below stems from the tick.
    reports.clear();
    game.Tick();
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("script run time exhausted"), std::string::npos) << reports.back();
    lua_utils::run_limit::set_run_time(lua_utils::run_limit::kRunTime);
}

}  // namespace
}  // namespace strat_test
