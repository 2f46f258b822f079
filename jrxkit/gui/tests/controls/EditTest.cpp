// Edits driven by scripted keys, characters and clicks through the desktop
// window: selection and caret keys, typing and overwrite, the clipboard keys
// on an in-memory clipboard, what the parent hears, auto enter and the
// "_Cursor" child; then the float edit's number filter and value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIFloatEdit.h"
#include "jrxkit/gui/system/Clipboard.h"
#include "jrxkit/gui/tests/CollectFixture.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/SystemColors.h"

namespace {

using namespace plat;

tvk::CMLString WideEditText(const char* text)
{
    tvk::CMLString result(text);
    result.WidenPlain();
    return result;
}

class EditTest : public guitest::ControlFixture {
protected:
    EditTest() { previousClipboard = SetClipboard(&clipboard); }
    ~EditTest() override { SetClipboard(previousClipboard); }

    // An edit at (10, y) in the window, 200 x 20, holding `text` (null: as
    // loaded).
    template <class T = CGUIEdit>
    T* Add(const char* text, const char* name = "Edit", int y = 10)
    {
        auto* edit = new T(window);
        edit->SetName(name);
        edit->SetRect(10, y, 200, 20);
        window->AddChild(edit, true);
        if (text) edit->SetCaption(WideEditText(text), false);
        return edit;
    }
    void Activate(CGUIEdit* edit) { window->SetActiveChild(edit, true); }

