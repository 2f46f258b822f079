// WindowWindowFile files: the frame, the window properties, control types, the MODEL
// and TEXT blocks, reading back what was written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/DefaultDialogText.h"
#include "jrxkit/gui/file/GUIControlFactory.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/tests/GUITestTree.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/tests/WindowFileText.h"

namespace {

// Stands in for the button class of the controls library.
class CTestButton : public CGUIControl {
public:
    using CGUIControl::CGUIControl;
    // The written keyword has to be the one the factory is registered under, or the reader could
    // not create the button again.
    void WriteTypeKeyword(jrx::CSaveStream& stream) override { stream.WriteKeyword(gkBUTTON); }
    // Copies through the derived type, so a clone still writes the button keyword.
    CGUIControl* Clone() const override { return new CTestButton(*this); }
};

// Has the shape SetGUIControlFactory expects: it returns a new control for the given parent.
CGUIControl* MakeButton(CGUIWnd* parent) { return new CTestButton(parent); }

using guitest::Component;

// Most tests need only the properties or the controls to vary, so the frame and the name W are
// fixed here.
std::string WindowWindowFile(const std::string& properties, const std::string& controls = "")
{
    return Component("WINDOW", "W", properties, controls);
}

// Registers a button class for each test and loads window texts below a shared desktop. Tests may
// replace the factory themselves, since SetUp puts it back before the next one.
class WindowFile : public ::testing::Test {
protected:
    void SetUp() override { SetGUIControlFactory(gkBUTTON, MakeButton); }
    // The factory table is global to the process, so an entry left here would reach tests that
    // expect no button class.
    void TearDown() override { SetGUIControlFactory(gkBUTTON, nullptr); }

    // Returns the window even when the read fails, so that a test can look at what was kept up to
    // the error.
    std::unique_ptr<CGUIWnd> Load(const std::string& text, int& result)
    {
        auto window = std::make_unique<CGUIWnd>(&tree.desktop);
        result = window->LoadFromString(text.c_str());
        return window;
    }
    // For texts that must load. A failed expectation is recorded with the text, and the window is
    // still returned.
    std::unique_ptr<CGUIWnd> Load(const std::string& text)
    {
        int result = 0;
        auto window = Load(text, result);
        EXPECT_EQ(result, 0) << text;
        return window;
    }
    // The cast is unchecked: the child at this index must exist and be a CGUIControl.
    static CGUIControl* Child(const CGUIWnd& window, int index)
    {
        return static_cast<CGUIControl*>(window.GetChild(index));
    }

