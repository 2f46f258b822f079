/*
 * Binds a unit to a humanoid skeletal subject and derives from its skeleton type what later
 * animation work needs: mask, head bone, folder slots, bone impacts and gait. Construction with a
 * unit runs InitFromUnit, which sets the type and hands over to RebindUnit. The unit's sub-race
 * kind selects a column of the folder table, and the names found there are looked up in the type.
 * The position queries read the current pose and leave their output untouched when the bone they
 * depend on is missing.
 */
#include "VyxLib/animation/HumanoidAnimSubject.h"

#include <algorithm>

#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/types/AnimType.h"
#include "anim/types/HumanoidSkeletonType.h"
#include "anim/types/SkeletonType.h"

tvk::CRandomLcg HumanoidAnimSubject::strideRandom;

namespace {

// Folder of each slot (row 0 is slot 1) in sets A to D; null: empty.
// Slot 37 plays a special attack that no body has a folder for.
const char* const kFolders[HumanoidAnimSubject::kSlotCount][4] = {
    {"MoveWalkMil/", "MoveWalk/", "MoveWalk/", "MoveWalk/"},
    {"MoveRun/", "MoveRun/", "MoveWalk/", "MoveWalk/"},
    {"MoveCrawl/", nullptr, nullptr, nullptr},
    {"MoveWalkCiv/", "MoveWalk/", "MoveWalk/", "MoveWalk/"},
    {"StanceStandMil/", "StanceStand/", "StanceStand/", "StanceStand/"},
    {"StanceStandCiv/", "StanceStand/", "StanceStand/", "StanceStand/"},
    {"StanceStandMilIdle/", "StanceStandIdle/", "StanceStandIdle/", "StanceStandIdle/"},
    {"StanceStandCivIdle/", "StanceStandIdle/", "StanceStandIdle/", "StanceStandIdle/"},
    {"IdleLook/", nullptr, nullptr, nullptr},
    {"StanceProne/", nullptr, nullptr, nullptr},
    {"StanceKneel/", nullptr, nullptr, nullptr},
    {"ChangeKneelToProne/", nullptr, nullptr, nullptr},
    {"ChangeStandToKneel/", nullptr, nullptr, nullptr},
    {"StanceStandMilCarry/", "StanceStandCarry/", nullptr, nullptr},
    {"StanceKneelCarry/", nullptr, nullptr, nullptr},
    {"StanceStandCivCarry/", "StanceStandCarry/", nullptr, nullptr},
    {"FireTrans/", "FireTrans/", "FireTrans/", "FireTrans/"},
    {"FireAim/", "FireAim/", "FireAim/", "FireAim/"},
    {"FireShot/", "FireShot/", "FireShot/", "FireShot/"},
    {"TurnMil/", "Turn/", "Turn/", "Turn/"},
    {"TurnCiv/", "Turn/", "Turn/", "Turn/"},
    {"EquipEquip/", "EquipEquip/", "EquipEquip/", nullptr},
    {"EquipReload/", "EquipReload/", "EquipReload/", nullptr},
    {"EquipPickStand/", nullptr, nullptr, nullptr},
    {"EquipPick/", "EquipPick/", "EquipPick/", nullptr},
    {"EquipSwap/", "EquipSwap/", "EquipSwap/", nullptr},
    {"Operate/", "Operate/", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"StandUp/", "StandUp/", "StandUp/", nullptr},
    {"Throw/", "Throw/", nullptr, nullptr},
    {"Melee/", "Melee/", nullptr, nullptr},
    {"MeleeSaw/", "MeleeSaw/", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// Above the lower foot, the base of the body.
constexpr float kBaseAboveFoot = 5.0f;

}  // namespace

// Slots count from 1 and rows from 0: slot 4 in set B reads row 3, column 1, "MoveWalk/".
const char* HumanoidAnimSubject::FolderName(EFolderSet set, int slot)
{
    if (set < kSetA || set > kSetD || slot < 1 || slot > kSlotCount) return nullptr;
    return kFolders[slot - 1][set];
}

HumanoidAnimSubject::EFolderSet HumanoidAnimSubject::FolderSetOf(int kind)
{
    switch (kind) {
    case kKindMan:
    case kKindWoman:
    case kKindFeralMistress: return kSetA;
    case kKindVorekanRebel:
    case kKindVorekanOriginal:
    case kKindVeskaranSub: return kSetB;
    case kKindFeralSoldier:
    case kKindFeralMystic: return kSetC;
    case kKindRobotMech: return kSetD;
    // A kind not listed gets no folders, so FillFolderSlots leaves its slots null.
    default: return kSetNone;
    }
}

HumanoidAnimSubject::HumanoidAnimSubject()
    : UnitAnimSubject(nullptr, nullptr, nullptr), humanoid(std::make_unique<CHumanoidSubject>())
{
    // The base class is constructed before the humanoid member exists, so the pointer can only be
    // handed over here. It does not own the subject.
    skeletal = humanoid.get();
}

HumanoidAnimSubject::HumanoidAnimSubject(CVYXUnit* unitToUse, CUnitModel* model, AnimDriver* driverToUse)
    : UnitAnimSubject(unitToUse, model, driverToUse), humanoid(std::make_unique<CHumanoidSubject>())
{
    skeletal = humanoid.get();
    // A virtual call inside a constructor runs this class's version, even while a derived object
    // is being built.
    InitFromUnit(unitToUse);
    humanoid->SetQueueCount(2);
    humanoid->breathing = false;
}

HumanoidAnimSubject::~HumanoidAnimSubject() = default;

void HumanoidAnimSubject::Reset()
{
    UnitAnimSubject::Reset();
    humanoid->ResetHeadAndBreath();
}

void HumanoidAnimSubject::InitFromUnit(CVYXUnit* unitToUse)
{
    unit = unitToUse;
    // When the type cannot be set, only the unit changes; slots, mask and head bone keep their
    // former values.
    if (SetTypeFromUnit("VyxLib/HumanoidAnimSubject", 147)) RebindUnit(unitToUse);
}

void HumanoidAnimSubject::RebindUnit(CVYXUnit* unitToUse)
{
    unit = unitToUse;
    CSkeletonType* type = humanoid->GetSkeletonType();
    if (!type) return;
    upperBodyMask = type->FindMask("UpperBodyMask2");
    headBone = type->GetSkeleton()->FindBone(tvk::CString("Bip01 Head"));
    // Has to precede the gait measuring below, whose second stance set is chosen by looking at the
    // filled slots.
    FillFolderSlots();
    BuildBoneImpactList();
    MeasureGait(0);
    // Stance set 1 is the civil one and needs both its walk and its stand folder; with either
    // missing, only set 0 is measured here.
    if (GetSlot(kWalkCiv) && GetSlot(kStandCiv)) MeasureGait(1);
}

void HumanoidAnimSubject::FillFolderSlots()
{
    // Cleared before the early return, so that no pointers from an earlier binding survive when
    // the type or the folder set is missing.
    slots.fill(nullptr);
    CSkeletonType* type = humanoid->GetSkeletonType();
    const SubSubrace* subRace = unit ? unit->GetSubRace() : nullptr;
    const EFolderSet set = subRace ? FolderSetOf(subRace->kind) : kSetNone;
    if (!type || set == kSetNone) return;
    // A folder the set leaves empty, one the type does not have and one that is not a CAnimType
    // all end as a null slot, so users of GetSlot must expect null.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (const char* name = FolderName(set, slot))
            slots[static_cast<size_t>(slot - 1)] = dynamic_cast<CAnimType*>(type->FindAnimType(name));
}

CAnimType* HumanoidAnimSubject::GetSlot(int slot) const
{
    return slot >= 1 && slot <= kSlotCount ? slots[static_cast<size_t>(slot - 1)] : nullptr;
}

int HumanoidAnimSubject::FootBone(int leg) const
{
    const auto* type = dynamic_cast<const CHumanoidSkeletonType*>(humanoid->GetSkeletonType());
    return type && (leg == 0 || leg == 1) ? type->GetEndBone(leg) : -1;
}

void HumanoidAnimSubject::GetBaseTransform(jrx::SMat4_4& out) const
{
    if (!HasBone(0)) return;
    jrx::SVec3 root{0.0f, 0.0f, 0.0f};
    jrx::SVec3 ground = root;
    GetBonePosition(0, root);
    GetGroundPosition(ground);
    // The whole matrix is copied for its rotation, then its translation is replaced. With the feet
    // at z 12 and 15 the base lies at z 17, whatever the height of the root.
    out = humanoid->GetPose().GetBone(0)->worldMatrix;
    out.SetTranslation(jrx::SVec3{root.x, root.y, ground.z + kBaseAboveFoot});
}

void HumanoidAnimSubject::GetHeadPosition(jrx::SVec3& out) const
{
    // Without a head bone the caller's value stays, so it should be initialized beforehand.
    if (HasBone(headBone)) GetBonePosition(headBone, out);
}

void HumanoidAnimSubject::GetGroundPosition(jrx::SVec3& out) const
{
    if (!HasBone(0)) return;
    jrx::SVec3 root = out;
    GetBonePosition(0, root);
    // The root's height is the fallback when neither foot bone is found.
    float lowest = root.z;
    bool anyFoot = false;
    for (int leg = 0; leg < 2; ++leg) {
        if (!HasBone(FootBone(leg))) continue;
        jrx::SVec3 foot;
        GetBonePosition(FootBone(leg), foot);
        // The first foot replaces the root's height instead of being compared with it. With the
        // root at 90 and the feet at 95 and 98 the result is 95, where a plain minimum would give
        // 90.
        lowest = anyFoot ? std::min(lowest, foot.z) : foot.z;
        anyFoot = true;
    }
    out.Set(root.x, root.y, lowest);
}
