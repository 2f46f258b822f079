#pragma once
// The system console from the game's window file over a window manager on a
// hand-stepped clock: the manager's console window, its terminal, typed
// keys through the desktop window and the lines of a list box.
#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace guitest {

inline tvk::CMLString Wide(const std::string& text)
{
    tvk::CMLString result(text.c_str());
    result.WidenPlain();
    return result;
}

// The captions of the list's items, narrowed.
inline std::vector<std::string> Lines(const CGUIListBox* list)
{
    std::vector<std::string> lines;
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        tvk::CString line;
        list->GetItem(i)->GetCaption().GetWideAsNarrow(line);
        lines.push_back(line.CStr());
    }
    return lines;
}

class ConsoleFixture : public ControlFixture {
protected:
    ConsoleFixture() : previousFiles(tvk::GetGlobalFileSystem())
    {
        tvk::SetGlobalFileSystem(&files);
        console = new CGUIApplicationConsoleWnd(VYX_CONSOLE_FILE, &desktop);
        gui.SetConsoleWindow(console);
        terminal = console->GetTerminal();
    }
    ~ConsoleFixture() override { tvk::SetGlobalFileSystem(previousFiles); }

    // A key with the character it types (0: none), as the desktop gets it.
    void Key(int key, int character = 0) { desktop.OnKeyDown(plat::WPARAM(character) << 16 | plat::WPARAM(key), 1, 0); }
    void Type(const std::string& text)
    {
        for (const char c : text) Key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : 0, static_cast<unsigned char>(c));
    }
    void Enter(const std::string& text)
    {
        Type(text);
        Key(plat::VK_RETURN, '\r');
    }
    void OpenConsole()
    {
        config.AddOrSetBool("enable_system_console", true);
        Key(kConsoleKey);
        // Showing drops the input queued before it, up to the marker.
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    std::string EntryText() const
    {
        tvk::CString text;
        terminal->GetEditLine()->GetCaption().GetWideAsNarrow(text);
        return text.CStr();
    }
    std::vector<std::string> LogLines() const { return Lines(terminal->GetMessageLog()); }

    static constexpr int kConsoleKey = 192;
    tvk::CVirtualFileSystem files;
    tvk::CVirtualFileSystem* previousFiles;
    CGUIApplicationConsoleWnd* console = nullptr;  // the manager's
    CGUITerminal* terminal = nullptr;
};

}  // namespace guitest
