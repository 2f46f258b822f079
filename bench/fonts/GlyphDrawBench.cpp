// 20,000 glyphs a frame through TextRenderer::DrawText (200 strings of 100
// characters, one translate and one quad draw per glyph) against the same
// quads in one vertex-array draw with the same font material; each frame
// ends in glFinish. Needs a display (tools/with-display runs it under Xvfb,
// where OpenGL is the software renderer) and fonts-dejavu-core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "platform/window/Window.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kLines = 200, kColumns = 100, kWidth = 1024, kHeight = 768;

// A shown desktop window whose table has one DejaVu font; the global file
// system is a scratch folder holding the faces.
class GlyphWindow {
public:
    // A failed video, window or desktop step returns early and leaves text null, which the benches
    // test before they draw. The working folder changes before the copy and the table are written,
    // because both use names without the root in front.
    GlyphWindow()
    {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "vyx_glyph_bench";
        std::filesystem::create_directories(root / "interface/fonts/configs");
        std::filesystem::current_path(root);
        const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::copy_file(face, FontManager::kDefaultFontFile,
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(TextRenderer::kFontTableFile)
            << "FONT_TABLE FONT \"Sans\" FILE \"" << FontManager::kDefaultFontFile
            << "\" CHAR_RANGE 32 126 CHAR_HEIGHT 12 ANTIALIASING END_OF_FONT "
               "END_OF_FONT_TABLE\n";
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&folder);
        if (!plat::InitVideo()) return;
        plat::WindowDesc desc;
        desc.width = kWidth, desc.height = kHeight;
        handle = plat::CreateWindow(desc);
        if (!handle) return;
        window = std::make_unique<DesktopWnd>(nullptr, nullptr, nullptr, 0, 0, kWidth, kHeight);
        if (window->CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0) != 0) return;
        window->Show();
        text = window->GetTextRenderer();
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is kHeight and top is 0, so one unit is one pixel and y grows downwards from the
        // top left corner, as BuildQuads assumes when it subtracts a glyph's top from the base
        // line.
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Rows are 4 pixels apart and overlap, and the array quads carry no z; under GL's default
        // less-than test, later glyphs would lose the pixels they share with earlier ones.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
    ~GlyphWindow()
    {
        // The desktop window was created on the platform window, so it goes first. previous is set
        // before the first early return, so it can be put back after a failed setup too.
        if (window) window->Destroy();
        window.reset();
        if (handle) plat::DestroyWindow(handle);
        tvk::SetGlobalFileSystem(previous);
    }
    TextRenderer* text = nullptr;
    std::unique_ptr<DesktopWnd> window;

private:
    tvk::CVirtualFileSystem folder;
    tvk::CVirtualFileSystem* previous = nullptr;
    plat::Window* handle = nullptr;
};

std::string Line(int row)
{
    std::string line;
    // The result stays in 33-126, inside the table's 32-126 range and without spaces. Row 1,
    // column 2 gives 33 + 33 % 94 = 66, a B. 13 and 94 share no factor, so a line goes through 94
    // different characters before column 94 repeats column 0.
    for (int i = 0; i < kColumns; ++i) line += char(33 + (row * 7 + i * 13) % 94);
    return line;
}

void BM_DrawTextGlyphs(benchmark::State& state)
{
    GlyphWindow w;
    if (!w.text) return state.SkipWithError("no display or no fonts");
    const int font = w.text->FindFont("Sans");
    std::vector<std::string> lines;
    for (int row = 0; row < kLines; ++row) lines.push_back(Line(row));
    TextRenderer::SDrawParams p;
    p.font = font;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int row = 0; row < kLines; ++row) {
            // Tops step by 4 and wrap at the window height: row 191 is at 764, row 192 back at 0.
            // BuildQuads repeats both formulas, so a change here must be made there as well.
            p.x = (row % 2) * 8, p.y = (row * 4) % kHeight;
            w.text->DrawText(p, lines[size_t(row)].c_str());
        }
        // Waits until GL has finished, so the frame's time covers the rendering and not just the
        // issuing of commands.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}
