/*
 * Keeps the list of profiles in step with the folders on disk and follows one current profile
 * through changes of that list. Load takes hints about the current profile from the list file,
 * lets the folder scan decide which profiles exist, then sorts. SelectProfile is where a new
 * current profile takes effect, so scanning, creating and deleting go through it to switch the
 * paths, the save list and the personal files together. In memory the current profile is an index,
 * which must be worked out again whenever the list is reordered or shortened; on disk it is known
 * by its last-modified time.
 */
#include "app/profiles/ProfileManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "VyxLib/options/WholeFileWriter.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/strings/TextOps.h"
#include "tvk/vfs/ContainedFileSystem.h"
#include "tvk/vfs/PathUtils.h"

namespace {

constexpr const char* kProfilesInfoPath = "Profiles/ProfilesInfo.txt";
constexpr const char* kPersonalOptionsFile = "Options.cfg";
constexpr const char* kSavesFolder = "Saves";
constexpr const char* kSaveInfoFile = "savenfo.txt";
constexpr const char* kTutorialsSection = "Tutorials";

enum EProfileListKeyword { kwCurrentProfileId = 1, kwProfileInfos, kwEndOfProfileInfos, kwCurrentProfile };
const char* const kProfileListKeywordNames[] = {"CURRENT_PROFILE_ID", "PROFILE_INFOS", "END_OF_PROFILE_INFOS",
                                                "CURRENT_PROFILE"};
jrx::SKeywordTable<4> profileListKeywords(kProfileListKeywordNames);

int32_t SystemSeconds() { return static_cast<int32_t>(std::time(nullptr)); }

// Call this before anything more is read, while the stream still stands on the offending token; a
// null or empty token is logged as "end of file".
void LogParseError(jrx::CLoadStream& stream)
{
    const char* token = stream.GetToken();
    tvk::LogPrintf("\"%s\": parse error (%s)\n", stream.GetFileName(), token && *token ? token : "end of file");
}

// Works on a copy, so the caller's text keeps its letter case.
tvk::CWString LowerAscii(const tvk::CWString& text)
{
    tvk::CWString lower(text);
    for (size_t i = 0; i < lower.GetLength(); ++i)
        lower.GetBuffer()[i] = static_cast<char16_t>(tvk::ToLowerAscii(lower.GetBuffer()[i]));
    return lower;
}

// Adds no separator: `folder` must already end in "/", as the results of GetDir and `savesDir` do.
tvk::CString Joined(const tvk::CString& folder, const char* name)
{
    tvk::CString path(folder);
    path.AppendCStr(name);
    return path;
}

// Removes the file when it exists; a removal that fails is reported.
void RemoveFileReported(tvk::CContainedFileSystem& fileSystem, const tvk::CString& path)
{
    if (fileSystem.FileExists(path.CStr()) && fileSystem.Remove(path.CStr()) != 0)
        tvk::LogPrintf("%s: unexpected failure while removing file\n", path.CStr());
}

// A folder that does not exist counts as removed and logs nothing.
void RemoveFolderReported(tvk::CContainedFileSystem& fileSystem, const tvk::CString& path)
{
    if (fileSystem.DirectoryExists(path.CStr()) && fileSystem.RemoveDirectory(path.CStr()) != 0)
        tvk::LogPrintf("%s: unexpected failure while removing directory\n", path.CStr());
}

bool MakeFolderReported(tvk::CContainedFileSystem& fileSystem, const tvk::CString& path)
{
    if (fileSystem.MakeDirectory(path.CStr(), 1) == 0) return true;
    tvk::LogPrintf("\"%s\": can't create directory\n", path.CStr());
    return false;
}

}  // namespace

// An empty `secondsClock` is replaced here, so `clock` can be called later without a test. The
// save manager has no owner until Init runs.
CProfileManager::CProfileManager(CVyxBasicWndManager& manager, Clock secondsClock)
    : windowManager(manager),
      clock(secondsClock ? std::move(secondsClock) : Clock(SystemSeconds)),
      loadSave(std::make_unique<CVyxLoadSave>())
{}

