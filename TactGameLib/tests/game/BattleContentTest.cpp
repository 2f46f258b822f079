// The project's own battle content in the build's packed "GameData.vfs":
// every file a battle map names is there with the map's side files, every
// mission script defines what the battle calls, and the names and
// constants the battle looks up resolve to playable values.
#include <gtest/gtest.h>

#include <algorithm>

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
    // The lines of `text` that quote something: a prebuilt scene's octree
    // makes its file too long for the regular expressions to walk whole.
    static std::string QuotedLines(const std::string& text)
    {
        std::string lines;
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            if (std::find(text.begin() + long(at), text.begin() + long(end), '"') != text.begin() + long(end))
                lines.append(text, at, end - at).append("\n");
            at = end + 1;
        }
        return lines;
    }
    // The maps the battles are fought on: the rows that name a configuration.
    std::vector<const SubMap*> BattleMaps() const
    {
        std::vector<const SubMap*> maps;
        for (const SubMap& map : data->map.list)
            if (map.configfile.GetLength() != 0) maps.push_back(&map);
        return maps;
    }
    // The battle's load_script: runs a further file of the folder of
    // mission scripts in the same state.
    static int LoadScript(lua_State* L)
    {
        auto* manager = static_cast<ScriptManager*>(lua_touserdata(L, lua_upvalueindex(1)));
        lua_pushboolean(
            L, lua_isstring(L, 1) && manager->RunFile(std::string("Game/Scripts/Tactical/") + lua_tostring(L, 1)));
        return 1;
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
    int prebuilt = 0;
    for (const SubMap* map : BattleMaps()) {
        const std::string config = map->configfile.CStr();
        ASSERT_TRUE(Exists(config)) << config;
        const std::string text = Read(config);
        const std::string stem = config.substr(0, config.rfind('.'));
        const std::string name = stem.substr(stem.rfind('/') + 1);
        // A scene configuration keeps its side files in a folder of its
        // name, a components configuration beside it.
        const bool scene = text.rfind("SCENE_CONFIG_FILE", 0) == 0;
        prebuilt += scene;
        const std::string sides = scene ? stem + "/" + name : stem;
        for (const char* side : {".arm", ".inf", ".tga"}) EXPECT_TRUE(Exists(sides + side)) << sides + side;
        // Every quoted file name: models, dummies, collisions, sky boxes,
        // sounds, effects, the destructible parts' looks; a prebuilt
        // scene's files and the collision trees its scene names.
        const std::regex quoted("\"([^\"]+/[^\"/]+)\"");
        int files = 0;
        std::string named = text;
        if (scene) named += QuotedLines(Read(stem + "/" + name + ".scn"));
        for (std::sregex_iterator it(named.begin(), named.end(), quoted), end; it != end; ++it, ++files)
            EXPECT_TRUE(Exists((*it)[1])) << config << " names " << (*it)[1];
        EXPECT_GT(files, scene ? 4 : 10) << config;
        if (scene) {
            const std::regex tree("\"([^\"]+\\.bspt)\"");
            int trees = 0;
            for (std::sregex_iterator it(named.begin(), named.end(), tree), end; it != end; ++it, ++trees)
                EXPECT_TRUE(Exists("Game/Maps/" + name + "/" + std::string((*it)[1]))) << (*it)[1];
            EXPECT_GT(trees, 0) << "the pieces' collision trees";
        }
    }
    EXPECT_GT(prebuilt, 0) << "a map ships as a scene configuration";
    for (const char* derived : {"house_floor0_bsp.txt", "house_floor1_bsp.txt"})
        EXPECT_TRUE(Exists(std::string("Game/Maps/Excavation/") + derived)) << "the dummies' collision files";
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
        // The scripts run what they share as the battle's load_script does.
        lua_pushlightuserdata(L, &manager);
        lua_pushcclosure(L, &LoadScript, 1);
        lua_setglobal(L, "load_script");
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

// The place purposes and objectives of the missions the strategic game
// creates: a side's attack on one of the player's places (the purposes a
// station gives, the defence's objectives), the aqueduct's, the clean-up
// around the main base, the player's attacks on the other sides' bases
// (the attack's objectives), the rescue, the capture and the robots' search
// of the excavations, the ferals' attacks on the gates the player holds and
// the player's on theirs, and the attacks on the ferals' main base. Each
// finds maps made for it, or for a purpose that stands in for it, and every
// map it can find is packed with the script its objective names.
TEST_F(BattleContent, EveryMapAMissionCanPickIsPackedWithItsScript)
{
    struct SMissions {
        std::vector<const char*> purposes;
        std::vector<const char*> objectives;
    };
    const SMissions missions[] = {
        {{"HumanMainBase", "HumanAquaduct", "HumanMine", "HumanTerraformBase", "HumanMilitaryBase", "HumanExcavations",
          "HumanBaseUnderConstruction"},
         {"kill_all", "kill_group", "save_captured"}},
        {{"VeskaranBase", "VeskaranMainBase", "VorekanRebelBase", "VorekanAvengeBase", "FeralMilitary",
          "FeralScientific"},
         {"kill_all", "kill_one", "kill_group", "capture", "destroy", "retreive"}},
        {{"FeralScientific"}, {"save_captured_alien"}},
        {{"UncoveredExcavations"}, {"retreive"}},
        {{"GateExcav"}, {"kill_all"}},
        {{"Gate"}, {"destroy"}},
        {{"FeralMain"}, {"kill_all", "kill_one"}},
    };
    const CPlacePurposeTypeList& purposes = data->placepurposestype;
    for (const SMissions& kind : missions)
        for (const char* purpose : kind.purposes)
            for (const char* objective : kind.objectives) {
                SCOPED_TRACE(std::string(purpose) + " " + objective);
                const int purposeIndex = purposes.Find(purpose);
                const int objectiveIndex = data->objectivetype.FindIndex(objective);
                ASSERT_GE(purposeIndex, 0);
                ASSERT_GE(objectiveIndex, 0);
                std::vector<int> maps;
                std::vector<float> sanctions;
                data->map.CollectMapsForObjective(maps, sanctions, objectiveIndex, purposeIndex);
                EXPECT_FALSE(maps.empty()) << "a map to fight on";
                for (const int index : maps) {
                    const SubMap& map = *data->map.GetItem(index);
                    EXPECT_TRUE(Exists(map.configfile.CStr())) << map.name.CStr() << ": its map is packed";
                    std::vector<int> positions;
                    map.FindObjectives(positions, objectiveIndex);
                    for (const int position : positions) {
                        const std::string script = map.ListOfObjectivetype[size_t(position)].scriptfile.CStr();
                        EXPECT_TRUE(Exists(script)) << map.name.CStr() << " runs " << script;
                    }
                }
            }
}

// The maps the story names for its missions (the first gate, the main
// gate, the moons, the ferals' main base): each is packed with the script
// of its first objective, the one the story's missions name, and a map
// fought after a first battle elsewhere finds that battle's "reach"
// objective with its script on the first map.
TEST_F(BattleContent, EveryStoryMapIsPackedWithTheBattlesItsMissionsFight)
{
    const CMapList& maps = data->map;
    for (const char* name : {"gate_excav", "gate_final", "chitan_01", "chitan_02", "beasts-final"}) {
        SCOPED_TRACE(name);
        const SubMap* map = maps.GetItem(maps.FindIndex(name));
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(Exists(map->configfile.CStr())) << map->configfile.CStr();
        ASSERT_FALSE(map->ListOfObjectivetype.empty());
        EXPECT_TRUE(Exists(map->ListOfObjectivetype.front().scriptfile.CStr()));
        if (!map->hasprevious) continue;
        const SubMap* first = maps.GetItem(map->previousmapIndex);
        ASSERT_NE(first, nullptr);
        std::vector<int> reach;
        first->FindObjectives(reach, data->objectivetype.FindIndex("reach"));
        ASSERT_FALSE(reach.empty()) << first->name.CStr() << " offers the way on";
        EXPECT_TRUE(Exists(first->ListOfObjectivetype[size_t(reach.front())].scriptfile.CStr()));
    }
}

}  // namespace
