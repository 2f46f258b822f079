#pragma once
// Shared by the window and message-queue halves of the window layer.
#include "platform/window/Messages.h"

#include <SDL2/SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace plat {

// One thread's message queue.
struct MessageQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Message> messages;
};

MessageQueue& CurrentThreadQueue();

struct Window {
    SDL_Window* sdl = nullptr;
    uint32_t sdlId = 0;
    WindowProc proc = nullptr;
    void* userData = nullptr;
    MessageQueue* queue = nullptr;
    bool shown = false;
    bool fullScreen = false;
    int samples = 1;
};

// The live window of an SDL window id, or null.
Window* FindWindowBySdlId(uint32_t id);
// Calls `visit` on every live window.
void ForEachWindow(void (*visit)(Window* window));

// True on the thread that started the video subsystem; only it reads SDL
// events.
bool IsVideoThread();

// Moves every waiting SDL event into the message queues. With `waitMs` > 0
// waits up to that long for the first one.
void PumpSdlEvents(int waitMs);

// The windows that messages may be posted to, from any thread. Unlisting
// also drops the window's queued messages.
void ListWindow(Window* window);
void UnlistWindow(Window* window);

}  // namespace plat
