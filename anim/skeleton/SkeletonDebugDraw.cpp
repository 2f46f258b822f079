/*
 * Draws a skeleton's bones as coloured lines handed to a line sink. The skeleton walks its bones
 * in list order, and each bone turns its world matrix into end points and directions. The OpenGL
 * entry point runs the same walk through a sink that holds the GL state changed while it exists.
 * World matrices are read as they stand, so the pose must be updated before drawing.
 */
#include "anim/skeleton/SkeletonDebugDraw.h"

#include <GL/gl.h>

#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"

namespace ZYMO {

namespace {

constexpr float kStubLength = 0.1f;
constexpr float kAxisLength = 10.0f;

jrx::SVec3 Unit(jrx::SVec3 v)
{
    v.SetLength(1.0f);
    return v;
}

}  // namespace

CGLDebugLines::CGLDebugLines() : lighting(glIsEnabled(GL_LIGHTING)), texturing(glIsEnabled(GL_TEXTURE_2D))
{
    if (lighting) glDisable(GL_LIGHTING);
    if (texturing) glDisable(GL_TEXTURE_2D);
    glPushMatrix();
}

CGLDebugLines::~CGLDebugLines()
{
    glPopMatrix();
    if (lighting) glEnable(GL_LIGHTING);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

void CGLDebugLines::Line(const jrx::SVec3& from, const jrx::SVec3& to, uint8_t r, uint8_t g, uint8_t b)
{
    glColor3ub(r, g, b);
    glBegin(GL_LINES);
    glVertex3f(from.x, from.y, from.z);
    glVertex3f(to.x, to.y, to.z);
    glEnd();
}

void CBone::DrawDebug(CDebugLineSink& sink, bool links, bool axes, bool rotationAxes) const
{
    const jrx::SVec3 p = worldMatrix.TransformPoint({0.0f, 0.0f, 0.0f});
    // Subtracting the transformed origin cancels the translation, and Unit removes any scale.
    // Under a scale of 2 the difference is 2 long, yet the stub is still drawn 0.1 long.
    const jrx::SVec3 xAxis = Unit(worldMatrix.TransformPoint({1.0f, 0.0f, 0.0f}) - p);
    if (links) {
        if (parent) sink.Line(parent->worldMatrix.TransformPoint({0.0f, 0.0f, 0.0f}), p, 255, 255, 255);
        if (children.empty()) sink.Line(p, p + xAxis * kStubLength, 255, 255, 255);
    }
    if (axes) {
        const jrx::SVec3 yAxis = Unit(worldMatrix.TransformPoint({0.0f, 1.0f, 0.0f}) - p);
        sink.Line(p, p + xAxis * kAxisLength, 127, 255, 255);
        sink.Line(p, p + yAxis * kAxisLength, 255, 255, 127);
    }
    if (rotationAxes) {
        jrx::SVec3 axis;
        float angle = 0.0f;
        rotation.ToAxisAngle(axis, angle);
        // An axis of length 0 has no direction to normalise, so no line is drawn for it.
        if (axis.Length() > 0.0f) sink.Line(p, p + Unit(axis) * kAxisLength, 255, 32, 32);
    }
}

void CSkeleton::DrawDebug(CDebugLineSink& sink, bool links, bool axes, bool rotationAxes) const
{
    for (const auto& bone : bones) bone->DrawDebug(sink, links, axes, rotationAxes);
}

void CSkeleton::DrawDebug(bool links, bool axes, bool rotationAxes) const
{
    // The GL state comes back when `lines` goes out of scope, after the last bone is drawn.
    CGLDebugLines lines;
    DrawDebug(lines, links, axes, rotationAxes);
}

}  // namespace ZYMO
