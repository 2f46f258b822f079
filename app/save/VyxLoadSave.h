#pragma once
// CVyxLoadSave: the save manager of the current player profile. It keeps
// the save list of the profile's "Saves" folder (the file "savenfo.txt" and
// one archive per save), writes the running game into an archive, reads a
// save back into the fresh game context a load job made, and deletes saves.
//
// An archive holds the entries "info" (the save's SAVE_INFO block),
// "tact_game" (tactical saves only), "strat_game", "shared", "random" (the
// game's generators, RandomEntry.h; older saves lack it), "options" (the
// configuration entries of storage mask 0x4000) and "seal" (SaveSeal.h).
// Paths are relative to the working folder, the one writable root.
//
// Files are changed whole or not at all: a save is written to a temporary
// beside its archive (the archive's name with ".partial", which no "*.vfs"
// search finds), read back and only then renamed over the old archive;
// "savenfo.txt" goes through a save-file set. A save that fails anywhere
// leaves the old archive, the list file and the list as they were.
//
// Loading reads every entry of the archive into memory and checks the seal
// before anything else: a save that another root's key sealed, a changed
// entry, an entry added or removed, or no seal at all is refused with a
// dialog and a log line naming the archive, before any byte reaches a game
// object or a script. The load jobs check (Check...Save) before they tear
// the running game down, so a refused save leaves the game running.
//
// Nothing here ends the program: every failure is a log line naming the
// file and a false or -1 answer, and a save or a load the player asked for
// that fails is told in the game's message dialog, naming the file. Fields read from files are trusted no
// further than the seal allows: a list entry whose file name is no plain
// path component is dropped, a damaged "savenfo.txt" counts as missing, an
// archive whose "info" cannot be read is listed under its file name as
// unreadable (logged): it can be deleted, and its load is refused.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/save/SaveInfo.h"
#include "app/save/SaveSeal.h"

class CGUIWnd;
class LocalizationPack;
class CProfileManager;
class ConfigFile;

namespace plat {
class IClock;
}
namespace jrx {
class SaveFileSet;
}

class CVyxLoadSave {
public:
    // The name of the quick save's archive base name.
    static constexpr const char* kQuickSaveName = "quicksave";
    static constexpr const char* kSaveInfoFile = "savenfo.txt";
    // The configuration entries a save carries and a load may change.
    static constexpr int32_t kOptionsMask = 0x4000;

    // Shows a message dialog (style bits of the message dialog, 0x4006 the
    // confirm and cancel buttons) with localised texts over `window` (the
    // desktop when null) and answers the button pressed (4 confirm).
    using Dialog =
        std::function<int(int style, const tvk::CMLString& caption, const tvk::CMLString& text, CGUIWnd* window)>;

    // `clock` gives the real time of a save as milliseconds since 1970 (the
    // system's wall clock when null); not owned.
    explicit CVyxLoadSave(const plat::IClock* clock = nullptr);

    // The overwrite question and the refusal go through `dialog` (the game's
    // message dialog of the running window manager when empty).
    void SetDialog(Dialog value) { dialog = std::move(value); }

    // The profile manager whose saves folder the list belongs to and which
    // hears of every new save; not owned.
    void SetOwner(CProfileManager* manager) { owner = manager; }
    // The profile's "Saves/" folder; empty without an owner.
    tvk::CString GetSavesFolder() const;

    // --- the save list -----------------------------------------------------
    // Replaces the list by "savenfo.txt" (a damaged file is logged and counts
    // as missing), reconciles it with the folder's archives and sorts it
    // newest first.
    void ReadSaveInfos();
    // Writes the whole list through a temporary: 0, or -1 (logged) with the
    // old file kept.
    int WriteSaveInfos();
    // Drops the entries whose archive is gone or whose type is unknown and
    // adds the archives the list does not know, from their "info".
    void ScanSaveArchives();
    // The order of the list from now on; sorts.
    void SetSortKind(int32_t kind);
    // Sorts by the kind set last (newest first at the start); equal entries
    // keep their order.
    void SortSaves();
    // Ignored for an index outside the list.
    void SelectSave(int index);
    int GetSelected() const { return selected; }
    // The selected entry's type; 0 when the selection is outside the list.
    int32_t GetSelectedSaveType() const;
    // The first entry of that real time, -1 for none.
    int FindSaveByRealTime(int32_t time) const;
    // `index` must be valid.
    const SSaveInfo& GetSaveInfo(int index) const { return saves[static_cast<size_t>(index)]; }
    const std::vector<SSaveInfo>& GetSaveInfos() const { return saves; }
    // index + 1 of the first entry of `entry`'s name (SameName); otherwise
    // minus (the highest number among the entries of `fileName`, letters
    // A to Z compared in either case, + 1), or 0 when no entry has it.
    int FindSaveByName(const SSaveInfo& entry, const tvk::CString& fileName) const;
    // The entry of an archive path's base name, split at its last '#' into
    // the file name and a number (0 without '#'); -1 for none.
    int FindSaveByArchiveName(const char* path) const;
    // `entry` read from the text of an archive's "info": 0, or -1.
    static int ReadInfoEntry(SSaveInfo& entry, const std::string& info);

