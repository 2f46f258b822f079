/*
 * Turns the running game into a sealed archive, and a sealed archive back into a game. Saving runs
 * from SaveGame through WriteSave to BuildEntries and works on a copy of the list, which replaces
 * the member only after the archive is in place. Loading has two stages joined by the member
 * `checked`: CheckSave fills it with entries that passed the seal, LoadSave moves them out and
 * hands them to LoadGame, which needs a game context already made. A refused load ends in
 * RefuseSave, which shows the reason at once or keeps it for ShowHeldRefusal.
 */
#include "app/save/VyxLoadSave.h"

#include <chrono>
#include <utility>

#include "VyxLib/items/ItemManager.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/GameContext.h"
#include "app/profiles/ProfileManager.h"
#include "app/save/EntryText.h"
#include "app/save/RandomEntry.h"
#include "app/save/SaveArchive.h"
#include "app/save/SharedEntry.h"
#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/Clock.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

constexpr const char* kInfoEntryName = "info";
constexpr const char* kStratGameEntryName = "strat_game";
constexpr const char* kTactGameEntryName = "tact_game";
constexpr const char* kOptionsEntryName = "options";
constexpr const char* kTemporarySuffix = ".partial";
constexpr const char* kDialogSection = "VYXDialogWnd";
constexpr int kGameMessageDialog = 3;
constexpr int kConfirmCancel = 0x4006;
constexpr int kConfirmOnly = 0x4004;
constexpr int kDialogX = 384, kDialogY = 256;
constexpr int kTacticalProgress = 1;

// Seconds since 1970 from the system's wall clock.
class CSystemTimeClock : public plat::IClock {
public:
    int64_t NowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

// The fallback of managers made without a clock. They keep only its address, so it needs static
// lifetime.
const CSystemTimeClock systemTimeClock;

// Without a window manager this does nothing, so a load does not depend on a loading screen.
void ReportProgress(int percent, const char* textId)
{
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
        manager->OnLoadingProgress(kTacticalProgress, percent, textId);
}

// The application's configuration entries a save carries, as text.
std::string WriteOptions(ConfigFile& root)
{
    // The tree writes with its own masks again afterwards (the configuration
    // file is saved from it at exit).
    const int32_t previous = root.SetSaveMask(CVyxLoadSave::kOptionsMask, true);
    root.SetSkipStructures(false);
    root.SetInlineStructures(true, true);
    // Has to stay between the two SetSaveMask calls: the mask in force here decides which entries
    // reach the text.
    std::string text = WriteEntryText([&root](jrx::CSaveStream& stream) { root.Write(stream); });
    root.SetSaveMask(previous, true);
    return text;
}

// Null without an application. Both users cope with that: a save then has no "options" entry, and
// a load leaves the one it finds unread.
ConfigFile* ConfigRoot()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetConfig() : nullptr;
}

// Without a window manager the answer is 0, not the confirm button's 4, so an overwrite question
// nobody could see counts as declined.
int DefaultDialog(int style, const tvk::CMLString& caption, const tvk::CMLString& text, CGUIWnd* window)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    return manager ? manager->RunDialog(style, kGameMessageDialog, kDialogX, kDialogY, caption, text, window, nullptr)
                   : 0;
}

// The generators' states go in last: building the battle again draws on
// its own. A save made before the entry existed keeps the new context's.
bool LoadGeneratorStates(CGameContext& context, const SaveEntries& entries, const char* path)
{
    const auto random = entries.find(kRandomEntryName);
    if (random == entries.end()) return true;
    if (LoadRandomEntry(context, random->second) == 0) return true;
    tvk::LogPrintf("\"%s\": the save's entry \"%s\" does not read\n", path, kRandomEntryName);
    return false;
}

}  // namespace

CVyxLoadSave::CVyxLoadSave(const plat::IClock* epochClock) : clock(epochClock ? epochClock : &systemTimeClock) {}

// The division drops the milliseconds: 1700000000999 becomes 1700000000.
int32_t CVyxLoadSave::Now() const { return static_cast<int32_t>(clock->NowMs() / 1000); }

// The texts of the asking window's desktop, else the program's.
LocalizationPack* CVyxLoadSave::TextsFor(const CGUIWnd* window)
{
    const DesktopWnd* desktop = window ? window->GetDesktop() : nullptr;
    LocalizationPack* pack = desktop ? desktop->GetLocalizationPack() : nullptr;
    return pack ? pack : jrx::GetLocalizationPack();
}

