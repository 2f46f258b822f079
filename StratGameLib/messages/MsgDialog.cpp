/*
 * Runs one dialog slot: requests come in as direct plays, queued plays or a delayed offer, and all
 * of them end in Play. Play opens the panel and starts a Lua coroutine that is given the slot's
 * index. OnScriptStart loads the media and OnScriptEnd releases it and puts the panel back;
 * playingActive marks the time between the two. The panel is told of changes through the gui
 * fields, each request having its own flag besides the common `changed`, until ClearChanges resets
 * them.
 */
#include "StratGameLib/messages/MsgDialog.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "lua_utils/coroutine.h"
#include "lua_utils/sleep_manager.h"

namespace {

// Situations of a character's videos: idle (a random variant) and speech (variant 1).
constexpr int kIdleSituation = 1;
constexpr int kSpeechSituation = 2;
constexpr int kRandomVariant = -1;

// Plays are stored by item name and looked up again here when they are due, so a queued or loaded
// play holds no pointer into the table.
const SubMeetingitem* FindItem(const std::string& name)
{
    const CMeetingItemList* items = GetMeetingItemList();
    return items ? items->Find(name.c_str()) : nullptr;
}

}  // namespace

int CMsgDialogPlay::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "CMsgDialog", fieldName, groupMask, jrx::MDSField("meetingItemName", meetingItemName),
        jrx::MDSField("returnToOldStateAtEnd", returnToOldStateAtEnd), jrx::MDSField("stopIdleOnEnd", stopIdleOnEnd),
        jrx::MDSRecordField("pt", pt), jrx::MDSAsIntField("(int&)gb", gb));
}

CMsgDialog::~CMsgDialog()
{
    // A slot destroyed in mid-speech still has a sound and perhaps a model to give back.
    if (playingActive) OnScriptEnd();
}

void CMsgDialog::SetState(EMsgDialogState state)
{
    guiState = state;
    changed = true;
    guiNewState = true;
}

void CMsgDialog::SetButton(EGoToButton goTo, const CGeoPoint* point)
{
    // Refused before anything is written, so the former button and point stay as they were.
    if (goTo == gbEvent && !point) return;
    guiButton = goTo;
    if (point) goTherePoint = *point;
    changed = true;
    guiNewButton = true;
}

void CMsgDialog::SetText(const tvk::CMLString& text)
{
    guiText.Copy(text);
    changed = true;
    guiNewText = true;
}

// Must run before SetState and SetButton: it records what the panel showed, and afterwards it
// would record the new open state as the old one. It also replaces `item`, which ReleaseMedia
// reads to decide who owns the talk model, so callers first make sure this slot is not playing.
void CMsgDialog::Begin(const SubMeetingitem& source)
{
    item = source;
    oldState = guiState;
    oldButton = guiButton;
    oldPoint = goTherePoint;
}

void CMsgDialog::StartScript(const char* function, bool withStopIdle, bool stopIdle)
{
    // Without a Lua state there is no sleep manager to run the coroutine, and the call does
    // nothing.
    lua_utils::sleep_manager* sleeper = lua_utils::get_state() ? lua_utils::g_sleep_manager() : nullptr;
    if (!sleeper) return;
    lua_utils::internal::coroutine coroutine(function);
    lua_utils::param_vec arguments{static_cast<double>(index)};
    // The second argument is passed only to functions that take it: PlayCharacterMeetingItem gets
    // the index and the flag, the other two just the index.
    if (withStopIdle) arguments.emplace_back(stopIdle);
    sleeper->run(coroutine, arguments, nullptr, CMeetingManager::kItemGroup);
}

void CMsgDialog::Play(const SubMeetingitem& source, EGoToButton goTo, bool returnToOldState, bool stopIdle,
                      const CGeoPoint* point)
{
    if (goTo == gbEvent && !point) return;
    const CMsgList* list = GMsgList();
    // Checked before Begin, so a request that has to wait leaves the slot's present item and saved
    // state untouched.
    if (list && list->IsAnyDialogPlaying(true)) {
        QueuePlay(CMsgDialogPlay{source.name.CStr(), goTo, point ? *point : CGeoPoint(), returnToOldState, stopIdle});
        return;
    }
    Begin(source);
    returnToOldStateAtEnd = returnToOldState;
    SetState(mdsOpen);
    SetText(item.GetText());
    SetButton(goTo, point);
    if (item.ischaracter)
        StartScript("PlayCharacterMeetingItem", true, stopIdle);
    else
        StartScript("PlayNonCharacterMeetingItem", false, false);
}

void CMsgDialog::PlayIdle(const char* itemName)
{
    // An idle request never interrupts a speech; a playing slot is treated like an unknown item.
    const SubMeetingitem* source = playingActive || !itemName ? nullptr : FindItem(itemName);
    if (!source) return;
    Begin(*source);
    SetState(mdsOpen);
    SetText(tvk::CMLString());
    SetButton(gbNone, nullptr);
    if (item.ischaracter) StartScript("PlayIdle", false, false);
}

