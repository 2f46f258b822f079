// Reads arbitrary bytes as the aqueduct's route ("AquaductLocation.txt")
// into the small planet of the tests, builds the strategic game on it with a
// loaded globe scene and runs the aqueduct through a year of ticks: attacks
// start once the robots have made theirs, every other day's attack is won,
// the game is suspended around one battle, and the year ends with the end of
// the storyline. A damaged route must end in its report, never in a crash,
// a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/tests/globe/GlobeWorld.h"
#include "fuzz/stratgame/PlanetFuzzSupport.h"

namespace {

constexpr uint32_t kDays = 365;
constexpr uint32_t kSuspendDay = 180;

// The newest active aqueduct attack, or null.
CMissionListItem* ActiveAttack(CMissionList& missions)
{
    for (unsigned i = missions.Size(); i-- > 0;) {
        CMissionListItem& item = missions.At(i);
        if (item.type == mtAquaductAttack && item.state == msActive) return &item;
    }
    return nullptr;
}

void PlayAYear(CStratGame& game)
{
    game.NewGame();
    game.GetFractions()->robots.afterFirstAttack = true;
    for (uint32_t day = 0; day < kDays; ++day) {
        for (uint32_t tick = 0; tick < CStratGame::kTicksPerDay; ++tick) game.Tick();
        CMissionListItem* attack = ActiveAttack(game.GetMissionList());
        if (attack && day % 2 == 1) attack->MissionWon();
        if (day == kSuspendDay) {
            game.Suspend();
            game.UnSuspend();
        }
    }
    game.GetAquaduct().Deactivate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vfstest::CMemoryFileSystem& files = planet_fuzz::PlanetFiles();
    files.files[CAquaduct::kFile].assign(data, data + size);
    globe_test::CGlobeWorld world;
    const auto game = std::make_unique<CStratGame>();
    game->GetGeosphere().UnSuspend();
    PlayAYear(*game);
    return 0;
}
