// The map-object records of a prebuilt map: what is written reads back,
// damaged files fail without harm, unknown child types are skipped, and
// the stored scene-node ids resolve against the scene.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/nodes/MapObjectBuilder.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/services/NodeInfoRecords.h"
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

std::string Saved(NodeInfo& root)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    EXPECT_EQ(SerializeNodeInfo(root, jrx::kMDSSaveRoot, archive, tvk::CString()), 0);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

class MapObjectFile : public testing::Test {
protected:
    void SetUp() override
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&files);
    }
    void TearDown() override { tvk::SetGlobalFileSystem(previous); }
    std::unique_ptr<NodeInfo> Load(const std::string& text)
    {
        files.files[kFile].assign(text.begin(), text.end());
        return LoadMapObjectFile(kFile);
    }

    vfstest::CMemoryFileSystem files;
    tvk::CVirtualFileSystem* previous = nullptr;
};

TEST_F(MapObjectFile, WhatIsWrittenReadsBack)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::string text = Saved(*original);
    const std::unique_ptr<NodeInfo> loaded = Load(text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Saved(*loaded), text);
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
    EXPECT_EQ(loaded->Children()[1]->bounds[0], 10.0f) << "bounds recomputed";
    ASSERT_EQ(loaded->sounds.size(), 1u);
    EXPECT_STREQ(loaded->sounds[0].fileName.CStr(), "Sound/wind.wav");
}

TEST_F(MapObjectFile, DamagedFilesFailWithoutHarm)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    const std::string text = Saved(*original);
    for (size_t length = 0; length + 1 < text.size(); length += 7)
        EXPECT_EQ(Load(text.substr(0, length)), nullptr) << length;
    std::string endless = text;
    endless.replace(endless.find("childNum INT 3"), 14, "childNum INT 99999999");
    EXPECT_EQ(Load(endless), nullptr);
    for (const char* value : {"level INT 2000000000", "level INT -3"}) {
        std::string insane = text;
        insane.replace(insane.find("level INT 0"), 11, value);
        EXPECT_EQ(Load(insane), nullptr) << value;
    }
    std::string negative = text;
    negative.replace(negative.find("hp INT 30"), 9, "hp INT -30");
    EXPECT_EQ(Load(negative), nullptr);
    EXPECT_EQ(LoadMapObjectFile("Maps/missing.nfo"), nullptr);
}

TEST_F(MapObjectFile, ChildrenOfUnknownTypesAreSkipped)
{
    std::unique_ptr<NodeInfo> original = SampleTree();
    std::string text = Saved(*original);
    const size_t door = text.find("childType INT 16");
    ASSERT_NE(door, std::string::npos);
    text.replace(door, 16, "childType INT 32");
    const std::unique_ptr<NodeInfo> loaded = Load(text);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Children().size(), 2u);
    EXPECT_EQ(loaded->Children()[1]->GetKind(), NodeInfo::kInner);
}

TEST(MapObjectIds, StoredIdsResolveAgainstTheScene)
{
    struct SStreamNode : jrx::SceneNode {
        explicit SStreamNode(int id) { streamId = id; }
    };
    jrx::UScene scene;
    jrx::SceneNode* nodes[6] = {};
    for (int id = 1; id <= 5; ++id) nodes[id] = scene.AddNode(new SStreamNode(id), nullptr);
    scene.BuildStreamIdTable();
    std::unique_ptr<NodeInfo> tree = SampleTree();
    ResolveNodes(scene, *tree);
    const NodeInfoDestruct* wall = tree->Children()[0]->Children()[0]->AsDestruct();
    EXPECT_EQ(tree->sceneNode, nodes[1]);
    EXPECT_EQ(wall->sceneNode, nodes[2]);
    EXPECT_EQ(wall->damageModels, (std::vector<jrx::SceneNode*>{nodes[3], nodes[4]}));
    EXPECT_EQ(wall->hasDestruct, nodes[5]);
    EXPECT_EQ(tree->Children()[1]->sceneNode, nullptr) << "id 0 names no node";
}

}  // namespace
