#pragma once
// jrx::CameraHost: what the engine's cameras take from the outside world, in
// one interface so that tests replace it: the GL viewport, depth range and
// matrices (read back, built and loaded), the main window's place on the
// screen, and the system cursor (display count, screen position, and the GUI
// window manager's cursor in GUI coordinates). The installed host serves
// every camera; without one installed, the GL host below serves: it talks to
// the current GL context, the platform's cursor functions and the
// application's main window. Main thread only.
#include "jrxkit/core/math/Matrix4.h"

namespace jrx {

class CameraHost {
public:
    virtual ~CameraHost() = default;

    // The host every camera uses: the one installed, else the GL host.
    static CameraHost& Get();
    // Installs `host` (borrowed; null goes back to the GL host). Returns the
    // host installed before.
    static CameraHost* Install(CameraHost* host);

    // x, y, width, height in pixels.
    virtual void GetViewport(float out[4]) = 0;
    // The depth range (near, far); (0, 1) by default.
    virtual void GetDepthRange(float& nearValue, float& farValue) = 0;
    virtual void GetModelView(SMat4_4& out) = 0;
    virtual void GetProjection(SMat4_4& out) = 0;
    // Builds a perspective (fovY in degrees) or orthographic projection from
    // the identity, leaves it as the current projection and answers it.
    virtual void BuildPerspective(double fovY, double aspect, double zNear, double zFar, SMat4_4& out) = 0;
    virtual void BuildOrtho(double left, double right, double bottom, double top, double zNear, double zFar,
                            SMat4_4& out) = 0;
    virtual void LoadProjection(const SMat4_4& m) = 0;
    virtual void LoadModelView(const SMat4_4& m) = 0;
    // Model-view = model-view * m.
    virtual void MultModelView(const SMat4_4& m) = 0;

    // The main window's client area: screen position and size in pixels;
    // all 0 without a main window.
    virtual void GetMainWindowRect(int& x, int& y, int& width, int& height) = 0;
    // The model manager's scale value of the main window (1 without one).
    virtual float GetModelScale() = 0;

    // Raises (show) or lowers the cursor's display count and answers the new
    // count; the cursor is visible while the count is 0 or more.
    virtual int ShowCursor(bool show) = 0;
    virtual void GetCursorScreenPos(int& x, int& y) = 0;
    virtual void SetCursorScreenPos(int x, int y) = 0;
    // The GUI window manager's cursor in GUI coordinates (0, 0 without a GUI).
    virtual void GetGuiCursor(int& x, int& y) = 0;
    // Puts the cursor on a GUI position (converted by the main window).
    virtual void SetCursorFromGui(int x, int y) = 0;

    // Lowers the display count until the cursor is hidden, or raises it until
    // it is shown.
    void HideCursorFully();
    void ShowCursorFully();
};

// Reads the current viewport of the camera host as floats (x, y, w, h).
void GetViewport(float out[4]);

}  // namespace jrx
