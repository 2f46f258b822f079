/*
 * Tests CJointTwistSet, which compares two poses over a chosen list of joints and yields a twist
 * and a deviation per joint, with a mean of each. The tests build small frames from axis turns,
 * hand joints and frames to the set and then read the means and entries.
 */
#include "anim/frames/JointTwistSet.h"

#include "anim/frames/Frame.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

using ZYMO::CFrame;
using ZYMO::CJointTwistSet;

jrx::SQuat TurnAboutUnitAxis(float angle, const jrx::SVec3& axis)
{
    jrx::SQuat q;
    q.FromAxisAngle(axis, angle);
    return q;
}

// Ids are the positions in the list, so AddJoint(i) refers to the i-th rotation.
void FillFull(CFrame& frame, std::initializer_list<jrx::SQuat> rotations)
{
    frame.Resize(static_cast<int>(rotations.size()), false);
    int i = 0;
    for (const jrx::SQuat& q : rotations) {
        frame.Joint(i).id = i;
        frame.Joint(i).rotation = q;
        ++i;
    }
}

TEST(JointTwistSet, EmptySetAndEqualPoses)
{
    CJointTwistSet empty;
    EXPECT_EQ(empty.GetMeanTwist(), 0.0f);
    EXPECT_EQ(empty.GetMeanDeviation(), 0.0f);

    CFrame pose;
    FillFull(pose, {TurnAboutUnitAxis(0.3f, {1, 0, 0}), TurnAboutUnitAxis(1.0f, {0, 1, 0}),
                    TurnAboutUnitAxis(2.0f, {0, 0.6f, 0.8f})});
    CJointTwistSet same;
    // Frames and joints may come in either order: here frame A precedes the joints, in the next
    // test it follows them.
    same.SetFrameA(&pose);
    same.AddJoint(0);
    same.AddJoint(-1);  // ignored
    same.AddJoint(2);
    same.SetFrameB(&pose);
    same.SetFrameB(nullptr);  // ignored
    EXPECT_NEAR(same.GetMeanTwist(), 0.0f, 1e-6f);
    EXPECT_NEAR(same.GetMeanDeviation(), 0.0f, 1e-6f);
    ASSERT_EQ(same.GetEntries().size(), 2u);
    for (const auto& entry : same.GetEntries()) {
        EXPECT_NEAR(entry.twist, 0.0f, 1e-6f);
        EXPECT_NEAR(entry.deviation, 0.0f, 1e-6f);
    }
}

TEST(JointTwistSet, TwistsAreUnwrappedAlongTheChain)
{
    // Joint turns about z of 3.0 and -3.0 radians from frame A: the second
    // is read as 3.28, a half turn's neighbour of the first.
    CFrame a, b;
    FillFull(a, {TurnAboutUnitAxis(0.0f, {0, 0, 1}), TurnAboutUnitAxis(0.0f, {0, 0, 1})});
    FillFull(b, {TurnAboutUnitAxis(3.0f, {0, 0, 1}), TurnAboutUnitAxis(-3.0f, {0, 0, 1})});
    CJointTwistSet set;
    set.AddJoint(0);
    set.AddJoint(1);
    set.SetFrameA(&a);
    set.SetFrameB(&b);
    const float first = set.GetMeanTwist();
    ASSERT_EQ(set.GetEntries().size(), 2u);
    const float t0 = set.GetEntries()[0].twist;
    const float t1 = set.GetEntries()[1].twist;
    // -3.0 + 6.28319 is 3.28319, which lies 0.28319 from 3.0. Without unwrapping the gap would be
    // 6 and the mean 0. The absolute value leaves the direction of the twists open.
    EXPECT_NEAR(std::fabs(t0 - t1), 6.28319f - 6.0f, 1e-4f);
    EXPECT_NEAR(first, (t0 + t1) / 2.0f, 1e-6f);
    EXPECT_NEAR(set.GetMeanDeviation(), 0.0f, 1e-6f);

    // A tilt off the z axis shows as deviation.
    FillFull(b, {TurnAboutUnitAxis(0.5f, {1, 0, 0}), TurnAboutUnitAxis(0.0f, {0, 0, 1})});
    // The frame was refilled in place and is handed over again before the mean is read.
    set.SetFrameB(&b);
    EXPECT_GT(set.GetMeanDeviation(), 0.01f);
}

}  // namespace
