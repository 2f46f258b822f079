#pragma once
// The frame the drawing tests start from: a size x size viewport cleared to
// black, an orthographic projection over the given box and an identity model
// view.
#include <GL/gl.h>

namespace gl_test {

inline void BeginOrthoFrame(int size, double left, double right, double bottom, double top, double nearZ, double farZ)
{
    glViewport(0, 0, size, size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, nearZ, farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace gl_test
