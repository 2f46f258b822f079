#pragma once
// The window program's main window: the content scene's view with a camera
// the player steers (SceneViewWnd.h), and the 2D demo that F2 shows in its
// place and hides again: the canvas demo (CanvasDemoWnd.h) at the bottom,
// the rich text panel on its right panel and the control gallery, a
// window of its own below the panels that its caption moves. F3 flies the
// scene's camera flight. Without a scene there is only the 2D demo.
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"

class CCanvasDemoWnd;
class CGUIWnd;
class CSceneViewWnd;

class CDemoWindow : public MainDesktopWnd {
public:
    using MainDesktopWnd::MainDesktopWnd;

    // Once the window is shown: loads the shader effects, creates and
    // registers the scene view and the 2D demo's windows and shows the
    // scene, or the 2D demo when the scene does not load.
    void StartDrawing();
    void OnKeyDown(plat::WPARAM key, plat::LPARAM data, uint32_t flags) override;

    bool IsShowing2D() const { return showing2D; }
    // The 2D demo's windows (null before StartDrawing, or when they could
    // not be made); they belong to the GUI.
    CCanvasDemoWnd* GetCanvasDemo() const { return canvasDemo; }
    CGUIWnd* GetGallery() const { return gallery; }

private:
    // The 2D demo and the scene take turns: the canvas covers the window.
    void Show2D(bool on);

    CSceneViewWnd* sceneView = nullptr;
    CCanvasDemoWnd* canvasDemo = nullptr;
    CGUIWnd* gallery = nullptr;
    std::vector<CGUIWnd*> demo2D;
    bool sceneLoaded = false;
    bool showing2D = false;
};
