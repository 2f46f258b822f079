// A battle's saved units from damaged text: the unit manager's record with
// its units, planners, plans with step parameters, tasks, transactions and
// seen tables is read from the input into a battle on a flat grid; the
// after-load steps run (also after a failed read, on what was read), then
// the units' queries, ten ticks, and a save of what was loaded.
#include <cstdint>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/UnitMng.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr int kGridSide = 10;
constexpr int kTicks = 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TactGame game;
    game.CreateManagers(0);
    maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
    game.GetShapeMng()->ComputePassWords();
    UnitMng& units = *game.GetUnitMng();
    {
        jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data), size);
        jrx::CMDSArchive archive(&stream);
        units.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("UnitMng"), jrx::kMDSGroup);
    }
    game.OnLoaded();
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits()) {
        unit->GetPosition();
        unit->GetCurrentPlan();
        unit->IsVisibleToPlayer();
    }
    for (int i = 0; i < kTicks; ++i) units.Update();
    jrx::CMemSaveStream out(false);
    jrx::CMDSArchive archive(&out);
    units.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString("UnitMng"), jrx::kMDSGroup);
    return 0;
}
