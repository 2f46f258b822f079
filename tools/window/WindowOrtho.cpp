#include "tools/window/WindowOrtho.h"

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"

void BeginWindowOrtho(const DesktopWnd& desktop)
{
    glViewport(0, 0, desktop.GetWidth(), desktop.GetHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(desktop.GetOrthoLeft(), desktop.GetOrthoRight(), desktop.GetOrthoBottom(), desktop.GetOrthoTop(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
