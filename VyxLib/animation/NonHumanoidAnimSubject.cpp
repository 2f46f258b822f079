/*
 * Prepares the animation of units without two legs: the unit's sub-race names the skeleton type,
 * the folders are looked up in that type, and the sub-race kind picks the body settings. Each step
 * leans on the one before, since folders, masks and bone impacts all need the skeleton type.
 * Rebinding to another unit repeats every step except choosing the type, which must already be
 * set. Stand-ups are built here as a single request for queue 0.
 */
#include "VyxLib/animation/NonHumanoidAnimSubject.h"

#include <cmath>
#include <optional>

#include "VyxLib/animation/BoneImpactList.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/math/Angles.h"

// The order must match EFolder: FillFolderSlots stores the folder for name i in slot i, and
// GetFolder reads that slot by the enum value. kTurn is 6, for instance, and entry 6 is "Turn/".
const std::array<const char*, NonHumanoidAnimSubject::kFolderCount> NonHumanoidAnimSubject::kFolderNames = {
    "Stance/", "Move/",   "StanceCarry/", "FireTrans/", "FireAim/", "FireShot/",
    "Turn/",   "Attack/", "Idle/",        "Death/",     "Equip/",   "StandUp/"};

namespace {


// One row of body settings; an empty field keeps the default.
struct SBodyRow {
    int kind;
    std::optional<float> hover;
    std::optional<bool> fivePoint;
    std::optional<bool> moveInPlace;
    std::optional<bool> idleVariation;
    std::optional<bool> animPosAttack;
    std::optional<bool> stanceBlend;
    std::optional<bool> upperBodyMask;  // true: "UpperBodyMask", false: none
    bool secondAssemblyOff;
};

constexpr auto kKeep = std::nullopt;
// Each kind has one row at most, and a kind without a row, such as kKindRobotMech, keeps all the
// defaults. For kKindBossSub the hover height becomes -75 while the stance blend stays true,
// because that field is kKeep.
const SBodyRow kBodyRows[] = {
    {kKindRobotWalking, 0.0f, true, false, kKeep, kKeep, kKeep, true, false},
    {kKindRobotLevitating, 5.0f, true, false, true, true, kKeep, false, false},
    {kKindRobotWheeled, 0.0f, true, false, kKeep, kKeep, false, true, true},
    {kKindRobotGreatSpider, 0.0f, true, false, kKeep, kKeep, kKeep, true, false},
    {kKindWormSub, 5.0f, true, kKeep, kKeep, kKeep, false, kKeep, false},
    {kKindRollerSub, 5.0f, true, kKeep, kKeep, kKeep, false, kKeep, false},
    {kKindSpiderSub, 0.0f, true, kKeep, kKeep, kKeep, kKeep, kKeep, false},
    {kKindBossSub, -75.0f, false, false, kKeep, kKeep, kKeep, kKeep, false},
    {kKindElementsSub, 0.0f, false, kKeep, kKeep, kKeep, false, kKeep, false},
    {kKindFireballSub, 0.0f, false, kKeep, kKeep, kKeep, false, kKeep, false},
    {kKindPlantPetSub, 5.0f, true, kKeep, kKeep, kKeep, true, kKeep, false},
};

template <typename T>
void Apply(T& field, const std::optional<T>& value)
{
    // Tests whether a value is present, not what it is, so a row's false or 0.0f still overwrites
    // the field.
    if (value) field = *value;
}

}  // namespace

NonHumanoidAnimSubject::NonHumanoidAnimSubject(CVYXUnit* unitToUse, CUnitModel* model, AnimDriver* driverToUse)
    : UnitAnimSubject(unitToUse, model, driverToUse), ownedSubject(std::make_unique<CSubject>())
{
    // Must precede InitFromUnit, which sets the skeleton type through this pointer. ownedSubject
    // keeps the ownership.
    skeletal = ownedSubject.get();
    InitFromUnit(unitToUse);
    BuildBoneImpactList();
    skeletal->SetQueueCount(2);
    for (int i = 0; i < 2; ++i) skeletal->GetQueue(i)->alwaysReturnRequest = true;
}

NonHumanoidAnimSubject::NonHumanoidAnimSubject()
    : UnitAnimSubject(nullptr, nullptr, nullptr), ownedSubject(std::make_unique<CSubject>())
{
    skeletal = ownedSubject.get();
}

NonHumanoidAnimSubject::~NonHumanoidAnimSubject() = default;

