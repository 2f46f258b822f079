// The start-up scan of the player profiles: reading the list file, scanning
// "Profiles" with 200 profile folders (each "ProfileInfo.txt" read),
// selecting the current profile (its save list, "Options.cfg" and
// "KeyMapping.cfg" read) and writing the list file back, against listing the
// folder and reading the same files' bytes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/profiles/ProfileManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

namespace fs = std::filesystem;

// Both benchmarks work on one folder tree that MakeProfiles builds on its first call and makes the
// working directory, so it has to run before any of the relative paths here is used. One benchmark
// loads the tree through the profile manager, the other walks it with the plain file system. The
// numbers 1000 + i tie the parts together: they are written into the profiles, select the current
// one in the list file and are checked after the timed loop.
constexpr int kProfileCount = 200;
constexpr int kCurrent = 100;

// Pads the number to three digits, so 7 gives "Player007"; with the terminator that takes 10 of
// the 16 bytes.
std::string FolderOf(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "Player%03d", i);
    return name;
}

void WriteText(const std::string& path, const std::string& text)
{
    tvk::CVirtualFileSystem plain;
    plain.MakePath(fs::path(path).parent_path().c_str());
    const int handle = plain.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    plain.Write(handle, text.data(), static_cast<int>(text.size()));
    plain.Close(handle);
}

// A working folder of its own with the shipped key-mapping table, 200
// profiles, and personal files in the current one.
void MakeProfiles()
{
    // The library may call a benchmark function several times to settle its iteration count. A
    // second pass would abort, because mkdtemp has already replaced the X's in the pattern.
    static bool made = false;
    if (made) return;
    made = true;
    // Static, because the exit handler captures nothing and still needs the folder name that
    // mkdtemp writes into it.
    static char pattern[] = "/tmp/profile-bench-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
    });
    fs::create_directories("Game/Configs");
    fs::copy_file(VYX_KEYMAPPING_TABLE, "Game/Configs/KeyMapping.txt");
    for (int i = 0; i < kProfileCount; ++i) {
        const std::string folder = FolderOf(i);
        // The profiles share one NAME and differ in folder and times: Player100 gets 1100 for both
        // times.
        WriteText("Profiles/" + folder + "/ProfileInfo.txt",
                  "PROFILE_INFO\r\n  NAME \"cABsAGEAeQBlAHIA\"\r\n  DIR_NAME \"" + folder +
                      "\"\r\n  DIR_NAME_NUMBER 0\r\n  STRAT_DIFFICULTY 1\r\n  TACT_DIFFICULTY 1\r\n  SYSTEM_TIME " +
                      std::to_string(1000 + i) + "\r\n  LAST_MODIFIED " + std::to_string(1000 + i) +
                      "\r\nEND_OF_PROFILE_INFO\r\n");
        fs::create_directories("Profiles/" + folder + "/Saves");
    }
    // Names 1100, the SYSTEM_TIME of Player100, as current. The list starts with no entries, so
    // the 200 profiles have to come from the folder scan.
    WriteText("Profiles/ProfilesInfo.txt", "#!TXT##\r\nCURRENT_PROFILE_ID " + std::to_string(1000 + kCurrent) +
                                               "\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
    tvk::CVirtualFileSystem plain;
    ConfigFile tree;
    CVyxBasicWndManager manager("", "", &plain);
    manager.BindConfiguration(&tree);
    // WritePersonalFiles takes no path; this call is what names the folder, so it has to come
    // first.
    manager.ReadPersonalFiles(("Profiles/" + FolderOf(kCurrent) + "/").c_str(), "Options.cfg");
    if (manager.WritePersonalFiles() != 0) std::abort();
}

void BM_ScanAndSelect(benchmark::State& state)
{
    MakeProfiles();
    tvk::CVirtualFileSystem plain;
    ConfigFile tree;
    CVyxBasicWndManager manager("", "", &plain);
    manager.BindConfiguration(&tree);
    CProfileManager profiles(manager, [] { return 5000; });
    profiles.Init();
    for (auto _ : state) {
        profiles.Load();
        benchmark::DoNotOptimize(profiles.GetCurrentIndex());
    }
    // Turns a scan that missed profiles or chose the wrong one into an error, so that its short
    // time is not taken for a result.
    if (profiles.GetProfileCount() != kProfileCount ||
        profiles.GetProfile(profiles.GetCurrentIndex()).lastModified != 1000 + kCurrent)
        state.SkipWithError("the scan did not find the profiles");
}

long ReadBytes(tvk::CVirtualFileSystem& plain, const std::string& path)
{
    char buffer[4096];
    const int handle = plain.Open(path.c_str(), tvk::fmRead);
    long total = 0;
    // Stops at 0, the end of the file, and also at a negative result.
    for (int n; (n = plain.Read(handle, buffer, sizeof buffer)) > 0;) total += n;
    plain.Close(handle);
    return total;
}

void BM_ListAndReadBytes(benchmark::State& state)
{
    MakeProfiles();
    tvk::CVirtualFileSystem plain;
    const std::string current = "Profiles/" + FolderOf(kCurrent) + "/";
    for (auto _ : state) {
        long total = ReadBytes(plain, "Profiles/ProfilesInfo.txt");
        tvk::SFindData search;
        plain.FindFirst("Profiles", "", &search);
        // Plain files such as ProfilesInfo.txt, already read above, are passed over, as are "."
        // and "..".
        while (const char* found = plain.FindNext(&search))
            if (plain.IsFoundDirectory(found) && found[0] != '.')
                total += ReadBytes(plain, std::string("Profiles/") + found + "/ProfileInfo.txt");
        plain.FindClose(&search);
        total += ReadBytes(plain, current + "Options.cfg") + ReadBytes(plain, current + "KeyMapping.cfg");
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

BENCHMARK(BM_ScanAndSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAndReadBytes)->Unit(benchmark::kMillisecond);
