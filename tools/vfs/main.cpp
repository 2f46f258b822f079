// vfs: the archive tool. Creates, packs, lists, extracts, verifies and adds
// to archives, and writes name-hash side files.
//
// Exit status 0 on success. A damaged archive or a failed archive operation
// is the file system's own failure report, printed on stderr, and exit status
// 66; a wrong command line or an operation that fails without a report exits
// with 1 or 2 and a message naming the file.
//
// create, pack and add build the archive in a temporary beside it
// (CFileReplacement) and rename it over the archive only when it is whole: a
// failure, a full archive or a full disk leaves the archive as it was.
// extract writes nothing outside its folder and never through a link.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/FileReplacement.h"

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

// The archive being changed, for the line that says it was left alone.
const char* changing = nullptr;

// The report text reaches stderr through the exit box; the log has nothing to
// add. The report ends the program, so an unfinished change is undone here.
int OnReport(unsigned, const char*, CLog*)
{
    CFileReplacement::RemoveUnfinished();
    if (changing) std::fprintf(stderr, "vfs: \"%s\" is left as it was\n", changing);
    return 0;
}

int Fail(const char* format, const char* subject)
{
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

bool ParseNumber(const char* text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value <= 0 || value > 1 << 30) return false;
    out = static_cast<int>(value);
    return true;
}

SArgs Parse(int argc, char** argv)
{
    SArgs args;
    for (int i = 2; i < argc && args.ok; ++i) {
        const std::string arg = argv[i];
        int* number = arg == "--clusters"       ? &args.clusters
                      : arg == "--cluster-size" ? &args.clusterSize
                      : arg == "--root-entries" ? &args.rootEntries
                                                : nullptr;
        if (number)
            args.ok = i + 1 < argc && ParseNumber(argv[++i], *number);
        else if (arg == "--compress")
            args.compress = true;
        else if (arg == "--hash")
            args.hash = true;
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-')
            args.ok = false;
        else
            args.positional.push_back(arg);
    }
    return args;
}

// ---- sizing a pack ---------------------------------------------------------------

struct STally {
    int64_t clusters = 0;
    int64_t rootEntries = 0;
    std::string fault;  // the first thing that cannot go into an archive
};

int64_t ClustersFor(int64_t bytes, int clusterSize) { return (bytes + clusterSize - 1) / clusterSize; }

// Why the plain entry `path` named `name` cannot be packed, or empty. Names
// are stored in lower case, so two that differ only in case would collide.
std::string EntryFault(CVirtualFileSystem& plain, const std::string& path, const char* name,
                       std::set<std::string>& names)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (!CFatVirtualFileSystem::IsArchivePath(name))
        return "\"" + path + "\" cannot be an archive name (over 64 characters, \":\", \"\\\" or a \".\" at its end)";
    if (!names.insert(lower).second) return "\"" + path + "\" differs from another name only in letter case";
    SFileStat st;
    if (!plain.GetStat(path.c_str(), &st)) return "\"" + path + "\" cannot be read";
    if (st.isDirectory && !plain.IsFoundDirectory(name)) return "\"" + path + "\" is a link to a folder";
    if (!st.isDirectory && !st.isRegular) return "\"" + path + "\" is not a regular file";
    if (st.size >= INT32_MAX - (1 << 20)) return "\"" + path + "\" is too large for an archive";
    return {};
}

void Measure(CVirtualFileSystem& plain, const std::string& directory, bool root, bool compress, int clusterSize,
             STally& tally)
{
    SFindData search;
    if (!plain.FindFirst(directory.c_str(), "*", &search)) {
        tally.fault = "\"" + directory + "\" cannot be listed";
        return;
    }
    int64_t entries = 0;
    std::set<std::string> names;
    while (const char* found = plain.FindNext(&search)) {
        if (!std::strcmp(found, ".") || !std::strcmp(found, "..")) continue;
        const std::string path = directory + "/" + found;
        tally.fault = EntryFault(plain, path, found, names);
        if (!tally.fault.empty()) break;
        ++entries;
        if (plain.IsFoundDirectory(found)) {
            Measure(plain, path, false, compress, clusterSize, tally);
            if (!tally.fault.empty()) break;
            continue;
        }
        SFileStat st;
        plain.GetStat(path.c_str(), &st);
        const int64_t stored = compress ? st.size + (st.size / kFatWindow + 1) * kBlockOverhead : st.size;
        tally.clusters += ClustersFor(stored, clusterSize);
    }
    plain.FindClose(&search);
    if (root)
        tally.rootEntries = entries;
    else
        tally.clusters += ClustersFor(entries * kFatEntrySize, clusterSize);
}

