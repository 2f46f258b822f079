#pragma once
// Subject tests with a physics system: the subject type gets its ragdoll
// body, and `held` is a humanoid subject of that type, made after the system
// opens and deleted before it closes.
#include <memory>

#include "anim/physics/PhysSystem.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/tests/subjects/SubjectFixture.h"

namespace anim_test {

class CPhysSubjectTest : public CSubjectTest {
protected:
    void SetUp() override
    {
        physicsSystem = std::make_unique<CPhysSystem>();
        physics = physicsSystem.get();
        CSubjectTest::SetUp();
        held = MakeSubject();
    }
    void TearDown() override
    {
        held.reset();
        CSubjectTest::TearDown();
        physicsSystem.reset();
    }
    std::unique_ptr<CHumanoidSubject> MakeSubject()
    {
        auto subject = std::make_unique<CHumanoidSubject>();
        EXPECT_EQ(subject->SetSkeletonTypeObject(type, true), 0);
        ConfigureSubject(*subject);
        return subject;
    }
    // Settings a test wants on every subject it makes.
    virtual void ConfigureSubject(CHumanoidSubject&) {}

    std::unique_ptr<CPhysSystem> physicsSystem;
    std::unique_ptr<CHumanoidSubject> held;
};

}  // namespace anim_test
