#pragma once
// The GUI window manager's deferred command queue: records that windows and
// the application post, run first in first out by the main window's update
// (one OnEvent(1) each). A record's target is a full pointer (nothing stores
// the queue). Main thread only; not locked.
#include <cstdint>
#include <deque>
#include <memory>

struct SGUICommand {
    enum EType : int32_t { ctCommand = 0, ctDestroyWindow = 1, ctQuit = 2 };

    void* target;      // the window or object the request concerns
    int32_t type;      // EType; other values are dropped when run
    int32_t command;   // command number (type 0)
    int32_t argument;  // command argument (type 0)
};

class CGUICommandQueue {
public:
    virtual ~CGUICommandQueue() = default;

    // Appends {target, 0, command, argument}.
    void PushCommand(int command, void* target, int argument);
    // Appends {target, type, 0, 0}.
    void PushRequest(void* target, int type);
    bool HasCommands() const { return !records.empty(); }
    bool Empty() const { return records.empty(); }
    int Size() const { return int(records.size()); }
    // The oldest record; null when empty.
    const SGUICommand* Front() const { return records.empty() ? nullptr : records.front().get(); }
    // Frees the oldest record; nothing when empty.
    void PopFront();
    // Removes and frees the first record whose target is `target`; answers
    // whether one was found.
    bool RemoveFor(const void* target);
    void Clear() { records.clear(); }

private:
    std::deque<std::unique_ptr<SGUICommand>> records;
};
