// The battles of the missions the strategic game creates, as the packed
// archive builds them: each map row's objective set up as a new battle
// (map, squads, the mission's script) and checked through the script
// functions the scripts use: the squads on the map, the doors, the marked
// components, items and areas the objective calls for, the objective's
// text; then the script's ends: the enemies beaten win, the squad beaten
// loses.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/perception/VisibleBodyParts.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/state/GameSides.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "TactGameLib/tests/support/ShippedBattleWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

struct SBattle {
    const char* map;
    const char* objective;
    const char* text;  // the objective the script sets
    // Lua expressions true once the battle is set up.
    std::vector<std::string> setUp;
    // The enemy squads, beaten to win.
    std::vector<std::string> enemies;
    // A further expression true once the battle is won (empty: none).
    std::string won;
    // The side the player fights.
    EGameSide enemy = gsFerals;
    // The squads the script brings on later, stage by stage, each beaten in
    // turn.
    std::vector<std::vector<std::string>> later = {};
    // The area a soldier must stand in once the enemies are beaten (empty:
    // none).
    std::string reach = "";
};

const std::vector<SBattle>& Battles()
{
    static const std::vector<SBattle> battles = {
        {"base_outskirts",
         "kill_group",
         "Obj_clear_the_outskirts",
         {"get_units_in_squad('den_ferals') >= 1", "get_units_in_squad('prowlers') == 2",
          "is_squad_in_area('prowlers', 'prowl')", "is_squad_in_area('den_ferals', 'den')",
          "is_squad_in_area('player', 'entry')"},
         {"den_ferals", "prowlers"},
         ""},
        {"humans_base_01",
         "kill_all",
         "Obj_defend_the_base",
         {"is_locked('/store/door')", "is_item_placed(storeItem)", "is_item_in_area(storeItem, 'store_room')",
          "get_units_in_squad('first_wave') == 2", "is_squad_in_area('first_wave', 'attack_north')"},
         {"first_wave"},
         "secondWaveSent and not is_closed('/store/door')"},
        {"humans_base_01", "save_captured", "Obj_hold_the_store", {"is_locked('/store/door')"}, {"first_wave"}, ""},
        {"feral_camp",
         "destroy",
         "Obj_destroy_the_nest",
         {"component_exists('/nest')", "not is_component_destroyed('/nest')", "is_closed('/hut_west/door')",
          "is_squad_in_area('hut_guard', 'hut_west_inside')"},
         {"camp_guards"},
         "is_component_destroyed('/nest') and not is_closed('/hut_west/door')"},
        {"feral_camp",
         "kill_all",
         "Obj_take_the_camp",
         {"is_squad_in_area('camp_guards', 'camp')"},
         {"camp_guards", "hut_guard"},
         ""},
        {"feral_camp", "retreive", "Obj_retrieve_the_find", {"is_item_in_area(find, 'loot')"}, {"camp_guards"}, ""},
        {"veskaran_outpost",
         "capture",
         "Obj_capture_the_officer",
         {"is_locked('/command/door')", "is_in_area(officer, 'officer_post')",
          "is_squad_in_area('outpost_guards', 'guards')"},
         {"outpost_guards"},
         "get_unit_squad(officer) == 'player' and not is_closed('/command/door')"},
        {"feral_pens",
         "save_captured_alien",
         "Obj_free_the_captive",
         {"is_locked('/pen/door')", "is_in_area('captive', 'pen_inside')", "is_squad_in_area('pen_guards', 'guards')"},
         {"pen_guards"},
         "get_unit_squad('captive') == 'player' and not is_locked('/pen/door')"},
        {"aqueduct_station",
         "kill_all",
         "Obj_hold_the_pumps",
         {"get_units_in_squad('attackers') >= 2", "is_squad_in_area('attackers', 'robots_spawn')",
          "is_item_in_area(depotMine, 'depot')", "area_exists('pump')"},
         {"attackers"},
         "",
         gsFerals},
        {"aqueduct_station",
         "kill_all",
         "Obj_hold_the_pumps",
         {"get_units_in_squad('attackers') >= 2", "is_squad_in_area('attackers', 'robots_spawn')",
          "has_usable_weapon('attackers_1')"},
         {"attackers"},
         "",
         gsRobots},
    };
    return battles;
}

