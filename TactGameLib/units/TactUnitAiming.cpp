// Where a unit aims at another: the body part an attacker sees best, and
// the ground under the target for weapons that throw or launch explosives.
#include <array>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/GroundProbeLift.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Length of the downward segment in GetAreaLauncherAimPoint. It is measured from the raised start,
// so the probe ends kGroundProbeLift less than this below the target's position.
constexpr float kGroundProbeDepth = 1000.0f;

// One bit per body part in the mask from GetVisiblePartsFromPoint. The bits combine, so 12 means
// both hands are visible.
enum EPartBit : int32_t {
    kBodyBit = 1,
    kHeadBit = 2,
    kLeftHandBit = 4,
    kRightHandBit = 8,
    kLeftLegBit = 16,
    kRightLegBit = 32
};

// Null means no restriction to ChoosePart, so an id of -1 or an index outside the list falls back
// to aiming at whichever part is visible. The result points into the shared data and is not owned
// by the caller.
const SubItem* AimedSniperPart(int32_t sniperTarget, int32_t sniperItem)
{
    if (sniperTarget == -1 || sniperItem == -1 || !GSharedData()) return nullptr;
    const SubSnipertarget* target = GSharedData()->snipertarget.GetItem(sniperTarget);
    if (!target || sniperItem < 0 || static_cast<size_t>(sniperItem) >= target->ListOfItem.size()) return nullptr;
    return &target->ListOfItem[static_cast<size_t>(sniperItem)];
}

// The helper aimed at (and an alternative of the pair of hands or legs)
// for the visible parts `mask`, preferring the body.
void ChoosePart(int32_t mask, const SubItem* aimed, int& part, int& alternative)
{
    // Both stay -1 when no visible part is permitted: a mask of 1 with an aimed entry that flags
    // only the head selects nothing, and GetBodyPartPoint then answers the unit's position.
    part = alternative = -1;
    const bool body = !aimed || aimed->ishelperbody;
    const bool head = !aimed || aimed->ishelperhead;
    const bool hands = !aimed || aimed->ishelperhand;
    const bool legs = !aimed || aimed->ishelperleg;
    // The order of the tests is the priority: body, head, hands, legs. With no aimed entry, mask
    // 12 gives the left hand with the right as alternative, while mask 13 gives the body and no
    // alternative.
    if ((mask & kBodyBit) && body) {
        part = CUnitModel::kBody;
    } else if ((mask & kHeadBit) && head) {
        part = CUnitModel::kHead;
    } else if ((mask & kLeftHandBit) && hands) {
        part = CUnitModel::kLeftHand;
        if (mask & kRightHandBit) alternative = CUnitModel::kRightHand;
    } else if ((mask & kRightHandBit) && hands) {
        part = CUnitModel::kRightHand;
    } else if ((mask & kLeftLegBit) && legs) {
        part = CUnitModel::kLeftLeg;
        if (mask & kRightLegBit) alternative = CUnitModel::kRightLeg;
    } else if ((mask & kRightLegBit) && legs) {
        part = CUnitModel::kRightLeg;
    }
}

bool PartPosition(const CUnitModel& model, int part, jrx::SVec3& out)
{
    // The negative test must come first, because -1 is the normal value for no part and would be
    // an invalid index into kPartHelpers. On false, `out` is not written.
    if (part < 0 || model.GetPartIndex(static_cast<CUnitModel::EPart>(part)) < 0) return false;
    model.GetHelperPosition(CUnitModel::kPartHelpers[static_cast<size_t>(part)], out);
    return true;
}

}  // namespace

