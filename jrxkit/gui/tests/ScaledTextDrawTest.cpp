// Text drawn in a GUI scaled to the sizes displays give it (0.8 at 1024 x
// 768, 5/6 at 1280 x 800, 1.125 at 1920 x 1080): the fonts render their
// glyphs at the drawn size, so that no thin stroke falls between the
// pixels, and a caption keeps every stroke wherever its pixels fall.
// Pixels are read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Window.h"

namespace {

constexpr int kScaledViewPixels = 128;
constexpr float kScaledGui = 0.8f;
// The GUI units the view shows across.
constexpr int kScaledViewUnits = 160;

// The game's small captions: a sans face at 10 units; and its default
// face at 11, in which the globe's date is drawn.
const char* const kScaledFontTable = R"(FONT_TABLE
  FONT "Small" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 10 ANTIALIASING END_OF_FONT
  FONT "Date" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 11 ANTIALIASING END_OF_FONT
END_OF_FONT_TABLE
)";

class CScaledGuiManager : public CGUIWndManager {
public:
    explicit CScaledGuiManager(float scale = kScaledGui) : scale(scale) {}
    void GetGuiScale(int, int, float& scaleX, float& scaleY) const override { scaleX = scaleY = scale; }

private:
    float scale;
};

class ScaledTextDraw : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_MONO();
        fonts = std::make_unique<richtext_test::Fonts>();
        ASSERT_TRUE(fonts->files.Write(TextRenderer::kFontTableFile, kScaledFontTable));
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        plat::WindowDesc desc;
        desc.width = desc.height = kScaledViewPixels;
        handle = plat::CreateWindow(desc);
        ASSERT_NE(handle, nullptr) << plat::GetVideoError();
        desktop = std::make_unique<DesktopWnd>(new CScaledGuiManager, nullptr, nullptr, 0, 0, kScaledViewPixels,
                                               kScaledViewPixels);
        ASSERT_EQ(desktop->CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
        desktop->Show();
        jrx::SetMeshServices(desktop->GetVertexArrayManager(), desktop->GetProgramManager());
        small = desktop->GetTextRenderer()->FindFont("Small");
        ASSERT_GT(small, 0);
        owner = std::make_unique<CGUIWnd>(desktop.get());
        owner->SetRect(0, 0, kScaledViewUnits, kScaledViewUnits);
    }
    void TearDown() override
    {
        owner.reset();
        jrx::SetMeshServices(nullptr, nullptr);
        if (desktop) desktop->Destroy();
        desktop.reset();
        if (handle) plat::DestroyWindow(handle);
    }

    // The caption drawn in white at (10, 20) of the scaled GUI; for each
    // column of the view whether a pixel of it is at least half white.
    std::vector<bool> InkedColumns(const std::string& caption, bool hypertext)
    {
        gl_test::BeginOrthoFrame(kScaledViewPixels, 0, kScaledViewUnits, kScaledViewUnits, 0, -10, 10);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        CGUIText& text = owner->GetText();
        text.SetFont(small);
        text.SetHypertext(hypertext);
        text.SetStateColor(0, 255, 255, 255, true);
        tvk::CMLString wide(hypertext ? ("<COLOR #FFFFFF>" + caption + "</COLOR>").c_str() : caption.c_str());
        wide.WidenPlain();
        text.SetCaption(wide);
        text.SetBaseX(10);
        text.SetY(20);
        text.Draw(0, 0.0f);
        std::vector<uint8_t> rgba(size_t(kScaledViewPixels) * kScaledViewPixels * 4);
        glReadPixels(0, 0, kScaledViewPixels, kScaledViewPixels, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<bool> columns(kScaledViewPixels, false);
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] >= 128) columns[(i / 4) % kScaledViewPixels] = true;
        return columns;
    }

    std::unique_ptr<richtext_test::Fonts> fonts;
    plat::Window* handle = nullptr;
    std::unique_ptr<DesktopWnd> desktop;
    std::unique_ptr<CGUIWnd> owner;
    int small = 0;
};

// Runs of inked columns: one a stem.
int Stems(const std::vector<bool>& columns)
{
    int stems = 0;
    for (size_t x = 0; x < columns.size(); ++x) stems += columns[x] && (x == 0 || !columns[x - 1]);
    return stems;
}

