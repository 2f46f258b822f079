#pragma once
// A battle for driving the script interface outside GoogleTest (the fuzzer
// and the benchmark): the small test database (unit, item and battle rows)
// with the named records the creating functions look up, an item registry,
// a barracks, and a fresh battle on a flat kSide x kSide grid with the
// areas "yard" (the four fields at the origin), "far" (two fields at the
// far corner) and "empty" (no field). Build the database once per process
// with AddScriptRows; a battle is made and torn down with its world.
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "platform/Clock.h"

namespace scripttest {

// The character "Hero", the enemy units "Scout" and "Brute", the faction
// "Ferals", the squad type "Patrol" and, with `templates`, the squad
// templates "Weak" (strength 10, scouts) and "Strong" (20, brutes) of 1 to
// 3 members.
inline void AddScriptRows(CSharedData& data, bool templates)
{
    unittest::AddRecord(data.character.list, "Hero").subraceIndex = unittest::kWoman;
    unittest::AddRecord(data.enemyunit.list, "Scout").subraceIndex = unittest::kMan;
    unittest::AddRecord(data.enemyunit.list, "Brute").subraceIndex = unittest::kMan;
    unittest::AddRecord(data.faction.list, "Ferals");
    unittest::AddRecord(data.squadtype.list, "Patrol");
    if (!templates) return;
    const struct {
        const char* name;
        float strength;
        int enemyUnit;
    } rows[] = {{"Weak", 10.0f, 0}, {"Strong", 20.0f, 1}};
    for (const auto& row : rows) {
        SubSquad& squad = unittest::AddRecord(data.squad.list, row.name);
        squad.strength = row.strength;
        squad.minmembers = 1;
        squad.maxmembers = 3;
        squad.factionIndex = squad.typeIndex = 0;
        SubEnemyUnit entry;
        entry.enemyunitIndex = row.enemyUnit;
        entry.defaultcount = 1;
        entry.probability = 1.0f;
        squad.ListOfEnemyUnit = {entry};
    }
}

// The shared database with every row above; once per process.
inline CSharedData& BuildScriptDatabase()
{
    CSharedData& data = *CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(data);
    itemtest::BuildItemWorld(data);
    battletest::AddBattleRows(data);
    AddScriptRows(data, true);
    return data;
}

class CScriptWorld {
public:
    static constexpr int kSide = 8;

    CScriptWorld()
    {
        barracks = std::make_unique<CBarracks>();
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->UnSuspend();
        game->StartScript();
        maptest::BuildFlat(*game->GetFieldMng(), kSide, kSide);
        game->GetShapeMng()->ComputePassWords();
        game->GetUnitMng()->SetClock(&clock);
        AddArea("yard", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        AddArea("far", {{kSide - 1, kSide - 1, 0}, {kSide - 2, kSide - 1, 0}});
        AddArea("empty", {});
    }
    // The battle goes first, then the units' records with their inventories.
    ~CScriptWorld()
    {
        game.reset();
        barracks.reset();
    }
    CScriptWorld(const CScriptWorld&) = delete;
    CScriptWorld& operator=(const CScriptWorld&) = delete;

    void AddArea(const std::string& id, std::vector<SFieldId> fields)
    {
        auto area = std::make_unique<CArea>();
        area->SetId(id);
        area->SetFieldIds(std::move(fields));
        game->GetAreasMng()->AddArea(std::move(area));
    }

    CMission mission;
    plat::ManualClock clock{1000000};
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<TactGame> game;
};

}  // namespace scripttest
