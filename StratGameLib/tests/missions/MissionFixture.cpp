/*
 * Prepares the small game database that the mission tests run on and offers them short ways to
 * build missions and read what happened. SetUp fills the shared tables on top of the planet
 * fixture, gives the global constants plain values and connects a listener that writes fired
 * triggers to the call log. Messages and Noted then hand out queued messages or logged calls by
 * their first words and forget the rest. TearDown sets the constants back to zero, because they
 * outlive a single test.
 */
#include "StratGameLib/tests/missions/MissionFixture.h"

#include "StratGameLib/tests/messages/QueuedMessages.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MissionTables.h"

namespace strat_test {
namespace {

const char* const kTriggers[] = {
    "FirstNonRobotBaseAttack",
    "FirstGateOpened",
    "ReturnFromMainGate",
    "ReturnFromMainGate3d",
    "WindVortexObservation",
    "StoneVortexObservation",
    "HumanRobotControlled",
    "VorekanTech1Prereq",
    "VorekanTech2Prereq",
    "FirstAlienCapture",
    "FirstRobotAttackAqueduct",
    "CaughtScout",
    "FirstMoon",
    "BothMoons",
    "SuccessfulMoonMissions",
};
// Relationship statuses whose row index is their type, and "WildWar".
const struct {
    const char* name;
    const char* type;
} kStatuses[] = {
    {"None", ""}, {"LongtermWar", "war"}, {"Peace", "peace"}, {"Alliance", "alliance"}, {"WildWar", "war"}};
// Used twice: SetUp adds a database row for each name and InstallScene a file, and both must build
// the same "<name>.model".
const char* const kGraphics[] = {"mission_long_attack",  "mission_urgent_defend",  "mission_long_special",
                                 "mission_urgent_rebel", "mission_urgent_special", "build_aquaduct_source"};
// Every constant that SetUp assigns must be listed here, or its value would leak into later tests.
float* const kMissionConstants[] = {&MissionLifetimeDefense,
                                    &MissionLifetimeFeralsArrive,
                                    &MissionLifetimeExpeditionArrive,
                                    &MissionLifetimeVeskaranArrive,
                                    &MissionMapWasPlayed,
                                    &SceneTemplateWasPlayed,
                                    &GroundTypeWasPlayed,
                                    &missionChooseBalancing,
                                    &terraformExponent,
                                    &HostilityBonus};

// Appends a named record and returns its index, so the first record of an empty table gets 0.
template <typename Table>
int Add(Table& table, const char* name)
{
    auto& record = table.list.emplace_back();
    record.name = name;
    return static_cast<int>(table.list.size()) - 1;
}

// Empties the whole list, including the lines that don't match, so a second call finds only what
// came later. An empty kind matches every line: it serves to drop everything.
std::vector<std::string> TakeStartingWith(std::vector<std::string>& lines, const std::string& kind)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(kind, 0) == 0) found.push_back(line);
    lines.clear();
    return found;
}

}  // namespace

