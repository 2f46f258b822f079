#pragma once
// CMeetingManager: the scripted meetings of the campaign (the meeting table,
// "Game/Configs/Strategic/Events/Meeting.txt"). It decides when a meeting
// may start, queues the ones that cannot start yet, remembers which were
// played, runs a meeting as the script coroutine of the Lua function named
// like the meeting (sleep group "Meeting"), and restores the message
// panels when it ends. The items themselves play in the message list's
// dialog slots (MsgDialog.h), driven by the meeting's script.
//
// Saved as the record "CMeetingManager": "infos" (records "SInfo") and
// "meetingsToPlay", both emptied before they are read, "meetingRunning",
// "meetingName" and "states", the eleven dialog states as one fixed array
// (a longer one reads eleven and fails with -9). Main thread only.
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "StratGameLib/messages/MsgTypes.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}
namespace lua_utils::internal {
class coroutine;
}
struct SubMeeting;

class CMeetingManager {
public:
    // The sleep group of the scripts a meeting item runs (MsgDialog's too).
    static constexpr const char* kItemGroup = "MeetingItem";

    // One meeting that started: its name, the played mark and the game time
    // (seconds) of its start.
    struct SInfo {
        std::string name;
        bool played = true;
        int time = 0;

        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    };

    // Listens to the story entity manager's activations (when one exists):
    // each runs TriggerMeetings.
    CMeetingManager();
    CMeetingManager(const CMeetingManager&) = delete;
    CMeetingManager& operator=(const CMeetingManager&) = delete;

    // The design calls this IsMeetingActive.
    bool IsMeetingRunning() const { return meetingRunning; }
    bool IsSkipping() const { return skipping; }
    // The played mark of the first info named `name`; false when none.
    bool WasPlayed(const char* name) const;
    // The record lists prerequisites and every one is an active story
    // entity (with `checkResources`, whose resource requirements are met).
    static bool PrerequisitesMet(const SubMeeting& meeting, bool checkResources);
    // The oldest queued meeting is in the table, has items, and its first
    // item's window type fits the management window shown: below 6 on the
    // globe, above 5 in the diplomacy window.
    bool CanStartQueued() const;
    // Starts meeting `name` now when nothing plays and it may start, else
    // queues it (0). During a new game (-1) nothing happens; a played
    // meeting is not played again without `replay`.
    int PlayMeeting(const char* name, bool replay);
    void StartMeeting(const char* name);
    // Sets the panels back and lifts the music; nothing unless a meeting runs.
    void StopMeeting();
    // Every unplayed meeting whose prerequisites are met is played or queued, in table order.
    void TriggerMeetings();
    // Once per frame: starts the oldest queued meeting when it may start and
    // no dialog slot plays; a queued name the table lacks is dropped.
    void Update();
    // Ends the shown meeting item at once.
    void SkipMeetingItem();
    // Ends the whole meeting.
    void SkipMeeting();
    // Stops the meeting when its coroutine ends (the sleep manager's
    // `finished`); the script start calls it on every new runtime.
    void RegisterCoroutineEndHandler();
    // Forgets the played meetings (a new game).
    void NewGame() { infos.clear(); }

    const std::string& GetMeetingName() const { return meetingName; }
    const std::vector<std::string>& GetMeetingsToPlay() const { return meetingsToPlay; }
    const std::vector<SInfo>& GetInfos() const { return infos; }

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    // Flags the message list keeps (MsgDialog.cpp, AdvisorSpeech.cpp): a
    // skip ended the shown item, and a speech paused the game.
    bool skipped = false;
    bool pausedByItem = false;

private:
    void OnCoroutineEnd(const lua_utils::internal::coroutine& ended);
    // Resumes the items' coroutines and wakes the meeting's.
    static void WakeScripts();

    bool skipping = false;
    bool meetingRunning = false;
    std::string meetingName;
    std::vector<std::string> meetingsToPlay;
    int states[mdtLast];  // the slots' states when the meeting started; all closed at first
    std::vector<SInfo> infos;
    boost::signals2::scoped_connection activations;
};