jrx::SVec3 TactUnit::GetBodyPartPoint(int32_t attackerId, const jrx::SVec3& from, int32_t key, int32_t sniperTarget,
                                      int32_t sniperItem) const
{
    const CUnitModel* body = model.get();
    if (!body) return GetPosition();
    const TactUnit* attacker = TactGame::Exists() ? TactGame::GetUnitMng()->GetUnit(attackerId) : nullptr;
    // Without a placed, living attacker that has a record, visibility is not asked and the body
    // helper is used.
    int part = CUnitModel::kBody;
    int alternative = -1;
    if (attacker && attacker->placed && attacker->GetVYXUnit() && !attacker->dead) {
        const int32_t mask = params->GetVisiblePartsFromPoint(attackerId, key, from);
        ChoosePart(mask, AimedSniperPart(sniperTarget, sniperItem), part, alternative);
    }
    jrx::SVec3 point;
    if (!PartPosition(*body, part, point)) return GetPosition();
    jrx::SVec3 other;
    // The alternative wins only when strictly nearer to `from`; a tie keeps the first part.
    // `other` is read only after PartPosition has filled it.
    if (PartPosition(*body, alternative, other) && SquaredDistance(other, from) < SquaredDistance(point, from))
        return other;
    return point;
}

jrx::SVec3 TactUnit::GetAreaLauncherAimPoint(const TactUnit* target, const CItem* item, const jrx::SVec3& from,
                                             int32_t key, int32_t sniperTarget, int32_t sniperItem) const
{
    if (!target) return kUnsetPoint;
    // Everything but a ranged area attack aims at a body part. Past this branch `from`, `key` and
    // the sniper ids have no influence.
    if (!item || !item->IsWeapon() || item->weapon.GetCurrentModeKind() != kAttackRangedArea)
        return target->GetBodyPartPoint(id, from, key, sniperTarget, sniperItem);
    const jrx::SVec3 raised = target->GetPosition() + jrx::SVec3{0.0f, 0.0f, kGroundProbeLift};
    const TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    jrx::SVec3 ground = raised;
    int node = -1;
    // `ground` is used only on a hit. Without a scene or a hit the answer is the raised point,
    // which lies above the target's position.
    if (scene && scene->TestSegment(raised, raised - jrx::SVec3{0.0f, 0.0f, kGroundProbeDepth}, ground, node))
        return ground;
    return raised;
}

bool TactUnit::GetAtomicPlanTargetPoint(const CAtomicPlan& plan, jrx::SVec3& out) const
{
    const CAttackParam* attack = plan.GetAttackParam();
    if (!attack) return false;
    switch (attack->toDo) {
    case CAttackParam::kField: out = GetFieldPositionForShape(attack->targetField); return true;
    case CAttackParam::kPoint: out = attack->targetPoint; return true;
    case CAttackParam::kUnit: break;
    default: return false;
    }
    const TactUnit* target = attack->targetUnit;
    if (!target) return false;
    if (target == this) {
        out = GetPosition();
        return true;
    }
    jrx::SVec3 from;
    // The stand position belongs to the step's field and stance, which may differ from where the
    // unit is now; the present eyes are only the fallback.
    if (!params->GetStandPosition(plan.field, plan.stance.stand, from)) from = GetEyesPosition();
    // Called on the target with this unit's id as the attacker, so the visibility query runs on
    // the target's params.
    out = target->GetBodyPartPoint(id, from, static_cast<int32_t>(plan.timeStart), attack->sniperTargetId,
                                   attack->sniperTargetItemId);
    return true;
}

int32_t TactUnit::GetSniperTargetIndex(const CItem* item, const TactUnit* target) const
{
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    const CVYXUnit* record = target ? target->GetVYXUnit() : nullptr;
    const SubSubrace* subRace = record ? record->GetSubRace() : nullptr;
    if (!mode || !subRace || !vyxUnit) return -1;
    // Aiming at a part is a skill: the unit must be trained in the mode.
    const std::vector<SFlagPair>& trained = vyxUnit->GetEffectMng().GetModifiers().weaponMode;
    // Going through unsigned turns a negative index into a huge one, so the single size test below
    // rejects it too.
    const auto index = static_cast<size_t>(static_cast<unsigned>(mode->weaponmodeindex));
    if (index >= trained.size() || !trained[index][0]) return -1;
    // Table 0 counts as none here, and AimedSniperPart reads the resulting -1 as no aimed part.
    return subRace->snipertargetIndex != 0 ? subRace->snipertargetIndex : -1;
}
