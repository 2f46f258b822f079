// The input dialog from the game's window file over a running message loop:
// the target's text selected in the edit, Enter and Escape typed there, the
// buttons, the text written back, letters that stay the edit's, and a run
// without a target.
#include "jrxkit/gui/controls/GUIInputDlgWnd.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "jrxkit/core/app/StderrLog.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/tests/controls/DialogFixture.h"
#include "tvk/vfs/VirtualFileSystem.h"

using namespace guitest;

namespace {

// Keeps what is written or printed to it.
class CRecordingLog : public CStderrLog {
public:
    int Write(const char* line) override
    {
        text += line;
        return 0;
    }
    int Printf(const char* format, ...) override
    {
        char line[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof(line), format, args);
        va_end(args);
        text += line;
        return 0;
    }
    std::string text;
};

// The game's window file, copied where the dialog opens it; a test may put
// another text there or take it away.
class CInputDialogFile {
public:
    CInputDialogFile() : previous(tvk::GetGlobalFileSystem())
    {
        std::filesystem::create_directories(Path().parent_path());
        std::filesystem::copy_file(VYX_INPUT_DIALOG_FILE, Path(), std::filesystem::copy_options::overwrite_existing);
        tvk::SetGlobalFileSystem(&folder);
    }
    ~CInputDialogFile()
    {
        tvk::SetGlobalFileSystem(previous);
        std::error_code ignored;
        std::filesystem::remove_all("Interface", ignored);
    }
    CInputDialogFile(const CInputDialogFile&) = delete;
    CInputDialogFile& operator=(const CInputDialogFile&) = delete;

    // Null removes the file.
    void Replace(const char* text)
    {
        std::filesystem::remove(Path());
        if (text) std::ofstream(Path()) << text;
    }

private:
    static std::filesystem::path Path() { return CGUIInputDlgWnd::kFileName; }

    tvk::CVirtualFileSystem folder;
    tvk::CVirtualFileSystem* previous;
};

class InputDialogTest : public DialogFixture {
protected:
    InputDialogTest()
    {
        dialog = new CGUIInputDlgWnd(CGUIInputDlgWnd::kFileName, &desktop);
        gui.RegisterWindow(dialog);
    }
    int Run(tvk::CString* target, int buttons = 4 | 2)
    {
        return dialog->DoModal(buttons, 100, 100, tvk::CMLString("Name"), tvk::CMLString("Enter a name"), target);
    }
    void Type(const std::string& text)
    {
        for (const char c : text) Key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : 0, char16_t(c));
    }
    // The middle of the named child, absolute.
    void ClickOn(const char* name)
    {
        const auto* child = dynamic_cast<const CGUIWnd*>(dialog->FindChild(name));
        ASSERT_NE(child, nullptr) << name;
        ClickAt(child->GetAbsoluteX() + child->GetWidth() / 2, child->GetAbsoluteY() + child->GetHeight() / 2);
    }

    CInputDialogFile file;
    CGUIInputDlgWnd* dialog = nullptr;  // the manager's
};

}  // namespace

TEST_F(InputDialogTest, TheWindowFileHasItsParts)
{
    ASSERT_NE(dialog->GetEditBox(), nullptr);
    EXPECT_NE(dialog->FindChild("ButtonConfirm"), nullptr);
    EXPECT_NE(dialog->FindChild("ButtonCancel"), nullptr);
    EXPECT_TRUE(dialog->IsMovable()) << "dragged by its caption";
    EXPECT_TRUE(dialog->IsHidden());
}

