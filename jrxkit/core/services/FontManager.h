#pragma once
// Stand-in for the GUI toolkit's font manager until the GUI toolkit exists:
// what the desktop window creates, registers, reports and deletes. It holds
// no fonts. The GUI toolkit replaces this file; the desktop window does not
// change. Main thread only.
#include <cstdint>

class CMemoryStats;

class FontManager {
public:
    FontManager();
    // Stops being the current font manager when it is.
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Makes this the font manager that text drawing uses.
    void Register();
    // The registered font manager, null when none is.
    static FontManager* GetCurrent();

    // "FontManager" with the manager's own size.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;
};
