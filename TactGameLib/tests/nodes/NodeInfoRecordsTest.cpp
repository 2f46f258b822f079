// The node records: a scene description (objFlags 1) reads back whole and
// resolves against the scene, a battle save (objFlags 2) carries only the
// tree's shape and its battle state into the tree the set-up built, and
// damaged or foreign trees fail before they change it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TactGameLib/nodes/MapObjectBuilder.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kFile = "Maps/house.nfo";

// A map: a building with a destructible wall, a door, an interior; the
// root has a sound.
std::unique_ptr<NodeInfo> SampleTree()
{
    auto root = std::make_unique<NodeInfo>();
    root->name = "map";
    // The scene node ids are all different, 1 for the root and 2 to 5 for the wall and its models,
    // so a mix-up shows. The door and the room set no id.
    root->sceneNodeId = 1;
    root->AddSound("Sound/wind.wav", {1, 2, 3}, 0.5f);
    auto building = std::make_unique<NodeInfoBuilding>();
    building->name = "house";
    building->slotName = "plot";
    building->levelsCount = 2;
    building->currentLevel = 1;
    building->logInfo = NodeInfo::ltBuilding;
    auto wall = std::make_unique<NodeInfoDestruct>();
    wall->name = "wall";
    wall->sceneNodeId = 2;
    // Hit points below the maximum, a second model and a cleared switch: values unlike those of a
    // fresh object, so that a lost entry is noticed.
    wall->hp = 30;
    wall->hpMax = 100;
    wall->damageModelIds = {3, 4};
    wall->hasDestructId = 5;
    wall->effectsPath = {tvk::CString("fx/dust")};
    wall->activeModel = 1;
    wall->destructibleByPlayer = false;
    building->AddChild(std::move(wall));
    root->AddChild(std::move(building));
    auto door = std::make_unique<NodeInfoDoor>();
    door->areaIndex = 0;
    door->position = {10, 20, 30};
    root->AddChild(std::move(door));
    auto room = std::make_unique<NodeInfoInner>();
    room->pathToLightsConfigFile = "Lights/room.txt";
    root->AddChild(std::move(room));
    return root;
}

// Writes the tree as a scene description; the last argument of Serialize is the objFlags value 1.
std::string SavedTree(NodeInfo& root)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    EXPECT_EQ(root.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), 1), 0);
    // The length comes from the stream, so the text does not depend on a terminating zero.
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

class MapObjectFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The in-memory files replace the global file system for the length of a test. TearDown
        // has to put the old one back, or the global pointer would outlive `files`.
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&files);
    }
    void TearDown() override { tvk::SetGlobalFileSystem(previous); }
    std::unique_ptr<NodeInfo> Load(const std::string& text)
    {
        // Each call overwrites the same file, so a test can load several variants one after the
        // other.
        files.files[kFile].assign(text.begin(), text.end());
        return NodeInfo::LoadSceneDescription(kFile);
    }

    vfstest::CMemoryFileSystem files;
    tvk::CVirtualFileSystem* previous = nullptr;
};

TEST_F(MapObjectFile, WhatIsWrittenReadsBack)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::string text = SavedTree(*original);
    const std::unique_ptr<NodeInfo> loaded = Load(text);
    ASSERT_TRUE(loaded);
    // Saving the loaded tree again compares every written entry at once; the checks below add what
    // the text cannot show, such as parent links and bounds.
    EXPECT_EQ(SavedTree(*loaded), text);
    ASSERT_EQ(loaded->Children().size(), 3u);
    const NodeInfo& building = *loaded->Children()[0];
    EXPECT_EQ(building.GetKind(), NodeInfo::kBuilding);
    EXPECT_EQ(static_cast<const NodeInfoBuilding&>(building).currentLevel, 1);
    const NodeInfoDestruct* wall = building.Children()[0]->AsDestruct();
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->parent, &building) << "linked after loading";
    EXPECT_EQ(wall->damageModelIds, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(wall->activeModel, 1);
    EXPECT_FALSE(wall->destructibleByPlayer);
    // The door's x position is 10, which is also the low x bound.
    EXPECT_EQ(loaded->Children()[1]->bounds[0], 10.0f) << "bounds recomputed";
    ASSERT_EQ(loaded->sounds.size(), 1u);
    EXPECT_STREQ(loaded->sounds[0].fileName.CStr(), "Sound/wind.wav");
}

