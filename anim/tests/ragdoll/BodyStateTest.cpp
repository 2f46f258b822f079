/*
 * Tests the state arrays of a body, meaning coordinates, velocities and accelerations with a time
 * and an active range, and the text records that store them. Fill() gives the three arrays values
 * in the ratio 1 : 10 : 100, so a number in an expectation shows which array it came from. The
 * plain state covers shape, range, copying, sums and time steps, and CBodyState adds a list of
 * places where quaternions start, which decides how Blend() treats each entry. The record tests go
 * from a single state up to the group of four. Refused operations are checked for leaving the
 * target as it was.
 */
#include "anim/ragdoll/BodyState.h"

#include <cmath>
#include <string>

#include "anim/ragdoll/BodyStateRecord.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using anim_test::WriteText;

// Takes any callable that accepts a stream, so the same helper serves a single state and the group
// of four. The reader's result is passed on as it is.
template <typename Reader>
int ReadStateText(const std::string& text, Reader read)
{
    std::unique_ptr<jrx::CLoadStream> stream(
        jrx::CLoadStream::CreateLoadStream(text.c_str(), static_cast<int>(text.size())));
    return read(*stream);
}

// A state of `values.size()` entries with coordinates `values`, velocities
// 10 x values and, when asked, accelerations 100 x values.
void Fill(CPlainBodyState& s, const std::vector<float>& values, bool withAccelerations = true, float time = 0.0f)
{
    const int n = static_cast<int>(values.size());
    // A failed ASSERT leaves only this function, not the test that called it. It also needs a void
    // return type, so the helper can't hand back a state.
    ASSERT_TRUE(s.Resize(n, true, true, withAccelerations));
    for (int i = 0; i < n; ++i) {
        s.Coordinates()[i] = values[static_cast<size_t>(i)];
        s.Velocities()[i] = 10.0f * values[static_cast<size_t>(i)];
        if (withAccelerations) s.Accelerations()[i] = 100.0f * values[static_cast<size_t>(i)];
    }
    s.time = time;
}

// Copies all entries whatever the active range is, so a test can also see that entries outside the
// range were left alone.
std::vector<float> Coordinates(const CPlainBodyState& s)
{
    return std::vector<float>(s.Coordinates(), s.Coordinates() + s.Count());
}

// A body state of 9 entries: a hinge angle at 0 and quaternions (w, x, y, z)
// at 1 and 5, the given rotations.
void FillQuats(CBodyState& s, float angle, const jrx::SQuat& first, const jrx::SQuat& second)
{
    // The array stores w first, while jrx::SQuat lists x, y, z, w. QuatAt() undoes this order;
    // mixing the two would turn the identity {0, 0, 0, 1} into a half turn.
    Fill(s, {angle, first.w, first.x, first.y, first.z, second.w, second.x, second.y, second.z});
    ASSERT_TRUE(s.AddQuaternionStart(1));
    ASSERT_TRUE(s.AddQuaternionStart(5));
}

jrx::SQuat QuatAt(const CBodyState& s, int i)
{
    const float* q = s.Coordinates() + i;
    return {q[1], q[2], q[3], q[0]};
}

TEST(BodyState, ResizeAndRange)
{
    CPlainBodyState s;
    EXPECT_EQ(s.Count(), 0);
    ASSERT_TRUE(s.Resize(6, true, false, true));
    EXPECT_NE(s.Coordinates(), nullptr);
    EXPECT_EQ(s.Velocities(), nullptr);
    EXPECT_EQ(s.RangeEnd(), 6);
    const float* kept = s.Coordinates();
    EXPECT_TRUE(s.SetRange(2, 5));
    // Asking for the shape the state already has is a no-op: the same array stays in place and the
    // range is not reset.
    EXPECT_TRUE(s.Resize(6, true, false, true));
    EXPECT_EQ(s.Coordinates(), kept);
    EXPECT_EQ(s.RangeFirst(), 2);

    // An empty range, a negative start, a reversed pair and an end beyond the 6 entries. The end
    // is exclusive, so {2, 5} covers entries 2, 3 and 4, and a refused call keeps that range.
    const int rejected[][2] = {{3, 3}, {-1, 2}, {4, 2}, {0, 7}};
    for (const auto& r : rejected) {
        EXPECT_FALSE(s.SetRange(r[0], r[1])) << r[0] << "," << r[1];
        EXPECT_EQ(s.RangeFirst(), 2);
        EXPECT_EQ(s.RangeEnd(), 5);
    }
    EXPECT_FALSE(s.Resize(-1, true, true, true));

    // A shape-fixed state keeps its arrays.
    s.FixShape();
    // The shape is both the count and the set of arrays: the first call changes the count, the
    // second only adds velocities, and both are refused.
    EXPECT_FALSE(s.Resize(7, true, false, true));
    EXPECT_FALSE(s.Resize(6, true, true, true));
    EXPECT_EQ(s.Coordinates(), kept);
    // Releasing the arrays also lifts the fixed shape, which is why the next Resize() succeeds.
    s.ReleaseArrays();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.Resize(3, true, true, true));
}

