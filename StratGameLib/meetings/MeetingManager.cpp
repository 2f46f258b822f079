#include "StratGameLib/meetings/MeetingManager.h"

#include <algorithm>
#include <iterator>

#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/time/TimeAndDate.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "lua_utils/coroutine.h"
#include "lua_utils/sleep_manager.h"

namespace {

const char* const kMeetingGroup = "Meeting";
// Window types of the globe panels are below this one; the diplomacy window's from it on.
constexpr int kFirstDiplomacyWindowType = 6;
constexpr int kSkipItemSteps = 10;
constexpr int kSkipMeetingRounds = 20;

const SubMeeting* FindMeeting(const std::string& name)
{
    const CMeetingList* meetings = GetMeetingList();
    return meetings ? meetings->Find(name.c_str()) : nullptr;
}

lua_utils::sleep_manager* Sleeper() { return lua_utils::get_state() ? lua_utils::g_sleep_manager() : nullptr; }

}  // namespace

int CMeetingManager::SInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                      int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "SInfo", fieldName, groupMask, jrx::MDSField("name", name),
                            jrx::MDSField("played", played), jrx::MDSField("time", time));
}

CMeetingManager::CMeetingManager()
{
    // Saved even while no meeting runs; closed is what a slot starts as.
    std::fill(std::begin(states), std::end(states), static_cast<int>(mdsClosed));
    if (CEntityManager* entities = GEntityManager())
        activations = entities->ConnectIndexListener([this](unsigned) { TriggerMeetings(); });
}

bool CMeetingManager::WasPlayed(const char* name) const
{
    for (const SInfo& info : infos)
        if (info.name == name) return info.played;
    return false;
}

bool CMeetingManager::PrerequisitesMet(const SubMeeting& meeting, bool checkResources)
{
    const CEntityManager* entities = GEntityManager();
    const CResourceList* resources = GResourceList();
    if (meeting.ListOfPrerequisity.empty() || !entities) return false;
    for (const tvk::CString& entity : meeting.ListOfPrerequisity) {
        if (!entities->IsActive(entity.CStr())) return false;
        if (checkResources && (!resources || !resources->MeetsRequirementsByName(entity.CStr()))) return false;
    }
    return true;
}

bool CMeetingManager::CanStartQueued() const
{
    const SubMeeting* meeting = meetingsToPlay.empty() ? nullptr : FindMeeting(meetingsToPlay.front());
    const CMeetingItemList* items = GetMeetingItemList();
    if (!meeting || meeting->ListOfMeetingItem.empty() || !items) return false;
    const SubMeetingitem* first = items->GetItem(meeting->ListOfMeetingItem.front());
    IStratShell& shell = GStratShell();
    if (!first || !shell.IsGeosphereWndShown()) return false;
    switch (shell.GetManagementWndState()) {
    case kMwsGlobe: return first->windowtype < kFirstDiplomacyWindowType;
    case kMwsDiplomacy: return first->windowtype >= kFirstDiplomacyWindowType;
    default: return false;
    }
}

int CMeetingManager::PlayMeeting(const char* name, bool replay)
{
    const uint32_t tick = GetStratTick();
    if (tick == CStratGame::kNoTick || !name) return -1;
    if (WasPlayed(name) && !replay) return 0;
    const CMsgList* list = GMsgList();
    const bool slotPlaying = list && list->IsAnyDialogPlaying(false);
    if (!meetingRunning && !slotPlaying && CanStartQueued() && !GStratShell().IsTutorialShown()) {
        const CTimeAndDate* time = GTimeAndDate();
        infos.push_back(SInfo{name, true, time ? static_cast<int>(time->GetTime()) : 0});
        const SubMeeting* meeting = FindMeeting(name);
        lua_utils::sleep_manager* sleeper = Sleeper();
        if (!meeting) return 0;
        StartMeeting(meeting->name.CStr());
        if (sleeper) {
            lua_utils::internal::coroutine coroutine(meeting->name.CStr());
            sleeper->run(coroutine, {}, nullptr, kMeetingGroup);
        }
        return 0;
    }
    meetingsToPlay.emplace_back(name);
    return 0;
}

