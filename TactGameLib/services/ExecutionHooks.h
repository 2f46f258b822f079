#pragma once
// Stand-ins for what carrying out a plan calls in work still to be built.
// Each function names the work that replaces it; each records itself in
// StandInCalls as "<Owner> <call> <unit id> [...]" and answers a neutral
// value (or the test answer set in ExecutionAnswers). Main thread only.
#include <cstdint>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class CAtomicPlan;
class CAttackParam;
class CItem;
class TactUnit;

namespace exechook {

// The attack checks and aim points of the unit (replaced by
// TactUnit::CheckAttack, TactUnit::GetAimPoint, TactUnit::CanHitFrom,
// UnitMng::CanHitAnEnemy and TactUnit::FindMissileField of "Perception and
// attack mathematics: seen tables, detection, line of sight, hit chances,
// dispersion and attack checks").
// The check code of an attack by `unit` on `target` (or at `point`) in
// `mode`: ExecutionAnswers().checkCode (0: possible).
int32_t CheckAttack(const TactUnit& unit, const TactUnit* target, const jrx::SVec3& point, int32_t mode, bool lenient,
                    bool sight);
// The point `unit` aims at on `target` in `mode`: the body-part point the
// unit sees from its eyes; the no-point value without target.
jrx::SVec3 GetAimPoint(const TactUnit& unit, const TactUnit* target, int32_t mode, int32_t sniperTarget,
                       int32_t sniperItem);
// Whether `unit` reaches `target` with `item` from `field` in `standStance`:
// ExecutionAnswers().canHitFrom.
bool CanHitFrom(const TactUnit& unit, const TactUnit* target, const CItem* item, const SFieldId& field,
                int32_t standStance);
// Whether the expected shot of `unit` at `target` touches an enemy:
// ExecutionAnswers().canHitAnEnemy.
bool CanHitAnEnemy(const TactUnit& unit, const TactUnit* target, int32_t sniperTarget, int32_t sniperItem,
                   int32_t mode);
// The field next to `start` towards `point` where a missile of `shape` can
// stand at `tick`; false when the neighbour cannot hold it.
bool FindMissileField(const TactUnit& unit, const SFieldId& start, int32_t shape, int32_t tick, const jrx::SVec3& point,
                      SFieldId& out);

// Test answers, reset by ResetAnswers.
struct SAnswers {
    int32_t checkCode = 0;
    bool canHitFrom = true;
    bool canHitAnEnemy = true;
};
SAnswers& ExecutionAnswers();
void ResetAnswers();

}  // namespace exechook
