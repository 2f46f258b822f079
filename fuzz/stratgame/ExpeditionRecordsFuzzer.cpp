// Reads arbitrary bytes as one field of the strategic root into a fresh
// strategic game on the small planet, with the tables that these records
// index: the first byte chooses "fractions" (the keeping pointer field),
// "researchManager", "vehicleList" or "manufactureManager", the rest is the
// field's text. Then the checks the root runs after a load, the game
// resumes and plays one strategic day. A damaged record must end in a
// result code and the corrections, never in a crash, a hang, a sanitizer
// report or an uncaught exception.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/tests/game/ExpeditionTables.h"
#include "StratGameLib/tests/globe/GlobeWorld.h"
#include "VyxLib/database/SharedData.h"
#include "fuzz/stratgame/PlanetFuzzSupport.h"
#include "jrxkit/core/streams/MDSItems.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

void LoadField(CStratGame& game, int field, jrx::CMDSArchive& archive)
{
    switch (field) {
    case 0: {
        CFractions* fractions = game.GetFractions();
        jrx::_MDSLoad_Pointer(jrx::kMDSLoadRoot, archive, tvk::CString("fractions"), fractions, jrx::kMDSGroup, false);
        break;
    }
    case 1:
        game.GetResearchManager().Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("researchManager"),
                                            jrx::kMDSGroup);
        break;
    case 2:
        game.GetVehicleList().Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("vehicleList"), jrx::kMDSGroup);
        break;
    default:
        game.GetManufactureManager().Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("manufactureManager"),
                                               jrx::kMDSGroup);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const bool tablesAdded = [] {
        planet_fuzz::PlanetFiles();
        expedition_test::AddExpeditionTables(*GSharedData());
        return true;
    }();
    (void)tablesAdded;
    globe_test::CGlobeWorld world;
    const auto game = std::make_unique<CStratGame>();
    {
        jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data + 1), size - 1);
        jrx::CMDSArchive archive(&stream);
        LoadField(*game, data[0] % 4, archive);
    }
    game->GetVehicleList().AfterLoad();
    game->GetFractions()->AfterLoad();
    game->GetResearchManager().AfterLoad();
    game->GetManufactureManager().AfterLoad();
    game->GetGeosphere().UnSuspend();
    game->UnSuspend();
    for (unsigned tick = 0; tick < CStratGame::kTicksPerDay; ++tick) game->Tick();
    return 0;
}