CProfileManager::~CProfileManager()
{
    WriteProfilesInfo();
    loadSave.reset();
}

void CProfileManager::Init()
{
    // The owner is set before Load, because the folder scan may select a profile and so make the
    // save manager read its list.
    loadSave->SetOwner(this);
    windowManager.ReadPersonalFiles("Profiles/", kPersonalOptionsFile);
    tvk::CContainedFileSystem fileSystem;
    // Without the folder there is nothing to scan: Init ends with the list as it was and writes no
    // list file.
    if (!fileSystem.DirectoryExists(kProfilesFolder) && !MakeFolderReported(fileSystem, kProfilesFolder)) return;
    Load();
}

void CProfileManager::Load()
{
    tvk::CContainedFileSystem fileSystem;
    // Without a stream the list and the remembered ids keep what they held, and the scan works
    // from those.
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&fileSystem, kProfilesInfoPath));
    if (stream) ReadProfilesInfo(*stream);
    ScanProfileFolders();
    SetSortMode(sortMode);
}

int CProfileManager::ReadProfilesInfo(jrx::CLoadStream& stream)
{
    profiles.clear();
    // The values for "none" are set first, since the body changes only what the file mentions.
    currentIndex = listedIndex = -1;
    currentId = 0;
    if (ReadListBody(stream)) return 0;
    // A damaged list file counts as missing: the folders alone make the list.
    LogParseError(stream);
    profiles.clear();
    currentId = 0;
    listedIndex = -1;
    return -1;
}

bool CProfileManager::ReadListBody(jrx::CLoadStream& stream)
{
    profileListKeywords.Install(stream);
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kwEndOfProfileInfos: return true;
        case kwCurrentProfileId: currentId = stream.ReadInt(); break;
        case kwCurrentProfile: listedIndex = stream.ReadInt(); break;
        case kwProfileInfos:
            if (!ReadListRecords(stream, stream.ReadInt())) return false;
            // SProfileInfo::Read has installed the profile keywords on this stream. The list's own
            // must be back before the next ReadKeyword, or "END_OF_PROFILE_INFOS" would not be
            // recognised as the end.
            profileListKeywords.Install(stream);
            break;
        default: return false;
        }
    }
}

bool CProfileManager::ReadListRecords(jrx::CLoadStream& stream, int count)
{
    // A count of 0, which WriteProfilesInfo writes, reads no record and succeeds.
    for (int i = 0; i < count; ++i) {
        SProfileInfo info;
        // Each profile carries a copy of the sort mode because SProfileInfo::Less reads it from
        // there.
        info.sortMode = sortMode;
        if (info.Read(stream) != 0) return false;
        // The record has been read whole by now, so a skipped one leaves the stream at the start
        // of the next.
        if (info.HasPlainDirName())
            profiles.push_back(info);
        else
            tvk::LogPrintf("\"%s\": the folder of profile record %d is no folder of \"%s\"; record skipped\n",
                           stream.GetFileName(), i, kProfilesFolder);
    }
    return true;
}

int CProfileManager::WriteProfilesInfo()
{
    tvk::CContainedFileSystem fileSystem;
    const int result = WriteWholeFile(fileSystem, kProfilesInfoPath, [this](jrx::CSaveStream& stream) {
        profileListKeywords.Install(stream);
        stream.WriteHeader("");
        // Without a current profile the line is left out, and a later read keeps `currentId` at 0,
        // which RestoreCurrent takes as no id.
        if (currentIndex >= 0)
            stream.WriteKeywordIntLine(kwCurrentProfileId, profiles[static_cast<size_t>(currentIndex)].lastModified);
        // No records are written, since the scan rebuilds them from each folder's own file; the
        // reader still accepts a list that has some.
        stream.WriteKeywordIntLine(kwProfileInfos, 0);
        stream.WriteKeywordLine(kwEndOfProfileInfos);
        return 0;
    });
    if (result != 0) tvk::LogPrintf("\"%s\": can't save to file\n", kProfilesInfoPath);
    return result;
}