// Duplicates are judged by item name alone: if "A" is playing here or waiting, a second "A" is
// dropped even when its button or point differs, and the first request's values stand.
void CMsgDialog::QueuePlay(const CMsgDialogPlay& play)
{
    if (playingActive && play.meetingItemName == item.name.CStr()) return;
    for (const CMsgDialogPlay& queued : plays)
        if (queued.meetingItemName == play.meetingItemName) return;
    plays.push_back(play);
}

void CMsgDialog::SetDelayedPlay(const SubMeetingitem& source, EGoToButton goTo, bool returnToOldState, bool stopIdle,
                                const CGeoPoint* point)
{
    changed = true;
    guiSelect = true;
    // There is room for one offer only, so a newer one replaces an older one that was not played.
    delayedPlay = CMsgDialogPlay{source.name.CStr(), goTo, point ? *point : CGeoPoint(), returnToOldState, stopIdle};
}

void CMsgDialog::PlayDelayed()
{
    // A copy: Play may queue into this slot while it reads the record.
    const CMsgDialogPlay play = delayedPlay;
    if (const SubMeetingitem* source = FindItem(play.meetingItemName))
        Play(*source, play.gb, play.returnToOldStateAtEnd, play.stopIdleOnEnd, &play.pt);
}

void CMsgDialog::ProcessPlays()
{
    const CMsgList* list = GMsgList();
    if (plays.empty() || !list || list->IsAnyDialogPlaying(false)) return;
    // Copied and removed before Play. If Play has to queue the item again, QueuePlay would reject
    // it as a duplicate were the entry still there. Removal first also means that a name the table
    // lacks is dropped and does not block those behind it.
    const CMsgDialogPlay play = plays.front();
    plays.erase(plays.begin());
    if (const SubMeetingitem* source = FindItem(play.meetingItemName))
        Play(*source, play.gb, play.returnToOldStateAtEnd, play.stopIdleOnEnd, &play.pt);
}

void CMsgDialog::OnScriptStart()
{
    // Set before any loading, so the destructor cleans up from here on.
    playingActive = true;
    IDialogMedia& media = GDialogMedia();
    if (item.s_soundid.GetLength() != 0) {
        soundId = media.LoadSound(item.s_soundid.CStr());
        soundLength = media.GetSoundLength(soundId);
    }
    // Cleared first, so an item without a character, or one whose unit is not found, does not show
    // the previous speaker's name.
    name = tvk::CMLString();
    title = tvk::CMLString();
    if (!item.ischaracter) {
        talkModel = media.LoadModel(item.v_videoid.CStr());
        return;
    }
    const CBarracks* barracks = GBarracks();
    const CVYXUnit* unit = barracks ? barracks->Get(item.characterid.CStr()) : nullptr;
    if (!unit) return;
    // Both models are borrowed from the unit and must not be released by the slot.
    idleModel = unit->GetSituationVideoById(kIdleSituation, kRandomVariant);
    talkModel = unit->GetSituationVideoById(kSpeechSituation, 1);
    if (const SubCharacter* character = unit->GetCharacterTemplate()) {
        name.Copy(character->texts[kCharacterNameText]);
        title.Copy(character->texts[kCharacterTitleText]);
    }
}

void CMsgDialog::ReleaseMedia()
{
    IDialogMedia& media = GDialogMedia();
    // An item without a sound, or one whose sound failed to load, has no valid handle and skips
    // both calls.
    if (media.IsValidSound(soundId)) {
        if (media.IsSoundPlaying(soundId)) media.StopSound(soundId);
        media.ReleaseSound(soundId);
    }
    // Character models belong to the unit; an item's own video model is ours.
    if (!item.ischaracter && talkModel) {
        // videoModel may be a second pointer to the same model, and it would dangle once the
        // reference is dropped.
        if (videoModel == talkModel) videoModel = nullptr;
        media.ReleaseModel(talkModel);
        talkModel = nullptr;
    }
    soundId = kNoSound;
    // The panel's copy of the released handle and the talk video's looping
    // end with them: a later play through the panel must not reach a handle
    // the engine may have given to another sound, and the idle video plays
    // as it did before any speech.
    guiSoundId = kNoSound;
    guiVideoLoop = false;
}