int CVyxLoadSave::ShowMessage(int style, tvk::CMLString caption, const char* textId, const char* suffix,
                              CGUIWnd* window) const
{
    tvk::CMLString text(textId);
    text.Localize(kDialogSection, TextsFor(window), false);
    // The suffix is a path or file name, not a text id, so it is widened as it stands and never
    // looked up. It must be wide before it joins the wide form of the text.
    if (suffix) {
        tvk::CMLString more(suffix);
        more.WidenPlain();
        text.GetWide().AppendString(more.GetWide());
    }
    return dialog ? dialog(style, caption, text, window) : DefaultDialog(style, caption, text, window);
}

int CVyxLoadSave::ShowDialog(int style, const char* captionId, const char* textId, const char* suffix,
                             CGUIWnd* window) const
{
    tvk::CMLString caption(captionId);
    caption.Localize(kDialogSection, TextsFor(window), false);
    return ShowMessage(style, caption, textId, suffix, window);
}

// --- saving ------------------------------------------------------------------

bool CVyxLoadSave::SaveGame(const tvk::CMLString& name, CGUIWnd* window, int32_t saveType, bool overwriteWithoutAsking,
                            tvk::CString fileName)
{
    const tvk::CString folder = GetSavesFolder();
    tvk::CContainedFileSystem fileSystem;
    if (folder.GetLength() == 0 || !GetGameContext()) {
        tvk::LogPrintf("no profile or no game to save\n");
        return false;
    }
    if (!fileSystem.DirectoryExists(folder.CStr()) && fileSystem.MakeDirectory(folder.CStr(), 1) != 0) {
        tvk::LogPrintf("%s: can't create directory\n", folder.CStr());
        return ReportSaveFailed("ID_MSG_SAVE_FAILED", folder.CStr(), window);
    }
    SSaveInfo entry;
    entry.name.Copy(name);
    entry.name.EncodeWide();
    if (fileName.GetLength() == 0) MakeFileName(name, fileName);
    entry.fileName = fileName;
    // Tested before the name goes into the list or an archive path; a name made by MakeFileName is
    // tested like one the caller gave.
    if (!entry.HasUsableFileName()) {
        tvk::LogPrintf("\"%s\": no name for a save file\n", fileName.CStr());
        return ReportSaveFailed("ID_MSG_SAVE_FAILED", fileName.CStr(), window);
    }
    // The answer has two meanings. 3 is an existing entry at index 2, which gets overwritten. 0 is
    // a new name whose file name is free, so the new entry gets number 0. -2 is a new name whose
    // file name is in use with 1 as its highest number, so the new entry gets number 2 and its own
    // archive.
    const int found = FindSaveByName(entry, fileName);
    // All changes go into this copy, so each return before the move at the end leaves the member
    // list as it was.
    std::vector<SSaveInfo> list = saves;
    // With `found` at 0 or below this wraps to a huge index; the branch below replaces it before
    // it is used.
    size_t target = static_cast<size_t>(found - 1);
    if (found <= 0) {
        entry.fileNameNumber = -found;
        list.push_back(entry);
        target = list.size() - 1;
    } else if (!overwriteWithoutAsking && (!window || ShowDialog(kConfirmCancel, "ID_CAPTION_OVER_SAVE",
                                                                 "ID_BODY_TEXT_OVER_SAVE", nullptr, window) != vdOk)) {
        // No save file has been written yet and only the copy of the list exists, so there is
        // nothing to undo.
        return false;
    }
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->SetBusyCursor();
    // A reference into the copy, so the archive's "info" and the list file get the same time and
    // type. Adding an entry to `list` after this line could leave it dangling.
    SSaveInfo& saved = list[target];
    saved.realTime = Now();
    saved.gameTime = GetGameContext()->stratGame->GetTime().GetTime();
    saved.saveType = saveType;
    if (!WriteSave(saved, saveType, list, window)) return false;
    // The entry keeps its index through the move, but `list` and the reference `saved` must not be
    // used to reach it afterwards; the owner's time is therefore read from the member.
    saves = std::move(list);
    if (owner) owner->SetLastModified(saves[target].realTime);
    return true;
}

