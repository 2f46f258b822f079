/*
 * Draws physics shapes with immediate-mode OpenGL on top of whatever matrix is current. Lighting
 * and texturing are off for the lifetime of the drawing object and are restored by its destructor,
 * so the same GL context must be current from construction to destruction. The current colour is
 * not restored.
 */
#include "anim/ragdoll/PhysDebugDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "anim/ragdoll/HammerForce.h"
#include "jrxkit/core/math/Matrix3.h"

namespace {

constexpr int kSlices = 10;
constexpr int kStacks = 10;

GLUquadric* Quadric(void* q) { return static_cast<GLUquadric*>(q); }

// Column-major GL matrix taking +z onto the direction of `axis` and the
// origin to `base`: the transpose of the turn of `axis` onto +z.
void PlaceAlong(const jrx::SVec3& base, const jrx::SVec3& axis, float out[16])
{
    jrx::SMat3_3 toZ;
    toZ.SetFromDirection(axis);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) out[4 * c + r] = toZ.Get(c, r);
        out[4 * c + 3] = 0.0f;
    }
    out[12] = base.x;
    out[13] = base.y;
    out[14] = base.z;
    out[15] = 1.0f;
}

}  // namespace

CGLPhysDebugDraw::CGLPhysDebugDraw()
    : quadric(gluNewQuadric()), lighting(glIsEnabled(GL_LIGHTING)), texturing(glIsEnabled(GL_TEXTURE_2D))
{
    // The old states were read in the initialiser list, before anything is disabled here; only
    // what was on is switched back on later.
    if (lighting) glDisable(GL_LIGHTING);
    if (texturing) glDisable(GL_TEXTURE_2D);
}

CGLPhysDebugDraw::~CGLPhysDebugDraw()
{
    if (quadric) gluDeleteQuadric(Quadric(quadric));
    if (lighting) glEnable(GL_LIGHTING);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

void CGLPhysDebugDraw::Line(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour)
{
    glColor3f(colour.x, colour.y, colour.z);
    glBegin(GL_LINES);
    glVertex3f(from.x, from.y, from.z);
    glVertex3f(to.x, to.y, to.z);
    glEnd();
}

void CGLPhysDebugDraw::Cylinder(const jrx::SVec3& base, const jrx::SVec3& axis, float radius, const jrx::SVec3& colour)
{
    const float length = axis.Length();
    // A zero axis has no direction to build a rotation from. Without a quadric, cylinders and
    // spheres are skipped while lines still draw.
    if (!quadric || length <= 0.0f) return;
    float placement[16];
    PlaceAlong(base, axis, placement);
    glColor3f(colour.x, colour.y, colour.z);
    glPushMatrix();
    glMultMatrixf(placement);
    // gluCylinder starts at the origin and runs along +z, hence the placement matrix. That matrix
    // has no scale, so the length is passed here; the tube has no end caps.
    gluCylinder(Quadric(quadric), radius, radius, length, kSlices, kStacks);
    glPopMatrix();
}

void CGLPhysDebugDraw::Sphere(const jrx::SVec3& centre, float radius, const jrx::SVec3& colour)
{
    if (!quadric) return;
    glColor3f(colour.x, colour.y, colour.z);
    glPushMatrix();
    glTranslatef(centre.x, centre.y, centre.z);
    gluSphere(Quadric(quadric), radius, kSlices, kStacks);
    glPopMatrix();
}

void DrawHammer(const CHammerForce& hit, CPhysDebugSink& sink)
{
    // Uses the segment of the hit's last move; before the first one it is zero, and
    // CGLPhysDebugDraw then draws nothing.
    sink.Cylinder(hit.SegmentBase(), hit.SegmentAxis(), hit.radius, jrx::SVec3{0.1f, 0.1f, 0.5f});
}