TEST(BodyState, RangeCopiesBlocksAndSums)
{
    CPlainBodyState a, b;
    Fill(a, {1, 2, 3, 4, 5});
    Fill(b, {0, 0, 0, 0, 0}, false, 7.0f);
    ASSERT_TRUE(b.SetRange(1, 3));
    // Only entries 1 and 2 are taken over, but the time comes along too: 7 becomes 0.
    // Accelerations are absent in b and don't prevent the copy.
    b.CopyRange(a);
    EXPECT_EQ(Coordinates(b), (std::vector<float>{0, 2, 3, 0, 0}));
    EXPECT_EQ(b.Velocities()[2], 30.0f);
    EXPECT_EQ(b.time, 0.0f);

    // Arguments are target start, length, source and source start. The active range plays no part:
    // entries 3 and 4 are written although b's range ends at 3.
    b.CopyBlock(3, 2, a, 0);
    EXPECT_EQ(Coordinates(b), (std::vector<float>{0, 2, 3, 1, 2}));
    b.CopyBlock(4, 2, a, 0);  // does not fit: skipped
    EXPECT_EQ(Coordinates(b), (std::vector<float>{0, 2, 3, 1, 2}));

    CPlainBodyState sum;
    Fill(sum, {9, 9, 9, 9, 9});
    ASSERT_TRUE(sum.SetRange(0, 4));
    const CPlainBodyState* states[] = {&a, &b};
    const float weights[] = {2.0f, -1.0f};
    // Entry 3 is 2 * 4 - 1 * 1 = 7. Entry 4 lies outside the range 0 to 4 and keeps its 9.
    sum.Combine(2, weights, states);
    EXPECT_EQ(Coordinates(sum), (std::vector<float>{2, 2, 3, 7, 9}));
    // b has no accelerations: only a's count.
    EXPECT_EQ(sum.Accelerations()[3], 800.0f);

    CPlainBodyState other;
    Fill(other, {1, 2, 3});
    b.CopyRange(other);  // another count: nothing
    EXPECT_EQ(Coordinates(b), (std::vector<float>{0, 2, 3, 1, 2}));
}

TEST(BodyState, AssignKeepsOrDropsTheQuaternionList)
{
    CBodyState a;
    FillQuats(a, 0.5f, {0, 0, 0, 1}, {0, 0, 0, 1});
    ASSERT_TRUE(a.SetRange(1, 5));
    a.time = 3.0f;
    CBodyState b;
    ASSERT_TRUE(b.AddQuaternionStart(0) == false);  // no arrays yet
    // Takes over the shape, range, time, values and quaternion starts of a, although b was empty.
    ASSERT_TRUE(b.AssignAll(a));
    EXPECT_EQ(b.QuaternionStarts(), a.QuaternionStarts());
    EXPECT_EQ(b.RangeFirst(), 1);
    EXPECT_EQ(b.time, 3.0f);
    EXPECT_EQ(Coordinates(b), Coordinates(a));
    // The plain assignment clears the list that AssignAll() had just filled, so the starts have to
    // be added again afterwards.
    ASSERT_TRUE(b.Assign(a));
    EXPECT_TRUE(b.QuaternionStarts().empty());
    // A start needs four entries from its index on: 6 + 4 is beyond the 9 entries, while 5 + 4
    // just fits.
    EXPECT_FALSE(b.AddQuaternionStart(6));
    EXPECT_FALSE(b.AddQuaternionStart(-1));
    EXPECT_TRUE(b.AddQuaternionStart(5));
}