    // A key with the character it types (0: none), as the desktop gets it.
    void Key(int key, int character = 0) { desktop.OnKeyDown(WPARAM(character) << 16 | WPARAM(key), 1, 0); }
    void Type(const std::string& text)
    {
        for (const char c : text) Key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : 0, c);
    }
    void Hold(int key) { desktop.OnKeyDown(WPARAM(key), 1, 0); }
    void Let(int key) { desktop.OnKeyUp(WPARAM(key)); }
    // Key with a modifier held.
    void With(int modifier, int key, int character = 0)
    {
        Hold(modifier);
        Key(key, character);
        Let(modifier);
    }
    static std::string Text(const CGUIEdit& edit)
    {
        const std::u16string wide = edit.GetWideText();
        return std::string(wide.begin(), wide.end());
    }
    static std::string Clip(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    std::vector<int> TakeCodes()
    {
        std::vector<int> codes = window->Codes();
        window->notes.clear();
        return codes;
    }

    CMemoryClipboard clipboard;
    IClipboard* previousClipboard = nullptr;
};

TEST_F(EditTest, ActivationSelectsAllAndTheNextPressIsIgnored)
{
    CGUIEdit* edit = Add("abc");
    ClickAt(150, 120);
    ASSERT_TRUE(edit->IsActive());
    EXPECT_EQ(edit->GetSelectionAnchor(), 0);
    EXPECT_EQ(edit->GetCaretIndex(), 3);
    EXPECT_EQ(edit->GetText().GetCaret(), 0) << "the drawn caret starts at 0";
    EXPECT_FALSE(edit->IsSelectAllPending()) << "the activating click's release kept the selection";

    // The press after that places the caret (no fonts here: index 0).
    Wait(600);
    ClickAt(150, 120);
    EXPECT_FALSE(edit->HasSelection());
    EXPECT_EQ(edit->GetText().GetCaret(), 0);

    // A double press selects all again without a double-click code.
    PressAt(150, 120);
    EXPECT_TRUE(edit->HasSelection());
    EXPECT_TRUE(edit->IsSelectAllPending());
    Release();
    EXPECT_EQ(edit->GetSelectionEnd() - edit->GetSelectionStart(), 3);
}

TEST_F(EditTest, CaretKeysMoveAndShiftSelects)
{
    CGUIEdit* edit = Add("abcd");
    Activate(edit);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_FALSE(edit->HasSelection()) << "activation's selection collapses at the caret";
    EXPECT_EQ(edit->GetText().GetCaret(), 2);

    With(VK_SHIFT, VK_END);
    EXPECT_EQ(edit->GetSelectionStart(), 2);
    EXPECT_EQ(edit->GetSelectionEnd(), 4);
    Key(VK_LEFT);
    EXPECT_FALSE(edit->HasSelection());
    EXPECT_EQ(edit->GetText().GetCaret(), 3) << "one left of the end";

    Hold(VK_SHIFT);
    Key(VK_HOME);
    Key(VK_RIGHT);
    Let(VK_SHIFT);
    EXPECT_EQ(edit->GetSelectionAnchor(), 3);
    EXPECT_EQ(edit->GetCaretIndex(), 1);

    // Without selection the anchor follows the caret whatever is held.
    edit->SetSelectionAllowed(false);
    With(VK_SHIFT, VK_RIGHT);
    With(VK_SHIFT, VK_END);
    EXPECT_FALSE(edit->HasSelection());
    PressAt(150, 120);
    Release();
    PressAt(150, 120);
    EXPECT_FALSE(edit->HasSelection()) << "nor by a double press";
    Release();
}

TEST_F(EditTest, TypingBackspaceDeleteAndOverwrite)
{
    struct Case {
        const char* name;
        bool overwriteAllowed;
        std::vector<int> keys;  // after activation; Insert toggles the mode
        std::string typed;
        const char* expected;
    };
    const Case cases[] = {
        {"typing replaces the selection", true, {}, "xy", "xy"},
        {"overwrite", true, {VK_HOME, VK_RIGHT, VK_INSERT}, "x", "axc"},
        {"overwrite not allowed", false, {VK_HOME, VK_RIGHT, VK_INSERT}, "x", "axbc"},
        {"delete at the caret", true, {VK_HOME, VK_DELETE}, "", "bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGUIEdit* edit = Add("abc");
        edit->SetOverwriteAllowed(c.overwriteAllowed);
        Activate(edit);
        for (const int key : c.keys) Key(key);
        Type(c.typed);
        EXPECT_EQ(Text(*edit), c.expected);
        EXPECT_EQ(edit->IsOverwriteMode(), c.keys.size() == 3);
        window->DeleteChildren();
    }

    CGUIEdit* edit = Add("abcd");
    Activate(edit);
    Key(VK_END);
    With(VK_SHIFT, VK_LEFT);
    With(VK_SHIFT, VK_LEFT);
    Key(VK_BACK, 8);
    EXPECT_EQ(Text(*edit), "ab");
    Key(VK_BACK, 8);
    EXPECT_EQ(Text(*edit), "a");
    EXPECT_TRUE(edit->IsChanged());
}

TEST_F(EditTest, ClipboardKeys)
{
    struct Case {
        const char* name;
        int modifier;
        int key;
        int character;
        const char* text;  // after the key; "abcd" with "bc" selected before
        const char* clip;  // "zz" before
    };
    const Case cases[] = {
        {"Shift+Delete cuts", VK_SHIFT, VK_DELETE, 0, "ad", "bc"},
        {"Ctrl+Insert copies", VK_CONTROL, VK_INSERT, 0, "abcd", "bc"},
        {"Shift+Insert pastes", VK_SHIFT, VK_INSERT, 0, "azzd", "zz"},
        {"Ctrl+C copies", VK_CONTROL, 'C', 3, "abcd", "bc"},
        {"Ctrl+X cuts", VK_CONTROL, 'X', 24, "ad", "bc"},
        {"Ctrl+V pastes", VK_CONTROL, 'V', 22, "azzd", "zz"},
        {"Delete alone does not copy", 0, VK_DELETE, 0, "ad", "zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGUIEdit* edit = Add("abcd");
        Activate(edit);
        Key(VK_HOME);
        Key(VK_RIGHT);
        With(VK_SHIFT, VK_RIGHT);
        With(VK_SHIFT, VK_RIGHT);
        clipboard.text = u"zz";
        if (c.modifier)
            With(c.modifier, c.key, c.character);
        else
            Key(c.key, c.character);
        EXPECT_EQ(Text(*edit), c.text);
        EXPECT_EQ(Clip(clipboard.text), c.clip);
        window->DeleteChildren();
    }

    // A clipboard that cannot be opened pastes nothing, the selection still
    // goes.
    CGUIEdit* edit = Add("abc");
    Activate(edit);
    clipboard.available = false;
    With(VK_CONTROL, 'V', 22);
    EXPECT_EQ(Text(*edit), "");
}

TEST_F(EditTest, ParentHearsKeysAndCharacters)
{
    struct Case {
        int key;
        int character;
        std::vector<int> codes;
        bool handled;
    };
    const Case cases[] = {
        {VK_RETURN, 13, {12, 3}, true}, {VK_ESCAPE, 27, {13, 3}, true}, {VK_UP, 0, {14}, true},
        {VK_DOWN, 0, {15}, true},       {VK_TAB, 9, {}, false},         {0, '#', {}, false},
        {VK_RETURN, 10, {3}, true},     {'Q', 'q', {3}, true},
    };
    CGUIEdit* edit = Add("abc");
    edit->SetRefusedCharacters(u"#");
    Activate(edit);
    TakeCodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string before = Text(*edit);
        Key(c.key, c.character);
        EXPECT_EQ(TakeCodes(), c.codes);
        if (c.character) {
            EXPECT_EQ(edit->OnChar(c.character, 0) == 0, c.handled);
        }
        TakeCodes();
        if (!c.handled) {
            EXPECT_EQ(Text(*edit), before);
        }
    }
}

TEST_F(EditTest, AutoEnterSendsEnterOnceAfterAChange)
{
    CGUIEdit* edit = Add("abc");
    edit->SetAutoEnter(true);
    CGUIEdit* other = Add("", "Other", 50);
    ClickAt(150, 120);
    Type("x");
    TakeCodes();
    ClickAt(150, 160);
    ASSERT_TRUE(other->IsActive());
    EXPECT_EQ(TakeCodes(), std::vector<int>{12});
    ClickAt(150, 120);
    ClickAt(150, 160);
    EXPECT_TRUE(TakeCodes().empty()) << "leaving without typing";
}

TEST_F(EditTest, CursorChildFollowsTheCaret)
{
    SKIP_WITHOUT_MONO();
    richtext_test::Fonts fonts;
    for (const bool followTop : {true, false}) {
        SCOPED_TRACE(followTop);
        auto* edit = new CGUIEdit(window);
        edit->SetName("Edit");
        edit->SetRect(10, 10, 200, 20);
        edit->SetCaretFollowsTextTop(followTop);
        edit->GetText().SetFontManager(fonts.renderer->GetFontManager());
        edit->SetTextPos(4, 3);
        auto* cursor = new CGUIControl(edit);
        cursor->SetName("_Cursor");
        cursor->SetRect(0, 7, 2, 12);
        edit->AddChild(cursor, false);
        window->AddChild(edit, true);
        edit->SetCaption(WideEditText("abc"), false);
        EXPECT_EQ(edit->GetCaretControl(), cursor);
        EXPECT_TRUE(cursor->IsHidden()) << "inactive";
        EXPECT_EQ(edit->GetCursorTimer(), -1) << "no drawn caret, no timer";

        Activate(edit);
        EXPECT_FALSE(cursor->IsHidden());
        Key(VK_END);
        EXPECT_EQ(cursor->GetPosX(), 4 + edit->GetText().GetCaretX());
        EXPECT_GT(edit->GetText().GetCaretX(), 0);
        EXPECT_EQ(cursor->GetPosY(), followTop ? 3 : 7);
        edit->Deactivate(true);
        EXPECT_TRUE(cursor->IsHidden());
        window->DeleteChildren();
    }
}

TEST_F(EditTest, DrawnCaretBlinksAndShowsAfterEveryMove)
{
    CGUIEdit* edit = Add("abc");
    ASSERT_NE(edit->GetCursorTimer(), -1);
    Activate(edit);
    Wait(540);
    EXPECT_FALSE(edit->IsCaretBlinkOn());
    Wait(300);
    Key(VK_RIGHT);
    EXPECT_TRUE(edit->IsCaretBlinkOn());
    Wait(300);
    EXPECT_TRUE(edit->IsCaretBlinkOn()) << "the move restarted the period";
    Wait(250);
    EXPECT_FALSE(edit->IsCaretBlinkOn());
    edit->Deactivate(true);
    Wait(1100);
    EXPECT_FALSE(edit->IsCaretBlinkOn()) << "stopped while inactive";
}

TEST_F(EditTest, LookIsASunkenFieldWithSelectionAndCaret)
{
    using guitest::SystemColour;
    CGUIEdit* edit = Add("abc");
    edit->SetTextPos(4, 3);
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        if (active) Activate(edit);
        jrx::Canvas actual, expected;
        edit->BuildFallbackLook(actual);
        expected.SetColor(SystemColour(COLOR_WINDOW));
        expected.AddQuad({2, 2, 0}, {198, 2, 0}, {198, 18, 0}, {2, 18, 0});
        expected.AddFrame(0, 199, 0, 19, 0, SystemColour(COLOR_BTNSHADOW), SystemColour(COLOR_BTNHIGHLIGHT));
        expected.AddFrame(1, 198, 1, 18, 0, SystemColour(COLOR_3DDKSHADOW), SystemColour(COLOR_3DLIGHT));
        if (active) {
            // No fonts here: the selection and the caret have no width.
            expected.SetColor({100.0f / 255.0f, 100.0f / 255.0f, 1.0f});
            expected.AddQuad({4, 2, 0}, {4, 2, 0}, {4, 18, 0}, {4, 18, 0});
            expected.SetColor({0, 0, 0});
            expected.AddQuad({4, 3, 1.5f}, {6, 3, 1.5f}, {6, 3, 1.5f}, {4, 3, 1.5f});
        }
        guitest::ExpectSameCanvas(actual, expected);
    }
}

class FloatEditTest : public EditTest {};

TEST_F(FloatEditTest, NumbersAreFilteredParsedAndClamped)
{
    struct Case {
        const char* typed;
        float value;
        const char* shown;  // after losing the focus
    };
    const Case cases[] = {
        {"1,5", 1.5f, "1.50"}, {"2e3", 23.0f, "23.00"}, {"1234567", 999999.0f, "999999.00"}, {"-", 7.0f, "7.00"},
        {".", 7.0f, "7.00"},   {"", 7.0f, "7.00"},      {"-2.25", -2.25f, "-2.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* edit = Add<CGUIFloatEdit>(nullptr);
        edit->SetValue(7.0f);
        edit->FormatValue();
        Activate(edit);
        Key(VK_BACK, 8);  // the selected text goes
        Type(c.typed);
        window->SetActiveChild(Add("", "Other", 50), true);
        EXPECT_FLOAT_EQ(edit->GetValue(), c.value);
        EXPECT_EQ(Text(*edit), c.shown);
        window->DeleteChildren();
    }
}

TEST_F(FloatEditTest, EnterEscapeLineFeedAndFormat)
{
    auto* edit = Add<CGUIFloatEdit>(nullptr);
    EXPECT_EQ(Text(*edit), "0.00") << "shown once loaded";
    Activate(edit);
    Type("12");
    TakeCodes();
    Key(VK_RETURN, 13);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{12, 3}));
    EXPECT_FLOAT_EQ(edit->GetValue(), 0.0f) << "Enter alone does not parse";
    EXPECT_TRUE(edit->IsEdited());
    Key(VK_ESCAPE, 27);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{13, 3}));
    EXPECT_EQ(Text(*edit), "0.00");
    EXPECT_FALSE(edit->IsEdited());

    Key(VK_END);
    With(VK_SHIFT, VK_HOME);
    Type("0.5");
    TakeCodes();
    With(VK_CONTROL, VK_RETURN, 10);
    EXPECT_FLOAT_EQ(edit->GetValue(), 0.5f);
    EXPECT_EQ(Text(*edit), "0.50");
    clipboard.text = u"9";
    With(VK_CONTROL, 'V', 22);
    EXPECT_EQ(Text(*edit), "0.50") << "Ctrl+V is no number character";
    EXPECT_EQ(TakeCodes(), std::vector<int>{3}) << "only the line feed's 3";

    // Shift+Insert still pastes; a text that reads as not-a-number keeps the
    // value.
    clipboard.text = u"nan";
    Key(VK_END);
    With(VK_SHIFT, VK_HOME);
    With(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(*edit), "nan");
    With(VK_CONTROL, VK_RETURN, 10);
    EXPECT_FLOAT_EQ(edit->GetValue(), 0.5f);
    EXPECT_EQ(Text(*edit), "0.50");

    edit->SetFieldWidth(8);
    edit->SetDecimals(3);
    edit->SetValue(2.5f);
    edit->FormatValue();
    EXPECT_EQ(Text(*edit), "   2.500");
}

}  // namespace

