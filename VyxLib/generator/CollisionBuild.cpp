// The map generator's collision: BSP trees read from each placed model's
// collision text file, merged into the map's tree (or kept per node), and
// the ground geometry of the Ground parts entered in the scene's ground
// index (an octree terrain).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/NodeCollisionTrees.h"
#include "VyxLib/generator/ReaderLimits.h"
#include "VyxLib/scene/SceneObject.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/OctreeTerrain.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

enum EMaterialKeyword { kMats = 1, kEndOfMats };
jrx::SKeywordTable<2> materialKeywords({"MATS", "END_OF_MATS"});

// The clip box reaches this far above and below the camera limits.
constexpr float kClipHeightMargin = 10000.0f;
// The octree cell size of a ground geometry object.
constexpr float kGroundCellSize = OctalTree::kDefaultCellSize;

bool IsPlainNode(const jrx::SceneNode* node) { return node && node->GetKind() == jrx::SceneNode::kPlain; }

// A prebuilt scene's ground brings its octree on the node that draws it, a
// model node, or on a plain node above its pieces.
bool IsGroundIndexNode(const jrx::SceneNode* node) { return IsPlainNode(node) || jrx::IsModelNode(node); }

bool NoMerge()
{
    BasicApp* app = BasicApp::GetApp();
    ConfigFile* config = app ? app->GetConfig() : nullptr;
    return config && config->GetBoolDefault("no_merge", false);
}

bool AnyVertexInside(const jrx::SceneNode* node, const jrx::SAABox3& clip)
{
    if (jrx::IsModelLeaf(node)) {
        const auto* leaf = static_cast<const jrx::SceneModelLeaf*>(node);
        const jrx::MeshBase* mesh = leaf->GetMesh();
        const jrx::SMat4_4* world = leaf->GetWorldMatrix();
        for (int i = 0; mesh && i < mesh->GetVertexCount(); ++i) {
            const jrx::SVec3 p = world ? world->TransformPoint(mesh->GetPosition(i)) : mesh->GetPosition(i);
            if (clip.Contains(p)) return true;
        }
    }
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (AnyVertexInside(node->GetChild(i), clip)) return true;
    return false;
}

// The pieces of a prebuilt scene that are drawn and bring no collision of
// their own: a scene saved without its ground's octree (every other piece
// carries its tree). Left so, every pick, sight and probe passes through
// that ground, and a click on the floor finds no field to move to; the
// octree is built from the drawn leaves, as a generated map's ground is.
// Whether `node` draws a mesh of its own: a model leaf right below it.
bool DrawsMesh(const jrx::SceneNode& node)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const jrx::SceneNode* child = node.GetChild(i);
        if (jrx::IsModelLeaf(child) && static_cast<const jrx::SceneModelLeaf*>(child)->GetMesh()) return true;
    }
    return false;
}

void CollectBareDrawnNodes(jrx::SceneNode& node, std::vector<jrx::SceneNode*>& bare)
{
    if (jrx::IsModelLeaf(&node) || node.GetCollisionTree()) return;
    if (DrawsMesh(node)) {
        bare.push_back(&node);
        return;
    }
    for (int i = 0; i < node.GetChildCount(); ++i) CollectBareDrawnNodes(*node.GetChild(i), bare);
}

std::vector<jrx::SceneNode*> BareDrawnNodes(jrx::UScene& engine)
{
    std::vector<jrx::SceneNode*> bare;
    if (engine.GetRoot()) CollectBareDrawnNodes(*engine.GetRoot(), bare);
    return bare;
}

}  // namespace

// The map's tree (or a node's local one) while BuildCollision gathers it:
// the tree in world space and one table entry per cell type.
struct Generator::SCollisionAccumulator {
    std::unique_ptr<jrx::BSPTree> tree;
    std::vector<jrx::STreeConvEntry> table;

