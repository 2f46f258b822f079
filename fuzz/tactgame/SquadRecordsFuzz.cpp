// Saved battle records from arbitrary text: the input, cut at NUL bytes, is
// read as the door manager, the squad manager, one unit's AI, fall manager
// and statistics, a humanoid and a non-humanoid animation planner of a small
// battle; then the post-load steps run, every record is saved again and
// the squads think for 50 ticks.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/animation/TactNonHumanoidAnimPlanner.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Seven records are read in a fixed order from NUL-separated text into the live objects of a
// four-unit battle. NextPiece cuts the input and LoadAndSave feeds a piece to a record, then
// writes that record out at once, before the post-load steps. Those steps come after all seven
// loads, and the squads think last.
constexpr int kGridSide = 8;
constexpr int kUnits = 4;
constexpr int kTicks = 50;

// The next piece of the input up to a NUL byte (or its end).
std::string_view NextPiece(std::string_view& rest)
{
    // Without a NUL the whole rest is the piece, and later calls return empty text. For "ab", NUL,
    // NUL, "c" the pieces are "ab", an empty one and "c". A NUL at the very end is fine, as substr
    // accepts a start equal to the size.
    const size_t end = rest.find('\0');
    const std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return piece;
}

// The record is saved in whatever state the load left it, so saving has to cope with partly read
// or odd values. The text is then dropped.
template <typename Record>
void LoadAndSave(Record& record, std::string_view& rest)
{
    db::LoadRecordText(record, NextPiece(rest), 2);
    std::string text;
    db::SaveRecordText(record, text, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(bytes), size);
    battletest::NewBattleDatabase();
    DEFAULT_GAME_SPEED = 10.0f;
    {
        auto items = std::make_unique<CItemManager>();
        std::vector<std::unique_ptr<CVYXUnit>> records;
        auto game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        SquadMng& squads = *game->GetSquadMng();
        TactSquad* made[2] = {&squads.CreateSquad(sides.GetSide(kSideVeskarans), false, "guards"),
                              &squads.CreateSquad(sides.GetSide(kSideRebels), false, "raiders")};
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit(i % 2));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            made[i % 2]->AddUnit(unit.id, -1);
            unit.Place(SFieldId{1 + i, 1 + i, 0}, 0, false, false);
        }
        // The unit belongs to the unit manager, which is not itself loaded here, so this reference
        // stays good through the loads below.
        TactUnit& unit = *game->GetUnitMng()->GetUnit(0);

        // The order of these calls defines the input format; changing it gives the pieces of
        // existing inputs to other records. Text after the seventh piece is ignored.
        LoadAndSave(*game->GetDoorMng(), rest);
        LoadAndSave(squads, rest);
        LoadAndSave(*unit.GetAI(), rest);
        LoadAndSave(*unit.GetFallMng(), rest);
        LoadAndSave(*unit.GetStats(), rest);
        // Both kinds of planner are tried on the same unit, whatever its own kind, and have no
        // part in the ticks.
        TactHumanoidAnimPlanner humanoid(nullptr, &unit);
        LoadAndSave(humanoid, rest);
        TactNonHumanoidAnimPlanner nonHumanoid(nullptr, &unit);
        LoadAndSave(nonHumanoid, rest);

        // Loading can change the squads, so the index is rebuilt before the post-load steps that
        // may look squads up by name.
        squads.RebuildNameIndex();
        squads.PostLoad(sides);
        for (const std::unique_ptr<TactUnit>& each : game->GetUnitMng()->GetUnits()) each->GetAI()->AfterLoad();
        game->GetVisibilityMng()->SyncSizes();
        for (int tick = 0; tick < kTicks; ++tick) {
            game->gameTick = tick;
            squads.Step();
        }
        // Must precede the release of the records and items, which the battle object outlives
        // until the closing brace.
        game->Suspend();
        records.clear();
        items.reset();
    }
    DestroySharedData();
    return 0;
}
