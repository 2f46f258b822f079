/*
 * Takes the place of the installed CameraHost for as long as the object lives, so camera code
 * under test reads and writes plain fields instead of GL and the window system. Matrices that are
 * built or loaded become the current ones and are returned by later queries. The public fields let
 * a test set up the input and count projections built and cursor moves afterwards.
 */
#pragma once
// A camera host without GL: a fixed viewport, matrices kept in memory (the
// projections computed as GL defines them), a main window rectangle and a
// cursor that the test moves.
#include <cmath>

#include "jrxkit/core/scene/CameraHost.h"

namespace jrx {

class FakeCameraHost : public CameraHost {
public:
    FakeCameraHost()
    {
        // Install returns the host it replaces, and the destructor puts that one back. Nested
        // fakes therefore have to be destroyed in reverse order.
        previous = Install(this);
        modelView.SetIdentity();
        projection.SetIdentity();
    }
    ~FakeCameraHost() override { Install(previous); }

    void GetViewport(float out[4]) override
    {
        for (int i = 0; i < 4; ++i) out[i] = viewport[i];
    }
    void GetDepthRange(float& n, float& f) override
    {
        n = 0.0f;
        f = 1.0f;
    }
    void GetModelView(SMat4_4& out) override { out = modelView; }
    void GetProjection(SMat4_4& out) override { out = projection; }
    void BuildPerspective(double fovY, double aspect, double zNear, double zFar, SMat4_4& out) override
    {
        // The angle is in degrees; dividing by 360 instead of 180 also halves it.
        const double f = 1.0 / std::tan(fovY * 3.14159265358979 / 360.0);
        out.SetZero();
        out.m[0] = float(f / aspect);
        out.m[5] = float(f);
        // Together with element 14 this maps the near plane to depth -1 and the far plane to 1.
        // With 1 and 60, the elements are about -1.034 and -2.034, and a point at z = -1 gets
        // 1.034 - 2.034 = -1.
        out.m[10] = float((zFar + zNear) / (zNear - zFar));
        out.m[11] = -1.0f;
        out.m[14] = float(2.0 * zFar * zNear / (zNear - zFar));
        // The result also becomes the current projection, so GetProjection agrees with what the
        // caller received.
        projection = out;
        ++projectionsBuilt;
    }
    void BuildOrtho(double l, double r, double b, double t, double n, double f, SMat4_4& out) override
    {
        out.SetIdentity();
        // Maps l..r to -1..1 together with element 12: for 0 to 800 the scale is 0.0025 and the
        // offset -1. Equal bounds would divide by zero.
        out.m[0] = float(2.0 / (r - l));
        out.m[5] = float(2.0 / (t - b));
        out.m[10] = float(-2.0 / (f - n));
        out.m[12] = float(-(r + l) / (r - l));
        out.m[13] = float(-(t + b) / (t - b));
        out.m[14] = float(-(f + n) / (f - n));
        projection = out;
        ++projectionsBuilt;
    }
    void LoadProjection(const SMat4_4& m) override { projection = m; }
    void LoadModelView(const SMat4_4& m) override { modelView = m; }
    void MultModelView(const SMat4_4& m) override { modelView.PreMultiply(m); }
    void GetMainWindowRect(int& x, int& y, int& w, int& h) override
    {
        x = 100;
        y = 50;
        w = 800;
        h = 600;
    }
    float GetModelScale() override { return 1.0f; }
    // Returns the updated count, not a state, so hiding twice takes two calls to undo.
    int ShowCursor(bool show) override { return displayCount += show ? 1 : -1; }
    void GetCursorScreenPos(int& x, int& y) override
    {
        x = screenX;
        y = screenY;
    }
    void SetCursorScreenPos(int x, int y) override
    {
        screenX = x;
        screenY = y;
        ++cursorMoves;
    }
    void GetGuiCursor(int& x, int& y) override
    {
        x = guiX;
        y = guiY;
    }
    // The GUI position is kept apart from the screen position, and setting one does not move the
    // other. Both setters add to cursorMoves.
    void SetCursorFromGui(int x, int y) override
    {
        guiX = x;
        guiY = y;
        ++cursorMoves;
    }

    float viewport[4] = {0.0f, 0.0f, 800.0f, 600.0f};
    SMat4_4 modelView, projection;
    int projectionsBuilt = 0;
    int displayCount = 0;
    int screenX = 0, screenY = 0;
    int guiX = 0, guiY = 0;
    int cursorMoves = 0;

private:
    CameraHost* previous = nullptr;
};

}  // namespace jrx