void MissionTest::SetUp()
{
    PlanetTest::SetUp();
    // Steps are counted from 0, so the first countdown step of a test falls on its 23rd tick.
    game->GetMissionList().countdownTicks = 0;
    data = GSharedData();
    for (const char* name : kTriggers) {
        data->entity.list.emplace_back().name = name;
        data->trigger.list.emplace_back().name = name;
    }
    for (const char* name : kGraphics) data->pGraphic.list.push_back({-1, name, std::string(name) + ".model"});
    data->pGraphic.OnLoaded(1);
    Add(data->groundtype, "Sand");
    Add(data->groundtype, "Rock");
    for (const char* name : {"Dunes", "Crags", "Ruin"}) Add(data->scenetemplate, name);
    // "Crags" gets "Rock", which is row 1. Index 7 lies beyond the two ground types, and that is
    // how "Ruin" comes to have no ground.
    data->scenetemplate.list[1].groundtypeIndex = 1;
    data->scenetemplate.list[2].groundtypeIndex = 7;
    killAll = Add(data->objectivetype, "kill_all");
    capture = Add(data->objectivetype, "capture");
    saveCaptured = Add(data->objectivetype, "save_captured");
    Add(data->objectivetype, "save_captured_alien");
    data->objectivetype.OnLoaded(1);
    plain = Add(data->placepurposestype, "Plain");
    // "HumanAquaduct" must stay first here, since a test expects it at plain + 1.
    for (const char* name : {"HumanAquaduct", "VeskaranMainBase", "VeskaranBase"}) Add(data->placepurposestype, name);
    data->placepurposestype.OnLoaded(1);
    for (SubScenetemplate& scene : data->scenetemplate.list) scene.placepurposestypeIndex = plain;
    // The order of the rows matters: SetRelationshipType uses a type directly as a row index.
    for (const auto& status : kStatuses) {
        SubRelationshipstatus& row = data->relationshipstatus.list.emplace_back();
        row.name = status.name;
        row.type = status.type;
    }

    // 100 is not a multiple of the 23-tick step, so a defence ends at its fifth step with a
    // remainder, while 46 ends exactly at the second.
    MissionLifetimeDefense = 100.0f;
    MissionLifetimeFeralsArrive = 46.0f;
    MissionLifetimeExpeditionArrive = 46.0f;
    MissionLifetimeVeskaranArrive = 46.0f;
    MissionMapWasPlayed = 10.0f;
    SceneTemplateWasPlayed = 5.0f;
    GroundTypeWasPlayed = 1.0f;
    missionChooseBalancing = 1.0f;
    terraformExponent = 1.0f;
    HostilityBonus = 0.0f;

    // The old manager is destroyed before the new one is built; assigning make_unique alone would
    // let both exist for a moment. The new one is made after the trigger and entity rows are in.
    entities.reset();
    entities = std::make_unique<CEntityManager>();
    entities->ConnectNameListener(
        [this](const tvk::CString& name) { calls.push_back(std::string("trigger ") + name.CStr()); });
    Take();
}

void MissionTest::TearDown()
{
    for (float* constant : kMissionConstants) *constant = 0.0f;
    PlanetTest::TearDown();
}

void MissionTest::InstallScene()
{
    const std::string text = globe_test::MarkModelText();
    // The model files must be in place before the scene is loaded.
    for (const char* name : kGraphics) planetFiles.files[std::string(name) + ".model"].assign(text.begin(), text.end());
    LoadGlobeScene();
}

int MissionTest::CountGlobeNodes() const
{
    const jrx::SceneNode* marks = game->GetGeosphere().GetScene().GetMarkNode();
    int count = 0;
    // Sums the grandchildren of the mark node and leaves out the parents: parents with 2 and 3
    // marks give 5. Without a mark node the result is 0.
    for (int i = 0; marks && i < marks->GetChildCount(); ++i) count += marks->GetChild(i)->GetChildCount();
    return count;
}

int MissionTest::AddMap(const char* name, int sceneTemplate, std::vector<int> objectives, float terraformLevel)
{
    const int index = Add(data->map, name);
    SubMap& map = data->map.list.back();
    map.scenetemplateIndex = sceneTemplate;
    map.terraformlevel = terraformLevel;
    for (int objective : objectives) map.ListOfObjectivetype.push_back({objective, "", 0});
    return index;
}

void MissionTest::SetRelationshipType(int side, int type)
{
    // Correct for types 0 to 3, where row and type agree; 4 would select the "WildWar" row, whose
    // type is war.
    game->GetFractions()->GetFraction(side).relationshipStatusIndex = type;
}

CMission MissionTest::MissionOn(int type, const char* id, int slot)
{
    // Attacker, defender and story type keep their defaults, so a test that depends on them sets
    // them on the returned mission.
    CMission mission;
    mission.type = type;
    mission.SetTerritoryOffs(static_cast<int>(Territory(id).GetOffs()));
    mission.SetSlotId(slot);
    return mission;
}

std::vector<std::string> MissionTest::Messages(const std::string& kind)
{
    // DescribeQueue leaves the queue as it was, so clearing it is a separate step; without it the
    // next call would report the same messages again.
    std::vector<std::string> lines = DescribeQueue(game->GetMsgList());
    game->GetMsgList().Clear();
    return TakeStartingWith(lines, kind);
}

std::vector<std::string> MissionTest::Noted(const std::string& kind) { return TakeStartingWith(calls, kind); }

}  // namespace strat_test
