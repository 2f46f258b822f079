// The screen audit on small windows of its own in the running program, one
// per kind of finding: each is drawn once with its fault and once without
// it over the main menu, and the audit of its frame reports the fault and
// nothing else of the window. The cases include the mends of the shared GUI
// layer: a number set with SetControlNumber is drawn, the message dialog
// shows a localised text handed to ShowMessage, and a tool window brought
// up lies over a graphics root drawn after its window. Frames are kept as
// "audit_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/tests/support/ScreenAudit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/graphics/GUIGlyphSource.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::SScreenshot;
using wndtest::EFindingKind;
using wndtest::SFinding;

constexpr const char* kCaseWindow = "AuditCase";
// The message dialog's title band, as its window file gives it.
constexpr gametest::SPixel kDialogTitleBand = {56, 68, 96};
constexpr const char* kCoverWindow = "AuditCover";

// A window over the whole screen that draws nothing itself, holding a
// panel with `controls`.
std::string WindowText(const char* name, const std::string& controls, int panelX = 100)
{
    return std::string("WINDOW \"") + name +
           "\" PROPERTIES POSX 0 POSY 0 WIDTH 1280 HEIGHT 960 DUMMY_STYLE 8 END_OF_PROPERTIES CONTROLS "
           "CONTROL \"Panel\" PROPERTIES POSX " +
           std::to_string(panelX) +
           " POSY 100 WIDTH 600 HEIGHT 300 DUMMY_STYLE 5 COLOR_BTNFACE 40 44 56 END_OF_PROPERTIES CONTROLS " +
           controls + " END_OF_CONTROLS END_OF_GUI_COMPONENT \"Panel\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"" + name +
           "\"";
}

std::string Label(const std::string& text, const char* colour = "230 230 230", const char* extra = "")
{
    return "LABEL \"Label\" PROPERTIES POSX 20 POSY 20 WIDTH 400 HEIGHT 20 TEXT \"" + text +
           "\" POSX 0 POSY 0 TEXT_COLOR TEXT_COLOR_DEFAULT " + colour + " END_OF_TEXT_COLOR " + extra +
           " END_OF_TEXT END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Label\" ";
}

std::string Button(int x)
{
    return "BUTTON \"Button\" PROPERTIES POSX " + std::to_string(x) +
           " POSY 60 WIDTH 120 HEIGHT 30 DUMMY_STYLE 5 COLOR_BTNFACE 96 104 120 TEXT \"Press\" POSX 8 POSY 6 "
           "END_OF_TEXT END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Button\" ";
}

// A red panel with its name on it.
std::string Cover(int x, const char* extra = "")
{
    return "CONTROL \"Cover\" PROPERTIES POSX " + std::to_string(x) +
           " POSY 40 WIDTH 200 HEIGHT 80 DUMMY_STYLE 5 COLOR_BTNFACE 200 60 60 LOCALIZE FALSE TEXT \"Cover\" POSX 8 "
           "POSY 4 TEXT_COLOR TEXT_COLOR_DEFAULT 255 255 255 END_OF_TEXT_COLOR END_OF_TEXT " +
           extra + " END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Cover\" ";
}

// A panel over the label's words, lifted one layer over the label.
std::string LiftedCover()
{
    return "CONTROL \"Cover\" PROPERTIES POSX 60 POSY 10 WIDTH 200 HEIGHT 60 LAYER 1 DUMMY_STYLE 5 "
           "COLOR_BTNFACE 200 60 60 END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Cover\" ";
}

// An empty list box on the panel, in the face `extra` gives it (none: the
// system's window colour).
std::string List(const char* extra = "")
{
    return std::string("LISTBOX \"List\" PROPERTIES POSX 20 POSY 20 WIDTH 300 HEIGHT 200 VERTICAL ") + extra +
           " END_OF_PROPERTIES END_OF_GUI_COMPONENT \"List\" ";
}

// A plain control of `kind` and size on the panel: an indicator or a
// button with `extra` (its picture or its word), or none and only its face.
std::string Plate(const char* extra = "", const char* kind = "CONTROL", int width = 28, int height = 28)
{
    return std::string(kind) + " \"Indicator\" PROPERTIES POSX 20 POSY 20 WIDTH " + std::to_string(width) + " HEIGHT " +
           std::to_string(height) + " DUMMY_STYLE 5 COLOR_BTNFACE 24 36 56 " + extra +
           " END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Indicator\" ";
}