namespace {

TEST(EditFile, PropertiesAreReadAndWrittenBack)
{
    const guitest::SLoaded loaded(
        "EDIT \"Plain\" PROPERTIES WIDTH 100 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Plain\" "
        "EDIT \"Set\" PROPERTIES WIDTH 100 HEIGHT 20 ALLOW_SELECTION FALSE ALLOW_OVERWRITE FALSE ALLOW_AUTOENTER TRUE "
        "AUTO_CURSOR_POS_Y FALSE END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Set\" "
        "FLOAT_EDIT \"Number\" PROPERTIES WIDTH 100 HEIGHT 20 ALLOW_AUTOENTER TRUE END_OF_PROPERTIES "
        "END_OF_GUI_COMPONENT \"Number\"");
    ASSERT_EQ(loaded.result, 0);
    const auto* plain = loaded.Get<CGUIEdit>("Plain");
    const auto* set = loaded.Get<CGUIEdit>("Set");
    const auto* number = loaded.Get<CGUIFloatEdit>("Number");
    ASSERT_TRUE(plain && set && number);
    EXPECT_TRUE(plain->IsSelectionAllowed() && plain->IsOverwriteAllowed() && !plain->IsAutoEnter() &&
                plain->GetCaretFollowsTextTop());
    EXPECT_FALSE(set->IsSelectionAllowed() || set->IsOverwriteAllowed() || set->GetCaretFollowsTextTop());
    EXPECT_TRUE(set->IsAutoEnter());
    EXPECT_TRUE(number->IsAutoEnter());

    const std::string written = loaded.window->WriteToString().CStr();
    EXPECT_NE(written.find("EDIT \"Plain\""), std::string::npos) << written;
    std::string tokens;
    for (const char c : written)
        if (c > ' ') tokens += c;
    EXPECT_NE(tokens.find("ALLOW_OVERWRITEFALSEALLOW_SELECTIONFALSEALLOW_AUTOENTERTRUEAUTO_CURSOR_POS_YFALSE"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("FLOAT_EDIT \"Number\""), std::string::npos) << written;
    EXPECT_EQ(written.find("AUTO_CURSOR_POS_Y TRUE"), std::string::npos) << "written only when off";

    const guitest::SLoaded again(
        written.substr(written.find("CONTROLS") + 8, written.rfind("END_OF_CONTROLS") - written.find("CONTROLS") - 8));
    ASSERT_EQ(again.result, 0);
    EXPECT_EQ(again.window->WriteToString().CStr(), written);
}

}  // namespace

namespace {

TEST(EditText, AScrolledTextCollectsOnlyItsVisiblePart)
{
    SKIP_WITHOUT_MONO();
    richtext_test::Fonts fonts;
    guitest::SGlyphScope glyphs;
    CGUIWnd window(nullptr);
    window.SetRect(0, 0, 300, 100);
    auto* edit = new CGUIEdit(&window);
    window.AddChild(edit, true);
    edit->SetRect(10, 10, 200, 20);
    CGUIText& text = edit->GetText();
    text.SetFontManager(fonts.renderer->GetFontManager());
    text.SetFont(fonts.Font("Mono"));
    text.SetWidthLimit(4 * fonts.Face("Mono").GetTextWidthRange(u"a", 0, 1));
    text.SetScrollable(true);
    edit->SetCaption(WideEditText("abcdefghij"), false);
    text.CaretToEnd();
    edit->RefreshCaption();
    window.UpdateGraphicsTree();
    const int shown = int(text.GetDisplayedText().GetWide().GetLength());
    EXPECT_LT(shown, 10);
    EXPECT_GT(shown, 0);
    int glyphVertices = 0;
    for (const SGUIMesh& mesh : window.GetRootData()->meshes) glyphVertices += mesh.vertexCount;
    EXPECT_EQ(glyphVertices, 4 * shown) << "one quad per visible character";
}

}  // namespace
