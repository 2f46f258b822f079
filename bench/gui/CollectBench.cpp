// The frame cost of incremental collection against a full collection of the
// same window: 300 controls, each with a two-part model and a caption. One
// iteration is one edit and one frame (UpdateGraphicsTree); the full
// collection rebuilds every mesh of the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "jrxkit/gui/tests/CollectFixture.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr int kControls = 300;

struct SWindow {
    SWindow()
    {
        top.SetRect(0, 0, 1000, 800);
        top.SetDummyStyle(8);
        for (int i = 0; i < kControls; ++i) {
            auto* control = new CGUIControl(&top);
            top.AddChild(control, false);
            control->SetMinSize(0, 0);
            control->SetRect(i % 20 * 50, i / 20 * 30, 45, 25);
            control->SetModel(guitest::MakePartsModel({{"DA_face", {0, 0, 45, 25}}, {"F_hover", {0, 0, 45, 25}}}),
                              false);
            control->SetCaptionText("Button");
            control->SetTextColor(vsFocused, 250, 250, 250, true);
            controls.push_back(control);
        }
        top.UpdateGraphicsTree();
    }
    ~SWindow() { top.DeleteChildren(); }

    guitest::SGlyphScope glyphs;
    CGUIWnd top{nullptr};
    std::vector<CGUIControl*> controls;
};

void BM_FullCollection(benchmark::State& state)
{
    SWindow w;
    for (auto _ : state) {
        w.top.GetRootData()->collectAll = true;
        w.top.UpdateGraphicsTree();
    }
}
BENCHMARK(BM_FullCollection);

// Mouse-over on one control and off again: parts re-selected, nothing
// collected (the caption keeps its colour in both states).
void BM_HoverStateChange(benchmark::State& state)
{
    SWindow w;
    CGUIControl* control = w.controls[kControls / 2];
    int flip = 0;
    for (auto _ : state) {
        control->SetVisualState((flip ^= 1) ? vsActive : vsDefault);
        w.top.UpdateGraphicsTree();
    }
}
BENCHMARK(BM_HoverStateChange);

void BM_MoveOne(benchmark::State& state)
{
    SWindow w;
    CGUIControl* control = w.controls[kControls / 2];
    int step = 0;
    for (auto _ : state) {
        control->SetPos(300 + (++step & 15), 200);
        w.top.UpdateGraphicsTree();
    }
}
BENCHMARK(BM_MoveOne);

void BM_CaptionEdit(benchmark::State& state)
{
    SWindow w;
    CGUIControl* control = w.controls[kControls / 2];
    int flip = 0;
    for (auto _ : state) {
        control->SetCaptionText((flip ^= 1) ? "Pressed" : "Button");
        w.top.UpdateGraphicsTree();
    }
}
BENCHMARK(BM_CaptionEdit);

}  // namespace
