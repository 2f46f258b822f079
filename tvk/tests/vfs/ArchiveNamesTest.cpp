// Names between archives and plain folders: extraction writes nothing outside
// its folder and never through a link; paths that cannot name an entry never
// enter an archive; a directory whose names cannot all be extracted or listed
// fails instead of losing a file.
#include <cstring>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using namespace tvk;
using vfstest::FolderNames;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

constexpr int kArchiveNamesCreate = afRead | afWritable | afCreate;

// Returns void because the ASSERT macros leave by a plain return. A failure therefore ends only
// this helper, and the calling test goes on.
void PutArchiveNames(CFatVirtualFileSystem& fat, const char* path, const std::string& bytes)
{
    const char* slash = std::strrchr(path, '/');
    if (slash) fat.MakePath(std::string(path, slash).c_str());
    const int h = fat.Open(path, 23, 1);
    ASSERT_GT(h, 0) << path;
    fat.Write(h, bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_EQ(fat.Close(h), 0);
}

// keep.txt in the root, a.txt and b.txt in "dir".
void BuildSample(const char* name)
{
    CFatVirtualFileSystem fat(name, kArchiveNamesCreate);
    PutArchiveNames(fat, "keep.txt", "keep");
    PutArchiveNames(fat, "dir/a.txt", "first");
    PutArchiveNames(fat, "dir/b.txt", "second");
}

std::string BytesArchiveNames(const char* path)
{
    CVirtualFileSystem plain;
    return ReadAll(plain, path);
}

}  // namespace

class ArchiveNamesTest : public vfstest::TempDirTest {};

TEST_F(ArchiveNamesTest, ExtractionNeverWritesThroughALinkOrOutsideItsFolder)
{
    BuildSample("s.vfs");
    // prepare puts an obstacle into "out", and failedEntry is the archive path that extraction
    // must name as the one it stopped at. A link in a folder's place is reported as "dir", not as
    // a file below it.
    struct Case {
        const char* what;
        void (*prepare)();
        const char* failedEntry;
    };
    // Link targets are resolved from the folder that holds the link, so "../outside/victim" inside
    // "out" leads to the sibling folder. The lambdas capture nothing, which lets them convert to
    // plain function pointers.
    const Case cases[] = {
        {"a link named like a file", [] { vfstest::MakeLink("../outside/victim", "out/keep.txt"); }, "keep.txt"},
        {"a dangling link matched without regard to case",
         [] { vfstest::MakeLink("../outside/created", "out/KEEP.TXT"); }, "keep.txt"},
        {"a link to a folder", [] { vfstest::MakeLink("../outside", "out/dir"); }, "dir"},
        {"a link to a folder matched without regard to case", [] { vfstest::MakeLink("../outside", "out/DIR"); },
         "dir"},
        {"a hard link to a file outside", [] { std::filesystem::create_hard_link("outside/victim", "out/keep.txt"); },
         "keep.txt"},
        {"a FIFO in a file's place", [] { vfstest::MakeFifo("out/keep.txt"); }, "keep.txt"},
        {"a folder in a file's place", [] { std::filesystem::create_directories("out/dir/a.txt"); }, "dir/a.txt"},
    };
    // One archive object serves every case, so GetExtractFailure has to describe the latest
    // extraction and be empty again after the successful one below.
    CFatVirtualFileSystem fat("s.vfs", afRead);
    for (const Case& c : cases) {
        std::filesystem::remove_all("out");
        std::filesystem::remove_all("outside");
        std::filesystem::create_directory("out");
        WritePlain("outside/victim", "victim");
        c.prepare();
        // Overwriting is switched on, so the refusal comes from the kind of thing in the way and
        // not from its mere existence.
        EXPECT_EQ(fat.Extract(nullptr, "out", 1), -1) << c.what;
        EXPECT_EQ(fat.GetExtractFailure(), c.failedEntry) << c.what;
        // Following the dangling link would add "created" here, so the folder's listing is checked
        // as well as the victim's bytes.
        EXPECT_EQ(FolderNames("outside"), std::vector<std::string>{"victim"}) << c.what;
        EXPECT_EQ(BytesArchiveNames("outside/victim"), "victim") << c.what;
    }
    // A fresh folder, and a plain file in the way, take the archive whole.
    std::filesystem::remove_all("out");
    WritePlain("out/dir/a.txt", "old");
    ASSERT_EQ(fat.Extract(nullptr, "out", 1), 0);
    EXPECT_TRUE(fat.GetExtractFailure().empty());
    EXPECT_EQ(BytesArchiveNames("out/dir/a.txt"), "first");
    EXPECT_EQ(BytesArchiveNames("out/keep.txt"), "keep");
    // One file through a path that leaves the folder is refused.
    EXPECT_EQ(fat.Extract("dir/../keep.txt", "out", 1), -1);
    ASSERT_EQ(fat.Extract("Dir\\B.txt", "single", 1), 0);
    EXPECT_EQ(BytesArchiveNames("single/Dir/B.txt"), "second");
}

