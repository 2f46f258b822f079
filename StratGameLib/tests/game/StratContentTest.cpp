// The strategic content of the build's packed "GameData.vfs": every name the
// strategic game looks up is there, the scripts define every function the
// game calls and run a new campaign without a report, and a campaign still
// starts and plays a day with any one strategic file missing or cut short.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/people/StoryRoles.h"
#include "StratGameLib/script/StratScripts.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "lua_utils/lua_utils.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace strat_test {
namespace {

// The story triggers the strategic game fires; each also names the story
// entity it activates.
const char* const kStratContentTriggers[] = {
    "AfterRebelAlliance", "AnyVorekanCorpse", "BothMoons", "ExpeditionArrives", "ExpeditionArrivesPeace",
    "ExpeditionArrivesWar", "ExpeditionDiplomacy", "FeralWeaponStocked", "FirstAlienCapture", "FirstAlienCorpse",
    "FirstFeralCorpse", "FirstGateOpened", "FirstMoon", "FirstNonRobotBaseAttack", "FirstRobotAttackAqueduct",
    "FirstShipArrival", "HumanRobotControlled", "MoonTravelRequest", "OneVeskaranArtifact", "OpenArmorTerraformation",
    "OrinContact", "OrinVictory", "RebelsNeighbour", "ReturnFromMainGate", "ReturnFromMainGate3d", "SecondShipArrival",
    "SkarnIntroSeen", "SkarnianMaterialAvailable", "SkarnianPeopleAvailable", "StoneVortexObservation",
    "SuccessfulMoonMissions", "TerraformAdvMine", "TerraformFinalMission", "TerraformForWaterCondens",
    "TerraformWarDeclared", "TwoExcavations", "TwoVeskaranArtifacts", "VeskaranPeace", "VeskaranTerraform",
    "VeskaransArrive", "VeskaransArrivePeace", "VeskaransArriveWas", "VeskaransDiplomacy", "VorekanRebelInterrogation",
    "VorekanTech1Prereq", "VorekanTech2Prereq", "VorekanTechnologyLoot", "WeekAfterFerals", "WindVortexObservation",
    "ZealotContact", "ZealotNotShare", "ZealotTechnology",
    // the captures of the capture missions
    "VeskaranSoldierCaptive", "VeskaranCommanderCaptive", "FeralSoldierCaptive", "FeralAlchemistCaptive",
    "FeralShamanCapture", "FeralMatriarchCaptive", "FeralCommanderCaptive", "ExpeditionSoldierCaptive",
    "ExpeditionLeaderCaptive", "RebelSoldierCaptive", "RebelLeaderCaptive",
    // the story steps the fractions listen for
    "FeralsArrivesForce", "ExcavationReturn", "SkarnIntro", "SkarnianMaterialSent", "SkarnianMaterialArrived",
    "SkarnianPeopleArrived", "RobotsAttackAquaduct", "SkarnContact"};

// Story entities the game tests that no trigger of its own fires.
const char* const kEntities[] = {"Communication",
                                 "CampaignStart",
                                 "ZealotShare",
                                 "T_EmpoweredVYX",
                                 "T_MoonDataAnalysis",
                                 "T_SpokenVeskaranLanguage",
                                 "T_VeskaranfriendlyTerraforming",
                                 "T_VorekanTechnologies2"};

const char* const kTechnologies[] = {"T_CrystalMining",
                                     "T_EMPrincipes",
                                     "T_EmpoweredVYX",
                                     "T_HyperspaceGatesTheory",
                                     "T_MoonDataAnalysis",
                                     "T_NobleMetalMining",
                                     "T_SpokenVeskaranLanguage",
                                     "T_VeskaranPlanetology",
                                     "T_VeskaranfriendlyTerraforming",
                                     "T_VorekanEnergySources",
                                     "T_VorekanExpeditionSoldierInterrogation",
                                     "T_VorekanRebelSoldierInterrogation",
                                     "T_VorekanTechnologies2"};

const char* const kStratContentBuildings[] = {"Cupola",
                                              "Living",
                                              "Lab",
                                              "Workshop",
                                              "Ward",
                                              "Hospital",
                                              "Bay-c",
                                              "Bay-s",
                                              "Bay-t",
                                              "Training-m",
                                              "Training-s",
                                              "Training-t",
                                              "Aqua",
                                              "CisternAquaUpgrade",
                                              "DirectGainAquaUpgrade",
                                              "Power",
                                              "FossilePowerUpgrade",
                                              "AlienPowerUpgrade",
                                              "StoreFuel",
                                              "StoreMetal",
                                              "StoreMedical",
                                              "Communication",
                                              "MonumentCentre"};

// The items the story and the missions name.
const char* const kStoryItems[] = {"VeskaranArtifact1", "VeskaranArtifact2", "VeskaranArtifact3",
                                   "FeralArtifact1",    "VeskaranxCrystal1", "VeskaranxCrystal2"};

// The advisor's speech of every event the messages report.
const char* const kAdvisorSpeeches[] = {
    "AdvisorBuildingFinished",  "AdvisorDiplomacyApproach",   "AdvisorHealFinished",
    "AdvisorLevelMilitary",     "AdvisorLevelScience",        "AdvisorLevelTechnical",
    "AdvisorMaterialDecrease",  "AdvisorMaterialIncrease",    "AdvisorMissionAttackNew",
    "AdvisorMissionDefendNew",  "AdvisorMissionSpecialEnd",   "AdvisorMissionSpecialNew",
    "AdvisorPossibleRequest",   "AdvisorProductionAvailable", "AdvisorProductionFinished",
    "AdvisorStationFinished",   "AdvisorStationUpgraded",     "AdvisorTeamMemberNew",
    "AdvisorTeamMemberRemove",  "AdvisorTechnologyAvailable", "AdvisorTechnologyFinished",
    "AdvisorTerritoryExplored", "AdvisorTerritoryFlooded",    "AdvisorTerritoryFraction",
    "AdvisorTerritoryLost",     "AdvisorTerritoryOccupied",   "AdvisorTerritoryOpen",
    "AdvisorTrainFinished",     "AdvisorVehicleReturn",       "AdvisorWardForced",
    "AdvisorWaterRenewal",      "AdvisorWaterSuspend"};

const char* const kBiographyTexts[] = {"Bio_dead",
                                       "Bio_gone",
                                       "Bio_retired",
                                       "Bio_injured",
                                       "Bio_sci_level",
                                       "Bio_tech_level",
                                       "Bio_stealth_champion",
                                       "Bio_mission_aquaduct_defence",
                                       "Bio_mission_beasts_gate",
                                       "Bio_mission_chitan1",
                                       "Bio_mission_chitan2",
                                       "Bio_mission_defend_main_base",
                                       "Bio_mission_defend_main_base_rebelion",
                                       "Bio_mission_first_excavation",
                                       "Bio_mission_gate_activation",
                                       "Bio_mission_gate_deactivation",
                                       "Bio_mission_main_base_expedition",
                                       "Bio_mission_main_base_rebelion",
                                       "Bio_mission_main_base_veskaran"};

// The events the strategic game writes to its log.
const char* const kLoggedEvents[] = {
    "E_AVAIL_PROD",         "E_AVAIL_TECH",         "E_DIPLOMACY_AGAIN",     "E_DIPLOMACY_APPROACH",
    "E_FINISH_BUILDING",    "E_FINISH_HEAL",        "E_FINISH_PROD",         "E_FINISH_STATION",
    "E_FINISH_TECH",        "E_FINISH_TRAIN",       "E_LEVEL_MILITARY",      "E_LEVEL_SCIENCE",
    "E_LEVEL_TECHNICAL",    "E_MATERIAL_DECREASE",  "E_MATERIAL_INCREASE",   "E_MATERIAL_STOPPED",
    "E_MISSION_ATTACK_NEW", "E_MISSION_DEFEND_NEW", "E_MISSION_SPECIAL_END", "E_MISSION_SPECIAL_NEW",
    "E_POSSIBLE_REQUEST",   "E_RAID_DESTROYED",     "E_TEAMMEMBER_NEW",      "E_TEAMMEMBER_REMOVE",
    "E_TERRITORY_EXPLORED", "E_TERRITORY_FLOODED",  "E_TERRITORY_FRACTION",  "E_TERRITORY_LOST",
    "E_TERRITORY_OCCUPIED", "E_TERRITORY_OPEN",     "E_UPGRADE_BUILDING",    "E_UPGRADE_STATION",
    "E_VEHICLE_RETURN",     "E_WARD_FORCED",        "E_WATER_RENEWAL",       "E_WATER_SUSPEND"};

// The script functions the game calls, besides one per meeting.
const char* const kStratContentScriptFunctions[] = {"Include",
                                                    "BaseInit",
                                                    "NewGame",
                                                    "Tick",
                                                    "SaveStratGameState",
                                                    "Autorun",
                                                    "Shutdown",
                                                    "VeskaranArrive",
                                                    "RetExpeditionArrive",
                                                    "PlayCharacterMeetingItem",
                                                    "PlayNonCharacterMeetingItem",
                                                    "PlayIdle"};

bool IsScriptFunction(const char* name)
{
    lua_State* state = lua_utils::get_state();
    lua_getfield(state, LUA_GLOBALSINDEX, name);
    const bool function = lua_isfunction(state, -1);
    lua_pop(state, 1);
    return function;
}

TEST_F(StratContent, EveryNameTheGameLooksUpIsInTheContent)
{
    data->LoadAll();
    const CSharedData& d = *data;
    for (const char* name : kStratContentTriggers) {
        EXPECT_NE(d.trigger.Find(name), nullptr) << "trigger " << name;
        EXPECT_GE(d.entity.FindIndex(name), 0) << "entity " << name;
    }
    for (const char* name : kEntities) EXPECT_GE(d.entity.FindIndex(name), 0) << "entity " << name;
    for (const char* name : kTechnologies) EXPECT_NE(d.technology.Find(name), nullptr) << "technology " << name;
    for (const char* name : kStratContentBuildings) EXPECT_NE(d.building.Find(name), nullptr) << "building " << name;
    for (const char* name : kStoryItems) EXPECT_GE(d.itemTemplate.FindIndex(name), 0) << "item " << name;
    for (const char* name : kAdvisorSpeeches) EXPECT_NE(d.meetingitem.Find(name), nullptr) << name;
    for (const char* name : kBiographyTexts) EXPECT_GE(d.miscellaneousText.FindIndex(name), 0) << name;
    for (int role = 0; role < srRoles; ++role)
        for (const char* name : GetStoryRole(static_cast<EStoryRole>(role)).records)
            if (name) {
                EXPECT_GE(d.character.FindIndex(name), 0) << "story role " << role << " " << name;
            }
    for (const char* name : CFractionVeskaran::kRescueCharacters)
        EXPECT_GE(d.character.FindIndex(name), 0) << "rescue " << name;
    // Every speech is a character's or a message, in a slot of the panel.
    for (const SubMeetingitem& item : d.meetingitem.list) {
        EXPECT_TRUE(!item.ischaracter || d.character.FindIndex(item.characterid.CStr()) >= 0) << item.name.CStr();
        EXPECT_LT(item.windowKind, 11) << item.name.CStr();
    }
}

TEST_F(StratContent, ConstantsThatScaleOrDivideAreSet)
{
    data->LoadAll();
    const CSharedData& d = *data;
    const auto constant = [&](const char* name) {
        const auto* found = d.constants.Find(name);
        return found ? found->value : 0.0f;
    };
    for (const char* name : {"GameSpeed1", "GameSpeed2", "GameSpeed3"}) EXPECT_GT(constant(name), 0.0f) << name;
    // Room for a campaign of well over a year of Veskar days.
    EXPECT_GE(constant("MaxGameDays"), 400.0f);
    // At the fastest speed the clock's 10 ms calls, 400 game seconds at
    // most each, pass a Veskar day within seconds.
    const float secondsPerCall = std::min(10.0f * constant("GameSpeed3"), 400.0f);
    EXPECT_LT(88740.0f / secondsPerCall * 0.01f, 10.0f);
    // The craft carries a full squad of seven with some gear.
    EXPECT_GT(constant("VYXcapacity"), 7.0f * constant("CreatureWeight"));
    // A mission lasts long enough for the craft to reach it: a day at least.
    for (const char* name : {"MissionLifetimeDefense", "MissionLifetimeAttack", "MissionLifetimeRadar"})
        EXPECT_GE(constant(name), float(CStratGame::kTicksPerDay)) << name;
    for (const SubFaction& faction : d.faction.list) {
        EXPECT_GT(faction.aggresiveness, 0.0f) << faction.name.CStr();
        // The factions that talk offer deals at a pace set by it.
        if (faction.isinteligent) {
            EXPECT_GT(faction.communicativeness, 0.0f) << faction.name.CStr();
        }
    }
    for (const SubTechnology& technology : d.technology.list)
        EXPECT_GT(technology.timetodevelop, 0.0f) << technology.name.CStr();
}

// A side's strength is held from 0 to 2, and the battles' scripts add units
// at marks from 0.6 on: each side's grows through the campaign, below the
// first mark in its first days (one territory each, a squad of level 1) and
// at the cap after about a hundred days.
TEST_F(StratContent, EverySidesStrengthGrowsThroughTheCampaignToItsCap)
{
    data->LoadAll();
    ASSERT_FALSE(data->faction.list.empty());
    for (const SubFaction& side : data->faction.list) {
        SCOPED_TRACE(side.name.CStr());
        const auto strength = [&side](float day, float territories, float level) {
            return side.strbasic + side.strperday * day + side.strperplayerterr * territories +
                   side.strperfactionterr * territories + side.strperplayerlevel * level;
        };
        EXPECT_GE(strength(1.0f, 1.0f, 1.0f), 0.0f);
        EXPECT_LT(strength(5.0f, 1.0f, 1.0f), 0.6f) << "the first days";
        EXPECT_GE(strength(100.0f, 3.0f, 3.0f), 2.0f) << "after about a hundred days";
        EXPECT_GT(side.strperday, 0.0f);
    }
}

TEST_F(StratContent, TheScriptsDefineWhatTheGameCalls)
{
    BuildGame();
    for (const char* name : kStratContentScriptFunctions) EXPECT_TRUE(IsScriptFunction(name)) << name;
    for (const SubMeeting& meeting : data->meeting.list)
        EXPECT_TRUE(IsScriptFunction(meeting.name.CStr())) << "meeting " << meeting.name.CStr();
    for (const char* name : kLoggedEvents) EXPECT_NE(game->GetLogger().FindType(name), nullptr) << name;
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// A new campaign from the content: the scripts raise the base, staff it,
// form the first squad and park the vehicles at the main base, and a day
// passes without a script report; their state goes through a save.
TEST_F(StratContent, ANewCampaignStartsAndPlaysADayWithoutAScriptReport)
{
    BuildGame();
    game->NewGame();
    EXPECT_EQ(game->GetTick(), 0u);
    Play(CStratGame::kTicksPerDay);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});