// Each kind of damage must give a null result instead of a partly read tree. The texts are changed
// by searching for an entry; should the entry not be found, replace throws and the test fails
// instead of passing by accident.
TEST_F(MapObjectFile, DamagedFilesFailWithoutHarm)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::string text = SavedTree(*original);
    // Every cut but one of the final line break alone.
    for (size_t length = 0; length + 2 < text.size(); length += 7)
        EXPECT_EQ(Load(text.substr(0, length)), nullptr) << length;
    std::string endless = text;
    // The first match is the root's child count. A count far beyond what the text holds has to be
    // refused.
    endless.replace(endless.find("childNum INT 3"), 14, "childNum INT 99999999");
    EXPECT_EQ(Load(endless), nullptr);
    // One value far too high and one below zero, so both ends of the level's range are checked.
    for (const char* value : {"level INT 2000000000", "level INT -3"}) {
        std::string insane = text;
        insane.replace(insane.find("level INT 0"), 11, value);
        EXPECT_EQ(Load(insane), nullptr) << value;
    }
    std::string negative = text;
    negative.replace(negative.find("hp INT 30"), 9, "hp INT -30");
    EXPECT_EQ(Load(negative), nullptr);
    EXPECT_EQ(NodeInfo::LoadSceneDescription("Maps/missing.nfo"), nullptr);
}

TEST_F(MapObjectFile, EveryNodeKeepsTheIdItWasReadWith)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::unique_ptr<NodeInfo> loaded = Load(SavedTree(*original));
    ASSERT_TRUE(loaded);
    // The comparison also covers nodes whose id was left unset, not just the root and the wall.
    loaded->ForEachInTree([](NodeInfo& node) { EXPECT_EQ(node.loadedNodeId, node.sceneNodeId) << node.name.CStr(); });
    EXPECT_EQ(loaded->Children()[0]->Children()[0]->loadedNodeId, 2);
    const NodeInfoDestruct* wall = loaded->Children()[0]->Children()[0]->AsDestruct();
    EXPECT_EQ(wall->hasDestructId, 5);
    EXPECT_FALSE(wall->marked) << "a scene description holds no marker";
    // The marker is missing from the text itself, so the false value above is not one that was
    // read.
    EXPECT_EQ(SavedTree(*original).find("marked"), std::string::npos);
}

TEST_F(MapObjectFile, TheLaterOfTheWrecksEntriesWins)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    std::string text = SavedTree(*original);
    // The wreck's id, 5 in the sample, is stored in an entry called activeModel. The search runs
    // from the end to reach the last such entry, and its new value 9 must arrive in hasDestructId.
    const size_t second = text.rfind("activeModel INT 5");
    ASSERT_NE(second, std::string::npos);
    text.replace(second, 17, "activeModel INT 9");
    const std::unique_ptr<NodeInfo> loaded = Load(text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Children()[0]->Children()[0]->AsDestruct()->hasDestructId, 9);
}

// Entries are read in a fixed order: both names and values are still present after the swap, yet
// the load fails.
TEST_F(MapObjectFile, EntriesOutOfTheirOrderFail)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    std::string text = SavedTree(*original);
    const size_t level = text.find("level INT 0"), count = text.find("levelsCount INT 1");
    ASSERT_LT(level, count);
    std::string swapped = text;
    // The later entry is replaced first. The other replacement turns 11 characters into 17 and
    // would shift the later offset by six.
    swapped.replace(count, 17, "level INT 0      ");
    swapped.replace(level, 11, "levelsCount INT 1");
    EXPECT_EQ(Load(swapped), nullptr);
}

// The battle's save of a tree the set-up built: its shape and battle state.
class NodeSave : public testing::Test {
protected:
    std::string SavedBattle(NodeInfo& root) { return recordtest::SaveText(root); }
};