TEST(BodyState, AdvanceIsTheEulerStep)
{
    CPlainBodyState base, derivative, out;
    Fill(base, {1, 2, 3}, true, 10.0f);
    Fill(derivative, {0.5f, 0.5f, 0.5f});
    // The step is fed by the next higher array of the derivative: its velocities, 5 each, move the
    // coordinates, and its accelerations, 50 each, move the velocities. An empty output takes its
    // shape from base.
    out.Advance(base, derivative, 2.0f);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(Coordinates(out), (std::vector<float>{11, 12, 13}));  // q + 2 x 5
    EXPECT_EQ(out.Velocities()[0], 10.0f + 2.0f * 50.0f);
    // Accelerations are carried over from base (100 * 3) without a step, and the time is base's 10
    // plus the step of 2.
    EXPECT_EQ(out.Accelerations()[2], 300.0f);
    EXPECT_EQ(out.time, 12.0f);

    // A step of zero reproduces base, also in an output that still holds an earlier result.
    out.Advance(base, derivative, 0.0f);
    EXPECT_EQ(Coordinates(out), Coordinates(base));
    EXPECT_EQ(out.Velocities()[1], 20.0f);
    EXPECT_EQ(out.time, 10.0f);
}

TEST(BodyState, BlendInterpolatesAnglesLinearlyAndQuaternionsSpherically)
{
    const float h = std::sqrt(0.5f);
    const jrx::SQuat identity{0, 0, 0, 1};
    const jrx::SQuat quarterZ{0, 0, h, h};  // 90 degrees about z
    CBodyState a, b, out;
    FillQuats(a, 0.0f, identity, identity);
    // The second quaternion is quarterZ with all signs flipped. It stands for the same rotation
    // but lies on the far side from the identity, so a blend that ignored the sign would take the
    // long way round.
    FillQuats(b, 2.0f, quarterZ, jrx::SQuat{-0.0f, -0.0f, -h, -h});
    FillQuats(out, 9.0f, identity, identity);

    for (const CBodyState* end : {&a, &b}) {
        out.Blend(end == &a ? 0.0f : 1.0f, a, b);
        EXPECT_EQ(out.Coordinates()[0], end->Coordinates()[0]);
        for (const int i : {1, 5}) anim_test::ExpectSameRotation(QuatAt(out, i), QuatAt(*end, i), 1e-6f);
    }
    // Halfway between 0 and 90 degrees is 45 degrees. A quaternion holds the sine and cosine of
    // half the angle, hence pi / 8. Both quaternions must give this, whatever their sign in b.
    out.Blend(0.5f, a, b);
    EXPECT_FLOAT_EQ(out.Coordinates()[0], 1.0f);
    const float s = std::sin(M_PI / 8), c = std::cos(M_PI / 8);
    anim_test::ExpectSameRotation(QuatAt(out, 1), jrx::SQuat{0, 0, s, c}, 1e-6f);
    anim_test::ExpectSameRotation(QuatAt(out, 5), jrx::SQuat{0, 0, s, c}, 1e-6f);

    // Sign alignment negates only the quaternion on the far side.
    b.AlignQuaternionSigns(a);
    EXPECT_GT(b.Coordinates()[1], 0.0f);
    EXPECT_GT(b.Coordinates()[5], 0.0f);
    EXPECT_EQ(b.Coordinates()[0], 2.0f);

    // Starts left over from a larger shape are skipped, not read past the end.
    CBodyState shrunk[3];
    // The record shrinks each state from 9 entries to 3 while the starts 1 and 5 stay in the list.
    // Neither has four entries left, so all three values are blended as plain numbers; equal
    // inputs then give -1, 2, 3 again.
    for (CBodyState& s : shrunk) {
        FillQuats(s, 1.0f, identity, quarterZ);
        ASSERT_EQ(
            ReadStateText("BEGIN_STATE X DOF 3 X -1 2 3 END_STATE", [&](jrx::CLoadStream& in) { return s.Read(in); }),
            0);
    }
    shrunk[0].AlignQuaternionSigns(shrunk[1]);
    shrunk[0].Blend(0.5f, shrunk[1], shrunk[2]);
    EXPECT_EQ(Coordinates(shrunk[0]), (std::vector<float>{-1, 2, 3}));

    // Another layout: nothing happens.
    CBodyState plain;
    // It has the same 9 entries as a and differs only in having no quaternion starts, which is
    // enough for Blend() to leave out unchanged.
    Fill(plain, std::vector<float>(9, 0.0f));
    const std::vector<float> before = Coordinates(out);
    out.Blend(0.25f, a, plain);
    EXPECT_EQ(Coordinates(out), before);
}