    // Hands the tree, its polyhedra built, and its table to `node`. A table
    // shorter than the tree's cell types is filled up with entries of the
    // node, so that no query reads past it.
    void AttachTo(jrx::SceneNode* node)
    {
        if (!tree) return;
        tree->BuildPolyhedra();
        const size_t types = std::max<size_t>(size_t(tree->GetMaxType()), table.size());
        auto* block =
            static_cast<jrx::STreeConvEntry*>(std::malloc(std::max<size_t>(types, 1) * sizeof(jrx::STreeConvEntry)));
        if (!block) return;
        for (size_t i = 0; i < types; ++i) block[i] = i < table.size() ? table[i] : jrx::STreeConvEntry{node, 0};
        node->SetCollisionTree(tree.release(), block, true);
        table.clear();
    }
};

int Generator::ReadMaterialTable(jrx::CLoadStream& stream, jrx::SceneNode* owner,
                                 std::vector<jrx::STreeConvEntry>& table)
{
    materialKeywords.Install(stream);
    if (stream.ReadKeyword() != kMats) return -1;
    const int count = stream.ReadInt();
    if (!ReaderLimits::Fits(stream, count)) return -1;
    table.assign(size_t(count), jrx::STreeConvEntry{owner, 0});
    for (jrx::STreeConvEntry& entry : table) entry.material = stream.ReadInt();
    return stream.ReadKeyword() == kEndOfMats ? 0 : -1;
}

bool Generator::ClipTest(const jrx::SceneNode& node, const jrx::SAABox3& clip)
{
    jrx::SAABox3 box;
    node.GetWorldBox(box);
    int inside = clip.Contains(0.5f * (box.min + box.max)) ? 1 : 0;
    for (int corner = 0; corner < 8; ++corner) {
        const jrx::SVec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                           corner & 4 ? box.max.z : box.min.z};
        if (clip.Contains(p)) ++inside;
    }
    if (inside == 9) return true;
    if (inside == 0) return false;
    return AnyVertexInside(&node, clip);
}

jrx::SAABox3 Generator::CollisionClipBox() const
{
    jrx::SAABox3 clip = cameraLimits.box;
    clip.min.z -= kClipHeightMargin;
    clip.max.z += kClipHeightMargin;
    return clip;
}

std::vector<jrx::SceneNode*> Generator::OwnCollisionNodes() const
{
    std::vector<jrx::SceneNode*> list;
    CollectOwnCollision(ChosenRoot(), list);
    return list;
}

// Each node, then its slots from the last to the first.
void Generator::CollectOwnCollision(const GeneratorNode* node, std::vector<jrx::SceneNode*>& list)
{
    if (!node) return;
    if (node->ownCollision && node->sceneNode) list.push_back(node->sceneNode);
    for (size_t slot = node->slots.size(); slot-- > 0;) CollectOwnCollision(node->ChosenOption(slot), list);
}

int Generator::BuildCollision(SceneObject& scene)
{
    VyxUScene* engine = scene.GetScene();
    if (!engine) return 1;
    if (isSceneConfig) {
        auto* terrain = new OctreeTerrain;
        engine->SetTerrain(terrain);
        for (jrx::SceneNode* node : engine->GetCollisionNodes()) {
            const auto* octree = dynamic_cast<const OctalTree*>(node->GetCollisionTree());
            if (IsGroundIndexNode(node) && octree) terrain->AddTree(octree, 0, node->GetInverseWorldMatrix());
        }
        for (jrx::SceneNode* ground : BareDrawnNodes(*engine)) {
            BuildNodeCollisionTrees(engine, jrx::Tree::kOctalTree, 0, {ground}, {kGroundCellSize}, nullptr);
            if (const auto* octree = dynamic_cast<const OctalTree*>(ground->GetCollisionTree()))
                terrain->AddTree(octree, 0, ground->GetInverseWorldMatrix());
        }
        return 0;
    }
    GeneratorNode* root = ChosenRoot();
    if (!root) return 1;
    SCollisionPass pass{engine, OwnCollisionNodes(), CollisionClipBox(), NoMerge()};
    SCollisionAccumulator map;
    VisitCollision(*root, &map, pass);
    map.AttachTo(engine->GetRoot());
    BuildGroundGeometry(*engine);
    return 0;
}

std::unique_ptr<jrx::BSPTree> Generator::ReadCollisionFile(const std::string& file, jrx::SceneNode* owner,
                                                           std::vector<jrx::STreeConvEntry>& table)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, file.c_str()));
    return stream ? ReadCollisionStream(*stream, owner, table) : nullptr;
}

