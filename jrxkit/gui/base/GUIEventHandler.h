#pragma once
// Window event handlers: a window reacts to what its controls report through
// a table of entries instead of one large switch. Each entry says: when the
// control of this name (empty: any control) reports this code, call this
// function, or hand the notification on to the bound object's parent under
// the entry's code. The window fills its table in its constructor and lets
// it answer its OnNotify; the table drops every notification until the
// window is initialised (PostLoad), and passes those it has no entry for to
// the window's parent. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "tvk/strings/String.h"

class CGUICmdTarget;

class CGUIEventHandler {
public:
    // Called with the notification's argument (the sender); its answer is
    // the entry's.
    using Method = std::function<int(CGUICmdTarget* argument)>;

    // `object` is borrowed: the object the method belongs to, and whose
    // parent a forwarding entry notifies.
    CGUIEventHandler(CGUICmdTarget* object, Method method, int eventCode, const char* controlName, bool forward);
    // A member function of the bound object.
    template <class T>
    CGUIEventHandler(T* object, int (T::*method)(CGUICmdTarget*), int eventCode, const char* controlName,
                     bool forward = false)
        : CGUIEventHandler(
              object, [object, method](CGUICmdTarget* argument) { return (object->*method)(argument); }, eventCode,
              controlName, forward)
    {}

    // Same code, and the entry's control name empty or equal (exactly).
    bool Matches(int eventCode, const tvk::CString& controlName) const;
    // Calls the method with `argument` and answers its answer; a forwarding
    // entry answers the bound object's NotifyParent(controlName, entry's
    // code, argument) instead.
    int Invoke(const tvk::CString& controlName, CGUICmdTarget* argument);

    int GetEventCode() const { return eventCode; }
    const tvk::CString& GetControlName() const { return controlName; }

private:
    CGUICmdTarget* object;
    Method method;
    int eventCode;
    tvk::CString controlName;
    bool forward;
};

// The ordered table of a window; entries are tried in registration order.
class CGUIEventHandlerTable {
public:
    // Appends an entry; answers it.
    CGUIEventHandler& Add(std::unique_ptr<CGUIEventHandler> handler);
    template <class... Args>
    CGUIEventHandler& Add(Args&&... args)
    {
        return Add(std::make_unique<CGUIEventHandler>(std::forward<Args>(args)...));
    }

    // An entry that calls `window`'s member `action`, with the sender or
    // without arguments; the entry answers 0.
    template <class T>
    CGUIEventHandler& AddAction(T* window, void (T::*action)(CGUICmdTarget*), int eventCode, const char* controlName)
    {
        return Add(
            window,
            [window, action](CGUICmdTarget* sender) {
                (window->*action)(sender);
                return 0;
            },
            eventCode, controlName, false);
    }
    template <class T>
    CGUIEventHandler& AddAction(T* window, void (T::*action)(), int eventCode, const char* controlName)
    {
        return Add(
            window,
            [window, action](CGUICmdTarget*) {
                (window->*action)();
                return 0;
            },
            eventCode, controlName, false);
    }

    // The OnNotify of `window`: false before the window is initialised
    // (nothing runs, nothing is passed on); the first matching entry is
    // invoked and the answer is true; without a match the window's
    // NotifyParent runs and the answer is false.
    bool Dispatch(CGUICmdTarget& window, const tvk::CString& controlName, int eventCode, CGUICmdTarget* argument);
    // Invokes the first matching entry and answers whether there was one;
    // nothing is passed on, so a derived window whose own table has no entry
    // can hand the notification to its base class's OnNotify.
    bool InvokeFirstMatch(const tvk::CString& controlName, int eventCode, CGUICmdTarget* argument);

    // Destroys every entry; the table keeps its length with empty places.
    void DeleteEventHandlers();
    // Destroys every entry and forgets their places, so the table can be
    // filled again.
    void Clear() { handlers.clear(); }
    int GetCount() const { return int(handlers.size()); }

private:
    std::vector<std::unique_ptr<CGUIEventHandler>> handlers;
};
