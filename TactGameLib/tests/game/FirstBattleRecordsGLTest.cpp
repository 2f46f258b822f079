// The save records on the first battle as the content builds it: its map of
// the packed archive set up as a new battle (managers, map, squads,
// script), saved, set up as before a load, loaded and saved again to the
// same text;
// the doors bound by their place in the list to the map's door objects,
// a saved door beyond the map's door objects left without one; the mission
// saved with the battle rebuilding the same map for the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodeInfo.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "TactGameLib/tests/support/ShippedBattleWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr const char* kFirstMap = "Game/Maps/humans_excavation_01.cfg";

class FirstBattleRecords : public scene_test::ShippedBattleWorld {
protected:
    void SetUp() override
    {
        ShippedBattleWorld::SetUp();
        SetUpNew();
    }
    // The step before every load: a fresh battle of the mission.
    void SetUpAgain() { SetUpBattleOnMap(kFirstMap); }
    // The battle as a new one starts: the saved battle's set-up, then the
    // squads and the script's set-up, which a load does not run again, and
    // the first prediction, which gives every door its schedule.
    void SetUpNew()
    {
        SetUpAgain();
        game->StartScript();
        game->GetUnitMng()->RepredictPlayerUnits();
    }
    DoorMng& Doors() const { return *game->GetDoorMng(); }
    // Equal texts; otherwise the first line that differs (the entries are
    // too long to print whole).
    static void ExpectSameText(const std::string& actual, const std::string& expected)
    {
        if (actual == expected) return;
        const size_t at = size_t(std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first -
                                 actual.begin());
        const auto line = [at](const std::string& text) {
            const size_t begin = text.rfind('\n', at) + 1;
            return text.substr(begin, text.find('\n', at) - begin);
        };
        ADD_FAILURE() << "first difference: \"" << line(actual) << "\" where \"" << line(expected) << "\" was saved";
    }
    // The save entry without its camera record: a load gives the cameras
    // the saved type and pose as their own rules take them (the previous
    // type follows the saved type, angles are held in range), which the
    // camera records' tests cover.
    std::string SavedWithoutCameras() const
    {
        std::string text = recordtest::SaveText(*game);
        const size_t begin = text.find("CameraMng CameraMng RECORD");
        const size_t end = text.find("END_OF_CameraMng", begin);
        EXPECT_NE(end, std::string::npos);
        if (end != std::string::npos) text.erase(begin, end - begin);
        return text;
    }

    // The variants the map's generator draws from `seed`.
    static std::string VariantsOf(uint32_t seed)
    {
        Generator generator;
        generator.SetMapSeed(seed);
        EXPECT_TRUE(generator.LoadConfig(kFirstMap, 0));
        return generator.ChooseVariants();
    }
    std::string FieldText() const
    {
        jrx::CMemSaveStream out(false);
        EXPECT_EQ(game->GetFieldMng()->WriteFieldManager(out, true), 0);
        return std::string(out.GetBuffer(), size_t(out.GetSize()));
    }
    // The logic graph by index: each node's name and size, each passage's
    // ends; saved AI state names nodes and passages by these indices.
    static std::string LogicGraph()
    {
        const LogicNodeTree& tree = *TactGame::GetLogicNodeTree();
        std::string text;
        for (const LogicNode* node : tree.Nodes())
            text += std::to_string(node->index) + ' ' + node->name + ' ' + std::to_string(node->fieldCount) + '\n';
        for (const Passage* passage : tree.Passages())
            text += std::to_string(passage->index) + ' ' + std::to_string(passage->from->index) + '>' +
                    std::to_string(passage->to->index) + '\n';
        return text;
    }
    std::string Doorways() const
    {
        std::string text;
        for (int i = 0; i < Doors().GetDoorCount(); ++i) {
            const Door& door = *Doors().GetDoor(i);
            text += door.name + ' ' + std::to_string(door.fields.size()) + (door.node ? " bound\n" : " free\n");
        }
        return text;
    }
};

