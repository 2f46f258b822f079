#include "VyxLib/windows/AdvisorBar.h"

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

constexpr uint32_t kSpeechGroup = 4;
// The situations whose videos the speaker shows (variant 1 of each, so that
// no draw of the presentation's generator is taken): silent and talking.
constexpr int kIdleSituation = 1;
constexpr int kSpeechSituation = 2;
constexpr int kVideoVariant = 1;
constexpr const char* kTextRow = "ControlBossText";

// The first wait after a reset, and the waits after a speech of each
// priority: base plus (draw mod spread) seconds.
struct SWait {
    int32_t baseMs;
    int spreadS;
};
constexpr SWait kFirstWait = {3000, 5};
constexpr SWait kWait3 = {10000, 10};
constexpr SWait kWait2 = {45000, 60};
constexpr SWait kWait1 = {240000, 180};

int32_t DrawWait(const SWait& wait)
{
    tvk::CRandomLcg* random = GetPresentationRandom();
    const int draw = random ? static_cast<int>(random->Next()) : 0;
    return static_cast<int32_t>(draw % wait.spreadS) * 1000 + wait.baseMs;
}

CVyxBasicWndManager* Manager() { return CVyxBasicWndManager::Get(); }

float SpeechVolume()
{
    const CGameOptions* options = GetGameOptions();
    return options ? options->speeachVolume : 1.0f;
}

const SubMeetingitem* FindMeetingItem(const char* name)
{
    const CMeetingItemList* items = GetMeetingItemList();
    return items && name ? items->Find(name) : nullptr;
}

}  // namespace

CAdvisorBar::~CAdvisorBar()
{
    if (CNewSoundEngine* engine = SoundEngine()) {
        if (speech != kNoSpeech) {
            engine->StopSound(speech);
            engine->ReleaseSound(speech);
        }
        if (speechSource != kNoSource) engine->ReleaseSource(speechSource);
    }
    ClearVideo();
}

CNewSoundEngine* CAdvisorBar::SoundEngine() const { return window.GetSoundEngine(); }

void CAdvisorBar::Bind()
{
    bossInfo = dynamic_cast<CGUIControl*>(FindControl(&window, "ControlBossInfo"));
    if (!bossInfo) return;
    bossVideo = GetControl(bossInfo, "ControlBossVideo");
    videoTitle = GetControl(bossInfo, "LabelVideoTitle");
    bossText = GetListBox(bossInfo, "ListboxBossText");
    if (bossText) bossText->Clear();
    if (bossVideo) {
        bossVideo->SetModelScaleType(CGUIDrawable::kModelScaleFit);
        // A tinted copy of the video's material would hold a second video
        // that never starts: the picture would stay black.
        bossVideo->SetKeepModelMaterials(true);
    }
    CNewSoundEngine* engine = SoundEngine();
    if (!engine || speechSource != kNoSource) return;
    speechSource = engine->CreateSource(false);
    engine->SetSourceRelative(speechSource, true);
    engine->SetSourceGain(speechSource, SpeechVolume());
    engine->SetSourceGroups(speechSource, kSpeechGroup);
    engine->ApplySource(speechSource, true);
}

// ---- The queue ----

SAdvisorMessage* CAdvisorBar::FindMessage(const char* name)
{
    if (!name) return nullptr;
    for (SAdvisorMessage& message : messages)
        if (message.name == name) return &message;
    return nullptr;
}

int32_t CAdvisorBar::AddMessage(const char* name, int32_t priority, bool startOff)
{
    SAdvisorMessage* message = FindMessage(name);
    if (!message) {
        message = &messages.emplace_back();
        message->name = name ? name : "";
    }
    message->basePriority = priority;
    message->priority = startOff ? 0 : priority;
    return priority;
}

