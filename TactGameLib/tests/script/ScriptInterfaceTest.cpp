// The script interface in a test battle's own script state: the argument
// rules every function shares, the pacing functions, the mission queries and
// changes, and the script files a script may load.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/database/ConstantList.h"
#include "VyxLib/script/ScriptManager.h"
#include "platform/MessageBox.h"

namespace {

// Stands directly on Battle, without the barracks and database rows that ScriptBattle adds. Its
// Eval puts the value into the Lua global "result" and reads it back as text, so one table of
// calls and expected texts can cover functions of every return type.
class ScriptInterfaceTest : public battletest::Battle {
protected:
    // Asked from the game on each call and not kept, so a case can start a new battle and go on
    // evaluating.
    lua_State* L() const { return game->GetScriptMng()->GetState(); }

    // What `expression` gives, as text: "nil", "none" (no value at all),
    // "true"/"false", a number or 'text'.
    std::string Eval(const std::string& expression)
    {
        const std::string chunk =
            "local function capture(...)\n"
            "  if select('#', ...) == 0 then return 'none' end\n"
            "  local value = ...\n"
            "  if type(value) == 'string' then return \"'\" .. value .. \"'\" end\n"
            "  return tostring(value)\n"
            "end\n"
            "result = capture(" + expression + ")";
        // The member outlives the call; without clearing, a value that isn't text would return the
        // answer of the evaluation before.
        result.clear();
        if (!game->GetScriptMng()->RunString(chunk)) return "error";
        lua_getglobal(L(), "result");
        if (lua_isstring(L(), -1)) result = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return result;
    }
    void WriteFile(const std::string& path, const std::string& text)
    {
        // Replaces whatever the path held. The bytes are copied as they are, which lets a case
        // store a compiled chunk as well as source text.
        files.files[path].assign(text.begin(), text.end());
    }