void CMeetingManager::StartMeeting(const char* name)
{
    meetingRunning = true;
    meetingName = name;
    if (CMsgList* list = GMsgList())
        for (int slot = 0; slot < mdtLast; ++slot) states[static_cast<size_t>(slot)] = list->GetDialog(slot).GetState();
    GStratShell().DuckMusic();
}

void CMeetingManager::StopMeeting()
{
    if (!meetingRunning) return;
    GStratShell().RestoreMusic();
    meetingRunning = false;
    if (CMsgList* list = GMsgList()) {
        for (int slot = 0; slot < mdtLast; ++slot)
            list->GetDialog(slot).SetState(static_cast<EMsgDialogState>(states[static_cast<size_t>(slot)]));
        for (int slot = 0; slot < mdtLast; ++slot) list->GetDialog(slot).StopVideo();
        for (int slot = 0; slot < mdtLast; ++slot) list->GetDialog(slot).SetText(tvk::CMLString());
    }
    skipped = false;
    pausedByItem = false;
}

void CMeetingManager::TriggerMeetings()
{
    const CMeetingList* meetings = GetMeetingList();
    if (!meetings) return;
    // By name: a meeting played from here may change the list it walks.
    std::vector<std::string> due;
    for (const SubMeeting& meeting : meetings->list)
        if (!WasPlayed(meeting.name.CStr()) && PrerequisitesMet(meeting, true)) due.emplace_back(meeting.name.CStr());
    for (const std::string& name : due) PlayMeeting(name.c_str(), false);
}

void CMeetingManager::Update()
{
    if (meetingRunning || meetingsToPlay.empty()) return;
    // A name the table lacks would hold the queue for ever.
    if (!FindMeeting(meetingsToPlay.front())) {
        meetingsToPlay.erase(meetingsToPlay.begin());
        return;
    }
    const CMsgList* list = GMsgList();
    if (!CanStartQueued() || (list && list->IsAnyDialogPlaying(false))) return;
    const std::string first = meetingsToPlay.front();
    PlayMeeting(first.c_str(), false);
    // The first entry is still `first`: PlayMeeting appends, and starts without removing.
    meetingsToPlay.erase(meetingsToPlay.begin());
}

void CMeetingManager::WakeScripts()
{
    if (lua_utils::sleep_manager* sleeper = Sleeper()) {
        sleeper->resume_now(kItemGroup);
        sleeper->make_due(kMeetingGroup);
    }
}

// With no meeting running and no dialog slot playing there is no item to
// skip: the globe calls this whenever it is hidden, and a skip marked (with
// the scripts' sleeps stepped) then would set the globe running at the end
// of the next speech and make the game depend on the windows the player
// opened.
void CMeetingManager::SkipMeetingItem()
{
    const CMsgList* messages = GMsgList();
    if (!meetingRunning && !(messages && messages->IsAnyDialogPlaying(false))) return;
    skipping = true;
    WakeScripts();
    for (int step = 0; step < kSkipItemSteps; ++step)
        if (lua_utils::sleep_manager* sleeper = Sleeper()) sleeper->tick();
    skipping = false;
    skipped = true;
}

void CMeetingManager::SkipMeeting()
{
    skipped = true;
    for (int round = 0; round < kSkipMeetingRounds; ++round) WakeScripts();
    meetingRunning = false;
}

void CMeetingManager::RegisterCoroutineEndHandler()
{
    if (lua_utils::sleep_manager* sleeper = Sleeper())
        sleeper->connect_finished([this](lua_utils::internal::coroutine& ended) { OnCoroutineEnd(ended); });
}

void CMeetingManager::OnCoroutineEnd(const lua_utils::internal::coroutine& ended)
{
    if (meetingRunning && ended.get_name() == meetingName) StopMeeting();
}

int CMeetingManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // The message list's two flags decide whether the end of a message
    // sets the globe running again, so a loaded campaign keeps them; a save
    // without them loads with both clear.
    return jrx::MDSRecordOf(this, flags, archive, "CMeetingManager", fieldName, groupMask,
                            jrx::MDSField("infos", infos, true), jrx::MDSField("meetingRunning", meetingRunning),
                            jrx::MDSField("meetingName", meetingName),
                            jrx::MDSField("meetingsToPlay", meetingsToPlay, true), jrx::MDSField("states", states),
                            jrx::MDSField("skipped", skipped), jrx::MDSField("pausedByItem", pausedByItem));
}