void CProfileManager::ScanProfileFolders()
{
    // Mark and sweep: all profiles start as absent, a folder that names one marks it, and those
    // still unmarked are erased below. Profiles added by ReadProfileFolder survive because
    // `present` is true by default.
    for (SProfileInfo& profile : profiles) profile.present = false;
    tvk::CContainedFileSystem fileSystem;
    tvk::SFindData search;
    if (fileSystem.FindFirst(kProfilesFolder, "", &search)) {
        while (const char* found = fileSystem.FindNext(&search)) {
            if (!fileSystem.IsFoundDirectory(found) || !std::strcmp(found, ".") || !std::strcmp(found, "..")) continue;
            // The search reads the number loosely, so "Anna#02" finds the profile "Anna" with
            // number 2. NamesFolder then demands the exact "Anna#2", and the other folder is left
            // to ReadProfileFolder, which checks it by its own file.
            const int index = FindProfileByFolder(found);
            if (index >= 0 && profiles[static_cast<size_t>(index)].NamesFolder(found))
                profiles[static_cast<size_t>(index)].present = true;
            else
                ReadProfileFolder(found);
        }
        fileSystem.FindClose(&search);
    }
    std::erase_if(profiles, [](const SProfileInfo& profile) { return !profile.present; });
    RestoreCurrent();
    if (currentIndex >= 0) SelectProfile(currentIndex);
    WriteProfilesInfo();
}

// The id from the list file goes first, then the listed index, then the index held so far. The
// first of them that is set decides: an id that matches no profile gives -1 without trying the
// listed index. Any -1 becomes the first profile at the end, so only an empty list leaves none
// current. With three profiles, no id and a listed index of 5, the index is out of range, becomes
// -1 and then 0.
void CProfileManager::RestoreCurrent()
{
    const int count = GetProfileCount();
    if (count == 0)
        currentIndex = -1;
    else if (currentId != 0)
        currentIndex = FindProfileById(currentId);
    else if (listedIndex != -1)
        currentIndex = listedIndex >= 0 && listedIndex < count ? listedIndex : -1;
    else if (currentIndex >= count)
        currentIndex = -1;
    // The listed index serves one scan only; a later scan does not apply it again.
    listedIndex = -1;
    if (currentIndex == -1 && count > 0) currentIndex = 0;
}

void CProfileManager::ReadProfileFolder(const char* folder)
{
    tvk::CString path;
    path.Format("%s/%s/%s", kProfilesFolder, folder, kProfileInfoFile);
    tvk::CContainedFileSystem fileSystem;
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&fileSystem, path));
    if (!stream) return;
    SProfileInfo info;
    info.sortMode = sortMode;
    if (info.Read(*stream) != 0) {
        LogParseError(*stream);
        return;
    }
    // Checked before the list takes the profile. A folder "Anna_copy" whose file still says "Anna"
    // would otherwise add a second entry whose paths lead into the folder "Anna".
    if (!info.NamesFolder(folder)) {
        tvk::LogPrintf("\"%s\": DIR_NAME \"%s\" and DIR_NAME_NUMBER %d do not name its folder; profile skipped\n",
                       path.CStr(), info.dirName.CStr(), info.dirNameNumber);
        return;
    }
    profiles.push_back(info);
}

void CProfileManager::SelectProfile(int index)
{
    if (profiles.empty()) return;
    if (index < 0 || index >= GetProfileCount()) index = 0;
    currentIndex = index;
    // Both paths change before the save manager and the window manager are called, so anything
    // that asks for them during those calls gets the new profile's. The list file is not written
    // here; the callers do that once their own changes are complete.
    profileDir = profiles[static_cast<size_t>(index)].GetDir();
    savesDir = Joined(profileDir, kSavesFolder);
    savesDir.AppendChar('/');
    loadSave->ReadSaveInfos();
    loadSave->SortSaves();
    windowManager.ReadPersonalFiles(profileDir.CStr(), kPersonalOptionsFile);
}