// The faces that are meant to show alone: a line across the panel, a bar
// and a backdrop holding a button.
std::string IntendedFaces()
{
    return "CONTROL \"Line\" PROPERTIES POSX 0 POSY 100 WIDTH 600 HEIGHT 2 DUMMY_STYLE 4 COLOR_BTNFACE 96 104 120 "
           "END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Line\" "
           "CONTROL \"Bar\" PROPERTIES POSX 20 POSY 120 WIDTH 56 HEIGHT 8 DUMMY_STYLE 4 COLOR_BTNFACE 60 200 60 "
           "END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Bar\" "
           "CONTROL \"Backdrop\" PROPERTIES POSX 300 POSY 140 WIDTH 60 HEIGHT 60 DUMMY_STYLE 4 COLOR_BTNFACE 30 30 30 "
           "END_OF_PROPERTIES CONTROLS BUTTON \"Go\" PROPERTIES POSX 4 POSY 16 WIDTH 52 HEIGHT 28 DUMMY_STYLE 5 "
           "COLOR_BTNFACE 96 104 120 TEXT \"Go\" POSX 8 POSY 6 END_OF_TEXT END_OF_PROPERTIES "
           "END_OF_GUI_COMPONENT \"Go\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"Backdrop\" ";
}

// A label inside a container that clips it `clipWidth` units wide.
std::string ClippedLabel(int clipWidth)
{
    return "CONTROL \"Clip\" PROPERTIES POSX 20 POSY 20 WIDTH " + std::to_string(clipWidth) +
           " HEIGHT 60 CONTROL_TYPE CONTAINER CLIPPING_POSX 0 CLIPPING_POSY 0 CLIPPING_WIDTH " +
           std::to_string(clipWidth) + " CLIPPING_HEIGHT 60 CLIPPING_ENABLED END_OF_PROPERTIES CONTROLS " +
           Label("New game") + " END_OF_CONTROLS END_OF_GUI_COMPONENT \"Clip\" ";
}

// A button whose word runs off its face to the right.
std::string NarrowButton(int width)
{
    return "BUTTON \"Button\" PROPERTIES POSX 20 POSY 60 WIDTH " + std::to_string(width) +
           " HEIGHT 30 DUMMY_STYLE 5 COLOR_BTNFACE 96 104 120 LOCALIZE FALSE TEXT \"Options\" POSX 6 POSY 6 "
           "TEXT_COLOR TEXT_COLOR_DEFAULT 255 255 255 END_OF_TEXT_COLOR END_OF_TEXT END_OF_PROPERTIES "
           "END_OF_GUI_COMPONENT \"Button\" ";
}

// A graphics root with a face two containers down, where the rows of a
// list lie.
std::string DeepRoot()
{
    return "CONTROL \"Outer\" PROPERTIES POSX 0 POSY 0 WIDTH 400 HEIGHT 200 CONTROL_TYPE CONTAINER END_OF_PROPERTIES "
           "CONTROLS CONTROL \"Inner\" PROPERTIES POSX 0 POSY 0 WIDTH 400 HEIGHT 200 CONTROL_TYPE CONTAINER "
           "END_OF_PROPERTIES CONTROLS " +
           Cover(0, "ROOT_FOR_GRAPHICS") +
           " END_OF_CONTROLS END_OF_GUI_COMPONENT \"Inner\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"Outer\" ";
}

// One case: its window with and without the fault, and what the audit
// reports for the faulty one.
struct SCase {
    const char* name = "";
    EFindingKind kind = EFindingKind::kTextNotDrawn;
    std::string faulty, sound;
    // Run on the window once it is registered (null: nothing).
    std::function<void(CGUIWnd&)> prepareFaulty, prepareSound;
    // A second window over the case window (empty: none).
    std::string coverFaulty, coverSound;
    // The faulty frame as a renderer that failed to draw the label's text would leave it.
    bool blankTheLabel = false;
    // The faulty frame as a renderer that drew the label's text over the
    // panel lifted over it would leave it.
    bool showTheLabelThroughTheCover = false;
    // Run once the frames are audited (null: nothing).
    std::function<void()> cleanUp;
};

