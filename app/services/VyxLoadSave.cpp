/*
 * Lists the files of a profile's saves folder and keeps a selection as a position in that list.
 * Reading refills the list and drops the selection, and sorting reorders it, so the usable order
 * is read, sort, then select. Loads and saves touch no file: they add a line to the shared call
 * list and return a preset answer.
 */
#include "app/services/VyxLoadSave.h"

#include <algorithm>

#include "app/profiles/ProfileManager.h"
#include "app/services/StandInCalls.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

constexpr const char* kSaveInfoFile = "savenfo.txt";

}  // namespace

void MakeSafeDirName(const tvk::CMLString& name, tvk::CString& target)
{
    const tvk::CWString& wide = name.GetWide();
    for (size_t i = 0; i < wide.GetLength(); ++i) {
        const char16_t unit = wide.CStr()[i];
        const bool plain =
            (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
        // "A b" becomes "A_b", and so does "A_b" itself, so different names can share one result.
        // A character stored as two UTF-16 units gives two underscores.
        target.AppendChar(plain ? static_cast<char>(unit) : '_');
    }
}

void CVyxLoadSave::ReadSaveInfos()
{
    saveInfos.clear();
    // Reset before the early returns, so a missing owner or folder also leaves no stale position
    // behind.
    selected = -1;
    if (!profileManager || profileManager->GetSavesDir().GetLength() == 0) return;
    const char* folder = profileManager->GetSavesDir().CStr();
    tvk::CContainedFileSystem fileSystem;
    tvk::SFindData search;
    if (!fileSystem.FindFirst(folder, "", &search)) return;
    while (const char* found = fileSystem.FindNext(&search)) {
        if (!fileSystem.IsFoundFile(found) || tvk::CString(found).EqualsNoCase(kSaveInfoFile)) continue;
        tvk::CString path(folder);
        // The two parts are joined as they stand; no separator is added here.
        path.AppendCStr(found);
        tvk::SFileStat stat;
        // A file whose details cannot be read is left out rather than listed with time 0.
        if (!fileSystem.GetStat(path.CStr(), &stat)) continue;
        saveInfos.push_back({tvk::CString(found), stat.modificationTime, 0});
    }
    fileSystem.FindClose(&search);
}

void CVyxLoadSave::SortSaves()
{
    // Saves of equal time keep their order. The selection is a position and does not follow its
    // save here.
    std::stable_sort(saveInfos.begin(), saveInfos.end(),
                     [](const SSaveInfo& a, const SSaveInfo& b) { return a.saveTime > b.saveTime; });
}

void CVyxLoadSave::DeleteSave(int index)
{
    if (index < 0 || index >= static_cast<int>(saveInfos.size()) || !profileManager) return;
    tvk::CString path(profileManager->GetSavesDir());
    path.AppendString(saveInfos[static_cast<size_t>(index)].fileName);
    tvk::CContainedFileSystem().Remove(path.CStr());
    saveInfos.erase(saveInfos.begin() + index);
    // Keeps the selection on the same save: with 3 selected, deleting 1 makes it 2, deleting 3
    // clears it and deleting 5 changes nothing.
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
}

int CVyxLoadSave::FindSaveByTime(int32_t time) const
{
    for (size_t i = 0; i < saveInfos.size(); ++i)
        if (saveInfos[i].saveTime == time) return static_cast<int>(i);
    return -1;
}

void CVyxLoadSave::SelectSave(int index)
{
    if (index >= 0 && index < static_cast<int>(saveInfos.size())) selected = index;
}

int32_t CVyxLoadSave::GetSelectedSaveType() const
{
    return selected >= 0 && selected < static_cast<int>(saveInfos.size())
               ? saveInfos[static_cast<size_t>(selected)].saveType
               : 0;
}

bool CVyxLoadSave::ReadQuickSaveInfo()
{
    // On this path quickSaveInfo keeps whatever it held before.
    if (quickSaveType == -1) return false;
    quickSaveInfo.saveType = quickSaveType;
    return true;
}

bool CVyxLoadSave::Load(const char* name)
{
    standin::Record(std::string("save manager ") + name);
    // The merge runs even when loadAnswer is false.
    if (mergeOptions) mergeOptions();
    return loadAnswer;
}

bool CVyxLoadSave::SaveGame(const tvk::CMLString& name, CGUIWnd*, int32_t saveType, bool, const char* fileName)
{
    tvk::CString plain;
    name.GetWideAsNarrow(plain);
    standin::Record(std::string("save manager SaveGame ") + plain.CStr() + " " + std::to_string(saveType) + " " +
                    (fileName ? fileName : ""));
    return true;
}