TEST_F(ArchiveNamesTest, PathsThatCannotNameAnEntryNeverEnterAnArchive)
{
    CFatVirtualFileSystem fat("p.vfs", kArchiveNamesCreate);
    // The source file and the folder "dir" exist, so a refusal below is due to the path given and
    // not to something missing.
    PutArchiveNames(fat, "keep.txt", "keep");
    ASSERT_EQ(fat.MakePath("dir"), 0);
    for (const char* path : {"../evil.txt", "..", ".", "dir/../b.txt", "./a.txt", "dir/./a.txt", "/abs.txt",
                             "\\abs.txt", "c:evil.txt", "dir/x:y", "trailing.", ""}) {
        EXPECT_FALSE(CFatVirtualFileSystem::IsArchivePath(path)) << path;
        EXPECT_EQ(fat.Open(path, 23, 1), -1) << path;
        EXPECT_EQ(fat.Open(path, fmWrite | fmCompressed | fmTruncate, 1), -1) << path;
        EXPECT_NE(fat.MakePath(path), 0) << path;
        EXPECT_FALSE(fat.Move("keep.txt", path)) << path;
        EXPECT_EQ(fat.LinkFile("keep.txt", path), -1) << path;
    }
    // A rename takes one bare name, so a separator is refused here although it is normal in a
    // path.
    for (const char* name : {"..", ".", "a/b", "a\\b", "x:y", "", "end."}) {
        EXPECT_FALSE(fat.RenameFile("keep.txt", name)) << name;
        EXPECT_FALSE(fat.RenameDirectory("dir", name)) << name;
    }
    // Kept out of the list above because MakePath accepts a closing slash, while a file path may
    // not have one.
    EXPECT_FALSE(CFatVirtualFileSystem::IsArchivePath("dir/"));
    EXPECT_EQ(fat.Open("dir/", 23, 1), -1);
    EXPECT_TRUE(CFatVirtualFileSystem::IsArchivePath("Dir\\Sub/.hidden"));
    EXPECT_EQ(fat.CheckDirectory(""), 0);
    EXPECT_EQ(fat.CheckDirectory("dir"), 0);
    EXPECT_EQ(fat.Verify(), 0);
    EXPECT_EQ(ReadAll(fat, "keep.txt"), "keep");
}

TEST_F(ArchiveNamesTest, NamesThatWouldBeLostFailExtractAndVerify)
{
    BuildSample("good.vfs");
    const std::string good = BytesArchiveNames("good.vfs");
    struct Case {
        const char* what;
        const char* entry;  // the entry to damage
        std::string name;   // its new name bytes (up to 64)
        int32_t reserved;   // the word after the name
        int32_t flags;      // -1: unchanged
        const char* report;
    };
    // Fills the 64-byte name field to its last byte, so no NUL ends it. The non-zero word that
    // follows in that case would be read as more of the name by code that relies on a terminator;
    // the expected report has exactly 64 characters x.
    const std::string full(64, 'x');
    // The reports are regular expressions, hence the escaped dots and x{64}. Names with a leading
    // NUL are built with an explicit length, since the constructor from a bare literal would stop
    // at once and give an empty string.
    const Case cases[] = {
        {"a folder named ..", "dir", "..", 0, -1, "bad entry name \"\\.\\.\""},
        {"a folder named .", "dir", ".", 0, -1, "bad entry name \"\\.\""},
        {"two entries of one name", "b.txt", "a.txt", 0, -1, "\"dir/a.txt\" is there twice"},
        {"a name without its end", "a.txt", full, 0x41414141, -1, "bad entry name \"dir/x{64}\""},
        {"a name that begins with NUL", "b.txt", std::string("\0b.txt", 6), 0, -1, "bad entry name \"dir/\""},
        {"a root name that begins with NUL", "keep.txt", std::string("\0eep.txt", 8), 0, -1, "bad entry name \"\""},
        {"an upper-case name", "a.txt", "A.txt", 0, -1, "bad entry name \"dir/A.txt\""},
        {"a name with a separator", "a.txt", "x/y", 0, -1, "bad entry name \"dir/x/y\""},
        {"neither file nor folder", "a.txt", "a.txt", 0, 0, "\"dir/a.txt\" is neither file nor directory"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        const size_t at = vfstest::EntryOffset(bytes, c.entry);
        // Clearing the whole field first keeps the tail of a longer old name from surviving behind
        // a shorter new one. The word after the name is at 64 and the flags are at 68.
        std::memset(&bytes[at], 0, 64);
        std::memcpy(&bytes[at], c.name.data(), c.name.size());
        std::memcpy(&bytes[at + 64], &c.reserved, 4);
        if (c.flags >= 0) std::memcpy(&bytes[at + 68], &c.flags, 4);
        // Without a matching digest the open would already fail and the name checks would not be
        // reached.
        vfstest::FixDigest(bytes);
        WritePlain("bad.vfs", bytes);
        {
            CFatVirtualFileSystem fat("bad.vfs", afRead);
            ASSERT_TRUE(fat.IsOpen()) << c.what;
            // "out" is not emptied between cases; overwriting is on so that files left there
            // cannot be the cause of the failure.
            EXPECT_EQ(fat.Extract(nullptr, "out", 1), -1) << c.what;
            EXPECT_NE(fat.Verify(), 0) << c.what;
        }
        EXPECT_REPORT(
            {
                CFatVirtualFileSystem fat("bad.vfs", afRead);
                fat.Extract(nullptr, "out", 1);
            },
            c.report)
            << c.what;
    }
}