    // Loaded windows have the desktop of this tree as parent. They are locals of the test bodies
    // and so are destroyed before this member.
    guitest::STree tree;
};

TEST_F(WindowFile, DefaultDialogLoadsAndReadsBackTheSame)
{
    auto dialog = Load(kGUIDefaultDialogText);
    EXPECT_STREQ(dialog->GetName().CStr(), "_JRX_DefaultDlgWnd");
    EXPECT_EQ(dialog->GetPosX(), 384);
    EXPECT_EQ(dialog->GetPosY(), 256);
    EXPECT_EQ(dialog->GetWidth(), 256);
    EXPECT_EQ(dialog->GetHeight(), 256);
    // 1 is the value that LOCALIZE FALSE sets; DISABLE_LOCALIZATIONS would give 2.
    EXPECT_EQ(dialog->GetNoLocalize(), 1);
    EXPECT_NEAR(dialog->GetClearColor()[0], 0.831373f, 1e-6f);
    EXPECT_NEAR(dialog->GetClearColor()[2], 0.784314f, 1e-6f);
    EXPECT_STREQ(dialog->GetText().GetCaption().CStr(), "---");
    EXPECT_EQ(dialog->GetText().GetY(), 40);
    // One label followed by seven buttons; the order in the file is the order of the children.
    ASSERT_EQ(dialog->GetChildCount(), 8);
    const CGUIControl* caption = Child(*dialog, 0);
    EXPECT_STREQ(caption->GetName().CStr(), "_Caption");
    EXPECT_EQ(caption->GetControlType(), CGUIControl::ctLabel);
    // The name alone does not dock a label. When it is written it becomes a CAPTION, though, so
    // the copy read back below differs in this respect.
    EXPECT_FALSE(caption->IsDocked()) << "only CAPTION docks";
    const CGUIText::SStateColor& white = caption->GetText().GetStateColor(0);
    EXPECT_EQ(white.flag, CGUIText::cfExplicit);
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    const char* buttons[] = {"ButtonAbort", "ButtonRetry",   "ButtonFail",  "ButtonYes",
                             "ButtonNo",    "ButtonConfirm", "ButtonCancel"};
    for (int i = 0; i < 7; ++i) {
        // The label holds index 0, so button i is child i + 1.
        EXPECT_STREQ(Child(*dialog, i + 1)->GetName().CStr(), buttons[i]);
        EXPECT_EQ(Child(*dialog, i + 1)->GetHeight(), 15);
    }
    EXPECT_EQ(Child(*dialog, 5)->GetText().GetBaseX(), 54);

    const std::string written = dialog->WriteToString().CStr();
    auto again = Load(written);
    // Compares two written texts rather than the source, because the writer uses its own order and
    // spacing. What it writes must come back unchanged after another read and write.
    EXPECT_EQ(again->WriteToString().CStr(), written);
    EXPECT_EQ(again->GetChildCount(), 8);
}

TEST_F(WindowFile, EveryCutOfAWrittenWindowFailsTheRead)
{
    const std::string written = Load(kGUIDefaultDialogText)->WriteToString().CStr();
    // Trailing blanks end no token: a cut among them still reads whole.
    const size_t end = written.find_last_not_of(" \t\r\n") + 1;
    for (size_t length = 0; length < end; ++length) {
        int result = 0;
        // The returned window is dropped at once; only the result counts. A plain expectation lets
        // the loop go on and report each cut that was wrongly accepted.
        Load(written.substr(0, length), result);
        EXPECT_NE(result, 0) << "cut at " << length << ": ..." << written.substr(length > 40 ? length - 40 : 0, 40);
    }
}

TEST_F(WindowFile, KeywordWithoutItsClassFailsAndKeepsWhatWasRead)
{
    // Takes away what SetUp registered, so the reader meets a BUTTON keyword it has no class for.
    SetGUIControlFactory(gkBUTTON, nullptr);
    int result = 0;
    auto dialog = Load(kGUIDefaultDialogText, result);
    EXPECT_EQ(result, -1);
    // Properties come before the controls in the text, so they are already applied when the button
    // fails.
    EXPECT_EQ(dialog->GetWidth(), 256);
    ASSERT_EQ(dialog->GetChildCount(), 1) << "the label was read before the first button";
}

// One window with every property, written back in the file order; the
// two ignored keywords are not written again.
TEST_F(WindowFile, GoldenTextOfEveryProperty)
{
    // The input is out of order on purpose, for example PRESSED before DEFAULT and CLEAR_COLOR
    // after the text block, to show that the writer's order does not depend on it. It also has one
    // colour value above 255.
    const std::string text = WindowWindowFile(
        "POSX 3 POSY 4 LAYER 2 WIDTH 120 HEIGHT 90 SELMANUAL SELPOSX 1 SELPOSY 2 SELWIDTH 50 SELHEIGHT 60 "
        "CLIPPING_POSX 5 CLIPPING_POSY 6 CLIPPING_WIDTH 70 CLIPPING_HEIGHT 80 CLIPPING_ENABLED ROOT_FOR_GRAPHICS "
        "NEVER_CLIP DISABLED HIDDEN CLEAR_OFF GENERATE_CODE MODEL INITIAL_SIZE 2 MODEL1 \"bar.mdl\" "
        "LEFT_RIGHT_ORIENTATION END_OF_MODEL TEXT \"Key\" POSX 7 POSY 8 ALPHA 0.5 TEXT_SHADED PRESSED DEFAULT "
        "END_OF_TEXT_SHADED TEXT_COLOR TEXT_COLOR_PRESSED 1 2 3 TEXT_COLOR_DEFAULT 4 5 6 TEXT_COLOR_SHADED 9 9 9 "
        "END_OF_TEXT_COLOR FONT \"Title\" HYPERTEXT SCROLLABLE INIT_COLORS_FROM_WIN END_OF_TEXT "
        "CLEAR_COLOR 0.5 0.25 1 COLOR_WINDOW 1 2 3 COLOR_3DDKSHADOW 260 0 255 TOOLTIP \"Tip\" "
        "LONG_TOOLTIP \"Long\" SOUND_MOUSE_OVER_GAINED \"over.wav\" SOUND_DROP \"drop.wav\" AUTO_RESIZE "
        "RESIZE_TYPE_X MOVE RESIZE_TYPE_Y RELRESIZE DUMMY_STYLE 4 SCALE_TYPE \"FIT\" SCALE_SIZE_X 2 "
        "SCALE_SIZE_Y 0.5 COMPONENT \"Part\" LOCALIZE FALSE");
    auto window = Load(text);
    // Some lines differ from the input. The text block gains WIDTH 120 and HEIGHT 90, which it
    // takes from the window, and 260 becomes 260 - 256 = 4. States and colours appear in the
    // writer's order, not in that of the input.
    const char* const golden =
        "WINDOW \"W\"\r\n"
        "  PROPERTIES\r\n"
        "    POSX 3\r\n"
        "    POSY 4\r\n"
        "    LAYER 2\r\n"
        "    WIDTH 120\r\n"
        "    HEIGHT 90\r\n"
        "    SELMANUAL\r\n"
        "    SELPOSX 1\r\n"
        "    SELPOSY 2\r\n"
        "    SELWIDTH 50\r\n"
        "    SELHEIGHT 60\r\n"
        "    CLIPPING_POSX 5\r\n"
        "    CLIPPING_POSY 6\r\n"
        "    CLIPPING_WIDTH 70\r\n"
        "    CLIPPING_HEIGHT 80\r\n"
        "    CLIPPING_ENABLED\r\n"
        "    ROOT_FOR_GRAPHICS\r\n"
        "    NEVER_CLIP\r\n"
        "    DISABLED\r\n"
        "    HIDDEN\r\n"
        "    MODEL\r\n"
        "      INITIAL_SIZE 2\r\n"
        "      LEFT_RIGHT_ORIENTATION\r\n"
        "    END_OF_MODEL\r\n"
        "    TEXT \"Key\"\r\n"
        "      POSX 7\r\n"
        "      POSY 8\r\n"
        "      WIDTH 120\r\n"
        "      HEIGHT 90\r\n"
        "      ALPHA 0.5\r\n"
        "      TEXT_SHADED\r\n"
        "      DEFAULT\r\n"
        "      PRESSED\r\n"
        "      END_OF_TEXT_SHADED\r\n"
        "      INIT_COLORS_FROM_WIN\r\n"
        "      TEXT_COLOR\r\n"
        "        TEXT_COLOR_DEFAULT 4 5 6\r\n"
        "        TEXT_COLOR_PRESSED 1 2 3\r\n"
        "        TEXT_COLOR_SHADED 9 9 9\r\n"
        "      END_OF_TEXT_COLOR\r\n"
        "      FONT \"Title\"\r\n"
        "      HYPERTEXT\r\n"
        "      SCROLLABLE\r\n"
        "    END_OF_TEXT\r\n"
        "    CLEAR_COLOR 0.5 0.25 1\r\n"
        "    COLOR_WINDOW 1 2 3\r\n"
        "    COLOR_3DDKSHADOW 4 0 255\r\n"
        "    TOOLTIP \"Tip\"\r\n"
        "    LONG_TOOLTIP \"Long\"\r\n"
        "    SOUND_MOUSE_OVER_GAINED \"over.wav\"\r\n"
        "    SOUND_DROP \"drop.wav\"\r\n"
        "    AUTO_RESIZE\r\n"
        "    RESIZE_TYPE_X MOVE\r\n"
        "    RESIZE_TYPE_Y RELRESIZE\r\n"
        "    DUMMY_STYLE 4\r\n"
        "    SCALE_TYPE \"FIT\"\r\n"
        "    SCALE_SIZE_X 2\r\n"
        "    SCALE_SIZE_Y 0.5\r\n"
        "    COMPONENT \"Part\"\r\n"
        "    LOCALIZE FALSE\r\n"
        "  END_OF_PROPERTIES\r\n"
        "END_OF_GUI_COMPONENT \"W\"\r\n";
    // Wrapping the expected text in std::string makes this a comparison of contents; two char
    // pointers would be compared by address.
    EXPECT_EQ(window->WriteToString().CStr(), std::string(golden));
    EXPECT_STREQ(window->GetModelHolder()->GetModelName(1).CStr(), "bar.mdl")
        << "a name whose model did not load is kept but not written";
}

// A window text with the result its read must give. The check is optional and also runs after a
// failed read, where it shows what the window kept.
struct SWindowFileCase {
    const char* what;
    std::string text;
    int result;
    std::function<void(CGUIWnd&)> check;
};

TEST_F(WindowFile, EdgeCasesOfTheFrameAndTheProperties)
{
    // Several cases depend on order within the text. LOCALIZE FALSE and DISABLE_LOCALIZATIONS both
    // set the same value, so the later one decides: 2 in one order, 1 in the other. A TEXT block
    // replaces the old text only when its end keyword is reached, whereas POSX takes effect at
    // once, even if the text then stops.
    const SWindowFileCase cases[] = {
        {"closing name in other letter case", "WINDOW \"Main\" END_OF_GUI_COMPONENT \"main\"", -1, nullptr},
        {"first keyword not WINDOW", "CONTROL \"Main\" END_OF_GUI_COMPONENT \"Main\"", -1,
         [](CGUIWnd& w) { EXPECT_STREQ(w.GetName().CStr(), ""); }},
        {"end of text", "WINDOW \"W\" PROPERTIES POSX 5", -1, [](CGUIWnd& w) { EXPECT_EQ(w.GetPosX(), 5); }},
        {"unknown property", WindowWindowFile("POSX 5 BOGUS 1"), -1, nullptr},
        {"bad resize rule", WindowWindowFile("RESIZE_TYPE_X SIDEWAYS"), -1, nullptr},
        {"ignored keywords and scale types", WindowWindowFile("CLEAR_OFF GENERATE_CODE SCALE_TYPE \"STRETCH\""), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetModelScaleType(), 0); }},
        {"SELMANUAL keeps the selection width", WindowWindowFile("WIDTH 100 HEIGHT 20 SELMANUAL"), 0,
         [](CGUIWnd& w) {
             // No SELWIDTH is given, so the selection still has the 100 it got from WIDTH;
             // SELMANUAL by itself must not reset it.
             int x, y, width, height;
             w.GetSelectionArea(x, y, width, height);
             EXPECT_EQ(width, 100);
             EXPECT_TRUE(w.IsSelectionManual());
         }},
        {"LOCALIZE FALSE then DISABLE_LOCALIZATIONS", WindowWindowFile("LOCALIZE FALSE DISABLE_LOCALIZATIONS"), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetNoLocalize(), 2); }},
        {"DISABLE_LOCALIZATIONS then LOCALIZE FALSE", WindowWindowFile("DISABLE_LOCALIZATIONS LOCALIZE FALSE"), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetNoLocalize(), 1); }},
        {"LOCALIZE TRUE", WindowWindowFile("LOCALIZE FALSE LOCALIZE TRUE"), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetNoLocalize(), 0); }},
        {"INITIAL_SIZE -3", WindowWindowFile("MODEL INITIAL_SIZE -3 MODEL1 \"a.mdl\" END_OF_MODEL"), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetModelHolder()->GetComponentSize(), 0); }},
        {"second MODEL block replaces the first",
         WindowWindowFile("MODEL MODEL0 \"a.mdl\" END_OF_MODEL MODEL MODEL2 \"b.mdl\" END_OF_MODEL"), 0,
         [](CGUIWnd& w) {
             // The second block names only slot 2. An empty slot 0 shows that the blocks are not
             // merged.
             EXPECT_STREQ(w.GetModelHolder()->GetModelName(0).CStr(), "");
             EXPECT_STREQ(w.GetModelHolder()->GetModelName(2).CStr(), "b.mdl");
         }},
        {"unknown keyword in MODEL", WindowWindowFile("MODEL MODEL3 \"a\" END_OF_MODEL"), -1, nullptr},
        {"TEXT without END_OF_TEXT keeps the old text",
         WindowWindowFile("TEXT \"Old\" END_OF_TEXT TEXT \"New\" POSX 1"), -1,
         [](CGUIWnd& w) { EXPECT_STREQ(w.GetText().GetCaption().CStr(), "Old"); }},
        {"TEXT_COLOR twice",
         WindowWindowFile("TEXT \"T\" TEXT_COLOR END_OF_TEXT_COLOR TEXT_COLOR TEXT_COLOR_DEFAULT 1 2 3 "
                          "END_OF_TEXT_COLOR END_OF_TEXT"),
         -1, nullptr},
        {"colour keyword that names no state",
         WindowWindowFile("TEXT \"T\" TEXT_COLOR TEXT_COLOR_CHECKED_AND_FOCUSED_AND_PRESSED 1 2 3 END_OF_TEXT_COLOR "
                          "END_OF_TEXT"),
         -1, nullptr},
        {"POSX_LEFTRIGHT reads nothing", WindowWindowFile("TEXT \"T\" POSX 4 POSX_LEFTRIGHT END_OF_TEXT"), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetText().GetBaseX(), 4); }},
        {"interface colours keep their low byte", WindowWindowFile("COLOR_BTNFACE 256 511 7"), 0,
         [](CGUIWnd& w) {
             const CGUIDrawable::SColor& c = w.GetSystemColorBytes(scButtonFace);
             // Packs three bytes into one number, each with three decimal digits of its own, so a
             // single check covers them all. 256 keeps 0, 511 keeps 255 and 7 stays 7.
             EXPECT_EQ(c.r + c.g * 1000 + c.b * 1000000, 0 + 255 * 1000 + 7 * 1000000);
             EXPECT_TRUE(c.explicitlySet);
         }},
        {"empty CONTROLS block", WindowWindowFile("POSX 1", " "), 0,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetChildCount(), 0); }},
        {"CONTROL_TYPE with another value", WindowWindowFile("", Component("CONTROL", "c", "CONTROL_TYPE BUTTON")), -1,
         [](CGUIWnd& w) { EXPECT_EQ(w.GetChildCount(), 0) << "a control whose read failed is not attached"; }},
        {"CUSTOM_LABEL with CONTROL_TYPE CONTAINER",
         WindowWindowFile("", "CUSTOM_LABEL \"Gauge\" " + Component("", "g", "CONTROL_TYPE CONTAINER").substr(1)), 0,
         [](CGUIWnd& w) { EXPECT_EQ(Child(w, 0)->GetControlType(), CGUIControl::ctContainer); }},
        {"CAPTION docks", WindowWindowFile("WIDTH 200", Component("CAPTION", "anything", "HEIGHT 20")), 0,
         [](CGUIWnd& w) {
             const CGUIControl* caption = Child(w, 0);
             // A CAPTION gets this fixed name whatever name the file gives it.
             EXPECT_STREQ(caption->GetName().CStr(), "_Caption");
             EXPECT_TRUE(caption->IsDocked());
             EXPECT_EQ(caption->GetDockEdge(), 1);
         }},
    };
    for (const SWindowFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        int result = 0;
        auto window = Load(c.text, result);
        EXPECT_EQ(result, c.result);
        // Cases without a check hold an empty std::function, and calling that would throw.
        if (c.check) c.check(*window);
    }
}