// The desktop's glyphs but for the small letters, which it leaves out as a
// font without them draws them: empty quads where the text is laid out.
class CCapitalsOnly : public CGUIGlyphSource {
public:
    explicit CCapitalsOnly(CGUIGlyphSource& fonts) : fonts(fonts) {}
    int GetLineHeight(int font) const override { return fonts.GetLineHeight(font); }
    int GetAscender(int font) const override { return fonts.GetAscender(font); }
    bool GetGlyph(int font, int code, SGUIGlyph& out) const override
    {
        return (code < 'a' || code > 'z') && fonts.GetGlyph(font, code, out);
    }
    int GetKerning(int font, int left, int right) const override { return fonts.GetKerning(font, left, right); }
    int GetGlyphMaterial(int font, const float rgba[4], jrx::CBasicMaterialManager*& materials) override
    {
        return fonts.GetGlyphMaterial(font, rgba, materials);
    }

private:
    CGUIGlyphSource& fonts;
};

// The findings that name a control of `window`.
std::vector<SFinding> FindingsOf(const std::vector<SFinding>& all, const std::string& window)
{
    std::vector<SFinding> of;
    for (const SFinding& finding : all)
        if (finding.control.compare(0, window.size() + 1, window + "/") == 0 || finding.control == window)
            of.push_back(finding);
    return of;
}

std::string Described(const std::vector<SFinding>& findings)
{
    std::string text;
    for (const SFinding& finding : findings) text += "\n  " + finding.Describe();
    return text;
}

// A tool window with a button, laid over the panel's graphics root "Cover".
void AddToolWindow(CGUIWnd& window)
{
    CGUIWnd* panel = FindControl(&window, "Panel");
    auto* tool = new CGUIToolControl(panel);
    tool->SetName("Menu");
    tool->SetRect(40, 40, 260, 120);
    tool->SetDummyStyle(5);
    auto* button = new CGUIButton(tool);
    button->SetName("ButtonResume");
    button->SetRect(20, 40, 200, 30);
    button->SetDummyStyle(5);
    button->SetSystemColor(scButtonFace, 96, 104, 120);
    button->SetSystemColorExplicit(scButtonFace, true);
    tool->AddChild(button, true);
    SetControlPlainText(button, "Resume");
    panel->AddChild(tool, true);
}

void BringUpTheToolWindow(CGUIWnd& window)
{
    AddToolWindow(window);
    auto* tool = GetToolControl(&window, "Menu");
    tool->Minimize(true, false);
    tool->Restore(true, false);
}

// A report panel docked at the screen's left edge with its offset on,
// `offset` units of it beyond the edge: a part for a speaker 100 units wide
// by the edge, then its report button.
void DockPutAsidePanel(CGUIWnd& window, int offset)
{
    auto* tool = new CGUIToolControl(&window);
    tool->SetName("Report");
    tool->SetRect(0, 500, 300, 60);
    tool->SetDummyStyle(5);
    const struct {
        const char* name;
        int x, width;
    } buttons[] = {{"ButtonSpeaker", 0, 100}, {"ButtonGoto", 120, 120}};
    for (const auto& b : buttons) {
        auto* button = new CGUIButton(tool);
        button->SetName(b.name);
        button->SetRect(b.x, 15, b.width, 30);
        button->SetDummyStyle(5);
        button->SetSystemColor(scButtonFace, 96, 104, 120);
        button->SetSystemColorExplicit(scButtonFace, true);
        tool->AddChild(button, true);
        SetControlPlainText(button, "Go");
    }
    window.AddChild(tool, true);
    tool->SetSlideSide(CGUIToolControl::sdLeft);
    tool->SetOffset(-offset, 0);
    tool->SetOffsetEnabled(true);
    tool->Minimize(true, false);
    tool->Restore(true, false);
}

SCase Case(const char* name, EFindingKind kind, std::string faulty, std::string sound)
{
    SCase c;
    c.name = name, c.kind = kind, c.faulty = std::move(faulty), c.sound = std::move(sound);
    return c;
}

// A word and a picture that a plate shows.
constexpr const char* kReady = "LOCALIZE FALSE TEXT \"Ready\" POSX 8 POSY 4 END_OF_TEXT";
constexpr const char* kSpeedPicture = "MODEL MODEL0 \"Interface/Models/Geosphere/SpeedPause.txt\" END_OF_MODEL";

