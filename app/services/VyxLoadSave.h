#pragma once
// Stand-in for the save manager of the save games (subsystem 25) as far as
// the player profiles use it: its owner, the save list of the owner's saves
// folder, selecting, deleting and finding a save by its time, and the rule
// that makes a folder or file name of a player's text. The stand-in
// takes every file of the saves folder but "savenfo.txt" for a strategic
// save made at the file's modification time, newest first. Replace this
// file with the save games' CVyxLoadSave; the profile manager does not
// change.
#include <cstdint>
#include <vector>

#include "tvk/strings/MLString.h"

class CProfileManager;

// Appends to `target` one character per UTF-16 unit of the wide form of
// `name`: the unit itself when it is an ASCII letter or digit, else '_'.
void MakeSafeDirName(const tvk::CMLString& name, tvk::CString& target);

struct SSaveInfo {
    tvk::CString fileName;  // in the saves folder
    int32_t saveTime = 0;   // seconds since 1970, UTC
    int32_t saveType = 0;   // 0 strategic, 1 tactical
};

class CVyxLoadSave {
public:
    // The manager whose saves folder (`savesDir`) the list belongs to.
    void SetOwner(CProfileManager* owner) { profileManager = owner; }
    // Reads the list of the owner's saves folder; empty without an owner or
    // folder. Clears the selection.
    void ReadSaveInfos();
    // Newest first.
    void SortSaves();
    // Deletes the save's file and its entry; nothing for an index outside
    // the list.
    void DeleteSave(int index);
    // The first entry of that save time, -1 for none.
    int FindSaveByTime(int32_t time) const;
    // Ignored for an index outside the list.
    void SelectSave(int index);
    // The selected save's type, 0 when none is selected.
    int32_t GetSelectedSaveType() const;

    // Read by the profile manager directly.
    std::vector<SSaveInfo> saveInfos;

private:
    CProfileManager* profileManager = nullptr;
    int selected = -1;
};
