// utf16text: writes a UTF-8 text file as UTF-16LE with a byte-order mark, the
// form the localisation pack's string resource files take, so that their
// sources stay plain UTF-8 text in the repository.
//
//   utf16text SOURCE TARGET
//
// A UTF-8 byte-order mark at the start of SOURCE is dropped; characters
// beyond U+FFFF become surrogate pairs. Exit status 0 on success; 1 when a
// file cannot be read or written or SOURCE is not valid UTF-8 (the message
// names the file and the byte offset; no TARGET is written); 2 for a wrong
// command line.
#include <cstdint>
#include <cstdio>
#include <string>

#include "tvk/vfs/OsFile.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int64_t kMaxSourceBytes = 64 << 20;

bool ReadWhole(const char* path, std::string& out)
{
    const int fd = tvk::os::OpenFile(path, tvk::os::kRead);
    if (fd < 0) return false;
    out.clear();
    char chunk[65536];
    int64_t got = 0;
    while ((got = tvk::os::ReadFile(fd, chunk, sizeof(chunk))) > 0 &&
           static_cast<int64_t>(out.size()) + got <= kMaxSourceBytes)
        out.append(chunk, static_cast<size_t>(got));
    tvk::os::CloseFile(fd);
    return got == 0;
}

bool WriteWhole(const char* path, const std::string& bytes)
{
    const int fd = tvk::os::OpenFile(path, tvk::os::kWrite | tvk::os::kCreate | tvk::os::kTruncate);
    if (fd < 0) return false;
    const bool written =
        tvk::os::WriteFile(fd, bytes.data(), static_cast<int64_t>(bytes.size())) == static_cast<int64_t>(bytes.size());
    return tvk::os::CloseFile(fd) == 0 && written;
}

void PutUnit(std::string& out, uint32_t unit)
{
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

// The code point starting at `pos` (which moves past it), or -1 for a byte
// sequence that is not UTF-8: a stray continuation byte, a cut sequence, an
// overlong form, a surrogate or a value beyond U+10FFFF.
int32_t NextCodePoint(const std::string& text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || pos + length > text.size()) return -1;
    static const uint32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    uint32_t value = lead & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return -1;
        value = value << 6 | (byte(pos + i) & 0x3F);
    }
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
    pos += length;
    return static_cast<int32_t>(value);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: utf16text SOURCE TARGET\n");
        return kExitUsage;
    }
    std::string source;
    if (!ReadWhole(argv[1], source)) {
        std::fprintf(stderr, "utf16text: cannot read \"%s\"\n", argv[1]);
        return kExitFailed;
    }
    size_t pos = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string target = "\xFF\xFE";
    while (pos < source.size()) {
        const size_t start = pos;
        const int32_t value = NextCodePoint(source, pos);
        if (value < 0) {
            std::fprintf(stderr, "utf16text: \"%s\" is not UTF-8 at byte %zu\n", argv[1], start);
            return kExitFailed;
        }
        if (value < 0x10000) {
            PutUnit(target, static_cast<uint32_t>(value));
        } else {
            PutUnit(target, 0xD800 + ((value - 0x10000) >> 10));
            PutUnit(target, 0xDC00 + ((value - 0x10000) & 0x3FF));
        }
    }
    if (!WriteWhole(argv[2], target)) {
        std::fprintf(stderr, "utf16text: cannot write \"%s\"\n", argv[2]);
        return kExitFailed;
    }
    return 0;
}
