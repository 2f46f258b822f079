// Arbitrary bytes as the save entry "tact_game" read into a battle set up
// once: a flat 8 x 8 grid, a small node tree of a building with a
// destructible part and a door, one unit of the player's squad. After each
// load the entry is written again and the battle's rebuild has run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kEventTypes =
    "LOG_EVENT_TYPES\n  EVENT_TYPE NAME \"Root\" PARENT \"NULL\" END_OF_EVENT_TYPE\n"
    "END_OF_LOG_EVENT_TYPES\n";

std::unique_ptr<NodeInfo> SmallTree()
{
    auto root = std::make_unique<NodeInfo>();
    auto building = std::make_unique<NodeInfoBuilding>();
    building->levelsCount = 2;
    auto wall = std::make_unique<NodeInfoDestruct>();
    wall->hp = wall->hpMax = 10;
    building->AddChild(std::move(wall));
    building->AddChild(std::make_unique<NodeInfoDoor>());
    root->AddChild(std::move(building));
    return root;
}

struct SWorld {
    SWorld()
    {
        tvk::SetGlobalFileSystem(&files);
        files.files[TactGame::kEventTypesFile].assign(kEventTypes,
                                                      kEventTypes + std::char_traits<char>::length(kEventTypes));
        data = battletest::NewBattleDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), 8, 8);
        game->GetShapeMng()->ComputePassWords();
        game->GetNodesInfoMng()->SetRoot(SmallTree());
        game->GetNodesInfoMng()->Init();
        record = unittest::MakeBareUnit();
        if (TactUnit* unit = game->GetUnitMng()->CreateUnit(record.get(), "", 0))
            unit->Place(SFieldId{3, 3, 0}, 0, false, false);
    }

    vfstest::CMemoryFileSystem files;
    CSharedData* data = nullptr;
    CItemManager items;
    CMission mission;
    std::unique_ptr<CVYXUnit> record;
    std::unique_ptr<TactGame> game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static SWorld world;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    if (recordtest::LoadText(*world.game, text) == 0) recordtest::SaveText(*world.game);
    return 0;
}
