#pragma once
// The display modes the options window offers: those the display reports
// with at least 800 x 600 pixels and 16 or 32 bits a pixel, in the
// display's order; a mode whose rate the display does not report has the
// rate 0. A display that lists none offers the desktop's current mode. The display is asked through a source (the
// platform's enumeration; tests give their own lists).
#include <functional>
#include <vector>

#include "platform/window/Window.h"

struct SDisplayModeRecord {
    int number = 0;  // the display's index of the mode; -1 for the desktop's
    int width = 0;
    int height = 0;
    int refreshRate = 0;     // Hz; 0 when the display does not say
    bool trueColor = false;  // 32 bits a pixel, else 16
};

class CDisplayModeList {
public:
    // Answers the mode at `index` (0, 1, 2 ...) and false past the last;
    // index -1 is the desktop's current mode.
    using Source = std::function<bool(int index, plat::DisplayMode& mode)>;

    // The platform's enumeration of the first display.
    CDisplayModeList();
    explicit CDisplayModeList(Source source);

    // Asks the source for every mode and keeps those that qualify.
    void Enumerate();
    // The first mode of that depth, size and rate; else of that depth and
    // size; else mode 0 whatever its depth; -1 when there is no mode.
    int Choose(int width, int height, int refreshRate, bool trueColor) const;

    const std::vector<SDisplayModeRecord>& Modes() const { return modes; }
    // Null outside the list.
    const SDisplayModeRecord* Mode(int index) const;

private:
    Source source;
    std::vector<SDisplayModeRecord> modes;
};
