// Feeds arbitrary UTF-16 text (the bytes taken two at a time, low byte
// first) to the rich-text parser, then lays the tree out and builds its
// meshes and writes it back. The first byte picks the width, the plain flag,
// the no-wrap flag and justification. The fonts are the installed DejaVu
// faces: Mono with a bold variant, and Big.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/richtext/RichTextRoot.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";

const char* const kTable = R"(FONT_TABLE
  FONT "Mono" FILE "interface/fonts/mono.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 14 VARIANT_BOLD "Bold" END_OF_FONT
  FONT "Bold" FILE "interface/fonts/bold.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 14 END_OF_FONT
  FONT "Big" FILE "interface/fonts/mono.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 22 END_OF_FONT
END_OF_FONT_TABLE
)";

struct World {
    World()
    {
        char pattern[] = "/tmp/vyx-richtext-fuzz-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        std::filesystem::create_directories("interface/fonts/configs");
        const std::string folder = kDejaVu;
        std::filesystem::copy_file(folder + "DejaVuSansMono.ttf", FontManager::kDefaultFontFile);
        std::filesystem::copy_file(folder + "DejaVuSansMono.ttf", "interface/fonts/mono.ttf");
        std::filesystem::copy_file(folder + "DejaVuSansMono-Bold.ttf", "interface/fonts/bold.ttf");
        tvk::SetGlobalFileSystem(&files);
        const int handle = files.Open(TextRenderer::kFontTableFile, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        files.Write(handle, kTable, int(std::char_traits<char>::length(kTable)));
        files.Close(handle);
        SFontDevice device;
        device.maxTextureSize = 2048;
        renderer = std::make_unique<TextRenderer>(device);
        renderer->Init();
    }
    tvk::CVirtualFileSystem files;
    std::unique_ptr<TextRenderer> renderer;
    jrx::MeshManager meshes;
};

World& GetWorld()
{
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    World& world = GetWorld();
    const uint8_t flags = data[0];
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2) text.push_back(char16_t(data[i] | (data[i + 1] << 8)));

    CRichTextRoot root;
    root.SetWidth((flags & 0x1F) * 16u);
    root.SetRenderer(world.renderer.get());
    root.SetText(text.data(), int(text.size()));
    SRichTextStyle style;
    style.font = world.renderer->FindFont("Mono");
    style.alignment = (flags & 0x80) ? raJustified : raLeft;
    root.SetStyle(style);
    if (root.Parse((flags & 0x20) != 0) < 0) return 0;
    root.Layout((flags & 0x40) != 0);
    {
        jrx::DummyModel model(nullptr, nullptr, &world.meshes);
        root.Draw(model, 0, 0);
    }
    std::u16string written;
    root.Write(written);
    return 0;
}
