// Reads arbitrary bytes as a scene description's node tree (the reader a
// scene configuration's BuildMapObjects uses, objFlags 1), resolves its scene-node ids
// against a small scene of boxes, hands the tree to the node information
// manager of a battle on an 8 x 8 grid (SetRoot, Init) and hits it with a
// DamageBox over the whole map.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/MapObjectBuilder.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kEventTypes =
    "LOG_EVENT_TYPES\n  EVENT_TYPE NAME \"Root\" PARENT \"NULL\" END_OF_EVENT_TYPE\n"
    "END_OF_LOG_EVENT_TYPES\n";
constexpr int kSceneNodes = 8;

// A node of the scene with a chosen stream id.
struct SStreamNode : jrx::SceneNode {
    explicit SStreamNode(int id) { streamId = id; }
};

struct SWorld {
    SWorld()
    {
        tvk::SetGlobalFileSystem(&files);
        files.files[TactGame::kEventTypesFile].assign(kEventTypes,
                                                      kEventTypes + std::char_traits<char>::length(kEventTypes));
        DEFAULT_GAME_SPEED = 10.0f;
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->UnSuspend();
        maptest::BuildFlat(*game->GetFieldMng(), 8, 8);
        game->GetShapeMng()->ComputePassWords();
        TactScene* scene = game->CreateTactScene();
        scene->CreateScene(false);
        jrx::UScene& engine = *scene->GetScene();
        for (int id = 1; id <= kSceneNodes; ++id) {
            jrx::SceneNode* node = engine.AddNode(new SStreamNode(id), nullptr);
            jrx::SAABox3 box;
            box.Set({50.0f * float(id - 1), 0.0f, 0.0f}, {50.0f * float(id), 400.0f, 300.0f});
            node->SetBoundBox(box);
        }
        engine.BuildStreamIdTable();
        int i = 0;
        for (Field& field : game->GetFieldMng()->Cells()) field.node = engine.FindNodeByStreamId(1 + i++ % kSceneNodes);
    }

    vfstest::CMemoryFileSystem files;
    CMission mission;
    std::unique_ptr<TactGame> game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SWorld world;
    world.files.files["map.nfo"].assign(data, data + size);
    std::unique_ptr<NodeInfo> tree = NodeInfo::LoadSceneDescription("map.nfo");
    if (!tree) return 0;
    ResolveNodes(*world.game->GetTactScene()->GetScene(), *tree);
    NodesInfoMng& nodes = *world.game->GetNodesInfoMng();
    nodes.SetRoot(std::move(tree));
    nodes.Init();
    nodes.DamageBox({200.0f, 200.0f, 100.0f}, 60, 400.0f);
    nodes.ShowLevel(0);
    nodes.SetRoot(nullptr);
    return 0;
}