// Needs a game context, which SaveGame has checked. On false, `entries` may hold part of an
// archive and must not be written.
bool CVyxLoadSave::BuildEntries(const SSaveInfo& target, int32_t saveType, const SSaveKey& key,
                                std::vector<std::pair<std::string, std::string>>& entries) const
{
    CGameContext& context = *GetGameContext();
    // The battle's planners mark the items of their predicted copies for
    // the load; once the entries are written the running game is as it was.
    struct SMarksCleared {
        // A destructor does this so that the early returns for an entry that does not save clear
        // the marks too.
        ~SMarksCleared()
        {
            if (CItemManager* items = GetItemManager()) items->ClearPutAfterLoadMarks();
        }
    } marksCleared;
    SSaveInfo info = target;
    entries.emplace_back(kInfoEntryName, WriteEntryText([&info](jrx::CSaveStream& stream) { info.Write(stream); }));
    if (saveType == stTactical) {
        std::string tactGame;
        if (const int result = SaveRootToText(*context.tactGame, tactGame); result != 0) {
            tvk::LogPrintf("\"%s\": the tactical game does not save (%d)\n", info.fileName.CStr(), result);
            return false;
        }
        entries.emplace_back(kTactGameEntryName, std::move(tactGame));
    }
    std::string stratGame;
    if (const int result = SaveRootToText(*context.stratGame, stratGame); result != 0) {
        tvk::LogPrintf("\"%s\": the strategic game does not save (%d)\n", info.fileName.CStr(), result);
        return false;
    }
    entries.emplace_back(kStratGameEntryName, std::move(stratGame));
    // The lambda's result does not come back through WriteEntryText, so the code is carried out in
    // this variable. It is tested only at the end, together with the seal, and anything but 0
    // fails the whole save.
    int shared = 0;
    entries.emplace_back(kSharedEntryName, WriteEntryText([&](jrx::CSaveStream& stream) {
                             shared = SaveSharedEntry(context.vyxGame, &stream);
                         }));
    std::string random;
    if (const int result = SaveRandomEntry(context, random); result != 0) {
        tvk::LogPrintf("\"%s\": the game's generators do not save (%d)\n", info.fileName.CStr(), result);
        return false;
    }
    entries.emplace_back(kRandomEntryName, std::move(random));
    if (ConfigFile* root = ConfigRoot()) entries.emplace_back(kOptionsEntryName, WriteOptions(*root));
    // The vector keeps the archive's order, while the map sorts by name, the order the seal is
    // defined on. An entry added to the archive after this point would not be digested, and
    // CheckSeal would then refuse the save when it is loaded.
    SaveEntries sealed;
    for (const auto& [name, data] : entries) sealed.emplace(name, data);
    std::string seal = ComputeSeal(sealed, key);
    // An empty seal counts as a failure, so no archive is written without one.
    if (shared != 0 || seal.empty()) return false;
    entries.emplace_back(kSealEntryName, std::move(seal));
    return true;
}

bool CVyxLoadSave::ReportSaveFailed(const char* textId, const char* path, CGUIWnd* window) const
{
    ShowDialog(kConfirmOnly, "ID_CAPTION_SAVE_FAILED", textId, path, window);
    return false;
}