TEST_F(ScaledTextDraw, EveryThinStemOfASmallCaptionShowsAtTheScaledSize)
{
    // One-pixel stems a few units apart: drawn from glyphs of the font's
    // size, one in five would fall between the pixels.
    const std::string stems = "I I I I I I I I I I";
    for (const bool hypertext : {false, true}) {
        SCOPED_TRACE(hypertext ? "hypertext" : "plain text");
        const std::vector<bool> columns = InkedColumns(stems, hypertext);
        EXPECT_EQ(Stems(columns), 10);
        // The caption keeps the place its layout gives it (plain text
        // steps by the pen steps, hypertext by the advances).
        int width = owner->GetText().GetTextWidth(), top = 0;
        if (!hypertext)
            desktop->GetFontManager()->GetFont(small)->MeasureText(owner->GetText().GetCaption().GetWide().CStr(),
                                                                   width, top);
        ASSERT_GT(width, 0);
        int first = -1, last = -1;
        for (int x = 0; x < kScaledViewPixels; ++x)
            if (columns[size_t(x)]) last = x, first = first < 0 ? x : first;
        EXPECT_GE(first, int(10 * kScaledGui) - 1);
        EXPECT_LE(last, int((10 + width) * kScaledGui) + 1);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A display's GUI scale as a view of `pixels` square showing `units`.
struct SDisplayScale {
    const char* name;
    int pixels, units;
};

// 1024 x 768 and 1366 x 768 (0.8), 1280 x 800 (5/6), 1280 x 1024 (1),
// 16/15 and 1920 x 1080 (1.125).
const SDisplayScale kDisplayScales[] = {{"Scale800", 128, 160},
                                        {"Scale833", 125, 150},
                                        {"Scale1000", 128, 128},
                                        {"Scale1067", 128, 120},
                                        {"Scale1125", 144, 128}};

class ScaledTextAtEachScale : public testing::TestWithParam<SDisplayScale> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_MONO();
        const SDisplayScale& scale = GetParam();
        fonts = std::make_unique<richtext_test::Fonts>();
        ASSERT_TRUE(fonts->files.Write(TextRenderer::kFontTableFile, kScaledFontTable));
        // The game's default face, in which a window names a font the table
        // does not hold (the options window's key list).
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", FontManager::kDefaultFontFile);
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        plat::WindowDesc desc;
        desc.width = desc.height = scale.pixels;
        handle = plat::CreateWindow(desc);
        ASSERT_NE(handle, nullptr) << plat::GetVideoError();
        desktop = std::make_unique<DesktopWnd>(new CScaledGuiManager(float(scale.pixels) / float(scale.units)), nullptr,
                                               nullptr, 0, 0, scale.pixels, scale.pixels);
        ASSERT_EQ(desktop->CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
        desktop->Show();
        desktop->SetVirtualResolution(scale.units, scale.units, 0, -1, -1);
        jrx::SetMeshServices(desktop->GetVertexArrayManager(), desktop->GetProgramManager());
    }
    void TearDown() override
    {
        jrx::SetMeshServices(nullptr, nullptr);
        if (desktop) desktop->Destroy();
        desktop.reset();
        if (handle) plat::DestroyWindow(handle);
    }

    // `window` drawn as the window manager draws it, into a frame cleared
    // to black; the pixels of the frame at least half white.
    int DrawnInk(CGUIWnd& window)
    {
        const SDisplayScale& scale = GetParam();
        window.UpdateGraphicsTree();
        gl_test::BeginOrthoFrame(scale.pixels, 0, scale.units, scale.units, 0, -4096, 4096);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        window.Render();
        glDepthFunc(GL_LESS);
        glDisable(GL_SCISSOR_TEST);
        std::vector<uint8_t> rgba(size_t(scale.pixels) * size_t(scale.pixels) * 4);
        glReadPixels(0, 0, scale.pixels, scale.pixels, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int ink = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) ink += rgba[i] >= 128 ? 1 : 0;
        return ink;
    }

    std::unique_ptr<richtext_test::Fonts> fonts;
    plat::Window* handle = nullptr;
    std::unique_ptr<DesktopWnd> desktop;
};

// The glyphs are drawn one texel a pixel, so a caption placed at any whole
// GUI unit shows the same ink. A scaled GUI puts units at parts of a pixel
// (sixths at 1280 x 800, eighths at 1920 x 1080); where a glyph's edge met
// a pixel centre, its first row or column of strokes was not drawn (the
// globe's date lost the top strokes of its digits).
TEST_P(ScaledTextAtEachScale, ACaptionKeepsEveryStrokeAtEveryPlace)
{
    CGUIWnd window(desktop.get());
    window.SetRect(0, 0, GetParam().units, GetParam().units);
    window.SetDummyStyle(8);
    auto* label = new CGUIControl(&window);
    window.AddChild(label, false);
    label->SetMinSize(0, 0);
    label->SetDummyStyle(8);  // no look behind the text
    CGUIText& text = label->GetText();
    text.SetStateColor(0, 255, 255, 255, true);
    // The date's digits, and glyphs of a single thin stroke: one a pixel
    // high or wide, which falls between two rows or columns where the
    // glyph's ink does not begin on a whole pixel (the key list's "Num -"
    // showed no hyphen at 1.125).
    // A list's rows are graphics roots of their own, drawn at their place
    // (the key list's rows), the other captions in their window's.
    for (const bool root : {false, true}) {
        label->SetRootForGraphics(root);
        for (const char* shown : {"53 April 21, 06:03", "-", "_", ".", "i", "l", "Num -"}) {
            tvk::CMLString caption(shown);
            caption.WidenPlain();
            text.SetCaption(caption);
            for (const char* font : {"Date", "Small", "default"}) {
                text.SetFont(desktop->GetTextRenderer()->FindFont(font));
                int first = -1;
                // Eight places each way take in every part of a pixel the scales give.
                for (int step = 0; step < 8; ++step) {
                    label->SetRect(4 + step, 10 + step, 120, 20);
                    const int ink = DrawnInk(window);
                    if (step == 0) first = ink;
                    EXPECT_EQ(ink, first) << '"' << shown << "\" in " << font << (root ? " as a root" : "") << " at ("
                                          << 4 + step << ", " << 10 + step << ")";
                }
                EXPECT_GT(first, 0) << '"' << shown << "\" in " << font << (root ? " as a root" : "");
            }
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, ScaledTextAtEachScale, testing::ValuesIn(kDisplayScales),
                         [](const testing::TestParamInfo<SDisplayScale>& info) { return info.param.name; });

}  // namespace
