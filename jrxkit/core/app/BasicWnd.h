#pragma once
// The engine's plain window: created full screen (with a display-mode
// change) or framed, it keeps the mouse position, button and modifier state
// that the input calls report and offers show, hide, title, cursor and clip
// helpers. One window procedure serves every window; it finds the window
// object through the application's window list (BasicApp) and turns
// messages into the virtual calls below.
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <cstdint>
#include <string>

class CMemoryStats;

class BasicWnd {
public:
    // Full-screen form: position 0, 0, the display switched to width x height.
    BasicWnd(void* instance, int width, int height);
    // Framed form at (x, y), client size width x height.
    BasicWnd(void* instance, int x, int y, int width, int height);
    virtual ~BasicWnd();
    BasicWnd(const BasicWnd&) = delete;
    BasicWnd& operator=(const BasicWnd&) = delete;

    // Kept for derived windows; answers null.
    virtual void* GetExtraData() { return nullptr; }

    // Creates the window hidden, with the title "^_^". `noClassCursor`
    // leaves the pointer to the program; a borderless window has no frame;
    // `caption` asks for a caption (else a thin border), `resizable` for a
    // sizing frame. `menuName` is not used (no menu resources). The pixel
    // format comes from SetPixelFormatRequest. Returns 0, or -1 when the
    // window could not be made.
    virtual int Create(bool ignored, bool noClassCursor, bool borderless, bool caption, bool resizable,
                       const char* menuName);
    // Adopts an existing window and computes the border sizes. Returns 0.
    virtual int Attach(plat::Window* window);
    // Gives a full-screen window's display back its desktop mode; sets
    // displayRestored.
    virtual void Destroy();
    // Accelerator tables are resources that do not exist here, so this is
    // Show(); returns 0.
    virtual int ShowWithAccelerators(const char* tableName);
    virtual int Show();
    virtual void Hide();
    virtual void Update() {}
    virtual void Render() {}
    virtual void Redraw() {}

    // --- input and window calls (the window procedure's targets) -----------
    virtual void OnPaint(plat::Window*, uint32_t, plat::WPARAM, plat::LPARAM) {}
    // Adds dx, dy to the mouse position and sets the button words from
    // `buttons` (the MK_ bits).
    virtual void OnMouseMove(int dx, int dy, uint32_t buttons);
    virtual void OnLButtonUp(uint32_t keys);
    virtual void OnLButtonDown(uint32_t keys);
    virtual void OnMButtonUp(uint32_t keys);
    virtual void OnMButtonDown(uint32_t keys);
    virtual void OnRButtonUp(uint32_t keys);
    virtual void OnRButtonDown(uint32_t keys);
    virtual void OnMouseWheel(int steps, uint32_t keys) { (void)steps, (void)keys; }
    // Sets shiftDown, ctrlDown or altDown for virtual key 16, 17 or 18.
    virtual void OnKeyDown(plat::WPARAM wParam, plat::LPARAM lParam, uint32_t flags);
    virtual void OnAppMessage() {}
    // The mouse cursor's animation posts this message from its timer thread
    // when a new frame waits to be shown; OnCursorFrame shows it. WM_APP + 2
    // is the run's end message (0x8002), so the cursor takes the next number.
    static constexpr uint32_t kCursorFrameMessage = plat::WM_APP + 3;
    virtual void OnCursorFrame() {}
    virtual void OnKeyUp(plat::WPARAM wParam);
    virtual void OnChar(plat::WPARAM wParam, plat::LPARAM lParam) { (void)wParam, (void)lParam; }
    virtual int OnCommand(int code, int id, plat::LPARAM lParam) { return (void)code, (void)id, (void)lParam, 0; }
    virtual int OnNotify(int code, int idFrom, void* from) { return (void)code, (void)idFrom, (void)from, 0; }
    virtual void OnScroll(int bar, int code, int position) { (void)bar, (void)code, (void)position; }
    // Stores the client size.
    virtual void OnSize(int width, int height, int type);
    virtual void OnFocus() {}
    // Stores the frame position (x - borderX, y - borderY); answers false so
    // the default handling runs too.
    virtual bool OnMove(int x, int y);
    virtual void OnClose() {}
    virtual void OnActivate(bool active) { (void)active; }
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // --- helpers --------------------------------------------------------------
    // True for a framed window; otherwise switches to the desktop mode
    // (restore) or the full-screen mode and answers whether that worked.
    bool SetDisplayMode(bool restore);
    // Framed: keeps the position and sizes the client area. Full screen:
    // takes the last mode of that size, depth (32 with trueColor, else 16)
    // and refresh rate, else the current one, and resizes; then OnSize.
    void ChangeResolution(int width, int height, int refreshRate, bool trueColor);
    void SetTitle(const std::u16string& text);
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsResizable() const { return resizable != 0; }
    bool IsFullScreen() const { return fullScreen != 0; }
    bool IsVisible() const { return visible != 0; }
    void SetVisibleFlag(bool on) { visible = on ? 1 : 0; }
    plat::Window* GetHandle() const { return hwnd; }
    // Moves the pointer to client point (x, y).
    void SetCursorPos(int x, int y);
    // Confines the pointer to the window, or frees it.
    void ClipMouse(bool on);
    bool IsKeyDown(int virtualKey) const;
    void RefreshModifiers();

    int GetMouseX() const { return mouseX; }
    int GetMouseY() const { return mouseY; }
    uint32_t GetButtons() const { return leftButton | rightButton | middleButton; }
    bool IsShiftDown() const { return shiftDown != 0; }
    bool IsCtrlDown() const { return ctrlDown != 0; }
    bool IsAltDown() const { return altDown != 0; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetBorderX() const { return borderX; }
    int GetBorderY() const { return borderY; }
    const plat::DisplayMode& GetDesktopMode() const { return desktopMode; }
    const plat::DisplayMode& GetFullScreenMode() const { return fullScreenMode; }
    bool IsDisplayRestored() const { return displayRestored != 0; }

    // Chooses the full-screen mode as window creation does: the first mode
    // of the window's size and `depth` bits that reports a frequency, unless
    // a later one has exactly `refreshRate` (0 never replaces); the desktop
    // mode when none matches. `modes` are in enumeration order.
    static plat::DisplayMode ChooseFullScreenMode(const plat::DisplayMode* modes, int count, int width, int height,
                                                  int depth, int refreshRate, const plat::DisplayMode& desktop);

protected:
    // What Create asks of the window system for the drawable; set by the
    // OpenGL window before it creates the window.
    void SetPixelFormatRequest(const plat::PixelFormat& format) { pixelRequest = format; }
    void ReadBorders();

    uint8_t fullScreen = 0;
    int32_t visible = 0;
    plat::Window* hwnd = nullptr;
    const char16_t* className = nullptr;
    const void* accelerators = nullptr;
    int16_t mouseX = 0, mouseY = 0;
    uint32_t leftButton = 0, rightButton = 0, middleButton = 0;
    uint8_t altDown = 0, ctrlDown = 0, shiftDown = 0;
    uint16_t width = 0, height = 0;
    int16_t x = 0, y = 0;
    int16_t borderX = 0, borderY = 0;
    plat::DisplayMode desktopMode;
    plat::DisplayMode fullScreenMode;
    uint8_t resizable = 0;
    uint8_t displayRestored = 0;
    plat::PixelFormat pixelRequest;
};

// The engine window procedure.
plat::LRESULT EngineWindowProc(plat::Window* window, uint32_t message, plat::WPARAM wParam, plat::LPARAM lParam);
