// Opens arbitrary bytes as an archive and reads every file in it, walking
// every directory, seeking and verifying, then extracts it into a fresh
// folder. A damaged archive must end in a failure report (which returns here:
// no log facility exists) or a failed result, never in a crash, a hang or a
// stray memory access; and extraction must never write outside its folder:
// for inputs of odd length the folder starts with links and a FIFO named like
// the seeds' entries (even lengths extract into an empty folder, so the whole
// tree is written), and after each run everything beside the folder is
// checked to be as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

std::string ArchivePath()
{
    static const std::string path = "/tmp/fuzz_archive_" + std::to_string(getpid()) + ".vfs";
    return path;
}

void ReadFile(tvk::CFatVirtualFileSystem& fat, const std::string& path)
{
    const int h = fat.Open(path.c_str(), tvk::fmRead, 1);
    if (h < 0) return;
    std::vector<uint8_t> piece(70000);
    int sizes[] = {1, 7, 4096, 70000};
    for (int round = 0; round < 64; ++round) {
        const int n = fat.Read(h, piece.data(), sizes[round % 4]);
        if (n <= 0) break;
    }
    fat.Seek(h, 0, 0);
    fat.Seek(h, 3, 1);
    fat.GetChar(h);
    fat.Seek(h, 5, 2);
    fat.Tell(h);
    fat.AtEnd(h);
    fat.Close(h);
}

void Walk(tvk::CFatVirtualFileSystem& fat, const std::string& directory, int depth)
{
    tvk::SFindData search;
    if (depth > 8 || !fat.FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) return;
    int entries = 0;
    while (const char* found = fat.FindNext(&search)) {
        if (++entries > 256) break;
        const std::string path = directory.empty() ? std::string(found) : directory + "/" + found;
        if (fat.IsFoundDirectory(found))
            Walk(fat, path, depth + 1);
        else if (fat.IsFoundFile(found))
            ReadFile(fat, path);
        fat.FileExists(path.c_str());
    }
    fat.FindClose(&search);
}

// The run's private folder: "out" receives the archive, "outside" must stay
// empty, and nothing else may appear.
std::filesystem::path Sandbox()
{
    static const std::filesystem::path path = "/tmp/fuzz_extract_" + std::to_string(getpid());
    return path;
}

void PrepareSandbox(bool traps)
{
    namespace fs = std::filesystem;
    const fs::path root = Sandbox();
    fs::remove_all(root);
    fs::create_directories(root / "out");
    fs::create_directories(root / "outside");
    if (!traps) return;
    // Traps named like entries of the seeds, in another letter case too.
    fs::create_directory_symlink("../outside", root / "out" / "A");
    fs::create_symlink("../outside/root.bin", root / "out" / "root.bin");
    fs::create_symlink("../outside/z.txt", root / "out" / "Z.TXT");
    mkfifo((root / "out" / "second.txt").c_str(), 0600);
}

void CheckNothingLeftTheSandbox()
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Sandbox())) names.push_back(entry.path().filename().string());
    const bool onlyOurs = names.size() == 2 && fs::is_directory(Sandbox() / "out") &&
                          fs::is_directory(Sandbox() / "outside") && fs::is_empty(Sandbox() / "outside");
    if (!onlyOurs) {
        std::fprintf(stderr, "extraction wrote outside its folder %s\n", (Sandbox() / "out").c_str());
        std::abort();
    }
}

void ExtractIntoSandbox(tvk::CFatVirtualFileSystem& fat, bool traps)
{
    PrepareSandbox(traps);
    fat.Extract(nullptr, (Sandbox() / "out").c_str(), 1);
    CheckNothingLeftTheSandbox();
    std::filesystem::remove_all(Sandbox());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ArchivePath();
    {
        tvk::CVirtualFileSystem plain;
        const int h = plain.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        if (h < 0) return 0;
        plain.Write(h, data, static_cast<int>(size));
        plain.Close(h);
    }
    tvk::CFatVirtualFileSystem fat(path.c_str(), tvk::afRead | tvk::afNoDigest);
    if (!fat.IsOpen()) return 0;
    Walk(fat, "", 0);
    ReadFile(fat, "a/b/c.txt");
    fat.Verify();
    ExtractIntoSandbox(fat, size % 2 == 1);
    return 0;
}