std::unique_ptr<jrx::BSPTree> Generator::ReadCollisionStream(jrx::CLoadStream& stream, jrx::SceneNode* owner,
                                                             std::vector<jrx::STreeConvEntry>& table)
{
    auto tree = std::make_unique<jrx::BSPTree>();
    if (tree->Read(stream) != 0 || ReadMaterialTable(stream, owner, table) != 0) return nullptr;
    return tree;
}

void Generator::AddOwnModel(GeneratorNode& node, SCollisionAccumulator* accumulator, const SCollisionPass& pass)
{
    jrx::SceneNode* s = node.sceneNode;
    const ModelVariant* variant = ChosenVariant(node);
    if (!IsPlainNode(s) || !variant || variant->collisionFile.empty()) return;
    std::vector<jrx::STreeConvEntry> table;
    std::unique_ptr<jrx::BSPTree> tree = ReadCollisionFile(variant->collisionFile, s, table);
    if (!tree) return;
    const jrx::SMat4_4* world = s->GetWorldMatrix();
    if (pass.noMerge) {
        tree->Transform(world);
        SCollisionAccumulator own{std::move(tree), std::move(table)};
        own.AttachTo(s);
        return;
    }
    if (!accumulator || !ClipTest(*s, pass.clip)) return;
    if (!accumulator->tree) {
        tree->Transform(world);
        accumulator->tree = std::move(tree);
        accumulator->table = std::move(table);
    } else if (accumulator->tree->Merge(*tree, world) == 0) {
        accumulator->table.insert(accumulator->table.end(), table.begin(), table.end());
    }
}

void Generator::VisitCollision(GeneratorNode& node, SCollisionAccumulator* accumulator, const SCollisionPass& pass)
{
    jrx::SceneNode* s = node.sceneNode;
    const bool own = s && std::find(pass.ownList.begin(), pass.ownList.end(), s) != pass.ownList.end();
    if (!own) {
        AddOwnModel(node, accumulator, pass);
        for (size_t slot = 0; slot < node.slots.size(); ++slot) {
            GeneratorNode* child = node.ChosenOption(slot);
            if (child && child->logicalType != GeneratorNode::ltGround) VisitCollision(*child, accumulator, pass);
        }
        return;
    }
    // An own-collision node below another one keeps its own model in its
    // own tree rather than losing it.
    SCollisionAccumulator local;
    AddOwnModel(node, accumulator ? accumulator : &local, pass);
    for (size_t slot = 0; slot < node.slots.size(); ++slot) {
        GeneratorNode* child = node.ChosenOption(slot);
        if (!child) continue;
        const bool childOwn = child->sceneNode && std::find(pass.ownList.begin(), pass.ownList.end(),
                                                            child->sceneNode) != pass.ownList.end();
        if (childOwn)
            VisitCollision(*child, nullptr, pass);
        else if (child->logicalType != GeneratorNode::ltGround)
            VisitCollision(*child, &local, pass);
    }
    local.AttachTo(s);
}

void Generator::BuildGroundGeometry(VyxUScene& engine)
{
    std::vector<jrx::SceneNode*> ground, trample;
    ForEachChosenNode(ChosenRoot(), [&](GeneratorNode& node) {
        if (!node.sceneNode) return;
        if (node.logicalType == GeneratorNode::ltGround) ground.push_back(node.sceneNode);
        if (node.logicalType == GeneratorNode::ltTrample && node.IsInLogicalType(GeneratorNode::ltGround))
            trample.push_back(node.sceneNode);
    });
    auto* terrain = new OctreeTerrain;
    engine.SetTerrain(terrain);
    BuildNodeCollisionTrees(&engine, jrx::Tree::kOctalTree, 0, ground,
                            std::vector<float>(ground.size(), kGroundCellSize), &trample);
    for (jrx::SceneNode* node : ground)
        if (const auto* octree = dynamic_cast<const OctalTree*>(node->GetCollisionTree()))
            terrain->AddTree(octree, 0, node->GetInverseWorldMatrix());
}
