/*
 * Ties a platform window to the GUI manager that serves it. Creation settles samples, stencil and
 * colour depth from the config and the desktop mode, showing binds the manager to the window, and
 * Update drains the queued commands before running the frame passes. Redraw, RequestQuit and
 * PostCommand forward to the manager and do nothing without one. The window owns its manager,
 * passed in or made here, and deletes it.
 */
#include "jrxkit/core/services/DesktopWnd.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/services/GUIWndManager.h"

DesktopWnd::DesktopWnd(CGUIWndManager* manager, const char*, void* instance, int width, int height)
    : BasicOglWnd(instance, width, height), gui(manager ? manager : new CGUIWndManager("", ""))
{
}

DesktopWnd::DesktopWnd(CGUIWndManager* manager, const char*, void* instance, int x, int y, int width, int height)
    : BasicOglWnd(instance, x, y, width, height), gui(manager ? manager : new CGUIWndManager("", ""))
{
}

DesktopWnd::DesktopWnd(void* instance, int width, int height) : BasicOglWnd(instance, width, height) {}

DesktopWnd::~DesktopWnd()
{
    delete gui;
}

int DesktopWnd::CreateWindowWithOptions(float modelParameter, int colorBits, int alphaBits, int depthBits,
                                        int stencilBits, bool noClassCursor, bool borderless, bool caption,
                                        bool resizable, const char* menuName)
{
    BasicApp* app = BasicApp::GetApp();
    ConfigFile* config = app ? app->GetConfig() : nullptr;
    if (config) {
        samples = config->GetIntDefault("system/antialiasing", 1);
        // A true entry overrides the caller's stencil depth; a false or absent one leaves it as
        // passed.
        if (config->GetBoolDefault("stencil", false))
            stencilBits = 8;
    }
    // Only a windowed request with colour depth 0 follows the desktop: 32 bits give 32 colour and
    // 8 alpha, 16 bits give 16 and 0, and another depth leaves both arguments alone.
    if (!fullScreen && colorBits == 0) {
        plat::EnumDisplayModes(-1, desktopMode);
        if (desktopMode.bitsPerPixel == 16)
            colorBits = 16, alphaBits = 0;
        else if (desktopMode.bitsPerPixel == 32)
            colorBits = 32, alphaBits = 8;
    }
    return CreateWindowGL(modelParameter, false, false, 1, false, colorBits, alphaBits, depthBits, stencilBits,
                          noClassCursor, borderless, caption, resizable, menuName);
}

int DesktopWnd::CreateAsPbuffer(BasicOglWnd* owner, bool shareManagers, int red, int green, int blue, int alpha,
                                int depth, int stencil, bool floatPixels)
{
    const int result = CreatePbuffer(owner, shareManagers, red, green, blue, alpha, depth, stencil, floatPixels);
    // With an owner recorded, both show methods skip the platform's show and only set up the GUI.
    if (shareManagers)
        pbufferOwner = owner;
    fullScreen = 0;
    return result;
}

int DesktopWnd::ShowWithAccelerators(const char* tableName)
{
    if (!pbufferOwner)
        BasicOglWnd::ShowWithAccelerators(tableName);
    SetUpGUI();
    return 0;
}

int DesktopWnd::Show()
{
    if (!pbufferOwner)
        BasicOglWnd::Show();
    SetUpGUI();
    return 0;
}

void DesktopWnd::SetUpGUI()
{
    // Both show methods end here, so showing a window again must not bind and initialise its
    // manager twice.
    if (!gui || gui->IsBound())
        return;
    BasicApp* app = BasicApp::GetApp();
    gui->BindWindow(this, app ? app->GetConfig() : nullptr);
    gui->Init();
}

void DesktopWnd::Update()
{
    if (!gui)
        return;
    // Event 1 takes one command per call; a command queued by a handler meanwhile still runs in
    // this frame.
    while (gui->HasPendingCommands())
        gui->OnEvent(1, 0, 0, 0, 1, 0);
    gui->UpdatePass();
    gui->LayoutPass();
    gui->RenderPass();
    gui->ClosingPass();
}

void DesktopWnd::Redraw()
{
    if (gui)
        gui->RedrawPass();
}

void DesktopWnd::Destroy()
{
    delete gui;
    // Cleared because the destructor deletes gui too, and the other methods test it.
    gui = nullptr;
    BasicOglWnd::Destroy();
}

void DesktopWnd::RequestQuit()
{
    if (gui)
        gui->OnEvent(2, 0, 0, 0, 1, 1);
}

void DesktopWnd::PostCommand(int command, int parameter)
{
    if (gui)
        gui->QueueCommand(command, parameter, 0);
}
