// The localisation texts as the build ships them, and the converter that
// turns their UTF-8 sources into the pack's UTF-16.
#include "jrxkit/core/localization/LocalizationPack.h"
#include "tvk/vfs/OsFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Truncating matters because the same path is written again for each case: a shorter text would
// otherwise keep the tail of a longer one.
void WriteBytes(const char* path, const std::string& bytes)
{
    const int fd = tvk::os::OpenFile(path, tvk::os::kWrite | tvk::os::kCreate | tvk::os::kTruncate);
    tvk::os::WriteFile(fd, bytes.data(), static_cast<int64_t>(bytes.size()));
    tvk::os::CloseFile(fd);
}

// A file that cannot be opened gives no value, while an empty file gives an empty string. The
// converter test needs that difference to tell "nothing written" from "wrote nothing into it".
std::optional<std::string> ReadBytes(const char* path)
{
    const int fd = tvk::os::OpenFile(path, tvk::os::kRead);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    for (int64_t got; (got = tvk::os::ReadFile(fd, chunk, sizeof(chunk))) > 0;)
        bytes.append(chunk, static_cast<size_t>(got));
    tvk::os::CloseFile(fd);
    return bytes;
}

// Converts `source` bytes; the exit status, or -1 when the tool died.
int Convert(const std::string& source)
{
    // Both files are renewed for each run, so an output left by the case before cannot pass for
    // this one's.
    WriteBytes("in.txt", source);
    tvk::os::RemoveFile("out.txt");
    const std::string command = std::string(UTF16TEXT_TOOL) + " in.txt out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the converter on each source and compares exit status and output bytes. A refused source
// must give status 1 and leave no output file at all.
TEST(LocalizationContent, Utf16TextConvertsUtf8AndRefusesAnythingElse)
{
    // Targets begin with FF FE and hold each unit low byte first. Those with zero bytes carry an
    // explicit length, since a plain literal would end at the first zero. For F0 9F 98 80, which
    // is U+1F600, taking off 0x10000 leaves 0xF600; its upper ten bits give D83D and its lower ten
    // DE00, stored as 3D D8 00 DE.
    struct Case {
        const char* what;
        std::string source;
        std::optional<std::string> target;  // none: refused, nothing written
    } cases[] = {
        {"ascii", "A\r\n",
         std::string("\xFF\xFE"
                     "A\0\r\0\n\0",
                     8)},
        {"two and three bytes", "\xC3\xA9\xE2\x80\x94", std::string("\xFF\xFE\xE9\0\x14\x20", 6)},
        {"beyond U+FFFF", "\xF0\x9F\x98\x80", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)},
        {"a UTF-8 mark is dropped", "\xEF\xBB\xBFx", std::string("\xFF\xFEx\0", 4)},
        {"empty", "", std::string("\xFF\xFE")},
        {"stray continuation byte", "a\x80", std::nullopt},
        {"cut sequence", "\xE2\x80", std::nullopt},
        {"overlong", "\xC0\x80", std::nullopt},
        {"surrogate", "\xED\xA0\x80", std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert(c.source), c.target ? 0 : 1);
        EXPECT_EQ(ReadBytes("out.txt"), c.target);
    }
    // The exit status sits in the second byte of what system() returns, hence the shift. A wrong
    // argument count gives 2, apart from the 1 of a refused text.
    EXPECT_EQ(std::system((std::string(UTF16TEXT_TOOL) + " only-one 2>err.txt").c_str()) >> 8, 2);
}

// Loads the pack made by the build and looks up three sample texts in its single language. The
// window title holds U+2014, so it matches only if a character beyond ASCII came through the
// conversion whole.
TEST(LocalizationContent, TheBuiltPackLoadsWithEveryText)
{
    LocalizationPack pack(VYX_LOCALIZATION_PACK);
    ASSERT_EQ(pack.Load(true), 0);
    ASSERT_EQ(pack.GetLanguageCount(), 1u);
    EXPECT_STREQ(pack.GetCurrentLanguage().CStr(), "English");
    struct Case {
        const char* package;
        const char* identifier;
        std::u16string text;
    } cases[] = {
        {"MainWindow", "VYX", u"VYX \u2014 strategy and tactics"},
        {"Save", "ID_AUTOSAVE", u"Autosave"},
        {"Save", "ID_QUICKSAVE", u"Quicksave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        tvk::CWString text;
        EXPECT_TRUE(pack.Lookup(c.package, c.identifier, text, false));
        EXPECT_EQ(std::u16string(text.CStr()), c.text);
    }
}

}  // namespace
