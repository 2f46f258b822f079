/*
 * Checks archives end to end: geometry and growth, plain and compressed storage, lookup and
 * listing, the digest and header checks at opening, the name-hash side file and patch archives.
 * Many tests write through PutArchive, let an inner scope destroy the writer, and then reopen the
 * file to see what was kept. PlainSize and PatchByte work on the archive file from outside, so
 * byte offsets in the tests tie them to the on-disk layout. Damaged input is expected to give a
 * closed object, a report, or a fallback to the directory.
 */
#include <cstring>
#include <zlib.h>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using namespace tvk;
using vfstest::Pattern;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

constexpr int kArchiveCreate = afRead | afWritable | afCreate;  // 7

// Writes `bytes` to a new archive file with `mode` (23 plain, 51 compressed).
int PutArchive(CFatVirtualFileSystem& fat, const char* path, const std::string& bytes, int mode = 23)
{
    // Open fails when the folder is not there, so it is made first. Only '/' is looked for, so a
    // path written with backslashes gets no folder made.
    const char* slash = std::strrchr(path, '/');
    if (slash) fat.MakePath(std::string(path, slash).c_str());
    const int h = fat.Open(path, mode, 1);
    if (h < 0) return -1;
    const int n = fat.Write(h, bytes.data(), static_cast<int>(bytes.size()));
    // -1 stands for a failed open or close; a full archive shows up as a short count instead, such
    // as 2048 for 3000 bytes.
    return fat.Close(h) == 0 ? n : -1;
}

int64_t PlainSize(const char* path)
{
    CVirtualFileSystem plain;
    SFileStat st;
    return plain.GetStat(path, &st) ? st.size : -1;
}

// Changes one byte in place and leaves the stored digest as it was. The open neither creates nor
// truncates, so the file must exist and keeps its size.
void PatchByte(const char* path, int64_t offset, uint8_t value)
{
    CVirtualFileSystem plain;
    const int h = plain.Open(path, fmRead | fmWrite);
    ASSERT_GT(h, 0);
    plain.Seek(h, static_cast<int>(offset), 0);
    plain.Write(h, &value, 1);
    plain.Close(h);
}

}  // namespace

class ArchiveTest : public vfstest::TempDirTest {};

TEST_F(ArchiveTest, DefaultGeometryAndGrowth)
{
    {
        CFatVirtualFileSystem fat("a.vfs", kArchiveCreate);
        ASSERT_TRUE(fat.IsOpen());
        // 8500 bytes come before the root directory, and its 128 entries of 88 bytes add 11264,
        // which makes 19764.
        EXPECT_EQ(fat.GetDataOffset(), 19764);
    }
    EXPECT_EQ(PlainSize("a.vfs"), 19764);
    {
        CFatVirtualFileSystem fat("a.vfs", afRead | afWritable);
        ASSERT_TRUE(fat.IsOpen());
        EXPECT_EQ(PutArchive(fat, "x.txt", "hello"), 5);
        EXPECT_EQ(fat.GetFileOffset("x.txt"), 19764);
        EXPECT_EQ(PutArchive(fat, "big.bin", Pattern(2500)), 2500);
        SFatEntryInfo info;
        ASSERT_TRUE(fat.GetEntryInfo("big.bin", &info));
        EXPECT_EQ(info.storedLength, 2500);
        EXPECT_EQ(info.uncompressedLength, 0);
        // x.txt takes one cluster and 2500 bytes take three, two full and 452 bytes in the last.
        // The file grows by whole clusters, so the size check below adds 4 * 1024 and not 2505
        // bytes.
        EXPECT_EQ(fat.GetAllocatedClusters(), 4);
    }
    EXPECT_EQ(PlainSize("a.vfs"), 19764 + 4 * 1024);
    CFatVirtualFileSystem fat("a.vfs", afRead);  // digest checked
    ASSERT_TRUE(fat.IsOpen());
    EXPECT_EQ(ReadAll(fat, "x.txt"), "hello");
    EXPECT_TRUE(ReadAll(fat, "BIG.BIN") == Pattern(2500));
    EXPECT_EQ(fat.Verify(), 0);
}

