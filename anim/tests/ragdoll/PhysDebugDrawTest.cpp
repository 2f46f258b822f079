// The hit's debug view: what reaches the sink, and a smoke test of the GLU
// drawing that reads pixels back.
#include <GL/gl.h>

#include <vector>

#include "anim/ragdoll/HammerForce.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "anim/tests/AnimTestUtil.h"
#include "platform/window/HiddenGLContext.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"

namespace {

using jrx::SVec3;

// A hit of radius 0.5 lying along x from (-0.8, 0, 0) to (0.8, 0, 0).
void LayAlongX(CHammerForce& hit)
{
    hit.radius = 0.5f;
    hit.time0 = 0.0f;
    hit.time1 = hit.endTime = 1.0f;
    hit.base0.Set(-0.8f, 0.0f, 0.0f);
    hit.axis0.Set(1.6f, 0.0f, 0.0f);
    // The pose is sampled at time 0, which equals time0, so the drawn segment is expected to match
    // base0 and axis0 exactly.
    hit.Update(0.0f);
}

// Counts the calls by shape but keeps only the last cylinder's values, so those are conclusive
// only once the count is known to be 1.
struct SBodyLineRecorder : CPhysDebugSink {
    void Line(const SVec3&, const SVec3&, const SVec3&) override { ++lines; }
    void Cylinder(const SVec3& b, const SVec3& a, float r, const SVec3& c) override
    {
        base = b;
        axis = a;
        radius = r;
        colour = c;
        ++cylinders;
    }
    void Sphere(const SVec3&, float, const SVec3&) override { ++spheres; }
    SVec3 base{}, axis{}, colour{};
    float radius = 0.0f;
    int lines = 0, cylinders = 0, spheres = 0;
};

TEST(PhysDebugDraw, HitIsOneCylinderAlongItsSegment)
{
    CHammerForce hit(0);
    LayAlongX(hit);
    SBodyLineRecorder sink;
    DrawHammer(hit, sink);
    EXPECT_EQ(sink.cylinders, 1);
    // The counters never go down, so a zero sum means both are zero.
    EXPECT_EQ(sink.lines + sink.spheres, 0);
    anim_test::ExpectNear(sink.base, SVec3{-0.8f, 0.0f, 0.0f}, 0.0f);
    anim_test::ExpectNear(sink.axis, SVec3{1.6f, 0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(sink.radius, 0.5f);
    anim_test::ExpectNear(sink.colour, SVec3{0.1f, 0.1f, 0.5f}, 0.0f);
}

TEST(PhysDebugDraw, GLUCylinderCoversItsSegmentAndStateIsRestored)
{
    plat::HiddenGLContext gl(64, 64);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    gl_test::BeginOrthoFrame(64, -1.0, 1.0, -1.0, 1.0, -20.0, 20.0);
    // Switched on beforehand so that the later check notices a drawing pass that leaves lighting
    // off.
    glEnable(GL_LIGHTING);

    CHammerForce hit(0);
    LayAlongX(hit);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    {
        // The block ends the drawer's lifetime before the state is read, so anything its
        // destructor restores is included in the checks.
        CGLPhysDebugDraw draw;
        DrawHammer(hit, draw);
        draw.Sphere(SVec3{0.0f, 0.8f, 0.0f}, 0.1f, SVec3{1.0f, 0.0f, 0.0f});
    }
    glFinish();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(before[k], after[k]) << k;

    // Inside the segment the cylinder's blue shows; beyond its ends and
    // radius the background does.
    auto pixel = [](int x, int y) {
        // The 64 pixels span -1 to 1, so pixel n is centred at (n + 0.5) / 32 - 1: 2 is about
        // -0.92, past the end at -0.8, and 52 is about 0.64, outside radius 0.5.
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return std::vector<int>{rgba[0], rgba[1], rgba[2]};
    };
    const std::vector<int> inside = pixel(32, 32);
    // Blue 0.5 and red 0.1 scale to about 127 and 25, the flat colour without shading, although
    // lighting was enabled.
    EXPECT_NEAR(inside[2], 127, 2);
    EXPECT_NEAR(inside[0], 25, 2);
    EXPECT_EQ(pixel(2, 32), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(32, 52), (std::vector<int>{0, 0, 0}));
    EXPECT_NEAR(pixel(32, 57)[0], 255, 2);  // the sphere at y 0.8
}

}  // namespace
