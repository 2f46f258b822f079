// Building the looks of a window of 1,000 controls (500 buttons, 500 checked
// check boxes, each on its own canvas) against adding the same primitives
// to one canvas directly. One iteration rebuilds every look; items are
// controls.
#include <benchmark/benchmark.h>

#include <vector>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "platform/SystemColors.h"

namespace {

constexpr int kControls = 1000;
// Floats for the canvas coordinates; the controls get them cast to int, so they should stay whole
// numbers.
constexpr float kW = 80, kH = 20;

struct SWindow {
    SWindow()
    {
        top.SetRect(0, 0, 1600, 1000);
        for (int i = 0; i < kControls; ++i) {
            CGUIButton* control = i % 2 ? new CGUICheckBox(&top) : new CGUIButton(&top);
            top.AddChild(control, false);
            // Twenty columns of 80 x 20 cells: control 45 is in column 5, row 2, at (400, 40). The
            // 50 rows fill the 1600 x 1000 window exactly. The steps repeat kW and kH as literals
            // and must change with them.
            control->SetRect(i % 20 * 80, i / 20 * 20, int(kW), int(kH));
            // The cast relies on the same odd-index test that created the check box.
            if (i % 2) static_cast<CGUICheckBox*>(control)->Check(false);
            controls.push_back(control);
        }
    }
    ~SWindow() { top.DeleteChildren(); }

    CGUIWnd top{nullptr};
    std::vector<CGUIButton*> controls;
};

void BM_ControlLooks(benchmark::State& state)
{
    SWindow w;
    for (auto _ : state) {
        for (CGUIButton* control : w.controls) {
            // Marked before every update, so that each iteration has a changed look to rebuild.
            control->MarkLookChanged();
            control->UpdateGraphics();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_ControlLooks);

// Scales bytes from 0..255 to 0..1: 51 becomes 0.2.
jrx::Canvas::SColor System(int index)
{
    const plat::SColorBytes c = plat::GetSysColor(index);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

// The corners go round the edge in order, so the quad does not cross itself.
void AddRect(jrx::Canvas& canvas, float left, float top, float right, float bottom, float z)
{
    canvas.AddQuad({left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z});
}

void AddButton(jrx::Canvas& c)
{
    c.SetColor(System(plat::COLOR_BTNFACE));
    AddRect(c, 2, 2, kW - 2, kH - 2, 0);
    // AddFrame takes left, right, top, bottom, unlike AddRect above. The frames lie one unit apart
    // around the face.
    c.AddFrame(1, kW - 2, 1, kH - 2, 0, System(plat::COLOR_BTNHIGHLIGHT), System(plat::COLOR_BTNSHADOW));
    c.AddFrame(0, kW - 1, 0, kH - 1, 0, System(plat::COLOR_3DLIGHT), System(plat::COLOR_3DDKSHADOW));
}

void AddCheckBox(jrx::Canvas& c)
{
    // For a height of 20, `a` is about 6.67 and `m` is 10. The tick runs from (4, 10) through
    // (6.67, 15) to (15, 6.67), at a z apart from the box's 0.5 and the face's 0.
    const float s = kH, a = s / 3, m = s / 2, z = 0.7f;
    c.SetColor(System(plat::COLOR_BTNFACE));
    AddRect(c, 0, 0, kW, kH, 0);
    c.SetColor(System(plat::COLOR_WINDOW));
    AddRect(c, 3, 3, s - 3, s - 3, 0.5f);
    // Shadow and highlight are swapped against AddButton, which makes the box look sunken.
    c.AddFrame(1, s - 2, 1, s - 2, 0.5f, System(plat::COLOR_BTNSHADOW), System(plat::COLOR_BTNHIGHLIGHT));
    c.AddFrame(2, s - 3, 2, s - 3, 0.5f, System(plat::COLOR_3DDKSHADOW), System(plat::COLOR_3DLIGHT));
    c.SetColor({0, 0, 0});
    c.AddLine({4, m, z}, {a, s - 5, z});
    // Each stroke is repeated one unit less in y to thicken it.
    c.AddLine({4, m - 1, z}, {a, s - 6, z});
    c.AddLine({a, s - 5, z}, {s - 5, a, z});
    c.AddLine({a, s - 6, z}, {s - 5, a - 1, z});
}

void BM_OneCanvasDirectly(benchmark::State& state)
{
    jrx::Canvas canvas;
    for (auto _ : state) {
        // Without this the primitives of earlier iterations would pile up in the reused canvas.
        canvas.Clear();
        for (int i = 0; i < kControls; ++i) {
            // The same alternation as in SWindow, so both benchmarks build 500 of each kind.
            if (i % 2)
                AddCheckBox(canvas);
            else
                AddButton(canvas);
        }
        canvas.Upload();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_OneCanvasDirectly);

}  // namespace