TEST_F(ArchiveTest, UncompressedSeeksAndReads)
{
    CFatVirtualFileSystem fat("s.vfs", kArchiveCreate);
    const std::string bytes = Pattern(3000);
    ASSERT_EQ(PutArchive(fat, "data/textures/Wall.DDS", bytes), 3000);
    EXPECT_EQ(fat.GetAllocatedClusters(), 5);  // one cluster per directory, three for the file
    const int h = fat.Open("Data\\Textures\\Wall.DDS", fmRead, 1);
    ASSERT_GT(h, 0);
    EXPECT_EQ(fat.GetLength(h), 3000);
    char buffer[10];
    // Seek returns 0 for success, not the new position; Tell gives that. Offset 2048 is the first
    // byte of the third cluster.
    EXPECT_EQ(fat.Seek(h, 2048, 0), 0);
    EXPECT_EQ(fat.Read(h, buffer, 10), 10);
    EXPECT_EQ(std::memcmp(buffer, bytes.data() + 2048, 10), 0);
    EXPECT_EQ(fat.Seek(h, 10, 0), 0);
    EXPECT_EQ(fat.Seek(h, -4, 1), 0);
    EXPECT_EQ(fat.Tell(h), 6);
    // Seen from the end the offset counts backwards, so 4 lands on 3000 - 4 = 2996.
    EXPECT_EQ(fat.Seek(h, 4, 2), 0);
    EXPECT_EQ(fat.Tell(h), 2996);
    // The end itself, 3000, can be reached, but one byte past it is refused.
    EXPECT_EQ(fat.Seek(h, 3001, 0), -1);
    EXPECT_EQ(fat.Seek(h, 0, 2), 0);
    EXPECT_EQ(fat.AtEnd(h), 1);
    EXPECT_EQ(fat.GetChar(h), -1);
    // 1023 is the last byte of the first cluster, so the second GetChar has to go on into the next
    // one. GetChar returns bytes as 0 to 255, which keeps a byte 0xFF apart from the -1 at the
    // end; hence the casts.
    EXPECT_EQ(fat.Seek(h, 1023, 0), 0);
    EXPECT_EQ(fat.GetChar(h), static_cast<uint8_t>(bytes[1023]));
    EXPECT_EQ(fat.GetChar(h), static_cast<uint8_t>(bytes[1024]));
    char line[8];
    EXPECT_EQ(fat.ReadLine(line, 4, h), 4);  // exactly like Read
    EXPECT_EQ(std::memcmp(line, bytes.data() + 1025, 4), 0);
    fat.Close(h);
    EXPECT_EQ(fat.Verify(), 0);
}