// ---- commands ----------------------------------------------------------------------

// Changes the archive `path` with `build` on a temporary (a copy of it, or
// nothing), renamed over it only when the archive is whole and reads back
// with its digest. A name-hash side file no longer describes the changed
// archive and goes.
template <typename Build>
int Replace(const char* path, bool copyArchive, Build build)
{
    CFileReplacement replacement(path);
    changing = path;
    if (replacement.Begin(copyArchive) != 0) return Fail("cannot copy \"%s\"", path);
    const int result = build(replacement.GetTemporaryPath());
    if (result != 0) return result;
    CFatVirtualFileSystem written(replacement.GetTemporaryPath(), afRead);
    if (!written.IsOpen() || replacement.Commit() != 0)
        return Fail("cannot replace \"%s\"; it is left as it was", path);
    changing = nullptr;
    CFatNameHash::DiscardSideFile(path);
    return 0;
}

int Create(const SArgs& args)
{
    if (args.positional.size() != 1) return kExitUsage;
    const char* archivePath = args.positional[0].c_str();
    const int clusterSize = args.clusterSize > 0 ? args.clusterSize : kFatDefaultClusterSize;
    return Replace(archivePath, false, [&](const char* temporary) {
        CFatVirtualFileSystem fat(temporary, afRead | afWritable | afCreate, args.clusters, clusterSize,
                                  args.rootEntries);
        return fat.IsOpen() ? 0 : Fail("cannot create \"%s\"", archivePath);
    });
}

int WriteHash(const char* archivePath)
{
    CFatVirtualFileSystem fat(archivePath, afRead | afNoDigest);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", archivePath);
    if (CFatNameHash::WriteSideFile(fat) != 0)
        return Fail("cannot write \"%s\"", CFatNameHash::SideFilePath(archivePath).c_str());
    return 0;
}

int Pack(const SArgs& args)
{
    if (args.positional.size() != 2) return kExitUsage;
    const std::string& directory = args.positional[0];
    const char* archivePath = args.positional[1].c_str();
    CVirtualFileSystem plain;
    if (!plain.DirectoryExists(directory.c_str())) return Fail("no folder \"%s\"", directory.c_str());
    const int clusterSize = args.clusterSize > 0 ? args.clusterSize : kFatDefaultClusterSize;
    STally tally;
    Measure(plain, directory, true, args.compress, clusterSize, tally);
    if (!tally.fault.empty()) return Fail("%s", tally.fault.c_str());
    // Room for the tree, and some to spare for later additions.
    const int64_t clusters = tally.clusters + tally.clusters / 8 + 16;
    const int64_t rootEntries = std::max<int64_t>(tally.rootEntries + 16, 64);
    if (clusters > kFatMaxClusters || rootEntries > kFatMaxRootEntries)
        return Fail("\"%s\" holds too much for one archive", directory.c_str());
    const int packed = Replace(archivePath, false, [&](const char* temporary) {
        CFatVirtualFileSystem fat(temporary, afRead | afWritable | afCreate, static_cast<int>(clusters), clusterSize,
                                  static_cast<int>(rootEntries));
        if (!fat.IsOpen()) return Fail("cannot create \"%s\"", archivePath);
        if (fat.AddDirectory(directory.c_str(), args.compress, "", 1) != 0)
            return Fail("cannot pack \"%s\" (a file could not be read)", directory.c_str());
        return 0;
    });
    if (packed != 0) return packed;
    return args.hash ? WriteHash(archivePath) : 0;
}