TEST_F(NodeSave, ASaveHoldsTheShapeAndTheBattleStateOnly)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    NodeInfoDestruct& wall = *original->Children()[0]->Children()[0]->AsDestruct();
    // Set so that the save has a marker to carry; the sample leaves it false.
    wall.marked = true;
    const std::string text = SavedBattle(*original);
    // Plain substring searches over the whole text, so a word must not turn up even as part of a
    // longer entry name.
    for (const char* absent : {"name", "nodeId", "sizeX", "positionX", "sounds", "sturdiness", "hasDestruct",
                               "effectsPath", "logInfo", " ARRAY"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    for (const char* present : {"childNum INT 3", "childType INT 2", "ChildBuilding NodeInfoBuilding RECORD",
                                "ChildDamaged NodeInfoDestruct RECORD", "marked BOOL TRUE", "currentLevel INT 1",
                                "pathToLightsConfigFile STR \"Lights/room.txt\""})
        EXPECT_NE(text.find(present), std::string::npos) << present;

    std::unique_ptr<NodeInfo> setUp = SampleTree();
    // The number 77 occurs nowhere in the sample, so finding it afterwards proves that loading did
    // not touch the field.
    setUp->Children()[0]->Children()[0]->loadedNodeId = 77;
    // The save holds no names, ids or models, so it is loaded into a tree of the same shape that
    // already has them.
    ASSERT_EQ(recordtest::LoadText(*setUp, text), 0);
    NodeInfoDestruct& loaded = *setUp->Children()[0]->Children()[0]->AsDestruct();
    EXPECT_TRUE(loaded.marked);
    EXPECT_STREQ(loaded.name.CStr(), "wall") << "the set-up's names stay";
    EXPECT_EQ(loaded.loadedNodeId, 77) << "a save leaves the loaded id";
    EXPECT_EQ(loaded.damageModelIds, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(setUp->sounds.size(), 1u);
    // A second save gives the same text, so no battle state was lost on the way in.
    EXPECT_EQ(SavedBattle(*setUp), text);
}

TEST_F(NodeSave, TheChildCountEmptiesOrGrowsTheList)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::string text = SavedBattle(*original);
    // A node without children: loading has to create all three, and the wall below the first, from
    // the type codes alone.
    NodeInfo bare;
    ASSERT_EQ(recordtest::LoadText(bare, text), 0);
    ASSERT_EQ(bare.Children().size(), 3u) << "new children of the kinds the codes name";
    EXPECT_EQ(bare.Children()[2]->GetKind(), NodeInfo::kInner);
    EXPECT_EQ(bare.Children()[0]->Children()[0]->parent, bare.Children()[0].get());
    // The opposite case: a saved count of 0 clears the three children of a full tree.
    NodeInfo empty;
    const std::string none = SavedBattle(empty);
    ASSERT_EQ(recordtest::LoadText(*original, none), 0);
    EXPECT_TRUE(original->Children().empty());
}

TEST_F(NodeSave, BadChildrenFailBeforeTheTreeChanges)
{
    // Each change replaces `from`, found after `anchor`.
    const struct {
        const char* anchor;
        const char* from;
        const char* to;
    } cases[] = {
        {"", "childNum INT 3", "childNum INT -1"},    {"", "childNum INT 3", "childNum INT 70000"},
        {"", "childType INT 16", "childType INT 32"}, {"", "childType INT 16", "childType INT 4"},
        {"childType INT 2", "PTR 1", "PTR 0"},
    };
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::string text = SavedBattle(*original);
    for (const auto& change : cases) {
        std::string damaged = text;
        // The anchor fixes where the search begins. In the last case it skips ahead to the
        // building's type code, so that the PTR mark after it is the one changed.
        const size_t at = damaged.find(change.from, damaged.find(change.anchor));
        ASSERT_NE(at, std::string::npos) << change.from;
        damaged.replace(at, std::strlen(change.from), change.to);
        // A fresh tree for each case, so one failed load cannot influence the next.
        std::unique_ptr<NodeInfo> setUp = SampleTree();
        EXPECT_EQ(recordtest::LoadText(*setUp, damaged), -2) << change.to;
        // The list must still be whole: the count, the type and the PTR mark are checked before
        // the children are altered.
        EXPECT_EQ(setUp->Children().size(), 3u) << change.to;
    }
}

TEST_F(NodeSave, ATreeTooDeepFails)
{
    std::string text;
    constexpr int kDepth = 300;
    // Each round opens one more record that announces a single general child, so the text nests
    // 300 deep. The first record has the plain name of the root, the others that of a child.
    for (int i = 0; i < kDepth; ++i)
        text += (i ? "ChildGeneral NodeInfo RECORD\n" : "NodeInfo RECORD\n") +
                std::string("childNum INT 1\nchildType INT 1\nPTR 1\n");
    NodeInfo root;
    EXPECT_EQ(recordtest::LoadText(root, text), -2);
}

// The model a destructible object shows for its hit points.
TEST(DestructibleModel, TheStageFollowsTheHitPoints)
{
    jrx::SceneNode a, b, c, wreck;
    // With three models and 100 hit points the stage is 0 from 80 up, 1 from 40 to 79 and 2 below
    // that. A destroyed object gets the number of its models, 3, one past the last index. One
    // model or none gives 0. With a maximum of just 2 the stage stays 0, even at 0 hit points, as
    // long as the object is not destroyed.
    const struct {
        int hp, hpMax, models;
        bool destroyed;
        int expected;
    } cases[] = {
        {100, 100, 3, false, 0}, {80, 100, 3, false, 0}, {79, 100, 3, false, 1}, {40, 100, 3, false, 1},
        {39, 100, 3, false, 2},  {1, 100, 3, false, 2},  {0, 100, 3, true, 3},   {5, 100, 1, false, 0},
        {5, 100, 0, false, 0},   {0, 0, 0, true, 0},     {1, 2, 3, false, 0},    {0, 2, 3, false, 0},
    };
    for (const auto& test : cases) {
        NodeInfoDestruct node;
        jrx::SceneNode* models[] = {&a, &b, &c};
        // Takes the first `models` entries of the array; with 0 the list is empty.
        node.damageModels.assign(models, models + test.models);
        node.hasDestruct = &wreck;
        node.hp = test.hp;
        node.hpMax = test.hpMax;
        node.isDestroyedNow = test.destroyed;
        node.UpdateActiveModel();
        EXPECT_EQ(node.activeModel, test.expected) << test.hp << "/" << test.hpMax << " of " << test.models;
    }
}

TEST(MapObjectIds, StoredIdsResolveAgainstTheScene)
{
    struct SStreamNode : jrx::SceneNode {
        // The id is set from within a derived type, in place of one read from a file.
        explicit SStreamNode(int id) { streamId = id; }
    };
    jrx::UScene scene;
    jrx::SceneNode* nodes[6] = {};
    // Each node sits in the array at its own id, and entry 0 stays null.
    for (int id = 1; id <= 5; ++id) nodes[id] = scene.AddNode(new SStreamNode(id), nullptr);
    // Built once all nodes are in the scene and before ResolveNodes looks the ids up.
    scene.BuildStreamIdTable();
    std::unique_ptr<NodeInfo> tree = SampleTree();
    ResolveNodes(scene, *tree);
    const NodeInfoDestruct* wall = tree->Children()[0]->Children()[0]->AsDestruct();
    EXPECT_EQ(tree->sceneNode, nodes[1]);
    EXPECT_EQ(wall->sceneNode, nodes[2]);
    EXPECT_EQ(wall->damageModels, (std::vector<jrx::SceneNode*>{nodes[3], nodes[4]}));
    EXPECT_EQ(wall->hasDestruct, nodes[5]);
    // The sample's door never sets an id, so it must stay without a scene node and the rest must
    // still resolve.
    EXPECT_EQ(tree->Children()[1]->sceneNode, nullptr) << "id 0 names no node";
}

}  // namespace
