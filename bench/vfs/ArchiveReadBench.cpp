// Reading from archives against the references: read() of a plain file of
// the same bytes, zlib's uncompress of the same blocks in memory, and
// PhysicsFS reading the same files from a zip; and opening 10,000 files of a
// four-level tree with and without the name-hash side file.
//
// The fixtures (some 900 MB) are built once under /tmp/vfs_bench and reused.
#include <benchmark/benchmark.h>
#include <physfs.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/vfs/ZipWriter.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/OsFile.h"

namespace {

// 209,715,200 bytes, an exact multiple of kRequest: 3,200 full requests read the file and end
// right on its last byte.
constexpr int kFileSize = 200 << 20;
constexpr int kRequest = 64 << 10;
constexpr int kByteRange = 8 << 20;  // single-byte reads cover the first 8 MiB
constexpr int kClusterSize = 4096;
// Ends in a slash because file names are appended to it directly.
const std::string kDir = "/tmp/vfs_bench/";

// Text-like bytes: words from a small vocabulary, so compression has work.
std::string MakeData()
{
    static const char* words[] = {"tactical ", "squad ",     "mission ", "orbit ",   "reactor ", "42 ",
                                  "\n",        "territory ", "base ",    "unit_07 ", "0.125 ",   "research "};
    std::string data;
    data.reserve(kFileSize);
    // The fixed seed gives the same bytes on every build, so results from separate fixture builds
    // stay comparable.
    uint32_t x = 12345;
    while (data.size() < static_cast<size_t>(kFileSize)) {
        x = x * 1103515245u + 12345u;
        // The word is picked from the upper half of x, since the low bits of such a generator
        // repeat after short periods.
        data += words[(x >> 16) % 12];
        // The low byte takes each value once in 256 steps, so one odd byte is slipped in per 256
        // words and the text is not purely vocabulary.
        if ((x & 0xFF) == 7) data += static_cast<char>(x >> 8);
    }
    // The last word may run past the end; this cuts the data back to exactly kFileSize.
    data.resize(kFileSize);
    return data;
}

// Spreads the decimal digits of i over the levels: 4321 becomes d4/d3/d2/f1.txt, so each folder at
// the lowest level holds ten files.
std::string TreePath(int i)
{
    char path[64];
    std::snprintf(path, sizeof path, "d%d/d%d/d%d/f%d.txt", i / 1000, i / 100 % 10, i / 10 % 10, i % 10);
    return path;
}

void WriteArchiveFile(tvk::CFatVirtualFileSystem& fat, const std::string& path, const std::string& bytes, int mode)
{
    const int h = fat.Open(path.c_str(), mode, 1);
    // Writes in steps of 1 MiB, the last one cut to what is left: 200 writes for the big files, a
    // single one-byte write for a tree file.
    for (size_t done = 0; done < bytes.size(); done += 1 << 20)
        fat.Write(h, bytes.data() + done, static_cast<int>(std::min<size_t>(1 << 20, bytes.size() - done)));
    fat.Close(h);
}

// The archive is filled in its own scope, so it is closed before it is opened again for the side
// file. Without hash that step is skipped, which is the only difference between the two trees.
void BuildTree(const char* name, bool hash)
{
    {
        tvk::CFatVirtualFileSystem fat((kDir + name).c_str(), 7, 20000, kClusterSize, 16);
        for (int i = 0; i < 10000; ++i) {
            const std::string path = TreePath(i);
            // Ten consecutive files share a folder, so the path is made only for the first of
            // them: i = 4320 makes d4/d3/d2, and 4321 to 4329 reuse it.
            if (i % 10 == 0) fat.MakePath(path.substr(0, path.rfind('/')).c_str());
            WriteArchiveFile(fat, path, "x", 23);
        }
    }
    if (hash) {
        tvk::CFatVirtualFileSystem fat((kDir + name).c_str(), 65);
        tvk::CFatNameHash::WriteSideFile(fat);
    }
}

// Builds what is missing; the marker file is written last.
void EnsureFixtures()
{
    // Every benchmark calls this function; within one process only the first call does any work.
    static bool done = false;
    if (done) return;
    done = true;
    tvk::CVirtualFileSystem plain;
    // The marker stands for a complete set from an earlier run. After a change to MakeData, the
    // sizes or the tree layout, the old fixtures stay in use until this file is removed.
    if (plain.FileExists((kDir + "ready").c_str())) return;
    plain.MakePath(kDir.c_str());
    const std::string data = MakeData();
    const int h = plain.Open((kDir + "plain.bin").c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    plain.Write(h, data.data(), kFileSize);
    plain.Close(h);
    {
        // The third argument comes to 102,400, the number of 4,096-byte clusters that two
        // uncompressed files of kFileSize fill. The doubled size, 419,430,400, still fits an int.
        tvk::CFatVirtualFileSystem fat((kDir + "big.vfs").c_str(), 7, 2 * kFileSize / kClusterSize, kClusterSize, 16);
        WriteArchiveFile(fat, "stored.bin", data, 23);
        // Written after stored.bin is complete; BM_ZlibUncompressBlocks relies on these bytes
        // lying in one run in the archive.
        WriteArchiveFile(fat, "packed.bin", data, 51);
    }
    vfsbench::ZipWriter zip((kDir + "big.zip").c_str());
    zip.Add("stored.bin", data, false);
    zip.Add("packed.bin", data, true);
    zip.Finish();
    BuildTree("tree.vfs", true);
    BuildTree("treenohash.vfs", false);
    vfsbench::ZipWriter treeZip((kDir + "tree.zip").c_str());
    for (int i = 0; i < 10000; ++i) treeZip.Add(TreePath(i), "x", false);
    treeZip.Finish();
    // Only the existence of the marker counts, so it is closed again without a write.
    plain.Close(plain.Open((kDir + "ready").c_str(), tvk::fmWrite | tvk::fmCreate));
}

// ---- reading ------------------------------------------------------------------

void ReadArchive(benchmark::State& state, const char* name, int request, int limit, bool map = false)
{
    EnsureFixtures();
    tvk::CFatVirtualFileSystem fat((kDir + "big.vfs").c_str(), 65);
    // Mapped before the loop, so the cost of mapping is not part of the measured time.
    if (map) fat.MapFile();
    std::vector<char> buffer(static_cast<size_t>(request));
    for (auto _ : state) {
        // Open and Close are inside the timed loop, but their cost is spread over the whole read.
        const int h = fat.Open(name, tvk::fmRead, 1);
        int64_t total = 0;
        if (request == 1) {
            // The limit is tested before GetChar, so exactly limit bytes are taken; a negative
            // result ends the loop early. DoNotOptimize keeps the compiler from dropping the
            // unused byte.
            for (int c; total < limit && (c = fat.GetChar(h)) >= 0; ++total) benchmark::DoNotOptimize(c);
        } else {
            for (int n; total < limit && (n = fat.Read(h, buffer.data(), request)) > 0;) total += n;
        }
        fat.Close(h);
        // Catches a read that ended early, which would otherwise pass for a fast run.
        if (total != limit) state.SkipWithError("short read");
        state.SetBytesProcessed(state.bytes_processed() + total);
    }
}

void BM_ArchiveStored64K(benchmark::State& s) { ReadArchive(s, "stored.bin", kRequest, kFileSize); }
void BM_ArchiveStored64KMapped(benchmark::State& s) { ReadArchive(s, "stored.bin", kRequest, kFileSize, true); }
void BM_ArchiveStoredBytes(benchmark::State& s) { ReadArchive(s, "stored.bin", 1, kByteRange); }
void BM_ArchiveCompressed64K(benchmark::State& s) { ReadArchive(s, "packed.bin", kRequest, kFileSize); }
void BM_ArchiveCompressedBytes(benchmark::State& s) { ReadArchive(s, "packed.bin", 1, kByteRange); }

void ReadPlainOs(benchmark::State& state, int request, int limit)
{
    EnsureFixtures();
    std::vector<char> buffer(static_cast<size_t>(request));
    for (auto _ : state) {
        const int fd = tvk::os::OpenFile((kDir + "plain.bin").c_str(), tvk::os::kRead);
        int64_t total = 0;
        for (int64_t n; total < limit && (n = tvk::os::ReadFile(fd, buffer.data(), request)) > 0;) total += n;
        tvk::os::CloseFile(fd);
        state.SetBytesProcessed(state.bytes_processed() + total);
    }
}

void BM_OsRead64K(benchmark::State& s) { ReadPlainOs(s, kRequest, kFileSize); }

// read() of the stored file's bytes where they lie in the archive file, so
// both runs meet the same page-cache state.
void BM_OsRead64KArchiveRange(benchmark::State& state)
{
    EnsureFixtures();
    int64_t offset;
    {
        // Opened only to look up the offset and closed before timing starts, so the loop works on
        // the bare descriptor.
        tvk::CFatVirtualFileSystem fat((kDir + "big.vfs").c_str(), 65);
        offset = fat.GetFileOffset("stored.bin");
    }
    std::vector<char> buffer(kRequest);
    for (auto _ : state) {
        const int fd = tvk::os::OpenFile((kDir + "big.vfs").c_str(), tvk::os::kRead);
        tvk::os::SeekFile(fd, offset, 0);
        int64_t total = 0;
        // The archive goes on after stored.bin, so the byte count, not the end of the file, has to
        // stop this loop.
        for (int64_t n; total < kFileSize && (n = tvk::os::ReadFile(fd, buffer.data(), kRequest)) > 0;) total += n;
        tvk::os::CloseFile(fd);
        state.SetBytesProcessed(state.bytes_processed() + total);
    }
}
// Makes one ReadFile call per byte, 8,388,608 in an iteration, where the archive run uses GetChar.
void BM_OsReadBytes(benchmark::State& s) { ReadPlainOs(s, 1, kByteRange); }

// The same stored blocks of the compressed file, inflated in memory.
void BM_ZlibUncompressBlocks(benchmark::State& state)
{
    EnsureFixtures();
    tvk::CFatVirtualFileSystem fat((kDir + "big.vfs").c_str(), 65);
    tvk::SFatEntryInfo info;
    fat.GetEntryInfo("packed.bin", &info);
    std::string stored(static_cast<size_t>(info.storedLength), '\0');
    tvk::CVirtualFileSystem plain;
    // Opens the archive itself as an ordinary file, so the blocks arrive still compressed; reading
    // through fat would inflate them.
    const int h = plain.Open((kDir + "big.vfs").c_str(), tvk::fmRead);
    plain.Seek(h, static_cast<int>(fat.GetFileOffset("packed.bin")), 0);  // packed in one run after stored.bin
    plain.Read(h, stored.data(), info.storedLength);
    plain.Close(h);
    // Has to hold the largest block once inflated, because uncompress cannot deliver a block in
    // pieces.
    std::vector<Bytef> window(50000);
    for (auto _ : state) {
        int64_t total = 0;
        // Each block is a 4-byte length followed by that many compressed bytes: a length of 1000
        // at position 0 puts the next block at 1004.
        for (size_t at = 0; at + 4 <= stored.size();) {
            int32_t length;
            std::memcpy(&length, stored.data() + at, 4);
            // Set again for each block: uncompress takes the room available here and replaces it
            // with the inflated size.
            uLongf size = window.size();
            uncompress(window.data(), &size, reinterpret_cast<const Bytef*>(stored.data() + at + 4),
                       static_cast<uLong>(length));
            total += static_cast<int64_t>(size);
            at += 4 + static_cast<size_t>(length);
        }
        // The result of uncompress is not looked at above; a block that fails to inflate shows up
        // here as a wrong sum.
        if (total != kFileSize) state.SkipWithError("blocks do not add up");
        state.SetBytesProcessed(state.bytes_processed() + total);
    }
}

// Ties the library's global state to a scope, so only one mount may exist at a time. Leaving the
// scope, also by an early return, shuts PhysicsFS down and lets the next benchmark initialise it
// again.
struct PhysfsMount {
    explicit PhysfsMount(const char* zip)
    {
        PHYSFS_init(nullptr);
        // A null mount point means the root, so entries open under the same names as in the
        // archive.
        PHYSFS_mount((kDir + zip).c_str(), nullptr, 1);
    }
    ~PhysfsMount() { PHYSFS_deinit(); }
};

void ReadPhysfs(benchmark::State& state, const char* name, int request, int limit)
{
    EnsureFixtures();
    PhysfsMount mount("big.zip");
    std::vector<char> buffer(static_cast<size_t>(request));
    for (auto _ : state) {
        PHYSFS_File* file = PHYSFS_openRead(name);
        if (!file) {
            state.SkipWithError("PhysicsFS open failed");
            return;
        }
        int64_t total = 0;
        // PHYSFS_readBytes gives 0 at the end of the file and -1 on failure; both end the loop.
        for (PHYSFS_sint64 n;
             total < limit && (n = PHYSFS_readBytes(file, buffer.data(), static_cast<PHYSFS_uint64>(request))) > 0;)
            total += n;
        PHYSFS_close(file);
        state.SetBytesProcessed(state.bytes_processed() + total);
    }
}

void BM_PhysfsStored64K(benchmark::State& s) { ReadPhysfs(s, "stored.bin", kRequest, kFileSize); }
void BM_PhysfsStoredBytes(benchmark::State& s) { ReadPhysfs(s, "stored.bin", 1, kByteRange); }
void BM_PhysfsCompressed64K(benchmark::State& s) { ReadPhysfs(s, "packed.bin", kRequest, kFileSize); }
void BM_PhysfsCompressedBytes(benchmark::State& s) { ReadPhysfs(s, "packed.bin", 1, kByteRange); }

// ---- opening --------------------------------------------------------------------

void OpenTree(benchmark::State& state, const char* name)
{
    EnsureFixtures();
    tvk::CFatVirtualFileSystem fat((kDir + name).c_str(), 65);
    std::vector<std::string> paths;
    // The names are formatted ahead of the loop, so only opening and closing are timed.
    for (int i = 0; i < 10000; ++i) paths.push_back(TreePath(i));
    for (auto _ : state) {
        for (const std::string& path : paths) {
            const int h = fat.Open(path.c_str(), tvk::fmRead, 1);
            if (h < 0) state.SkipWithError("open failed");
            fat.Close(h);
        }
    }
    // One iteration opens all 10,000 files; counting them as items makes the report show opens per
    // second.
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_OpenTreeWithHash(benchmark::State& s) { OpenTree(s, "tree.vfs"); }
void BM_OpenTreeWithoutHash(benchmark::State& s) { OpenTree(s, "treenohash.vfs"); }

void BM_PhysfsOpenTree(benchmark::State& state)
{
    EnsureFixtures();
    // The zip is mounted before the loop, so reading its directory is not timed, just as OpenTree
    // opens its archive beforehand.
    PhysfsMount mount("tree.zip");
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i) paths.push_back(TreePath(i));
    for (auto _ : state) {
        for (const std::string& path : paths) {
            PHYSFS_File* file = PHYSFS_openRead(path.c_str());
            if (!file)
                state.SkipWithError("PhysicsFS open failed");
            else
                PHYSFS_close(file);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

// Registered by comparison, not in order of definition, so each archive run is listed near its
// references: stored 64K, compressed 64K, single bytes, then opening.
BENCHMARK(BM_OsRead64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OsRead64KArchiveRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveStored64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveStored64KMapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysfsStored64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompressBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveCompressed64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysfsCompressed64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OsReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveStoredBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysfsStoredBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveCompressedBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysfsCompressedBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTreeWithHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTreeWithoutHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysfsOpenTree)->Unit(benchmark::kMillisecond);