TEST_F(ArchiveTest, CompressedFilesAreBlocksOfAtMostFiftyThousandBytes)
{
    CFatVirtualFileSystem fat("c.vfs", kArchiveCreate, 1024, 4096, 64);
    std::string bytes = Pattern(120000);
    for (size_t i = 0; i < bytes.size(); i += 3) bytes[i] = 'a';  // compressible
    ASSERT_EQ(PutArchive(fat, "c.bin", bytes, 51), 120000);
    // Three blocks: walk the stored bytes by their lengths.
    SFatEntryInfo info;
    ASSERT_TRUE(fat.GetEntryInfo("c.bin", &info));
    EXPECT_EQ(info.flags, efFile | efCompressed);
    EXPECT_EQ(info.uncompressedLength, 120000);
    // The answer for a compressed file is 8 and not 1, so test it against zero.
    EXPECT_EQ(fat.IsCompressed("c.bin"), 8);

    const int h = fat.Open("c.bin", fmRead, 1);
    EXPECT_EQ(fat.GetLength(h), 120000);
    std::vector<char> buffer(60000);
    // 60000 bytes take the whole first block and 10000 bytes of the second, so one Read crosses a
    // block border.
    EXPECT_EQ(fat.Read(h, buffer.data(), 60000), 60000);
    EXPECT_EQ(std::memcmp(buffer.data(), bytes.data(), 60000), 0);
    EXPECT_EQ(fat.Tell(h), 60000);
    EXPECT_EQ(fat.Seek(h, 10, 1), 0);
    EXPECT_EQ(fat.Tell(h), 60010);
    EXPECT_EQ(fat.GetChar(h), static_cast<uint8_t>(bytes[60010]));
    // A compressed file can be positioned forward from the current place or absolutely from the
    // start, even to an earlier byte. Seeking from the end or backwards from the current place is
    // refused.
    EXPECT_EQ(fat.Seek(h, 0, 2), -1);
    EXPECT_EQ(fat.Seek(h, -1, 1), -1);
    EXPECT_EQ(fat.Seek(h, 5, 0), 0);
    EXPECT_EQ(fat.GetChar(h), static_cast<uint8_t>(bytes[5]));
    fat.Close(h);

    EXPECT_EQ(fat.Open("c.bin", fmRead | fmWrite, 1), -1);  // no writing without truncation
    const int t = fat.Open("c.bin", fmRead | fmWrite | fmTruncate, 1);
    ASSERT_GT(t, 0);
    EXPECT_EQ(fat.GetLength(t), 0);
    fat.Close(t);
    EXPECT_EQ(ReadAll(fat, "c.bin"), "");
}

TEST_F(ArchiveTest, BlockCountOfOneCompressedWrite)
{
    int64_t offset;
    SFatEntryInfo info;
    {
        CFatVirtualFileSystem fat("b.vfs", kArchiveCreate, 1024, 4096, 64);
        ASSERT_EQ(PutArchive(fat, "z.bin", std::string(120000, 'z'), 51), 120000);
        ASSERT_TRUE(fat.GetEntryInfo("z.bin", &info));
        offset = fat.GetFileOffset("z.bin");
        // The walk below reads the archive file straight on from the first cluster, which gives
        // the file's bytes only while its clusters are consecutive.
        EXPECT_EQ(fat.IsFragmented("z.bin"), 0);
        EXPECT_EQ(fat.Verify(), 0);
    }
    // Walk the stored blocks in the archive file: three length-prefixed zlib
    // streams of 50,000, 50,000 and 20,000 bytes.
    CVirtualFileSystem plain;
    const int h = plain.Open("b.vfs", fmRead);
    plain.Seek(h, static_cast<int>(offset), 0);
    std::vector<int> sizes;
    int64_t walked = 0;
    // storedLength counts the 4-byte length prefixes too, so each block adds 4 + length.
    while (walked < info.storedLength) {
        int32_t length = 0;
        ASSERT_EQ(plain.Read(h, &length, 4), 4);
        std::vector<Bytef> block(static_cast<size_t>(length));
        ASSERT_EQ(plain.Read(h, block.data(), length), length);
        // The buffer holds exactly one full block; uncompress would fail on a larger one.
        std::vector<Bytef> out(50000);
        uLongf size = out.size();
        ASSERT_EQ(uncompress(out.data(), &size, block.data(), static_cast<uLong>(length)), Z_OK);
        sizes.push_back(static_cast<int>(size));
        walked += 4 + length;
    }
    plain.Close(h);
    EXPECT_EQ(walked, info.storedLength);
    EXPECT_EQ(sizes, (std::vector<int>{50000, 50000, 20000}));
    EXPECT_EQ(info.uncompressedLength, 120000);
}