// The story's battles, set up as their missions ask.
const std::vector<SBattle>& StoryBattles()
{
    static const std::vector<SBattle> battles = {
        {"gate_excav",
         "kill_all",
         "Obj_take_the_gate",
         {"is_locked('/gate/door')", "get_units_in_squad('diggers') >= 1", "is_squad_in_area('diggers', 'dig')",
          "not sentriesPosted", "is_item_in_area(supplies[1], 'hut_inside')", "has_usable_weapon('diggers_1')"},
         {"diggers"},
         "not is_closed('/gate/door')",
         gsRobots},
        {"gate_excav",
         "kill_all",
         "Obj_hold_the_gate",
         {"not is_closed('/gate/door')", "is_squad_in_area('first_wave', 'gate_inside')"},
         {"first_wave"},
         "secondWaveSent and is_locked('/gate/door')",
         gsFerals},
        {"gate_excav",
         "destroy",
         "Obj_destroy_the_excavator",
         {"component_exists('/excavator')", "is_component_destructible_by_player('/excavator')"},
         {"diggers"},
         "is_component_destroyed('/excavator')",
         gsRobots},
        {"gate_excav",
         "reach",
         "Obj_cross_the_gate",
         {"not is_closed('/gate/door')", "is_squad_in_area('sentries', 'gate_mouth')"},
         {"sentries"},
         "",
         gsFerals,
         {},
         "gate_inside"},
        {"gate_final",
         "destroy",
         "Obj_destroy_the_gate_heart",
         {"component_exists('/gate_heart')", "is_closed('/guardhouse/door')",
          "is_squad_in_area('heart_guards', 'heart')", "get_units_in_squad('guardhouse') <= 0"},
         {"heart_guards"},
         "is_component_destroyed('/gate_heart') and not is_closed('/guardhouse/door') and "
         "get_units_in_squad('guardhouse') >= 1",
         gsFerals,
         {},
         "heart"},
        {"chitan_01",
         "retreive",
         "Obj_take_the_moon_crystal",
         {"is_locked('/vault/door')", "is_item_in_area(crystal, 'vault_inside')", "is_closed('/hangar/door')",
          "is_squad_in_area('vault_guards', 'vault_mouth')", "get_units_in_squad('hangar') <= 0"},
         {"vault_guards"},
         // The hangar's walker comes only against a stronger enemy.
         "not is_closed('/vault/door') and not is_closed('/hangar/door') and "
         "math.max(get_units_in_squad('hangar'), 0) == ExtraUnits(50, 1)",
         gsRobots,
         {},
         "vault_inside"},
        {"chitan_01",
         "reach",
         "Obj_reach_the_descent",
         {"is_squad_in_area('descent_guards', 'descent')", "is_squad_in_area('patrol', 'plain')"},
         {"descent_guards", "patrol"},
         "",
         gsRetExpedition,
         {},
         "descent"},
        {"chitan_02",
         "retreive",
         "Obj_take_the_deep_crystal",
         {"is_item_in_area(crystal, 'crystal')", "is_squad_in_area('diggers', 'diggers')",
          "is_squad_in_area('barricade', 'barricade')", "get_units_in_squad('camp') <= 0"},
         {"diggers"},
         "",
         gsRetExpedition,
         {},
         "crystal"},
        {"beasts-final",
         "kill_all",
         "Obj_storm_the_lair",
         {"is_locked('/hall/door')", "is_closed('/hut_west/door')", "is_closed('/hut_east/door')",
          "component_exists('/brood')", "is_item_in_area(launcher, 'entry')", "get_units_in_squad('yard_guards') >= 2",
          "get_units_in_squad('hut_west') <= 0"},
         {"yard_guards"},
         "is_component_destroyed('/brood') and not is_closed('/hall/door')",
         gsFerals,
         {{"hut_west", "hut_east", "tunnel_pack"}, {"hall_guards"}},
         "brood_side"},
        {"beasts-final",
         "kill_one",
         "Obj_kill_the_alpha",
         {"is_locked('/hall/door')"},
         {"yard_guards"},
         "is_dead('hall_guards_1') or get_inactive_units_in_squad('hall_guards') > 0",
         gsFerals,
         {{"hut_west", "hut_east", "tunnel_pack"}, {"hall_guards"}}},
    };
    return battles;
}

// Every battle of the missions and of the story.
std::vector<SBattle> EveryBattle()
{
    std::vector<SBattle> every = Battles();
    every.insert(every.end(), StoryBattles().begin(), StoryBattles().end());
    return every;
}

