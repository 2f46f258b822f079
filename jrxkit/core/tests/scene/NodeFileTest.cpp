/*
 * Writes a small scene tree to disk, reads it back and checks that damaged input is refused. Build
 * makes the tree, Save numbers the nodes and writes them, and Load makes a node from its keyword
 * and hands it to the scene only when the whole block was read. A collision tree goes into a side
 * file next to the scene file, named after the scene and the node's stream id, so a scene needs
 * its name before it is saved. References between nodes are stored as stream ids, which is why
 * numbering comes before writing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/tests/FileBytes.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {
namespace {

constexpr const char* kFolder = "nodefile_maps";
const std::string kSceneFile = std::string(kFolder) + "/base.scene";

// Two solid boxes: cell types 1 and 2.
std::string TwoBoxTree() { return bsptest::CBoxTreeText({{{0, 0, 0}, {1, 1, 1}}, {{3, 0, 0}, {4, 1, 1}}}).Text(); }

class NodeFileTest : public scenetest::NodeWorld {
protected:
    NodeFileTest() { fileSystem.MakeDirectory(kFolder, 1); }
    ~NodeFileTest() override
    {
        // The files go first, so that the folder is empty when it is removed. A test therefore has
        // to add every file it makes to this list, side files included.
        for (const std::string& file : written) fileSystem.Remove(file.c_str());
        fileSystem.RemoveDirectory(kFolder);
    }

    // The test tree under the scene's root: a group holding a model node
    // (a node at its helper "S_Hand" with an invalid box), an unsaved node
    // and a collision node whose table names the model node and itself.
    SceneNode* Build(UScene& scene)
    {
        tank = Model("nodefile_tank.model", modeltest::TankFile(false));
        auto* group = scene.AddNode(new SceneNode, nullptr);
        group->SetName("group", false);
        auto* model = new SceneModelNode;
        model->SetModel(tank, true, false);
        group->AddChild(model, nullptr, true);
        auto* hand = new SceneNode;
        hand->SetName("hand", false);
        // "S_Hand" is helper 0 of the tank, and the index is what the file keeps.
        hand->SetHelperIndex(model->FindHelperIndex("S_Hand"));
        // The minimum x 1 lies above the maximum x 0, which makes the box invalid. It must come
        // back as the empty box and not as these numbers.
        SAABox3 inverted;
        inverted.Set({1, 0, 0}, {0, 1, 1});
        hand->SetBoundBox(inverted);
        model->AddChild(hand, nullptr, false);
        // Placed between the two saved children, so a reader that counted it would find the
        // collision node at the wrong place: child 2 here is child 1 after reading.
        auto* unsaved = new SceneNode;
        unsaved->SetFlags(SceneNode::kNotSaved, true, false);
        group->AddChild(unsaved, nullptr, false);
        auto* walls = new SceneNode;
        walls->SetName("walls", false);
        auto* tree = new BSPTree;
        EXPECT_EQ(bsptest::ReadTree(*tree, TwoBoxTree()), 0);
        // One entry for each of the two cell types of the tree. Tree and table are handed to the
        // node together and not freed here.
        auto* table = static_cast<STreeConvEntry*>(std::malloc(2 * sizeof(STreeConvEntry)));
        table[0] = {model, 5};
        table[1] = {walls, 2};
        group->AddChild(walls, nullptr, false);
        walls->SetCollisionTree(tree, table, true);
        return group;
    }

    // Saves `node` into the scene's file: 0 or the Save result.
    int Save(SceneNode& node, UScene& scene, bool binary, std::vector<int>& table)
    {
        // The ids must be given before anything is written, because the collision table refers to
        // other nodes by them and the side file's name contains one.
        SceneNode::NumberForSave(&node);
        std::vector<int> materials, dummies;
        node.CollectMaterialIds(materials, dummies);
        std::vector<int> positions;
        // Turns ids into positions, adding an id to the table when it is new. With an empty table
        // the ids 4, 4, 9 give the table {4, 9} and the positions {0, 0, 1}. Load needs this same
        // table to turn the positions back into ids.
        for (int id : materials) {
            auto found = std::find(table.begin(), table.end(), id);
            if (found == table.end()) found = table.insert(table.end(), id);
            positions.push_back(int(found - table.begin()));
        }
        int counter = 0, dummyCounter = 0;
        scene.SetName(kSceneFile.c_str());
        written.push_back(kSceneFile);
        std::unique_ptr<CSaveStream> out(CSaveStream::CreateSaveStream(nullptr, kSceneFile.c_str(), binary, false));
        out->WriteHeader("NODES");
        // The stream is destroyed on return, so the file is closed before a test reads it.
        return node.Save(*out, &positions, &dummies, &counter, &dummyCounter, binary);
    }

    // Reads the first node block of `file` into `scene`; null on failure.
    SceneNode* Load(const std::string& file, UScene& scene, const std::vector<int>& table)
    {
        std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(nullptr, file.c_str()));
        if (!in) return nullptr;
        std::unique_ptr<SceneNode> node(scene.CreateNodeByKeyword(*in));
        const std::vector<int> none;
        // A node that fails is deleted here by its unique_ptr and never reaches the scene.
        // Ownership passes to the root only after a full read.
        if (!node || node->Load(*in, &table, &none, &scene) != 0) return nullptr;
        return scene.GetRoot()->AddChild(node.release(), nullptr, false);
    }

    static std::string Text(const std::string& file) { return testfiles::ReadWholeFileText(file); }

    tvk::CVirtualFileSystem fileSystem;
    std::vector<std::string> written;
    CBasicModel* tank = nullptr;
};

TEST_F(NodeFileTest, TreesReadBackAsWrittenInTextAndBinary)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        std::vector<int> table;
        int modelId = 0, wallsId = 0;
        std::string sideFile;
        {
            // The built tree and its scene end with this block, so the read below cannot lean on
            // them. Only the ids and the file name are carried out.
            UScene scene;
            SceneNode* group = Build(scene);
            ASSERT_EQ(Save(*group, scene, binary, table), 0);
            modelId = group->GetChild(0)->GetStreamId();
            wallsId = group->GetChild(2)->GetStreamId();
            EXPECT_EQ(group->GetStreamId(), 1);
            EXPECT_EQ(group->GetChild(1)->GetStreamId(), 0) << "the unsaved node has no number";
            EXPECT_EQ(scene.GetRoot()->GetStreamId(), 0);
            char name[64];
            // The id is written as eight hexadecimal digits: 26 would give base_0000001A.bspt.
            std::snprintf(name, sizeof name, "%s/base_%08X.bspt", kFolder, unsigned(wallsId));
            sideFile = name;
            written.push_back(sideFile);
        }
        const std::string text = Text(kSceneFile);
        if (!binary) {
            EXPECT_NE(text.find("CHILDS 3"), std::string::npos) << "the unsaved child is counted";
            // The scene file names the side file without its folder, relative to itself, so both
            // can be moved together. Only the text form is searched for this.
            EXPECT_NE(text.find("BSPTREE_RELFILE \"" + sideFile.substr(sideFile.find('/') + 1) + "\""),
                      std::string::npos);
            EXPECT_EQ(text.find("DISABLED"), std::string::npos);
        }
        ASSERT_FALSE(Text(sideFile).empty()) << sideFile;

        UScene scene;
        SceneNode* group = Load(kSceneFile, scene, table);
        ASSERT_NE(group, nullptr);
        EXPECT_STREQ(group->GetName().CStr(), "group");
        ASSERT_EQ(group->GetChildCount(), 2);
        auto* model = static_cast<SceneModelNode*>(group->GetChild(0));
        ASSERT_EQ(model->GetKind(), uint32_t(SceneNode::kModelNode));
        EXPECT_EQ(model->GetStreamId(), modelId);
        EXPECT_EQ(model->GetHelperCount(), 2);
        EXPECT_STREQ(model->GetInterName().CStr(), "nodefile_tank.model");
        // The three leaves of the model come first, then the attached node.
        ASSERT_EQ(model->GetChildCount(), 4);
        for (int k = 0; k < 3; ++k) {
            auto* leaf = static_cast<SceneModelLeaf*>(model->GetChild(k));
            ASSERT_EQ(leaf->GetKind(), uint32_t(SceneNode::kFullLeaf)) << k;
            // The meshes are the very objects of the loaded model, not copies read from the file.
            EXPECT_EQ(leaf->GetMesh(), tank->GetMeshAt(k)) << k;
        }
        SceneNode* hand = model->GetChild(3);
        EXPECT_STREQ(hand->GetName().CStr(), "hand");
        EXPECT_EQ(hand->GetHelperIndex(), 0);
        EXPECT_FALSE(hand->GetBoundBox().IsValid());
        EXPECT_EQ(hand->GetBoundBox(), SAABox3::Empty());

        SceneNode* walls = group->GetChild(1);
        ASSERT_NE(walls->GetBSPTree(), nullptr);
        EXPECT_TRUE(walls->IsTreeInWorldSpace());
        EXPECT_TRUE(walls->HasMaterial2Cell());
        ASSERT_NE(walls->GetTreeConvTable(), nullptr);
        EXPECT_EQ(walls->GetTreeConvTable()[0].material, 5);
        // Until they are resolved these fields hold numbers in place of pointers and must not be
        // followed.
        EXPECT_EQ(intptr_t(walls->GetTreeConvTable()[0].node), modelId) << "stream ids until the scene resolves";
        EXPECT_EQ(intptr_t(walls->GetTreeConvTable()[1].node), wallsId);
        EXPECT_EQ(scene.GetCollisionNodes(), std::vector<SceneNode*>{walls});
        // RemoveChild only detaches the group here, so it is deleted by hand. That way its leaves
        // are gone before the model is released.
        scene.GetRoot()->RemoveChild(group, false);
        delete group;
        world.models->ReleaseModel(tank, true);
    }
}

TEST_F(NodeFileTest, DataIsTheUserWordOrZeroForOwnedBytes)
{
    // Saves one node to memory and returns its DATA entry up to the end of the line, or an empty
    // string if there is none. A plain node refers to no material, so the tables and counters can
    // be null.
    const auto data = [](const SceneNode& node) {
        CMemSaveStream out(false);
        EXPECT_EQ(const_cast<SceneNode&>(node).Save(out, nullptr, nullptr, nullptr, nullptr, false), 0);
        const std::string text(out.GetBuffer(), size_t(out.GetSize()));
        const size_t at = text.find("DATA ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find_first_of("\r\n", at) - at);
    };
    SceneNode word, bytes;
    word.SetUserData(1234);
    const char owned[8] = "address";
    bytes.SetUserBytes(owned, sizeof owned);
    EXPECT_EQ(data(word), "DATA 1234");
    EXPECT_EQ(data(bytes), "DATA 0") << "an address of owned bytes means nothing in a file";
}

TEST_F(NodeFileTest, EveryCutOfAWrittenTreeFailsTheRead)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        std::vector<int> table;
        {
            UScene scene;
            SceneNode* group = Build(scene);
            ASSERT_EQ(Save(*group, scene, binary, table), 0);
            char name[64];
            std::snprintf(name, sizeof name, "%s/base_%08X.bspt", kFolder, unsigned(group->GetChild(2)->GetStreamId()));
            written.push_back(name);
        }
        const std::string whole = Text(kSceneFile);
        // Trailing blanks end no token: a cut among them still reads whole.
        const size_t end = whole.find_last_not_of(" \t\r\n") + 1;
        // The cut file lies in the same folder, so the relative name of the side file still leads
        // to it and the cut alone makes the read fail.
        const std::string cutFile = kSceneFile + ".cut";
        written.push_back(cutFile);
        // Tries each proper prefix, from the empty file up to one byte short of the last
        // significant one. Each gets a fresh scene, so no failed read can affect the next.
        for (size_t length = 0; length < end; ++length) {
            if (std::FILE* out = std::fopen(cutFile.c_str(), "wb")) {
                std::fwrite(whole.data(), 1, length, out);
                std::fclose(out);
            }
            UScene scene;
            EXPECT_EQ(Load(cutFile, scene, table), nullptr) << "cut at " << length << " of " << whole.size();
        }
    }
    world.models->ReleaseModel(tank, true);
}

TEST_F(NodeFileTest, DamagedBlocksFailCleanly)
{
    {
        // The side file really exists, so the undamaged block reads and each failing case fails
        // for its own damage.
        auto tree = std::make_unique<BSPTree>();
        ASSERT_EQ(bsptest::ReadTree(*tree, TwoBoxTree()), 0);
        ASSERT_EQ(tree->Save((std::string(kFolder) + "/side.bspt").c_str(), false, 1), 0);
        written.push_back(std::string(kFolder) + "/side.bspt");
    }
    const std::string good =
        "NODE STREAM_ID 1 HIDDEN FALSE FLAGS 0 REND_MODE_TYPE 0 DATA 0\n"
        "  BSPTREE_RELFILE \"side.bspt\" TRANSFORMED_TREE TRUE\n"
        "  TREE_CONV 2 0 1 2 1 END_OF_TREE_CONV\n"
        "END_OF_NODE\n";
    const std::vector<int> table{Material(0.3f)};
    // The cases cover a table shorter than the tree's types, counts too large or negative, a lost
    // end keyword, side file names that leave the folder or do not exist, and faulty children. The
    // "../" name leads back to the existing file, so it is refused for its form and not because
    // nothing is there. Material position 9 lies outside a table of one entry.
    const struct {
        const char* find;
        const char* replace;
    } cases[] = {
        {"", ""},  // the undamaged block reads
        {"TREE_CONV 2 0 1 2 1", "TREE_CONV 1 0 1"},
        {"TREE_CONV 2", "TREE_CONV 2000000000"},
        {"TREE_CONV 2", "TREE_CONV -1"},
        {" END_OF_TREE_CONV", ""},
        {"\"side.bspt\"", "\"../nodefile_maps/side.bspt\""},
        {"\"side.bspt\"", "\"/tmp/side.bspt\""},
        {"\"side.bspt\"", "\"missing.bspt\""},
        {"DATA 0",
         "DATA 0 CHILDS 1 MODEL_LEAF DUMMY_MODEL_LEAF MAT_ID_REF 9 END_OF_DUMMY_MODEL_LEAF "
         "END_OF_MODEL_LEAF END_OF_CHILDS"},
        {"DATA 0", "DATA 0 CHILDS 1 NODE STREAM_ID 2 END_OF_NODE CHILDS 1 WHATEVER END_OF_CHILDS"},
        {"DATA 0", "DATA 0 CHILDS 1 NODE BSPTREE_RELFILE \"side.bspt\" END_OF_NODE NODE"},
        {"END_OF_NODE\n", ""},
    };
    const std::string file = std::string(kFolder) + "/damaged.scene";
    written.push_back(file);
    for (const auto& c : cases) {
        std::string text = good;
        // Only the first occurrence is replaced: "TREE_CONV 2" to "TREE_CONV -1" gives "TREE_CONV
        // -1 0 1 2 1". The empty search text marks the control case and leaves the block as it is.
        if (*c.find) text.replace(text.find(c.find), std::strlen(c.find), c.replace);
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs(text.c_str(), out);
        std::fclose(out);
        UScene scene;
        SceneNode* node = Load(file, scene, table);
        if (!*c.find) {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->GetBSPTree()->GetMaxType(), 2);
            continue;
        }
        EXPECT_EQ(node, nullptr) << c.replace;
        // Some cases fail after a collision tree was already read. The node is deleted then, so an
        // entry left in this list would point at freed memory.
        EXPECT_TRUE(scene.GetCollisionNodes().empty()) << c.replace;
    }
}

TEST_F(NodeFileTest, ASideFileThatCannotBeWrittenFailsTheSave)
{
    UScene scene;
    SceneNode* group = Build(scene);
    SceneNode::NumberForSave(group);
    // This folder is never made, and the main stream goes to memory, so only the side file can
    // fail. The save must report that and not leave a scene that names a file which was not
    // written.
    scene.SetName("nodefile_nowhere/base.scene");
    CMemSaveStream out(false);
    std::vector<int> materials, dummies;
    group->CollectMaterialIds(materials, dummies);
    // Position 0 for each reference is enough, as nothing is read back.
    std::vector<int> positions(materials.size(), 0);
    int counter = 0, dummyCounter = 0;
    EXPECT_EQ(group->Save(out, &positions, &dummies, &counter, &dummyCounter, false), -1);
    world.models->ReleaseModel(tank, true);
}

}  // namespace
}  // namespace jrx