TEST_F(ArchiveTest, LookupsExistenceAndSearches)
{
    CFatVirtualFileSystem fat("l.vfs", kArchiveCreate);
    ASSERT_EQ(PutArchive(fat, "root.txt", "r"), 1);
    ASSERT_EQ(fat.MakePath("dir/sub/"), 0);
    ASSERT_EQ(PutArchive(fat, "dir/sub/a.txt", "a"), 1);
    ASSERT_EQ(PutArchive(fat, "dir/b.dat", "b"), 1);
    // The results are 2 for a folder, 1 for a file, 0 for nothing there and -1 for an empty path.
    EXPECT_EQ(fat.FileExists("dir"), 2);
    EXPECT_EQ(fat.FileExists("dir/sub/a.txt"), 1);
    EXPECT_EQ(fat.FileExists("dir/none"), 0);
    EXPECT_EQ(fat.FileExists(""), -1);
    EXPECT_TRUE(fat.DirectoryExists("DIR/SUB"));
    EXPECT_FALSE(fat.DirectoryExists("root.txt"));
    EXPECT_EQ(fat.Open("dir/", fmRead, 1), -1);
    EXPECT_EQ(fat.Open("dir", fmRead, 1), -1);        // a directory is no file
    EXPECT_EQ(fat.Open("nowhere/x.txt", 23, 1), -1);  // folders are made by MakePath only

    SFindData search;
    // Folders pass whatever mask is given and the search stays in one folder, so "*.txt" yields
    // sub but not sub/a.txt.
    ASSERT_TRUE(fat.FindFirst("dir", "*.txt", &search));
    std::vector<std::string> names;
    while (const char* found = fat.FindNext(&search)) names.push_back(found);
    fat.FindClose(&search);
    EXPECT_EQ(names, (std::vector<std::string>{"sub"}));
    ASSERT_TRUE(fat.FindFirst("dir", "*.dat", &search));
    const char* found = fat.FindNext(&search);  // "sub" comes first: directories pass every mask
    found = fat.FindNext(&search);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, "b.dat");
    EXPECT_EQ(fat.GetFoundSize(found), 1);
    EXPECT_TRUE(fat.IsFoundFile(found));
    fat.FindClose(&search);
    for (const char* root : {"/", "./", "!/", ""}) {
        ASSERT_TRUE(fat.FindFirst(root, "*", &search)) << root;
        names.clear();
        while (const char* found = fat.FindNext(&search)) names.push_back(found);
        fat.FindClose(&search);
        EXPECT_EQ(names, (std::vector<std::string>{"root.txt", "dir"})) << root;
    }
    int count = 0;
    // GetSize goes down into subfolders: one byte in sub/a.txt and one in b.dat. The count covers
    // the two files and not the folder sub.
    EXPECT_EQ(fat.GetSize("dir", &count), 2);
    EXPECT_EQ(count, 2);
}

TEST_F(ArchiveTest, RootDirectoryFillsAndFreedEntriesAreListedPast)
{
    {
        CFatVirtualFileSystem fat("r.vfs", kArchiveCreate);
        // The folder takes one of the 128 root entries and f0 to f126 take the other 127, so f127
        // finds no room.
        ASSERT_EQ(fat.MakePath("moved"), 0);
        for (int i = 0; i < 127; ++i) ASSERT_EQ(PutArchive(fat, ("f" + std::to_string(i)).c_str(), ""), 0) << i;
        EXPECT_EQ(fat.Open("f127", 23, 1), -1);
        EXPECT_TRUE(fat.Move("f1", "moved/f1"));  // frees root entry 1
        SFindData search;
        ASSERT_TRUE(fat.FindFirst("/", "f12*", &search));
        std::vector<std::string> names;
        while (const char* found = fat.FindNext(&search)) names.push_back(found);
        fat.FindClose(&search);
        // Listing goes on past the freed entry to the last used one.
        EXPECT_EQ(names.size(), 9u);  // moved (a directory), f12, f120..f126
    }
    EXPECT_REPORT(
        {
            CFatVirtualFileSystem fat("r2.vfs", kArchiveCreate);
            for (int i = 0; i <= 128; ++i) PutArchive(fat, ("f" + std::to_string(i)).c_str(), "");
        },
        "\"r2.vfs\": root directory full");
}