SAdvisorMessage* CAdvisorBar::SetMessageActive(const char* name, bool on, int32_t delay)
{
    SAdvisorMessage* message = FindMessage(name);
    if (!message) return nullptr;
    if (!on) {
        message->priority = 0;
        // The advice of a situation that has passed must not stay standing;
        // a speech still playing takes its text away when it ends.
        if (message != currentMessage && message->name == textOf.CStr()) ClearText();
    } else if (message->priority == 0) {
        message->priority = message->basePriority;
        message->delay = delay;
    }
    return message;
}

// ---- Video ----

jrx::CBasicModel* CAdvisorBar::ShownModel() const
{
    const CGUIModel* holder = bossVideo ? bossVideo->GetModelHolder() : nullptr;
    return holder ? holder->GetModel(0) : nullptr;
}

void CAdvisorBar::ShowVideo(jrx::CBasicModel* model, bool idle)
{
    if (auto* shown = dynamic_cast<jrx::DummyModel*>(ShownModel())) shown->StopTextureAnimations();
    if (model != ShownModel()) {
        // The unit keeps its own reference; the control's is released when
        // the next model replaces this one.
        if (model) model->AddRef();
        bossVideo->SetModel(model, false);
        const float untinted[3] = {1.0f, 1.0f, 1.0f};
        bossVideo->SetModelColor(untinted, false, false);
    }
    auto* video = dynamic_cast<jrx::DummyModel*>(model);
    if (!video) return;
    video->PlayTextureAnimations();
    if (auto* looping = dynamic_cast<jrx::Model*>(model); looping && idle) looping->SetTextureAnimationLoop(0);
}

void CAdvisorBar::ClearVideo()
{
    if (!bossVideo || !ShownModel()) return;
    if (auto* shown = dynamic_cast<jrx::DummyModel*>(ShownModel())) shown->StopTextureAnimations();
    bossVideo->SetModel(nullptr, false);
}

bool CAdvisorBar::VideosStopped() const
{
    const auto* video = dynamic_cast<const jrx::DummyModel*>(ShownModel());
    return !video || !video->IsTextureAnimationPlaying();
}

// ---- Showing and speaking ----

void CAdvisorBar::StopSpeech()
{
    if (CNewSoundEngine* engine = SoundEngine()) {
        engine->StopSound(speech);
        engine->ReleaseSound(speech);
    }
    speech = kNoSpeech;
    skipRequested = false;
    RestoreMusic();
}

void CAdvisorBar::DuckMusic()
{
    CVyxBasicWndManager* manager = Manager();
    if (!manager || musicDucked) return;
    manager->DuckMusic();
    musicDucked = true;
}

void CAdvisorBar::RestoreMusic()
{
    CVyxBasicWndManager* manager = Manager();
    if (!manager || !musicDucked) return;
    manager->RestoreMusic();
    musicDucked = false;
}

void CAdvisorBar::Show(bool show, const char* messageName, bool silent)
{
    if (!bossInfo) return;
    if (speech != kNoSpeech) {
        StopSpeech();
        if (!show) return;
    } else if (!show) {
        ClearVideo();
        bossInfo->Hide();
        return;
    }
    const SubMeetingitem* item = nullptr;
    if (messageName)
        item = FindMeetingItem(messageName);
    else if (speakerId.GetLength() == 0 && !messages.empty())
        item = FindMeetingItem(messages.front().name.CStr());
    if (item) speakerId = item->characterid;
    // Without a speaker and without a speech the bar would be an empty
    // video frame beside an empty text: it stays hidden.
    if (speakerId.GetLength() == 0 && !(item && !silent)) {
        ClearVideo();
        bossInfo->Hide();
        return;
    }

    jrx::CBasicModel* video = nullptr;
    bool tookVideo = false;
    if (speakerId.GetLength() != 0) {
        const CBarracks* barracks = GBarracks();
        const CVYXUnit* speaker = barracks ? barracks->Get(speakerId.CStr()) : nullptr;
        if (!speaker) return;
        video = speaker->GetSituationVideoById(silent ? kIdleSituation : kSpeechSituation, kVideoVariant);
        tookVideo = true;
        if (videoTitle) videoTitle->SetCaption(speaker->GetName(), false);
    }
    if (item && !silent) {
        CNewSoundEngine* engine = SoundEngine();
        // Sound 0 is the engine's silent sound: a speech that ends at once.
        speech = engine ? engine->LoadSound(item->s_soundid.CStr(), false) : 0;
        if (engine) engine->PlaySound(speechSource, speech);
        SetSingleRowText(bossText, kTextRow, item->GetText());
        textOf = messageName ? messageName : "";
    }
    if (tookVideo && bossVideo) ShowVideo(video, silent);
    bossInfo->Show();
}