class MissionBattles : public scene_test::ShippedBattleWorld {
protected:
    void SetUp() override
    {
        ShippedBattleWorld::SetUp();
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
    }
    void TearDown() override
    {
        game.reset();
        barracks.reset();
        items.reset();
        CBasicAnimSystem::Destroy();
        ShippedBattleWorld::TearDown();
    }
    // The battle of `battle` set up as a new one starts; on a map fought
    // after a first battle elsewhere, its second battle unless `firstBattle`.
    void SetUpBattle(const SBattle& battle, bool firstBattle = false)
    {
        game.reset();
        barracks = std::make_unique<CBarracks>();
        mission = CMission();
        const CMapList& maps = *GetMapList();
        const int map = maps.FindIndex(battle.map);
        ASSERT_GE(map, 0) << battle.map;
        const int objective = GetObjectiveTypeList()->FindIndex(battle.objective);
        std::vector<int> positions;
        maps.GetItem(map)->FindObjectives(positions, objective);
        ASSERT_FALSE(positions.empty()) << battle.map << " offers " << battle.objective;
        mission.SetMapIndex(map);
        mission.SetMapObjectiveIndex(positions.front());
        // A map fought after a first battle elsewhere is set up as its
        // second battle.
        mission.firstPhasePassed = maps.GetItem(map)->hasprevious && !firstBattle;
        mission.SetObjectiveTypeIndex(objective);
        mission.attacker = battle.enemy;
        mission.defender = gsHuman;
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->SetUpSavedBattle();
        game->StartScript();
    }
    std::string Eval(const std::string& expression)
    {
        ScriptManager& scripts = *game->GetScriptMng();
        if (!scripts.RunString("result = tostring(" + expression + ")")) return "error";
        lua_State* L = scripts.GetState();
        lua_getglobal(L, "result");
        std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return result;
    }
    // Every unit of `squad` put out of the fight: the scripts name a
    // squad's units after it, the crew they call up "crew_<n>".
    void Beat(const std::string& squad, const std::string& units = "")
    {
        ASSERT_EQ(Eval("get_units_in_squad('" + squad + "') > 0"), "true") << squad;
        const std::string prefix = units.empty() ? squad : units;
        game->GetScriptMng()->RunString("for i = 1, 8 do hit_unit('" + prefix + "_' .. i, 1000, 0, 0) end");
        EXPECT_EQ(Eval("get_inactive_units_in_squad('" + squad + "') == get_units_in_squad('" + squad + "')"), "true")
            << squad;
    }
    void RunMain() { ASSERT_TRUE(game->GetScriptMng()->CallGlobal("main", 0)); }

    // The game's options: the scripts load what they share from the folder
    // of mission scripts they name.
    ConfigFile optionTree;
    CGameOptions options{nullptr, &optionTree};
    // The campaign's units, which the battle's units are made of, and the
    // items they carry.
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CBarracks> barracks;
};

TEST_F(MissionBattles, EachMissionSetsItsBattleUpOnItsOwnMap)
{
    for (const SBattle& battle : EveryBattle()) {
        SCOPED_TRACE(std::string(battle.map) + " " + battle.objective);
        SetUpBattle(battle);
        ASSERT_NE(game->GetFieldMng(), nullptr);
        EXPECT_STREQ(mission.additionalObjective.CStr(), battle.text) << "the script's init ran to its end";
        EXPECT_EQ(Eval("get_units_in_squad('player') > 0"), "true") << "the squad called up";
        EXPECT_NE(Eval("get_enemy_side()"), "") << "the mission's enemy";
        EXPECT_EQ(Eval("is_squad_in_area('player', 'entry')"), "true") << "and come in at the entry";
        for (const std::string& check : battle.setUp) EXPECT_EQ(Eval(check), "true") << check;
    }
}

TEST_F(MissionBattles, EachBattleIsWonWhenItsEnemiesAreBeatenAndLostWithTheSquad)
{
    for (const SBattle& battle : EveryBattle()) {
        SCOPED_TRACE(std::string(battle.map) + " " + battle.objective);
        SetUpBattle(battle);
        RunMain();
        EXPECT_FALSE(game->victoryRequest || game->defeatRequest) << "nothing decided at the start";
        for (const std::string& squad : battle.enemies) Beat(squad);
        // A second wave comes once the first is beaten.
        RunMain();
        if (Eval("secondWaveSent") == "true") {
            Beat("second_wave");
            RunMain();
        }
        for (const std::vector<std::string>& stage : battle.later) {
            EXPECT_FALSE(game->victoryRequest) << "not won before its last stage";
            for (const std::string& squad : stage) Beat(squad);
            RunMain();
        }
        if (!battle.reach.empty()) {
            EXPECT_FALSE(game->victoryRequest) << "not won before a soldier stands in " << battle.reach;
            EXPECT_EQ(Eval("unplace_unit('crew_1') and place_unit('crew_1', '" + battle.reach + "')"), "true");
            RunMain();
        }
        RunMain();
        EXPECT_TRUE(game->victoryRequest) << "won";
        EXPECT_FALSE(game->defeatRequest);
        EXPECT_TRUE(mission.victory);
        if (!battle.won.empty()) {
            EXPECT_EQ(Eval(battle.won), "true") << battle.won;
        }

        SetUpBattle(battle);
        Beat("player", "crew");
        RunMain();
        EXPECT_TRUE(game->defeatRequest) << "lost with the squad";
        EXPECT_FALSE(game->victoryRequest);
        EXPECT_FALSE(mission.victory);
    }
}