TEST_F(WindowFile, ControlTypesAndDebugControlsWriteBackTheirEntries)
{
    // Component puts a blank after its keyword. With an empty keyword the text starts with that
    // blank, and substr(1) removes it so that the quoted name directly follows the custom type.
    auto window = Load(WindowWindowFile(
        "WIDTH 100 HEIGHT 100",
        "CUSTOM_CONTROL \"Gauge\" " + Component("", "g", "POSX 1 CONTROL_TYPE LABEL").substr(1) + "DEBUG " +
            Component("BUTTON", "b", "POSX 2") + Component("CONTAINER", "box", "COLOR_HIGHLIGHT 1 2 3") +
            Component("LABEL", "_Caption", "POSX 4")));
    ASSERT_EQ(window->GetChildCount(), 4);
    // CUSTOM_CONTROL combined with CONTROL_TYPE LABEL gives the custom label type, which is
    // written back as the same pair.
    EXPECT_EQ(Child(*window, 0)->GetControlType(), CGUIControl::ctCustomLabel);
    EXPECT_STREQ(Child(*window, 0)->GetCustomTypeName().CStr(), "Gauge");
    EXPECT_TRUE(Child(*window, 1)->IsDebug());
    // The text contains no HIDDEN for this button, so the DEBUG prefix alone hides it.
    EXPECT_TRUE(Child(*window, 1)->IsHidden());
    EXPECT_EQ(Child(*window, 2)->GetControlType(), CGUIControl::ctContainer);

    const std::string written = window->WriteToString().CStr();
    EXPECT_NE(written.find("    CUSTOM_CONTROL \"Gauge\" \"g\"\r\n      PROPERTIES\r\n        CONTROL_TYPE LABEL\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("  DEBUG BUTTON \"b\"\r\n"), std::string::npos) << written;
    // CONTAINER is a short form when reading; the writer uses CONTROL with a CONTROL_TYPE line
    // instead.
    EXPECT_NE(written.find("    CONTROL \"box\"\r\n      PROPERTIES\r\n        CONTROL_TYPE CONTAINER\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("  CAPTION \"_Caption\"\r\n"), std::string::npos) << "a label named _Caption";
    // The first and the last occurrence are the same, so the keyword appears no more than once and
    // the child controls do not write it.
    EXPECT_EQ(written.find("CLEAR_COLOR"), written.rfind("CLEAR_COLOR")) << "only the top-level window";

    // Read back, the label named _Caption is now a docked caption control.
    auto again = Load(written);
    ASSERT_EQ(again->GetChildCount(), 4);
    EXPECT_EQ(Child(*again, 0)->GetControlType(), CGUIControl::ctCustomLabel);
    EXPECT_TRUE(Child(*again, 1)->IsDebug());
    EXPECT_TRUE(Child(*again, 3)->IsDocked());
    // The colour 1 2 3 was set on the container, so its green must still be 2 after the round
    // trip.
    EXPECT_EQ(Child(*again, 2)->GetSystemColorBytes(scHighlight).g, 2);
}

