#pragma once
// Fonts for the text benchmarks: the installed DejaVu faces, copied into a
// fresh temporary working folder under the names the font table gives, and
// a text renderer started on them without a window.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace benchfonts {

// `pattern` names the temporary folder ("/tmp/...-XXXXXX"); "sans.ttf" and,
// with `withBold`, "bold.ttf" are there for `table` to use.
inline std::unique_ptr<TextRenderer> StartRenderer(tvk::CVirtualFileSystem& files, std::string pattern,
                                                   const char* table, bool withBold)
{
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    std::filesystem::create_directories("interface/fonts/configs");
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    std::filesystem::copy_file(dejavu + "DejaVuSans.ttf", FontManager::kDefaultFontFile);
    std::filesystem::copy_file(dejavu + "DejaVuSans.ttf", "interface/fonts/sans.ttf");
    if (withBold) std::filesystem::copy_file(dejavu + "DejaVuSans-Bold.ttf", "interface/fonts/bold.ttf");
    tvk::SetGlobalFileSystem(&files);
    const int handle = files.Open(TextRenderer::kFontTableFile, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    files.Write(handle, table, int(std::char_traits<char>::length(table)));
    files.Close(handle);
    SFontDevice device;
    device.maxTextureSize = 2048;
    auto renderer = std::make_unique<TextRenderer>(device);
    renderer->Init();
    return renderer;
}

}  // namespace benchfonts
