/*
 * Wraps one platform window and mirrors its state: position, size, borders, visibility, mouse
 * position, buttons and modifier keys. The constructor used decides between full screen (size
 * only) and windowed (position and size); Create or Attach then supplies the handle that nearly
 * every other method passes to the platform layer. The On... handlers only record what they are
 * told. Destroy gives back the display mode but leaves the platform window standing, and the
 * destructor removes it if it still exists.
 */
#include "jrxkit/core/app/BasicWnd.h"

#include "jrxkit/core/app/AppConfig.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/report/LogFacility.h"

#include <vector>

namespace {

// Indices run from 0 until the platform layer reports no further mode.
std::vector<plat::DisplayMode> AllDisplayModes()
{
    std::vector<plat::DisplayMode> modes;
    plat::DisplayMode mode;
    for (int i = 0; plat::EnumDisplayModes(i, mode); ++i) modes.push_back(mode);
    return modes;
}

}  // namespace

// Without a position the window is a full-screen one. Sizes are stored in 16 bits, so they must
// lie within 0 to 65535.
BasicWnd::BasicWnd(void*, int w, int h)
{
    fullScreen = 1;
    width = uint16_t(w);
    height = uint16_t(h);
}

BasicWnd::BasicWnd(void*, int left, int top, int w, int h)
{
    x = int16_t(left);
    y = int16_t(top);
    width = uint16_t(w);
    height = uint16_t(h);
}

BasicWnd::~BasicWnd()
{
    // A window the application never took over would keep its platform
    // window (and its messages) after the object is gone.
    if (plat::IsWindow(hwnd)) plat::DestroyWindow(hwnd);
}

// The first mode with the right size and depth is kept, and a later one replaces it only when its
// frequency equals a nonzero `refreshRate`. With 60, 75 and 85 Hz listed, a request for 75 gives
// 75, while 0 or 100 gives 60. Modes with frequency 0 are passed over, and without a match the
// desktop mode is returned.
plat::DisplayMode BasicWnd::ChooseFullScreenMode(const plat::DisplayMode* modes, int count, int w, int h, int depth,
                                                 int refreshRate, const plat::DisplayMode& desktop)
{
    const plat::DisplayMode* chosen = nullptr;
    for (int i = 0; i < count; ++i) {
        const plat::DisplayMode& m = modes[i];
        if (m.width != w || m.height != h || m.bitsPerPixel != depth || m.frequency == 0) continue;
        if (!chosen || (refreshRate != 0 && m.frequency == refreshRate)) chosen = &m;
    }
    return chosen ? *chosen : desktop;
}

int BasicWnd::Create(bool, bool, bool borderless, bool caption, bool resizableFrame, const char*)
{
    className = u"wndclassSimplest";
    plat::WindowDesc desc;
    desc.title = "^_^";
    desc.x = x;
    desc.y = y;
    desc.width = width;
    desc.height = height;
    desc.format = pixelRequest;
    desc.proc = EngineWindowProc;
    // Hands the object's address to the platform window, so the object must stay where it is for
    // as long as the window exists.
    desc.userData = this;
    if (fullScreen) {
        // Index -1 reads the mode now in force. It must be read before the change below, as it is
        // also the fallback when no listed mode fits.
        plat::EnumDisplayModes(-1, desktopMode);
        ConfigFile* config = AppConfig();
        // Without a configuration the refresh rate is 0, meaning no preference, and the depth is
        // 32 bits.
        const int refreshRate = config ? config->GetIntDefault("system/refresh_rate", 0) : 0;
        const bool trueColor = config ? config->GetBoolDefault("system/true_color", true) : true;
        const std::vector<plat::DisplayMode> modes = AllDisplayModes();
        fullScreenMode = ChooseFullScreenMode(modes.data(), int(modes.size()), width, height, trueColor ? 32 : 16,
                                              refreshRate, desktopMode);
        desc.fullScreen = true;
        desc.frame = plat::FrameStyle::Popup;
    } else {
        resizable = resizableFrame ? 1 : 0;
        desc.resizable = resizableFrame;
        // A resizable frame overrides `borderless`: with both set, `caption` picks between Caption
        // and ThinBorder.
        desc.frame = borderless && !resizableFrame ? plat::FrameStyle::Popup
                     : caption                     ? plat::FrameStyle::Caption
                                                   : plat::FrameStyle::ThinBorder;
    }
    hwnd = plat::CreateWindow(desc);
    if (!hwnd) return -1;
    if (fullScreen) {
        // The results are ignored, as a mode that cannot be set leaves the
        // desktop mode in force.
        plat::ChangeDisplayMode(hwnd, &fullScreenMode, true);
        plat::ChangeDisplayMode(hwnd, &fullScreenMode, false);
    }
    ReadBorders();
    return 0;
}

int BasicWnd::Attach(plat::Window* window)
{
    hwnd = window;
    ReadBorders();
    return 0;
}

// OnMove subtracts these borders, so they have to be read again whenever `hwnd` gets a new window.
void BasicWnd::ReadBorders()
{
    int bx = 0, by = 0;
    plat::GetBorders(hwnd, bx, by);
    borderX = int16_t(bx);
    borderY = int16_t(by);
}

void BasicWnd::Destroy()
{
    // A null mode brings the desktop back. The call needs the handle, so Destroy must run before
    // the platform window is destroyed.
    if (fullScreen) plat::ChangeDisplayMode(hwnd, nullptr, false);
    displayRestored = 1;
}

// A windowed object never changed the mode, so it reports success without doing anything.
bool BasicWnd::SetDisplayMode(bool restore)
{
    if (!fullScreen) return true;
    return plat::ChangeDisplayMode(hwnd, restore ? nullptr : &fullScreenMode, false);
}