    // --- saving, loading, deleting -----------------------------------------
    // Saves the running game under `name` (type 0 strategic, 1 tactical).
    // `fileName` empty: made from the name (MakeFileName). A save of an
    // existing name overwrites it; unless `overwriteWithoutAsking`, only
    // after the player confirmed over `window` (never without a window).
    // True when saved; the owner then hears the save's time. A save that
    // fails is told to the player over `window` (the desktop when null),
    // naming the file, and leaves the previous save, the list and its file
    // as they were; a cancelled question, or one without a window, is no
    // failure and says nothing. A key that cannot be read saves nothing.
    bool SaveGame(const tvk::CMLString& name, CGUIWnd* window, int32_t saveType, bool overwriteWithoutAsking,
                  tvk::CString fileName);
    // Read the selected save or the quick save, check its seal and type and
    // keep it for the load that follows: false (with the refusal shown and
    // logged, its reason named: the file gone or a link, the archive changed
    // or from elsewhere, the key missing or unreadable, the contents
    // damaged, its "info" unreadable) when it cannot be loaded.
    bool CheckSelectedSave(int32_t saveType);
    bool CheckQuickSave(int32_t saveType);
    // Load the selected save (or the quick save) into the current game
    // context: the save the last check kept, else it is read and checked
    // now. False when it cannot be read, is refused, is of the other type,
    // or lacks "shared", "strat_game" (or "tact_game") or one of them fails;
    // each shown to the player as CheckSelectedSave says.
    bool LoadSelectedStrategicGame();
    bool LoadSelectedTacticalGame();
    // While held, a refusal is kept instead of shown: a load job holds them
    // while the loading screen stands (whose first frame under a dialog
    // would be taken for the load's end) and while a half-read game still
    // exists; the caller shows the refusal once its screen is back. A
    // refusal kept replaces an earlier one.
    void HoldRefusals(bool hold) { holdingRefusals = hold; }
    bool HasHeldRefusal() const { return !heldRefusal.path.empty(); }
    // Shows the refusal kept while held, and forgets it; nothing without one.
    void ShowHeldRefusal();
    // True when the quick-save archive exists and its "info" reads; fills
    // the quick save's entry.
    bool ReadQuickSaveInfo();
    const SSaveInfo& GetQuickSaveInfo() const { return quickSave; }
    bool QuickLoadStrategicGame();
    bool QuickLoadTacticalGame();
    // Deletes the entry's archive and entry and writes the list; nothing for
    // an index outside the list. The selection is not adjusted.
    void DeleteSave(int index);
    // The message dialog (style bits) with `caption` as it stands and the
    // text of `textId` localised (in the texts of `window`'s desktop, else
    // the program's), followed by `suffix` when given, over `window`: the
    // button pressed.
    int ShowMessage(int style, tvk::CMLString caption, const char* textId, const char* suffix, CGUIWnd* window) const;
    static LocalizationPack* TextsFor(const CGUIWnd* window);

private:
    // A save read whole and checked, waiting for its load.
    struct SCheckedSave {
        std::string path;  // empty: none
        int32_t saveType = stStrategic;
        SaveEntries entries;
    };

    // The archive of the selected entry or the quick save; empty for none.
    tvk::CString SelectedArchive() const;
    tvk::CString QuickSaveArchive() const;
    bool CheckSave(const tvk::CString& path, int32_t saveType);
    // Tells the player the save at `path` is not loaded, with the reason
    // `textId` of the dialog's texts; false.
    bool RefuseSave(const tvk::CString& path, const char* textId);
    // Tells the player over `window` (the desktop when null) the game was
    // not saved, with the reason `textId` and `path`; false.
    bool ReportSaveFailed(const char* textId, const char* path, CGUIWnd* window) const;
    bool LoadSave(const tvk::CString& path, int32_t saveType);
    // True, with the refusal shown and logged, when the selected entry is
    // an archive whose "info" cannot be read.
    bool RefusedAsUnreadable();
    bool LoadGame(SaveEntries& entries, int32_t saveType, const char* path);
    // The save's entries in archive order, with the seal last.
    bool BuildEntries(const SSaveInfo& target, int32_t saveType, const SSaveKey& key,
                      std::vector<std::pair<std::string, std::string>>& entries) const;
    bool WriteSave(const SSaveInfo& target, int32_t saveType, std::vector<SSaveInfo>& list, CGUIWnd* window);
    // ShowMessage with the caption localised from `captionId`.
    int ShowDialog(int style, const char* captionId, const char* textId, const char* suffix, CGUIWnd* window) const;
    // The archive's entry from its "info"; one listed as unreadable when
    // that cannot be read. False for an archive left out of the list.
    bool AddSaveFromArchive(const tvk::CString& path);
    static SSaveInfo MakeUnreadableEntry(const tvk::CString& path);
    // An archive path's base name (without folder and extension) split at
    // its last '#' into the file name and a number (0 without '#').
    static void SplitArchiveName(const char* path, tvk::CString& fileName, int32_t& number);
    static void SplitArchiveName(std::string_view path, std::string_view& fileName, int32_t& number);
    // The entries by their archive's name: the key of a file name and number
    // (ArchiveKey), the first entry's index.
    using SArchiveIndex = std::unordered_map<std::string, size_t>;
    // The file name, a byte 1 (no file name holds one), the number.
    static void ArchiveKey(std::string_view fileName, int32_t number, std::string& key);
    // The list file of `list` written into `files` (not committed): 0 or -1.
    int WriteSaveList(jrx::SaveFileSet& files, std::vector<SSaveInfo>& list) const;
    int ReportListNotSaved() const;
    int32_t Now() const;

    CProfileManager* owner = nullptr;
    const plat::IClock* clock;
    std::vector<SSaveInfo> saves;
    SSaveInfo quickSave;
    int selected = -1;
    int32_t sortKind = sskByRealTime;
    SCheckedSave checked;
    Dialog dialog;
    // A refusal waiting to be shown.
    struct SHeldRefusal {
        std::string path;  // empty: none
        const char* textId = nullptr;
    };
    bool holdingRefusals = false;
    SHeldRefusal heldRefusal;
};
