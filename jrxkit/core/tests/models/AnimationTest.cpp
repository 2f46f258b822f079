/*
 * Checks Animation, a list of matrix keys: sampling by a time from 0 to 1, reading a key as
 * position and rotation, and saving and loading as text. Load starts after the ANIMATION keyword
 * that Save writes, so the round trip strips it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace jrx {
namespace {

// A matrix whose every element differs, so a row and column slip shows.
SMat4_4 Numbered(float base)
{
    SMat4_4 m;
    // Steps of 0.5 are exact in binary, which lets the round trip compare with EXPECT_EQ.
    for (int i = 0; i < 16; ++i) m.m[i] = base + float(i) * 0.5f;
    return m;
}

TEST(Animation, KeysAreSampledStepByStepAndClamped)
{
    Animation animation;
    EXPECT_EQ(animation.GetKey(0.5f), nullptr);
    for (int i = 0; i < 5; ++i) animation.AddKey(Numbered(float(i) * 100.0f));
    // With five keys the index is t * 4 rounded down: 0.74 gives 2.96 and so key 2, 0.75 gives key
    // 3. Times outside the range go to the nearest end, and NaN gives key 0.
    const struct {
        float t;
        int key;
    } cases[] = {{0.0f, 0}, {0.5f, 2}, {0.74f, 2}, {0.75f, 3}, {1.0f, 4}, {-3.0f, 0}, {7.0f, 4}, {NAN, 0}};
    // Comparing addresses shows that a stored key is returned, not a blend.
    for (const auto& c : cases) EXPECT_EQ(animation.GetKey(c.t), &animation.GetKeyAt(c.key)) << c.t;
}

TEST(Animation, KeyPoseOfTheIdentityAndOfAViewMatrix)
{
    Animation animation;
    SMat4_4 identity;
    identity.SetIdentity();
    animation.AddKey(identity);
    SMat4_4 view;
    view.SetRotationDeg(30.0f, {0.0f, 0.6f, 0.8f});
    view.Translate(-10.0f, 20.0f, -30.0f);
    animation.AddKey(view);

    SVec3 position{9.0f, 9.0f, 9.0f};
    float rotation[4] = {};
    animation.GetKeyPose(0, position, rotation);
    EXPECT_EQ(position, (SVec3{0.0f, 0.0f, 0.0f}));
    // The rotation holds an axis and then an angle in degrees; without a turn it is the X axis and
    // 0.
    EXPECT_FLOAT_EQ(rotation[0], 1.0f);
    EXPECT_FLOAT_EQ(rotation[3], 0.0f);

    animation.GetKeyPose(1, position, rotation);
    // The view matrix moves the world by (-10, 20, -30), so the pose sits at the negated offset.
    // The axis and angle are those of the matrix itself, not of its inverse.
    EXPECT_NEAR(position.x, 10.0f, 1e-3f);
    EXPECT_NEAR(position.y, -20.0f, 1e-3f);
    EXPECT_NEAR(position.z, 30.0f, 1e-3f);
    EXPECT_NEAR(rotation[1], 0.6f, 1e-4f);
    EXPECT_NEAR(rotation[2], 0.8f, 1e-4f);
    EXPECT_NEAR(rotation[3], 30.0f, 1e-3f);

    position = {5.0f, 5.0f, 5.0f};
    animation.GetKeyPose(2, position, rotation);  // beyond the keys: untouched
    EXPECT_EQ(position, (SVec3{5.0f, 5.0f, 5.0f}));
}

TEST(Animation, RoundTripKeepsKeysInOrder)
{
    Animation animation;
    for (int i = 0; i < 3; ++i) animation.AddKey(Numbered(float(i) * 16.0f - 7.25f));
    CMemSaveStream out(false);
    ASSERT_EQ(animation.Save(out), 0);
    std::string text(out.GetBuffer(), size_t(out.GetSize()));
    const std::string block = text.substr(text.find("ANIMATION ") + 9);  // after the keyword

    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(block.c_str(), int(block.size())));
    Animation back;
    ASSERT_EQ(back.Load(*in), 0) << text;
    ASSERT_EQ(back.GetKeyCount(), 3);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 16; ++i) EXPECT_EQ(back.GetKeyAt(k).m[i], animation.GetKeyAt(k).m[i]);
}

TEST(Animation, DamagedBlocksFail)
{
    // In turn: a negative count, a second key that is missing, a wrong end word, a huge count with
    // hardly any data, and no input at all.
    const char* const blocks[] = {
        "-1 END_OF_ANIMATION",
        "2 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
        "1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 END_OF_SOMETHING",
        "1000000000 1 2 3",
        "",
    };
    for (const char* block : blocks) {
        std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(block, 0));
        Animation animation;
        EXPECT_EQ(animation.Load(*in), -1) << block;
        // The one complete key read before a failure may remain.
        EXPECT_LE(animation.GetKeyCount(), 1);
    }
}

}  // namespace
}  // namespace jrx
