/*
 * Draws the box outline in OpenGL immediate mode, as two four-edge loops at min.x and max.x joined
 * by four lines along x.
 */
#include <GL/gl.h>

#include <initializer_list>

#include "jrxkit/core/math/AABox.h"

namespace jrx {

void SAABox3::Draw(const float colour[3], bool keepState) const
{
    if (!keepState) {
        glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glLineWidth(3.0f);
    }
    // The current colour is outside the two saved attribute groups, so it stays changed after the
    // call.
    glColor3fv(colour);
    for (const float x : {min.x, max.x}) {
        glBegin(GL_LINE_LOOP);
        glVertex3f(x, min.y, min.z);
        glVertex3f(x, min.y, max.z);
        glVertex3f(x, max.y, max.z);
        glVertex3f(x, max.y, min.z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const float y : {min.y, max.y})
        for (const float z : {min.z, max.z}) {
            glVertex3f(min.x, y, z);
            glVertex3f(max.x, y, z);
        }
    glEnd();
    if (!keepState) glPopAttrib();
}

}  // namespace jrx
