/*
 * Builds one ring of points around the centre and draws it twice in OpenGL immediate mode, first
 * in the full colour, then at half colour with front faces set to be culled. Both passes share the
 * ring and differ only in the state set between them.
 */
#include "TactGameLib/debug/DrawCylinder.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

void DrawWallAndCap(const std::vector<jrx::SVec3>& ring, const jrx::SVec3& centre, float height, bool caps)
{
    const size_t count = ring.size();
    glBegin(GL_TRIANGLE_STRIP);
    // Runs one index past the end so that the modulo returns to the first point and closes the
    // wall: with 8 points, i = 8 takes ring[0]. The ring must not be empty, since the modulo would
    // divide by zero.
    for (size_t i = 0; i <= count; ++i) {
        const jrx::SVec3& p = ring[i % count];
        glVertex3f(p.x, p.y, p.z);
        glVertex3f(p.x, p.y, p.z + height);
    }
    glEnd();
    if (!caps) return;
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(centre.x, centre.y, centre.z);
    for (size_t i = 0; i <= count; ++i) {
        const jrx::SVec3& p = ring[i % count];
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

}  // namespace

void DrawCylinder(const jrx::SVec3& centre, float radius, float height, const jrx::SVec3& colour, int pointCount,
                  bool caps)
{
    if (pointCount < 1) return;
    std::vector<jrx::SVec3> ring(static_cast<size_t>(pointCount));
    const double step = 2.0 * std::numbers::pi / pointCount;
    for (int i = 0; i < pointCount; ++i)
        ring[static_cast<size_t>(i)] = {centre.x + radius * static_cast<float>(std::cos(i * step)),
                                        centre.y + radius * static_cast<float>(std::sin(i * step)), centre.z};
    glDisable(GL_TEXTURE_2D);
    glColor3f(colour.x, colour.y, colour.z);
    DrawWallAndCap(ring, centre, height, caps);
    glCullFace(GL_FRONT);
    glColor3f(colour.x * 0.5f, colour.y * 0.5f, colour.z * 0.5f);
    DrawWallAndCap(ring, centre, height, caps);
    glCullFace(GL_BACK);
    glEnable(GL_TEXTURE_2D);
}
