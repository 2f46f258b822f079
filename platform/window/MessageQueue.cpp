#include "platform/window/Messages.h"

#include "platform/Termination.h"

#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInternal.h"

#include <chrono>
#include <unordered_map>

namespace plat {
namespace {

// Live windows and the queues of their threads; posts from any thread look
// here, so a stale handle is refused instead of followed.
std::mutex gPostableMutex;
std::unordered_map<Window*, MessageQueue*> gPostable;

bool Matches(const Message& m, Window* window, uint32_t first, uint32_t last)
{
    if (window && m.window != window) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// The side key of a Shift, Control or Alt message, from its scan code.
int SideKey(const Message& m)
{
    const int scancode = int((m.lParam >> 16) & 0xFF);
    switch (m.wParam) {
    case VK_SHIFT: return scancode == SDL_SCANCODE_RSHIFT ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return scancode == SDL_SCANCODE_RCTRL ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return scancode == SDL_SCANCODE_RALT ? VK_RMENU : VK_LMENU;
    default: return int(m.wParam & 0xFF);
    }
}

// The key-state array follows the messages as the program takes them.
void TrackKeyState(const Message& m)
{
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: SetKeyDown(SideKey(m), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: SetKeyDown(SideKey(m), false); break;
    case WM_LBUTTONDOWN: SetKeyDown(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKeyDown(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: SetKeyDown(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKeyDown(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: SetKeyDown(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKeyDown(VK_MBUTTON, false); break;
    default: break;
    }
}

bool TakeFromQueue(MessageQueue& queue, Message& out, Window* window, uint32_t first, uint32_t last, bool remove)
{
    std::lock_guard<std::mutex> guard(queue.mutex);
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (!Matches(*it, window, first, last)) continue;
        out = *it;
        if (remove) queue.messages.erase(it);
        return true;
    }
    return false;
}

// The character that Windows makes of a key press for which the text input
// sends nothing: control characters.
char16_t ControlCharacter(const Message& m)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
    switch (m.wParam) {
    // Ctrl+Enter is a line feed, which edits take apart from Enter.
    case VK_RETURN: return ctrl ? u'\n' : u'\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    default: break;
    }
    if (ctrl && m.wParam >= 'A' && m.wParam <= 'Z') return char16_t(m.wParam - 'A' + 1);
    return 0;
}

}  // namespace

MessageQueue& CurrentThreadQueue()
{
    // Never freed: windows keep a pointer to the queue of the thread that
    // made them, and other threads may still post to it.
    thread_local MessageQueue* queue = new MessageQueue;
    return *queue;
}

bool PeekMessage(Message& out, Window* window, uint32_t first, uint32_t last, uint32_t flags)
{
    if (IsVideoThread()) PumpSdlEvents(0);
    Message found;
    if (!TakeFromQueue(CurrentThreadQueue(), found, window, first, last, (flags & PM_REMOVE) != 0)) return false;
    if (flags & PM_REMOVE) TrackKeyState(found);
    out = found;
    return true;
}

namespace {

// Waits a short while for input or a post; short waits also notice messages
// that other threads post while SDL is the one waiting.
void WaitBriefly()
{
    if (IsVideoThread()) {
        PumpSdlEvents(10);
        return;
    }
    MessageQueue& queue = CurrentThreadQueue();
    std::unique_lock<std::mutex> lock(queue.mutex);
    if (queue.messages.empty()) queue.posted.wait_for(lock, std::chrono::milliseconds(10));
}

}  // namespace

int GetMessage(Message& out, Window* window, uint32_t first, uint32_t last)
{
    while (!PeekMessage(out, window, first, last, PM_REMOVE)) WaitBriefly();
    return out.message == WM_QUIT ? 0 : 1;
}

void WaitMessage()
{
    // A request to end the program is news too: the run loop reads it.
    Message any;
    while (!PeekMessage(any, nullptr, 0, 0, PM_NOREMOVE) && !IsTerminationRequested()) WaitBriefly();
}

bool PostMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    // Only a thread message needs this thread's queue; worker threads that
    // post to windows never get one.
    MessageQueue* queue = window ? nullptr : &CurrentThreadQueue();
    std::unique_lock<std::mutex> listGuard(gPostableMutex);
    if (window) {
        const auto it = gPostable.find(window);
        if (it == gPostable.end()) return false;
        queue = it->second;
    }
    {
        std::lock_guard<std::mutex> guard(queue->mutex);
        queue->messages.push_back(Message{window, message, wParam, lParam});
    }
    listGuard.unlock();
    queue->posted.notify_all();
    return true;
}

void PostQuitMessage(int exitCode) { PostMessage(nullptr, WM_QUIT, WPARAM(exitCode), 0); }

LRESULT SendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    const WindowProc proc = GetWindowProc(window);
    return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT DispatchMessage(const Message& message)
{
    return message.window ? SendMessage(message.window, message.message, message.wParam, message.lParam) : 0;
}

bool TranslateMessage(const Message& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    const char16_t c = ControlCharacter(message);
    if (!c) return false;
    const uint32_t charMessage = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    return PostMessage(message.window, charMessage, c, message.lParam & 0xFFFFFFFF);
}

LRESULT DefWindowProc(Window* window, uint32_t message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

void ClearMessageQueue()
{
    if (IsVideoThread()) PumpSdlEvents(0);
    MessageQueue& queue = CurrentThreadQueue();
    std::lock_guard<std::mutex> guard(queue.mutex);
    queue.messages.clear();
}

void ListWindow(Window* window)
{
    std::lock_guard<std::mutex> guard(gPostableMutex);
    gPostable[window] = window->queue;
}

void UnlistWindow(Window* window)
{
    std::lock_guard<std::mutex> listGuard(gPostableMutex);
    gPostable.erase(window);
    MessageQueue& queue = *window->queue;
    std::lock_guard<std::mutex> guard(queue.mutex);
    std::erase_if(queue.messages, [window](const Message& m) { return m.window == window; });
}

}  // namespace plat
