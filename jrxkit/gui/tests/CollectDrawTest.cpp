// Collected meshes, captions and fallback looks drawn for real: a shown
// desktop window, windows rendered into an orthographic frame over GUI units
// (y down), pixels read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "jrxkit/gui/graphics/GUIDrawCalls.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/CollectFixture.h"
#include "jrxkit/gui/tests/GLDesktopFixture.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/SystemColors.h"
#include "platform/window/Window.h"

namespace {

constexpr int kCollectViewSize = 256;

struct SPixel {
    int r, g, b;
};

// The pixel at GUI (x, y).
SPixel ReadPixel(int x, int y)
{
    uint8_t p[4] = {};
    glReadPixels(x, kCollectViewSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(const SPixel& got, int r, int g, int b)
{
    const auto close = [](int a, int e) { return a >= e - 3 && a <= e + 3; };
    if (close(got.r, r) && close(got.g, g) && close(got.b, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << r
                                         << ", " << g << ", " << b << ")";
}

::testing::AssertionResult NearSystem(const SPixel& got, int index)
{
    const plat::SColorBytes c = plat::GetSysColor(index);
    return Near(got, c.r, c.g, c.b);
}

int drawCalls = 0;
void CountingDraw(int count, int indexSize, const void* indices)
{
    ++drawCalls;
    GUIDrawElementsGL(count, indexSize, indices);
}

class CollectDraw : public guitest::CGLDesktopTest {
protected:
    void SetUp() override
    {
        OpenDesktop(kCollectViewSize, new CGUIWndManager);
        if (IsSkipped() || HasFatalFailure()) return;
        materials = desktop->GetMaterialManager();
        ASSERT_NE(materials, nullptr);
    }
    void TearDown() override
    {
        SetGUIDrawElements(nullptr);
        CGLDesktopTest::TearDown();
    }

    // A plain material of colour (r, g, b, a), blended when `blended`.
    int Material(float r, float g, float b, float a, bool blended)
    {
        jrx::CMaterialDesc desc(materials->GetTextureManager(), materials->GetProgramManager());
        desc.colour = {r, g, b, a};
        desc.blendMode = blended ? 1 : 0;
        return materials->AddMaterial(desc);
    }
    // A control with a rectangle model of `material` at (x, y), w x h.
    CGUIControl* Quad(CGUIWnd* parent, int x, int y, int w, int h, int material)
    {
        auto* control = new CGUIControl(parent);
        parent->AddChild(control, false);
        control->SetMinSize(0, 0);
        control->SetKeepModelMaterials(true);
        control->SetModel(guitest::MakeMaterialModel(materials, material, {{"D_q", {0, 0, float(w), float(h)}}}),
                          false);
        control->SetRect(x, y, w, h);
        return control;
    }
    // Updates and draws `window` as the window manager's frame does, into a
    // frame cleared to black. Back faces stay culled, as the desktop's
    // set-up leaves them for its scenes.
    void Draw(CGUIWnd& window)
    {
        window.UpdateGraphicsTree();
        gl_test::BeginOrthoFrame(kCollectViewSize, 0, kCollectViewSize, kCollectViewSize, 0, -4096, 4096);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        window.Render();
        glDepthFunc(GL_LESS);
        glDisable(GL_SCISSOR_TEST);
        glFinish();
    }

    jrx::CMaterialManager* materials = nullptr;
};

}  // namespace

TEST_F(CollectDraw, FallbackLookOfStyleSeven)
{
    CGUIWnd window(desktop.get());
    window.SetRect(10, 20, 200, 100);
    window.SetDummyStyle(7);
    window.SetClearColor(0.0f, 0.5f, 1.0f);
    auto* control = new CGUIControl(&window);
    window.AddChild(control, false);
    control->SetRect(20, 40, 40, 20);
    Draw(window);
    EXPECT_TRUE(Near(ReadPixel(10 + 100, 20 + 60), 0, 128, 255)) << "the fill";
    EXPECT_TRUE(NearSystem(ReadPixel(10 + 40, 20 + 50), plat::COLOR_BTNFACE)) << "the control's placeholder";
    // The caption gradient runs from x 4 to w - 4 at y 4..24 (inactive).
    EXPECT_TRUE(NearSystem(ReadPixel(10 + 5, 20 + 14), plat::COLOR_INACTIVECAPTION));
    EXPECT_TRUE(NearSystem(ReadPixel(10 + 194, 20 + 14), plat::COLOR_GRADIENTINACTIVECAPTION));
    // The border band, two units wide, on each side.
    EXPECT_TRUE(NearSystem(ReadPixel(10 + 2, 20 + 60), plat::COLOR_INACTIVEBORDER));
    EXPECT_TRUE(NearSystem(ReadPixel(10 + 197, 20 + 60), plat::COLOR_INACTIVEBORDER));
    EXPECT_TRUE(NearSystem(ReadPixel(10 + 100, 20 + 97), plat::COLOR_INACTIVEBORDER));
    EXPECT_TRUE(Near(ReadPixel(10 + 230, 20 + 60), 0, 0, 0)) << "outside the window";
}

TEST_F(CollectDraw, BlendedQuadOverAnOpaqueOne)
{
    CGUIWnd window(desktop.get());
    window.SetRect(0, 0, 200, 200);
    window.SetDummyStyle(8);
    // The blended quad comes first in the tree: the passes still draw it
    // after the opaque one.
    Quad(&window, 50, 50, 60, 60, Material(0, 1, 0, 0.5f, true));
    Quad(&window, 20, 20, 60, 60, Material(1, 0, 0, 1, false));
    SetGUIDrawElements(CountingDraw);
    drawCalls = 0;
    Draw(window);
    EXPECT_TRUE(Near(ReadPixel(30, 30), 255, 0, 0)) << "opaque alone";
    EXPECT_TRUE(Near(ReadPixel(70, 70), 128, 128, 0)) << "half green over red";
    EXPECT_TRUE(Near(ReadPixel(100, 100), 0, 128, 0)) << "half green over black";
    EXPECT_EQ(drawCalls, 2) << "one call per mesh and pass";
}

TEST_F(CollectDraw, OneDrawCallPerMeshAndPass)
{
    CGUIWnd window(desktop.get());
    window.SetRect(0, 0, 200, 200);
    window.SetDummyStyle(8);
    const int red = Material(1, 0, 0, 1, false), blue = Material(0, 0, 1, 1, false);
    const int glass = Material(0, 1, 0, 0.5f, true);
    for (int i = 0; i < 4; ++i) Quad(&window, 10 + 40 * i, 10, 30, 30, i % 2 ? red : blue);
    for (int i = 0; i < 3; ++i) Quad(&window, 10 + 40 * i, 100, 30, 30, glass);
    SetGUIDrawElements(CountingDraw);
    drawCalls = 0;
    Draw(window);
    EXPECT_EQ(window.GetRootData()->meshes.size(), 3u);
    EXPECT_EQ(drawCalls, 3);
    EXPECT_TRUE(Near(ReadPixel(15, 15), 0, 0, 255));
    EXPECT_TRUE(Near(ReadPixel(55, 15), 255, 0, 0));
    EXPECT_TRUE(Near(ReadPixel(95, 105), 0, 128, 0));
}

TEST_F(CollectDraw, ClippedMeshWithAnEmptyRectangleDrawsNothing)
{
    CGUIWnd window(desktop.get());
    window.SetRect(0, 0, 200, 200);
    window.SetDummyStyle(8);
    auto* panel = new CGUIControl(&window);
    window.AddChild(panel, false);
    panel->SetMinSize(0, 0);
    panel->SetDummyStyle(8);
    panel->SetRect(10, 10, 150, 150);
    panel->SetClippingArea(0, 0, 0, 0);
    panel->SetClippingAreaEnabled(true);
    CGUIControl* inside = Quad(panel, 10, 10, 50, 50, Material(1, 0, 0, 1, false));
    inside->SetNeverClip(false);
    SetGUIDrawElements(CountingDraw);
    drawCalls = 0;
    Draw(window);
    EXPECT_EQ(drawCalls, 0);
    EXPECT_TRUE(Near(ReadPixel(40, 40), 0, 0, 0));
    // With room the same quad draws, scissored to the clipping area.
    panel->SetClippingArea(0, 0, 40, 40);
    Draw(window);
    EXPECT_EQ(drawCalls, 1);
    EXPECT_TRUE(Near(ReadPixel(35, 35), 255, 0, 0));
    EXPECT_TRUE(Near(ReadPixel(55, 55), 0, 0, 0)) << "outside the clipping area";
}

TEST_F(CollectDraw, AFadedHypertextCaptionDrawsWithItsAlpha)
{
    CGUIWnd window(desktop.get());
    window.SetRect(0, 0, 200, 200);
    window.SetDummyStyle(8);
    auto* label = new CGUIControl(&window);
    window.AddChild(label, false);
    label->SetMinSize(0, 0);
    label->SetDummyStyle(8);  // no fallback look behind the text
    label->SetRect(10, 10, 180, 60);
    CGUIText& text = label->GetText();
    text.SetFont(desktop->GetTextRenderer()->FindFont("Mono"));
    text.SetHypertext(true);
    tvk::CMLString caption("<COLOR #00FF00>MMMM</COLOR>");
    caption.WidenPlain();
    text.SetCaption(caption);
    // The brightest green over the label: the full run's colour where a
    // glyph covers its pixel.
    const auto brightest = [&] {
        Draw(window);
        int green = 0;
        for (int y = 10; y < 70; ++y)
            for (int x = 10; x < 190; ++x) green = std::max(green, ReadPixel(x, y).g);
        return green;
    };
    EXPECT_GT(brightest(), 220);
    label->SetModelAlpha(0.5f, false, false);
    const int faded = brightest();
    EXPECT_GT(faded, 100) << "the caption is still drawn";
    EXPECT_LT(faded, 150) << "half its colour over black";
}

// Captions and rich texts of one font and colour share the glyph material:
// a rich text's layout going releases its hold on it, and the caption,
// which its root holds, keeps drawing.
TEST_F(CollectDraw, ACaptionStaysDrawnAfterARichTextOfItsColourGoes)
{
    CGUIWnd window(desktop.get());
    window.SetRect(0, 0, 200, 200);
    window.SetDummyStyle(8);
    const int mono = desktop->GetTextRenderer()->FindFont("Mono");
    const auto text = [&](int y, bool rich) {
        auto* control = new CGUIControl(&window);
        window.AddChild(control, false);
        control->SetMinSize(0, 0);
        control->SetDummyStyle(8);
        control->SetRect(10, y, 180, 40);
        control->GetText().SetFont(mono);
        control->SetTextColorAll(0, 255, 0);
        control->GetText().SetHypertext(rich);
        tvk::CMLString caption("MMMM");
        caption.WidenPlain();
        control->SetCaption(caption, false);
        return control;
    };
    const auto greenest = [&](int top) {
        Draw(window);
        int green = 0;
        for (int y = top; y < top + 40; ++y)
            for (int x = 10; x < 190; ++x) green = std::max(green, ReadPixel(x, y).g);
        return green;
    };
    text(10, false);
    EXPECT_GT(greenest(10), 220) << "the caption";
    CGUIControl* rich = text(100, true);
    EXPECT_GT(greenest(100), 220) << "the rich text";
    window.RemoveChild(rich);
    delete rich;
    EXPECT_GT(greenest(10), 220) << "the caption after the rich text went";
}

// Two panels of fallback fill, the back one holding a text under the front
// one, which was raised one layer above everything in the back one's
// subtree (as a tool window lifts itself over its siblings): none of the
// back text's pixels may show inside the front panel, whatever the panels'
// places in the tree, and the front panel's own text stays drawn.
TEST_F(CollectDraw, APanelInFrontHidesTheTextOfThePanelBehindIt)
{
    const int mono = desktop->GetTextRenderer()->FindFont("Mono");
    const auto panel = [&](CGUIWnd& parent, int x, uint8_t r, uint8_t g, uint8_t b) {
        auto* control = new CGUIControl(&parent);
        parent.AddChild(control, false);
        control->SetMinSize(0, 0);
        control->SetDummyStyle(4);
        control->SetSystemColor(scButtonFace, r, g, b);
        control->SetRect(x, 10, 120, 80);
        return control;
    };
    const auto label = [&](CGUIControl* parent, int y, int r, int g, int b) {
        auto* control = new CGUIControl(parent);
        parent->AddChild(control, false);
        control->SetMinSize(0, 0);
        control->SetDummyStyle(8);
        control->SetRect(4, y, 110, 20);
        control->GetText().SetFont(mono);
        control->SetTextColorAll(r, g, b);
        tvk::CMLString caption("MMMMMMMMMMMM");
        caption.WidenPlain();
        control->SetCaption(caption, false);
    };
    // The pixels of (x0, y0)..(x1, y1) that `match` takes.
    const auto count = [&](int x0, int y0, int x1, int y1, auto match) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += match(ReadPixel(x, y)) ? 1 : 0;
        return n;
    };
    const auto green = [](const SPixel& p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    const auto red = [](const SPixel& p) { return p.r > 150 && p.g < 80 && p.b < 80; };
    for (const bool frontFirstInTree : {true, false}) {
        SCOPED_TRACE(frontFirstInTree ? "the front panel first in the tree" : "the front panel last in the tree");
        CGUIWnd window(desktop.get());
        window.SetRect(0, 0, 256, 256);
        window.SetDummyStyle(8);
        CGUIControl* front = frontFirstInTree ? panel(window, 60, 0, 0, 128) : nullptr;
        CGUIControl* back = panel(window, 10, 80, 80, 80);
        if (!front) front = panel(window, 60, 0, 0, 128);
        label(back, 20, 0, 255, 0);
        label(front, 50, 255, 0, 0);
        front->SetLayer(back->GetMaxSubtreeZ() + 1 - front->GetDepthOffset());
        Draw(window);
        EXPECT_GT(count(10, 10, 60, 90, green), 20) << "the back text where nothing covers it";
        EXPECT_EQ(count(60, 10, 180, 90, green), 0) << "the back text inside the front panel";
        EXPECT_GT(count(60, 10, 180, 90, red), 20) << "the front panel's own text";
        EXPECT_TRUE(Near(ReadPixel(100, 30), 0, 0, 128)) << "the front panel's fill over the back text";
    }
}
