#include "app/tests/save/BattleFieldsWorld.h"

#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/squads/Barracks.h"
#include "app/flow/AppStateMachine.h"

namespace savetest {
namespace {

// The frame time of the battle's clock, in milliseconds.
constexpr int32_t kFrameMs = 40;
// Ticks the orders run before the save: the soldiers under way, the
// shot's plan registered.
constexpr int32_t kTicksUnderWay = 30;
// Frames the run may take (a plan that needs the player pauses it).
constexpr int kMostFrames = 400;

// What the opening battle has none of, made through the mission script's
// own functions: items on the ground, a mine laid by the first soldier, a
// homing missile (a unit that is no humanoid) of the machines.
constexpr const char* kAdditions = R"(
local first = is_squad_unit_in_area('player', 'entry')
place_item(create_item('Mine'), 'entry')
place_mine('Mine', 'entry', first)
create_squad('machines', 'robots')
create_unit_by_enemy_unit('Fireball', 'machines', 'fireball_1')
place_squad('machines', 'entry')
set_relationship('player', 'robots', 'enemy')
)";

// The player's soldiers in squad order.
std::vector<int32_t> PlayerUnits()
{
    const TactSquad* squad = TactGame::GetSquadMng()->GetPlayerSquad();
    return squad ? squad->unitIds : std::vector<int32_t>{};
}

// An enemy of the player's squad that stands on the map, or -1.
int32_t AnEnemy()
{
    const UnitMng& units = *TactGame::GetUnitMng();
    const TactSquad* player = TactGame::GetSquadMng()->GetPlayerSquad();
    for (int32_t id = 0; id < units.GetUnitCount(); ++id) {
        const TactUnit* unit = units.GetUnit(id);
        if (unit && unit->placed && !unit->dead && player && unit->actSquadId != player->id) return id;
    }
    return -1;
}

// The selection made of the one soldier `id`, as a click on it makes it.
CSelection& Select(int32_t id)
{
    CSelection& selection = *TactGame::GetSelection();
    selection.Clear();
    selection.AddUnit(id);
    return selection;
}

// Orders as the player gives them, each to a soldier selected alone: the
// first walks a few fields on, the second fires at an enemy.
void GiveOrders()
{
    const std::vector<int32_t> soldiers = PlayerUnits();
    const auto soldier = [&](size_t index) { return soldiers[index % soldiers.size()]; };
    if (soldiers.empty()) return;
    SFieldId ahead = TactGame::GetUnitMng()->GetUnit(soldier(0))->GetFieldId();
    ahead.x += 4;
    Select(soldier(0)).MoveTo(ahead, 0, SFormationInfo{}, false, -1, false, false);
    const int32_t enemy = AnEnemy();
    if (enemy >= 0) Select(soldier(1)).Attack(enemy, -1, -1, nullptr, nullptr, 0, false);
}

// The battle run on for `ticks` ticks on the battle's own clock.
void RunOn(TactGame& game, int32_t ticks)
{
    const int32_t end = game.gameTick + ticks;
    int32_t time = 0;
    game.Unpause();
    for (int frame = 0; frame < kMostFrames && game.gameTick < end; ++frame) {
        time += kFrameMs;
        game.FrameUpdate(time);
        if (!game.running) game.Unpause();
    }
}

}  // namespace

CBattleFieldsWorld::CBattleFieldsWorld()
{
    CBasicAnimSystem::Create(false);
    items = std::make_unique<CItemManager>();
    barracks = std::make_unique<CBarracks>();
    const int map = GetMapList()->FindIndex(CAppStateMachine::kFirstMap);
    if (map < 0) return;
    mission.isTutorial = true;
    mission.SetMapIndex(map);
    mission.SetMapObjectiveIndex(CAppStateMachine::kFirstMapObjective);
    mission.SetObjectiveTypeIndex(GetObjectiveTypeList()->GetTutorialIndex());
    game = std::make_unique<TactGame>();
    game->mission = &mission;
    game->SetUpSavedBattle();
    game->StartScript();
    game->GetScriptMng()->RunString(kAdditions);
    game->GetUnitMng()->RepredictPlayerUnits();
    game->UnSuspend();
    GiveOrders();
    RunOn(*game, kTicksUnderWay);
}

CBattleFieldsWorld::~CBattleFieldsWorld()
{
    game.reset();
    barracks.reset();
    items.reset();
    CBasicAnimSystem::Destroy();
}

}  // namespace savetest
