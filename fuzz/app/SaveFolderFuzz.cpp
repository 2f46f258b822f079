// Reads arbitrary bytes as a profile's "Saves" folder: the input, cut at its
// first zero byte, becomes "savenfo.txt" and the rest an archive, both as
// "fuzz.vfs" and as the quick save. The save manager reads and sorts the
// list, then loads the quick save below its seal (the archive is sealed
// anew with the root's key when it reads at all), deletes every save,
// saves the game it loaded and writes the list. Nothing may appear or
// change outside the working folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/flow/GameContext.h"
#include "app/profiles/ProfileManager.h"
#include "app/save/SaveArchive.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeep = "kept outside";
constexpr const char* kSaves = "Profiles/Fuzz/Saves/";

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

void MakeSandbox()
{
    std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/save-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    sandbox = pattern;
    fs::create_directories(sandbox / "work");
    Write(sandbox / "outside/keep.txt", kKeep);
    if (chdir((sandbox / "work").c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(sandbox, ignored);
    });
}

void CheckOutsideUntouched()
{
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(sandbox)) {
        const std::string name = entry.path().filename().string();
        if (name != "work" && name != "outside") std::abort();
        ++entries;
    }
    tvk::CVirtualFileSystem plain;
    const int handle = plain.Open((sandbox / "outside/keep.txt").c_str(), tvk::fmRead);
    char bytes[64] = {};
    const int read = handle < 0 ? -1 : plain.Read(handle, bytes, sizeof bytes);
    if (handle >= 0) plain.Close(handle);
    if (entries != 2 || std::string_view(bytes, read < 0 ? 0 : size_t(read)) != kKeep) std::abort();
}

// The quick save sealed with this root's key when its entries read.
void Reseal()
{
    const std::string path = std::string(kSaves) + "quicksave.vfs";
    SaveEntries entries;
    SSaveKey key;
    if (ReadSaveArchive(path.c_str(), false, entries) != 0 || ReadOrMakeSaveKey(key) != 0) return;
    entries[kSealEntryName] = ComputeSeal(entries, key);
    WriteSaveArchiveFile(path.c_str(), {entries.begin(), entries.end()});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (sandbox.empty()) MakeSandbox();
    std::error_code ignored;
    fs::remove_all("Profiles", ignored);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string_view archive = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    Write(std::string(kSaves) + "savenfo.txt", input.substr(0, cut));
    Write(std::string(kSaves) + "fuzz.vfs", archive);
    Write(std::string(kSaves) + "quicksave.vfs", archive);
    Reseal();
    {
        tvk::CVirtualFileSystem plain;
        ConfigFile tree;
        CVyxBasicWndManager windowManager("", "", &plain);
        windowManager.BindConfiguration(&tree);
        CProfileManager profiles(windowManager, [] { return 1000; });
        profiles.Init();
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Fuzz"));
        if (profiles.GetProfileCount() == 0) profiles.CreateProfile(name, 1, 1, false);
        CVyxLoadSave& saves = profiles.GetLoadSave();
        saves.SetDialog([](int, const tvk::CMLString&, const tvk::CMLString&, CGUIWnd*) { return 4; });
        saves.ReadSaveInfos();
        for (int kind = -1; kind <= 4; ++kind) saves.SetSortKind(kind);
        CreateSharedData(nullptr);
        CreateGameContext();
        for (const int32_t type : {stStrategic, stTactical})
            if (saves.ReadQuickSaveInfo() && saves.GetQuickSaveInfo().saveType == type)
                type == stStrategic ? saves.QuickLoadStrategicGame() : saves.QuickLoadTacticalGame();
        for (size_t n = saves.GetSaveInfos().size(); n > 0; --n) saves.DeleteSave(0);
        saves.SaveGame(name, nullptr, stStrategic, true, "");
        saves.WriteSaveInfos();
        DeleteGameContext();
    }
    CheckOutsideUntouched();
    return 0;
}
