#pragma once
// A battle won as a player wins it, through the battle window's input
// alone: a look every few frames, every living soldier selected by the keys
// of their slots, a right click on the nearest enemy the squad sees within a
// sure shot, else on the ground on the way to the nearest enemy, the camera
// turned through the minimap, and the pause that finished orders bring
// lifted by its key, until the battle's script declares its end.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/tests/support/CampaignPlayer.h"
#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace gametest {

// A world point as a GUI point of the battle window's view; false when it
// lies off the view or under the panels along its edges.
bool BattleViewPoint(CGameWndManager& manager, const jrx::SVec3& point, std::array<int, 2>& gui);

// The camera turned to `point` as a player turns it: a click on the
// minimap there (on a unit's mark, the camera follows that unit).
void LookThroughTheMinimap(CGameScreen& screen, CGameWndManager& manager, const jrx::SVec3& point);

// The view point of a right click that moves the squad from `centre`
// along `way` (at most a few metres, turned aside where the straight way
// offers no move); false when the view offers none. After `misses` moves
// that left the squad where it stood, the next way round that offers one
// is taken in turn.
bool MovePoint(CGameWndManager& manager, const jrx::SVec3& centre, const jrx::SVec3& way, int misses,
               std::array<int, 2>& at);
inline bool MovePoint(CGameWndManager& manager, const jrx::SVec3& centre, const jrx::SVec3& way, std::array<int, 2>& at)
{
    return MovePoint(manager, centre, way, 0, at);
}
// The view point of a right click on the body of `target` that the cursor
// turns into a shot at it; false when the view offers none.
bool ShotPoint(CGameWndManager& manager, const TactUnit& target, std::array<int, 2>& at);

// Whether the soldier's plan holds a shot at the unit `target` (the steps
// that raise the weapon carry the attack as well, and a raised weapon is
// lowered before the next move).
bool PlansAShotAt(const TactUnit& soldier, int32_t target);

// Expects the victory; the step `step` lasts at most the whole fight's
// frames. `atVictory`, when given, runs in the frame that first sees the
// battle won, before anything else acts on it. `holdOrders`, when given,
// runs first in every frame: while it returns true the squad gets no
// orders and the frame does not count (another part of the script has the
// battle, a save and load for one).
void ScriptTheBattleWonByOrders(CPlayer& player, const std::string& step, std::function<void()> atVictory = {},
                                std::function<bool()> holdOrders = {});
// The same for a battle whose objective lies at a place marked on the map
// (a gate to pass, a crystal to take, a charge to set): while the squad
// sees no enemy it walks to the nearest marked area that no soldier stands
// in, as a player makes for the marks the objective names.
void ScriptTheBattleWonByOrdersAtTheMarks(CPlayer& player, const std::string& step);

}  // namespace gametest
