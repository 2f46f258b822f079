// Fonts without a window: FontManager::Init on a table of ten DejaVu fonts
// against a bare FreeType loop that loads and renders the same characters
// of the same faces at the same sizes (the default font included), and
// TextRenderer::GetCaretIndex on a 10,000-character text against one
// width pass over it. Needs fonts-dejavu-core; the faces are copied into a
// scratch folder that serves as the global file system.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";

struct SBenchFont {
    const char* face;
    int height;
};
// The ten table fonts; each has the ranges 32-126 and 1024-1105.
const SBenchFont kFonts[] = {{"DejaVuSans.ttf", 10},         {"DejaVuSans.ttf", 12},      {"DejaVuSans.ttf", 14},
                             {"DejaVuSans.ttf", 18},         {"DejaVuSans-Bold.ttf", 10}, {"DejaVuSans-Bold.ttf", 14},
                             {"DejaVuSansMono.ttf", 12},     {"DejaVuSerif.ttf", 12},     {"DejaVuSerif.ttf", 16},
                             {"DejaVuSansCondensed.ttf", 12}};
const int kRanges[][2] = {{32, 126}, {1024, 1105}};

// A scratch folder holding the faces, the table and the kerning file; the
// global file system while it lives.
class FontFolder {
public:
    FontFolder() : root(std::filesystem::temp_directory_path() / "vyx_font_bench")
    {
        std::filesystem::create_directories(root / "interface/fonts/configs");
        std::filesystem::current_path(root);
        Copy("DejaVuSans.ttf", FontManager::kDefaultFontFile);
        std::string table = "FONT_TABLE\n";
        for (size_t i = 0; i < std::size(kFonts); ++i) {
            const std::string file = "interface/fonts/" + std::string(kFonts[i].face);
            Copy(kFonts[i].face, file);
            table += "FONT \"F" + std::to_string(i) + "\" FILE \"" + file +
                     "\" CHAR_RANGE 32 126 CHAR_RANGE 1024 1105" + " CHAR_HEIGHT " + std::to_string(kFonts[i].height) +
                     " ANTIALIASING END_OF_FONT\n";
        }
        std::ofstream(TextRenderer::kFontTableFile) << table << "END_OF_FONT_TABLE\n";
        std::ofstream(FontManager::kKerningFile) << "KERNING_PAIRS 1 KPAIR 65 86 END_OF_KERNING_PAIRS\n";
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&folder);
    }
    ~FontFolder() { tvk::SetGlobalFileSystem(previous); }
    static bool Installed() { return std::filesystem::exists(std::string(kDejaVu) + "DejaVuSans.ttf"); }

private:
    static void Copy(const char* face, const std::string& name)
    {
        std::filesystem::copy_file(std::string(kDejaVu) + face, name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path root;
    tvk::CVirtualFileSystem folder;
    tvk::CVirtualFileSystem* previous = nullptr;
};

void BM_FontManagerInit(benchmark::State& state)
{
    if (!FontFolder::Installed()) return state.SkipWithError("fonts-dejavu-core is not installed");
    FontFolder folder;
    SFontDevice device;
    device.maxTextureSize = 4096;
    for (auto _ : state) {
        TextRenderer renderer(device);
        benchmark::DoNotOptimize(renderer.GetFontManager()->Init(TextRenderer::kFontTableFile));
    }
}
BENCHMARK(BM_FontManagerInit)->Unit(benchmark::kMillisecond);

void LoadAndRender(FT_Library library, const std::vector<char>& bytes, int width, int height,
                   const std::vector<std::pair<int, int>>& ranges)
{
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &face))
        return;
    FT_Set_Pixel_Sizes(face, FT_UInt(width), FT_UInt(height));
    for (const auto& range : ranges)
        for (int code = range.first; code <= range.second; ++code)
            if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_DEFAULT) == 0)
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    FT_Done_Face(face);
}

std::vector<char> ReadFace(const char* face)
{
    std::ifstream in(std::string(kDejaVu) + face, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The same faces read from their files, at the same sizes over the same
// ranges, with the default font's 11 x 11 over 32-1400.
void BM_BareFreeTypeLoop(benchmark::State& state)
{
    if (!FontFolder::Installed()) return state.SkipWithError("fonts-dejavu-core is not installed");
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const std::vector<std::pair<int, int>> ranges = {{kRanges[0][0], kRanges[0][1]}, {kRanges[1][0], kRanges[1][1]}};
    for (auto _ : state) {
        LoadAndRender(library, ReadFace("DejaVuSans.ttf"), 11, 11, {{32, 1400}});
        for (const SBenchFont& font : kFonts) LoadAndRender(library, ReadFace(font.face), 0, font.height, ranges);
    }
    FT_Done_FreeType(library);
}
BENCHMARK(BM_BareFreeTypeLoop)->Unit(benchmark::kMillisecond);

std::u16string LongText()
{
    std::u16string text;
    const char16_t words[] = u"The quick brown fox jumps over the lazy dog. ";
    while (text.size() < 10000) text += words;
    text.resize(10000);
    return text;
}

// The caret at three quarters of the text's width.
void BM_GetCaretIndex(benchmark::State& state)
{
    if (!FontFolder::Installed()) return state.SkipWithError("fonts-dejavu-core is not installed");
    FontFolder folder;
    SFontDevice device;
    device.maxTextureSize = 4096;
    TextRenderer renderer(device);
    renderer.GetFontManager()->Init(TextRenderer::kFontTableFile);
    const int font = renderer.FindFont("F2");
    const std::u16string text = LongText();
    const int target = renderer.GetTextWidthW(font, text.c_str()) * 3 / 4;
    for (auto _ : state) {
        int x = target;
        benchmark::DoNotOptimize(renderer.GetCaretIndex(font, text.c_str(), x));
    }
}
BENCHMARK(BM_GetCaretIndex)->Unit(benchmark::kMicrosecond);

void BM_WidthPass(benchmark::State& state)
{
    if (!FontFolder::Installed()) return state.SkipWithError("fonts-dejavu-core is not installed");
    FontFolder folder;
    SFontDevice device;
    device.maxTextureSize = 4096;
    TextRenderer renderer(device);
    renderer.GetFontManager()->Init(TextRenderer::kFontTableFile);
    const int font = renderer.FindFont("F2");
    const std::u16string text = LongText();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.GetTextWidthRangeW(font, text.c_str(), 0, -1));
}
BENCHMARK(BM_WidthPass)->Unit(benchmark::kMicrosecond);

}  // namespace