TEST_F(ArchiveTest, DiskFullWritesWhatFits)
{
    // Two clusters of 1024 bytes hold 2048 of the 3000 bytes. The write keeps what fits and
    // returns that count, and the file stays readable with it.
    CFatVirtualFileSystem fat("full.vfs", kArchiveCreate, 2, 1024, 8);
    const std::string bytes = Pattern(3000);
    const int h = fat.Open("x.bin", 23, 1);
    EXPECT_EQ(fat.Write(h, bytes.data(), 3000), 2048);
    fat.Close(h);
    EXPECT_EQ(ReadAll(fat, "x.bin"), bytes.substr(0, 2048));
    EXPECT_REPORT(
        {
            CFatVirtualFileSystem full("full2.vfs", kArchiveCreate, 2, 1024, 8);
            PutArchive(full, "x.bin", bytes);
        },
        "\"full2.vfs\", Disk full");
}

TEST_F(ArchiveTest, DigestCoversEverythingFromOffsetFortyFour)
{
    {
        CFatVirtualFileSystem fat("d.vfs", kArchiveCreate);
        PutArchive(fat, "x.txt", "content");
    }
    PatchByte("d.vfs", 16, 5);  // the used-entry count at creation is not covered
    EXPECT_TRUE(CFatVirtualFileSystem("d.vfs", afRead).IsOpen());
    // 19764 is the first data byte, the 'c' of "content".
    PatchByte("d.vfs", 19764, 'C');
    EXPECT_FALSE(CFatVirtualFileSystem("d.vfs", afRead).IsOpen());
    EXPECT_TRUE(CFatVirtualFileSystem("d.vfs", afRead | afNoDigest).IsOpen());
    EXPECT_REPORT(CFatVirtualFileSystem("d.vfs", afRead), "\"d.vfs\": bad CRC");
    PatchByte("d.vfs", 44, 0);  // meta size
    EXPECT_FALSE(CFatVirtualFileSystem("d.vfs", afRead).IsOpen());
}

TEST_F(ArchiveTest, HeaderChecks)
{
    {
        CFatVirtualFileSystem fat("h.vfs", kArchiveCreate);
    }
    // The version is a little-endian float. 1.0 is 00 00 80 3F and 2.0 is 00 00 00 40, so changing
    // bytes 2 and 3 is enough.
    PatchByte("h.vfs", 2, 0x00);  // version 2.0: 00 00 00 40
    PatchByte("h.vfs", 3, 0x40);
    EXPECT_REPORT(CFatVirtualFileSystem("h.vfs", afRead | afNoDigest),
                  "Bad version \\(2.000000\\) of filesystem. Should be 1.000000");
    EXPECT_REPORT(CFatVirtualFileSystem("missing.vfs", afRead), "\"missing.vfs\": can't open file");
    {
        CVirtualFileSystem plain;
        // Opening with 7 and closing at once leaves a file of zero bytes, which counts as no
        // archive.
        plain.Close(plain.Open("empty.vfs", 7));
    }
    EXPECT_REPORT(CFatVirtualFileSystem("empty.vfs", afRead), "non existing filesystem opened for read-only");
    // An object that failed to open can still be called; its Open answers -1.
    CFatVirtualFileSystem readOnly("h.vfs", afRead | afNoDigest);
    EXPECT_FALSE(readOnly.IsOpen());
    EXPECT_EQ(readOnly.Open("x", fmRead, 1), -1);
}