bool CProfileManager::CreateProfile(const tvk::CMLString& name, int32_t stratDifficulty, int32_t tactDifficulty,
                                    bool resetOptions)
{
    if (name.GetWide().GetLength() == 0) return false;
    SProfileInfo info;
    info.sortMode = sortMode;
    info.name = name;
    // The wide form keeps the typed letter case for display, while the encoded form comes from
    // this lowered copy. "Anna" and "ANNA" therefore encode alike, and the second is refused
    // below.
    tvk::CMLString lowered;
    lowered.SetWide(LowerAscii(name.GetWide()));
    lowered.EncodeWide();
    info.name.GetEncoded().AssignString(lowered.GetEncoded());
    MakeFileName(name, info.dirName);
    int32_t largest = -1;
    for (const SProfileInfo& profile : profiles) {
        if (profile.name.GetEncoded().EqualsString(info.name.GetEncoded())) return false;
        // Folder names differing in letter case alone would share one folder
        // on the case-blind plain-folder file system.
        if (profile.dirName.EqualsNoCase(info.dirName)) largest = std::max(largest, profile.dirNameNumber);
    }
    // -1 means that no profile shares the folder name, and the number stays 0. "A b" and "A-b"
    // both become "A_b": the first gets number 0, the second 1 and the folder "A_b#1". Gaps are
    // not filled: beside numbers 0 and 3 the next is 4.
    if (largest >= 0) info.dirNameNumber = largest + 1;
    info.systemTime = info.lastModified = clock();
    info.stratDifficulty = stratDifficulty;
    info.tactDifficulty = tactDifficulty;

    tvk::CContainedFileSystem fileSystem;
    const tvk::CString dir = info.GetDir();
    // Both folders are made before the list changes, so a failure here leaves the list and the
    // current profile as they were. A failure to write the info file further down is only logged,
    // and the profile is still created.
    if (!MakeFolderReported(fileSystem, dir) || !MakeFolderReported(fileSystem, Joined(dir, kSavesFolder)))
        return false;
    profiles.push_back(info);
    if (info.WriteFile(fileSystem) != 0)
        tvk::LogPrintf("\"%s\": can't save to file\n", Joined(dir, kProfileInfoFile).CStr());
    if (resetOptions) ResetOptions();
    // The new profile is still the last entry, so its index is known. Sorting comes afterwards and
    // carries the current index along; sorted first, this line could select another profile.
    SelectProfile(GetProfileCount() - 1);
    SortProfiles();
    WriteProfilesInfo();
    return true;
}

void CProfileManager::ResetOptions()
{
    windowManager.GetKeyMapping().ResetToDefaults();
    if (CGameOptions* options = windowManager.GetOptions()) {
        // The choice made in the new-profile window survives.
        const bool tutorial = options->game->tutorial;
        options->ResetToDefaults(nullptr);
        options->game->tutorial = tutorial;
    }
    // Options or a configuration root that do not exist are passed over, each on its own.
    if (ConfigFile* root = windowManager.GetConfigRoot()) root->RemoveStruct(kTutorialsSection);
}

void CProfileManager::DeleteProfile(int index)
{
    if (index < 0 || index >= GetProfileCount()) return;
    const int previous = currentIndex;
    // The paths and the save list become those of the profile to delete.
    SelectProfile(index);
    // The number of saves is taken once, so the loop ends even if a save stays in the list after
    // its deletion was asked for.
    for (size_t n = loadSave->GetSaveInfos().size(); n > 0; --n) loadSave->DeleteSave(0);
    tvk::CContainedFileSystem fileSystem;
    // The removal goes from the inside out: files before the folders that hold them, and "Saves"
    // before the profile's folder. A failed step is logged and the rest continues; the entry
    // leaves the list in either case.
    RemoveFileReported(fileSystem, Joined(savesDir, kSaveInfoFile));
    RemoveFileReported(fileSystem, Joined(profileDir, kProfileInfoFile));
    RemoveFolderReported(fileSystem, savesDir);
    RemoveFolderReported(fileSystem, profileDir);
    profiles.erase(profiles.begin() + index);
    currentIndex = -1;
    // The erase moves the later profiles down by one: with 3 current and 1 deleted, index 2 is
    // selected; with 0 current and 1 deleted, 0 stays. If the current profile was the one deleted,
    // the index remains -1 and the list file gets no id line.
    if (previous >= 0 && previous != index) SelectProfile(previous > index ? previous - 1 : previous);
    WriteProfilesInfo();
}

