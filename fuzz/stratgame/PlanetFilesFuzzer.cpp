// Reads arbitrary bytes as the three planet files a mod can replace
// ("TerritoryBorderLocation.txt", "TerritorySlotLocation.txt" and
// "TerritorySetup.txt", in this order, split at the first two "\n%%\n"
// markers) into the small planet of the tests, builds the strategic game on
// it and runs a new game, a flood change, owner changes and a daily step.
// Damaged files must end in their reports, never in a crash, a hang or a
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/stratgame/PlanetFuzzSupport.h"

namespace {

const char* const kFiles[] = {CTerritoryBorderList::kFile, TerritorySlotList::kFile, CTerritorySetup::kFile};
constexpr std::string_view kMarker = "\n%%\n";

void PlayADay(CStratGame& game)
{
    game.NewGame();
    game.GetTerritorySetup().SetFlood(1.2f);
    CTerritoryList& territories = game.GetTerritoryList();
    for (unsigned i = 0; i < territories.Size(); ++i) {
        territories.At(i).SetVisibility(tvVisible, true);
        territories.At(i).SetOwner(i % 2 ? gsHuman : gsFerals, true);
    }
    territories.UpdateDaily();
    game.GetTerritoryBorderList().Synchronize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vfstest::CMemoryFileSystem& files = planet_fuzz::PlanetFiles();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (size_t i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? rest.find(kMarker) : std::string_view::npos;
        const std::string_view part = rest.substr(0, end);
        files.files[kFiles[i]].assign(part.begin(), part.end());
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kMarker.size());
    }
    const auto game = std::make_unique<CStratGame>();
    PlayADay(*game);
    return 0;
}
