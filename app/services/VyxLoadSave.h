#pragma once
// Stand-in for the save manager of the save games (subsystem 25) as far as
// the player profiles and the game flow use it: its owner, the save list of
// the owner's saves folder, selecting, deleting and finding a save by its
// time, the rule that makes a folder or file name of a player's text, the
// quick save's information, the loads and the saves. The stand-in takes
// every file of the saves folder but "savenfo.txt" for a strategic save
// made at the file's modification time, newest first; its quick save, load
// answers and the options a load merges are set by tests; loads and saves
// are recorded (StandInCalls.h). Replace this file with the save games'
// CVyxLoadSave; the profile manager and the jobs do not change.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tvk/strings/MLString.h"

class CGUIWnd;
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

    // The quick save's information into quickSaveInfo; false when there is
    // none (quickSaveType -1).
    bool ReadQuickSaveInfo();
    // Each records its name, runs mergeOptions when set (the save's
    // "options" entry merged into the configuration tree) and answers
    // loadAnswer.
    bool LoadSelectedStrategicGame() { return Load("LoadSelectedStrategicGame"); }
    bool LoadSelectedTacticalGame() { return Load("LoadSelectedTacticalGame"); }
    bool LoadQuickStrategicGame() { return Load("LoadQuickStrategicGame"); }
    bool LoadQuickTacticalGame() { return Load("LoadQuickTacticalGame"); }
    // Records "SaveGame <display name> <type> <file name>"; true.
    bool SaveGame(const tvk::CMLString& name, CGUIWnd* owner, int32_t saveType, bool overwrite, const char* fileName);

    // Read by the profile manager directly.
    std::vector<SSaveInfo> saveInfos;
    // The quick save's information as ReadQuickSaveInfo reads it.
    struct SQuickSaveInfo {
        int32_t saveType = 0;
    } quickSaveInfo;

    // Settings of the stand-in.
    int32_t quickSaveType = -1;  // -1: there is no quick save
    bool loadAnswer = true;
    std::function<void()> mergeOptions;

private:
    bool Load(const char* name);

    CProfileManager* profileManager = nullptr;
    int selected = -1;
};