void CMsgDialog::OnScriptEnd()
{
    // Needs `item` as Begin left it, so it comes before anything that could start another play.
    ReleaseMedia();
    playingActive = false;
    if (returnToOldStateAtEnd) {
        SetState(oldState);
        // Written directly, because SetButton would refuse or ignore nothing useful here: the
        // saved button and point belong together and are restored as a pair. SetState has already
        // set `changed`.
        guiButton = oldButton;
        goTherePoint = oldPoint;
        guiNewButton = true;
    }
    CMeetingManager* meetings = GMeetingManager();
    // During a meeting both marks are left alone, since they concern the meeting as a whole;
    // StopMeeting clears them.
    if (!meetings || meetings->IsMeetingRunning()) return;
    if (meetings->skipped) {
        meetings->skipped = false;
        CStratGame* game = GStratGame();
        // Only a pause made by a speech is lifted: with `skipped` set but pausedByItem clear, the
        // game stays as it is.
        if (meetings->pausedByItem && game) game->UnPause();
    }
    meetings->pausedByItem = false;
}

void CMsgDialog::PlayIdleVideo()
{
    changed = true;
    guiPlayVideo = true;
    guiVideoName = idleVideo;
    videoModel = idleModel;
}

void CMsgDialog::PlayTalkVideo()
{
    changed = true;
    guiPlayVideo = true;
    // Stays set beyond ClearChanges, because it describes the video and is not a one-time request;
    // ReleaseMedia and ResetPlayback clear it.
    guiVideoLoop = true;
    guiVideoName = speechVideo;
    guiPlaySound = true;
    guiSoundId = soundId;
    videoModel = talkModel;
}

void CMsgDialog::StopVideo()
{
    changed = true;
    guiStopVideo = true;
}

unsigned CMsgDialog::GetSoundLenghtInMs() const
{
    const CMsgList* list = GMsgList();
    if (list && list->holdSpeech) return kHeldSpeechMs;
    // A negative length would turn into a huge unsigned wait, so -1 gives 0 while 2500 gives 2500.
    return soundLength > 0 ? static_cast<unsigned>(soundLength) : 0u;
}

// Resets the requests but not their values: state, text, button and point remain for later reads
// and for Begin to save.
void CMsgDialog::ClearChanges()
{
    changed = false;
    guiSelect = false;
    guiNewState = false;
    guiNewText = false;
    guiNewButton = false;
    guiPlaySound = false;
    guiPlayVideo = false;
    guiStopVideo = false;
}

int CMsgDialog::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // The item and the model pointers are not part of the record, so a loaded slot cannot carry on
    // a speech that was under way.
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "CMsgDialog", fieldName, groupMask, jrx::MDSField("plays", plays, true),
        jrx::MDSField("changed", changed), jrx::MDSField("guiSelect", guiSelect),
        jrx::MDSField("guiNewState", guiNewState), jrx::MDSField("guiState", guiState),
        jrx::MDSField("guiNewText", guiNewText), jrx::MDSField("guiText", guiText),
        jrx::MDSField("guiNewButton", guiNewButton), jrx::MDSField("guiButton", guiButton),
        jrx::MDSRecordField("goTherePoint", goTherePoint), jrx::MDSField("guiPlaySound", guiPlaySound),
        jrx::MDSField("guiSoundId", guiSoundId), jrx::MDSField("guiPlayVideo", guiPlayVideo),
        jrx::MDSField("guiVideoLoop", guiVideoLoop), jrx::MDSField("guiVideoName", guiVideoName),
        jrx::MDSField("guiStopVideo", guiStopVideo), jrx::MDSRecordField("delayedPlay", delayedPlay),
        jrx::MDSField("playingActive", playingActive), jrx::MDSField("returnToOldStateAtEnd", returnToOldStateAtEnd),
        jrx::MDSField("oldState", oldState), jrx::MDSField("idleVideo", idleVideo),
        jrx::MDSField("speechVideo", speechVideo), jrx::MDSField("soundId", soundId),
        jrx::MDSField("soundLength", soundLength));
    // Not at the OnAfterLoad point, which a failed record never reaches: the
    // game goes on with what was read, and a slot marked playing would end
    // its item with the saved sound handle.
    if (flags & jrx::kMDSLoad) TakeLoadedState();
    return result;
}

void CMsgDialog::TakeLoadedState()
{
    // The queue and the delayed offer are left in place, so plays that were waiting in the save
    // can still run.
    ResetPlayback();
    // Sound handles name instances of the engine that wrote the save;
    // OnScriptEnd would stop and release whatever reuses the number now.
    soundId = kNoSound;
    guiSoundId = kNoSound;
    // The panel knows the three states only.
    const auto known = [](EMsgDialogState state) { return state >= mdsOpen && state <= mdsClosed; };
    if (!known(guiState)) guiState = mdsClosed;
    // Checked as well because OnScriptEnd can hand it to SetState.
    if (!known(oldState)) oldState = mdsClosed;
}

void CMsgDialog::ResetPlayback()
{
    playingActive = false;
    guiPlaySound = false;
    guiPlayVideo = false;
    guiVideoLoop = false;
    guiStopVideo = false;
    // Only the pointer is dropped; no reference is released here.
    videoModel = nullptr;
}