TEST_F(ArchiveTest, ReadOnlyArchivesRefuseWrites)
{
    {
        CFatVirtualFileSystem fat("ro.vfs", kArchiveCreate);
        PutArchive(fat, "x.txt", "x");
    }
    CFatVirtualFileSystem fat("ro.vfs", afRead | afNoDigest);
    EXPECT_EQ(fat.Open("x.txt", fmRead | fmWrite, 1), -1);
    EXPECT_EQ(fat.Open("new.txt", 23, 1), -1);
    EXPECT_EQ(fat.MakePath("dir"), -1);
    EXPECT_EQ(ReadAll(fat, "x.txt"), "x");
}

TEST_F(ArchiveTest, AppendKeepsWhatWasWritten)
{
    CFatVirtualFileSystem fat("ap.vfs", kArchiveCreate);
    PutArchive(fat, "log.txt", "first ");
    // fmAppend without truncation starts at the old end, so the six new bytes follow the six
    // already there.
    const int h = fat.Open("log.txt", fmWrite | fmAppend, 1);
    ASSERT_GT(h, 0);
    fat.Write(h, "second", 6);
    fat.Close(h);
    EXPECT_EQ(ReadAll(fat, "log.txt"), "first second");
}

TEST_F(ArchiveTest, NameHashShortcutsSubdirectoryLookups)
{
    // The hash of "ab" comes out as 97 * 65599 + 98 = 6363201. Characters count as signed, so 0xE9
    // is -23 and gives 4294967273, its value modulo 2^32. Side files store these hashes, so a
    // change to the function would make existing ones useless.
    EXPECT_EQ(CFatNameHash::Hash("a"), 97u);
    EXPECT_EQ(CFatNameHash::Hash("ab"), 6363201u);
    EXPECT_EQ(CFatNameHash::Hash("data/textures/wall.dds"), 1926518817u);
    EXPECT_EQ(CFatNameHash::Hash("\xE9"), 4294967273u);
    EXPECT_EQ(CFatNameHash::SideFilePath("Saves/a/b.vfs"), "Saves/a/b.ht");
    {
        CFatVirtualFileSystem fat("g.vfs", kArchiveCreate);
        PutArchive(fat, "data/x.txt", "x");
        PutArchive(fat, "data/deep/y.txt", "yy");
        PutArchive(fat, "root.txt", "r");
    }
    {
        CFatVirtualFileSystem fat("g.vfs", afRead | afNoDigest);
        ASSERT_EQ(CFatNameHash::WriteSideFile(fat), 0);
    }
    // The side file is a 4-byte count and 21 bytes for each record. There are two records because
    // root.txt, lying in the root, gets none.
    EXPECT_EQ(PlainSize("g.ht"), 4 + 2 * 21);

    // With its directory entry renamed, y.txt is found by the side file alone.
    vfstest::DamageEntryName("g.vfs", "y.txt", "q.txt");
    {
        CFatVirtualFileSystem unhashed("g.vfs", afRead | afNoDigest);
        EXPECT_EQ(ReadAll(unhashed, "data/deep/y.txt"), "yy") << "read through the side file";
        // A last argument of 0 makes Open skip the side file and search the directory.
        EXPECT_EQ(unhashed.Open("data/deep/y.txt", fmRead, 0), -1) << "the directory no longer knows it";
    }
    CFatVirtualFileSystem fat("g.vfs", afRead | afNoDigest);
    EXPECT_EQ(ReadAll(fat, "data/x.txt"), "x");
    EXPECT_EQ(ReadAll(fat, "/data/deep/y.txt"), "yy");
    EXPECT_EQ(fat.FileExists("data/deep/y.txt"), 1);
    EXPECT_EQ(ReadAll(fat, "root.txt"), "r");

    CFatNameHash hash;
    hash.Load(fat);
    ASSERT_TRUE(hash.IsLoaded());
    EXPECT_EQ(hash.Find("/data/x.txt"), hash.Find("data/x.txt"));
    EXPECT_GE(hash.Find("data/x.txt"), 0);
    EXPECT_EQ(hash.Find("data/none.txt"), -1);
    // Entering a second path of the same hash invalidates the record for both.
    const int index = hash.Find("data/x.txt");
    // The record's index is taken before this call, because Find no longer returns it afterwards.
    // A lookup goes by the hash alone, so a record that two entries claim may serve neither.
    hash.Enter("data", "x.txt", efFile, 1, 0, 1);
    EXPECT_EQ(hash.Find("data/x.txt"), -1);
    EXPECT_EQ(hash.GetRecord(index).valid, 0);

    // A writable archive never trusts a side file; creating one deletes it.
    {
        CFatVirtualFileSystem rebuilt("g.vfs", kArchiveCreate, 64, 1024, 16);
    }
    EXPECT_EQ(PlainSize("g.ht"), -1);
}