std::vector<SCase> Cases()
{
    const auto label = [](CGUIWnd& window) { return GetControl(&window, "Label"); };
    std::vector<SCase> cases = {
        Case("text_not_drawn", EFindingKind::kTextNotDrawn, WindowText(kCaseWindow, Label("")),
             WindowText(kCaseWindow, Label(""))),
        Case("unresolved_key", EFindingKind::kUnresolvedKey, WindowText(kCaseWindow, Label("ID_NO_SUCH_TEXT")),
             WindowText(kCaseWindow, Label("Words as written"))),
        Case("table_key", EFindingKind::kUnresolvedKey, WindowText(kCaseWindow, Label("009::name")),
             WindowText(kCaseWindow, Label("Nine names"))),
        Case("underscored_key", EFindingKind::kUnresolvedKey, WindowText(kCaseWindow, Label("_DEBUG_CAPTION_LOGO")),
             WindowText(kCaseWindow, Label("_Emphasis_ as written"))),
        Case("markup_shown", EFindingKind::kMarkupShown, WindowText(kCaseWindow, Label("Missions: 0<BR>Kills: 0")),
             WindowText(kCaseWindow, Label("Missions: 0<BR>Kills: 0", "230 230 230", "HYPERTEXT"))),
        Case("off_screen", EFindingKind::kOffScreen, WindowText(kCaseWindow, Button(20), 1100),
             WindowText(kCaseWindow, Button(20))),
        Case("covered_by_a_sibling", EFindingKind::kCovered, WindowText(kCaseWindow, Button(20) + Cover(60)),
             WindowText(kCaseWindow, Button(20) + Cover(300))),
        Case("covered_by_a_window", EFindingKind::kCovered, WindowText(kCaseWindow, Button(20)),
             WindowText(kCaseWindow, Button(20))),
        // Each control lies nearer than its parent, and a graphics root is
        // drawn after its window: a deep root (the rows of a log console)
        // lies over a tool window read after it, unless the tool window is
        // brought up.
        Case("deep_root_over_a_tool_window", EFindingKind::kCovered, WindowText(kCaseWindow, DeepRoot()),
             WindowText(kCaseWindow, DeepRoot())),
        Case("low_contrast", EFindingKind::kLowContrast, WindowText(kCaseWindow, Label("Dim words", "56 60 72")),
             WindowText(kCaseWindow, Label("Dim words"))),
        Case("text_pixels_missing", EFindingKind::kTextPixelsMissing, WindowText(kCaseWindow, Label("Shown words")),
             WindowText(kCaseWindow, Label("Shown words"))),
        // A panel whose offset puts its speaker's part wholly beyond the
        // screen's edge shows the rest whole; one put further cuts its
        // go-to button.
        Case("put_aside_cut", EFindingKind::kOffScreen, WindowText(kCaseWindow, Label("Words")),
             WindowText(kCaseWindow, Label("Words"))),
        Case("white_list", EFindingKind::kWhiteList, WindowText(kCaseWindow, List()),
             WindowText(kCaseWindow, List("COLOR_WINDOW 24 32 48"))),
        // An indicator that shows only its plate; with its picture, or with
        // a word on it, it says something, and the faces meant to stand
        // alone pass beside it.
        Case("empty_control", EFindingKind::kEmptyControl, WindowText(kCaseWindow, Plate() + IntendedFaces()),
             WindowText(kCaseWindow, Plate("MODEL MODEL0 \"Interface/Models/Geosphere/SpeedPause.txt\" END_OF_MODEL") +
                                         IntendedFaces())),
        Case("empty_control_with_a_word", EFindingKind::kEmptyControl, WindowText(kCaseWindow, Plate()),
             WindowText(kCaseWindow, Plate("LOCALIZE FALSE TEXT \"II\" POSX 8 POSY 4 END_OF_TEXT"))),
        // Empty faces of every size and of buttons: a large panel, a small
        // square, a button without its sign.
        Case("empty_panel", EFindingKind::kEmptyControl, WindowText(kCaseWindow, Plate("", "CONTROL", 240, 160)),
             WindowText(kCaseWindow, Plate(kReady, "CONTROL", 240, 160))),
        Case("empty_small_square", EFindingKind::kEmptyControl, WindowText(kCaseWindow, Plate("", "CONTROL", 6, 6)),
             WindowText(kCaseWindow, Plate(kSpeedPicture, "CONTROL", 6, 6))),
        Case("empty_button", EFindingKind::kEmptyControl, WindowText(kCaseWindow, Plate("", "BUTTON", 28, 20)),
             WindowText(kCaseWindow, Plate(kSpeedPicture, "BUTTON", 28, 20))),
        // A caption its container clips after its first letter; a word
        // longer than its button, running off the button's face.
        Case("text_cut_by_its_parents_clip", EFindingKind::kTextCut, WindowText(kCaseWindow, ClippedLabel(30)),
             WindowText(kCaseWindow, ClippedLabel(200))),
        Case("text_cut_by_its_face", EFindingKind::kTextCut, WindowText(kCaseWindow, NarrowButton(36)),
             WindowText(kCaseWindow, NarrowButton(120))),
        // A caption of which the renderer draws the first letter alone.
        Case("text_drawn_in_part", EFindingKind::kTextDrawnInPart, WindowText(kCaseWindow, Label("New game")),
             WindowText(kCaseWindow, Label("New game"))),
        // A panel lifted one layer over a label hides its text: a caption
        // lies in front of its control, and must stay behind the next layer.
        Case("text_shows_through_a_lifted_panel", EFindingKind::kShowsThrough,
             WindowText(kCaseWindow, Label("Words under the panel") + LiftedCover()),
             WindowText(kCaseWindow, Label("Words under the panel") + LiftedCover())),
    };
    // The 8-bit text alone, as numbers were set before SetControlNumber drew them.
    const auto named = [&cases](const std::string& name) -> SCase& {
        return *std::find_if(cases.begin(), cases.end(), [&name](const SCase& c) { return c.name == name; });
    };
    named("text_not_drawn").prepareFaulty = [label](CGUIWnd& w) { label(w)->SetCaption(tvk::CMLString("7"), false); };
    named("text_not_drawn").prepareSound = [label](CGUIWnd& w) { SetControlNumber(label(w), 7); };
    named("covered_by_a_window").coverFaulty = WindowText(kCoverWindow, "", 140);
    named("covered_by_a_window").coverSound = WindowText(kCoverWindow, "", 700);
    named("deep_root_over_a_tool_window").prepareFaulty = AddToolWindow;
    named("deep_root_over_a_tool_window").prepareSound = BringUpTheToolWindow;
    named("text_pixels_missing").blankTheLabel = true;
    named("put_aside_cut").prepareFaulty = [](CGUIWnd& w) { DockPutAsidePanel(w, 160); };
    named("put_aside_cut").prepareSound = [](CGUIWnd& w) { DockPutAsidePanel(w, 100); };
    named("text_shows_through_a_lifted_panel").showTheLabelThroughTheCover = true;
    SCase& drawnInPart = named("text_drawn_in_part");
    drawnInPart.prepareFaulty = [](CGUIWnd& w) {
        static std::unique_ptr<CCapitalsOnly> capitals;
        capitals = std::make_unique<CCapitalsOnly>(*CGUIGlyphSource::Get(w.GetDesktop()));
        CGUIGlyphSource::Install(capitals.get());
    };
    drawnInPart.cleanUp = [] { CGUIGlyphSource::Install(nullptr); };
    return cases;
}