    const CTerritory* begin = game->GetTerritoryList().Get(game->GetTerritorySetup().GetPlayerBeginTerritory());
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->GetOwner(), gsHuman);
    const CGeoPoint home = begin->At(tsMain)->GetPosition();
    for (const CVehicle* vehicle : {static_cast<const CVehicle*>(&game->GetVehicleList().soldier),
                                    static_cast<const CVehicle*>(&game->GetVehicleList().scientist),
                                    static_cast<const CVehicle*>(&game->GetVehicleList().technician)}) {
        const CGeoPoint at = vehicle->GetController().GetCurrentPos().point;
        EXPECT_TRUE(at.IsSamePoint(home, 0.01f)) << at.longitude << " " << at.lattitude;
    }
    CBase& base = game->GetBase();
    for (const char* building : {"Living", "Lab", "Workshop", "Bay-c", "Bay-s", "Bay-t", "Aqua", "Power"})
        EXPECT_NE(base.FindBuilding(building), nullptr) << building;
    const CBasePlatBuilding* lab = base.FindBuilding("Lab");
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->IsSlotFull(0));  // the scientists are at work
    EXPECT_TRUE(game->GetResourceList().water.IsAvailable());
    ASSERT_GT(barracks->GetSize(), 0);
    EXPECT_EQ(barracks->GetActiveSquad()->GetSize(), 3);
    game->OnBeforeSave(jrx::kMDSGroup);
    const std::string saved = game->GetScriptValues();
    EXPECT_NE(saved.find("StratState[\"days\"] = 1"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\x1bLua"), std::string::npos);
    game->OnAfterLoad(jrx::kMDSGroup);
    game->SetScriptValues("");
    game->OnBeforeSave(jrx::kMDSGroup);
    EXPECT_EQ(game->GetScriptValues(), saved);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// The first workshop works the first order a player gives: a technician
// works there from the first day, and every item the workshop offers is
// made at a rate above nothing.
TEST_F(StratContent, TheFirstWorkshopHasATechnicianAtWork)
{
    BuildGame();
    game->NewGame();
    Play(CStratGame::kTicksPerDay);
    CManufactureManager& workshops = game->GetManufactureManager();
    ASSERT_EQ(workshops.groups.size(), 1u) << "one workshop";
    const CManufactureGroup& workshop = workshops.groups.front();
    std::vector<int> technicians;
    workshop.ListTechnicians(technicians, false);
    EXPECT_FALSE(technicians.empty()) << "a technician works in the workshop";
    std::vector<SManufacturable> offered;
    workshops.ListManufacturable(offered);
    ASSERT_FALSE(offered.empty());
    const CItemTemplateList* templates = GetItemTemplateList();
    ASSERT_NE(templates, nullptr);
    for (const SManufacturable& entry : offered) {
        const SubItemTemplate* item = templates->GetItem(entry.itemIndex);
        ASSERT_NE(item, nullptr);
        EXPECT_GT(workshop.GetSpeed(item->typeIndex), 0.0f) << item->name.CStr();
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// The campaign's first battle comes to the player: ferals to clear from
// around the main base on the first day, once, on a map that has battle
// content; left alone, the mission waits.
TEST_F(StratContent, TheFirstDayBringsFeralsAtTheMainBaseOnTheOutskirtsMap)
{
    BuildGame();
    game->NewGame();
    Play(CStratGame::kTicksPerDay - 1);
    EXPECT_EQ(game->GetMissionList().Size(), 0u);
    Play(CStratGame::kTicksPerDay + 1);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
    CMissionList& missions = game->GetMissionList();
    ASSERT_EQ(missions.Size(), 1u) << "one mission";
    CMissionListItem& cleanup = missions.At(0);
    const CTerritory* begin = game->GetTerritoryList().Get(game->GetTerritorySetup().GetPlayerBeginTerritory());
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(cleanup.GetTerritoryOffs(), static_cast<int>(begin->GetOffs()));
    EXPECT_EQ(cleanup.type, mtCleanup);
    EXPECT_EQ(cleanup.attacker, gsHuman);
    EXPECT_EQ(cleanup.defender, gsFerals);
    EXPECT_EQ(cleanup.GetState(), msActive);
    EXPECT_TRUE(cleanup.mark.IsVisible());
    Play(4 * CStratGame::kTicksPerDay);
    EXPECT_EQ(cleanup.GetState(), msActive) << "the mission waits";
    EXPECT_EQ(begin->GetOwner(), gsHuman);
    cleanup.PrepareDataForTacticalGame();
    const SubMap* map = data->map.GetItem(cleanup.GetMapIndex());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::string(map->name.CStr()), "base_outskirts") << "a map of its own, not the base's defence";
    EXPECT_NE(map->configfile.GetLength(), 0);
}

// The strategic files a campaign reads at start-up, beside the planet's own
// (their damage is the planet content test's).
std::vector<std::string> StrategicFiles()
{
    std::vector<std::string> files;
    for (const CSharedData::STableFile& table : CSharedData::kTableFiles) {
        const std::string path = table.path;
        if (path.rfind("Game/Configs/", 0) == 0 || path == "Units/Configs/Character.txt") files.push_back(path);
    }
    for (const char* path : {CStratGame::kEventTypesFile, kStratIncludeScript, "Game/Scripts/Strategic/Base.lua",
                             "Game/Scripts/Strategic/Story.lua", "Game/Scripts/Strategic/Meetings.lua"})
        files.emplace_back(path);
    return files;
}

// With each strategic file removed or cut in half in turn, a campaign is
// still built on what is left, starts and plays a day.
TEST_F(StratContent, ADamagedStrategicFileStillGivesAGameThatPlaysADay)
{
    vfstest::CMemoryFileSystem content;
    const auto copy = [&](const std::string& file) {
        const int handle = archive.Open(file.c_str(), tvk::fmRead);
        ASSERT_GE(handle, 0) << file;
        std::vector<uint8_t>& bytes = content.files[file];
        bytes.resize(static_cast<size_t>(archive.GetLength(handle)));
        EXPECT_EQ(archive.Read(handle, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        archive.Close(handle);
    };
    for (const CSharedData::STableFile& table : CSharedData::kTableFiles) copy(table.path);
    for (const std::string& file : StrategicFiles()) copy(file);
    for (const char* file :
         {CTerritoryDistances::kFile, CTerritoryBoundBoxTable::kFile, CTerritoryOwnershipTable::kFile,
          CGeoReCoGon::kFile, CTerritoryOTToReCoGonTable::kFile, CTerritorySetup::kFile, CTerritoryBorderList::kFile,
          TerritorySlotList::kFile, CAquaduct::kFile})
        copy(file);
    tvk::SetGlobalFileSystem(&content);
    for (const std::string& file : StrategicFiles()) {
        const std::vector<uint8_t> whole = content.files[file];
        for (const bool removed : {true, false}) {
            SCOPED_TRACE(file + (removed ? " removed" : " cut in half"));
            if (removed)
                content.files.erase(file);
            else
                content.files[file].resize(whole.size() / 2);
            BuildGame();
            game->NewGame();
            Play(CStratGame::kTicksPerDay);
            // Without the excavation at Dunmoor the first tick is tick 0.
            EXPECT_GE(game->GetTick(), CStratGame::kTicksPerDay - 1);
            EndGame();
            content.files[file] = whole;
        }
    }
    TakeReports();
    tvk::SetGlobalFileSystem(&archive);
}

}  // namespace
}  // namespace strat_test