int BasicWnd::ShowWithAccelerators(const char*) { return Show(); }

// The window procedure sees the change first (WM_SHOWWINDOW is sent while
// the window is shown) and tells the application that a window is visible.
int BasicWnd::Show()
{
    plat::ShowWindow(hwnd, plat::SW_SHOW);
    visible = 1;
    return 0;
}

void BasicWnd::Hide()
{
    plat::ShowWindow(hwnd, plat::SW_HIDE);
    visible = 0;
}

void BasicWnd::ChangeResolution(int w, int h, int refreshRate, bool trueColor)
{
    if (!fullScreen) {
        plat::SetWindowPos(hwnd, x, y, w, h);
        return;
    }
    plat::DisplayMode current;
    plat::EnumDisplayModes(-1, current);
    // Starts from the present mode, which stays when nothing matches. Unlike ChooseFullScreenMode
    // this asks for the exact frequency: a request for 75 Hz with only 60 listed keeps the present
    // mode, and so does a refresh rate of 0.
    plat::DisplayMode chosen = current;
    plat::DisplayMode mode;
    for (int i = 0; plat::EnumDisplayModes(i, mode); ++i)
        if (mode.width == w && mode.height == h && mode.bitsPerPixel == (trueColor ? 32 : 16) && mode.frequency != 0 &&
            mode.frequency == refreshRate)
            chosen = mode;
    plat::ChangeDisplayMode(hwnd, &chosen, true);
    plat::ChangeDisplayMode(hwnd, &chosen, false);
    if (!plat::SetWindowPos(hwnd, 0, 0, w, h))
        TVK_REPORT("windows resizing failed:%s\n", plat::GetVideoError().c_str());
    OnSize(w, h, 0);
}

void BasicWnd::SetTitle(const std::u16string& text) { plat::SetWindowTitle(hwnd, text); }

void BasicWnd::SetCursorPos(int cx, int cy) { plat::SetCursorPos(hwnd, cx, cy); }

void BasicWnd::ClipMouse(bool on) { plat::ClipCursor(hwnd, on); }

// The down state is the top bit of the 16-bit key state, which makes the value negative.
bool BasicWnd::IsKeyDown(int virtualKey) const { return plat::GetKeyState(virtualKey) < 0; }

// Overwrites what OnKeyDown and OnKeyUp have recorded with the keyboard's present state, which
// corrects a modifier whose press or release never arrived here as a message.
void BasicWnd::RefreshModifiers()
{
    // Down when the state, read as an unsigned 16-bit value, exceeds 1 (a
    // toggled key that is up reads 1).
    const auto down = [](int key) { return uint16_t(plat::GetKeyState(key)) > 1; };
    shiftDown = down(plat::VK_SHIFT) ? 1 : 0;
    ctrlDown = down(plat::VK_CONTROL) ? 1 : 0;
    altDown = down(plat::VK_MENU) ? 1 : 0;
}

void BasicWnd::OnMouseMove(int dx, int dy, uint32_t buttons)
{
    // The arguments are distances, added to the last known position, not coordinates.
    mouseX = int16_t(mouseX + dx);
    mouseY = int16_t(mouseY + dy);
    // The flags hold the mask bit itself, not 1, so test them against 0. Each move sets all three
    // anew, which also corrects a missed button message.
    leftButton = buttons & plat::MK_LBUTTON;
    rightButton = buttons & plat::MK_RBUTTON;
    middleButton = buttons & plat::MK_MBUTTON;
}

void BasicWnd::OnLButtonUp(uint32_t) { leftButton = 0; }
// Stores the same bit that OnMouseMove would, so the flag has one value for "down" whichever
// message set it.
void BasicWnd::OnLButtonDown(uint32_t) { leftButton = plat::MK_LBUTTON; }
void BasicWnd::OnMButtonUp(uint32_t) { middleButton = 0; }
void BasicWnd::OnMButtonDown(uint32_t) { middleButton = plat::MK_MBUTTON; }
void BasicWnd::OnRButtonUp(uint32_t) { rightButton = 0; }
void BasicWnd::OnRButtonDown(uint32_t) { rightButton = plat::MK_RBUTTON; }

void BasicWnd::OnKeyDown(plat::WPARAM wParam, plat::LPARAM, uint32_t)
{
    // The whole argument is compared: a folded key with a character in the
    // high word is not a bare modifier.
    switch (wParam) {
    case plat::VK_SHIFT: shiftDown = 1; break;
    case plat::VK_CONTROL: ctrlDown = 1; break;
    case plat::VK_MENU: altDown = 1; break;
    default: break;
    }
}

void BasicWnd::OnKeyUp(plat::WPARAM wParam)
{
    // Compared whole, as in OnKeyDown: 0x10 clears Shift, but 0x00410010 does not.
    switch (wParam) {
    case plat::VK_SHIFT: shiftDown = 0; break;
    case plat::VK_CONTROL: ctrlDown = 0; break;
    case plat::VK_MENU: altDown = 0; break;
    default: break;
    }
}

void BasicWnd::OnSize(int w, int h, int)
{
    width = uint16_t(w);
    height = uint16_t(h);
}

bool BasicWnd::OnMove(int left, int top)
{
    // Turns the reported corner into the one that Create and ChangeResolution pass to the platform
    // layer: a left edge of 103 with a border of 3 is stored as 100.
    x = int16_t(left - borderX);
    y = int16_t(top - borderY);
    return false;
}

CMemoryStats& BasicWnd::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(BasicWnd)), "BasicWnd");
    return stats;
}