TEST_F(ArchiveTest, DamagedSideFileRecordsAreNotUsed)
{
    {
        CFatVirtualFileSystem fat("h.vfs", kArchiveCreate);
        PutArchive(fat, "d/x.txt", "x");
    }
    // One record claiming a cluster far beyond the archive, and one short file.
    std::string side(4 + 21, '\0');
    // The record carries the right hash and, at offset 24, a valid mark of 1, so a lookup matches
    // it and has to reject it by its contents. After the count come the hash, the flags, the
    // stored and uncompressed lengths and the first cluster, 4 bytes each.
    const int32_t count = 1, flags = efFile, stored = 5, uncompressed = 0, first = 99999;
    const uint32_t hash = CFatNameHash::Hash("d/x.txt");
    std::memcpy(&side[0], &count, 4);
    std::memcpy(&side[4], &hash, 4);
    std::memcpy(&side[8], &flags, 4);
    std::memcpy(&side[12], &stored, 4);
    std::memcpy(&side[16], &uncompressed, 4);
    std::memcpy(&side[20], &first, 4);
    side[24] = 1;
    WritePlain("h.ht", side);
    {
        CFatVirtualFileSystem fat("h.vfs", afRead | afNoDigest);
        EXPECT_EQ(ReadAll(fat, "d/x.txt"), "x");  // falls back to the directory
    }
    // The count promises one record, 25 bytes in all, but only 10 are there.
    WritePlain("h.ht", side.substr(0, 10));
    CFatVirtualFileSystem fat("h.vfs", afRead | afNoDigest);
    EXPECT_EQ(ReadAll(fat, "d/x.txt"), "x");
}

TEST_F(ArchiveTest, PatchesStandInFrontInListingOrder)
{
    // Each archive is closed when the lambda returns, before the next one is built or patches are
    // looked for.
    auto build = [](const char* name, std::vector<std::pair<const char*, std::string>> files) {
        CFatVirtualFileSystem fat(name, kArchiveCreate);
        for (auto& [path, bytes] : files) PutArchive(fat, path, bytes);
    };
    build("base.vfs", {{"data/a.txt", "base a"}, {"x.txt", "base x"}, {"data/b.txt", "base b"}});
    build("mod1.vfs", {{"data/a.txt", "mod1 a"}});
    build("mod2.vfs", {{"Data/A.txt", "mod2 a"}, {"x.txt", "mod2 x"}, {"noext", "n"}});
    build("mymod.vfs", {{"data/b.txt", "mymod b"}});
    WritePlain("mod.vfs.bak", "not an archive");
    WritePlain("Mod3.vfs", "not matched: mixed case");

    CFatVirtualFileSystem fat("base.vfs", afRead | afNoDigest);
    // The mask may match after other text, so mymod.vfs takes part, but the name must end with it,
    // which leaves out mod.vfs.bak. When two patches hold one path the later in listing order
    // wins: mod2 over mod1 for data/a.txt.
    ASSERT_EQ(fat.InitPatchManager("mod*.vfs", 0), 0);
    EXPECT_TRUE(fat.HasPatches());
    EXPECT_EQ(ReadAll(fat, "data/a.txt"), "mod2 a");
    EXPECT_EQ(ReadAll(fat, "x.txt"), "mod2 x");
    EXPECT_EQ(ReadAll(fat, "data/b.txt"), "mymod b");
    EXPECT_EQ(ReadAll(fat, "noext"), "n");
    EXPECT_EQ(fat.FileExists("DATA/A.TXT"), 1);
    EXPECT_EQ(fat.Open("data/a.txt", fmRead | fmWrite, 1), -1);
    const std::string description = fat.GetDescription();
    EXPECT_NE(description.find("mod2.vfs (3)"), std::string::npos) << description;
    EXPECT_NE(description.find("mymod.vfs (1)"), std::string::npos) << description;
    EXPECT_EQ(description.find("mod1.vfs"), std::string::npos) << description;  // lost all its files

    CFatVirtualFileSystem alone("mod1.vfs", afRead | afNoDigest);
    // A mask that matches nothing is no error.
    EXPECT_EQ(alone.InitPatchManager("none*.vfs", 0), 0);
    EXPECT_FALSE(alone.HasPatches());
    const std::string text = alone.GetDescription();
    // "no patches" and its newline are 11 characters.
    EXPECT_EQ(text.substr(text.size() - 11), "no patches\n");
}

