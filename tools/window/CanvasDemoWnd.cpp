/*
 * Records the demo's fixed shapes once, in the constructor, into two canvases and uploads them;
 * each Render then only draws the stored canvases and adds the heading as text on top. Coordinates
 * are GUI units with y growing downwards, laid out for the constants in the header. The heading's
 * place is worked out anew on each call from the text renderer, and the drawing and GetHeadingRect
 * share that calculation, so they agree.
 */
#include "tools/window/CanvasDemoWnd.h"

#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "tools/window/WindowOrtho.h"

namespace {

const char kHeading[] = "The engine window: fonts, text and an animated cursor";
constexpr int kHeadingTop = 16;
// The panels' frame: left, right, top, bottom.
constexpr float kFrame[4] = {100, 924, 52, 308};
// Leaves 12 units to the frame on the left and above (112 - 100, 64 - 52) and below (308 - 296);
// the right panel ends at 912, 12 short of 924.
constexpr float kLeftPanel[4] = {112, 64, 380, 232};

constexpr float kW = float(CCanvasDemoWnd::kGuiWidth), kH = float(CCanvasDemoWnd::kGuiHeight);

void FillBackground(jrx::Canvas& canvas)
{
    canvas.AddGradientQuad({0, 0, 0}, {0.1f, 0.1f, 0.3f}, {0, kH, 0}, {0.0f, 0.0f, 0.1f}, {kW, kH, 0},
                           {0.0f, 0.0f, 0.1f}, {kW, 0, 0}, {0.1f, 0.1f, 0.3f});
}

void AddPanel(jrx::Canvas& canvas, float x, float y, float w, float h)
{
    canvas.AddQuad({x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0});
}

void FillPanels(jrx::Canvas& canvas)
{
    canvas.SetColor({0.8f, 0.3f, 0.1f});
    AddPanel(canvas, kLeftPanel[0], kLeftPanel[1], kLeftPanel[2], kLeftPanel[3]);
    canvas.SetColor({0.2f, 0.6f, 0.3f});
    const int* right = CCanvasDemoWnd::kRightPanel;
    AddPanel(canvas, float(right[0]), float(right[1]), float(right[2]), float(right[3]));
    canvas.AddFrame(kFrame[0], kFrame[1], kFrame[2], kFrame[3], 0, {1.0f, 1.0f, 1.0f}, {0.4f, 0.4f, 0.4f});
}

}  // namespace

CCanvasDemoWnd::CCanvasDemoWnd(DesktopWnd* desktop) : CGUIWnd(desktop)
{
    SetName("Canvas");
    SetAlwaysAtBottom(true);
    // The window follows the desktop's size, while the shapes keep the fixed 1024 x 768 layout.
    SetRect(0, 0, desktop->GetGuiWidth(), desktop->GetGuiHeight());
    background = std::make_unique<jrx::Canvas>(desktop->GetVertexArrayManager());
    FillBackground(*background);
    background->Upload();
    panels = std::make_unique<jrx::Canvas>(desktop->GetVertexArrayManager());
    FillPanels(*panels);
    panels->Upload();
}

// The canvases' blocks go back to the desktop's vertex arrays, which
// outlive the GUI's windows.
CCanvasDemoWnd::~CCanvasDemoWnd()
{
    background->Clear();
    panels->Clear();
}

void CCanvasDemoWnd::Render()
{
    BeginWindowOrtho(*GetDesktop());
    // Both states are switched on again at the end whatever they were before, so code that runs
    // afterwards finds them enabled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    background->Draw();
    panels->Draw();
    DrawHeading();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

// The max turns a negative lookup result into font 0. The renderer is not tested here: both
// callers return first when it is null.
int CCanvasDemoWnd::HeadingFont() const { return std::max(GetDesktop()->GetTextRenderer()->FindFont("Title"), 0); }

void CCanvasDemoWnd::GetHeadingRect(int rect[4]) const
{
    std::fill(rect, rect + 4, 0);
    TextRenderer* text = GetDesktop()->GetTextRenderer();
    if (!text) return;
    const int font = HeadingFont();
    rect[2] = text->GetTextWidth(font, kHeading);
    rect[3] = text->GetLineHeight(font);
    // Centres the line: a heading 400 units wide starts at (1024 - 400) / 2 = 312.
    rect[0] = (kGuiWidth - rect[2]) / 2;
    rect[1] = kHeadingTop;
}

void CCanvasDemoWnd::DrawHeading() const
{
    TextRenderer* text = GetDesktop()->GetTextRenderer();
    if (!text) return;
    int rect[4];
    GetHeadingRect(rect);
    TextRenderer::SDrawParams p;
    p.font = HeadingFont();
    p.x = rect[0];
    p.y = rect[1];
    p.red = kHeadingColor[0], p.green = kHeadingColor[1], p.blue = kHeadingColor[2];
    text->DrawText(p, kHeading);
}
