// Reads arbitrary bytes as a map's area file through the areas manager of a
// battle on a 12 x 12 grid with a scene (every field under a scene node),
// then runs every area query, the stand-field searches for a unit, the
// save of the areas and their markers (made and removed).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kEventTypes =
    "LOG_EVENT_TYPES\n  EVENT_TYPE NAME \"Root\" PARENT \"NULL\" END_OF_EVENT_TYPE\n"
    "END_OF_LOG_EVENT_TYPES\n";
constexpr int kGridSide = 12;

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
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        TactScene* scene = game->CreateTactScene();
        scene->CreateScene(false);
        jrx::SceneNode* node = scene->GetScene()->AddNode(new jrx::SceneNode, nullptr);
        for (Field& field : game->GetFieldMng()->Cells()) field.node = node;
        // A unit as the save loader makes it: no record is needed to ask
        // where its footprint may stand.
        UnitMng& units = *game->GetUnitMng();
        units.units.push_back(std::make_unique<TactUnit>());
        unit = units.units.back().get();
        unit->id = 0;
    }

    vfstest::CMemoryFileSystem files;
    CMission mission;
    std::unique_ptr<TactGame> game;
    TactUnit* unit = nullptr;
};

void Query(CArea& area, TactUnit& unit)
{
    jrx::SVec3 centre;
    area.GetCenter(centre);
    area.GetRandomField();
    for (int i = 0; i < area.GetFieldCount(); ++i) area.ContainsField(area.GetFieldId(i));
    const FieldMng& grid = *TactGame::GetFieldMng();
    for (const Field& field : grid.Cells()) {
        area.ContainsAnyCoveredField(&field, field.x % 4);
        area.ContainsAllCoveredFields(&field, field.y % 4);
    }
    area.FindStandField(unit, true);
    area.FindStandField(unit, false);
    area.FindNearestStandField(unit);
    tvk::CString id;
    area.GetText("Id", id);
    area.SetMarked(!area.IsMarked());
    area.RefreshMarkers();
    area.SetMarked(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SWorld world;
    world.files.files["map.arm"].assign(data, data + size);
    AreasManager& areas = *TactGame::GetAreasMng();
    areas.LoadAreaFile("map.arm");
    for (int i = 0; i < areas.GetAreaCount(); ++i) Query(*areas.GetAreaAt(i), *world.unit);
    areas.GetEntryArea();
    areas.RebuildIndex();
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    areas.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), kAreaRecordFlags);
    areas.RefreshAllMarkers();
    areas.Clear();
    return 0;
}
