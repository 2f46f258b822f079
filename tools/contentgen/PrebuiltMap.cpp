#include "PrebuiltMap.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "ContentManagers.h"
#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/NodeInfo.h"
// The field build probes a world of solid boxes, as the map tests do.
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/NodeCollisionTrees.h"
#include "VyxLib/generator/OctreeSceneMeshes.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/PhysicsScene.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace contentgen {

namespace {

// The collision class of the pieces' faces: concrete, as their collision
// files give them.
constexpr int32_t kSolidFaces = 0x40;

std::string Stem(const SMapDescription& map) { return MissionMapFolder(map) + map.name; }

bool Fail(const std::string& file)
{
    std::fprintf(stderr, "contentgen: \"%s\": can't make the prebuilt map's file\n", file.c_str());
    return false;
}

// The piece's collision file read into a tree in world space, each cell
// type owned by the piece's node.
bool AttachCollision(jrx::SceneNode& node, const std::string& file)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, file.c_str()));
    std::vector<jrx::STreeConvEntry> table;
    std::unique_ptr<jrx::BSPTree> tree = stream ? Generator::ReadCollisionStream(*stream, &node, table) : nullptr;
    if (!tree) return Fail(file);
    tree->Transform(node.GetWorldMatrix());
    tree->BuildPolyhedra();
    const size_t types = std::max<size_t>(size_t(tree->GetMaxType()), table.size());
    auto* block =
        static_cast<jrx::STreeConvEntry*>(std::malloc(std::max<size_t>(types, 1) * sizeof(jrx::STreeConvEntry)));
    if (!block) return Fail(file);
    for (size_t i = 0; i < types; ++i) block[i] = i < table.size() ? table[i] : jrx::STreeConvEntry{&node, 0};
    node.SetCollisionTree(tree.release(), block, true);
    return true;
}

// The scene of the pieces; the ground's node in `ground`.
bool BuildScene(jrx::UScene& scene, const SMapDescription& map, jrx::SceneNode*& ground)
{
    for (const SPlacedModel& piece : PlacedModels(map)) {
        std::unique_ptr<jrx::SceneNode> node(jrx::UScene::CreateNode(jrx::SceneNode::kModelNode));
        if (!node || node->SetModelFile(piece.model.c_str(), true, false) != 0) return Fail(piece.model);
        // Later steps read a node's storey from its name.
        node->SetName("level_0", false);
        node->SetFlags(jrx::SceneNode::kAdvancedLighting, true, true);
        const jrx::SMat4_4 matrix(piece.x, piece.y, 0.0f);
        jrx::SceneNode* placed = scene.GetRoot()->AddChild(node.release(), &matrix, true);
        if (piece.ground) ground = placed;
        if (!piece.collision.empty() && !AttachCollision(*placed, piece.collision)) return false;
    }
    if (!ground) return Fail(MissionMapConfig(map));
    BuildNodeCollisionTrees(&scene, jrx::Tree::kOctalTree, 0, {ground}, {OctalTree::kDefaultCellSize}, nullptr);
    // Records that still name the drawn leaves' meshes fail the scene's
    // read: the reader finds a record's mesh among the scene's octree mesh
    // records only.
    if (!ground->GetCollisionTree() || BindOctreeToSceneMeshes(scene, *ground) != 0)
        return Fail(PlacedModels(map).front().model);
    scene.ComputeSceneBounds();
    return true;
}

// The field grid of the ground's model, probed against the pieces' solids.
bool FieldGridFile(CContentManagers& managers, const SMapDescription& map, std::string& text)
{
    maptest::CollisionWorld world;
    for (const SPlacedModel& piece : PlacedModels(map))
        for (const SPlainBox& box : piece.solids)
            world.boxes.push_back({{piece.x + box.high[0], piece.y + box.high[1], box.high[2]},
                                   {piece.x + box.low[0], piece.y + box.low[1], box.low[2]},
                                   kSolidFaces});
    world.hasCamera = false;
    const std::string groundFile = PlacedModels(map).front().model;
    jrx::CBasicModel* ground = managers.models->LoadModel(groundFile.c_str(), false);
    if (!ground) return Fail(groundFile);
    const float side = float(map.cells) * kMissionMapCell;
    jrx::SAABox3 clip;
    clip.min = {0.0f, 0.0f, -10000.0f};
    clip.max = {side, side, 10000.0f};
    FieldInfoBuilder builder(world);
    builder.AddModelGeometry(*ground, clip, nullptr, 0, nullptr, true);
    managers.models->ReleaseModel(ground, true);
    FieldMng field;
    jrx::CMemSaveStream out(false);
    if (builder.Candidates().empty() || field.Build(world, builder) != 0 || field.WriteFieldManager(out, false) != 0)
        return Fail(Stem(map) + ".fld");
    text.assign(out.GetBuffer(), size_t(out.GetSize()));
    return true;
}

// The map's objects: the map alone.
bool MapObjectFile(const SMapDescription& map, std::string& text)
{
    NodeInfo root;
    root.name = map.name;
    jrx::CMemSaveStream out(false);
    if (root.SaveSceneDescription(out) != 0) return Fail(Stem(map) + ".obj");
    text.assign(out.GetBuffer(), size_t(out.GetSize()));
    return true;
}

std::string Quoted(const std::string& text) { return "STR \"" + text + "\"\n"; }

std::string ConfigFile(const SMapDescription& map)
{
    const std::string stem = Stem(map);
    std::ostringstream s;
    s << "SCENE_CONFIG_FILE RECORD\n  PATH_ONLY " << Quoted(MissionMapFolder(map)) << "  BIN_FILE " << Quoted("")
      << "  NORMAL_FILE " << Quoted(stem + ".fld") << "  NORMAL_FILE " << Quoted(stem + ".obj") << "  NORMAL_FILE "
      << Quoted(stem + "_light.txt") << "  NORMAL_FILE "
      << Quoted(stem + ".scn")
      // The night's battle is fought on the same scene.
      << "  NORMAL_FILE " << Quoted(stem + ".scn") << "  NORMAL_FILE " << Quoted("") << "  NORMAL_FILE " << Quoted("")
      << "  NORMAL_FILE " << Quoted("") << "  bspOptCount INT 0\n  slotCount INT 0\n"
      << "END_OF_SCENE_CONFIG_FILE\n";
    return s.str();
}

}  // namespace

int WritePrebuiltMap(CContentManagers& managers, const SMapDescription& map, std::vector<SContentFile>& files)
{
    // A physics scene, as the battle's: only it makes octrees.
    PhysicsScene scene;
    scene.SetModelManager(managers.models.get());
    scene.SetRenderModeCount(1);
    jrx::SceneNode* ground = nullptr;
    const std::string sceneFile = Stem(map) + ".scn";
    if (!BuildScene(scene, map, ground)) return -1;
    if (scene.Save(sceneFile.c_str(), false, nullptr) != 0) {
        Fail(sceneFile);
        return -1;
    }
    std::string field, objects;
    if (!FieldGridFile(managers, map, field) || !MapObjectFile(map, objects)) return -1;
    files.push_back({Stem(map) + ".fld", field});
    files.push_back({Stem(map) + ".obj", objects});
    files.push_back({Stem(map) + "_light.txt", MissionMapLimitsAndLights(map)});
    files.push_back({MissionMapConfig(map), ConfigFile(map)});
    for (SContentFile& side : MissionMapSideFiles(map)) files.push_back(std::move(side));
    return 0;
}

}  // namespace contentgen