// The ground of every area a battle names answers a pick from above at the
// height of its fields, as the cursor's pick meets it: a player points at
// the floor of a marked place to send his men there, and where the scene
// holds no ground the click finds no field and offers no move.
TEST_F(MissionBattles, EveryAreasGroundAnswersAPickAtItsFieldsHeight)
{
    constexpr float kAbove = 400.0f, kReach = 30.0f;
    for (const SBattle& battle : EveryBattle()) {
        SCOPED_TRACE(std::string(battle.map) + " " + battle.objective);
        SetUpBattle(battle);
        const FieldMng& grid = *game->GetFieldMng();
        const TactScene& scene = *TactGame::GetTactScene();
        const AreasManager& areas = *TactGame::GetAreasMng();
        for (int a = 0; a < areas.GetAreaCount(); ++a) {
            const CArea* area = areas.GetAreaAt(a);
            int missed = 0;
            jrx::SVec3 first{0.0f, 0.0f, 0.0f};
            for (const SFieldId& id : area ? area->GetFieldIds() : std::vector<SFieldId>()) {
                const jrx::SVec3 at = grid.GetFieldPositionById(id);
                SCollisionHit hit;
                const bool met =
                    scene.RayCast({at.x, at.y, at.z + kAbove}, {at.x, at.y, at.z - kAbove}, hit, grid.RayClasses(), 0);
                if (met && hit.point.z <= at.z + kReach) continue;
                if (missed++ == 0) first = at;
            }
            EXPECT_EQ(missed, 0) << "fields of area " << a << " (" << (area ? area->GetFieldIds().size() : 0)
                                 << " fields) where a pick from above meets no ground, the first at " << first.x << ", "
                                 << first.y << ", " << first.z;
        }
    }
}

// A mission fought on two maps fights its first battle on the first map
// with that map's "reach" objective and its script, and the second on its
// own map with its own.
TEST_F(MissionBattles, EachBattleOfATwoBattleMissionRunsItsOwnScript)
{
    const struct {
        const char* map;
        const char* objective;
        const char* firstMap;
        const char* firstText;
        const char* secondText;
    } missions[] = {
        {"gate_final", "destroy", "gate_excav", "Obj_cross_the_gate", "Obj_destroy_the_gate_heart"},
        {"chitan_02", "retreive", "chitan_01", "Obj_reach_the_descent", "Obj_take_the_deep_crystal"},
    };
    for (const auto& m : missions) {
        SCOPED_TRACE(m.map);
        const SBattle battle = {m.map, m.objective, "", {}, {}, ""};
        for (const bool first : {true, false}) {
            SetUpBattle(battle, first);
            EXPECT_STREQ(mission.GetCurrentMap()->name.CStr(), first ? m.firstMap : m.map);
            EXPECT_EQ(Eval("get_objective()"), first ? "reach" : m.objective);
            EXPECT_STREQ(mission.additionalObjective.CStr(), first ? m.firstText : m.secondText);
        }
    }
}