class ScreenAuditScreenTest : public gametest::CGameRunTest {
protected:
    CGUIWnd* Register(const std::string& text)
    {
        auto* window = new CGUIWnd(manager->GetDesktop());
        EXPECT_EQ(window->LoadFromString(text.c_str()), 0) << text;
        window->PostLoad();
        manager->RegisterWindow(window);
        return window;
    }
    void Remove(CGUIWnd*& window)
    {
        if (!window) return;
        manager->UnregisterWindow(window);
        delete window;
        window = nullptr;
    }
    // Fills the text rectangle of `control` in `shot` with the commonest
    // colour of its row above the text.
    void Blank(SScreenshot& shot, const CGUIWnd& control)
    {
        const int gui[4] = {control.GetAbsoluteX() + control.GetText().GetX(),
                            control.GetAbsoluteY() + control.GetText().GetY(), control.GetText().GetTextWidth(),
                            control.GetText().GetTextHeight()};
        int window[4] = {};
        manager->GetDesktop()->GuiRectToWindow(gui, window, false);
        const gametest::SPixel face = shot.At(window[0], std::max(window[1] - 2, 0));
        for (int y = window[1]; y < window[1] + window[3]; ++y)
            for (int x = window[0]; x < window[0] + window[2]; ++x) {
                const size_t i = (size_t(shot.height - 1 - y) * size_t(shot.width) + size_t(x)) * 3;
                shot.bgr[i] = uint8_t(face[2]), shot.bgr[i + 1] = uint8_t(face[1]), shot.bgr[i + 2] = uint8_t(face[0]);
            }
    }
    // Draws a stroke of the label's colour where its text lies under
    // `cover`, as glyphs drawn over the cover would.
    void ShowThrough(SScreenshot& shot, const CGUIWnd& label, const CGUIWnd& cover)
    {
        const CGUIText& text = label.GetText();
        const int left = std::max(label.GetAbsoluteX() + text.GetX(), cover.GetAbsoluteX());
        const int right =
            std::min(label.GetAbsoluteX() + text.GetX() + text.GetTextWidth(), cover.GetAbsoluteX() + cover.GetWidth());
        const int gui[4] = {left, label.GetAbsoluteY() + text.GetY() + text.GetTextHeight() / 2, right - left, 2};
        int window[4] = {};
        manager->GetDesktop()->GuiRectToWindow(gui, window, false);
        const CGUIText::SStateColor& colour = text.GetStateColor(0);
        for (int y = window[1]; y < window[1] + std::max(window[3], 1); ++y)
            for (int x = window[0]; x < window[0] + window[2]; ++x) {
                const size_t i = (size_t(shot.height - 1 - y) * size_t(shot.width) + size_t(x)) * 3;
                shot.bgr[i] = uint8_t(colour.b), shot.bgr[i + 1] = uint8_t(colour.g),
                shot.bgr[i + 2] = uint8_t(colour.r);
            }
    }
    // The case's window drawn with or without its fault and audited.
    void ScriptCase(gametest::CGameScreen& screen, const SCase& c, bool faulty)
    {
        const std::string shot = std::string("audit_") + c.name + (faulty ? "_faulty" : "_sound");
        screen.Then([this, &c, faulty] {
            window = Register(faulty ? c.faulty : c.sound);
            const std::function<void(CGUIWnd&)>& prepare = faulty ? c.prepareFaulty : c.prepareSound;
            if (prepare) prepare(*window);
            const std::string& cover = faulty ? c.coverFaulty : c.coverSound;
            if (!cover.empty()) coverWindow = Register(cover);
        });
        // Frames for the collection and a tool window's jump.
        for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
        screen.Shoot(shot);
        screen.Check(shot, [this, &c, faulty](const SScreenshot& drawn) {
            SScreenshot frame = drawn;
            if (faulty && c.blankTheLabel) Blank(frame, *FindControl(window, "Label"));
            if (faulty && c.showTheLabelThroughTheCover)
                ShowThrough(frame, *FindControl(window, "Label"), *FindControl(window, "Cover"));
            const std::vector<SFinding> findings =
                FindingsOf(wndtest::CScreenAudit(*manager).Audit(frame), kCaseWindow);
            bool reported = false;
            for (const SFinding& finding : findings) reported = reported || finding.kind == c.kind;
            if (faulty)
                EXPECT_TRUE(reported) << c.name << ": no " << wndtest::FindingKindName(c.kind) << Described(findings);
            else
                EXPECT_TRUE(findings.empty()) << c.name << " without its fault:" << Described(findings);
            if (faulty && c.cleanUp) c.cleanUp();
            Remove(coverWindow);
            Remove(window);
        });
    }

