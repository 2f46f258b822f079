// The battle's physics controller: the root test through the current
// unit's fall handling, and bone contacts landing in its impact list.
#include "VyxLib/animation/UnitModel.h"
#include "TactGameLib/animation/TactPhysicsController.h"

#include <gtest/gtest.h>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/BoneImpactList.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/tests/animation/TactWorld.h"
#include "anim/system/AnimSystem.h"

namespace animtest {
namespace {

// Calls a controller of its own, apart from the one the game gives the animation system, so each
// test decides when a current unit is set.
class TactPhysicsControllerTest : public TactWorld {
protected:
    void SetUp() override
    {
        TactWorld::SetUp();
        // The wait step puts the unit on field (4, 4), whose position becomes the origin for the
        // points tested.
        AddPlan(kActionWait, 10, Field(4, 4), Field(4, 4), 0);
        Enter(0);
        origin = game.GetFieldMng()->GetFieldPositionById(Field(4, 4));
    }
    // Root test of `p` (relative to the centre of field (4, 4), the last
    // valid field and position).
    bool Test(const jrx::SVec3& p, int counter, jrx::SVec3& corrected)
    {
        CUnitFallMng& fall = *unit->GetFallMng();
        fall.invalidPosNum = counter;
        fall.lastValidField = Field(4, 4);
        fall.lastValidPos = origin;
        return controller.ConstrainRoot(origin + p, 7, nullptr, corrected);
    }

    TactPhysicsController controller;
    jrx::SVec3 origin;
};

TEST_F(TactPhysicsControllerTest, RootTestsLookAheadOfTheHorizontalTravel)
{
    EXPECT_EQ(CBasicAnimSystem::Get()->GetHandle()->GetPhysics(), TactGame::GetPhysicsController())
        << "the battle's controller is handed to the animation system";
    jrx::SVec3 corrected{-1.0f, -1.0f, -1.0f};
    // Even a point a million units away is accepted while no unit is set, since there is no fall
    // handling to ask.
    EXPECT_FALSE(controller.ConstrainRoot({1e6f, 0.0f, 0.0f}, 0, nullptr, corrected)) << "no unit: accepted";
    controller.SetCurrentUnit(unit.get());

    struct SCase {
        const char* what;
        jrx::SVec3 p;
        int counter;
        jrx::SVec3 asked;  // the test point relative to the origin
        bool rejected;
    };
    // The look-ahead lengthens the horizontal travel and leaves the height alone: 100 along x
    // becomes 190 with counter 0 and 163 with counter 2. Straight above there is no direction to
    // extend, so the point stays. A rejected row leaves `asked` empty because it is not read.
    const SCase cases[] = {
        {"straight above", {0.0f, 0.0f, 50.0f}, 0, {0.0f, 0.0f, 50.0f}, false},
        {"counter 0 looks 90 ahead", {100.0f, 0.0f, 10.0f}, 0, {190.0f, 0.0f, 10.0f}, false},
        {"any other counter 63", {100.0f, 0.0f, 10.0f}, 2, {163.0f, 0.0f, 10.0f}, false},
        {"beyond the grid", {-5000.0f, 0.0f, 0.0f}, 0, {}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        corrected = {-1.0f, -1.0f, -1.0f};
        EXPECT_EQ(Test(c.p, c.counter, corrected), c.rejected);
        if (c.rejected)
            ExpectNear(corrected, origin, "back to the last valid position");
        else
            ExpectNear(unit->GetFallMng()->lastTestingPoint, origin + c.asked, "asked");
        // The body index passed to ConstrainRoot reaches the fall handling for accepted and
        // rejected points alike.
        EXPECT_EQ(unit->GetFallMng()->bodyIndex, 7);
    }
}

// A subject with an impact entry for bone 0, as a ragdoll body would give it.
class ImpactSubject : public HumanoidAnimSubject {
public:
    using HumanoidAnimSubject::HumanoidAnimSubject;
    // The list stays owned by the subject; the reference lasts as long as the subject does.
    BoneImpactList& GiveImpacts()
    {
        impacts = std::make_unique<BoneImpactList>();
        impacts->Add(0, 0.0f);
        return *impacts;
    }
};

TEST_F(TactPhysicsControllerTest, ContactsLandInTheImpactList)
{
    auto owned = std::make_unique<ImpactSubject>(record.get(), nullptr, nullptr);
    // References are taken before ownership moves to the model. They stay good because the object
    // itself does not move, only the pointer to it.
    ImpactSubject& body = *owned;
    BoneImpactList& impacts = body.GiveImpacts();
    unit->GetModel()->SetSubject(std::move(owned));
    // The planner is made again for the new subject, and the fixture's pointer follows, as the old
    // subject has been replaced.
    unit->CreateAnimPlanner();
    subject = &body;
    controller.ReportBone(0, 0, {1, 2, 3}, {0, 0, 0}, {0, 0, 500}, 1234.7f);
    EXPECT_FALSE(impacts.Find(0)->active) << "no current unit";
    controller.SetCurrentUnit(unit.get());
    controller.ReportBone(0, 0, {1, 2, 3}, {0, 0, 0}, {0, 0, 500}, 1234.7f);
    ASSERT_NE(impacts.Find(0), nullptr);
    EXPECT_TRUE(impacts.Find(0)->active);
    // The time arrives as a float and is cut to whole milliseconds: 1234.7 becomes 1234.
    EXPECT_EQ(impacts.Find(0)->time, 1234);
    ExpectNear(impacts.Find(0)->firstPosition, {1, 2, 3}, "where");
    // 3e9 is above 2147483647, the largest 32-bit signed value, so the earlier time must survive.
    controller.ReportBone(0, 0, {1, 2, 3}, {0, 0, 0}, {0, 0, 500}, 3e9f);
    EXPECT_EQ(impacts.Find(0)->time, 1234) << "a time beyond the range is not reported";
}

}  // namespace
}  // namespace animtest