// The aqueduct is lost to an attacker that stands at the pumps in action a
// while, not to one lying there knocked out: the squad that stunned the
// last walker at the pumps has kept them, and shoots it down at leisure.
TEST_F(MissionBattles, TheAqueductsPumpsAreHeldOnlyByAnAttackerInAction)
{
    // Script runs an attacker may stand at the pumps for, ample for the
    // script's hold, which the test does not restate.
    constexpr int kRuns = 200;
    struct {
        const char* name;
        const char* knockOut;  // the attacker's damage at the pumps
        bool lost;
    } cases[] = {
        {"standing", "", true},
        {"stunned", "hit_unit('attackers_1', 0, 0, 100000)", false},
        {"down", "hit_unit('attackers_1', 0, get_full_hp('attackers_1') + 1, 0)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpBattle(Battles().back());
        ASSERT_EQ(Eval("unplace_unit('attackers_1') and place_unit('attackers_1', 'pump')"), "true");
        ASSERT_EQ(Eval("is_in_area('attackers_1', 'pump')"), "true");
        if (*c.knockOut) {
            ASSERT_TRUE(game->GetScriptMng()->RunString(c.knockOut));
        }
        EXPECT_EQ(Eval("is_dead('attackers_1')"), "false");
        for (int run = 0; run < kRuns && !game->defeatRequest && !game->victoryRequest; ++run) RunMain();
        EXPECT_EQ(game->defeatRequest, c.lost);
        EXPECT_FALSE(game->victoryRequest) << "the other attackers still stand";
    }
}

// The robots' walkers stand on their feet: the skeleton's root, which the
// battle stands on the ground, lies between the feet, so the hull, its head
// and its gun pods stand as high as they were made (a root in the hull sank
// the walker into swelling ground, out of every sight). Each carries the
// six points the squad's sights and shots look for, and a soldier near one
// sees it and has it in his sights as he has a raider.
TEST_F(MissionBattles, TheRobotsWalkersAreSeenAndExposedAsSoldiersAre)
{
    SetUpBattle(Battles().back());
    ASSERT_EQ(mission.attacker, gsRobots);
    const CVYXUnit* attacker = game->GetUnitMng()->FindUnit("attackers_1")->GetVYXUnit();
    ASSERT_NE(attacker, nullptr);
    EXPECT_STREQ(attacker->GetSubRace()->name.CStr(), "RobotWalking") << "the robots send their walkers";

    SetUpBattle(Battles().front());
    ASSERT_TRUE(game->GetScriptMng()->RunString(
        "create_squad('walkers', 'robots'); set_relationship('player', 'robots', 'enemy');"
        "create_unit_by_enemy_unit('Walker', 'walkers', 'walker');"
        "create_unit_by_enemy_unit('Raider', 'walkers', 'raider')"));
    EXPECT_EQ(Eval("has_usable_weapon('walker')"), "true") << "the walker's gun mount holds a loaded rifle";
    UnitMng& units = *game->GetUnitMng();
    TactUnit* soldier = units.FindUnit("crew_1");
    ASSERT_NE(soldier, nullptr);
    const SFieldId at = soldier->GetFieldId();
    for (const char* name : {"walker", "raider"}) {
        SCOPED_TRACE(name);
        TactUnit* unit = units.FindUnit(name);
        ASSERT_NE(unit, nullptr);
        // A few cells before the soldier, on the first field that takes it.
        const jrx::SVec3 ahead = DirectionVector(soldier->GetDirection());
        bool placed = false;
        for (int d = 3; d <= 8 && !placed; ++d)
            placed = unit->Place(
                SFieldId{at.x + int(std::lround(ahead.x * float(d))), at.y + int(std::lround(ahead.y * float(d))), 0},
                4, false, false);
        ASSERT_TRUE(placed);
        unit->UpdateAnimation();
        const CUnitModel* model = unit->GetModel();
        ASSERT_NE(model, nullptr);
        for (int part = 0; part < CUnitModel::kPartCount; ++part)
            EXPECT_GE(model->GetPartIndex(static_cast<CUnitModel::EPart>(part)), 0)
                << CUnitModel::kPartHelpers[size_t(part)];
        const float ground = unit->GetFieldPosition().z;
        jrx::SVec3 body{0.0f, 0.0f, 0.0f};
        model->GetHelperPosition(CUnitModel::kPartHelpers[CUnitModel::kBody], body);
        EXPECT_GT(body.z - ground, 50.0f) << "the body stands over the ground";
        EXPECT_GT(unit->GetEyesPosition().z, body.z) << "and the eyes over the body";
        EXPECT_EQ(VisibleBodyParts(soldier->GetEyesPosition(), unit), 0x3F) << "every part in the soldier's sight";
        EXPECT_GT(unit->GetParams()->GetExposure(soldier->id, -1, -1), 0.9f);
    }
    game->GetVisibilityMng()->StartOver();
    EXPECT_TRUE(units.FindUnit("walker")->GetVisMng()->IsSeenByUnit(soldier->id));
    EXPECT_TRUE(units.FindUnit("walker")->GetVisMng()->IsSeenByPlayer());
}

}  // namespace