TEST(BodyState, StateRecordRoundTrip)
{
    CPlainBodyState s;
    ASSERT_TRUE(s.Resize(3, true, true, false));
    // Values that lose bits if too few digits are written: -1e-7 would vanish in fixed notation
    // with few decimals, and 123456.789 needs more than six significant digits.
    const float values[] = {0.125f, -1e-7f, 123456.789f};
    for (int i = 0; i < 3; ++i) {
        s.Coordinates()[i] = values[i];
        s.Velocities()[i] = -values[i];
    }
    s.time = 125.5f;
    const std::string text = WriteText([&](jrx::CSaveStream& out) { s.Write(out); });
    // The arrays present are listed ahead of the count, so a state without accelerations has no A
    // here and reads back with the same shape.
    EXPECT_EQ(text.rfind("BEGIN_STATE X V DOF 3", 0), 0u) << text;
    CPlainBodyState read;
    ASSERT_EQ(ReadStateText(text, [&](jrx::CLoadStream& in) { return read.Read(in); }), 0) << text;
    EXPECT_TRUE(read.SameShape(s));
    EXPECT_EQ(Coordinates(read), Coordinates(s));
    EXPECT_EQ(read.Velocities()[2], s.Velocities()[2]);
    EXPECT_EQ(read.time, 125.5f);
    EXPECT_EQ(WriteText([&](jrx::CSaveStream& out) { read.Write(out); }), text);
}

TEST(BodyState, StateRecordCases)
{
    // The accepted records show that zero entries are allowed, that a missing T keeps the old time
    // and that the header may list arrays in another order. The value blocks are stricter: X has
    // to come before V, and zero entries allow no X block. The rest fail on missing values, an
    // absent END_STATE, T ahead of DOF, a count that is negative or far beyond the data, or a
    // wrong opening word.
    const struct {
        const char* text;
        int result;
        int count;
        float time;
    } cases[] = {
        {"BEGIN_STATE X DOF 0 END_STATE", 0, 0, 4.0f},
        {"BEGIN_STATE X DOF 2 X 1 2 END_STATE", 0, 2, 4.0f},  // no T: time kept
        {"BEGIN_STATE A X DOF 1 X 1 A 2 T 9 END_STATE", 0, 1, 9.0f},
        {"BEGIN_STATE X DOF 0 X END_STATE", -1, 5, 4.0f},
        {"BEGIN_STATE X DOF 2 X 1 END_STATE", -1, 5, 4.0f},
        {"BEGIN_STATE X V DOF 1 V 1 X 2 END_STATE", -1, 5, 4.0f},
        {"BEGIN_STATE X DOF 1 X 1", -1, 5, 4.0f},
        {"BEGIN_STATE X DOF 1 X 1 T", -1, 5, 4.0f},
        {"BEGIN_STATE T 1 DOF 1 END_STATE", -1, 5, 4.0f},
        {"BEGIN_STATE X DOF -3 END_STATE", -1, 5, 4.0f},
        {"BEGIN_STATE X DOF 2000000000 X 1 END_STATE", -1, 5, 4.0f},
        {"STATE X DOF 0 END_STATE", -1, 5, 4.0f},
    };
    for (const auto& c : cases) {
        CPlainBodyState s;
        // The state starts with 5 entries and time 4, so the failing rows can show that neither
        // was changed.
        Fill(s, {1, 2, 3, 4, 5}, true, 4.0f);
        EXPECT_EQ(ReadStateText(c.text, [&](jrx::CLoadStream& in) { return s.Read(in); }), c.result) << c.text;
        EXPECT_EQ(s.Count(), c.count) << c.text;
        EXPECT_EQ(s.time, c.time) << c.text;
    }
}

