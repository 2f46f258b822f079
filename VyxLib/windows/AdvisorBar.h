#pragma once
// CAdvisorBar: the advisor information bar of a strategic window. A
// character of the expedition, shown by a video portrait with a name and a
// text, speaks the messages the window has queued (meeting items of the game
// database: speaker, speech sound, text). The window switches messages on
// and off with the game situation; the bar decides when to speak: the first
// message comes 3 to 7 s after the window is shown, the most urgent eligible
// one is chosen, its speech and talking video play while the music is
// lowered to a fifth, and its urgency falls after each time it was spoken (priority 3
// waits 10 to 19 s, 2 waits 45 to 104 s, 1 waits 240 to 419 s; the waits are
// drawn from the game database's shared generator). Between messages the
// speaker's silent idle video plays. A click on the video cuts the speech
// short and silences the bar until the window is shown again.
//
// A window file without "ControlBossInfo" has no bar: then every operation
// but the queue's does nothing. Without a sound engine the messages still
// show their text and count as spoken at once. Main thread only.
#include <cstdint>
#include <functional>
#include <list>

#include "tvk/strings/String.h"

class CGUIControl;
class CGUIListBox;
class CGUIWnd;
class CNewSoundEngine;
namespace jrx {
class CBasicModel;
}

// One queued message.
struct SAdvisorMessage {
    tvk::CString name;          // the meeting item's name, compared exactly
    int32_t priority = 0;       // current priority; 0 is switched off
    int32_t basePriority = 0;   // the priority given at registration
    int32_t lastShown = 0;      // application time it was last spoken
    int32_t delay = 0;          // extra milliseconds to wait after a switch-on
};

class CAdvisorBar {
public:
    // `speech` while no speech is loaded; the speech source before Bind
    // made one.
    static constexpr int kNoSpeech = -1;
    static constexpr int kNoSource = -1;
    // Milliseconds between two calls of the window's idle hook.
    static constexpr int32_t kIdlePeriodMs = 5000;

    // The bar of `window`, whose controls Bind finds.
    explicit CAdvisorBar(CGUIWnd& window) : window(window) {}
    // Stops and releases a playing speech, releases the speech source and
    // clears the video.
    ~CAdvisorBar();
    CAdvisorBar(const CAdvisorBar&) = delete;
    CAdvisorBar& operator=(const CAdvisorBar&) = delete;

    // After the window file is loaded: the controls, an empty text list, the
    // video drawn untinted and fitted, and the speech source (speech group,
    // the options' speech volume) when a sound engine exists.
    void Bind();
    bool Exists() const { return bossInfo != nullptr; }

    // ---- The queue ----
    // Finds or appends the message; its base priority becomes `priority`,
    // its priority too unless `startOff`. Answers `priority`.
    int32_t AddMessage(const char* name, int32_t priority, bool startOff);
    // Switching on a message that is off gives it its base priority and
    // `delay` (a message already on keeps its delay); switching off sets
    // priority 0 and takes the message's text off the bar (at the end of
    // its speech when it is being spoken). Null for a name not in the queue.
    SAdvisorMessage* SetMessageActive(const char* name, bool on, int32_t delay);
    SAdvisorMessage* FindMessage(const char* name);
    const std::list<SAdvisorMessage>& GetMessages() const { return messages; }

    // ---- Showing and speaking ----
    // With `show` false: stops a playing speech (bringing the music back),
    // or when none plays hides the bar. With `show` true: the named meeting
    // item (or, with no name and no speaker yet, the first queued message's)
    // chooses the speaker, whose unit in the barracks shows its idle video
    // when `silent`, else its talking video while the item's speech plays
    // and its text shows; a speaker missing from the barracks shows nothing,
    // and so does a bar with neither a speaker nor a speech.
    void Show(bool show, const char* messageName, bool silent);
    // One frame at application time `now`; `onIdle` is called every
    // kIdlePeriodMs.
    void Update(int32_t now, const std::function<void(int32_t)>& onIdle);
    // The player clicked the video: a speech being spoken is cut on the next
    // update and no message starts until the window is shown again.
    void OnVideoClicked();

    // ---- The window's life ----
    // The clock starts again (the next update draws the first wait) and
    // the bar is hidden.
    void Reset();
    // The window was hidden: the bar stops and is reset at the next show or
    // update.
    void Deactivate();
    bool IsDeactivated() const { return deactivated; }
    // The window was shown: messages may start again.
    void Unsuppress() { suppressed = false; }

    // ---- What the windows and the tests read ----
    int GetSpeechSource() const { return speechSource; }
    int GetSpeech() const { return speech; }
    bool IsSuppressed() const { return suppressed; }
    const SAdvisorMessage* GetCurrentMessage() const { return currentMessage; }
    // Earliest application time of a message of priority 3, 2 and 1.
    int32_t GetNextTime(int32_t priority) const;
    CGUIControl* GetVideoControl() const { return bossVideo; }
    CGUIControl* GetBarControl() const { return bossInfo; }

private:
    CNewSoundEngine* SoundEngine() const;
    void StopSpeech();
    // Empties the text list.
    void ClearText();
    // The game window manager lowers the music to a fifth and brings it
    // back; only a volume this bar lowered is brought back, so a speech a
    // window started itself does not put back a stale volume.
    void DuckMusic();
    void RestoreMusic();
    // The model shown by the video control, null when none.
    jrx::CBasicModel* ShownModel() const;
    // The control shows `model` (shared with its unit) with its videos
    // running; looping off for the idle video.
    void ShowVideo(jrx::CBasicModel* model, bool idle);
    void ClearVideo();
    bool VideosStopped() const;
    // Lowers the spoken message's priority and draws the next waits.
    void AfterSpeech(int32_t now);
    // The message to speak at `now`, null when none is eligible.
    SAdvisorMessage* ChooseMessage(int32_t now);
    bool IsEligible(const SAdvisorMessage& message, int32_t now) const;

    CGUIWnd& window;
    bool deactivated = false;
    int32_t clock = 0;
    SAdvisorMessage* currentMessage = nullptr;
    int speech = kNoSpeech;
    tvk::CString speakerId;
    // The message whose text the list shows; empty when it shows none.
    tvk::CString textOf;
    bool skipRequested = false;
    int32_t nextTime3 = 0, nextTime2 = 0, nextTime1 = 0;
    std::list<SAdvisorMessage> messages;
    int speechSource = kNoSource;
    bool suppressed = false;
    bool musicDucked = false;
    CGUIControl* bossInfo = nullptr;
    CGUIControl* bossVideo = nullptr;
    CGUIControl* videoTitle = nullptr;
    CGUIListBox* bossText = nullptr;
};
