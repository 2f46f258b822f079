#pragma once
// The element records of three strategic tables: the kinds of base building
// ("Game/Configs/Strategic/Buildings/Building.txt"), the research topics
// ("Research/Technology.txt") and the story meetings
// ("Events/Meeting.txt"). A field "ListOfPrerequisity" names story entities:
// by their names in a building and a meeting, as records in a technology.
//
// Members are declared in memory order with the value a fresh record holds,
// which a field missing from a file keeps; numbers the tables leave open
// start at 0. Serialize lists the fields in file order, which differs from
// the memory order: an entry that comes after the last field in file order
// ends the record. Members marked "not in the file" are never read or
// written; those filled "by the link passes" join a building or technology
// to the story entity of its name once the whole database is read.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

struct SubBuilding {
    int id = 0;
    tvk::CString name;     // also the name of its story entity
    bool isinner = false;  // stands inside the base
    int maxbuilds = 0;
    int humanallow = 0;  // personnel places in a built building
    bool isallowedforsoldier = false;
    bool isallowedforscientist = false;
    bool isallowedfortechnician = false;
    int startquantity = 0;         // buildings of this kind at the start of the game
    int displaymask = 0;           // the strategic windows that list the building
    tvk::CString upgradebuilding;  // name of the building this one upgrades; empty for none
    tvk::CString g_modelid;        // after a load never empty for sizes 1 to 4 (a default model)
    tvk::CString g_modelbusyid;
    tvk::CString g_peoplemarkid;
    tvk::CString s_workid;  // sound played while the building works
    tvk::CString type;      // "cupola", "construction" and "slot" are treated apart by the table
    bool isdestroyable = false;
    std::vector<tvk::CString> ListOfPrerequisity;  // story entities by name
    std::vector<int> prerequisiteEntityIndices;    // not in the file: by the link passes
    tvk::CMLString description;                    // not in the file: by the link passes
    int workSoundId = 0;                           // not in the file: the sound instance of s_workid, 0 for none
    float buildingtime = 0.0f;
    int size = 0;                  // cells per side
    tvk::CMLString localizedName;  // not in the file: by the link passes
    tvk::CString g_iconid;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Gives an empty g_modelid the default model of the size, and loads the
    // work sound when the main window's sound engine is started (else
    // workSoundId is 0).
    void OnLoaded(int objectFlags);
    // Releases the work sound while the sound engine is started; the building
    // table calls it for every building when it goes.
    void ReleaseWorkSound() const;
};

// A prerequisite of a technology: a story entity and its share in making
// the technology visible.
struct SubPrerequisity {
    tvk::CString entityStringId;  // the story entity by name
    int entityIndex = -1;         // not in the file: in the Entity table, by the link passes
    float isvisible = 0.5f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

struct SubTechnology {
    int id = 0;              // also the number in the keys of the description texts
    bool isonstart = false;  // known at the start of the game
    std::vector<SubPrerequisity> ListOfPrerequisity;
    tvk::CString name;  // also the name of its story entity
    float timetodevelop = 0.0f;
    int originIndex = 0;                 // in the TechnologyOrigin table
    tvk::CMLString localizedName;        // not in the file: by the link passes
    tvk::CMLString descriptionUnknown;   // not in the file: "%03d::description_unknown" in section "Technology"
    tvk::CMLString descriptionFinished;  // not in the file: "%03d::description_finished" likewise

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the two description texts from the id.
    void OnLoaded(int objectFlags);

    // The displayed name: the one the story gave this technology (the
    // entity manager's renamed technology), else localizedName, also while
    // no entity manager exists.
    const tvk::CMLString& GetName() const;
    const tvk::CMLString& GetDescriptionUnknownText() const { return descriptionUnknown; }
    // timetodevelop is in game days.
    float GetTimeToDevelopDays() const { return timetodevelop; }
    float GetTimeToDevelopMinutes() const { return timetodevelop * 1440.0f; }
    float GetTimeToDevelopSeconds() const { return timetodevelop * 86400.0f; }
    void SetNameText(const tvk::CMLString& text) { localizedName.Copy(text); }
};

struct SubMeeting {
    int id = 0;
    tvk::CString script;
    tvk::CString name;                             // the strategic game finds and starts the meeting by it
    std::vector<tvk::CString> ListOfPrerequisity;  // story entities by name, all active for the meeting to count
    std::vector<int> ListOfMeetingItem;            // in the MeetingItem table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
