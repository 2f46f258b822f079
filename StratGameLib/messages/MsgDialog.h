#pragma once
// CMsgDialog: one of the message list's eleven dialog slots, the shared
// state between the model, the scripts and the panel that shows it.
//
// The model and the scripts raise requests in the slot (open, close, a
// text, a go-to button, a sound, a video model, a speech offered by the
// Show button) and set `changed`; the panel polls the slot every frame,
// carries out what is flagged and calls ClearChanges. A meeting item plays
// as a script coroutine under the sleep manager's group "MeetingItem":
// "PlayCharacterMeetingItem" (slot, stopIdleOnEnd), "PlayNonCharacter-
// MeetingItem" (slot) or "PlayIdle" (slot); the script calls back
// OnScriptStart, PlayTalkVideo, GetSoundLenghtInMs, PlayIdleVideo or
// StopVideo and OnScriptEnd. Only one character item plays at a time over
// all slots; others wait in their slot's `plays`. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/messages/MsgTypes.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "tvk/strings/MLString.h"

namespace jrx {
class CBasicModel;
class CMDSArchive;
}  // namespace jrx

// A meeting item waiting to play in a slot (or offered by its Show button).
// Saved as a record tagged "CMsgDialog" like the slot: "meetingItemName",
// "returnToOldStateAtEnd", "stopIdleOnEnd", "pt" (record "GeoPoint"),
// "(int&)gb".
struct CMsgDialogPlay {
    std::string meetingItemName;
    EGoToButton gb = gbNone;
    CGeoPoint pt;
    bool returnToOldStateAtEnd = false;
    bool stopIdleOnEnd = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class CMsgDialog {
public:
    // The sound handle that names no sound.
    static constexpr int kNoSound = -1;
    // What GetSoundLenghtInMs answers while the list holds speeches.
    static constexpr unsigned kHeldSpeechMs = 1000000;

    CMsgDialog() = default;
    // Ends a playing item first (OnScriptEnd).
    ~CMsgDialog();
    CMsgDialog(const CMsgDialog&) = delete;
    CMsgDialog& operator=(const CMsgDialog&) = delete;

    // Requests of the model.
    void SetState(EMsgDialogState state);
    // gbEvent without a point changes nothing; a null point keeps goTherePoint.
    void SetButton(EGoToButton goTo, const CGeoPoint* point);
    // The design calls this ShowText.
    void SetText(const tvk::CMLString& text);
    // Starts `item` here (gbEvent needs a point). While some slot plays a
    // character item it is queued instead (QueuePlay).
    void Play(const SubMeetingitem& item, EGoToButton goTo, bool returnToOldState, bool stopIdle,
              const CGeoPoint* point);
    // Opens the slot on the character's idle loop of meeting item `name`;
    // nothing while an item plays or for an unknown name.
    void PlayIdle(const char* name);
    // Appends `play` unless the same item plays here or already waits here.
    void QueuePlay(const CMsgDialogPlay& play);
    // Offers `item` through the Show button.
    void SetDelayedPlay(const SubMeetingitem& item, EGoToButton goTo, bool returnToOldState, bool stopIdle,
                        const CGeoPoint* point);
    // Plays the offered item (the Show button was pressed); nothing when its name is unknown.
    // The design calls this Acknowledge.
    void PlayDelayed();
    // Starts the first queued item once no slot plays anything.
    void ProcessPlays();

    // Operations of the scripts.
    void OnScriptStart();
    void OnScriptEnd();
    void PlayIdleVideo();
    void PlayTalkVideo();
    void StopVideo();
    // soundLength in milliseconds; kHeldSpeechMs while the list holds speeches.
    unsigned GetSoundLenghtInMs() const;
    bool IsSelectActive() const { return guiSelect; }
    bool IsNewStateActive() const { return guiNewState; }
    // The design calls this GetRequestedState.
    EMsgDialogState GetState() const { return guiState; }

    // The window side.
    // The design calls this ClearHooks.
    void ClearChanges();
    // The panel's real layout; raises no flag.
    // The design calls this SetPanelState.
    void ReportState(EMsgDialogState state) { guiState = state; }

    int GetIndex() const { return index; }
    bool IsChanged() const { return changed; }
    bool IsNewText() const { return guiNewText; }
    const tvk::CMLString& GetText() const { return guiText; }
    bool IsNewButton() const { return guiNewButton; }
    EGoToButton GetButton() const { return guiButton; }
    const CGeoPoint& GetGoTherePoint() const { return goTherePoint; }
    bool IsPlaySound() const { return guiPlaySound; }
    int GetGuiSoundId() const { return guiSoundId; }
    bool IsPlayVideo() const { return guiPlayVideo; }
    bool IsStopVideo() const { return guiStopVideo; }
    jrx::CBasicModel* GetVideoModel() const { return videoModel; }
    const tvk::CMLString& GetName() const { return name; }
    const tvk::CMLString& GetTitle() const { return title; }
    bool IsPlaying() const { return playingActive; }
    // Playing a character item.
    bool IsPlayingCharacter() const { return playingActive && item.ischaracter; }
    const SubMeetingitem& GetItem() const { return item; }
    const std::vector<CMsgDialogPlay>& GetPlays() const { return plays; }
    const CMsgDialogPlay& GetDelayedPlay() const { return delayedPlay; }

    // The record "CMsgDialog": "plays" (records "CMsgDialog" of
    // CMsgDialogPlay, emptied before they are read), the panel's flags and
    // requests, "goTherePoint" and "delayedPlay" as record fields, the item's
    // state. After a load, also a failed one, the slot plays nothing
    // (ResetPlayback), both sound handles are kNoSound (handles do not
    // survive a load) and a state outside EMsgDialogState is closed.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    // Not playing, no pending sound or video request, no video model.
    void ResetPlayback();

private:
    friend class CMsgList;

    // Copies `source`, remembers state, button and point for the end.
    void Begin(const SubMeetingitem& source);
    void StartScript(const char* function, bool withStopIdle, bool stopIdle);
    void ReleaseMedia();
    // What a load leaves (see Serialize).
    void TakeLoadedState();

    int index = 0;
    std::vector<CMsgDialogPlay> plays;
    bool changed = false;
    bool guiSelect = false;
    bool guiNewState = false;
    EMsgDialogState guiState = mdsClosed;
    bool guiNewText = false;
    tvk::CMLString guiText;
    bool guiNewButton = false;
    EGoToButton guiButton = gbDiplomacy;
    CGeoPoint goTherePoint;
    CMsgDialogPlay delayedPlay;
    bool guiPlaySound = false;
    int guiSoundId = kNoSound;
    bool guiPlayVideo = false;
    bool guiVideoLoop = false;
    std::string guiVideoName;
    jrx::CBasicModel* videoModel = nullptr;
    bool guiStopVideo = false;
    bool playingActive = false;
    bool returnToOldStateAtEnd = false;
    EMsgDialogState oldState = mdsOpen;
    EGoToButton oldButton = gbDiplomacy;
    CGeoPoint oldPoint;
    SubMeetingitem item;
    std::string idleVideo;
    std::string speechVideo;
    jrx::CBasicModel* idleModel = nullptr;
    jrx::CBasicModel* talkModel = nullptr;
    tvk::CMLString name;
    tvk::CMLString title;
    int soundId = kNoSound;
    int soundLength = 0;
};
