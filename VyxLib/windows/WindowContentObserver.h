#pragma once
// What the game windows' content shows while game windows are built and
// driven: the control lookups report a placeholder made for a missing
// control and a name taken by a control of another kind, the localisation
// pack a text key its section lacks, and the checked formatter a localised
// format that does not match the values passed to it. The program installs
// no observer (the lookups stay silent, as they must for window files of
// older or poorer content); content tests install one, build every game
// window from the packed content and fail on any report. One observer at a
// time, installed after the main window (which installs the plain lookup of
// texts); main thread only.
#include <vector>

#include "VyxLib/database/CheckedFormat.h"

class CGUIWnd;

class WindowContentObserver {
public:
    // Becomes the installed observer (replacing any other) and sees every
    // lookup of a text in the localisation pack.
    WindowContentObserver();
    // Uninstalls itself when it still is the installed observer; the texts
    // are looked up without it again.
    virtual ~WindowContentObserver();
    WindowContentObserver(const WindowContentObserver&) = delete;
    WindowContentObserver& operator=(const WindowContentObserver&) = delete;

    // The installed observer, null when none.
    static WindowContentObserver* Get();

    // `window` had no descendant `name`; a hidden placeholder now has it.
    virtual void OnPlaceholder(const CGUIWnd& window, const char* name) = 0;
    // `window`'s control `name` is not of kind `kindName`.
    virtual void OnKindMismatch(const CGUIWnd& window, const char* name, const char* kindName) = 0;
    // The current language of the pack has no text `key` in `section`.
    virtual void OnMissingText(const char* section, const char* key) = 0;
    // The text `key` used as a format does not match `values`.
    virtual void OnFormatMismatch(const char* key, const tvk::CWString& format,
                                  const std::vector<db::SFormatValue>& values) = 0;
};
