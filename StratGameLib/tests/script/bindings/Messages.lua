-- Messages, the message list and its dialogs.

local kKinds = {"CMsgBuilding", "CMsgDevice", "CMsgResource", "CMsgTerritory", "CMsgVehicle", "CMsgWater"}
local kTypes = {CMsgBuilding = 2, CMsgDevice = 4, CMsgResource = 3, CMsgTerritory = 5, CMsgVehicle = 0, CMsgWater = 1}

-- The test queued a water message that runs the base dry.
function ProcessWater()
  local message = Strat.GMsgList():PopFront()
  check(message:GetType() == 1, "the popped message is water")
  message:Process()
end

function TestScriptMessages()
  local list = Strat.GMsgList()
  list:Clear()
  for _, kind in ipairs(kKinds) do
    local message = Strat[kind]()
    check(message:GetType() == kTypes[kind], kind .. " has its type")
    message:Process()
    list:PushBack(message)
    refuses(kind .. " pushed twice", function() list:PushBack(message) end, "CMsgList.PushBack")
    refuses(kind .. " used after the push", function() message:Process() end, "CMsg.Process")
  end
  local popped = list:PopFront()
  check(popped:GetType() == 2, "PopFront gives the first")
  list:PushBack(popped)
  list:ProcessList()
  check(list:GetCurrent() == nil, "no message is current after processing")
  refuses("PopFront of an empty queue", function() list:PopFront() end, "CMsgList.PopFront", "empty")
  refuses("a number as message", function() list:PushBack(5) end, "CMsgList.PushBack")
  refuses("the game's message", function() list:PushBack(gameMessage) end, "CMsgList.PushBack")
  -- A script's own list with messages, left to the collector.
  local own = Strat.CMsgList()
  own:PushBack(Strat.CMsgResource())
  own:PushBack(Strat.CMsgDevice())
  own:PushBack(own:PopFront())
  own = nil
  Strat.CMsgWater()
  collectgarbage()
end

function TestTerritoryMessages()
  local list = Strat.GMsgList()
  list:Clear()
  Strat.SendMsgTerritory(4, 5)
  Strat.SendMsgTerritoryGS(4, 2, 3)
  Strat.SendMsgTerritoryT(4, 0, 5)
  for i = 1, 3 do check(list:PopFront():GetType() == 5, "territory message " .. i) end
end

function TestListAndDialogs()
  local list = Strat.GMsgList()
  list:PlayMeetingItem("Nobody", false, false)
  check(list:GetPlayLength("Nobody") == 0, "GetPlayLength of an unknown item")
  list:Open("Nobody")
  list:Close("Nobody")
  list:PartialOpen("Nobody")
  list:GoTo(3)
  check(not list:InsideMeetingWakeup(), "InsideMeetingWakeup")
  list:Center("Marsh")
  for slot = 0, 10 do check(list:GetDialog(slot):GetState() >= 0, "dialog " .. slot) end
  refuses("GetDialog past the slots", function() list:GetDialog(11) end, "CMsgList.GetDialog", "11")
  refuses("GetDialog below the slots", function() list:GetDialog(-1) end, "CMsgList.GetDialog", "-1")
  local dialog = Strat.CMsgDialog()
  dialog:OnScriptStart()
  dialog:PlayIdleVideo()
  dialog:PlayTalkVideo()
  dialog:StopVideo()
  dialog:OnScriptEnd()
  check(not dialog:IsSelectActive() and not dialog:IsNewStateActive(), "a script's dialog")
  check(dialog:GetSoundLenghtInMs() == 0 and dialog:GetState() >= 0, "its sound and state")
  check(Strat.GMeetingManager():IsMeetingRunning() == false, "the meeting manager")
end