void CProfileManager::SetLastModified(int32_t time)
{
    if (currentIndex < 0) return;
    SProfileInfo& profile = profiles[static_cast<size_t>(currentIndex)];
    profile.lastModified = time;
    tvk::CContainedFileSystem fileSystem;
    if (profile.WriteFile(fileSystem) != 0)
        tvk::LogPrintf("\"%s\": can't save to file\n", Joined(profile.GetDir(), kProfileInfoFile).CStr());
    // The list file names the current profile by this very time. Were it left with the old one,
    // the next start would find no profile of that id and fall back to the first. The list is not
    // sorted again here, so indices stay as they are.
    WriteProfilesInfo();
}

void CProfileManager::SetSortMode(int32_t mode)
{
    sortMode = mode;
    // The existing profiles must all get the mode before the sort, which compares by the copy each
    // one holds.
    for (SProfileInfo& profile : profiles) profile.sortMode = mode;
    SortProfiles();
}

void CProfileManager::SortProfiles()
{
    // Indices are sorted instead of the profiles, so that the current one can be traced to its new
    // place. With B, A, C sorted by name and index 0 current, the order is 1, 0, 2 and the current
    // index becomes 1. An index of -1 matches nothing and stays -1.
    std::vector<size_t> order(profiles.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return SProfileInfo::Less(profiles[a], profiles[b]); });
    std::vector<SProfileInfo> sorted;
    sorted.reserve(profiles.size());
    int32_t current = -1;
    for (size_t i : order) {
        if (static_cast<int32_t>(i) == currentIndex) current = static_cast<int32_t>(sorted.size());
        // Moving out of `profiles` must wait until the sort is done, because its comparison reads
        // them there.
        sorted.push_back(std::move(profiles[i]));
    }
    profiles = std::move(sorted);
    currentIndex = current;
}

int CProfileManager::FindProfileById(int32_t id) const
{
    for (size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].lastModified == id) return static_cast<int>(i);
    return -1;
}

int CProfileManager::FindProfileByName(const tvk::CMLString& name) const
{
    // Both sides are lowered because a profile created in this run keeps its typed letter case,
    // while one read from disk is already in lower case.
    const tvk::CWString wanted = LowerAscii(name.GetWide());
    for (size_t i = 0; i < profiles.size(); ++i)
        if (LowerAscii(profiles[i].name.GetWide()).Equals(wanted.GetText())) return static_cast<int>(i);
    return -1;
}

int CProfileManager::FindProfileByFolder(const char* folder) const
{
    std::string text = tvk::GetPathFileName(folder).CStr();
    int32_t number = 0;
    const size_t hash = text.rfind('#');
    if (hash != std::string::npos) {
        const long value = std::strtol(text.c_str() + hash + 1, nullptr, 0);
        // Where long is wider than 32 bits, a bare cast could wrap onto another profile's number:
        // 4294967298 would become 2, but is held at 2147483647. Text without digits after the "#"
        // gives 0.
        number = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
        text.resize(hash);
    }
    for (size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].dirName.Equals(text.c_str()) && profiles[i].dirNameNumber == number) return static_cast<int>(i);
    return -1;
}

bool CProfileManager::HasResumableSave() const
{
    // The index is tested first, as -1 must not reach the list. The match is by exact time, the
    // one SetLastModified stores in the profile.
    return currentIndex >= 0 &&
           loadSave->FindSaveByRealTime(profiles[static_cast<size_t>(currentIndex)].lastModified) >= 0;
}

bool CProfileManager::SelectResumableSave(int32_t& saveType)
{
    // This test also guarantees a valid profile index and a save that can be found for the lines
    // below. On false, `saveType` keeps the caller's value.
    if (!HasResumableSave()) return false;
    loadSave->SelectSave(loadSave->FindSaveByRealTime(profiles[static_cast<size_t>(currentIndex)].lastModified));
    saveType = loadSave->GetSelectedSaveType();
    return true;
}