    CGameWndManager* manager = nullptr;
    CGUIWnd* window = nullptr;
    CGUIWnd* coverWindow = nullptr;
};

TEST_F(ScreenAuditScreenTest, EachKindOfFindingIsReportedForTheFaultyWindowAlone)
{
    gametest::CGameScreen screen;
    const std::vector<SCase> cases = Cases();
    screen.WaitFor([this] { return manager->GetMainMenuWindow()->IsActive(); });
    for (const SCase& c : cases) {
        ScriptCase(screen, c, true);
        ScriptCase(screen, c, false);
    }
    screen.Quit();
    EXPECT_EQ(Run(run,
                  [&](CGameWndManager& game) {
                      manager = &game;
                      screen.Start(game);
                  }),
              0);
}

// The message dialog shows a text handed whole to ShowMessage: a
// localised table text draws its wide text, a bare key is looked up in the
// dialog's section and, missing there, shows as the key.
TEST_F(ScreenAuditScreenTest, TheMessageDialogShowsALocalisedTextHandedToShowMessage)
{
    gametest::CGameScreen screen;
    std::vector<SFinding> shown[2];
    std::string drawn[2], localised;
    int bandApart[2] = {-1, -1};
    screen.WaitFor([this] { return manager->GetMainMenuWindow()->IsActive(); });
    for (int localisedText = 0; localisedText < 2; ++localisedText) {
        const std::string shot = std::string("audit_show_message_") + (localisedText ? "localised" : "key");
        // The run of the dialog holds the action: the next steps run inside it.
        screen.Then([this, localisedText, &localised] {
            tvk::CMLString text("009::name");
            if (localisedText) {
                text.Localize("Territory", manager->GetDesktop()->GetLocalizationPack(), false);
                localised.clear();
                for (const char16_t* unit = text.GetWide().CStr(); *unit; ++unit) localised += char(*unit);
            }
            manager->GetMainMenuWindow()->ShowMessage(0x10004, 3, tvk::CMLString("ID_OBJECTIVE_CAPTION"), text,
                                                      nullptr);
        });
        screen.WaitFor([this] { return manager->IsDialogRunning(); });
        for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
        screen.Shoot(shot);
        screen.Check(shot, [this, &screen, &shown, &drawn, &bandApart, localisedText](const SScreenshot& frame) {
            shown[localisedText] = FindingsOf(wndtest::CScreenAudit(*manager).Audit(frame), "VYXDialogWnd");
            // Its title bar is the game's own flat band, not the desktop's
            // gradient from navy to light blue.
            const CGUIWnd& dialog = *manager->GetDialog(3);
            const std::array<int, 4> band = {dialog.GetAbsoluteX() + 8, dialog.GetAbsoluteY() + 6,
                                             dialog.GetWidth() - 16, 16};
            bandApart[localisedText] = screen.CountApartIn(frame, band, kDialogTitleBand);
            drawn[localisedText] = gametest::DrawnText(FindControl(manager->GetDialog(3), "LabelBodyText"));
            screen.PostKey(plat::VK_RETURN);
        });
        screen.WaitFor([this] { return !manager->IsDialogRunning(); });
    }
    screen.Quit();
    ASSERT_EQ(Run(run,
                  [&](CGameWndManager& game) {
                      manager = &game;
                      screen.Start(game);
                  }),
              0);
    EXPECT_EQ(drawn[0], "009::name");
    ASSERT_EQ(shown[0].size(), 1u) << Described(shown[0]);
    EXPECT_EQ(shown[0][0].kind, EFindingKind::kUnresolvedKey) << Described(shown[0]);
    EXPECT_EQ(shown[0][0].control, "VYXDialogWnd/LabelBodyText");
    EXPECT_NE(localised, "009::name") << "the territory's name in the pack";
    EXPECT_EQ(drawn[1], localised);
    EXPECT_TRUE(shown[1].empty()) << Described(shown[1]);
    // The title's letters stand on the band; the rest of it is one colour.
    for (const int apart : bandApart) {
        EXPECT_GE(apart, 0);
        EXPECT_LT(apart, 400) << "pixels of the title bar off the game's band colour";
    }
}

