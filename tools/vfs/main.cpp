// vfs: the archive tool. Creates, packs, lists, extracts, verifies and adds
// to archives, and writes name-hash side files.
//
// Exit status 0 on success. A damaged archive or a failed archive operation
// is the file system's own failure report, printed on stderr, and exit status
// 66; a wrong command line or an operation that fails without a report exits
// with 1 or 2 and a message naming the file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using namespace tvk;

namespace {

const char kUsage[] =
    "usage: vfs create ARCHIVE [--clusters N] [--cluster-size S] [--root-entries E]\n"
    "       vfs pack DIR ARCHIVE [--compress] [--cluster-size S] [--hash]\n"
    "       vfs add ARCHIVE FILE PATH [--compress]\n"
    "       vfs list ARCHIVE\n"
    "       vfs extract ARCHIVE DIR\n"
    "       vfs verify ARCHIVE\n"
    "       vfs hash ARCHIVE\n";

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int64_t kBlockOverhead = 64;  // length word and zlib framing per 50,000-byte block, generously

// The report text reaches stderr through the exit box; the log has nothing to add.
int IgnoreReport(unsigned, const char*, CLog*) { return 0; }

int Fail(const char* format, const char* subject) {
    std::fprintf(stderr, "vfs: ");
    std::fprintf(stderr, format, subject);
    std::fprintf(stderr, "\n");
    return kExitFailed;
}

struct SArgs {
    std::vector<std::string> positional;
    bool compress = false;
    bool hash = false;
    int clusters = kFatDefaultClusters;
    int clusterSize = -1;
    int rootEntries = kFatDefaultRootEntries;
    bool ok = true;
};

bool ParseNumber(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value <= 0 || value > 1 << 30) return false;
    out = static_cast<int>(value);
    return true;
}

SArgs Parse(int argc, char** argv) {
    SArgs args;
    for (int i = 2; i < argc && args.ok; ++i) {
        const std::string arg = argv[i];
        int* number = arg == "--clusters" ? &args.clusters
                      : arg == "--cluster-size" ? &args.clusterSize
                      : arg == "--root-entries" ? &args.rootEntries
                                                : nullptr;
        if (number) args.ok = i + 1 < argc && ParseNumber(argv[++i], *number);
        else if (arg == "--compress") args.compress = true;
        else if (arg == "--hash") args.hash = true;
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') args.ok = false;
        else args.positional.push_back(arg);
    }
    return args;
}

// ---- sizing a pack ---------------------------------------------------------------

struct STally {
    int64_t clusters = 0;
    int64_t rootEntries = 0;
    bool tooLarge = false;
    std::string largeFile;
};

int64_t ClustersFor(int64_t bytes, int clusterSize) { return (bytes + clusterSize - 1) / clusterSize; }

void Measure(CVirtualFileSystem& plain, const std::string& directory, bool root, bool compress, int clusterSize,
             STally& tally) {
    SFindData search;
    if (!plain.FindFirst(directory.c_str(), "*", &search)) return;
    int64_t entries = 0;
    while (const char* found = plain.FindNext(&search)) {
        if (!std::strcmp(found, ".") || !std::strcmp(found, "..")) continue;
        const std::string path = directory + "/" + found;
        if (plain.IsFoundDirectory(found)) {
            ++entries;
            Measure(plain, path, false, compress, clusterSize, tally);
        } else if (plain.IsFoundFile(found)) {
            ++entries;
            SFileStat st;
            const int64_t size = plain.GetStat(path.c_str(), &st) ? st.size : 0;
            if (size >= INT32_MAX - (1 << 20)) {
                tally.tooLarge = true;
                tally.largeFile = path;
            }
            const int64_t stored = compress ? size + (size / kFatWindow + 1) * kBlockOverhead : size;
            tally.clusters += ClustersFor(stored, clusterSize);
        }
    }
    plain.FindClose(&search);
    if (root) tally.rootEntries = entries;
    else tally.clusters += ClustersFor(entries * kFatEntrySize, clusterSize);
}

// ---- commands ----------------------------------------------------------------------

int Create(const SArgs& args) {
    if (args.positional.size() != 1) return kExitUsage;
    const int clusterSize = args.clusterSize > 0 ? args.clusterSize : kFatDefaultClusterSize;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead | afWritable | afCreate, args.clusters, clusterSize,
                              args.rootEntries);
    return fat.IsOpen() ? 0 : Fail("cannot create \"%s\"", args.positional[0].c_str());
}

int WriteHash(const char* archivePath) {
    CFatVirtualFileSystem fat(archivePath, afRead | afNoDigest);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", archivePath);
    if (CFatNameHash::WriteSideFile(fat) != 0)
        return Fail("cannot write \"%s\"", CFatNameHash::SideFilePath(archivePath).c_str());
    return 0;
}

