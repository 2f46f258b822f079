/*
 * Publishes C++ functions and methods to Lua through luabind, so that scripts can queue territory
 * messages, run meetings and steer the message list. A script first obtains an object from
 * GMsgList or GMeetingManager and then calls the methods bound for its class. No class here is
 * given a constructor, so scripts work on objects the game already has and cannot create their
 * own.
 */
#include "StratGameLib/messages/MsgScripts.h"

#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/messages/StratMessages.h"

// The quoted strings are the names the scripts call. Changing one compiles without complaint and
// fails only when a script reaches the call, so change the string and the scripts together. A C++
// method can be renamed freely while its string stays.
void RegisterMessages(lua_State* state, const char* module)
{
    using luabind::class_;
    using luabind::def;
    // The commas are luabind's operator that chains the entries into one scope, and the
    // parentheses inside the brackets keep them from being read as separate subscript arguments.
    // The three territory senders have separate names because SendMsgTerritoryGS and
    // SendMsgTerritoryT both take three ints, so overloading could not tell a side from a second
    // territory.
    luabind::module(state,
                    module)[(def("SendMsgTerritory", &SendMsgTerritory), def("SendMsgTerritoryGS", &SendMsgTerritoryGS),
                             def("SendMsgTerritoryT", &SendMsgTerritoryT), def("GMsgList", &GMsgList),
                             def("GMeetingManager", &GMeetingManager),
                             class_<CMeetingManager>("CMeetingManager")
                                 .def("PlayMeeting", &CMeetingManager::PlayMeeting)
                                 .def("IsMeetingRunning", &CMeetingManager::IsMeetingRunning)
                                 .def("WasPlayed", &CMeetingManager::WasPlayed)
                                 .def("SkipMeetingItem", &CMeetingManager::SkipMeetingItem)
                                 .def("SkipMeeting", &CMeetingManager::SkipMeeting),
                             class_<CMsgDialog>("CMsgDialog")
                                 .def("IsSelectActive", &CMsgDialog::IsSelectActive)
                                 .def("IsNewStateActive", &CMsgDialog::IsNewStateActive)
                                 .def("GetState", &CMsgDialog::GetState)
                                 .def("OnScriptStart", &CMsgDialog::OnScriptStart)
                                 .def("OnScriptEnd", &CMsgDialog::OnScriptEnd)
                                 .def("PlayIdleVideo", &CMsgDialog::PlayIdleVideo)
                                 .def("PlayTalkVideo", &CMsgDialog::PlayTalkVideo)
                                 .def("StopVideo", &CMsgDialog::StopVideo)
                                 .def("GetSoundLenghtInMs", &CMsgDialog::GetSoundLenghtInMs),
                             class_<CMsgList>("CMsgList")
                                 .def("GetDialog", &CMsgList::GetDialog)
                                 .def("PlayMeetingItem", &CMsgList::PlayMeetingItem)
                                 .def("GetPlayLength", &CMsgList::GetPlayLength)
                                 .def("Open", &CMsgList::Open)
                                 .def("Close", &CMsgList::Close)
                                 .def("PartialOpen", &CMsgList::PartialOpen)
                                 .def("GoTo", &CMsgList::GoTo)
                                 .def("InsideMeetingWakeup", &CMsgList::InsideMeetingWakeup)
                                 .def("Center", &CMsgList::Center)
                                 .def("ProcessList", &CMsgList::ProcessList)
                                 .def("Clear", &CMsgList::Clear))];
}