    std::string result;
};

TEST_F(ScriptInterfaceTest, EveryNameIsBoundOnce)
{
    std::set<std::string> names;
    for (const auto& rows : tactscript::AllFunctionFamilies())
        for (const tactscript::SFunction& row : rows) {
            // insert() reports false for a name already seen. Two rows with one name would share
            // one Lua global, and the later binding would hide the earlier.
            EXPECT_TRUE(names.insert(row.name).second) << row.name;
            lua_getglobal(L(), row.name);
            EXPECT_TRUE(lua_iscfunction(L(), -1)) << row.name;
            // Each lookup pushes one value, so each round must pop one or the stack would grow
            // with every function.
            lua_pop(L(), 1);
        }
    // The total is fixed here, so adding or removing a script function means changing this number
    // too.
    EXPECT_EQ(names.size(), 140u);
}

TEST_F(ScriptInterfaceTest, ArgumentRules)
{
    struct SCase {
        const char* call;
        const char* result;
    };
    // Two kinds of refusal show here. A wrong number of arguments gives the function's own failure
    // value, such as false, -1 or ''. An argument of the wrong type gives no value at all, seen as
    // "none". Numbers and numeric strings stand in for each other, but booleans and nil are not
    // converted.
    const SCase cases[] = {
        {"is_dead('a', 'b')", "false"},                          // one argument too many
        {"is_dead()", "false"},                                  // one too few
        {"is_dead({})", "none"},                                 // a table is no text
        {"is_dead(nil)", "none"},                                //
        {"get_hp('a', 1)", "-1"},                                // the failure value of numbers
        {"get_squad_side('a', 'b')", "''"},                      // ... of texts
        {"get_relationship('a')", "'unknown'"},                  // ... of relations
        {"set_ai_alert_level('s', true)", "none"},               // a boolean is no text
        {"set_can_ai_change_weapons('s', nil)", "none"},         // nil is no flag
        {"set_can_ai_change_weapons('s', 0)", "none"},           // nor is a number
        {"hit_unit('u', '1', 2, 3)", "false"},                   // a numeric string is a number
        {"hit_unit('u', 'x', 2, 3)", "none"},                    //
        {"get_constant('NoSuchConstant')", "0"},                 //
        {"get_constant('NoSuchConstant', 1)", "0"},              //
        {"get_constant(12)", "7"},                               // a number is used as its text
        {"get_objective(1)", "''"},                              // mission queries take no arguments
        {"syslog('x')", "none"},                                 // the message names do nothing
        {"send_console_message(1, 2)", "none"},                  //
        {"show_assert({})", "none"},                             //
        {"pause(1, 2, 3)", "none"},                              // these ignore their arguments
        {"get_script_tick('x')", "0"},                           //
        {"set_objective_status(nil)", "none"},                   //
        {"process_tutorial('NoSuchWindow')", "false"},           //
        {"play_effect('fxShot_Pistol', 'nowhere')", "false"},    //
        {"timer()", "false"},                                    //
    };
    // A constant whose name is made of digits, so that get_constant(12) can find it through the
    // number's text. Its value 7.0 comes back as "7".
    data->constants.list.push_back(Constant{});
    data->constants.list.back().name = "12";
    data->constants.list.back().value = 7.0f;
    data->constants.OnLoaded(0);
    for (const SCase& c : cases) EXPECT_EQ(Eval(c.call), c.result) << c.call;
}

TEST_F(ScriptInterfaceTest, TimerTestsMultiplesOfTheTruncatedPeriod)
{
    struct SCase {
        int32_t tick;
        const char* call;
        const char* result;
    };
    // The period is cut to an integer first: 2.9 becomes 2, so tick 2 fires and tick 3 doesn't. A
    // period of 0.5 becomes 0 and gives false instead of a division by zero, and -2 is refused
    // although 4 is a multiple of it. Tick 0 is a multiple of 5 and fires at once.
    const SCase cases[] = {{0, "timer(5)", "true"},    {1, "timer(5)", "false"}, {10, "timer(5)", "true"},
                           {2, "timer(2.9)", "true"},  {3, "timer(2.9)", "false"}, {4, "timer(0)", "false"},
                           {4, "timer(0.5)", "false"}, {4, "timer(-2)", "false"},  {6, "get_script_tick()", "6"}};
    for (const SCase& c : cases) {
        // The tick is set by hand, so no battle time has to pass between the rows.
        game->scriptTick = c.tick;
        EXPECT_EQ(Eval(c.call), c.result) << c.call << " at " << c.tick;
    }
}

TEST_F(ScriptInterfaceTest, MissionQueriesAndChanges)
{
    // 2.5 has an exact float form, so its text has no rounding digits and can be compared
    // directly.
    mission.enemyPower = 2.5f;
    mission.veskarDaysSinceTheBeginning = 40;
    mission.SetItemStringId("Relic");
    mission.captureTriggerStringId.Assign("Chief");
    EXPECT_EQ(Eval("get_enemy_power()"), "2.5");
    EXPECT_EQ(Eval("get_passed_days()"), "40");
    EXPECT_EQ(Eval("get_item_id()"), "'Relic'");
    EXPECT_EQ(Eval("get_unit_to_capture()"), "'Chief'");
    EXPECT_EQ(Eval("get_technology('NoSuchFaction')"), "-1");

    EXPECT_EQ(Eval("set_mission_objective('hold')"), "true");
    EXPECT_STREQ(mission.additionalObjective.CStr(), "hold");
    Eval("set_objective_status(true)");
    EXPECT_TRUE(mission.victory);
    EXPECT_FALSE(game->victoryRequest) << "the outcome the campaign reads is not the battle's end";
    Eval("enable_loot()");
    EXPECT_TRUE(mission.loot);

    // Takes the mission away from the game while the fixture's object lives on. The queries then
    // have to give their failure values, -1 or '', and the setter false, without touching a null
    // mission.
    game->mission = nullptr;
    EXPECT_EQ(Eval("get_enemy_power()"), "-1");
    EXPECT_EQ(Eval("get_item_id()"), "''");
    EXPECT_EQ(Eval("set_mission_objective('x')"), "false");
}

TEST_F(ScriptInterfaceTest, TheFirstEndRequestKeepsItsTime)
{
    game->lastFrameTime = 5000;
    Eval("victory()");
    // The second request comes 4000 later. It sets its own flag, but the end time stays at the
    // 5000 of the first.
    game->lastFrameTime = 9000;
    Eval("defeat()");
    EXPECT_TRUE(game->victoryRequest);
    EXPECT_TRUE(game->defeatRequest);
    EXPECT_EQ(game->endRequestTime, 5000);
    EXPECT_TRUE(mission.loot) << "no conscious enemy is placed";
}

TEST_F(ScriptInterfaceTest, PauseResumeAndToggle)
{
    // Starts at speed 2 so that unpause() has to bring back the speed from before the pause; a
    // fixed return to 1 would fail here.
    RunAt(2);
    Eval("pause()");
    EXPECT_EQ(game->gameSpeed, 0);
    Eval("unpause()");
    EXPECT_EQ(game->gameSpeed, 2);
    Eval("gopause()");
    EXPECT_EQ(game->gameSpeed, 0);
}

TEST_F(ScriptInterfaceTest, LoadScriptRunsOnlyFilesBelowTheData)
{
    // Counts its runs instead of setting a flag, so the later check for "1" also shows that the
    // file ran no more than once.
    WriteFile("scripts/extra.lua", "extra_ran = (extra_ran or 0) + 1");
    WriteFile("scripts/broken.lua", "this is not lua");
    // Escape followed by "Lua" is how a precompiled chunk begins, which is what marks this file as
    // bytecode.
    WriteFile("scripts/compiled.lua", "\x1bLua\x51");
    struct SCase {
        const char* call;
        const char* result;
    };
    // Besides missing and faulty files, a path is refused if it climbs out with "..", starts at
    // the root, holds a colon or is empty. As elsewhere, a wrong argument count gives false and a
    // wrong type gives no value.
    const SCase cases[] = {
        {"load_script('scripts/extra.lua')", "true"},   {"load_script('scripts/missing.lua')", "false"},
        {"load_script('scripts/broken.lua')", "false"}, {"load_script('scripts/compiled.lua')", "false"},
        {"load_script('../x')", "false"},               {"load_script('/etc/x')", "false"},
        {"load_script('a:b')", "false"},                {"load_script('')", "false"},
        {"load_script('a', 'b')", "false"},             {"load_script({})", "none"},
    };
    for (const SCase& c : cases) EXPECT_EQ(Eval(c.call), c.result) << c.call;
    EXPECT_EQ(Eval("extra_ran"), "1");
    // The broken and the compiled script are listed although loading them failed, so the list
    // tells which files were found, not which ran. It keeps the order of the calls.
    const std::vector<std::string> included = game->GetScriptMng()->GetIncludedScripts();
    EXPECT_EQ(included, (std::vector<std::string>{"scripts/extra.lua", "scripts/broken.lua", "scripts/compiled.lua"}))
        << "only files that exist are listed";
}

TEST_F(ScriptInterfaceTest, BytecodeIsRefusedOnEveryPath)
{
    WriteFile("scripts/compiled.lua", "\x1bLua\x51");
    EXPECT_FALSE(game->RunScriptFile("scripts/compiled.lua", false));
    EXPECT_FALSE(game->GetScriptMng()->RunString("\x1bLua\x51"));
    // The same bytes written in Lua's decimal escapes: 27 is 0x1b and 81 is 0x51. loadstring
    // returns nil and a message, of which Eval keeps the nil.
    EXPECT_EQ(Eval("loadstring('\\27Lua\\81')"), "nil");
}

TEST_F(ScriptInterfaceTest, AMissingMissionScriptRunsTheErrorScript)
{
    // Both files have to be in place before NewBattle(), because the script is chosen and run
    // while the battle is being set up.
    WriteFile(TactGame::kErrorScript, "error_script_ran = true");
    WriteFile("Game/Scripts/utils.lua",
              "function getGlobalFunctions() return {'init', 'main', 7, {}} end");
    mission.useHackForTactApp = true;  // names the test script, which is missing
    NewBattle();
    EXPECT_EQ(game->scriptFile, TactGame::kErrorScript);
    EXPECT_EQ(Eval("error_script_ran"), "true");
    // The number 7 is taken over as its text and the table is left out, so four entries give three
    // names.
    EXPECT_EQ(game->scriptGlobalFunctions, (std::vector<std::string>{"init", "main", "7"}));
}

TEST_F(ScriptInterfaceTest, RunScriptFileKeepsTheGlobalsWhenAsked)
{
    WriteFile("scripts/change.lua", "kept = 'changed'");
    // save() returns Lua source that sets the global again, here kept = 'before'. For that text to
    // hold the old value it has to be taken before the file runs, and running it afterwards undoes
    // the file's change.
    ASSERT_TRUE(game->GetScriptMng()->RunString("kept = 'before' function save() return \"kept = '\" .. kept .. \"'\" end"));
    EXPECT_TRUE(game->RunScriptFile("scripts/change.lua", true));
    EXPECT_EQ(Eval("kept"), "'before'");
    EXPECT_TRUE(game->RunScriptFile("scripts/change.lua", false));
    EXPECT_EQ(Eval("kept"), "'changed'");
    // The path rule holds for this call too: a path that climbs out of the data is refused,
    // although the rest of it names a file that exists.
    EXPECT_FALSE(game->RunScriptFile("../scripts/change.lua", false));
}

TEST_F(ScriptInterfaceTest, PresentationAndFactionQueries)
{
    std::vector<std::string> shown;
    // The handler holds a reference to the local `shown`, so it has to be removed again before
    // this case ends.
    plat::SetMessageBoxHandler([&](const std::string&, const std::string& text) { shown.push_back(text); });
    setenv("VYX_NO_MESSAGE_BOXES", "0", 1);
    // The last argument 0 keeps a DISPLAY that is already set; the line before uses 1 and
    // overwrites.
    setenv("DISPLAY", ":0", 0);
    mission.SetCharacterPerson("Hero");
    struct SCase {
        const char* call;
        const char* result;
    };
    const SCase cases[] = {
        {"message_box('hello')", "none"},         {"get_character_person()", "'Hero'"},
        {"get_enemy_person()", "''"},             {"get_population('NoSuchFaction')", "-1"},
        {"get_resources('NoSuchFaction')", "-1"}, {"process_tutorial_time('NoSuchWindow', 5)", "false"},
        {"show_objective()", "none"},
    };
    for (const SCase& c : cases) EXPECT_EQ(Eval(c.call), c.result) << c.call;
    // Reached even when a row fails, since EXPECT_EQ records the failure and goes on; an ASSERT in
    // the loop would leave the handler behind.
    plat::SetMessageBoxHandler(nullptr);
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    EXPECT_EQ(shown, std::vector<std::string>{"hello"});
    // show_objective() gives no value, so its effect is read from the game's flag.
    EXPECT_TRUE(game->objectivePending);
}

}  // namespace
