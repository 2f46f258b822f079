/*
 * Advances a unit's pose in time and lets its planner act around the assembly while the body is
 * falling. If the physics has thrown the root out of the world, the driver resets it and the pose
 * is assembled again. The rest picks the skeleton type from the unit's sub-race, builds the list
 * of bone impacts and gives default positions taken from the root.
 */
#include <cmath>

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/BoneImpactList.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/animation/AnimPlannerBase.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/Subject.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "tvk/report/LogFacility.h"

namespace {

// A root farther out than this has left the world: the ragdoll exploded.
constexpr float kRootLimit = 100000.0f;
// The same threshold is given to every bone.
constexpr float kImpactThreshold = 100.0f;

}  // namespace

bool UnitAnimSubject::IsRootLost(const jrx::SVec3& root)
{
    // Written so that NaN also counts as lost: it never compares within.
    for (float c : {root.x, root.y, root.z})
        if (!(c >= -kRootLimit && c <= kRootLimit)) return true;
    return false;
}

UnitAnimSubject::UnitAnimSubject(CVYXUnit* unitToUse, CUnitModel* model, AnimDriver* driverToUse)
    : AnimSubject(driverToUse), unit(unitToUse), unitModel(model)
{}

UnitAnimSubject::~UnitAnimSubject() = default;

void UnitAnimSubject::SetTime(int32_t time, bool force)
{
    if (!AdvanceTime(time, force)) return;
    // A null driver, or one that is not an AnimPlannerBase, gives null here, and the falling steps
    // are skipped.
    auto* planner = dynamic_cast<AnimPlannerBase*>(driver);
    if (planner && planner->falling) planner->BeforePhysics(time);
    Assemble(time);
    // `falling` is read again because the planner's own step before the assembly may have changed
    // it.
    if (planner && planner->falling && !IsAnimatingAt(time)) planner->AfterPhysics(time);
    if (!skeletal || !skeletal->GetPhysicsBody() || !skeletal->GetPhysicsQueue()) return;
    jrx::SVec3 root{0.0f, 0.0f, 0.0f};
    GetRootPosition(root);
    if (!IsRootLost(root)) return;
    if (driver) driver->ResetPhysics();
    // The first assembly used the lost root, so the same time is assembled again after the reset.
    Assemble(time);
}

void UnitAnimSubject::BuildBoneImpactList()
{
    // Dropped before the checks, so a subject lacking a type, unit or physics body ends with no
    // list instead of an outdated one.
    impacts.reset();
    if (!skeletal || !skeletal->GetSkeletonType() || !unit || !skeletal->GetPhysicsBody()) return;
    impacts = std::make_unique<BoneImpactList>();
    for (int i = 0; i < skeletal->GetPose().GetBoneCount(); ++i) impacts->Add(i, kImpactThreshold);
}

void UnitAnimSubject::GetBaseTransform(jrx::SMat4_4& out) const
{
    // Without bone 0 `out` is left untouched, so the caller should fill it beforehand.
    if (HasBone(0)) out = skeletal->GetPose().GetBone(0)->worldMatrix;
}

void UnitAnimSubject::GetHeadPosition(jrx::SVec3& out) const { GetRootPosition(out); }

void UnitAnimSubject::GetGroundPosition(jrx::SVec3& out) const { GetRootPosition(out); }

bool UnitAnimSubject::IsAnimatingAt(int32_t time) const { return AnimSubject::IsAnimatingAt(time, true); }

void UnitAnimSubject::ReportMissingType(const char* source, int line, const char* name)
{
    tvk::SetAssertLocation(source, line);
    tvk::AssertReport("Cannot find skeleton type \"%s\"!\n", name);
}

bool UnitAnimSubject::SetTypeFromUnit(const char* source, int line)
{
    const SubSubrace* subRace = unit ? unit->GetSubRace() : nullptr;
    // The text must be longer than the prefix, so the name behind it has at least one character.
    if (!subRace || !skeletal || subRace->g_animationsid.GetLength() <= kAnimFolderPrefixLength) return false;
    const char* name = subRace->g_animationsid.GetText() + kAnimFolderPrefixLength;
    skeletal->SetSkeletonType(name, g_animSkeletonTypeBindFlag);
    CSkeletonType* type = skeletal->GetSkeletonType();
    if (!type) {
        ReportMissingType(source, line, name);
        return false;
    }
    type->Prepare();
    return true;
}
