// Opens arbitrary bytes as an archive and reads every file in it, walking
// every directory, seeking and verifying. A damaged archive must end in a
// failure report (which returns here: no log facility exists) or a failed
// result, never in a crash, a hang or a stray memory access.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

std::string ArchivePath() {
    static const std::string path = "/tmp/fuzz_archive_" + std::to_string(getpid()) + ".vfs";
    return path;
}

void ReadFile(tvk::CFatVirtualFileSystem& fat, const std::string& path) {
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

void Walk(tvk::CFatVirtualFileSystem& fat, const std::string& directory, int depth) {
    tvk::SFindData search;
    if (depth > 8 || !fat.FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) return;
    int entries = 0;
    while (const char* found = fat.FindNext(&search)) {
        if (++entries > 256) break;
        const std::string path = directory.empty() ? std::string(found) : directory + "/" + found;
        if (fat.IsFoundDirectory(found)) Walk(fat, path, depth + 1);
        else if (fat.IsFoundFile(found)) ReadFile(fat, path);
        fat.FileExists(path.c_str());
    }
    fat.FindClose(&search);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    return 0;
}