// A report panel docked at the window's left edge, its button on it; at
// 1920 x 1080 both lie wholly left of the GUI's 4:3 area.
void DockAtTheLeftEdge(CGUIWnd& window)
{
    auto* tool = new CGUIToolControl(&window);
    tool->SetName("Report");
    tool->SetRect(0, 500, 200, 60);
    tool->SetDummyStyle(5);
    tool->SetSystemColor(scButtonFace, 40, 44, 56);
    tool->SetSystemColorExplicit(scButtonFace, true);
    auto* button = new CGUIButton(tool);
    button->SetName("ButtonGoto");
    button->SetRect(20, 15, 160, 30);
    button->SetDummyStyle(5);
    button->SetSystemColor(scButtonFace, 200, 60, 60);
    button->SetSystemColorExplicit(scButtonFace, true);
    tool->AddChild(button, true);
    SetControlPlainText(button, "Go");
    window.AddChild(tool, true);
    tool->SetSlideSide(CGUIToolControl::sdLeft);
    tool->Minimize(true, false);
    tool->Restore(true, false);
}

// The place check on the layout the program makes at 1920 x 1080: a panel
// docked at the window's left edge lies beside the 4:3 GUI area, in GUI
// units left of 0. While the 2D projection is clamped to that area, the
// panel is not drawn and the check reports it off the screen; with the
// projection across the window's width it is drawn at the edge, and
// nothing is reported.
TEST_F(ScreenAuditScreenTest, APanelDockedAtTheWindowsEdgeIsOffTheScreenWhereTheProjectionStopsShort)
{
    arguments =
        "--option fullscreen=false --option nointro=true --option system/resolution_x=1920 "
        "--option system/resolution_y=1080";
    gametest::CGameScreen screen;
    std::vector<SFinding> findings[2];
    int drawn[2] = {};
    screen.WaitFor([this] { return manager->GetMainMenuWindow()->IsActive(); });
    screen.Then([this] {
        window = Register(WindowText(kCaseWindow, Label("Words")));
        DockAtTheLeftEdge(*window);
    });
    for (const bool clamped : {true, false}) {
        const std::string shot = std::string("audit_docked_") + (clamped ? "clamped" : "across");
        screen.Then([this, clamped] { manager->GetDesktop()->SetClampOrtho(clamped, true); });
        for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
        screen.Shoot(shot);
        screen.Check(shot, [this, &screen, &findings, &drawn, clamped](const SScreenshot& frame) {
            findings[clamped] = FindingsOf(wndtest::CScreenAudit(*manager).Audit(frame), kCaseWindow);
            drawn[clamped] = screen.CountNear(frame, *FindControl(window, "ButtonGoto"), {200, 60, 60}, 2);
        });
    }
    screen.Then([this] { Remove(window); });
    screen.Quit();
    ASSERT_EQ(Run(run,
                  [&](CGameWndManager& game) {
                      manager = &game;
                      screen.Start(game);
                  }),
              0);
    EXPECT_EQ(drawn[1], 0) << "the clamped projection draws nothing left of the GUI's area";
    const bool reported = std::any_of(findings[1].begin(), findings[1].end(), [](const SFinding& f) {
        return f.kind == EFindingKind::kOffScreen && f.control == std::string(kCaseWindow) + "/Report/ButtonGoto";
    });
    EXPECT_TRUE(reported) << "the panel's button off the screen:" << Described(findings[1]);
    EXPECT_GT(drawn[0], 0) << "the button drawn at the window's edge";
    EXPECT_TRUE(findings[0].empty()) << "drawn across the window's width:" << Described(findings[0]);
}