bool CVyxLoadSave::WriteSave(const SSaveInfo& target, int32_t saveType, std::vector<SSaveInfo>& list, CGUIWnd* window)
{
    const tvk::CString archive = target.GetArchivePath(GetSavesFolder());
    SSaveKey key;
    const int keyState = ReadOrMakeSaveKey(key);
    if (keyState == kSaveKeyUnreadable) return ReportSaveFailed("ID_MSG_SAVE_KEY_UNREADABLE", archive.CStr(), window);
    std::vector<std::pair<std::string, std::string>> entries;
    // Any other state than 0 here means that no key stood there and none could be made. It is
    // tested first, so BuildEntries never runs without a key.
    if (keyState != 0 || !BuildEntries(target, saveType, key, entries)) {
        tvk::LogPrintf("\"%s\": the game could not be saved\n", target.fileName.CStr());
        return ReportSaveFailed("ID_MSG_SAVE_FAILED", archive.CStr(), window);
    }
    tvk::CString temporary(archive);
    temporary.AppendCStr(kTemporarySuffix);
    tvk::CContainedFileSystem fileSystem;
    // What a killed save left there goes, a link included.
    fileSystem.Discard(temporary.CStr());
    jrx::SaveFileSet listFile(&fileSystem);
    // The list file is ready before the archive takes its place, so no
    // failure can come between the two.
    if (WriteSaveArchiveFile(temporary.CStr(), entries) != 0 || WriteSaveList(listFile, list) != 0 ||
        fileSystem.Replace(temporary.CStr(), archive.CStr()) != 0) {
        // The chain above stops at its first failure, so the archive is replaced only when both
        // the temporary and the new list file were written. On this path the list file is not
        // committed either, which keeps the old list beside the old archive.
        fileSystem.Discard(temporary.CStr());
        tvk::LogPrintf("\"%s\": the game could not be saved; the old save stays\n", archive.CStr());
        return ReportSaveFailed("ID_MSG_SAVE_FAILED", archive.CStr(), window);
    }
    // The new archive is already in place, so a failed commit is reported but the save still
    // counts as done. The archive carries its own "info", from which ScanSaveArchives can list it
    // again.
    if (listFile.Commit() != 0) ReportListNotSaved();
    return true;
}

// --- loading -----------------------------------------------------------------

tvk::CString CVyxLoadSave::SelectedArchive() const
{
    // The selection can lie outside the list: it starts at -1, and DeleteSave shortens the list
    // without adjusting it. The empty path returned then makes CheckSave and LoadSave answer false
    // without a dialog.
    if (selected < 0 || selected >= static_cast<int>(saves.size())) {
        tvk::LogPrintf("Can't load game. %i is not a valid index of saved game.\n", selected);
        return tvk::CString();
    }
    return saves[static_cast<size_t>(selected)].GetArchivePath(GetSavesFolder());
}

tvk::CString CVyxLoadSave::QuickSaveArchive() const
{
    tvk::CString path = GetSavesFolder();
    // Without this test an empty folder would give the bare name "quicksave.vfs", a path in the
    // working folder instead of a profile's.
    if (path.GetLength() == 0) return path;
    path.AppendCStr(kQuickSaveName);
    path.AppendCStr(".vfs");
    return path;
}

bool CVyxLoadSave::CheckSelectedSave(int32_t saveType)
{
    // The unreadable entry is tested first, so the player gets that reason, and the short circuit
    // keeps a second refusal from following it.
    return !RefusedAsUnreadable() && CheckSave(SelectedArchive(), saveType);
}

bool CVyxLoadSave::RefusedAsUnreadable()
{
    // An index outside the list is not refused here; the caller goes on to SelectedArchive, which
    // logs it.
    if (selected < 0 || selected >= static_cast<int>(saves.size()) || !saves[size_t(selected)].IsUnreadable())
        return false;
    // A save kept by an earlier check is dropped, as CheckSave does, so only the latest check can
    // feed a load.
    checked = SCheckedSave();
    const tvk::CString path = SelectedArchive();
    tvk::LogPrintf("\"%s\": refused: its save info cannot be read\n", path.CStr());
    RefuseSave(path, "ID_MSG_SAVE_UNREADABLE");
    return true;
}

// RefusedAsUnreadable is not asked, because it looks at the selected entry and the quick save is
// found by its fixed name, listed or not.
bool CVyxLoadSave::CheckQuickSave(int32_t saveType) { return CheckSave(QuickSaveArchive(), saveType); }

bool CVyxLoadSave::RefuseSave(const tvk::CString& path, const char* textId)
{
    // The path is copied but `textId` is kept as a bare pointer, so it must outlive the wait; the
    // callers pass string literals.
    if (holdingRefusals)
        heldRefusal = SHeldRefusal{path.CStr(), textId};
    else
        ShowDialog(kConfirmOnly, "ID_CAPTION_SAVE_REFUSED", textId, path.CStr(), nullptr);
    return false;
}

void CVyxLoadSave::ShowHeldRefusal()
{
    if (!HasHeldRefusal()) return;
    // Taken out before the dialog opens, so code running while it is up does not find the same
    // refusal again, and one held meanwhile is not wiped.
    const SHeldRefusal refusal = std::exchange(heldRefusal, SHeldRefusal());
    ShowDialog(kConfirmOnly, "ID_CAPTION_SAVE_REFUSED", refusal.textId, refusal.path.c_str(), nullptr);
}

