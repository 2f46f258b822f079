#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/script/BindSupport.h"
#include "StratGameLib/script/StratBindings.h"

namespace {

using strat_bind::Alive;
using strat_bind::CheckedIndex;
using strat_bind::Refuse;
using strat_bind::TakeFromLua;

// The message's own processing; a message the list took over is gone.
void Process(CMsg* message) { Alive("CMsg.Process", message).Process(); }
EMsgType TypeOf(CMsg* message) { return Alive("CMsg.GetType", message).GetType(); }

// The message at stack top as one Lua owns, taken away from Lua: made by a
// bound constructor (held as its kind) or popped (held as CMsg).
CMsg* TakeMessage(lua_State* state)
{
    CMsg* taken = TakeFromLua<CMsg>(state, -1);
    if (!taken) taken = TakeFromLua<CMsgBuilding>(state, -1);
    if (!taken) taken = TakeFromLua<CMsgDevice>(state, -1);
    if (!taken) taken = TakeFromLua<CMsgResource>(state, -1);
    if (!taken) taken = TakeFromLua<CMsgTerritory>(state, -1);
    if (!taken) taken = TakeFromLua<CMsgVehicle>(state, -1);
    if (!taken) taken = TakeFromLua<CMsgWater>(state, -1);
    return taken;
}

// The list adopts a message the script made or popped; one that the game
// owns, or that a list adopted already, would then have two owners.
void PushBack(CMsgList& list, const luabind::object& message)
{
    lua_State* state = message.interpreter();
    message.push(state);
    CMsg* taken = TakeMessage(state);
    lua_pop(state, 1);
    if (!taken) Refuse("CMsgList.PushBack", "the message does not belong to the script");
    list.PushBack(taken);
}

// Hands the first message to the script, which owns it from now on.
CMsg* PopFront(CMsgList& list)
{
    if (list.IsEmpty()) Refuse("CMsgList.PopFront", "the queue is empty");
    return list.PopFront();
}

CMsgDialog& Dialog(CMsgList& list, double slot)
{
    return list.GetDialog(CheckedIndex("CMsgList.GetDialog", slot, mdtLast));
}

void PlayMeetingItem(CMsgList& list, const std::string& name, bool returnToOldState, bool stopIdle)
{
    list.PlayMeetingItem(name.c_str(), returnToOldState, stopIdle);
}
int PlayLength(const CMsgList& list, const std::string& name) { return list.GetPlayLength(name.c_str()); }
void Open(CMsgList& list, const std::string& name) { list.Open(name.c_str()); }
void Close(CMsgList& list, const std::string& name) { list.Close(name.c_str()); }
void PartialOpen(CMsgList& list, const std::string& name) { list.PartialOpen(name.c_str()); }
void Center(CMsgList& list, const std::string& name) { list.Center(name.c_str()); }

template <typename Kind>
luabind::class_<Kind, luabind::bases<CMsg>> MessageKind(const char* name)
{
    return luabind::class_<Kind, luabind::bases<CMsg>>(name).def(luabind::constructor<>()).def("Process", &Process);
}

luabind::class_<CMsgList> MsgListClass()
{
    luabind::class_<CMsgList> list("CMsgList");
    list.def(luabind::constructor<>())
        .def("PushBack", &PushBack)
        .def("PopFront", &PopFront, luabind::adopt(luabind::result))
        .def("Clear", &CMsgList::Clear)
        .def("ProcessList", &CMsgList::ProcessList)
        .def("GetCurrent", &CMsgList::GetCurrent)
        .def("GetDialog", &Dialog)
        .def("PlayMeetingItem", &PlayMeetingItem)
        .def("GetPlayLength", &PlayLength)
        .def("Open", &Open)
        .def("Close", &Close)
        .def("PartialOpen", &PartialOpen)
        .def("GoTo", &CMsgList::GoTo)
        .def("InsideMeetingWakeup", &CMsgList::InsideMeetingWakeup)
        .def("Center", &Center);
    return list;
}

luabind::class_<CMsgDialog> DialogClass()
{
    luabind::class_<CMsgDialog> dialog("CMsgDialog");
    dialog.def(luabind::constructor<>())
        .def("IsSelectActive", &CMsgDialog::IsSelectActive)
        .def("IsNewStateActive", &CMsgDialog::IsNewStateActive)
        .def("GetState", &CMsgDialog::GetState)
        .def("OnScriptStart", &CMsgDialog::OnScriptStart)
        .def("OnScriptEnd", &CMsgDialog::OnScriptEnd)
        .def("PlayIdleVideo", &CMsgDialog::PlayIdleVideo)
        .def("PlayTalkVideo", &CMsgDialog::PlayTalkVideo)
        .def("StopVideo", &CMsgDialog::StopVideo)
        .def("GetSoundLenghtInMs", &CMsgDialog::GetSoundLenghtInMs);
    return dialog;
}

// The meeting manager, which the meeting scripts drive.
luabind::class_<CMeetingManager> MeetingManagerClass()
{
    luabind::class_<CMeetingManager> meetings("CMeetingManager");
    meetings.def("PlayMeeting", &CMeetingManager::PlayMeeting)
        .def("IsMeetingRunning", &CMeetingManager::IsMeetingRunning)
        .def("WasPlayed", &CMeetingManager::WasPlayed)
        .def("SkipMeetingItem", &CMeetingManager::SkipMeetingItem)
        .def("SkipMeeting", &CMeetingManager::SkipMeeting);
    return meetings;
}

}  // namespace

void BindMessageClasses(lua_State* state)
{
    using luabind::def;
    luabind::module(
        state, "Strat")[(luabind::class_<CMsg>("CMsg").def("Process", &Process).def("GetType", &TypeOf),
                         MessageKind<CMsgBuilding>("CMsgBuilding"), MessageKind<CMsgDevice>("CMsgDevice"),
                         MessageKind<CMsgResource>("CMsgResource"), MessageKind<CMsgTerritory>("CMsgTerritory"),
                         MessageKind<CMsgVehicle>("CMsgVehicle"), MessageKind<CMsgWater>("CMsgWater"), MsgListClass(),
                         DialogClass(), MeetingManagerClass(), def("SendMsgTerritory", &SendMsgTerritory),
                         def("SendMsgTerritoryGS", &SendMsgTerritoryGS), def("SendMsgTerritoryT", &SendMsgTerritoryT),
                         def("GMeetingManager", &GMeetingManager))];
}
