/*
 * Gives the cameras one access point to GL matrices, viewport, window and cursor, chosen at call
 * time. CameraHost::Get picks the installed host or falls back to the static GL host, and the free
 * GetViewport goes through that choice. The cursor loops call the virtual ShowCursor, so a
 * replacement host covers them too. The GL host keeps no data of its own: matrices live in the
 * current GL context, and the window is looked up again on each call.
 */
#include "jrxkit/core/scene/CameraHost.h"

#include <GL/glu.h>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/models/ModelManager.h"
#include "platform/window/Cursor.h"

namespace jrx {

namespace {

DesktopWnd* MainWindow()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetMainWindow() : nullptr;
}

// The current GL context, the platform cursor and the application's main
// window.
class GLCameraHost : public CameraHost {
public:
    void GetViewport(float out[4]) override
    {
        GLint v[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, v);
        for (int i = 0; i < 4; ++i) out[i] = float(v[i]);
    }
    void GetDepthRange(float& nearValue, float& farValue) override
    {
        GLfloat range[2] = {0.0f, 1.0f};
        glGetFloatv(GL_DEPTH_RANGE, range);
        nearValue = range[0];
        farValue = range[1];
    }
    void GetModelView(SMat4_4& out) override { glGetFloatv(GL_MODELVIEW_MATRIX, out.m); }
    void GetProjection(SMat4_4& out) override { glGetFloatv(GL_PROJECTION_MATRIX, out.m); }
    void BuildPerspective(double fovY, double aspect, double zNear, double zFar, SMat4_4& out) override
    {
        // gluPerspective multiplies the current matrix, so the identity has to be loaded first and
        // the read-back must come last. The matrix mode stays on GL_PROJECTION afterwards.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fovY, aspect, zNear, zFar);
        glGetFloatv(GL_PROJECTION_MATRIX, out.m);
    }
    void BuildOrtho(double left, double right, double bottom, double top, double zNear, double zFar,
                    SMat4_4& out) override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left, right, bottom, top, zNear, zFar);
        glGetFloatv(GL_PROJECTION_MATRIX, out.m);
    }
    void LoadProjection(const SMat4_4& m) override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m.m);
    }
    void LoadModelView(const SMat4_4& m) override
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(m.m);
    }
    void MultModelView(const SMat4_4& m) override
    {
        // glMultMatrixf multiplies on the right, so m acts on vertices before the transform
        // already loaded.
        glMatrixMode(GL_MODELVIEW);
        glMultMatrixf(m.m);
    }

    void GetMainWindowRect(int& x, int& y, int& width, int& height) override
    {
        const DesktopWnd* window = MainWindow();
        x = window ? window->GetX() : 0;
        y = window ? window->GetY() : 0;
        width = window ? window->GetWidth() : 0;
        height = window ? window->GetHeight() : 0;
    }
    float GetModelScale() override
    {
        const DesktopWnd* window = MainWindow();
        const ModelManager* models = window ? window->GetModelManager() : nullptr;
        return models ? models->GetCreationParam() : 1.0f;
    }

    int ShowCursor(bool show) override { return plat::ShowCursor(show); }
    void GetCursorScreenPos(int& x, int& y) override { plat::GetCursorScreenPos(x, y); }
    void SetCursorScreenPos(int x, int y) override { plat::SetCursorScreenPos(x, y); }
    void GetGuiCursor(int& x, int& y) override
    {
        x = y = 0;
        if (const DesktopWnd* window = MainWindow()) window->GetGuiCursor(x, y);
    }
    void SetCursorFromGui(int x, int y) override
    {
        if (DesktopWnd* window = MainWindow()) window->SetCursorAtGui(x, y);
    }
};

GLCameraHost gGLHost;
CameraHost* gInstalled = nullptr;

}  // namespace

CameraHost& CameraHost::Get() { return gInstalled ? *gInstalled : gGLHost; }

CameraHost* CameraHost::Install(CameraHost* host)
{
    // Null here means the GL host was serving; handing the returned value back to Install restores
    // either state.
    CameraHost* previous = gInstalled;
    gInstalled = host;
    return previous;
}

void CameraHost::HideCursorFully()
{
    // At least one call is made: a count of 1 goes to 0 and then -1, while a cursor already hidden
    // at -1 drops to -2. A host whose count never falls below 0 would keep this loop running.
    while (ShowCursor(false) >= 0) {
    }
}

void CameraHost::ShowCursorFully()
{
    while (ShowCursor(true) < 0) {
    }
}

void GetViewport(float out[4]) { CameraHost::Get().GetViewport(out); }

}  // namespace jrx
