/*
 * Picks the units of an attack and repeats the player's input that keeps it going while the battle
 * runs. CRunningAttack adds the bookkeeping in ticks: KeepRunning notes the frame's tick, and
 * OrderAgainIfDropped measures the wait since the last order from it, so KeepRunning comes first
 * in a frame.
 */
#include "app/tests/support/RunningAttack.h"

#include <memory>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/NewGameScript.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

namespace {

// How far above the ground under its feet an enemy's chest shows (fields
// are 50 across).
constexpr float kChestHeight = 80.0f;

}  // namespace

TactUnit* FirstSoldierOfThePlayer()
{
    const TactSquad* squad = TactGame::GetSquadMng()->GetPlayerSquad();
    return squad && !squad->unitIds.empty() ? TactGame::GetUnitMng()->GetUnit(squad->unitIds[0]) : nullptr;
}

TactUnit* FirstEnemyOfThePlayer()
{
    // The list may hold empty slots, hence the null test before the unit is looked at.
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit && unit->placed && unit->IsAlive() && unit->IsHostileToPlayer()) return unit.get();
    return nullptr;
}

void ShowToThePlayer(TactUnit& unit)
{
    TactGame::GetVisibilityMng()->SyncSizes();
    // A squad index of -1 becomes a huge size_t here, which the size test below turns away for
    // every table.
    const auto squad = static_cast<size_t>(TactGame::GetSquadMng()->playerSquadIndex);
    for (auto& table : unit.GetVisMng()->visibilityTables)
        if (squad < table.seenBySquads.size()) table.seenBySquads[squad].visible = true;
}

int32_t KeepTheBattleRunning(CGameScreen& screen, CGameWndManager*& manager)
{
    CloseTutorialPage(screen, manager);
    TactGame* battle = TactGame::GetTactGame();
    if (battle->gameSpeed == 0) battle->SetSpeed(2);
    if (!battle->running) screen.PostKey(plat::VK_SPACE);
    return battle->gameTick;
}

void OrderTheAttackAgain(CGameScreen& screen, CGameWndManager& manager, TactUnit& soldier, TactUnit& enemy)
{
    if (!TactGame::GetSelection()->IsSelected(soldier.id))
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier.slot, false, false, false);
    // The camera turns before the chest is projected, as the click has to land where the enemy
    // shows after the turn.
    TactGame::GetCameraMng()->FocusOnUnit(&enemy, false, true);
    jrx::SVec3 chest = enemy.GetPosition();
    chest.z += kChestHeight;
    int x = 0, y = 0;
    if (ProjectToWindow(chest, *manager.GetTactGameWnd(), x, y)) screen.PostRightClick(x, y);
}

void CRunningAttack::Restart()
{
    firstTick = -1;
    // Lets the first order through at once: at tick 0 the difference is 0 - (-100) = 100, which is
    // not below kReorderTicks.
    lastOrderTick = -kReorderTicks;
}

int32_t CRunningAttack::KeepRunning(CGameScreen& screen, CGameWndManager*& manager, TactUnit& enemy)
{
    tick = KeepTheBattleRunning(screen, manager);
    if (firstTick < 0) firstTick = tick;
    ShowToThePlayer(enemy);
    return tick - firstTick;
}

void CRunningAttack::OrderAgainIfDropped(CGameScreen& screen, CGameWndManager& manager, TactUnit& soldier,
                                         TactUnit& enemy, bool dropped)
{
    // After an order at tick 250 a dropped shot is ordered again from tick 350 on.
    if (!dropped || tick - lastOrderTick < kReorderTicks) return;
    lastOrderTick = tick;
    OrderTheAttackAgain(screen, manager, soldier, enemy);
}

}  // namespace gametest
