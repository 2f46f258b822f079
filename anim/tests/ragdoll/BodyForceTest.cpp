/*
 * Checks the two timed body forces through their public fields and their text records. Each
 * behaviour test sets up a force, calls Update() with chosen times and compares the fields that
 * call leaves behind; contact queries come after an Update(), since they work on the pose it set.
 * The record tests write a force that has already been updated, read it into a fresh object and
 * write that again, so equal text shows that settings and running state both survive. Malformed
 * records have to return -1.
 */
#include <cmath>
#include <memory>
#include <string>

#include "anim/ragdoll/HammerForce.h"
#include "anim/ragdoll/ImpulseForce.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using anim_test::ExpectNear;
using jrx::SVec3;

// Builds the string from the buffer and its size, so it doesn't rely on a terminating zero.
std::string WriteBodyForce(const CBodyForce& force)
{
    jrx::CMemSaveStream stream(false);
    force.Write(stream);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Returns the result of Read() unchanged: the tests expect 0 for success and -1 for failure. The
// text outlives the stream, which is destroyed on return.
int ReadBodyForce(CBodyForce& force, const std::string& text)
{
    std::unique_ptr<jrx::CLoadStream> stream(
        jrx::CLoadStream::CreateLoadStream(text.c_str(), static_cast<int>(text.size())));
    return force.Read(*stream);
}

TEST(ImpulseForce, HoldsThenFadesToZeroAndSwitchesOff)
{
    // The force acts from time 2, holds its full value until 5 and fades out by 10.
    const SVec3 f{4.0f, -2.0f, 8.0f};
    CImpulseForce impulse(3, 2.0f, 5.0f, 10.0f, 1, f, SVec3{0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(impulse.isOn);
    ExpectNear(impulse.currentForce, SVec3{0.0f, 0.0f, 0.0f}, 0.0f);
    // While the force holds, its time reads 5, the start of the fade, and not the time passed in.
    // At 7.5 the share is (10 - 7.5) / (10 - 5) = 0.5. The end is inclusive: at 10 the force is
    // still on with a share of zero, and only a later time switches it off.
    const struct {
        float t;
        bool on;
        float share;
        float time;
    } steps[] = {{1.0f, false, 0.0f, 1.0f},
                 {3.0f, true, 1.0f, 5.0f},
                 {7.5f, true, 0.5f, 7.5f},
                 {10.0f, true, 0.0f, 10.0f},
                 {11.0f, false, 0.0f, 11.0f}};
    for (const auto& s : steps) {
        impulse.Update(s.t);
        EXPECT_EQ(impulse.isOn, s.on) << s.t;
        ExpectNear(impulse.currentForce, s.share * f, 1e-6f);
        EXPECT_EQ(impulse.time, s.time) << s.t;
    }
    EXPECT_TRUE(impulse.IsImpulse());
}

TEST(ImpulseForce, RecordRoundTripAndFailures)
{
    CImpulseForce impulse(0, 2.0f, 5.0f, 10.0f, 7, SVec3{1.5f, -2.25f, 1e-3f}, SVec3{0.1f, 0.2f, 0.3f});
    // Updating into the fade first puts a half-faded force and a running time into the record, not
    // just constructor values.
    impulse.Update(7.5f);
    const std::string text = WriteBodyForce(impulse);
    // A search limited to position 0, which makes it a prefix test.
    EXPECT_EQ(text.rfind("BEGIN_IMPULSE TIME0 2", 0), 0u) << text;
    CImpulseForce read(0);
    ASSERT_EQ(ReadBodyForce(read, text), 0) << text;
    EXPECT_EQ(WriteBodyForce(read), text);
    EXPECT_EQ(read.boneIndex, 7);
    EXPECT_TRUE(read.isOn);

    // In turn: another force's record, a field this record doesn't have, a vector with two
    // numbers, an end of input before a value, and one before END_IMPULSE.
    for (const char* bad : {"BEGIN_HAMMER END_HAMMER", "BEGIN_IMPULSE RADIUS 1 END_IMPULSE",
                            "BEGIN_IMPULSE FORCE 1 2 END_IMPULSE", "BEGIN_IMPULSE TIME0", "BEGIN_IMPULSE TIME0 1"}) {
        CImpulseForce f(0);
        EXPECT_EQ(ReadBodyForce(f, bad), -1) << bad;
    }
}

// A hit that moves up along z at 0.5 cm/ms from the origin while it swings
// about z at 0.1 rad/ms, its axis starting along x.
void SetUpSwing(CHammerForce& hit)
{
    hit.time0 = 2.0f;
    hit.time1 = 5.0f;
    hit.endTime = 10.0f;
    hit.radius = 1.0f;
    hit.axis0.Set(10.0f, 0.0f, 0.0f);
    hit.velocity.Set(0.0f, 0.0f, 0.5f);
    hit.angularSpeed = 0.1f;
    const SVec3 n{0.0f, 0.0f, 1.0f};
    // With n along z and the axis (10, 0, 0) these are (0, 10, 0) and (-10, 0, 0). Then axis0 +
    // sin(a) * primary + (1 - cos(a)) * secondary is the axis turned by a. Both depend on axis0,
    // so they must be set after it.
    hit.primaryRotDir = n.Cross(hit.axis0);
    hit.secondaryRotDir = n.Cross(n.Cross(hit.axis0));
}

TEST(HammerForce, MovesUntilTime1AndThenHoldsItsPose)
{
    CHammerForce hit(1);
    EXPECT_FALSE(hit.stiffness.kcPrimary);
    EXPECT_FLOAT_EQ(hit.stiffness.GetK(), phys::kPhysGravity * 50.0f / 3.0f);
    SetUpSwing(hit);
    // Two time units after time0: the base has risen 0.5 * 2 = 1 and the angle is 0.1 * 2 = 0.2.
    hit.Update(4.0f);
    EXPECT_TRUE(hit.isOn && hit.isMoving);
    ExpectNear(hit.base, SVec3{0.0f, 0.0f, 1.0f}, 1e-6f);
    // Swinging about z keeps the axis' length: a turn by 0.2 rad.
    ExpectNear(hit.axis, SVec3{10.0f * std::cos(0.2f), 10.0f * std::sin(0.2f), 0.0f}, 1e-5f);

    hit.Update(5.0f);
    // Copies, because the next Update() may write the members they are compared with. The zero
    // tolerances below demand exactly the same pose.
    const SVec3 atTime1 = hit.SegmentBase();
    const SVec3 axisAtTime1 = hit.SegmentAxis();
    hit.Update(8.0f);
    EXPECT_TRUE(hit.isOn);
    EXPECT_FALSE(hit.isMoving);
    EXPECT_EQ(hit.time, 5.0f);
    ExpectNear(hit.SegmentBase(), atTime1, 0.0f);
    ExpectNear(hit.SegmentAxis(), axisAtTime1, 0.0f);
    // It still pushes a bone lying across its capsule.
    SVec3 point, force;
    // The bone lies 1.5 above the hit's axis and the radii add up to 2, so the capsules overlap by
    // 0.5.
    EXPECT_TRUE(hit.Contact(atTime1 + SVec3{2.0f, -5.0f, 1.5f}, atTime1 + SVec3{2.0f, 5.0f, 1.5f}, 1.0f, point, force));
    hit.Update(10.5f);
    EXPECT_FALSE(hit.isOn);
    EXPECT_FALSE(hit.IsImpulse());
}

TEST(HammerForce, ContactPushesAlongTheGapDirection)
{
    CHammerForce hit(0);
    hit.radius = 2.0f;
    hit.time0 = 0.0f;
    // Updating at time0 leaves the capsule where it starts, so the cases can be worked out by
    // hand.
    hit.time1 = hit.endTime = 1.0f;
    hit.axis0.Set(0.0f, 0.0f, 10.0f);  // along z from the origin
    hit.Update(0.0f);
    const float k = hit.stiffness.GetK();
    // The radii are summed and compared with the distance between the axes. In the first case 3 -
    // (2 + 1.5) = -0.5, and the contact point lies on the bone's surface facing the hit, at x = 3
    // - 1.5. In the last case the distance is 0, so the depth is the full 2 + 1 = 3.
    const struct {
        SVec3 start, end;
        float radius;
        bool touches;
        SVec3 point, force;
    } cases[] = {
        // A bone along y at x = 3, z = 5 with radius 1.5: gap -0.5 along +x.
        {{3, -4, 5}, {3, 4, 5}, 1.5f, true, {1.5f, 0, 5}, {0.5f * k, 0, 0}},
        // The same bone further out: no contact.
        {{4, -4, 5}, {4, 4, 5}, 1.5f, false, {}, {}},
        // Axes that meet: pushed along z.
        {{-4, 0, 5}, {4, 0, 5}, 1.0f, true, {0, 0, 4}, {0, 0, 3.0f * k}},
    };
    for (const auto& c : cases) {
        // Starting from 9s makes an output that was left unwritten fail the comparison.
        SVec3 point{9, 9, 9}, force{9, 9, 9};
        ASSERT_EQ(hit.Contact(c.start, c.end, c.radius, point, force), c.touches);
        if (!c.touches) continue;
        ExpectNear(point, c.point, 1e-5f);
        ExpectNear(force, c.force, 1e-7f);
    }
}

TEST(HammerForce, RecordRoundTripAndFailures)
{
    CHammerForce hit(0);
    SetUpSwing(hit);
    hit.top.Set(1.0f, 2.0f, 3.0f);
    hit.rotationAxis.Set(0.0f, 0.0f, 1.0f);
    // Between time0 and time1, so the record is taken in mid-swing with IS_MOVING still true.
    hit.Update(3.3f);
    const std::string text = WriteBodyForce(hit);
    EXPECT_EQ(text.rfind("BEGIN_HAMMER TIME0 2", 0), 0u) << text;
    EXPECT_NE(text.find("IS_MOVING TRUE"), std::string::npos) << text;
    CHammerForce read(0);
    ASSERT_EQ(ReadBodyForce(read, text), 0) << text;
    EXPECT_EQ(WriteBodyForce(read), text);
    ExpectNear(read.SegmentBase(), hit.SegmentBase(), 0.0f);
    ExpectNear(read.SegmentAxis(), hit.SegmentAxis(), 0.0f);

    // BONE_INDEX is refused here, and the other texts hold another force's record or end before a
    // value or before END_HAMMER.
    for (const char* bad : {"BEGIN_IMPULSE END_IMPULSE", "BEGIN_HAMMER BONE_INDEX 1 END_HAMMER",
                            "BEGIN_HAMMER AXIS 1 2", "BEGIN_HAMMER ANGV", "BEGIN_HAMMER IS_ON TRUE"}) {
        CHammerForce f(0);
        EXPECT_EQ(ReadBodyForce(f, bad), -1) << bad;
    }
}

}  // namespace
