/*
 * Answers the attack and aiming questions of plan execution from one shared set of preset answers,
 * apart from two that work on real data. GetAimPoint asks the unit for the point, using the weapon
 * held in `mode`, and FindMissileField looks at the field grid. A preset answer stays in force for
 * later calls until it is changed or ResetAnswers runs.
 */
#include "TactGameLib/services/ExecutionHooks.h"

#include <cmath>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/items/Item.h"

namespace exechook {

namespace {

std::string WithValues(const char* call, std::initializer_list<int32_t> values)
{
    std::string text = call;
    for (const int32_t value : values) text += " " + std::to_string(value);
    return text;
}

}  // namespace

int32_t CheckAttack(const TactUnit& unit, const TactUnit* /*target*/, const jrx::SVec3& /*point*/, int32_t mode,
                    bool /*lenient*/, bool /*sight*/)
{
    RecordUnitCall(WithValues("TactUnit CheckAttack", {mode}).c_str(), unit.id);
    return ExecutionAnswers().checkCode;
}

jrx::SVec3 GetAimPoint(const TactUnit& unit, const TactUnit* target, int32_t mode, int32_t sniperTarget,
                       int32_t sniperItem)
{
    if (!target) return kUnsetPoint;
    return unit.GetAreaLauncherAimPoint(target, unit.GetHandItem(TactUnit::kWeaponHand, mode), unit.GetEyesPosition(),
                                        -1, sniperTarget, sniperItem);
}

bool CanHitFrom(const TactUnit& /*unit*/, const TactUnit* target, const CItem* /*item*/, const SFieldId& /*field*/,
                int32_t /*standStance*/)
{
    // A missing target is refused even when the preset answer is true.
    return target && ExecutionAnswers().canHitFrom;
}

bool CanHitAnEnemy(const TactUnit& /*unit*/, const TactUnit* /*target*/, int32_t /*sniperTarget*/,
                   int32_t /*sniperItem*/, int32_t /*mode*/)
{
    return ExecutionAnswers().canHitAnEnemy;
}

bool FindMissileField(const TactUnit& /*unit*/, const SFieldId& start, int32_t shape, int32_t /*tick*/,
                      const jrx::SVec3& point, SFieldId& out)
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(start) : nullptr;
    if (!cell) return false;
    const jrx::SVec3 from = grid->GetFieldPosition(*cell);
    const float dx = point.x - from.x, dy = point.y - from.y;
    // Only the horizontal offset counts: a point straight above or below the field gives no
    // direction to step in.
    if (dx == 0.0f && dy == 0.0f) return false;
    // Direction 0 is +y, clockwise in eighths.
    const float turns = std::atan2(dx, dy) / 0.78539816f;
    // Rounding gives -4 to 4, and adding the direction count before the modulo keeps the index
    // from going negative. For dx = -1, dy = 0 the turn is -2, which becomes 6 of eight
    // directions.
    const int32_t dir = (static_cast<int32_t>(std::lround(turns)) + kDirectionCount) % kDirectionCount;
    const Field* next = cell->GetNeighbour(dir);
    // Only the neighbour nearest to the heading is tried, and `out` is left untouched on failure.
    if (!next || !next->CanStand(shape, 1)) return false;
    out = grid->GetId(*next);
    return true;
}

SAnswers& ExecutionAnswers()
{
    static SAnswers answers;
    return answers;
}

void ResetAnswers() { ExecutionAnswers() = SAnswers{}; }

}  // namespace exechook
