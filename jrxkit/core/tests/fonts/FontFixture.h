#pragma once
// Font files for the font tests: the DejaVu faces that tools/setup installs
// (fonts-dejavu-core), copied into the test's private folder, which serves
// as the global file system while the fixture lives. Tests skip when the
// faces are not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tvk/vfs/VirtualFileSystem.h"

namespace font_test {

inline const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// Where face `face` ("DejaVuSans.ttf") is installed.
inline std::filesystem::path DejaVuFace(const char* face) { return std::filesystem::path(kDejaVuFolder) / face; }

class FontFiles {
public:
    FontFiles() : previous(tvk::GetGlobalFileSystem()) { tvk::SetGlobalFileSystem(&folder); }
    // Removes the "interface" folder the tests fill, so that tests run in
    // one process start alike.
    ~FontFiles()
    {
        tvk::SetGlobalFileSystem(previous);
        std::error_code ignored;
        std::filesystem::remove_all("interface", ignored);
    }
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;

    static bool Installed()
    {
        return std::filesystem::exists(DejaVuFace("DejaVuSans.ttf")) &&
               std::filesystem::exists(DejaVuFace("DejaVuSans-Bold.ttf"));
    }
    // Copies face `face` ("DejaVuSans.ttf") to `name`, making its folders.
    static void CopyFace(const char* face, const std::string& name)
    {
        const std::filesystem::path target(name);
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(DejaVuFace(face), target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Writes `text` to `name`, making its folders.
    bool Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path target(name);
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
        const int handle = folder.Open(name.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        if (handle < 0) return false;
        const bool ok = folder.Write(handle, text.data(), int(text.size())) == int(text.size());
        folder.Close(handle);
        return ok;
    }

private:
    tvk::CVirtualFileSystem folder;
    tvk::CVirtualFileSystem* previous;
};

}  // namespace font_test

#define SKIP_WITHOUT_DEJAVU() \
    if (!font_test::FontFiles::Installed()) GTEST_SKIP() << "fonts-dejavu-core is not installed"