int Pack(const SArgs& args) {
    if (args.positional.size() != 2) return kExitUsage;
    const std::string& directory = args.positional[0];
    const char* archivePath = args.positional[1].c_str();
    CVirtualFileSystem plain;
    if (!plain.DirectoryExists(directory.c_str())) return Fail("no folder \"%s\"", directory.c_str());
    const int clusterSize = args.clusterSize > 0 ? args.clusterSize : kFatDefaultClusterSize;
    STally tally;
    Measure(plain, directory, true, args.compress, clusterSize, tally);
    if (tally.tooLarge) return Fail("\"%s\" is too large for an archive", tally.largeFile.c_str());
    // Room for the tree, and some to spare for later additions.
    const int64_t clusters = tally.clusters + tally.clusters / 8 + 16;
    const int64_t rootEntries = std::max<int64_t>(tally.rootEntries + 16, 64);
    if (clusters > kFatMaxClusters || rootEntries > kFatMaxRootEntries)
        return Fail("\"%s\" holds too much for one archive", directory.c_str());
    {
        CFatVirtualFileSystem fat(archivePath, afRead | afWritable | afCreate, static_cast<int>(clusters), clusterSize,
                                  static_cast<int>(rootEntries));
        if (!fat.IsOpen()) return Fail("cannot create \"%s\"", archivePath);
        if (fat.AddDirectory(directory.c_str(), args.compress, "", 1) != 0)
            return Fail("cannot pack \"%s\" (a name longer than 64 characters, or an unreadable file)",
                        directory.c_str());
    }
    return args.hash ? WriteHash(archivePath) : 0;
}

int Add(const SArgs& args) {
    if (args.positional.size() != 3) return kExitUsage;
    const char* archivePath = args.positional[0].c_str();
    const char* source = args.positional[1].c_str();
    const std::string& target = args.positional[2];
    CFatVirtualFileSystem fat(archivePath, afRead | afWritable);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", archivePath);
    CVirtualFileSystem plain;
    const int input = plain.Open(source, fmRead);
    if (input < 0) return Fail("cannot read \"%s\"", source);
    const size_t slash = target.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0) fat.MakePath(target.substr(0, slash).c_str());
    const int output = fat.Open(target.c_str(), args.compress ? 51 : 23, 1);
    if (output < 0) {
        plain.Close(input);
        return Fail("cannot write \"%s\" in the archive", target.c_str());
    }
    std::vector<char> piece(100000);
    bool ok = true;
    for (int n; ok && (n = plain.Read(input, piece.data(), static_cast<int>(piece.size()))) > 0;)
        ok = fat.Write(output, piece.data(), n) == n;
    plain.Close(input);
    if (fat.Close(output) != 0 || !ok) return Fail("cannot write \"%s\" in the archive", target.c_str());
    return 0;
}

void ListDirectory(CFatVirtualFileSystem& fat, const std::string& directory, int depth) {
    SFindData search;
    if (depth > kMaxOpenFiles || !fat.FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) return;
    while (const char* found = fat.FindNext(&search)) {
        if (!fat.IsFoundDirectory(found) && !fat.IsFoundFile(found)) continue;
        const std::string path = directory.empty() ? found : directory + "/" + found;
        SFatEntryInfo info;
        if (!fat.GetEntryInfo(path.c_str(), &info)) continue;
        if (fat.IsFoundDirectory(found)) {
            std::printf("%10s %10s   %s/\n", "-", "-", path.c_str());
            ListDirectory(fat, path, depth + 1);
        } else {
            const bool compressed = info.flags & efCompressed;
            std::printf("%10d %10d %c %s\n", compressed ? info.uncompressedLength : info.storedLength,
                        info.storedLength, compressed ? 'z' : ' ', path.c_str());
        }
    }
    fat.FindClose(&search);
}

int List(const SArgs& args) {
    if (args.positional.size() != 1) return kExitUsage;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", args.positional[0].c_str());
    std::printf("%10s %10s   %s\n", "size", "stored", "path");
    ListDirectory(fat, "", 0);
    return 0;
}

int Extract(const SArgs& args) {
    if (args.positional.size() != 2) return kExitUsage;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", args.positional[0].c_str());
    if (fat.Extract(nullptr, args.positional[1].c_str(), 1) != 0)
        return Fail("cannot extract into \"%s\"", args.positional[1].c_str());
    return 0;
}

int Verify(const SArgs& args) {
    if (args.positional.size() != 1) return kExitUsage;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead);
    if (!fat.IsOpen() || fat.Verify() != 0) return Fail("\"%s\" is damaged", args.positional[0].c_str());
    std::printf("%s: ok\n", args.positional[0].c_str());
    return 0;
}

int Hash(const SArgs& args) { return args.positional.size() == 1 ? WriteHash(args.positional[0].c_str()) : kExitUsage; }

}  // namespace

int main(int argc, char** argv) {
    struct SCommand {
        const char* name;
        int (*run)(const SArgs&);
    };
    static const SCommand commands[] = {{"create", Create}, {"pack", Pack},       {"add", Add},  {"list", List},
                                        {"extract", Extract}, {"verify", Verify}, {"hash", Hash}};
    const SArgs args = Parse(argc, argv);
    const SCommand* command = nullptr;
    for (const SCommand& c : commands)
        if (argc > 1 && !std::strcmp(argv[1], c.name)) command = &c;
    if (!command || !args.ok) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // With a log facility every failure report of the file systems is fatal:
    // its text goes to stderr and the tool exits with 66.
    LogFacility facility(nullptr, IgnoreReport, "vfs", nullptr);
    const int result = command->run(args);
    if (result == kExitUsage) std::fputs(kUsage, stderr);
    return result;
}
