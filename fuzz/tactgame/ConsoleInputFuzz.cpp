// Arbitrary console lines through the battle console and arbitrary
// actions, values and positions through the input controller of a battle
// on a 12 x 12 grid with a scene and three squad units. The first byte
// chooses: even, the rest is text whose lines each run on the console; odd,
// the rest is read as records of (entry, action, x, y), 2 bytes each.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>

#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kEventTypes =
    "LOG_EVENT_TYPES\n  EVENT_TYPE NAME \"Root\" PARENT \"NULL\" END_OF_EVENT_TYPE\n"
    "END_OF_LOG_EVENT_TYPES\n";
constexpr int kGridSide = 12;

// A fresh battle for every input: commands change the battle for good.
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
        game->CreateTactScene()->CreateScene(false);
        game->controlState.SetWindowSize(800, 600);
        TactSquad& player = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(0), true, "player");
        UnitMng& units = *game->GetUnitMng();
        for (int slot = 0; slot < 3; ++slot) {
            units.units.push_back(std::make_unique<TactUnit>());
            TactUnit& unit = *units.units.back();
            unit.id = slot;
            player.AddUnit(unit.id, slot);
        }
        game->GetSelection()->AddUnit(units.units.front()->id);
    }

    vfstest::CMemoryFileSystem files;
    CMission mission;
    std::unique_ptr<TactGame> game;
    TactCmdTerminal console;
};

void RunLines(TactCmdTerminal& console, const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        console.Execute(text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

int16_t Read16(const uint8_t* data) { return static_cast<int16_t>(data[0] | (data[1] << 8)); }

void RunActions(TactGame& game, const uint8_t* data, size_t size)
{
    constexpr size_t kRecord = 8;
    for (size_t at = 0; at + kRecord <= size; at += kRecord) {
        const int32_t action = Read16(data + at + 2), x = Read16(data + at + 4), y = Read16(data + at + 6);
        switch (data[at] % 5) {
        case 0: game.OnActionPressed(action, x, y); break;
        case 1: game.OnActionReleased(action, x, y); break;
        case 2: game.OnCursorMoved(action, x, y); break;
        case 3: game.OnActionValue(action, x); break;
        default: game.OnCameraKey(action); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    SWorld world;
    if (data[0] % 2 == 0)
        RunLines(world.console, data + 1, size - 1);
    else
        RunActions(*world.game, data + 1, size - 1);
    return 0;
}