TEST(BodyState, ShapeFixedStatesTakeOnlyTheirOwnShape)
{
    CBodyState s;
    Fill(s, {1, 2}, false);
    s.FixShape();
    const float* kept = s.Coordinates();
    // One record lacks the velocities, one adds accelerations and one has a third entry. All are
    // well formed otherwise, so it is the shape that gets them refused, and the old values must
    // survive.
    for (const char* text :
         {"BEGIN_STATE X DOF 2 X 7 8 END_STATE", "BEGIN_STATE X V A DOF 2 X 7 8 V 0 0 A 0 0 END_STATE",
          "BEGIN_STATE X V DOF 3 X 7 8 9 V 0 0 0 END_STATE"}) {
        EXPECT_EQ(ReadStateText(text, [&](jrx::CLoadStream& in) { return s.Read(in); }), -1) << text;
        EXPECT_EQ(Coordinates(s), (std::vector<float>{1, 2})) << text;
    }
    EXPECT_EQ(
        ReadStateText("BEGIN_STATE X V DOF 2 X 7 8 V 0 1 END_STATE", [&](jrx::CLoadStream& in) { return s.Read(in); }),
        0);
    EXPECT_EQ(Coordinates(s), (std::vector<float>{7, 8}));
    // The matching record is read into the existing array, so pointers taken before the read stay
    // valid.
    EXPECT_EQ(s.Coordinates(), kept);
}

TEST(BodyState, BodyStateRecordRoundTripAndFailures)
{
    CBodyState states[4];
    // The first state alone has accelerations, and the times 0, 10, 20 and 30 tell the four apart.
    for (int k = 0; k < 4; ++k) Fill(states[k], {1.0f + k, 2.0f, 3.0f}, k == 0, 10.0f * k);
    const SBodyStates body{states[0], states[1], states[2], states[3]};
    const std::string text = WriteText([&](jrx::CSaveStream& out) { WriteBodyStates(out, body); });

    CBodyState read[4];
    for (auto& s : read) Fill(s, {0, 0, 0}, false);
    read[0].FixShape();
    // Only the current state had accelerations: its fixed copy without them refuses the record.
    const SBodyStates target{read[0], read[1], read[2], read[3]};
    EXPECT_EQ(ReadStateText(text, [&](jrx::CLoadStream& in) { return ReadBodyStates(in, target); }), -1) << text;
    EXPECT_EQ(read[0].Coordinates()[0], 0.0f);
    EXPECT_EQ(read[1].Coordinates()[0], 0.0f);  // the failure stopped the record before

    // Releasing comes first because the fixed shape would refuse the added accelerations. Once
    // fixed again, the shape matches the first state in the record.
    read[0].ReleaseArrays();
    ASSERT_TRUE(read[0].Resize(3, true, true, true));
    read[0].FixShape();
    ASSERT_EQ(ReadStateText(text, [&](jrx::CLoadStream& in) { return ReadBodyStates(in, target); }), 0) << text;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Coordinates(read[k]), Coordinates(states[k])) << k;
        EXPECT_EQ(read[k].time, states[k].time) << k;
    }
    EXPECT_EQ(WriteText([&](jrx::CSaveStream& out) { WriteBodyStates(out, target); }), text);

    // A bare state record, a STATE keyword with no record behind it, input that stops after
    // GOAL_STATE, and a nested record that names no arrays.
    for (const char* bad : {"BEGIN_STATE X DOF 0 END_STATE", "BEGIN_BODY_STATE STATE END_BODY_STATE",
                            "BEGIN_BODY_STATE GOAL_STATE", "BEGIN_BODY_STATE STATE BEGIN_STATE DOF 0 END_STATE"})
        EXPECT_EQ(ReadStateText(bad, [&](jrx::CLoadStream& in) { return ReadBodyStates(in, target); }), -1) << bad;
    // A group record may hold just one of the states. This one reaches the second member only.
    EXPECT_EQ(ReadStateText("BEGIN_BODY_STATE OLD_STATE BEGIN_STATE X V DOF 3 X 5 6 7 V 0 0 0 END_STATE END_BODY_STATE",
                            [&](jrx::CLoadStream& in) { return ReadBodyStates(in, target); }),
              0);
    EXPECT_EQ(read[1].Coordinates()[0], 5.0f);
}

}  // namespace
