// Physics requests, blend information and the states of a hand-over: their
// values, weights and records.
#include <gtest/gtest.h>

#include <string>

#include "anim/frames/Frame.h"
#include "anim/requests/BlendInfo.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/requests/PhysRequest.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The check sits inside the lambda, so a failing Write marks the test as failed, yet the text
// produced so far is still returned and the caller goes on to compare it.
template <class T>
std::string Written(const T& record)
{
    return anim_test::WriteText([&](jrx::CSaveStream& s) { EXPECT_EQ(record.Write(s), 0); });
}

// Requests need their own overload because their Write also takes isCurrent, which changes what
// ends up in the text. The request is passed as non-const here, unlike the records above.
std::string Written(CPhysRequest& request, bool isCurrent)
{
    return anim_test::WriteText([&](jrx::CSaveStream& s) { EXPECT_EQ(request.Write(s, isCurrent), 0); });
}

// Joint ids equal their indices and the heading is a fixed 0.75, so a test can compare it exactly.
// Rotations are unit quaternions; the joints must exist before they are filled, hence the Resize
// first.
void FillFrame(ZYMO::CFrame& frame)
{
    anim_test::CRandom random;
    frame.Resize(4, false);
    for (int i = 0; i < 4; ++i) {
        frame.Joint(i).id = i;
        frame.Joint(i).rotation = random.UnitQuat();
    }
    frame.rootPosition = random.Vec(50.0f);
    frame.heading = 0.75f;
}

jrx::SMat4_4 Placement(float turn, const jrx::SVec3& at, float scale)
{
    jrx::SMat4_4 m;
    // Supplies the elements not assigned below, such as m[2] and m[15]; without it they would not
    // be set here.
    m.SetIdentity();
    const float c = std::cos(turn) * scale;
    const float s = std::sin(turn) * scale;
    m.m[0] = c;
    m.m[1] = s;
    m.m[4] = -s;
    m.m[5] = c;
    m.m[10] = scale;
    m.m[12] = at.x;
    m.m[13] = at.y;
    m.m[14] = at.z;
    return m;
}

TEST(PhysRequestTest, NewRequestsAutostopAndReleaseTimes)
{
    CPhysRequest request(nullptr);
    EXPECT_EQ(request.applicableForces, 189);
    // For these times and the external force, -1 means not set.
    EXPECT_EQ(request.autostopTime, -1);
    EXPECT_EQ(request.externalForce, -1);
    EXPECT_EQ(request.newVelocity.LengthSq(), 0.0f);
    EXPECT_FALSE(request.spliceWithPrevious || request.autostop || request.blastOn || request.hasBlendInfo);
    // The start time has to be set before autostop is switched on, since the stop time is derived
    // from it: 5000 + 1000 = 6000. Switching it off brings back -1.
    request.startTime = 5000;
    request.SetAutostop(true);
    EXPECT_EQ(request.autostopTime, 6000);
    request.SetAutostop(false);
    EXPECT_EQ(request.autostopTime, -1);

    // Three sources in rising priority: with neither blend nor goal the release is 100 after the
    // given time, a blend replaces that with its 1050, and a goal state's own time, 2000, wins
    // over the blend.
    EXPECT_EQ(request.GetReleaseTime(1000), 1100);
    request.SetBlend(0, 1050, 10, 1);
    EXPECT_EQ(request.GetReleaseTime(1000), 1050);
    request.MakeGoalState()->time = 2000;
    EXPECT_EQ(request.GetReleaseTime(1000), 2000);
}