// Wall time is used since rendering may run on threads other than the one whose CPU time the
// library measures by default.
BENCHMARK(BM_DrawTextGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The quads DrawText makes for the same lines, in one pair of blocks.
void BuildQuads(const FontManager& fonts, int font, std::vector<float>& xy, std::vector<float>& uv)
{
    for (int row = 0; row < kLines; ++row) {
        const std::string line = Line(row);
        float pen = float((row % 2) * 8);
        // This is the row's top, not its base line; the offset between them comes from the
        // translation BeginDraw leaves in place.
        const float base = float((row * 4) % kHeight);
        for (size_t i = 0; i < line.size(); ++i) {
            const int code = static_cast<unsigned char>(line[i]);
            const float x = pen + float(fonts.GetBitmapLeft(font, code)),
                        y = base - float(fonts.GetBitmapTop(font, code));
            const float w = float(fonts.GetPlacementWidth(font, code)), h = float(fonts.GetPlacementHeight(font, code));
            // Corners run top left, bottom left, bottom right, top right. Each glyph adds eight
            // floats to both vectors, so they stay equally long and vertex n of one belongs to
            // vertex n of the other.
            const float quad[8] = {x, y, x, y + h, x + w, y + h, x + w, y};
            float coords[8];
            fonts.GetTexCoords(font, code, coords);
            xy.insert(xy.end(), quad, quad + 8);
            uv.insert(uv.end(), coords, coords + 8);
            pen += float(fonts.GetPenStep(font, code));
            if (i + 1 < line.size())
                pen += float(fonts.GetKerning(font, code, static_cast<unsigned char>(line[i + 1])));
        }
    }
}

void BM_OneArrayDraw(benchmark::State& state)
{
    GlyphWindow w;
    if (!w.text) return state.SkipWithError("no display or no fonts");
    const int font = w.text->FindFont("Sans");
    FontManager& fonts = *w.text->GetFontManager();
    std::vector<float> xy, uv;
    BuildQuads(fonts, font, xy, uv);
    jrx::CVertexArrayManager* arrays = w.window->GetVertexArrayManager();
    // 20,000 glyphs of 8 floats, 4 bytes each, make 640,000 bytes; one size serves both blocks
    // because the vectors are equally long.
    const int bytes = int(xy.size() * sizeof(float));
    const int vertexBlock = arrays->AllocVertexMem(bytes, xy.data(), 3);
    const int texBlock = arrays->AllocVertexMem(bytes, uv.data(), 3);
    TextRenderer::SDrawParams p;
    p.font = font;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        TextRenderer::SSavedState saved;
        if (w.text->BeginDraw(p, saved)) {
            // BeginDraw put the pen on the base line of a line whose top is 0.
            arrays->BindVertexBuffer(texBlock);
            arrays->SetArrayPointer(GL_TEXTURE_COORD_ARRAY, 2, GL_FLOAT, 0, texBlock, 0, 0);
            arrays->BindVertexBuffer(vertexBlock);
            arrays->SetArrayPointer(GL_VERTEX_ARRAY, 2, GL_FLOAT, 0, vertexBlock, 0, 0);
            glDrawArrays(GL_QUADS, 0, GLsizei(xy.size() / 2));
            w.text->EndDraw(saved);
        }
        glFinish();
    }
    arrays->FreeMem(vertexBlock);
    arrays->FreeMem(texBlock);
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}
BENCHMARK(BM_OneArrayDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same quads from client memory in one call (the way DrawText sends
// each string).
void BM_OneClientArrayDraw(benchmark::State& state)
{
    GlyphWindow w;
    if (!w.text) return state.SkipWithError("no display or no fonts");
    const int font = w.text->FindFont("Sans");
    std::vector<float> xy, uv;
    BuildQuads(*w.text->GetFontManager(), font, xy, uv);
    TextRenderer::SDrawParams p;
    p.font = font;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        TextRenderer::SSavedState saved;
        if (w.text->BeginDraw(p, saved)) {
            // Saves the client array state, so the pop below undoes the enables, pointers and
            // buffer binding before EndDraw.
            glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            // With a buffer bound, GL would take the pointers below as offsets into it, so client
            // addresses need binding 0.
            if (jrx::glBindBufferARB) jrx::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, xy.data());
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, uv.data());
            glDrawArrays(GL_QUADS, 0, GLsizei(xy.size() / 2));
            glPopClientAttrib();
            w.text->EndDraw(saved);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}
BENCHMARK(BM_OneClientArrayDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
