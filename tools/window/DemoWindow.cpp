/*
 * Builds the scene view and the 2D demo's windows, registers them with the GUI and switches
 * between the two sides on keys. The result of loading the scene decides which side StartDrawing
 * shows first. From then on Show2D is the one place that changes sides, hiding one as it shows the
 * other.
 */
#include "tools/window/DemoWindow.h"

#include <cstdio>

#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"
#include "tools/contentgen/DemoScene.h"
#include "tools/window/CanvasDemoWnd.h"
#include "tools/window/ControlGallery.h"
#include "tools/window/RichTextPanel.h"
#include "tools/window/SceneViewWnd.h"

void CDemoWindow::StartDrawing()
{
    CGUIWndManager* gui = GetGUI();
    if (!gui) return;
    // The shader effects the scene's materials and lighting use.
    if (GetProgramManager()->LoadEffectList(nullptr, nullptr) != 0)
        std::fprintf(stderr, "vyx_window: the shader effect list does not read; the scene is drawn unlit\n");
    sceneView = new CSceneViewWnd(this);
    gui->RegisterWindow(sceneView);
    canvasDemo = new CCanvasDemoWnd(this);
    demo2D.push_back(canvasDemo);
    const int* panel = CCanvasDemoWnd::kRightPanel;
    // Only windows that were really made enter demo2D, so the loops here and in Show2D need no
    // null test.
    if (CGUIWnd* text = CreateRichTextPanel(this, panel[0], panel[1], panel[2], panel[3])) demo2D.push_back(text);
    gallery = CreateControlGallery(this);
    if (gallery) {
        // Centred below the panels, clear of the demo's texts.
        gallery->SetPos((CCanvasDemoWnd::kGuiWidth - gallery->GetWidth()) / 2, CCanvasDemoWnd::kFreeTop);
        demo2D.push_back(gallery);
    }
    for (CGUIWnd* window : demo2D) gui->RegisterWindow(window);
    sceneLoaded = sceneView->LoadScene(contentgen::kDemoScene);
    Show2D(!sceneLoaded);
}

void CDemoWindow::OnKeyDown(plat::WPARAM key, plat::LPARAM data, uint32_t flags)
{
    // VK_F1 + 1 is F2, as the function keys have consecutive codes. Without a loaded scene the key
    // changes nothing here, and the 2D demo stays on.
    if (key == plat::VK_F1 + 1 && sceneLoaded) Show2D(!showing2D);
    if (key == plat::VK_F1 + 2 && sceneView && !showing2D) sceneView->ToggleFlight();
    MainDesktopWnd::OnKeyDown(key, data, flags);
}

void CDemoWindow::Show2D(bool on)
{
    showing2D = on;
    for (CGUIWnd* window : demo2D) on ? window->Show() : window->Hide();
    if (sceneView) on ? sceneView->Hide() : sceneView->Show();
}
