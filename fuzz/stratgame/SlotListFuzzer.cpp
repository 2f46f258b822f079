// Reads arbitrary bytes as a "CTerritory" save record with its slot list
// (record domain 2), into a copy of the small planet's begin territory (its
// slots as the game made them) and into a territory without slots, then
// writes each back and reads that text again. Damaged records end in the
// framing's failure codes, never in a crash, a hang or a read out of
// bounds, and a list never grows a territory past sixteen positions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "StratGameLib/geography/SlotList.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "fuzz/stratgame/PlanetFuzzSupport.h"

namespace {

void LoadAndWriteBack(CTerritory& territory, std::string_view text)
{
    db::LoadRecordText(territory, text, kSlotListDomain);
    if (territory.slots.size() > 16) std::abort();
    std::string written;
    db::SaveRecordText(territory, written, kSlotListDomain);
    CTerritory again(territory);
    db::LoadRecordText(again, written, kSlotListDomain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStratGame& game = planet_fuzz::Game();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CTerritory landing(game.GetTerritoryList().At(0));
    LoadAndWriteBack(landing, text);
    CTerritory empty;
    empty.slots.clear();
    LoadAndWriteBack(empty, text);
    return 0;
}
