// Typing 2,000 characters one by one into a scrollable edit 300 pixels wide
// (each key routed from the window to the edit, which inserts, scrolls,
// moves its caret and notifies), against the least a scrolling field does
// per key: measuring its visible part once with
// TextRenderer::GetTextWidthRangeW. The fonts are the installed DejaVu
// faces, measured without a window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "bench/gui/BenchFonts.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kCharacters = 2000;
constexpr int kEditWidth = 300;
constexpr int kTextInset = 4;

const char* const kTable = R"(FONT_TABLE
  FONT "Sans" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 14 END_OF_FONT
END_OF_FONT_TABLE
)";

struct SWorld {
    SWorld()
    {
        renderer = benchfonts::StartRenderer(files, "/tmp/vyx-edit-bench-XXXXXX", kTable, false);
        font = renderer->FindFont("Sans");
    }
    // Words of lower-case letters and blanks, as typed.
    static char16_t Character(int index) { return index % 7 == 6 ? u' ' : char16_t(u'a' + index * 5 % 26); }

    tvk::CVirtualFileSystem files;
    std::unique_ptr<TextRenderer> renderer;
    int font = 0;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

// A window with one scrollable edit, active.
struct SField {
    explicit SField(const SWorld& world)
    {
        window = std::make_unique<CGUIWnd>(&desktop);
        window->SetRect(0, 0, 400, 100);
        edit = new CGUIEdit(window.get());
        window->AddChild(edit, false);
        edit->SetRect(10, 10, kEditWidth, 22);
        CGUIText& text = edit->GetText();
        text.SetFontManager(world.renderer->GetFontManager());
        text.SetFont(world.font);
        text.SetWidthLimit(kEditWidth - 2 * kTextInset);
        text.SetScrollable(true);
        edit->SetTextPos(kTextInset, 3);
        window->PostLoad();
        window->SetActiveChild(edit, false);
    }

    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    std::unique_ptr<CGUIWnd> window;
    CGUIEdit* edit = nullptr;
};

void TypeIntoEdit(benchmark::State& state)
{
    SField field(World());
    for (auto _ : state) {
        state.PauseTiming();
        field.edit->SetCaption(tvk::CMLString(""), false);
        state.ResumeTiming();
        for (int i = 0; i < kCharacters; ++i) {
            const int character = SWorld::Character(i);
            field.window->DispatchInput(geKeyDown, character << 16, 1, 0);
        }
        benchmark::DoNotOptimize(field.edit->GetText().GetScrollOffset());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

void MeasureVisiblePart(benchmark::State& state)
{
    SWorld& world = World();
    // The visible part after each key, as the edit scrolled it.
    SField field(world);
    std::vector<int> firstVisible;
    for (int i = 0; i < kCharacters; ++i) {
        field.window->DispatchInput(geKeyDown, SWorld::Character(i) << 16, 1, 0);
        firstVisible.push_back(field.edit->GetText().GetScrollOffset());
    }
    const std::u16string text = field.edit->GetWideText();
    for (auto _ : state)
        for (int i = 0; i < kCharacters; ++i)
            benchmark::DoNotOptimize(
                world.renderer->GetTextWidthRangeW(world.font, text.c_str(), firstVisible[size_t(i)], i + 1));
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

}  // namespace

BENCHMARK(TypeIntoEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeasureVisiblePart)->Unit(benchmark::kMicrosecond);