// The marks of a frame pair: a control taken off the second frame differs
// at its centre, a point where nothing changed is reported.
TEST_F(ScreenAuditScreenTest, AMarkIsReportedWhereTheFrameIsTheSameWithoutIt)
{
    gametest::CGameScreen screen;
    std::vector<SFinding> findings;
    std::vector<wndtest::SScreenMark> marks;
    screen.WaitFor([this] { return manager->GetMainMenuWindow()->IsActive(); });
    screen.Then([this, &marks] {
        window = Register(WindowText(kCaseWindow, Cover(300)));
        const CGUIWnd* mark = FindControl(window, "Cover");
        const DesktopWnd& desktop = *manager->GetDesktop();
        const int x = mark->GetAbsoluteX() + mark->GetWidth() / 2, y = mark->GetAbsoluteY() + mark->GetHeight() / 2;
        marks = {{"drawn", desktop.GuiToWindowX(float(x)), desktop.GuiToWindowY(float(y))},
                 {"nowhere", desktop.GuiToWindowX(float(x + 400)), desktop.GuiToWindowY(float(y))}};
    });
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("audit_mark_with");
    screen.Check("audit_mark_with", [this](const SScreenshot&) { FindControl(window, "Cover")->Hide(); });
    screen.Then([] {});
    screen.Shoot("audit_mark_without");
    screen.Then([] {});
    screen.Check("audit_mark_without", [](const SScreenshot&) {});
    screen.Quit();
    ASSERT_EQ(Run(run,
                  [&](CGameWndManager& game) {
                      manager = &game;
                      screen.Start(game);
                  }),
              0);
    SScreenshot with, without;
    ASSERT_TRUE(with.Read((gametest::TestOutputFolder() / "audit_mark_with.tga").string()));
    ASSERT_TRUE(without.Read((gametest::TestOutputFolder() / "audit_mark_without.tga").string()));
    findings = wndtest::CScreenAudit::AuditMarks("marks", marks, with, without);
    ASSERT_EQ(findings.size(), 1u) << Described(findings);
    EXPECT_EQ(findings[0].control, "nowhere");
    EXPECT_EQ(findings[0].kind, EFindingKind::kMarkNotDrawn);
}

}  // namespace
