#pragma once
// Small localisation packs built by the tests: archives holding a language
// index and UTF-16 string resource files.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tvk/vfs/FatFormat.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace packtest {

using Files = std::vector<std::pair<std::string, std::string>>;

// The UTF-16LE bytes of `text`, after a byte-order mark unless `mark` is false.
inline std::string Wide(std::u16string_view text, bool mark = true)
{
    std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// A string resource file of `entries` (each the text between STR_RES and
// END_OF_STR_RES), closed unless `close` is false.
inline std::string StringFile(const std::vector<std::u16string>& entries, bool close = true)
{
    std::u16string text = u"LIST_OF_STR_RES\r\n";
    for (const std::u16string& entry : entries) text += u"  STR_RES " + entry + u" END_OF_STR_RES\r\n";
    if (close) text += u"END_OF_LIST_OF_STR_RES\r\n";
    return Wide(text);
}

// Writes the archive `path` holding `files` (name inside the archive, bytes).
inline void WritePack(const std::string& path, const Files& files)
{
    tvk::CFatVirtualFileSystem archive(path.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate);
    for (const auto& [name, bytes] : files) {
        const int handle = archive.Open(name.c_str(), tvk::fmWrite | tvk::fmCreate);
        archive.Write(handle, bytes.data(), static_cast<int>(bytes.size()));
        archive.Close(handle);
    }
}

}  // namespace packtest
