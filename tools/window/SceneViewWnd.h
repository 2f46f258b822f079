#pragma once
// The window program's view of the content scene: a GUI window at the
// bottom of the GUI, over its whole area, that draws the scene in its 3D
// step and moves it on by the time between frames. The player steers the
// camera with the keyboard (W, A, S, D or the arrow keys to move and turn,
// R and F to rise and sink, Shift to hurry) and looks around while the
// right mouse button is held. One line at the top names the keys, with
// those the window program handles itself.
#include <chrono>

#include "jrxkit/gui/window/GUIWnd.h"
#include "tools/window/DemoSceneView.h"

class CSceneViewWnd : public CGUIWnd {
public:
    explicit CSceneViewWnd(DesktopWnd* desktop);

    // Reads the scene; false (with a message) when it does not read.
    bool LoadScene(const char* file) { return view.Load(file); }
    // Between the player's camera and the scene's flight.
    void ToggleFlight() { view.SetFlying(!view.IsFlying()); }
    jrx::ControllableCamera* GetPlayerCamera() const { return view.GetPlayerCamera(); }

    void Render3D() override;
    void Render() override;
    void OnRightPress(int x, int y) override;
    void OnRightRelease(int x, int y) override;

private:
    // The milliseconds since the last frame, at most a quarter second so
    // that a stall does not fling the camera.
    int TakeFrameTime();
    void SteerCamera();

    CDemoSceneView view;
    std::chrono::steady_clock::time_point lastFrame;
    bool firstFrame = true;
};