TEST_F(WindowFile, PlainControlsHitAndDrawByType)
{
    auto window = Load(WindowWindowFile("WIDTH 200 HEIGHT 200",
                                        Component("LABEL", "label", "POSX 10 POSY 10 WIDTH 50 HEIGHT 50") +
                                            Component("CONTAINER", "empty", "POSX 100 POSY 10 WIDTH 50 HEIGHT 50") +
                                            Component("CONTROL", "plain", "POSX 10 POSY 100 WIDTH 50 HEIGHT 50")));
    // The point lies inside the label, which covers 10 to 60 both ways, so the refusal comes from
    // the type and not from the position. The same holds for the next two points and their
    // controls.
    EXPECT_FALSE(Child(*window, 0)->HitTest(30, 30, true)) << "a label never takes a hit";
    EXPECT_FALSE(Child(*window, 1)->HitTest(120, 30, true)) << "a container without children";
    EXPECT_TRUE(Child(*window, 2)->HitTest(30, 120, true));

    struct SStyle {
        int style;
        bool draws;
    };
    // Styles 8, 0 and 2 leave the canvas empty; 7 and 4 must add at least one list.
    for (const SStyle s : {SStyle{8, false}, SStyle{0, false}, SStyle{2, false}, SStyle{7, true}, SStyle{4, true}}) {
        CGUIControl* plain = Child(*window, 2);
        plain->SetDummyStyle(s.style);
        // A new canvas for each style, since lists from an earlier pass would make the count
        // positive for a style that draws nothing.
        jrx::Canvas canvas;
        plain->BuildFallbackLook(canvas);
        EXPECT_EQ(canvas.GetListCount() > 0, s.draws) << "DUMMY_STYLE " << s.style;
        jrx::Canvas labelCanvas;
        // Checked against a canvas of its own, so what the plain control drew cannot be taken for
        // the label's.
        Child(*window, 0)->BuildFallbackLook(labelCanvas);
        EXPECT_EQ(labelCanvas.GetListCount(), 0);
    }
}

