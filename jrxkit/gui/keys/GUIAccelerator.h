#pragma once
// CGUIAccelerator: a keyboard shortcut a window registered with the GUI
// window manager: a key with an exact modifier mask (Alt 1, Ctrl 2, Shift 4,
// Windows 8) that calls a handler of the window when pressed, whichever
// window has the focus. The manager keeps the records in registration
// order, counts the matches of each unhandled key press and fires the only
// match (two or more take the key and fire nothing). Main thread only.
#include <functional>

class CGUICmdTarget;

class CGUIAccelerator {
public:
    using Handler = std::function<void(CGUICmdTarget* window)>;

    // `window` is borrowed: it outlives the record (its destructor removes
    // its shortcuts).
    CGUIAccelerator(int id, int key, int modifiers, CGUICmdTarget* window, Handler handler, bool fireWhenDisabled);

    // False while the window is hidden; else key and mask both equal.
    bool Matches(int key, int modifiers) const;
    // Calls the handler unless the window is hidden, or disabled while the
    // record may not fire for a disabled window.
    void Fire() const;
    // Tells the window to forget the id (the record is being removed).
    void NotifyRemoval() const;

    int GetId() const { return id; }
    int GetKey() const { return key; }
    int GetModifiers() const { return modifiers; }
    CGUICmdTarget* GetWindow() const { return window; }
    bool FiresWhenDisabled() const { return fireWhenDisabled; }

private:
    Handler handler;
    CGUICmdTarget* window;
    int id;
    int key;
    int modifiers;
    bool fireWhenDisabled;
};