bool CVyxLoadSave::CheckSave(const tvk::CString& path, int32_t saveType)
{
    // Cleared before the first test, so a failed check leaves nothing behind for LoadSave to pick
    // up.
    checked = SCheckedSave();
    if (path.GetLength() == 0) return false;
    tvk::CContainedFileSystem fileSystem;
    SaveEntries entries;
    // A listed save that is gone, or is a link now, is no save of this folder.
    if (!fileSystem.FileExists(path.CStr())) {
        tvk::LogPrintf("\"%s\": no save archive\n", path.CStr());
        return RefuseSave(path, "ID_MSG_SAVE_GONE");
    }
    // A damaged archive is refused as a changed one: the player learns why nothing loads.
    if (ReadSaveArchive(path.CStr(), true, entries) != 0) return RefuseSave(path, "ID_MSG_SAVE_REFUSED");
    SSaveKey key;
    // Only reads, unlike saving: a key made now could not match a seal written earlier, and making
    // one would hide that the old key is gone.
    const int keyState = ReadSaveKey(key);
    if (keyState != 0) {
        tvk::LogPrintf("\"%s\": refused: the save key \"%s\" is %s\n", path.CStr(), kSaveKeyFile,
                       keyState == kSaveKeyMissing ? "missing" : "unreadable");
        return RefuseSave(path, keyState == kSaveKeyMissing ? "ID_MSG_SAVE_KEY_MISSING" : "ID_MSG_SAVE_KEY_UNREADABLE");
    }
    if (!CheckSeal(entries, key)) {
        tvk::LogPrintf("\"%s\": refused: the save was not sealed with this installation's key or was changed\n",
                       path.CStr());
        return RefuseSave(path, "ID_MSG_SAVE_REFUSED");
    }
    SSaveInfo info;
    const auto infoEntry = entries.find(kInfoEntryName);
    if (infoEntry == entries.end() || ReadInfoEntry(info, infoEntry->second) != 0) {
        tvk::LogPrintf("\"%s\": can't open save info file\n", path.CStr());
        return RefuseSave(path, "ID_MSG_SAVE_DAMAGED");
    }
    // The type comes from the caller, so a strategic archive asked for as a tactical one stops
    // here, before the running game is given up.
    if (info.saveType != saveType) {
        tvk::LogPrintf("\"%s\": Invalid save type; the save info may be corrupted.\n", path.CStr());
        return RefuseSave(path, "ID_MSG_SAVE_DAMAGED");
    }
    // LoadGame indexes these names without looking them up first, so they must exist. "options"
    // and "random" are not required; LoadGame goes on without them.
    std::vector<const char*> required = {kSharedEntryName, kStratGameEntryName};
    if (saveType == stTactical) required.push_back(kTactGameEntryName);
    for (const char* name : required) {
        if (!entries.count(name)) {
            tvk::LogPrintf("\"%s\": the save has no entry \"%s\"\n", path.CStr(), name);
            return RefuseSave(path, "ID_MSG_SAVE_DAMAGED");
        }
    }
    checked = SCheckedSave{path.CStr(), saveType, std::move(entries)};
    return true;
}

bool CVyxLoadSave::LoadSave(const tvk::CString& path, int32_t saveType)
{
    // Must come before the comparison below. An empty `checked` has an empty path and the
    // strategic type, so an empty path with stStrategic would match it and go on to load no
    // entries at all.
    if (path.GetLength() == 0) return false;
    // The kept save is used only when path and type both match. After CheckQuickSave(stTactical),
    // QuickLoadTacticalGame loads the bytes already in memory, while QuickLoadStrategicGame reads
    // and checks the archive again.
    if ((checked.path != path.CStr() || checked.saveType != saveType) && !CheckSave(path, saveType)) return false;
    // Moved out and reset, so a kept save serves one load; the next one reads the file again.
    SaveEntries entries = std::move(checked.entries);
    checked = SCheckedSave();
    // The running game is gone by now: the player learns why none follows.
    return LoadGame(entries, saveType, path.CStr()) || RefuseSave(path, "ID_MSG_SAVE_DAMAGED");
}

