// Arbitrary bytes as a save loaded through the program's own load flow:
// the input is a list of entries, each a name and its text ended by a zero
// byte ("info", "shared", "strat_game", "tact_game", "random", "options";
// a last text may run to the input's end). They become a save archive in a
// profile's "Saves" folder, sealed with the root's key as a save made here
// is, listed and selected; then the load jobs of both layers run over the
// small world of the save tests, with the refusal they hold shown after
// them, as the state machine does. A refused or half-read save must end in
// its refusal with nothing of the half-read game left, never in a crash, a
// hang or a sanitizer report; a save that loads is saved again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "VyxLib/database/SharedData.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/save/SaveArchive.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SharedWorldTables.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kArchive = "Profiles/Fuzz/Saves/fuzz.vfs";

void MakeSandbox()
{
    static fs::path sandbox;
    if (!sandbox.empty()) return;
    std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/load-flow-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    sandbox = pattern;
    if (chdir(sandbox.c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(sandbox, ignored);
    });
}

// The input's entries: name, zero, text, zero, ...
SaveEntries EntriesOf(std::string_view input)
{
    SaveEntries entries;
    while (!input.empty()) {
        const size_t nameEnd = input.find('\0');
        if (nameEnd == std::string_view::npos) break;
        const std::string name(input.substr(0, nameEnd));
        input.remove_prefix(nameEnd + 1);
        const size_t textEnd = input.find('\0');
        entries[name] = std::string(input.substr(0, textEnd));
        input.remove_prefix(textEnd == std::string_view::npos ? input.size() : textEnd + 1);
    }
    return entries;
}

// The game window manager the load jobs reach, with the profile "Fuzz",
// made once: no desktop, so nothing is drawn; the refusal's dialog answers
// at once.
CGameWndManager& Manager()
{
    static ConfigFile tree;
    static tvk::CVirtualFileSystem plain;
    static CGameWndManager* manager = [] {
        auto* made = new CGameWndManager("", "", &plain, [] { return 1000; });
        made->BindConfiguration(&tree);
        made->LoadConfiguration();
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Fuzz"));
        made->GetProfileManager().CreateProfile(name, 1, 1, false);
        made->GetProfileManager().GetLoadSave().SetDialog(
            [](int, const tvk::CMLString&, const tvk::CMLString&, CGUIWnd*) { return 4; });
        return made;
    }();
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MakeSandbox();
    CGameWndManager& manager = Manager();
    CVyxLoadSave& saves = manager.GetProfileManager().GetLoadSave();
    SaveEntries entries = EntriesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    SSaveKey key;
    if (ReadOrMakeSaveKey(key) != 0) std::abort();
    entries[kSealEntryName] = ComputeSeal(entries, key);
    std::error_code ignored;
    fs::remove_all("Profiles/Fuzz/Saves", ignored);
    tvk::CVirtualFileSystem plain;
    plain.MakePath("Profiles/Fuzz/Saves");
    if (WriteSaveArchiveFile(kArchive, {entries.begin(), entries.end()}) != 0) std::abort();
    saves.ReadSaveInfos();
    for (const int32_t type : {stStrategic, stTactical}) {
        // No game runs before the load: the small world stands in for the tables.
        savetest::BuildSharedWorld(*CreateSharedData(nullptr));
        saves.SelectSave(saves.FindSaveByArchiveName(kArchive));
        const int result = type == stStrategic ? LoadStrategicGameJob(false) : LoadTacticalGameJob(false);
        ShowHeldRefusalJob();
        // A load that failed leaves no game behind.
        if (result != 0 && HasGameContext()) __builtin_trap();
        if (result == 0) saves.SaveGame(tvk::CMLString("again"), nullptr, type, true, "again");
        DestroyGameContext();
        DestroySharedData();
    }
    return 0;
}
