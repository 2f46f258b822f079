// The project's own animation folder, from the packed archive: the front
// end opens it with both humanoid types, which hold every folder of the
// full humanoid set, the robot and rifle types load with theirs, and the
// sub-race and weapon rows name types that load; the unit types fall with
// ragdoll bodies laid on their skeletons, and the walks bend the knees.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/state/StartupState.h"
#include "anim/frames/Frame.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "anim/system/AnimSystem.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// Runs each test on the packed game data. The archive opens with the fixture and becomes the
// global file system before the animation system is created, so that the system finds its types
// there. TearDown goes the other way round: the system is destroyed while its files are still
// mounted, then the former file system returns.
class AnimContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archive.IsOpen());
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
        CBasicAnimSystem::Create(true);
    }
    void TearDown() override
    {
        CBasicAnimSystem::Destroy();
        tvk::SetGlobalFileSystem(previous);
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
};

TEST_F(AnimContent, TheFolderOpensWithBothHumanoidTypes)
{
    // Parameters are addressed through these indices, so one below 0 would leave its parameter out
    // of reach.
    for (int i = 0; i < kAnimParamCount; ++i) EXPECT_GE(animParamIndex[static_cast<size_t>(i)], 0) << i;
    for (int which = 0; which < 2; ++which) {
        CSkeletonType* type = CBasicAnimSystem::Get()->GetSkeletonType(which);
        ASSERT_NE(type, nullptr) << which;
        // Slots count from 1 up to and including kSlotCount. FolderName gives null for a slot that
        // has no folder in this set, and such slots are passed over.
        for (int slot = 1; slot <= HumanoidAnimSubject::kSlotCount; ++slot) {
            const char* name = HumanoidAnimSubject::FolderName(HumanoidAnimSubject::kSetA, slot);
            if (name) {
                EXPECT_NE(type->FindAnimType(name), nullptr) << which << " " << name;
            }
        }
        EXPECT_NE(type->FindMask("UpperBodyMask"), nullptr);
        EXPECT_NE(type->FindMask("UpperBodyMask2"), nullptr);
    }
}

TEST_F(AnimContent, RobotAndRifleTypesHoldTheirFolders)
{
    // Types fetched from the registry are handed back with Release, unlike the humanoid types that
    // CBasicAnimSystem gives out.
    CSkeletonTypeRegistry* registry = g_animSystem->GetRegistry();
    CSkeletonType* robot = registry->GetSkeletonType(tvk::CString("VyxRobot/computed.txt"), true);
    ASSERT_NE(robot, nullptr);
    for (const char* name : NonHumanoidAnimSubject::kFolderNames) EXPECT_NE(robot->FindAnimType(name), nullptr) << name;
    registry->Release(&robot);
    CSkeletonType* rifle = registry->GetSkeletonType(tvk::CString("VyxRifle/computed.txt"), true);
    ASSERT_NE(rifle, nullptr);
    EXPECT_NE(rifle->FindAnimType("FireShot/"), nullptr);
    registry->Release(&rifle);
}

// The model position of bone `name` of `skeleton` posed by `frame` (null:
// at rest).
jrx::SVec3 PosedBone(ZYMO::CSkeleton& skeleton, const ZYMO::CFrame* frame, const char* name)
{
    // The frame is applied to a copy, because the skeleton belongs to its type and later calls
    // need it at rest. UpdatePose comes before the read, so that the model position reflects the
    // frame.
    ZYMO::CSkeleton posed(skeleton);
    if (frame) frame->ApplyToSkeleton(posed);
    posed.UpdatePose(false, false);
    jrx::SVec3 at{0.0f, 0.0f, 0.0f};
    posed.GetBoneModelPosition(posed.FindBone(tvk::CString(name)), at, false);
    return at;
}

TEST_F(AnimContent, UnitTypesFallWithBodiesLaidOnTheirSkeletons)
{
    CSkeletonTypeRegistry* registry = g_animSystem->GetRegistry();
    for (const char* name : {"VyxHumanoid/computed.txt", "VyxWoman/computed.txt", "VyxRobot/computed.txt"}) {
        SCOPED_TRACE(name);
        CSkeletonType* type = registry->GetSkeletonType(tvk::CString(name), true);
        ASSERT_NE(type, nullptr);
        const CRagdollBody* body = type->GetBodyTemplate();
        ASSERT_NE(body, nullptr) << "no ragdoll body";
        ZYMO::CSkeleton& skeleton = *type->GetSkeleton();
        EXPECT_GE(body->BoneCount(), 7);
        // The body's bone positions are relative to Bip01, so its rest position is subtracted
        // below: with Bip01 at height 90 and a bone at 130, the body must hold 40 to within 0.5.
        const jrx::SVec3 root = PosedBone(skeleton, nullptr, "Bip01");
        for (int i = 0; i < body->BoneCount(); ++i) {
            const CRagdollBone& bone = *body->GetBone(i);
            SCOPED_TRACE(bone.name.CStr());
            // Each part follows the bone it names, and its joint stands where
            // that bone stands at rest.
            const int follows = skeleton.FindBone(bone.animBoneName);
            ASSERT_GE(follows, 0);
            EXPECT_EQ(bone.GetAnimJointIndex(), follows);
            const jrx::SVec3 rest = PosedBone(skeleton, nullptr, bone.animBoneName.CStr()) - root;
            EXPECT_LT(bone.pose.t.Distance(rest), 0.5f);
            EXPECT_GT(bone.mass, 0.0f);
        }
        // Every joint below the free root is limited.
        for (int j = 1; j < body->JointCount(); ++j) EXPECT_NE(body->GetJoint(j)->kind, CRagdollJoint::kSixDof) << j;
        registry->Release(&type);
    }
}