bool CVyxLoadSave::LoadGame(SaveEntries& entries, int32_t saveType, const char* path)
{
    CGameContext* context = GetGameContext();
    if (!context) return false;
    const auto failed = [path](const char* entry) {
        tvk::LogPrintf("\"%s\": the save's entry \"%s\" does not read\n", path, entry);
        return false;
    };
    if (saveType == stTactical) ReportProgress(10, "ID_LOAD_LOADING_STRATEGIC_GAME");
    // The first entry that fails ends the load, and nothing read before it is undone: after false
    // the context may be partly filled.
    if (LoadSharedEntryText(context->vyxGame, entries[kSharedEntryName]) != 0) return failed(kSharedEntryName);
    if (LoadRootFromText(*context->stratGame, entries[kStratGameEntryName]) != 0) return failed(kStratGameEntryName);
    const auto options = entries.find(kOptionsEntryName);
    ConfigFile* root = ConfigRoot();
    // A failed merge is only logged, since the game itself does not depend on these settings.
    if (options != entries.end() && root && root->MergeOwnMasked(options->second.c_str(), kOptionsMask) != 0)
        tvk::LogPrintf("\"%s\": the save's options do not read whole\n", path);
    if (saveType != stTactical) return LoadGeneratorStates(*context, entries, path);
    ReportProgress(25, "ID_LOAD_LOADING_TACTICAL_GAME");
    // The mission list belongs to the strategic game read above, so "strat_game" has to load
    // before the battle can be set up.
    CMissionListItem* mission = context->stratGame->GetMissionList().GetActiveItem();
    if (!mission) {
        tvk::LogPrintf("\"%s\": the tactical save has no active mission\n", path);
        return false;
    }
    TactGame& battle = *context->tactGame;
    // Must be set before SetUpSavedBattle, which prepares the battle of this mission.
    battle.mission = mission;
    // The entry's records tie to the battle the mission sets up: its map,
    // managers and cameras come first; the record's hook rebuilds the links.
    battle.SetUpSavedBattle();
    ReportProgress(70, "ID_LOAD_LOADING_TACTICAL_GAME");
    if (LoadRootFromText(battle, entries[kTactGameEntryName]) != 0) return failed(kTactGameEntryName);
    return LoadGeneratorStates(*context, entries, path);
}

bool CVyxLoadSave::LoadSelectedStrategicGame()
{
    return !RefusedAsUnreadable() && LoadSave(SelectedArchive(), stStrategic);
}

bool CVyxLoadSave::LoadSelectedTacticalGame()
{
    return !RefusedAsUnreadable() && LoadSave(SelectedArchive(), stTactical);
}

bool CVyxLoadSave::QuickLoadStrategicGame() { return LoadSave(QuickSaveArchive(), stStrategic); }

bool CVyxLoadSave::QuickLoadTacticalGame() { return LoadSave(QuickSaveArchive(), stTactical); }

bool CVyxLoadSave::ReadQuickSaveInfo()
{
    const tvk::CString path = QuickSaveArchive();
    tvk::CContainedFileSystem fileSystem;
    if (path.GetLength() == 0 || !fileSystem.FileExists(path.CStr())) return false;
    std::string info;
    // Reset first, so a failed read does not leave the previous quick save's values. When the file
    // is missing the return above comes earlier and the old values stay, so the entry counts only
    // after true. No seal is checked here, and a later load can still be refused.
    quickSave = SSaveInfo();
    return ReadSaveArchiveEntry(path.CStr(), kInfoEntryName, info) == 0 && ReadInfoEntry(quickSave, info) == 0;
}

// --- deleting ----------------------------------------------------------------

void CVyxLoadSave::DeleteSave(int index)
{
    if (index < 0 || index >= static_cast<int>(saves.size())) return;
    const tvk::CString path = saves[static_cast<size_t>(index)].GetArchivePath(GetSavesFolder());
    tvk::CContainedFileSystem fileSystem;
    // A failed removal matters only while the file is still there: then the entry stays, so the
    // list goes on matching the folder. If the archive had already gone, the entry is dropped as
    // after a normal deletion.
    if (fileSystem.Remove(path.CStr()) != 0 && fileSystem.FileExists(path.CStr()))
        tvk::LogPrintf("\"%s\": can't delete file\n", path.CStr());
    else
        saves.erase(saves.begin() + index);
    WriteSaveInfos();
}
