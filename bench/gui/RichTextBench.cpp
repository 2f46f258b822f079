// Parsing, laying out and building the meshes of a mark-up text of 20 KB and
// 200 KB (UTF-16), against measuring the same characters as plain text with
// TextRenderer::GetTextWidthW. The fonts are the installed DejaVu faces,
// measured without a window (meshes are built, nothing is drawn).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/richtext/RichTextRoot.h"
#include "bench/gui/BenchFonts.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

const char* const kTable = R"(FONT_TABLE
  FONT "Sans" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 14 VARIANT_BOLD "Bold" END_OF_FONT
  FONT "Bold" FILE "interface/fonts/bold.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 14 END_OF_FONT
  FONT "Big" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 22 END_OF_FONT
END_OF_FONT_TABLE
)";

// One paragraph of typical GUI mark-up: styles, a font change, a colour,
// line breaks and a small table.
const char16_t* const kParagraph =
    u"The expedition reached the northern ridge after <B>three days</B> of marching through the dust. "
    u"<FONT Big>Supplies</FONT> are low, and the scouts report <COLOR #FF8000>hostile patrols</COLOR> near "
    u"the old relay station.<BR><CENTRE>Orders: hold the ridge until relieved.</CENTRE>"
    u"<TABLE WIDTH=400><TR><TD WIDTH=120>Soldiers</TD><TD>12 fit, 3 wounded</TD></TR>"
    u"<TR><TD WIDTH=120>Ammunition</TD><TD>enough for <I>two</I> engagements</TD></TR></TABLE>\r\n";

struct SWorld {
    SWorld() { renderer = benchfonts::StartRenderer(files, "/tmp/vyx-richtext-bench-XXXXXX", kTable, true); }
    // Paragraphs up to `bytes` of UTF-16 text.
    static std::u16string Text(size_t bytes)
    {
        std::u16string text;
        while (text.size() * 2 < bytes) text += kParagraph;
        text.resize(bytes / 2);
        return text;
    }
    tvk::CVirtualFileSystem files;
    std::unique_ptr<TextRenderer> renderer;
    jrx::MeshManager meshes;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

void RichText(benchmark::State& state)
{
    SWorld& world = World();
    const std::u16string text = SWorld::Text(size_t(state.range(0)) * 1024);
    for (auto _ : state) {
        CRichTextRoot root;
        root.SetWidth(600);
        root.SetRenderer(world.renderer.get());
        root.SetText(text.data(), int(text.size()));
        SRichTextStyle style;
        style.font = world.renderer->FindFont("Sans");
        root.SetStyle(style);
        // The text is cut mid-tag at its end: the parse may fail there, after
        // doing all the work.
        root.Parse(false);
        root.Layout(false);
        jrx::DummyModel model(nullptr, nullptr, &world.meshes);
        root.Draw(model, 0, 0);
        benchmark::DoNotOptimize(model.GetMeshCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}

void PlainWidth(benchmark::State& state)
{
    SWorld& world = World();
    const std::u16string text = SWorld::Text(size_t(state.range(0)) * 1024);
    const int font = world.renderer->FindFont("Sans");
    for (auto _ : state) benchmark::DoNotOptimize(world.renderer->GetTextWidthW(font, text.c_str()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}

}  // namespace

BENCHMARK(RichText)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWidth)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
