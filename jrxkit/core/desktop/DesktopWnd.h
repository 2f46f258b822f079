#pragma once
// DesktopWnd: the OpenGL window that carries the engine GUI. It holds the GUI
// window manager and the localisation pack, reads the display options when
// it is created, sets up the OpenGL state, creates the resource managers,
// turns every input call into an event of the GUI manager, runs the GUI
// frame and maps between window pixels and the GUI's virtual coordinates.
// MainDesktopWnd is the program's main window. Main thread only.
#include "jrxkit/core/app/BasicOglWnd.h"

#include <memory>
#include <string>

class CGUIWndManager;
class CNewSoundEngine;
class FontManager;
class LocalizationPack;
class TextRenderer;
struct CGUIRootWindow;

class DesktopWnd : public BasicOglWnd {
public:
    // Full-screen and framed forms with a GUI manager (a new one when `gui`
    // is null; the window deletes it in Destroy). `packFile` names the
    // localisation pack the window opens and owns (none when null).
    DesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int width, int height);
    DesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int x, int y, int width, int height);
    // Without GUI manager and pack, for pixel buffers.
    DesktopWnd(void* instance, int width, int height);
    ~DesktopWnd() override;

    // Reads the display options ("use_safe_refresh", "complete_texture_update",
    // "force_texs_mutable", "system/scale_texs", "system/antialiasing",
    // "stencil", "system/true_color", "errorize_mats", "system/gamma"),
    // creates window, context and managers and sets up the OpenGL state.
    // 0, or -1 when the window or context cannot be made.
    int CreateWindowWithOptions(float modelParameter, int colorBits, int alphaBits, int depthBits, int stencilBits,
                                bool noClassCursor, bool borderless, bool caption, bool resizable,
                                const char* menuName);
    // The same display options, then CreateOnWindow: the context and the
    // managers on the existing `window` (made with an OpenGL drawable; the
    // drawable is the window's own, `drawable` is ignored). 0 or -1.
    int CreateOnWindowWithOptions(float modelParameter, plat::Window* window, plat::Window* drawable, int colorBits,
                                  int alphaBits, int depthBits, int stencilBits);
    // CreatePbuffer; with sharing the owner becomes pbufferOwner. The
    // window counts as framed.
    int CreateAsPbuffer(BasicOglWnd* owner, bool shareManagers, int red, int green, int blue, int alpha, int depth,
                        int stencil, bool floatPixels);

    // Show (not for pixel buffers), then the GUI set-up: at the first show a
    // text renderer, created and initialised (it loads the font table; a
    // pixel buffer sharing its owner's managers borrows the owner's
    // instead); initialise the GUI manager once, then its InitDialogs; clip
    // the mouse when full screen or "clipMouse".
    int ShowWithAccelerators(const char* tableName) override;
    int Show() override;
    // Runs every queued command (event 1, also those posted meanwhile), then
    // the GUI manager's idle and update passes, the frame and the extra pass.
    void Update() override;
    void Redraw() override;
    // Restores a changed gamma ramp, deletes the GUI manager and the text
    // renderer (unless borrowed), frees the cursor, then BasicOglWnd::Destroy.
    void Destroy() override;

    // Input: the base handling, then the GUI event of each call.
    void OnMouseMove(int dx, int dy, uint32_t buttons) override;
    void OnLButtonDown(uint32_t keys) override;
    void OnLButtonUp(uint32_t keys) override;
    void OnRButtonDown(uint32_t keys) override;
    void OnRButtonUp(uint32_t keys) override;
    void OnMButtonDown(uint32_t keys) override;
    void OnMButtonUp(uint32_t keys) override;
    void OnMouseWheel(int steps, uint32_t keys) override;
    void OnKeyDown(plat::WPARAM wParam, plat::LPARAM lParam, uint32_t flags) override;
    void OnKeyUp(plat::WPARAM wParam) override;
    void OnChar(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnAppMessage() override;
    // Shows the GUI manager's current cursor frame.
    void OnCursorFrame() override;
    void OnSize(int width, int height, int type) override;
    void OnFocus() override;
    void OnActivate(bool active) override;

    // Copies `text` into the GUI's root window title and marks it changed
    // (nothing without a GUI manager).
    void SetTitleText(const std::u16string& text);
    // The GUI manager's root window, null without a GUI manager.
    CGUIRootWindow* GetRootWindow() const;
    // The GUI manager's message dialog with the button bits of `style`
    // (none given: OK for the message box, Yes and No for the question
    // box) and its input box; the pressed button's bit, or -1 without a GUI
    // manager.
    int MessageBox(const std::u16string& text, const std::u16string& caption, int style);
    int QuestionBox(const std::u16string& text, const std::u16string& caption, int style);
    int InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input);

    // Gives the client area width x height, keeping the frame's position;
    // with `force`, an unchanged size is left alone. The new size arrives as
    // OnSize.
    void Resize(int width, int height, bool force);
    // Outer size of the window: the client size with the frame's borders
    // (borderX on the left, right and bottom, borderY on top).
    int GetOuterWidth() const { return width + 2 * borderX; }
    int GetOuterHeight() const { return height + borderY + borderX; }
    // Whether the outer size exceeds the display's size, as the display
    // settings read at creation give it.
    bool IsLargerThanDisplay() const;
    void Maximize();

    // Event 2 to the GUI manager, which decides.
    void RequestQuit();
    // Queues {target, command} for the next frame's update (nothing without
    // a GUI manager).
    void PostCommand(int command, void* target);
    CGUIWndManager* GetGUI() const { return gui.get(); }
    // The GUI manager's sound engine; null without a manager or sound.
    CNewSoundEngine* GetSoundEngine() const;
    // The mouse position in GUI units as the GUI manager tracks it (0, 0
    // without a manager).
    void GetGuiCursor(int& x, int& y) const;
    // The colour the GUI frame is cleared with (three floats 0..1, black at
    // first).
    const float* GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(float r, float g, float b)
    {
        backgroundColor[0] = r, backgroundColor[1] = g, backgroundColor[2] = b;
    }
    // Puts the system cursor on the GUI position (x, y) of this window.
    void SetCursorAtGui(int x, int y) { SetCursorPos(GuiToWindowX(float(x)), GuiToWindowY(float(y))); }
    // The pack opened from the pack file given at construction, else null.
    LocalizationPack* GetLocalizationPack() const { return localization.get(); }
    // Created when the window is first shown; a pixel buffer sharing its
    // owner's managers borrows the owner's. Null before.
    TextRenderer* GetTextRenderer() const { return textRenderer; }
    // The text renderer's font manager, null before the first show.
    FontManager* GetFontManager() const;
    int GetMaxTextureUnits() const { return maxTextureUnits; }
    int GetMaxTextureSize() const { return maxTextureSize; }
    int GetMaxLights() const { return maxLights; }
    float GetMaxAnisotropy() const { return maxAnisotropy; }

    // Where a GUI of guiWidth x guiHeight units lies in a window of width x
    // height pixels: the largest area of the GUI's shape (of
    // `displayAspect` instead when it is not 0) after the offsets, centred
    // on an axis whose offset is negative; pixels per GUI unit.
    struct SVirtualView {
        int viewWidth = 0, viewHeight = 0;
        int offsetX = 0, offsetY = 0;
        float scaleX = 1.0f, scaleY = 1.0f;
    };
    static SVirtualView FitVirtualView(int width, int height, int guiWidth, int guiHeight, float displayAspect,
                                       int offsetX, int offsetY);
    // Virtual resolution. While off, offsets are 0, scales 1, GUI and view
    // sizes the window size and every conversion returns its input.
    // A negative offset centres the view on that axis.
    void SetVirtualResolution(int guiWidth, int guiHeight, float aspect, int offsetX, int offsetY);
    void SetVirtualOn(bool on) { virtualOn = on ? 1 : 0; }
    bool IsVirtualOn() const { return virtualOn != 0; }
    // While an axis is clamped the 2D projection covers the virtual view's
    // extent on it alone; cleared, it spans the whole client extent, so
    // that GUI units beyond the virtual area (negative, or past the GUI
    // size) are drawn in the window's margins. Both are set at first.
    void SetClampOrtho(bool x, bool y) { clampOrthoX = x ? 1 : 0, clampOrthoY = y ? 1 : 0; }
    bool IsClampOrthoX() const { return clampOrthoX != 0; }
    bool IsClampOrthoY() const { return clampOrthoY != 0; }
    int GetGuiWidth() const { return virtualOn ? guiWidth : width; }
    int GetGuiHeight() const { return virtualOn ? guiHeight : height; }
    int GetViewWidth() const { return virtualOn ? viewWidth : width; }
    int GetViewHeight() const { return virtualOn ? viewHeight : height; }
    int GetOffsetX() const { return virtualOn ? offsetX : 0; }
    int GetOffsetY() const { return virtualOn ? offsetY : 0; }
    float GetScaleX() const { return virtualOn ? scaleX : 1.0f; }
    float GetScaleY() const { return virtualOn ? scaleY : 1.0f; }
    float GetAspect() const { return aspect; }
    // Round half away from zero.
    int GuiToWindowX(float x) const;
    int GuiToWindowY(float y) const;
    int WindowToGuiX(float x) const;
    int WindowToGuiY(float y) const;
    // {x, y, width, height}; with flipY the y is counted from the bottom.
    void GuiRectToWindow(const int in[4], int out[4], bool flipY) const;
    // The GUI units at the edges of the 2D projection: 0 and the GUI size
    // on a clamped axis, else those of the client area's edges. Exact, so
    // that the projection puts a GUI point on the pixel GuiToWindowX/Y
    // give it (the scissor rectangles and the input take that pixel).
    double GetOrthoLeft() const;
    double GetOrthoRight() const;
    double GetOrthoTop() const;
    double GetOrthoBottom() const;
    // The viewport of the 2D pass in window pixels {x, y from the bottom,
    // width, height}: the virtual view's extent on a clamped axis, the
    // whole client's on the other (the client area while virtual
    // resolution is off).
    void GetGuiViewport(int out[4]) const;

    // Writes the frame to "screenshots/sshot_<date>_<time>.tga" (format 1)
    // or ".jpg". A second shot in the same second gets "_2", "_3" ... before
    // the extension instead of replacing the first. The path written goes to
    // `path` when given. 0, or -1 when nothing could be written.
    int SaveScreenshot(int format, std::string* path = nullptr);

    // Drops what nothing references: models, meshes, materials, textures,
    // in this order.
    virtual void PurgeUnreferenced();
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