TEST_F(FirstBattleRecords, TheBattleSavedLoadedAndSavedAgainGivesTheSameText)
{
    ASSERT_GE(Doors().GetDoorCount(), 1) << "the house has its door";
    Door& door = *Doors().GetDoor(0);
    door.AddState(Door::kOpen, 30, -1);
    door.AddState(Door::kClosed, 55, -1);
    const std::string text = recordtest::SaveText(*game);
    for (const char* entry : {"DoorMng DoorMng RECORD", "Doors ARRAY 1", "ChildDoor", "stateList ARRAY 3"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    const std::string name = door.name;
    // The load predicts the player's squad again, which starts every door's
    // schedule afresh from its present state, as the battle itself does.
    game->GetUnitMng()->RepredictPlayerUnits();
    const std::string compared = SavedWithoutCameras();
    const size_t states = door.stateList.size();

    SetUpAgain();
    ASSERT_EQ(recordtest::LoadText(*game, text), 0);
    ASSERT_EQ(Doors().GetDoorCount(), 1);
    const Door& loaded = *Doors().GetDoor(0);
    EXPECT_EQ(loaded.name, name);
    EXPECT_EQ(Doors().FindByName(name), 0);
    ASSERT_NE(loaded.node, nullptr) << "bound to the map's door object";
    EXPECT_EQ(loaded.stateList.size(), states);
    EXPECT_FALSE(loaded.fields.empty());
    ExpectSameText(SavedWithoutCameras(), compared);
}

TEST_F(FirstBattleRecords, ADoorBeyondTheMapsDoorObjectsStaysUnbound)
{
    ASSERT_EQ(Doors().GetDoorCount(), 1);
    Doors().doors.push_back(Doors().doors[0]);
    Doors().doors[1].node = nullptr;
    Doors().doors[1].name.clear();
    const std::string text = recordtest::SaveText(*game);
    EXPECT_NE(text.find("Doors ARRAY 2"), std::string::npos);
    const std::string compared = SavedWithoutCameras();

    SetUpAgain();
    const NodeInfo* first = Doors().GetDoor(0)->node;
    ASSERT_EQ(recordtest::LoadText(*game, text), 0);
    ASSERT_EQ(Doors().GetDoorCount(), 2) << "the saved doors are kept";
    EXPECT_EQ(Doors().GetDoor(0)->node, first) << "door 0 takes door object 0";
    EXPECT_EQ(Doors().GetDoor(1)->node, nullptr) << "no door object for door 1";
    EXPECT_EQ(Doors().FindByName(Doors().GetDoor(0)->name), 0);
    ExpectSameText(SavedWithoutCameras(), compared);
}

TEST_F(FirstBattleRecords, TheSavedMissionRebuildsTheSameMapForTheLoad)
{
    constexpr uint32_t kSeed = 20261219;
    uint32_t other = kSeed + 1;
    while (other < kSeed + 40 && VariantsOf(other) == VariantsOf(kSeed)) ++other;
    ASSERT_NE(VariantsOf(other), VariantsOf(kSeed)) << "the map has variants to draw";

    mission.mapSeed = kSeed;
    SetUpNew();
    Doors().GetDoor(0)->AddState(Door::kOpen, 30, -1);
    const std::string battle = recordtest::SaveText(*game);
    std::string saved;
    ASSERT_EQ(db::SaveRecordText(mission, saved, jrx::kMDSGroup), 0);
    const std::string fields = FieldText(), graph = LogicGraph(), doors = Doorways();
    ASSERT_FALSE(graph.empty());

    // A strategic load makes its missions afresh from their records.
    mission = CMission();
    ASSERT_EQ(db::LoadRecordText(mission, saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(mission.mapSeed, kSeed);
    SetUpAgain();
    ASSERT_EQ(recordtest::LoadText(*game, battle), 0);
    ExpectSameText(FieldText(), fields);
    ExpectSameText(LogicGraph(), graph);
    EXPECT_EQ(Doorways(), doors);
}

}  // namespace
