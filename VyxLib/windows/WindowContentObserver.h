#pragma once
// What the control lookups notice about a window file while game windows
// are built: a placeholder made for a missing control and a name taken by a
// control of another kind. The program installs no observer (the lookups
// stay silent, as they must for window files of older or poorer content);
// content tests install one, build every game window from the packed
// content and fail on any report. One observer at a time; main thread only.
class CGUIWnd;

class WindowContentObserver {
public:
    // Becomes the installed observer (replacing any other).
    WindowContentObserver();
    // Uninstalls itself when it still is the installed observer.
    virtual ~WindowContentObserver();
    WindowContentObserver(const WindowContentObserver&) = delete;
    WindowContentObserver& operator=(const WindowContentObserver&) = delete;

    // The installed observer, null when none.
    static WindowContentObserver* Get();

    // `window` had no descendant `name`; a hidden placeholder now has it.
    virtual void OnPlaceholder(const CGUIWnd& window, const char* name) = 0;
    // `window`'s control `name` is not of kind `kindName`.
    virtual void OnKindMismatch(const CGUIWnd& window, const char* name, const char* kindName) = 0;
};