void NonHumanoidAnimSubject::InitFromUnit(CVYXUnit* unitToUse)
{
    unit = unitToUse;
    if (!SetTypeFromUnit("VyxLib/NonHumanoidAnimSubject", 105)) return;
    FillFolderSlots();
    ApplyBodySettings();
}

void NonHumanoidAnimSubject::RebindUnit(CVYXUnit* unitToUse)
{
    unit = unitToUse;
    // Without a skeleton type only the unit pointer changes; folders, settings and impacts stay as
    // they were.
    if (!skeletal->GetSkeletonType()) return;
    FillFolderSlots();
    ApplyBodySettings();
    BuildBoneImpactList();
}

void NonHumanoidAnimSubject::FillFolderSlots()
{
    CSkeletonType* type = skeletal->GetSkeletonType();
    if (!type) return;
    // The cast gives null for a null result or another kind of type, so a slot can be empty and
    // users of GetFolder must expect that.
    for (size_t i = 0; i < folders.size(); ++i)
        folders[i] = dynamic_cast<CAnimType*>(type->FindAnimType(kFolderNames[i]));
}

void NonHumanoidAnimSubject::ApplyBodySettings()
{
    // The defaults are written first so that values from an earlier unit's row do not linger after
    // a rebind.
    hoverHeight = 5.0f;
    fivePointGround = longBodyGround = moveInPlace = idleVariation = animPosAttack = false;
    stanceBlend = true;
    rearBodyMask = nullptr;
    CSkeletonType* type = skeletal->GetSkeletonType();
    upperBodyMask = type ? type->FindMask("UpperBodyMask") : nullptr;
    const SubSubrace* subRace = unit ? unit->GetSubRace() : nullptr;
    if (!subRace || !type) return;
    for (const SBodyRow& row : kBodyRows) {
        if (row.kind != subRace->kind) continue;
        Apply(hoverHeight, row.hover);
        Apply(fivePointGround, row.fivePoint);
        Apply(moveInPlace, row.moveInPlace);
        Apply(idleVariation, row.idleVariation);
        Apply(animPosAttack, row.animPosAttack);
        Apply(stanceBlend, row.stanceBlend);
        // Only an explicit false drops the mask; true and kKeep both leave what FindMask returned.
        if (row.upperBodyMask && !*row.upperBodyMask) upperBodyMask = nullptr;
        if (row.secondAssemblyOff) assemblyOption2 = false;
    }
}

void NonHumanoidAnimSubject::GetBaseTransform(jrx::SMat4_4& out) const
{
    GetTransform(out);
    out.SetTranslation(jrx::SVec3{0.0f, 0.0f, 0.0f});
}

void NonHumanoidAnimSubject::PlayStandUp(int type, const jrx::SVec3& pos, float heading, const SPose& pose,
                                         int32_t start, int32_t duration)
{
    CAnimType* folder = GetFolder(kStandUp);
    if (!skeletal->GetSkeletonType() || !folder) return;
    AnimParams params;
    SetParamInt(params, kAnimParamType, type);
    std::unique_ptr<CAnimRequest> request = NewRequest(Select(folder, params), false, 0.0f, 1.0f, 1.0f);
    if (!request) return;
    // A turn of many rounds comes back step by step; a value that is not
    // finite would never get there.
    if (!std::isfinite(heading)) heading = 0.0f;
    // Takes off the nearest whole number of turns, leaving a value within half a turn of zero: 7.0
    // becomes about 0.717.
    heading = std::remainder(heading, 2.0f * jrx::kPi);
    request->hasStartEndRotation = true;
    // A quaternion for a turn about z holds half the angle: a heading of pi/2 gives about (0, 0,
    // 0.707, 0.707).
    request->startRotation.Set(0.0f, 0.0f, std::sin(heading / 2.0f), std::cos(heading / 2.0f));
    request->endRotation = pose.bodyRotation;
    if (pose.mask) AddModifier(*request, MakeRotationModifier(jrx::SQuat{0, 0, 0, 1}, pose.maskRotation, pose.mask));
    SetSpan(*request, start, duration);
    FitStartTranslation(*request, 0, pos);
    jrx::SVec3 end;
    // Evaluated last, when the request already has its rotations, span and start translation. The
    // lift is the way from `pos` to the evaluated end; when the evaluation fails, none is set.
    if (EvaluateBoneAt(*request, 0, 1.0f, pose.unitPosition, end)) request->SetLift(end - pos);
    Enqueue(0, std::move(request));
}