TEST_F(WindowFile, ModelBlockReadsNamesAndWritesLoadedPieces)
{
    // The name comes before INITIAL_SIZE here; setting the size afterwards must not lose it.
    auto window = Load(WindowWindowFile("MODEL MODEL1 \"strip.mdl\" INITIAL_SIZE 3 END_OF_MODEL"));
    CGUIModel* holder = window->GetModelHolder();
    ASSERT_NE(holder, nullptr);
    // Names count even when no model could be loaded for them, as the null model below shows.
    EXPECT_TRUE(holder->HasNames());
    EXPECT_STREQ(holder->GetModelName(1).CStr(), "strip.mdl");
    EXPECT_EQ(holder->GetModel(1), nullptr) << "no model manager without a GL window";
    EXPECT_EQ(holder->GetOrientation(), CGUIModel::moTopDown);
    const std::string written = window->WriteToString().CStr();
    // The orientation is written although the input gave none, because the default moTopDown has a
    // keyword. MODEL1 is absent since its model is not loaded.
    EXPECT_NE(written.find("MODEL\r\n      INITIAL_SIZE 3\r\n      UP_DOWN_ORIENTATION\r\n    END_OF_MODEL"),
              std::string::npos)
        << written;
}

}  // namespace

namespace {

TEST_F(WindowFile, NestingDeeperThanAnyWindowFailsTheRead)
{
    const auto nested = [](int depth) {
        std::string text = WindowWindowFile("WIDTH 10");
        // Cuts off the window's closing entry so that the nested controls can go inside it; the
        // entry is added again at the end. The length includes the blank that Component leaves
        // after the name.
        text.resize(text.size() - std::string("END_OF_GUI_COMPONENT \"W\" ").size());
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            // Each level opens a CONTROLS block with one container in it. All levels look alike,
            // so the closing parts can be appended in the same order as the opening ones.
            open += "CONTROLS CONTAINER \"c\" ";
            close += "END_OF_GUI_COMPONENT \"c\" END_OF_CONTROLS ";
        }
        return text + open + close + "END_OF_GUI_COMPONENT \"W\"";
    };
    int result = 0;
    // 200 nested containers are the deepest text accepted. One more must give an error from the
    // reader, so both sides of the limit are tested.
    Load(nested(200), result);
    EXPECT_EQ(result, 0);
    Load(nested(201), result);
    EXPECT_EQ(result, -1);
}

}  // namespace
