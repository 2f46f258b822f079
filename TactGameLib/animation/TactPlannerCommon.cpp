#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/animation/TactPlannerCommon.h"

#include "anim/requests/PhysRequest.h"

#include <cmath>
#include <cstdint>

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/ItemAnimSubject.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/TactPhysicsController.h"
#include "VyxLib/items/Item.h"
#include "tvk/report/LogFacility.h"
#include "VyxLib/items/ItemManager.h"
#include "TactGameLib/combat/GroundMaterialIndex.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "anim/subjects/Subject.h"

namespace {

constexpr float kHitScale = 0.00098f * 50.0f;
constexpr float kPushLength = 64.0f;
constexpr int32_t kPhysicsValue = 10;
// How long a body that physics has laid down may lie where the fall
// handling refuses it (against a wall, under a low roof, off the grid)
// before the unit gets up on the last field found valid under it: a unit
// that never stood up again could neither fight nor be beaten.
constexpr int32_t kRefusedRestMs = 1000;

}  // namespace

void StartRagdoll(CSubject& skeletal, int32_t start, bool busy)
{
    skeletal.AddRagdollRequest(AnimSubject::ToAnimTime(start), AnimSubject::ToAnimTime(INT32_MAX), false, false,
                               busy ? 0 : kPhysicsValue);
}

void MakePhysicsUnit(TactUnit* unit)
{
    TactGame* game = TactGame::GetTactGame();
    if (game && game->GetPhysicsController()) game->GetPhysicsController()->SetCurrentUnit(unit);
}

void EndUnitPhysics(TactUnit* unit, const AnimSubject* subject, int32_t time)
{
    CUnitFallMng* fall = unit ? unit->GetFallMng() : nullptr;
    if (!fall) return;
    fall->fallState = CUnitFallMng::kLying;
    if (subject && subject->HasPhysicsRequestAt(time)) fall->SnapToField();
}

bool IsFallingOrLying(const TactUnit* unit, bool falling)
{
    const CUnitFallMng* fall = unit ? unit->GetFallMng() : nullptr;
    // Not the fall state's "falling": the battle sets it when it plans the
    // fall, before the planner gets the step that plays it.
    return falling || (fall && fall->fallState == CUnitFallMng::kLying);
}

bool UnitStandUpDirection(TactUnit* unit, AnimSubject* subject, int32_t time, bool hasStandUp, int& direction)
{
    CUnitFallMng* fall = unit ? unit->GetFallMng() : nullptr;
    if (!fall || !subject) return false;
    const bool tracked = fall->TrackPosition(unit->GetPosition(), unit->GetPosition());
    const bool accepted = tracked || (fall->fallState == CUnitFallMng::kLying &&
                                      int64_t{time} - fall->firstInvalidPosTime >= kRefusedRestMs);
    if (!subject->IsPhysicsActiveAt(time) && !fall->fellThrough) {
        direction = unit->planner->current.stance.dir;
        return accepted;
    }
    jrx::SVec3 forward;
    subject->GetForwardDirection(time, forward);
    direction = hasStandUp ? DirectionFromYaw(std::atan2(forward.x, forward.y)) : 0;
    return accepted;
}

void PushBone(AnimSubject& subject, CSubject& skeletal, int bone, const jrx::SVec3& from, float strength, int32_t start,
              int32_t end, bool pushed)
{
    if (!subject.HasBone(bone)) bone = 0;
    jrx::SVec3 centre;
    subject.GetBonePosition(bone, centre);
    jrx::SVec3 direction = centre - from;
    const float length = direction.Length();
    if (length > 0.0f && std::isfinite(length)) direction *= 1.0f / length;
    SPhysForceDesc force;
    force.force = direction * (strength * kHitScale);
    force.bone = bone;
    force.start = force.fadeStart = static_cast<float>(start);
    force.fadeDuration = kPushLength;
    if (pushed) {
        skeletal.AddHitRequest(force, AnimSubject::ToAnimTime(start), AnimSubject::ToAnimTime(end), false, true, false,
                               kPhysicsValue);
        return;
    }
    // A push that knocks the body down hands it to the ragdoll for good,
    // under gravity and on the ground, with the impulse on the bone; a hit
    // request's forces would leave the body drifting without weight.
    CPhysRequest* fall = skeletal.AddRagdollRequest(AnimSubject::ToAnimTime(start), AnimSubject::ToAnimTime(end), false,
                                                    false, kPhysicsValue);
    if (fall) fall->externalForce = skeletal.AddForce(force);
}

void PlayHeldItemsFire(const TactUnit& unit, int32_t start, int32_t length)
{
    for (int hand : {2, 1}) {
        const CItem* item = unit.GetHandItem(hand);
        const ItemAnimSubject* subject = item ? item->GetAnimationSubject() : nullptr;
        if (auto* player = subject ? dynamic_cast<ItemAnimPlayer*>(subject->GetDriver()) : nullptr)
            player->PlayFire(start, length);
    }
}

void PlayGroundSound(TactUnit& unit, const SFieldId& field, int32_t& material, bool& played)
{
    played = true;
    if (!unit.IsInPlayerSquad() && !unit.GetVisMng()->IsSeenByPlayer()) return;
    const TactGame* game = TactGame::GetTactGame();
    if (material < 0 && game) material = GetFieldMaterialIndex(game->GetFieldMng()->GetField(field));
    if (material >= 0) unit.PlayMovementSound(material);
}

int32_t LoadedLeg(int32_t leg, const char* record)
{
    if (leg == 0 || leg == 1) return leg;
    tvk::LogPrintf("Tactical save: %s holds currentLeg %d; leg 0 is taken\n", record, leg);
    return 0;
}
