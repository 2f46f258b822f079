/*
 * Tests the front end that owns the animation system: what creating it sets up, what replacing or
 * destroying it leaves, and how it treats missing files. The fixture writes both skeleton types
 * first; each test then calls Create itself, so it can change or remove files beforehand. The
 * state checked is mostly global, and the fixture's TearDown destroys whatever system is left.
 */
#include "VyxLib/animation/BasicAnimSystem.h"

#include <gtest/gtest.h>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/state/StartupState.h"
#include "VyxLib/tests/animation/AnimWorld.h"
#include "anim/physics/PhysSystem.h"
#include "anim/system/AnimParams.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/SkeletonType.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"

namespace animtest {
namespace {

class BasicAnimSystemTest : public AnimWorld {
protected:
    // Both types are computed while the parameter file is complete, and before any test replaces
    // or removes that file.
    void SetUp() override
    {
        AnimWorld::SetUp();
        WriteType("VyxHumanoid/computed", HumanoidFolders());
        WriteType("VyxWoman/computed", HumanoidFolders());
    }
};

using tvk::test::PrintReport;

TEST_F(BasicAnimSystemTest, OpensTheFolderResolvesTheParametersAndHoldsBothTypes)
{
    // The argument decides whether the front end has a physics system of its own: true gives one
    // here, while the tests that pass false find GetOwnPhysics null.
    CBasicAnimSystem::Create(true);
    CBasicAnimSystem* front = CBasicAnimSystem::Get();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(g_animSystem, front->GetHandle());
    EXPECT_EQ(g_animSystem->GetPhysics(), front->GetOwnPhysics());
    EXPECT_FALSE(g_animFrontEndSwitch);
    EXPECT_TRUE(g_animSavePhysicsState);
    for (int i = 0; i < kAnimParamCount; ++i)
        EXPECT_EQ(animParamIndex[static_cast<size_t>(i)], FindAnimParam(kAnimParamNames[static_cast<size_t>(i)]));
    // The loop above would also pass if both sides were -1, so these two lines require that names
    // were really found.
    EXPECT_GE(animParamIndex[kAnimParamType], 0);
    EXPECT_GE(stepParamIndex[kStepLeg], 0);
    for (int which = 0; which < 2; ++which) {
        CSkeletonType* type = front->GetSkeletonType(which);
        ASSERT_NE(type, nullptr) << which;
        EXPECT_TRUE(type->IsPrepared());
        EXPECT_NE(type->FindAnimType("MoveWalkMil/"), nullptr);
    }
}

TEST_F(BasicAnimSystemTest, ASecondCreationReplacesTheFirstAndDestroyTwiceIsHarmless)
{
    CBasicAnimSystem::Create(true);
    CSkeletonType* first = CBasicAnimSystem::Get()->GetSkeletonType(0);
    // The count is compared with itself one lower, so the test doesn't depend on how many others
    // hold the type. Reading it after the release needs at least one other holder to keep the type
    // alive.
    const int32_t heldByFirst = first->refCount;
    CBasicAnimSystem::Get()->ReleaseSkeletonTypes();
    EXPECT_EQ(first->refCount, heldByFirst - 1) << "the front end holds one reference of each type";
    // Takes the references back, so the second Create replaces a front end that holds its types
    // again.
    CBasicAnimSystem::Get()->ReloadSkeletonTypes();

    CBasicAnimSystem::Create(false);
    CBasicAnimSystem* second = CBasicAnimSystem::Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_animSystem, second->GetHandle());
    EXPECT_EQ(second->GetOwnPhysics(), nullptr);
    EXPECT_NE(second->GetSkeletonType(1), nullptr);

    CBasicAnimSystem::Destroy();
    EXPECT_EQ(CBasicAnimSystem::Get(), nullptr);
    EXPECT_EQ(g_animSystem, nullptr);
    CBasicAnimSystem::Destroy();
    EXPECT_EQ(CBasicAnimSystem::Get(), nullptr);
}

TEST_F(BasicAnimSystemTest, ActivePhysicsFallsBackToTheOwnSystem)
{
    CPhysSystem other;
    CBasicAnimSystem::Create(true);
    CBasicAnimSystem::Get()->SetActivePhysics(&other);
    EXPECT_EQ(g_animSystem->GetPhysics(), &other);
    CBasicAnimSystem::Get()->SetActivePhysics(nullptr);
    EXPECT_EQ(g_animSystem->GetPhysics(), CBasicAnimSystem::Get()->GetOwnPhysics());

    // Without a physics system of its own the fallback is null. The null set after `other` also
    // means that no pointer to this local is left when TearDown destroys the system.
    CBasicAnimSystem::Create(false);
    CBasicAnimSystem::Get()->SetActivePhysics(&other);
    CBasicAnimSystem::Get()->SetActivePhysics(nullptr);
    EXPECT_EQ(g_animSystem->GetPhysics(), nullptr);
    CBasicAnimSystem::Get()->SetPhysicsTerrain(nullptr);  // no active system: nothing to do
}

TEST_F(BasicAnimSystemTest, ANullTerrainRemovesTheTerrainContacts)
{
    CBasicAnimSystem::Create(true);
    CBasicAnimSystem::Get()->SetPhysicsTerrain(nullptr);
    EXPECT_EQ(CBasicAnimSystem::Get()->GetOwnPhysics()->TerrainContact(), nullptr);
}

TEST_F(BasicAnimSystemTest, AMissingNameKeepsItsIndexUnsetAndIsNeverWritten)
{
    // Replaces the fixture's complete file; it must happen before Create, which looks up the
    // indices.
    anim_synth::WriteText("Units/Anims/AnimParams.txt", ParamFile("LOCATION"));
    CBasicAnimSystem::Create(false);
    EXPECT_EQ(animParamIndex[kAnimParamLocation], -1);
    EXPECT_GE(animParamIndex[kAnimParamStance], 0);
    AnimParams params;
    // The index is -1 here, so the write has to be dropped: a mark on any entry would mean it had
    // landed on another parameter.
    SetParamInt(params, kAnimParamLocation, 7);
    for (int i = 0; i < params.GetCount(); ++i) EXPECT_EQ(params.GetMark(i), 0) << i;
}

TEST_F(BasicAnimSystemTest, AMissingTypeFileLeavesItsReferenceNull)
{
    // Only the second type's file goes. The first must still load, and Create must return instead
    // of ending the program.
    std::filesystem::remove("Units/Anims/VyxWoman/computed.txt");
    CBasicAnimSystem::Create(false);
    EXPECT_NE(CBasicAnimSystem::Get()->GetSkeletonType(0), nullptr);
    EXPECT_EQ(CBasicAnimSystem::Get()->GetSkeletonType(1), nullptr);
}

TEST_F(BasicAnimSystemTest, NoParameterFileIsFatal)
{
    // In this style the child process runs the test again from its start, so it has its own
    // scratch folder and removes its own parameter file. The exit with 0 is reached only if Create
    // returns, and then fails the expected code 66.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove("Units/Anims/AnimParams.txt");
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
            CBasicAnimSystem::Create(true);
            std::exit(0);
        },
        testing::ExitedWithCode(66), "anim params definitions. Units/Anims/AnimParams.txt");
}

}  // namespace
}  // namespace animtest