TEST(PhysRequestTest, BlendWeightsAndStates)
{
    CBlendInfo blend;
    blend.beginTime = 100.0f;
    blend.endTime = 300.0f;
    // Inside the span the weight is (time - begin) / (end - begin), so 200 gives (200 - 100) /
    // (300 - 100) = 0.5. Function 0 rises from 0 to 1 and function 1 is its mirror. Outside the
    // span the weight stays at the nearer end: 50 gives 0 for function 0 and 1 for function 1.
    struct SCase {
        float time;
        int function;
        float weight;
    } const cases[] = {
        {200.0f, 0, 0.5f}, {200.0f, 1, 0.5f}, {50.0f, 0, 0.0f}, {50.0f, 1, 1.0f}, {400.0f, 0, 1.0f}, {400.0f, 1, 0.0f},
    };
    for (const SCase& c : cases) {
        blend.blendFunction = c.function;
        EXPECT_FLOAT_EQ(blend.GetWeight(c.time), c.weight) << c.time << " " << c.function;
    }
    // Equal times: a step at that time.
    blend.endTime = 100.0f;
    // Begin and end are now both 100, so the span has no length to divide by. The sample at 100
    // itself already belongs to the far side of the step.
    blend.blendFunction = 0;
    EXPECT_EQ(blend.GetWeight(99.0f), 0.0f);
    EXPECT_EQ(blend.GetWeight(100.0f), 1.0f);
    blend.blendFunction = 1;
    EXPECT_EQ(blend.GetWeight(99.0f), 1.0f);
    EXPECT_EQ(blend.GetWeight(100.0f), 0.0f);

    // With no state pushed there is no time to report, hence -1.
    EXPECT_EQ(blend.GetState0Time(), -1);
    for (int32_t t : {10, 20, 30}) {
        CPhysAnimStateInfo state;
        state.time = t;
        blend.PushState(state);
    }
    // Two states are reported, the newest as state 1 and the one before it as state 0. After 10,
    // 20 and 30 the first has moved out.
    EXPECT_EQ(blend.GetState0Time(), 20);
    EXPECT_EQ(blend.GetState1Time(), 30);
}

TEST(PhysRequestTest, PlacementsRoundTripAndReplaceFrames)
{
    ZYMO::CFrame frame;
    FillFrame(frame);
    const CPhysAnimPosInfo pos(frame, 1.0f, Placement(0.6f, {30.0f, -20.0f, 5.0f}, 1.0f));
    EXPECT_EQ(pos.frameRot, 0.75f);
    // Writing, reading and writing again must give identical text, which also covers written
    // fields that are not compared one by one below.
    const std::string text = Written(pos);
    CPhysAnimPosInfo read;
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(read.Read(*stream), 0);
    EXPECT_EQ(Written(read), text);
    // Compared without tolerance: the numbers in the text must carry enough digits to restore the
    // same floats.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(read.ofMat.m[i], pos.ofMat.m[i]);
    EXPECT_EQ(read.ofQuat, pos.ofQuat);
    EXPECT_EQ(read.foQuat, pos.foQuat);

    // Re-placed for the placement it was taken at: the same root.
    const CPhysAnimStateInfo state(frame, pos, 120);
    ZYMO::CFrame out;
    // The placement passed in is the one the state was taken with, so the conversion into it and
    // back cancels out. The root may differ by rounding, but the heading must match exactly.
    state.ToFrame(pos, out);
    anim_test::ExpectNear(out.rootPosition, frame.rootPosition, 1e-3f);
    EXPECT_EQ(out.heading, pos.frameRot);

    const std::string stateText = Written(state);
    CPhysAnimStateInfo stateRead;
    auto stateStream = anim_test::ReadText(stateText);
    ASSERT_EQ(stateRead.Read(*stateStream), 0);
    EXPECT_EQ(Written(stateRead), stateText);
    EXPECT_EQ(stateRead.time, 120);
    ASSERT_EQ(stateRead.frame.GetCount(), 4);

    // A failing nested block fails the state.
    const char* broken[] = {
        ("BEGIN_PHYS_ANIM_STATE_INFO POS BEGIN_PHYS_ANIM_POS_INFO TIME 3 END_PHYS_ANIM_POS_INFO "
         "END_PHYS_ANIM_STATE_INFO"),
        "BEGIN_PHYS_ANIM_STATE_INFO FRAME FRAME JOINTS -1 END_OF_FRAME END_PHYS_ANIM_STATE_INFO",
        "BEGIN_PHYS_ANIM_STATE_INFO TIME 5",
        "BEGIN_PHYS_ANIM_POS_INFO OF_QUAT 1 0 0 END_PHYS_ANIM_POS_INFO",
    };
    for (const std::string text : broken) {
        CPhysAnimStateInfo target;
        auto input = anim_test::ReadText(text);
        // rfind with position 0 is a starts-with test. The first record also contains a position
        // block, but not at its start, so it goes through the state's reader and shows the nested
        // failure being passed up.
        const int result =
            text.rfind("BEGIN_PHYS_ANIM_POS_INFO", 0) == 0 ? target.pos.Read(*input) : target.Read(*input);
        EXPECT_EQ(result, -1) << text;
    }
}

