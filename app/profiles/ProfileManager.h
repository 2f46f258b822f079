#pragma once
// The player profiles: the list of profiles below "Profiles", the current
// one, the paths of its folder and saves folder, and its save manager.
//
// Files, all below the working directory and reached through a contained
// plain-folder file system (no path leaves it, no link is crossed):
//   "Profiles/ProfilesInfo.txt"  the list file: the header line "#!TXT##",
//                                "CURRENT_PROFILE_ID <lastModified>" while a
//                                profile is current, "PROFILE_INFOS 0" and
//                                "END_OF_PROFILE_INFOS" (CR LF each)
//   "Profiles/<folder>/"         one folder per profile (SProfileInfo) with
//                                "ProfileInfo.txt", the personal "Options.cfg"
//                                and "KeyMapping.cfg", and "Saves/"
// The list is rebuilt from the folders at every start; a profile is taken
// only from a "ProfileInfo.txt" whose DIR_NAME and DIR_NAME_NUMBER name
// exactly the folder it was read from, so nothing it says reaches outside
// "Profiles". Damaged info files are skipped with a log line naming them.
// Every change of the list or of the current profile rewrites the list
// file, whole or not at all.
//
// A failure of the disk never ends the program: it is a log line naming the
// path ("\"%s\": can't create directory\n", "\"%s\": can't save to file\n",
// "%s: unexpected failure while removing file\n" and "... directory\n"),
// and the files keep what they held. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/profiles/ProfileInfo.h"
#include "app/save/VyxLoadSave.h"

class CVyxBasicWndManager;

namespace jrx {
class CLoadStream;
}

class CProfileManager {
public:
    // Seconds since 1970-01-01 UTC.
    using Clock = std::function<int32_t()>;

    // `windowManager` reads the personal files of a selected profile and
    // owns the options and the key mapping a new profile may reset; it must
    // outlive this manager. `clock` stamps new profiles (the system clock
    // when empty). No file is touched.
    explicit CProfileManager(CVyxBasicWndManager& windowManager, Clock clock = {});
    // Writes the list file, then destroys the save manager and the profiles.
    ~CProfileManager();
    CProfileManager(const CProfileManager&) = delete;
    CProfileManager& operator=(const CProfileManager&) = delete;

    // Start-up: the save manager gets this manager as its owner, the
    // personal files of "Profiles/" are read ("Options.cfg" there gives
    // start-up defaults), "Profiles" is made when missing, then Load.
    void Init();
    // Reads the list file when it exists (a damaged one counts as missing),
    // scans the folders and sorts.
    void Load();
    // Reads a list file: the list becomes the profile records it holds and
    // no profile is current. 0, or -1 for a damaged file, which is logged;
    // the list is then empty.
    int ReadProfilesInfo(jrx::CLoadStream& stream);
    // 0, or -1 (logged; the old file stays).
    int WriteProfilesInfo();
    // Marks the profiles whose folders exist, reads the folders no profile
    // names, drops the rest, makes a profile current (the one the list file
    // named, else the first) and writes the list file.
    void ScanProfileFolders();
    // Appends the profile of "Profiles/<folder>/ProfileInfo.txt" when that
    // file exists, reads whole and names the folder; otherwise nothing
    // (logged unless the file is missing).
    void ReadProfileFolder(const char* folder);
    // Makes the profile current (index 0 for an index outside a non-empty
    // list; nothing for an empty list): its paths, its save list and its
    // personal files.
    void SelectProfile(int index);
    // A new profile of that name (not empty and not taken, letters A to Z
    // compared in lower case) in a new folder of the name's ASCII letters
    // and digits, '_' for every other character, numbered "#n" when another
    // profile has that folder name in any letter case. With `resetOptions`
    // the key mapping and every game option but "tutorial" return to their
    // defaults and the configuration's "Tutorials" go. The new profile
    // becomes current. True when created.
    bool CreateProfile(const tvk::CMLString& name, int32_t stratDifficulty, int32_t tactDifficulty, bool resetOptions);
    // Deletes the profile's saves, its files and folders and its entry; the
    // profile current before stays current unless it was this one. Nothing
    // for an index outside the list.
    void DeleteProfile(int index);
    // A save was made at `time`: the current profile's LAST_MODIFIED, its
    // "ProfileInfo.txt" and the list file follow. Nothing without a current
    // profile.
    void SetLastModified(int32_t time);
    // Sets the order of every profile and sorts (SProfileInfo::Less).
    void SetSortMode(int32_t mode);
    // Sorts stably; the current profile stays current.
    void SortProfiles();

    int GetProfileCount() const { return static_cast<int>(profiles.size()); }
    // `index` must be valid.
    const SProfileInfo& GetProfile(int index) const { return profiles[static_cast<size_t>(index)]; }
    // The first profile whose `lastModified` is `id`, -1 for none.
    int FindProfileById(int32_t id) const;
    // The first profile whose wide name equals `name` with A to Z of both
    // lower-cased, -1 for none.
    int FindProfileByName(const tvk::CMLString& name) const;
    // The first profile of the folder's name part: the text after the last
    // "/" or "\" and before the last ".", split at its last "#" into the
    // folder name and a number ("%i": decimal, 0 octal, 0x hexadecimal; 0
    // without "#"). -1 for none.
    int FindProfileByFolder(const char* folder) const;
    // True when a profile is current and a save of its LAST_MODIFIED time
    // exists.
    bool HasResumableSave() const;
    // Selects that save in the save manager and gives its type (0
    // strategic, 1 tactical); false when there is none.
    bool SelectResumableSave(int32_t& saveType);

    // -1 or a valid index.
    int GetCurrentIndex() const { return currentIndex; }
    // Of the profile selected last, also after it was deleted; "/" at the end.
    const tvk::CString& GetProfileDir() const { return profileDir; }
    const tvk::CString& GetSavesDir() const { return savesDir; }
    CVyxLoadSave& GetLoadSave() { return *loadSave; }

private:
    // The keywords of a list file up to its end line: false for damage.
    bool ReadListBody(jrx::CLoadStream& stream);
    bool ReadListRecords(jrx::CLoadStream& stream, int count);
    // The current profile after the folders were scanned.
    void RestoreCurrent();
    // The options reset of a new profile.
    void ResetOptions();

    CVyxBasicWndManager& windowManager;
    Clock clock;
    tvk::CString profileDir;
    tvk::CString savesDir;
    int32_t sortMode = 2;
    int32_t currentIndex = -1;
    int32_t currentId = 0;     // CURRENT_PROFILE_ID of the list file, 0 for none
    int32_t listedIndex = -1;  // CURRENT_PROFILE of the list file, -1 for none
    std::vector<SProfileInfo> profiles;
    std::unique_ptr<CVyxLoadSave> loadSave;
};
