#pragma once
// Stand-in for the desktop window until the engine's main window exists: an
// OpenGL window that holds a GUI manager, runs its frame and answers the quit
// request, which is all the application object and the window procedure
// need. Replace this file with the real window's header; callers keep
// including this path.
#include "jrxkit/core/app/BasicOglWnd.h"

class CGUIWndManager;

class DesktopWnd : public BasicOglWnd {
public:
    // Full-screen and framed forms with a GUI manager (one is made when
    // `gui` is null); `packFile` names the localisation pack (not opened by
    // the stand-in).
    DesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int width, int height);
    DesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int x, int y, int width, int height);
    // Without GUI manager, for pixel buffers.
    DesktopWnd(void* instance, int width, int height);
    ~DesktopWnd() override;

    // Reads "system/antialiasing" (samples) and "stencil" (8 stencil bits)
    // and creates the window with its context. 0, or -1.
    int CreateWindowWithOptions(float modelParameter, int colorBits, int alphaBits, int depthBits, int stencilBits,
                                bool noClassCursor, bool borderless, bool caption, bool resizable,
                                const char* menuName);
    // CreatePbuffer; with sharing the owner becomes pbufferOwner.
    int CreateAsPbuffer(BasicOglWnd* owner, bool shareManagers, int red, int green, int blue, int alpha, int depth,
                        int stencil, bool floatPixels);

    // Show, then bind the GUI manager to this window (not for pixel buffers).
    int ShowWithAccelerators(const char* tableName) override;
    int Show() override;
    // Runs every queued command (event 1), then the GUI passes.
    void Update() override;
    void Redraw() override;
    void Destroy() override;

    // Event 2 to the GUI manager, which decides.
    void RequestQuit();
    void PostCommand(int command, int parameter);
    CGUIWndManager* GetGUI() const { return gui; }
    void* GetLocalizationPack() const { return nullptr; }

private:
    void SetUpGUI();

    CGUIWndManager* gui = nullptr;
    BasicOglWnd* pbufferOwner = nullptr;
};