TEST_F(AnimContent, AStepLiftsTheFootWithTheKneeBent)
{
    CSkeletonType* type = CBasicAnimSystem::Get()->GetSkeletonType(0);
    ASSERT_NE(type, nullptr);
    ZYMO::CSkeleton& skeleton = *type->GetSkeleton();
    ZYMO::CAnimation walk(&skeleton);
    std::unique_ptr<jrx::CLoadStream> stream(
        jrx::CLoadStream::CreateLoadStream(nullptr, "Units/Anims/VyxHumanoid/walk0.anim"));
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(walk.Read(*stream), 0);
    // At least three frames, so that frame 1 lies strictly between the first and the last.
    ASSERT_GE(walk.GetFrameCount(), 3);
    const ZYMO::CFrame* halfWay = walk.GetFrame(1);
    const jrx::SVec3 footAtRest = PosedBone(skeleton, nullptr, "Bip01 L Toe0");
    const jrx::SVec3 hip = PosedBone(skeleton, halfWay, "Bip01 L Thigh");
    const jrx::SVec3 knee = PosedBone(skeleton, halfWay, "Bip01 L Calf");
    const jrx::SVec3 foot = PosedBone(skeleton, halfWay, "Bip01 L Toe0");
    EXPECT_GT(foot.z - footAtRest.z, 5.0f) << "the stepping foot is lifted";
    // At unit length the dot product of the two is the cosine of the angle between them: 1 for a
    // straight leg, and smaller the more it bends. cos(0.35) is about 0.939, so the check asks for
    // a bend of more than 0.35 radians, about 20 degrees.
    jrx::SVec3 thigh = knee - hip, shin = foot - knee;
    thigh.SetLength(1.0f);
    shin.SetLength(1.0f);
    EXPECT_LT(thigh.Dot(shin), std::cos(0.35f)) << "the knee is bent";
    // Forward is +y: the knee ahead of the hip, the foot behind the knee.
    EXPECT_GT(knee.y, hip.y);
    EXPECT_LT(foot.y, knee.y);
}

TEST_F(AnimContent, SubRaceAndWeaponRowsNameTypesThatLoad)
{
    CSharedData* data = CreateSharedData(nullptr);
    ASSERT_EQ(data->LoadSubrace("Units/Configs/SubRace.txt"), 0);
    ASSERT_EQ(data->LoadItemTemplate("Items/Configs/Equipment.txt"), 0);
    CSkeletonTypeRegistry* registry = g_animSystem->GetRegistry();
    int named = 0;
    for (const SubSubrace& subRace : data->subrace.list) {
        // The registry is asked for what follows the first 12 characters of the id. An id of 12 or
        // fewer leaves no name and its row is skipped; one of 20 leaves a name of 8.
        if (subRace.g_animationsid.GetLength() <= 12) continue;
        CSkeletonType* type = registry->GetSkeletonType(tvk::CString(subRace.g_animationsid.CStr() + 12), true);
        EXPECT_NE(type, nullptr) << subRace.name.CStr();
        // The check above is not fatal, so the type may be null here while the loop goes on to
        // report further rows.
        if (type) registry->Release(&type);
        ++named;
    }
    // Without a minimum, a table with no named rows would pass, since the loop would have checked
    // nothing.
    EXPECT_GE(named, 3);
    int animated = 0;
    for (const SubItemTemplate& item : data->itemTemplate.list) {
        if (!item.HasWeaponSkeleton()) continue;
        // No driver is needed for looking up a folder.
        ItemAnimSubject subject(&item, nullptr);
        EXPECT_NE(subject.GetFolder(ItemAnimSubject::kFireShot), nullptr) << item.name.CStr();
        ++animated;
    }
    // The same guard for the weapons: at least one row must have reached the check.
    EXPECT_GE(animated, 1);
    DestroySharedData();
}

}  // namespace
