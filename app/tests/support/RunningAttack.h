#pragma once
// The first battle's soldiers and enemies as the battle tests pick them, and
// a soldier kept at an attack on an enemy in the running battle as a player
// keeps him: the battle's pause lifted by its key, the enemy in sight, and
// the enemy right-clicked again whenever the soldier's plan has dropped the
// shot at it.
#include <cstdint>

#include "app/tests/support/GameScreen.h"

class CGameWndManager;
class TactUnit;

namespace gametest {

// The first soldier of the player's squad, null when the squad has none.
TactUnit* FirstSoldierOfThePlayer();
// The first placed living enemy of the player, null for none.
TactUnit* FirstEnemyOfThePlayer();
// The player's squad sees `unit` in every kind of sight, as if a soldier had
// spotted it: until then the enemy's model and panel are hidden. A
// visibility step of the running battle may undo it: call it every frame.
void ShowToThePlayer(TactUnit& unit);

// Keeps the battle running as a player keeps it: the tutorial page closed,
// the speed set when the battle has none, its pause lifted by its key.
// Returns the battle's tick.
int32_t KeepTheBattleRunning(CGameScreen& screen, CGameWndManager*& manager);

// The attack a player gives again: the soldier selected again first when a
// comrade's report took the selection, the camera turned to the enemy, and a
// right click on the enemy's chest where it shows in the battle window (none
// when it shows off the window).
void OrderTheAttackAgain(CGameScreen& screen, CGameWndManager& manager, TactUnit& soldier, TactUnit& enemy);

// One soldier kept at an attack on one enemy, a frame at a time, within a
// budget of the battle's ticks (the fixed clock's frame carries up to four).
class CRunningAttack {
public:
    // The least ticks between two orders: the order just given needs time to
    // reach the plan.
    static constexpr int32_t kReorderTicks = 100;

    // Starts counting the ticks again from the next frame.
    void Restart();
    // The battle kept running and the enemy shown for this frame; returns the
    // ticks the battle has run since the first frame of the attack.
    int32_t KeepRunning(CGameScreen& screen, CGameWndManager*& manager, TactUnit& enemy);
    // The attack ordered again when `dropped` (the plan holds no shot at the
    // enemy any more) and the last order is kReorderTicks old.
    void OrderAgainIfDropped(CGameScreen& screen, CGameWndManager& manager, TactUnit& soldier, TactUnit& enemy,
                             bool dropped);

private:
    int32_t firstTick = -1;
    int32_t lastOrderTick = -kReorderTicks;
    int32_t tick = 0;
};

}  // namespace gametest
