/*
 * Checks the arithmetic behind sprite drawing without a GL window. Two tests feed hand-made values
 * to the free functions that place a sprite's corners and pick its animation frame; the third
 * loads a system, lets its particles outlive their life and checks that they still count as
 * primitives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/particles/ParticleDrawSprites.h"
#include "jrxkit/core/particles/tests/SimulationFixture.h"

using particletest::LoadSystem;

namespace {

jrx::SParticle SpriteAt(const jrx::SVec3& position, float size, float angle)
{
    jrx::SParticle particle{};
    particle.matrix.SetIdentity();
    particle.SetPosition(position);
    particle.size = size;
    particle.angle = angle;
    return particle;
}

TEST(ParticleDrawTest, SpriteCornersFaceTheViewer)
{
    jrx::SMat4_4 turned;
    turned.SetRotationDeg(90, {0, 0, 1});
    // The sprite's angle is in radians, while the view is turned in degrees.
    const float half = 0.5f * float(M_PI);
    // Corners run counter-clockwise from the lower right, 0.1 nearer the viewer than the centre. A
    // quarter turn takes (10, -10) to (10, 10).
    const struct {
        const char* what;
        jrx::SParticle particle;
        jrx::SMat4_4 view;
        std::vector<float> corners;
    } cases[] = {
        {"size 10 ahead",
         SpriteAt({0, 0, -100}, 10, 0),
         jrx::SMat4_4(1.0f),
         {10, -10, -99.9f, 10, 10, -99.9f, -10, 10, -99.9f, -10, -10, -99.9f}},
        {"turned a quarter",
         SpriteAt({0, 0, -100}, 10, half),
         jrx::SMat4_4(1.0f),
         {10, 10, -99.9f, -10, 10, -99.9f, -10, -10, -99.9f, 10, -10, -99.9f}},
        // Only the view's rotation moves the centre; the square stays upright.
        {"turned view",
         SpriteAt({20, 0, -100}, 5, 0),
         turned,
         {5, 15, -99.9f, 5, 25, -99.9f, -5, 25, -99.9f, -5, 15, -99.9f}},
    };
    for (const auto& c : cases) {
        float view[16];
        std::copy_n(c.view.m, 16, view);
        std::vector<float> corners(12);
        jrx::BuildSpriteCorners(&c.particle, 1, view, corners.data());
        for (size_t k = 0; k < corners.size(); ++k) EXPECT_NEAR(corners[k], c.corners[k], 1e-4f) << c.what << " " << k;
    }
}

TEST(ParticleDrawTest, AnimationFramesFollowTheAge)
{
    // The rows fit age x (frames - 1) / life, rounded down and clamped: 999 x 4 / 1000 gives 3, so
    // the last frame waits for the full life. A life of 0 gives frame 0, as do fewer than two
    // frames.
    const struct {
        int age, life, frames, frame;
    } cases[] = {
        {0, 1000, 5, 0},    {249, 1000, 5, 0},  {250, 1000, 5, 1}, {999, 1000, 5, 3},
        {1000, 1000, 5, 4}, {1500, 1000, 5, 4}, {-20, 1000, 5, 0}, {0, 0, 5, 0},
        {10, 0, 5, 0},      {500, 1000, 1, 0},  {500, 1000, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jrx::SpriteAnimationFrame(c.age, c.life, c.frames), c.frame)
            << c.age << " of " << c.life << " with " << c.frames << " frames";
}

TEST(ParticleDrawTest, SpritesCountDeadOrAlive)
{
    auto system = LoadSystem("NUM_OF_PARTICLES 7 END_TIME_MS 1000 LIFE_TIME 10 CYCLE FALSE RESPAWN FALSE");
    ASSERT_TRUE(system);
    system->Advance(20);
    ASSERT_GT(system->particles[0].age, system->particles[0].life);
    EXPECT_EQ(system->CountPrimitives(), 7);
}

}  // namespace
