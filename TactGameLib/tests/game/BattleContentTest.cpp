// The project's own battle content in the build's packed "GameData.vfs":
// every file a battle map names is there with the map's side files, every
// mission script defines what the battle calls, and the names and
// constants the battle looks up resolve to playable values.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/tests/database/ShippedDatabase.h"

namespace {

class BattleContent : public dbtest::ShippedDatabase {
protected:
    void SetUp() override
    {
        ShippedDatabase::SetUp();
        ASSERT_EQ(data->LoadAll(), 0);
    }

    bool Exists(const std::string& path) { return archive.FileExists(path.c_str()) != 0; }
    std::string Read(const std::string& path)
    {
        std::string text;
        const int handle = archive.Open(path.c_str(), tvk::fmRead, 1);
        char buffer[4096];
        for (int read; handle >= 0 && (read = archive.Read(handle, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(read));
        if (handle >= 0) archive.Close(handle);
        return text;
    }
    // The maps the battles are fought on: the rows that name a configuration.
    std::vector<const SubMap*> BattleMaps() const
    {
        std::vector<const SubMap*> maps;
        for (const SubMap& map : data->map.list)
            if (map.configfile.GetLength() != 0) maps.push_back(&map);
        return maps;
    }
    // A boolean global of the script state.
    static bool IsFunction(lua_State* L, const char* name)
    {
        lua_getglobal(L, name);
        const bool function = lua_isfunction(L, -1);
        lua_pop(L, 1);
        return function;
    }
};

TEST_F(BattleContent, EveryFileOfABattleMapIsPacked)
{
    ASSERT_FALSE(BattleMaps().empty());
    for (const SubMap* map : BattleMaps()) {
        const std::string config = map->configfile.CStr();
        ASSERT_TRUE(Exists(config)) << config;
        // A components configuration keeps its side files beside it.
        const std::string stem = config.substr(0, config.rfind('.'));
        for (const char* side : {".arm", ".inf", ".tga"}) EXPECT_TRUE(Exists(stem + side)) << stem + side;
        // Every quoted file name: models, dummies, collisions, sky boxes,
        // sounds, effects, the destructible parts' looks.
        const std::string text = Read(config);
        const std::regex quoted("\"([^\"]+/[^\"]+)\"");
        int files = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it, ++files)
            EXPECT_TRUE(Exists((*it)[1])) << config << " names " << (*it)[1];
        EXPECT_GT(files, 10) << config;
        for (const char* derived : {"house_floor0_bsp.txt", "house_floor1_bsp.txt"})
            EXPECT_TRUE(Exists(std::string("Game/Maps/Excavation/") + derived)) << "the dummies' collision files";
    }
}

TEST_F(BattleContent, EveryMissionScriptDefinesWhatTheBattleCalls)
{
    std::set<std::string> scripts = {TactGame::kErrorScript, TactGame::kTestScript};
    for (const SubMap* map : BattleMaps())
        for (const SObjective& objective : map->ListOfObjectivetype) {
            EXPECT_NE(objective.scriptfile.GetLength(), 0u) << map->name.CStr() << " has an objective without a script";
            if (objective.scriptfile.GetLength() != 0) scripts.insert(objective.scriptfile.CStr());
        }
    for (const std::string& script : scripts) {
        ScriptManager manager;
        manager.Open();
        lua_State* L = manager.GetState();
        ASSERT_TRUE(manager.RunFile(script)) << script;
        for (const char* name : {"init", "main", "getGlobalFunctions", "save"})
            EXPECT_TRUE(IsFunction(L, name)) << script << " lacks " << name;
        std::vector<std::string> functions;
        manager.GetGlobalFunctions(functions);
        EXPECT_NE(std::find(functions.begin(), functions.end(), "main"), functions.end()) << script;
    }
}

// "save" writes the script's own globals as plain assignments that set
// them again in a fresh state; functions and the libraries stay out.
TEST_F(BattleContent, TheSavedGlobalsSetTheScriptsValuesAgain)
{
    ScriptManager manager;
    manager.Open();
    ASSERT_TRUE(
        manager.RunString("battleDecided = true; count = 3; name = 'a \"b\"\\n'; marks = {1, 2, x = 'y'}; "
                          "function helper() end"));
    manager.SaveGlobals();
    const std::string saved = manager.GetSavedGlobals();
    EXPECT_EQ(saved.find("helper"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("string ="), std::string::npos) << saved;
    ScriptManager fresh;
    fresh.Open();
    ASSERT_TRUE(fresh.RunString(saved)) << saved;
    ASSERT_TRUE(
        fresh.RunString("ok = battleDecided == true and count == 3 and name == 'a \"b\"\\n' and "
                        "marks[2] == 2 and marks.x == 'y'"));
    lua_getglobal(fresh.GetState(), "ok");
    EXPECT_TRUE(lua_toboolean(fresh.GetState(), -1)) << saved;
    lua_pop(fresh.GetState(), 1);
}

TEST_F(BattleContent, TheNamesAndConstantsOfTheBattleResolve)
{
    const CSharedData& d = *data;
    // Divided by or truncated: at least 1.
    for (const char* name :
         {"DEFAULT_GAME_SPEED", "DEFAULT_STEP_TIME", "DEFAULT_CROSS_STEP_TIME", "detectionInertia"}) {
        const auto* constant = d.constants.Find(name);
        ASSERT_NE(constant, nullptr) << name;
        EXPECT_GE(constant->value, 1.0f) << name;
    }
    ASSERT_NE(d.constants.Find("MinZoomDistance"), nullptr);
    ASSERT_NE(d.constants.Find("MaxZoomDistance"), nullptr);
    EXPECT_LT(d.constants.Find("MinZoomDistance")->value, d.constants.Find("MaxZoomDistance")->value);
    EXPECT_EQ(Read(CameraMng::kCameraFile).substr(0, 6), "CAMERA") << "the battle cameras' start view";
    for (const char* graphic : {"3DAreaMark", "3DTacticalCursor"}) {
        const std::string& file = d.pGraphic.GetFile(graphic);
        EXPECT_FALSE(file.empty()) << graphic;
        EXPECT_TRUE(Exists(file)) << graphic << " " << file;
    }
    const SubItemTemplate* rifle = d.itemTemplate.Find(TactGame::kComputerRifle);
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(rifle->weapon, nullptr) << "the computer's rifle is a weapon";
    for (const char* unit : {"FeralGuard", "FeralScout"}) EXPECT_GE(d.enemyunit.FindIndex(unit), 0) << unit;
    const SubSquad* guard = d.squad.Find("ExcavationGuard");
    ASSERT_NE(guard, nullptr);
    EXPECT_GE(d.squadtype.FindIndex("Guard"), 0);
    EXPECT_GE(d.faction.FindIndex("Feral"), 0);
    for (const char* sound : {"Sound/environment/ItemUniversal.wav", "Sound/environment/OpenDoorUniversal.wav",
                              "Sound/environment/CloseDoorUniversal.wav"})
        EXPECT_EQ(Read(sound).substr(0, 4), "RIFF") << sound;
    // The event types the battle's phases and checks log.
    const std::string events = Read(TactGame::kEventTypesFile);
    for (const char* type : {"UNIT_DEATH", "UNIT_FRIEND_DEATH", "UNIT_SUIT_DAMAGED", "UNIT_ATTACK_NO_AMMO",
                             "UNIT_ATTACK_CANNOT_SEE", "UNIT_ATTACK_TARGET_DEATH"})
        EXPECT_NE(events.find(std::string("NAME \"") + type + "\""), std::string::npos) << type;
}

// The opening battle's verdict over the states its squads can be in: the
// squad functions stand in as a table of units per squad, each "placed",
// "down" (alive, out of action), "stunned" (alive, still in action) or
// "dead", so the cases say which states end the fight.
TEST_F(BattleContent, TheExcavationIsDecidedOnceASideIsDownOrDead)
{
    constexpr const char* kSquadFunctions = R"(
      verdict = 'open'
      local function count(name, test)
        local n = 0
        for _, state in ipairs(squads[name] or {}) do if test(state) then n = n + 1 end end
        return n
      end
      function is_squad_dead(name) return count(name, function(s) return s ~= 'dead' end) == 0 end
      function get_units_in_squad(name) return #(squads[name] or {}) end
      function get_inactive_units_in_squad(name)
        return count(name, function(s) return s == 'down' or s == 'dead' end)
      end
      function set_objective_status() end
      function victory() verdict = 'victory' end
      function defeat() verdict = 'defeat' end)";
    const struct {
        const char* squads;
        const char* verdict;
    } cases[] = {
        {"player = {'placed'}, ferals = {'placed', 'dead'}, feral_scouts = {'dead'}", "open"},
        {"player = {'placed'}, ferals = {'dead', 'dead'}, feral_scouts = {'dead', 'dead'}", "victory"},
        {"player = {'placed'}, ferals = {'down', 'dead'}, feral_scouts = {'down', 'down'}", "victory"},
        {"player = {'placed'}, ferals = {'down', 'stunned'}, feral_scouts = {'dead'}", "open"},
        {"player = {'placed'}, ferals = {'dead'}, feral_scouts = {}", "victory"},
        {"player = {'down', 'dead'}, ferals = {'placed'}, feral_scouts = {'placed'}", "defeat"},
        {"player = {'dead', 'stunned'}, ferals = {'dead'}, feral_scouts = {'dead'}", "victory"},
        {"player = {'down'}, ferals = {'down'}, feral_scouts = {'down'}", "defeat"},
    };
    for (const auto& c : cases) {
        ScriptManager manager;
        manager.Open();
        ASSERT_TRUE(manager.RunFile("Game/Scripts/Tactical/Excavation.lua"));
        ASSERT_TRUE(manager.RunString(kSquadFunctions));
        ASSERT_TRUE(manager.RunString(std::string("squads = {") + c.squads + "}"));
        // A decided battle stays decided: the second call changes nothing.
        for (int call = 0; call < 2; ++call) ASSERT_TRUE(manager.CallGlobal("main", 0)) << c.squads;
        lua_getglobal(manager.GetState(), "verdict");
        EXPECT_STREQ(lua_tostring(manager.GetState(), -1), c.verdict) << c.squads;
        lua_pop(manager.GetState(), 1);
    }
}

}  // namespace
