// Reads arbitrary bytes as the files players share between machines: the
// input, cut at its first two zero bytes, becomes "Profiles/ProfilesInfo.txt",
// the "ProfileInfo.txt" of the folder "Profiles/Fuzz" and the "KeyMapping.cfg"
// of both "Profiles" and that folder. The real start-up scan and selection
// run on them in a working folder of their own, then a profile is made, the
// first one deleted and the personal files written. Nothing may appear or
// change outside that working folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/profiles/ProfileManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTableFile =
    "KeyMapping RECORD\n  ListOfKeyMapping ARRAY 1\n    SubKeyMapping RECORD\n      id INT 23\n"
    "      name STR \"t_menuopen\"\n      key1 STR \"Esc\"\n      key2 STR \"\"\n      group INT 1\n"
    "    END_OF_SubKeyMapping\n  END_OF_ListOfKeyMapping\nEND_OF_KeyMapping\n";
constexpr std::string_view kKeep = "kept outside";

// The sandbox: "work" is the working folder, "outside/keep.txt" a file no
// run may touch.
fs::path sandbox;

void Write(const fs::path& path, std::string_view bytes)
{
    tvk::CVirtualFileSystem plain;
    plain.MakePath(path.parent_path().c_str());
    const int handle = plain.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) std::abort();
    plain.Write(handle, bytes.data(), static_cast<int>(bytes.size()));
    plain.Close(handle);
}

std::string Read(const fs::path& path)
{
    tvk::CVirtualFileSystem plain;
    const int handle = plain.Open(path.c_str(), tvk::fmRead);
    if (handle < 0) return {};
    std::string bytes(static_cast<size_t>(plain.GetLength(handle)), '\0');
    plain.Read(handle, bytes.data(), static_cast<int>(bytes.size()));
    plain.Close(handle);
    return bytes;
}

void MakeSandbox()
{
    // A memory file system where there is one: every write commits to disk.
    std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/profile-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    sandbox = pattern;
    fs::create_directories(sandbox / "work");
    Write(sandbox / "outside/keep.txt", kKeep);
    if (chdir((sandbox / "work").c_str()) != 0) std::abort();
    Write("Game/Configs/KeyMapping.txt", kTableFile);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(sandbox, ignored);
    });
}

// The next piece of the input up to a zero byte (the rest when there is none).
std::string_view NextPiece(std::string_view& input)
{
    const size_t end = input.find('\0');
    const std::string_view piece = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return piece;
}

void CheckOutsideUntouched()
{
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(sandbox)) {
        const std::string name = entry.path().filename().string();
        if (name != "work" && name != "outside") std::abort();
        ++entries;
    }
    size_t outside = 0;
    for (const auto& entry : fs::directory_iterator(sandbox / "outside")) {
        if (entry.path().filename() != "keep.txt") std::abort();
        ++outside;
    }
    if (entries != 2 || outside != 1 || Read(sandbox / "outside/keep.txt") != kKeep) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (sandbox.empty()) MakeSandbox();
    std::error_code ignored;
    fs::remove_all("Profiles", ignored);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view list = NextPiece(input);
    const std::string_view info = NextPiece(input);
    Write("Profiles/ProfilesInfo.txt", list);
    Write("Profiles/Fuzz/ProfileInfo.txt", info);
    Write("Profiles/KeyMapping.cfg", input);
    Write("Profiles/Fuzz/KeyMapping.cfg", input);
    {
        tvk::CVirtualFileSystem plain;
        ConfigFile tree;
        CVyxBasicWndManager windowManager("", "", &plain);
        windowManager.BindConfiguration(&tree);
        CProfileManager profiles(windowManager, [] { return 1000; });
        profiles.Init();
        if (profiles.GetProfileCount() > 0) profiles.SelectProfile(profiles.GetProfileCount() - 1);
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Fuzz"));
        profiles.CreateProfile(name, 1, 1, false);
        profiles.DeleteProfile(0);
        windowManager.WritePersonalFiles();
    }
    CheckOutsideUntouched();
    return 0;
}