protected:
    // Texture, texture-animation, program, material and material-list
    // managers, vertex arrays, meshes, models (the plain kind), particles,
    // skeletons, in this order.
    void CreateManagers(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                        float modelParameter) override;
    // The same with the main window's model-manager kind when
    // `mainWindowModels` is set.
    void CreateManagerSet(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale, float modelParameter,
                          bool mainWindowModels);
    // The extension list, limits, fixed state and the managers' set-up.
    void SetUpOpenGL();

private:
    // What the display options give creation (the configuration read, the
    // colour depth settled, the desktop mode stored).
    struct SDisplayOptions {
        bool safeRefresh = false;
        bool completeTextureUpdate = false;
        bool forceTexturesMutable = false;
        int textureScale = 1;
        int colorBits = 0, alphaBits = 0, stencilBits = 0;
    };
    SDisplayOptions ReadDisplayOptions(int colorBits, int alphaBits, int stencilBits);
    // "errorize_mats", the gamma of a full-screen window, the OpenGL set-up.
    void FinishCreation();
    void InitGuiFields();
    void OpenLocalizationPack(const char* packFile);
    void SetUpGUI();
    void SendEvent(int event, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e);
    void SendButton(int event, uint32_t keys);
    void SendSideKeys(int event, int virtualKey, intptr_t repeat, intptr_t flags);

    const char* classNameText = "DesktopWnd";
    // The text renderer this window made at its first show; `textRenderer`
    // is it, or the owner's for a pixel buffer that shares its owner's
    // managers.
    std::unique_ptr<TextRenderer> ownedTextRenderer;
    TextRenderer* textRenderer = nullptr;
    std::unique_ptr<CGUIWndManager> gui;
    int32_t offsetX = 0, offsetY = 0;
    int32_t viewWidth = 0, viewHeight = 0;
    int32_t guiWidth = 0, guiHeight = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint8_t clampOrthoX = 1, clampOrthoY = 1;
    uint8_t virtualOn = 0;
    float aspect = 1.3333334f;
    std::unique_ptr<uint8_t[]> lightSlots;
    int32_t maxLights = -1;
    int32_t maxTextureSize = 0;
    int32_t maxTextureUnits = 1;
    float maxAnisotropy = 1.0f;
    std::unique_ptr<LocalizationPack> localization;
    BasicOglWnd* pbufferOwner = nullptr;
    uint8_t mouseClipped = 0;
    bool guiBound = false;
    float backgroundColor[3] = {0.0f, 0.0f, 0.0f};
};

// The program's main window: its managers use the main window's model
// manager kind, and its localisation pack is the one the string helpers
// (jrx::LocalizeString, CMLString::Localize) look keys up in while it lives.
class MainDesktopWnd : public DesktopWnd {
public:
    MainDesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int width, int height);
    MainDesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int x, int y, int width, int height);
    // The string helpers go back to having no pack.
    ~MainDesktopWnd() override;

protected:
    void CreateManagers(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                        float modelParameter) override;

private:
    void RegisterLocalization();
};
