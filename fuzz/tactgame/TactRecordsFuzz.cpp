// The battle's records from arbitrary text: the first byte chooses the
// record ("CameraMng", "Field manager", "CSlowProjectileMng", "CSelection",
// "CTactGameSideMng" or "CRegisteredAttackMng"), the rest is read into a
// battle made once per process as a saved game's text; the post-load steps
// of those managers and ten tactical steps follow.
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

constexpr int kGridSide = 8;
constexpr int kUnits = 4;
constexpr int kSteps = 10;

struct SBattle {
    std::unique_ptr<CItemManager> items = std::make_unique<CItemManager>();
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::unique_ptr<TactGame> game;

    SBattle()
    {
        battletest::NewBattleDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        TactSquad& player = game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(0), true, "player");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit(i % 3));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            player.AddUnit(unit.id, -1);
            unit.Place(SFieldId{1 + i, 2, 0}, 0, false, false);
        }
        game->GetUnitMng()->ComputeDistances();
    }
};

template <typename Record>
void Read(Record& record, const uint8_t* bytes, size_t size)
{
    jrx::CTextLoadStream stream(reinterpret_cast<const char*>(bytes), size);
    jrx::CMDSArchive archive(&stream);
    record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static SBattle battle;
    if (size == 0) return 0;
    TactGame& game = *battle.game;
    const uint8_t* text = bytes + 1;
    const size_t length = size - 1;
    switch (bytes[0] % 6) {
    case 0: {
        // Cameras a load creates belong to their manager: a manager per
        // input keeps them from piling up over the run.
        CameraMng cameras;
        Read(cameras, text, length);
        break;
    }
    case 1: Read(*game.GetFieldMng(), text, length); break;
    case 2: Read(*game.GetSlowProjectileMng(), text, length); break;
    case 3: Read(*TactGame::GetSelection(), text, length); break;
    case 4: Read(*game.GetTactGameSideMng(), text, length); break;
    default: Read(*game.GetRegisteredAttackMng(), text, length); break;
    }
    game.GetRegisteredAttackMng()->PostLoad();
    game.GetSlowProjectileMng()->PostLoad();
    for (int step = 0; step < kSteps; ++step) {
        ++game.gameTick;
        game.GetSlowProjectileMng()->Update();
        game.GetRegisteredAttackMng()->Update();
        game.GetAutonomWeaponMng()->Step();
    }
    return 0;
}