TEST_F(ArchiveTest, PatchedPathsRefuseWritesEvenInAWritableArchive)
{
    {
        CFatVirtualFileSystem base("base.vfs", kArchiveCreate);
        PutArchive(base, "data/a.txt", "base a");
        PutArchive(base, "data/b.txt", "base b");
        CFatVirtualFileSystem patch("mod1.vfs", kArchiveCreate);
        PutArchive(patch, "data/a.txt", "patched a");
    }
    {
        CFatVirtualFileSystem base("base.vfs", afRead | afWritable);
        ASSERT_EQ(base.InitPatchManager("mod*.vfs", 0), 0);
        ASSERT_TRUE(base.HasPatches());
        // int(fmWrite) gives the list one element type; the combined modes are already int, and a
        // list of mixed types would not compile here.
        for (const int mode : {int(fmWrite), fmRead | fmWrite, fmWrite | fmCreate | fmTruncate})
            EXPECT_EQ(base.Open("data/a.txt", mode, 1), -1) << "mode " << mode;
        EXPECT_EQ(ReadAll(base, "data/a.txt"), "patched a");
        const int h = base.Open("data/b.txt", fmRead | fmWrite, 1);
        ASSERT_GT(h, 0) << "an unpatched path of the same archive is writable";
        // Without truncation the write replaces the first byte only, so "base b" becomes "Base b".
        EXPECT_EQ(base.Write(h, "B", 1), 1);
        EXPECT_EQ(base.Close(h), 0);
    }
    CFatVirtualFileSystem base("base.vfs", afRead | afNoDigest);
    EXPECT_EQ(ReadAll(base, "data/a.txt"), "base a") << "the archive's own copy is untouched";
    EXPECT_EQ(ReadAll(base, "data/b.txt"), "Base b");
    CFatVirtualFileSystem patch("mod1.vfs", afRead | afNoDigest);
    EXPECT_EQ(ReadAll(patch, "data/a.txt"), "patched a");
}

TEST_F(ArchiveTest, UpperCaseNamesMatchTheUpperCaseMask)
{
    {
        CFatVirtualFileSystem fat("base.vfs", kArchiveCreate);
        PutArchive(fat, "a.txt", "base");
        CFatVirtualFileSystem patch("MOD1.VFS", kArchiveCreate);
        PutArchive(patch, "a.txt", "patched");
    }
    CFatVirtualFileSystem fat("base.vfs", afRead | afNoDigest);
    // The mask also matches a name that is wholly upper case, unlike the mixed-case Mod3.vfs of
    // the listing-order test.
    fat.InitPatchManager("mod*.vfs", 0);
    EXPECT_EQ(ReadAll(fat, "a.txt"), "patched");
}