TEST(PhysRequestTest, RequestRecordsRoundTrip)
{
    CPhysRequest request(nullptr);
    request.type = CPhysRequest::kPose;
    request.startTime = 1000;
    request.endTime = 3000;
    request.diffTime = 10;
    // Comes after startTime so that the stop time is based on 1000, giving 2000.
    request.SetAutostop(true);
    request.lockBodyPosition = true;
    // Needed for the velocity set next to appear in the record.
    request.blastOn = true;
    request.newVelocity.Set(1.0f, -2.0f, 0.5f);
    request.SetBlend(1000, 2000, 10, 0);
    ZYMO::CFrame frame;
    FillFrame(frame);
    request.MakeGoalState()->Set(frame, 1.0f, Placement(0.2f, {1.0f, 2.0f, 3.0f}, 1.0f), 2000);
    const std::string text = Written(request, false);
    EXPECT_EQ(text.find("SPLICE_WITH_PREVIOUS_PHYS_REQUEST"), std::string::npos);

    CPhysRequest read(nullptr);
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(read.Read(*stream), 0);
    EXPECT_EQ(Written(read, false), text);
    // The blend and the goal are optional parts, so the reader has to restore their presence as
    // well as their contents.
    EXPECT_TRUE(read.hasBlendInfo);
    ASSERT_NE(read.GetGoalState(), nullptr);
    EXPECT_EQ(read.GetGoalState()->time, 2000);

    // The current request is saved as spliced; without a simulating body
    // its fall has stopped.
    const std::string current = Written(request, true);
    EXPECT_NE(current.find("SPLICE_WITH_PREVIOUS_PHYS_REQUEST"), std::string::npos);
    EXPECT_NE(current.find("FALL_AUTOSTOPPED"), std::string::npos);

    // Without BLAST_ON no velocity is written or read.
    CPhysRequest still(nullptr);
    EXPECT_EQ(Written(still, false).find("NEW_VELOCITY"), std::string::npos);

    const char* broken[] = {
        "PHYS_REQUEST BLEND_INFO DT 3 HAS_FIRST_STATE 1 END_OF_BLEND_INFO END_OF_PHYS_REQUEST",
        "PHYS_REQUEST BLEND_INFO BEGIN_TIME nan END_OF_BLEND_INFO END_OF_PHYS_REQUEST",
        "PHYS_REQUEST GOAL_STATE BEGIN_PHYS_ANIM_STATE_INFO POS END_PHYS_ANIM_STATE_INFO END_OF_PHYS_REQUEST",
        "PHYS_REQUEST EXTERNAL_FORCE BEGIN_HAMMER END_OF_PHYS_REQUEST",
        "PHYS_REQUEST NEW_VELOCITY 1 2 END_OF_PHYS_REQUEST",
        "PHYS_REQUEST TYPE",
        "REQUEST END_OF_REQUEST",
    };
    // The damage varies: a nested block that fails, a number that is not finite, a vector one
    // component short, text that ends early and a wrong opening word. A fresh target each time
    // keeps one failure from influencing the next.
    for (const std::string bad : broken) {
        CPhysRequest target(nullptr);
        auto input = anim_test::ReadText(bad);
        EXPECT_EQ(target.Read(*input), -1) << bad;
    }
}

}  // namespace