void CAdvisorBar::OnVideoClicked()
{
    if (speech == kNoSpeech) return;
    skipRequested = true;
    suppressed = true;
}

// ---- The frame ----

int32_t CAdvisorBar::GetNextTime(int32_t priority) const
{
    switch (priority) {
    case 3: return nextTime3;
    case 2: return nextTime2;
    case 1: return nextTime1;
    default: return 0;
    }
}

void CAdvisorBar::ClearText()
{
    if (bossText) bossText->Clear();
    textOf = "";
}

void CAdvisorBar::AfterSpeech(int32_t now)
{
    if (currentMessage) {
        if (currentMessage->priority == 0 && currentMessage->name == textOf.CStr()) ClearText();
        if (currentMessage->priority == 3 || currentMessage->priority == 2) --currentMessage->priority;
        nextTime3 = now + DrawWait(kWait3);
        nextTime2 = now + DrawWait(kWait2);
        nextTime1 = now + DrawWait(kWait1);
    }
    RestoreMusic();
    Show(true, nullptr, true);
    currentMessage = nullptr;
}

bool CAdvisorBar::IsEligible(const SAdvisorMessage& message, int32_t now) const
{
    switch (message.priority) {
    case 3: return now >= nextTime3 + message.delay;
    case 2: return now >= nextTime2 + message.delay;
    case 1: return now >= nextTime1 + message.delay;
    default: return true;
    }
}

SAdvisorMessage* CAdvisorBar::ChooseMessage(int32_t now)
{
    SAdvisorMessage* chosen = nullptr;
    for (SAdvisorMessage& message : messages) {
        if (message.priority == 0 || !IsEligible(message, now)) continue;
        const bool better = !chosen || message.priority > chosen->priority ||
                            (message.priority == chosen->priority && message.lastShown < chosen->lastShown);
        if (better) chosen = &message;
    }
    return chosen;
}

void CAdvisorBar::Update(int32_t now, const std::function<void(int32_t)>& onIdle)
{
    if (!bossInfo) return;
    // The idle video plays once; it starts again whenever it has ended (or
    // none is shown). Only between speeches: a speaker without videos would
    // have every speech cut at its first frame.
    if (speech == kNoSpeech && VideosStopped()) Show(true, nullptr, true);
    if (clock == 0) {
        nextTime3 = now + DrawWait(kFirstWait);
        clock = 1;
        return;
    }
    if (clock + kIdlePeriodMs < now) {
        if (onIdle) onIdle(now);
        clock = now;
    }
    if (speech != kNoSpeech) {
        const CNewSoundEngine* engine = SoundEngine();
        if (!skipRequested && engine && engine->IsSoundPlaying(speech)) return;
        AfterSpeech(now);
    }
    if (messages.empty() || now < nextTime3 || suppressed) return;
    SAdvisorMessage* chosen = ChooseMessage(now);
    if (!chosen) return;
    DuckMusic();
    Show(true, chosen->name.CStr(), false);
    // A message with nothing to say (no meeting item) counts as spoken at
    // once, like one whose sound is missing.
    if (speech == kNoSpeech) speech = 0;
    currentMessage = chosen;
    chosen->lastShown = now;
    chosen->delay = 0;
}

// ---- The window's life ----

void CAdvisorBar::Reset()
{
    deactivated = false;
    clock = 0;
    if (bossInfo) Show(false, nullptr, false);
}

void CAdvisorBar::Deactivate()
{
    Show(false, nullptr, false);
    deactivated = true;
}
