#pragma once
// The message queue that stands in for the Windows one. Every thread that
// asks for messages has its own queue of {window, message, wParam, lParam};
// the thread that creates windows also receives their input, translated
// from SDL events into the message numbers below (the numbers the window
// procedure and the data use, so they keep their Windows values).
#include <cstdint>

namespace plat {

struct Window;

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// Message numbers.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_DEADCHAR = 0x0103;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_SYSDEADCHAR = 0x0107;
constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_APP = 0x8000;

// WM_SIZE kinds (wParam).
constexpr uint32_t SIZE_RESTORED = 0;
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t SIZE_MAXIMIZED = 2;
constexpr uint32_t SIZE_MAXSHOW = 3;
constexpr uint32_t SIZE_MAXHIDE = 4;

// WM_SYSCOMMAND commands (wParam & 0xFFF0).
constexpr uint32_t SC_SCREENSAVE = 0xF140;
constexpr uint32_t SC_MONITORPOWER = 0xF170;

// Button and modifier bits of mouse messages (wParam).
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// One wheel notch in the high word of WM_MOUSEWHEEL's wParam.
constexpr int WHEEL_DELTA = 120;

// Key messages carry in lParam: bits 0-15 the repeat count (1), bits 16-23
// the key's scan code (the SDL scancode), bit 24 an extended key, bit 29 Alt
// held, bit 30 the key was already down (auto-repeat), bit 31 a release.
constexpr LPARAM KEY_EXTENDED_BIT = LPARAM(1) << 24;
constexpr LPARAM KEY_ALT_BIT = LPARAM(1) << 29;
constexpr LPARAM KEY_PREVIOUS_BIT = LPARAM(1) << 30;
constexpr LPARAM KEY_RELEASE_BIT = LPARAM(1) << 31;

inline int LowWord(uintptr_t value) { return int(value & 0xFFFF); }
inline int HighWord(uintptr_t value) { return int((value >> 16) & 0xFFFF); }
inline int SignedLowWord(uintptr_t value) { return int(int16_t(value & 0xFFFF)); }
inline int SignedHighWord(uintptr_t value) { return int(int16_t((value >> 16) & 0xFFFF)); }
inline LPARAM MakeLParam(int low, int high)
{
    return LPARAM(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}

struct Message {
    Window* window = nullptr;  // null for thread messages such as WM_QUIT
    uint32_t message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The window procedure: one function serves every window created with it.
using WindowProc = LRESULT (*)(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

// PeekMessage flags.
constexpr uint32_t PM_NOREMOVE = 0;
constexpr uint32_t PM_REMOVE = 1;

// Looks for the first message of the calling thread's queue that is for
// `window` (null: any) and whose number lies in [first, last] (both 0: any),
// after moving waiting SDL input into the queue. Copies it to `out` and, with
// PM_REMOVE, takes it out of the queue. Returns false when none matches;
// never waits.
bool PeekMessage(Message& out, Window* window, uint32_t first, uint32_t last, uint32_t flags);

// Waits until a matching message exists and takes it. Returns 0 when the
// message is WM_QUIT, else a positive value. (-1, an error, cannot happen
// here but callers handle it as Windows callers do.)
int GetMessage(Message& out, Window* window, uint32_t first, uint32_t last);

// Waits until the calling thread's queue holds a message (of any kind);
// takes nothing.
void WaitMessage();

// Appends a message to the queue of the thread that owns `window` (the
// calling thread's queue for a null window). Safe from any thread. Returns
// false for a window that has been destroyed.
bool PostMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

// Appends WM_QUIT with `exitCode` in wParam to the calling thread's queue.
void PostQuitMessage(int exitCode);

// Calls the window procedure of `window` at once and returns its answer
// (0 for a null or destroyed window).
LRESULT SendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

// Hands a taken message to its window's procedure; thread messages go nowhere.
LRESULT DispatchMessage(const Message& message);

// Adds the character message of a key press that produces no text input of
// its own (Return, Backspace, Tab, Escape and Ctrl with a letter); the
// characters of every other key arrive as WM_CHAR from the text input.
// Returns true when it added one.
bool TranslateMessage(const Message& message);

// The default answers of a window procedure: 0 for everything; WM_CLOSE
// destroys the window.
LRESULT DefWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

// Removes every message of the calling thread's queue (tests start clean).
void ClearMessageQueue();

// A nested loop for modal windows: while `running()` answers true, checks
// the first waiting message without taking it and, when it is `endMessage`,
// returns false at once leaving it queued for the outer loop; otherwise runs
// `step()` (one pump step). Returns true when `running()` ended the loop.
template <typename Running, typename Step>
bool RunNestedLoop(Running running, Step step, uint32_t endMessage)
{
    Message next;
    while (running()) {
        if (PeekMessage(next, nullptr, 0, 0, PM_NOREMOVE) && next.message == endMessage) return false;
        step();
    }
    return true;
}

}  // namespace plat
