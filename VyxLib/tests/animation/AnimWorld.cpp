/*
 * Gives each animation test its own folder, file system and skeleton manager, and takes them down
 * again. SetUp points the engine's globals at members of the fixture, so TearDown destroys the
 * animation system first and then clears those globals before the members go.
 */
#include "VyxLib/tests/animation/AnimWorld.h"

#include <unistd.h>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/tests/types/SyntheticType.h"

namespace animtest {

void AnimWorld::SetUp()
{
    UnitFixture::SetUp();
    // Remembered before the change of folder; TearDown returns there before it deletes the test's
    // folder.
    previous = std::filesystem::current_path();
    char pattern[] = "/tmp/vyx_anim_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    tvk::SetGlobalFileSystem(&files);
    g_animSkeletonManager = &skeletons;
    anim_synth::WriteText("Units/Anims/AnimParams.txt", ParamFile());
    // The generator is static and keeps its state between tests, so it is seeded anew for each
    // one.
    HumanoidAnimSubject::strideRandom.Seed(1);
}

void AnimWorld::TearDown()
{
    CBasicAnimSystem::Destroy();
    // The front end's switches back to the system's start.
    g_animFrontEndSwitch = true;
    g_animSavePhysicsState = false;
    g_animSkeletonManager = nullptr;
    tvk::SetGlobalFileSystem(nullptr);
    std::filesystem::current_path(previous);
    if (!std::getenv("VYX_KEEP")) std::filesystem::remove_all(folder);
    UnitFixture::TearDown();
}

std::unique_ptr<CVYXUnit> AnimWorld::MakeAnimUnit(int kind, const std::string& type)
{
    // The number is the current count of sub-races, so with 3 in the list the new one is called
    // "Anim3".
    SubSubrace& subRace =
        AddSubRace(("Anim" + std::to_string(data->subrace.list.size())).c_str(), kind, unittest::kHuman);
    subRace.g_animationsid.Assign(("units/anims/" + type).c_str());
    return MakeUnit(subRace.ownIndex);
}

}  // namespace animtest
