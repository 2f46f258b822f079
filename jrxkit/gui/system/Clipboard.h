#pragma once
// The clipboard text of the edit controls and the window manager. The
// functions below go through the installed IClipboard: the system's (the
// display's clipboard, one text format) unless a test installs another,
// such as the in-memory CMemoryClipboard. Main thread only.
#include <string>

#include "tvk/strings/String.h"
#include "tvk/strings/WString.h"

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // False when the clipboard cannot be opened (nothing changes).
    virtual bool SetText(const std::u16string& text) = 0;
    // False, with `text` empty, when the clipboard cannot be opened.
    virtual bool GetText(std::u16string& text) = 0;
};

// The display's clipboard (needs the platform's video subsystem).
class CSystemClipboard : public IClipboard {
public:
    bool SetText(const std::u16string& text) override;
    bool GetText(std::u16string& text) override;
};

// A clipboard held in memory; `available` false makes it fail to open.
class CMemoryClipboard : public IClipboard {
public:
    bool SetText(const std::u16string& value) override;
    bool GetText(std::u16string& value) override;

    std::u16string text;
    bool available = true;
};

// Installs the clipboard the functions below use (borrowed; null puts the
// system's back). Answers the one installed before.
IClipboard* SetClipboard(IClipboard* clipboard);

// Puts the text (up to its first zero unit) on the clipboard; false when the
// clipboard cannot be opened.
bool SetClipboardText(const tvk::CWString& text);
// Widens the 8-bit text byte by byte (each byte one unit, 0-255) and puts it
// on the clipboard.
bool SetClipboardText(const tvk::CString& text);
// The clipboard's text; empty when it holds none or cannot be opened.
tvk::CWString GetClipboardText();
