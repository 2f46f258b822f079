// The project's own animation folder, from the packed archive: the front
// end opens it with both humanoid types, which hold every folder of the
// full humanoid set, the robot and rifle types load with theirs, and the
// sub-race and weapon rows name types that load.
#include <gtest/gtest.h>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/state/StartupState.h"
#include "anim/system/AnimSystem.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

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
    for (int i = 0; i < kAnimParamCount; ++i) EXPECT_GE(animParamIndex[static_cast<size_t>(i)], 0) << i;
    for (int which = 0; which < 2; ++which) {
        CSkeletonType* type = CBasicAnimSystem::Get()->GetSkeletonType(which);
        ASSERT_NE(type, nullptr) << which;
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

TEST_F(AnimContent, SubRaceAndWeaponRowsNameTypesThatLoad)
{
    CSharedData* data = CreateSharedData(nullptr);
    ASSERT_EQ(data->LoadSubrace("Units/Configs/SubRace.txt"), 0);
    ASSERT_EQ(data->LoadItemTemplate("Items/Configs/Equipment.txt"), 0);
    CSkeletonTypeRegistry* registry = g_animSystem->GetRegistry();
    int named = 0;
    for (const SubSubrace& subRace : data->subrace.list) {
        if (subRace.g_animationsid.GetLength() <= 12) continue;
        CSkeletonType* type = registry->GetSkeletonType(tvk::CString(subRace.g_animationsid.CStr() + 12), true);
        EXPECT_NE(type, nullptr) << subRace.name.CStr();
        if (type) registry->Release(&type);
        ++named;
    }
    EXPECT_GE(named, 3);
    int animated = 0;
    for (const SubItemTemplate& item : data->itemTemplate.list) {
        if (!item.HasWeaponSkeleton()) continue;
        ItemAnimSubject subject(&item, nullptr);
        EXPECT_NE(subject.GetFolder(ItemAnimSubject::kFireShot), nullptr) << item.name.CStr();
        ++animated;
    }
    EXPECT_GE(animated, 1);
    DestroySharedData();
}

}  // namespace
