#pragma once
// CMsgList: the strategic game's message queue and its eleven dialog slots
// (MsgDialog.h). Senders append messages (StratMessages.h); the clock
// drains the queue after every tick it runs (ProcessList), and the frame
// update lets each slot start its next queued speech (ProcessDialogs)
// unless a meeting runs. Slot use: 0 only scripts; 1 to 5 the globe
// window's panels (default go-to buttons overview, research, manufacture,
// people, base); 6 to 10 the diplomacy window's race panels of the sides
// servants, skarnians, veskaran, vorekan rebels and vorekan expedition.
// The queue is not saved (the strategic root empties it after a load); the
// slots and the requested window change are (record "CMsgList": "md", the
// eleven slots as a fixed array of records, each read in place, then
// "goToActive", "(int&)goToDest"). Main thread only.
#include <deque>
#include <memory>

#include "StratGameLib/messages/Msg.h"
#include "StratGameLib/messages/MsgDialog.h"

class CMsgList {
public:
    CMsgList();
    virtual ~CMsgList();
    CMsgList(const CMsgList&) = delete;
    CMsgList& operator=(const CMsgList&) = delete;

    // The queue owns `msg` from now on; null is ignored.
    void PushBack(CMsg* msg);
    // Removes the first message and hands it to the caller; null when empty.
    CMsg* PopFront();
    void Clear();
    // Processes and deletes the queued messages in arrival order, also the
    // ones their processing queues.
    void ProcessList();
    // The message being processed, or null.
    CMsg* GetCurrent() const { return current; }
    bool IsEmpty() const { return queue.empty(); }

    // The slot `slot`; slots outside 0 to 10 give slot 0.
    CMsgDialog& GetDialog(int slot);
    // The slot that plays `item` (its derived window kind); null outside the slots.
    CMsgDialog* GetItemDialog(const SubMeetingitem& item);
    // The race panel slot of `side`; null for a side without one.
    // The design calls this GetFractionDialog.
    CMsgDialog* GetSideDialog(int side);
    // Plays meeting item `name` in its slot without go-to button; nothing
    // for an unknown name.
    void PlayMeetingItem(const char* name, bool returnToOldState, bool stopIdle);
    void PlayNamedItem(const char* name, EGoToButton goTo, bool returnToOldState, bool stopIdle,
                       const CGeoPoint* point);
    // The item's sound length in milliseconds plus 600; 0 for an unknown name.
    int GetPlayLength(const char* name) const;
    // Set the state of the item's slot: open (and its idle loop), closed or
    // partially open; nothing for an unknown name.
    void Open(const char* name);
    void Close(const char* name);
    void PartialOpen(const char* name);
    // Asks the globe window to switch to the management window state `state`.
    void GoTo(int state);
    // The design calls this HasWindowRequest.
    bool IsGoToActive() const { return goToActive; }
    // The design calls this GetRequestedWindow.
    int GetGoToDest() const { return goToDest; }
    // The design calls this ClearWindowRequest.
    void ClearGoTo() { goToActive = false; }
    // The meeting manager's wake-up state (a skip is being processed).
    bool InsideMeetingWakeup() const;
    // Turns the globe to slot 0 of territory `territoryName`.
    void Center(const char* territoryName);
    // Some slot plays an item (with `characterOnly`, a character's item).
    // The design calls this HasActiveDialog (without characterOnly).
    bool IsAnyDialogPlaying(bool characterOnly) const;
    // Some slot holds a queued item: the speech it queued behind has
    // ended or a meeting holds it, and it starts once nothing plays.
    bool IsAnyPlayWaiting() const;
    // Once per frame: each slot starts its next queued item, unless a meeting runs.
    void ProcessDialogs();

    // Developers' switch: scripts wait kHeldSpeechMs for every speech.
    bool holdSpeech = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

private:
    // The slot of the meeting item `name`, null for an unknown name.
    CMsgDialog* FindItemDialog(const char* name, const SubMeetingitem** item = nullptr);

    std::deque<std::unique_ptr<CMsg>> queue;
    CMsg* current = nullptr;
    CMsgDialog md[mdtLast];
    bool goToActive = false;
    int goToDest = 0;
};
