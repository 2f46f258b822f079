// Feeds arbitrary bytes to the font readers: as the font table or the kerning
// pairs file of a font manager (whose default font is the installed DejaVu
// face), or as a font file through Font::Init, Font::SetSize,
// Font::AddCharRange and Font::BuildTexture. The first byte picks the
// reader. Files are written into a private folder that serves as the global
// file system.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "jrxkit/core/fonts/FontManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

struct World {
    World()
    {
        char pattern[] = "/tmp/vyx-font-fuzz-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        std::filesystem::create_directories("interface/fonts/configs");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", FontManager::kDefaultFontFile);
        tvk::SetGlobalFileSystem(&files);
        FT_Init_FreeType(&library);
        device.maxTextureSize = 2048;
    }
    tvk::CVirtualFileSystem files;
    FT_Library library = nullptr;
    SFontDevice device;
};

World& GetWorld()
{
    static World world;
    return world;
}

void WriteFile(tvk::CVirtualFileSystem& files, const char* name, const uint8_t* data, size_t size)
{
    const int handle = files.Open(name, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) std::abort();
    files.Write(handle, data, int(size));
    files.Close(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    World& world = GetWorld();
    const int mode = data[0] % 3;
    if (mode == 2) {
        WriteFile(world.files, "face.ttf", data + 1, size - 1);
        Font font(&world.device);
        if (!font.Init(world.library, "face.ttf")) return 0;
        font.SetSize(12, 0, false);
        font.SetKerningEnabled(true);
        font.AddCharRange(0, 300, false);
        font.AddKerningPair('A', 'V');
        font.BuildTexture(1);
        font.GetTextWidthRange(u"AVA\u0416", 0, -1);
        return 0;
    }
    std::filesystem::remove(FontManager::kKerningFile);
    std::filesystem::remove("interface/fonts/configs/fonttable.txt");
    WriteFile(world.files, mode == 0 ? "interface/fonts/configs/fonttable.txt" : FontManager::kKerningFile, data + 1,
              size - 1);
    FontManager fonts(world.device);
    fonts.Init("interface/fonts/configs/fonttable.txt");
    for (int i = 0; i < fonts.GetFontCount(); ++i) fonts.GetTextWidthRange(i, u"Text", 0, -1);
    return 0;
}