TEST_F(InputDialogTest, TypedEnterConfirmsAndTheTextIsWrittenBack)
{
    tvk::CString target("abc");
    CGUIEdit* edit = dialog->GetEditBox();
    bool selectedAll = false;
    Script({[&] { selectedAll = edit->GetSelectionStart() == 0 && edit->GetSelectionEnd() == 3; }, [&] { Type("x"); },
            [&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(Run(&target), 4);
    EXPECT_TRUE(selectedAll) << "opens with the whole text selected";
    EXPECT_STREQ(target.CStr(), "x");
    EXPECT_TRUE(dialog->IsHidden());
}

TEST_F(InputDialogTest, EscapeCancelsAndStillWrites)
{
    tvk::CString target("abc");
    Script({[&] { Key(plat::VK_END); }, [&] { Type("d"); }, [&] { Key(plat::VK_ESCAPE, 27); }});
    EXPECT_EQ(Run(&target), 2);
    EXPECT_STREQ(target.CStr(), "abcd");
}

TEST_F(InputDialogTest, LettersStayTheEditsAndButtonsEndTheDialog)
{
    struct Case {
        const char* button;
        int result;
    };
    for (const Case c : {Case{"ButtonConfirm", 4}, Case{"ButtonCancel", 2}}) {
        SCOPED_TRACE(c.button);
        tvk::CString target("");
        // Y, N, A, R and F would be dialog keys; Yes and the others are not
        // even shown, whatever the caller asks.
        Script({[&] { Type("ynarf"); }, [&] { ClickOn(c.button); }});
        EXPECT_EQ(Run(&target, 8 | 16 | 32 | 256), c.result);
        EXPECT_STREQ(target.CStr(), "ynarf");
    }
}

TEST_F(InputDialogTest, ARunWithoutATargetWritesNothing)
{
    Script({[&] { Type("lost"); }, [&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(Run(nullptr), 4);
    // The next run starts from its own target again.
    tvk::CString target("kept");
    Script({[&] { Key(plat::VK_ESCAPE, 27); }});
    EXPECT_EQ(Run(&target), 2);
    EXPECT_STREQ(target.CStr(), "kept");
}

TEST_F(InputDialogTest, TheDesktopInputBoxEditsItsTextInTheManagersInputDialog)
{
    // No default dialogs made yet: the box still gets its own slot.
    std::u16string input = u"abc";
    Script({[&] { Type("x"); }, [&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(desktop.InputBox(u"Name?", u"Input", input), 4);
    EXPECT_EQ(input, u"x");
    EXPECT_TRUE(gui.GetDialog(CGUIWndManager::kInputDialog)->IsClass("CGUIInputDlgWnd"));

    // Cancelled, the typed text still comes back; the result tells.
    Script({[&] { Key(plat::VK_END); }, [&] { Type("y"); }, [&] { Key(plat::VK_ESCAPE, 27); }});
    EXPECT_EQ(desktop.InputBox(u"Name?", u"Input", input), 2);
    EXPECT_EQ(input, u"xy");

    // A text left as it was keeps the units one byte cannot hold.
    input = u"5\u20ac";
    Script({[&] { Key(plat::VK_RETURN, u'\r'); }});
    EXPECT_EQ(desktop.InputBox(u"Price?", u"Input", input), 4);
    EXPECT_EQ(input, u"5\u20ac");
}

TEST_F(InputDialogTest, AFileThatCannotServeLeavesThePlainDialogAndALogLine)
{
    CRecordingLog log;
    const tvk::LogFacility facility(&log, nullptr, "test", nullptr);  // makes a failed open fatal
    struct SCase {
        const char* what;
        const char* text;  // null: no file
    };
    const SCase cases[] = {
        {"no file", nullptr},
        {"no edit", R"(WINDOW "W" CONTROLS BUTTON "ButtonConfirm" END_OF_GUI_COMPONENT "ButtonConfirm"
            BUTTON "ButtonCancel" END_OF_GUI_COMPONENT "ButtonCancel" END_OF_CONTROLS END_OF_GUI_COMPONENT "W")"},
        {"no cancel button", R"(WINDOW "W" CONTROLS EDIT "EditBox" END_OF_GUI_COMPONENT "EditBox"
            BUTTON "ButtonConfirm" END_OF_GUI_COMPONENT "ButtonConfirm" END_OF_CONTROLS END_OF_GUI_COMPONENT "W")"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        file.Replace(c.text);
        log.text.clear();
        const std::unique_ptr<CGUIDialogWnd> plain(gui.CreateDialog(CGUIWndManager::kInputDialog));
        EXPECT_TRUE(plain->IsClass("CGUIDialogWnd"));
        EXPECT_NE(plain->FindChild("ButtonCancel"), nullptr) << "the built-in dialog, closable";
        EXPECT_NE(log.text.find(CGUIInputDlgWnd::kFileName), std::string::npos) << log.text;
        EXPECT_NE(log.text.find("plain dialog"), std::string::npos) << log.text;
    }

    // The box over the stand-in still closes and keeps its text.
    std::u16string input = u"name";
    Script({[&] { Type("q"); }, [&] { Key(plat::VK_ESCAPE, 27); }});
    EXPECT_EQ(desktop.InputBox(u"Name?", u"Input", input), 2);
    EXPECT_EQ(input, u"name");
}