// Copies the plain file `source` into the archive as `target`: 0 or a failure.
int AddTo(CFatVirtualFileSystem& fat, const char* source, const std::string& target, bool compress)
{
    CVirtualFileSystem plain;
    const int input = plain.Open(source, fmRead);
    if (input < 0) return Fail("cannot read \"%s\"", source);
    const size_t slash = target.find_last_of("/\\");
    if (slash != std::string::npos) fat.MakePath(target.substr(0, slash).c_str());
    const int output = fat.Open(target.c_str(), compress ? 51 : 23, 1);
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

int Add(const SArgs& args)
{
    if (args.positional.size() != 3) return kExitUsage;
    const char* archivePath = args.positional[0].c_str();
    const char* source = args.positional[1].c_str();
    const std::string& target = args.positional[2];
    if (!CFatVirtualFileSystem::IsArchivePath(target.c_str()))
        return Fail(
            "\"%s\" cannot be an archive path (an empty, \".\" or \"..\" part, \":\", a leading "
            "separator, a part over 64 characters or ending in \".\")",
            target.c_str());
    {
        // The archive is checked before it is copied, so its reports name it.
        CFatVirtualFileSystem original(archivePath, afRead);
        if (!original.IsOpen()) return Fail("cannot open \"%s\"", archivePath);
    }
    CVirtualFileSystem plain;
    if (!plain.FileExists(source)) return Fail("cannot read \"%s\"", source);
    return Replace(archivePath, true, [&](const char* temporary) {
        CFatVirtualFileSystem fat(temporary, afRead | afWritable);
        if (!fat.IsOpen()) return Fail("cannot open \"%s\"", archivePath);
        return AddTo(fat, source, target, args.compress);
    });
}

// Lists every entry below `directory`; a name that cannot be listed fails
// the listing instead of being left out.
int ListDirectory(CFatVirtualFileSystem& fat, const std::string& directory, int depth)
{
    if (depth > kMaxOpenFiles) return Fail("\"%s\" lies deeper than folders may be nested", directory.c_str());
    const char* listed = directory.empty() ? "/" : directory.c_str();
    SFindData search;
    if (fat.CheckDirectory(directory.c_str()) != 0 || !fat.FindFirst(listed, "*", &search))
        return Fail("cannot list \"%s\"", listed);
    int result = 0;
    while (const char* found = fat.FindNext(&search)) {
        if (!fat.IsFoundDirectory(found) && !fat.IsFoundFile(found)) continue;
        const std::string path = directory.empty() ? found : directory + "/" + found;
        SFatEntryInfo info;
        if (!fat.GetEntryInfo(path.c_str(), &info)) {
            result = Fail("cannot read the entry \"%s\"", path.c_str());
            break;
        }
        if (fat.IsFoundDirectory(found)) {
            std::printf("%10s %10s   %s/\n", "-", "-", path.c_str());
            result = ListDirectory(fat, path, depth + 1);
            if (result != 0) break;
        } else {
            const bool compressed = info.flags & efCompressed;
            std::printf("%10d %10d %c %s\n", compressed ? info.uncompressedLength : info.storedLength,
                        info.storedLength, compressed ? 'z' : ' ', path.c_str());
        }
    }
    fat.FindClose(&search);
    return result;
}

int List(const SArgs& args)
{
    if (args.positional.size() != 1) return kExitUsage;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", args.positional[0].c_str());
    std::printf("%10s %10s   %s\n", "size", "stored", "path");
    return ListDirectory(fat, "", 0);
}

int Extract(const SArgs& args)
{
    if (args.positional.size() != 2) return kExitUsage;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead);
    if (!fat.IsOpen()) return Fail("cannot open \"%s\"", args.positional[0].c_str());
    const char* destination = args.positional[1].c_str();
    if (fat.Extract(nullptr, destination, 1) == 0) return 0;
    if (fat.GetExtractFailure().empty()) return Fail("cannot extract into \"%s\"", destination);
    std::fprintf(stderr,
                 "vfs: cannot write \"%s\" into \"%s\": a link, a folder or a special file is in its "
                 "place, or the folder cannot be written\n",
                 fat.GetExtractFailure().c_str(), destination);
    return kExitFailed;
    return 0;
}

int Verify(const SArgs& args)
{
    if (args.positional.size() != 1) return kExitUsage;
    CFatVirtualFileSystem fat(args.positional[0].c_str(), afRead);
    if (!fat.IsOpen() || fat.Verify() != 0) return Fail("\"%s\" is damaged", args.positional[0].c_str());
    std::printf("%s: ok\n", args.positional[0].c_str());
    return 0;
}

int Hash(const SArgs& args) { return args.positional.size() == 1 ? WriteHash(args.positional[0].c_str()) : kExitUsage; }

}  // namespace

int main(int argc, char** argv)
{
    struct SCommand {
        const char* name;
        int (*run)(const SArgs&);
    };
    static const SCommand commands[] = {{"create", Create},   {"pack", Pack},     {"add", Add},  {"list", List},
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
    LogFacility facility(nullptr, OnReport, "vfs", nullptr);
    const int result = command->run(args);
    if (result == kExitUsage) std::fputs(kUsage, stderr);
    return result;
}
