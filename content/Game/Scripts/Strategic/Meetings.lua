-- The meetings, one function each, named like the meeting, and the
-- coroutines that play the lines of the message panels. They wait with
-- coroutine.yield("sleep", seconds).

-- The waits the sleep manager accepts: more than 0 and below 60 seconds.
local kShortestWait = 0.5
local kLongestWait = 59

local function Wait(milliseconds)
  local seconds = math.min(math.max(milliseconds / 1000, kShortestWait), kLongestWait)
  coroutine.yield("sleep", seconds)
end

-- Plays the named lines one after another, each for its sound's length.
local function PlayLines(lines)
  local messages = Strat.GMsgList()
  for index, name in ipairs(lines) do
    messages:PlayMeetingItem(name, true, index == #lines)
    Wait(messages:GetPlayLength(name))
  end
end

-- The first briefing, half a day after the landing.
function AfterTutorial()
  PlayLines({ "AfterTutorialBriefing", "AfterTutorialOrders" })
end

-- The excavation team's find at Dunmoor.
function ExcavationFind()
  PlayLines({ "ExcavationFindBriefing", "ExcavationFindOrders" })
end

-- The first gate has opened.
function GatesOpen()
  PlayLines({ "GatesOpenBriefing", "GatesOpenOrders" })
end

-- The robots' attack on the aqueduct.
function AqueductBroken()
  PlayLines({ "AqueductBrokenBriefing", "AqueductBrokenOrders" })
end

-- The Veskarans land.
function VeskaransLand()
  PlayLines({ "VeskaransLandBriefing", "VeskaransLandOrders" })
end

-- The second Vorekan expedition lands.
function ExpeditionLands()
  PlayLines({ "ExpeditionLandsBriefing", "ExpeditionLandsOrders" })
end

-- The Skarnians' first call.
function SkarnianCall()
  PlayLines({ "SkarnianCallBriefing", "SkarnianCallOrders" })
end

-- The moon's crystals can be reached.
function MoonFlight()
  PlayLines({ "MoonFlightBriefing", "MoonFlightOrders" })
end

-- The second ship finds the ferals' lair.
function SecondShip()
  PlayLines({ "SecondShipBriefing", "SecondShipOrders" })
end

-- The terraformation's first stage: the lowlands' water rises.
function FloodRises()
  PlayLines({ "FloodRisesBriefing", "FloodRisesOrders" })
end

-- The final terraformation has cut the ferals' lair off.
function LairCutOff()
  PlayLines({ "LairCutOffBriefing", "LairCutOffOrders" })
end

-- A character speaks in `slot`: the talking video for the length of the
-- speech, then the idle video (or none).
function PlayCharacterMeetingItem(slot, stopIdleOnEnd)
  local dialog = Strat.GMsgList():GetDialog(slot)
  dialog:OnScriptStart()
  dialog:PlayTalkVideo()
  Wait(dialog:GetSoundLenghtInMs())
  if stopIdleOnEnd then
    dialog:StopVideo()
  else
    dialog:PlayIdleVideo()
  end
  dialog:OnScriptEnd()
end

-- A plain message in `slot`: shown for the length of its sound.
function PlayNonCharacterMeetingItem(slot)
  local dialog = Strat.GMsgList():GetDialog(slot)
  dialog:OnScriptStart()
  Wait(dialog:GetSoundLenghtInMs())
  dialog:OnScriptEnd()
end

-- A character waits in `slot` between speeches.
function PlayIdle(slot)
  Strat.GMsgList():GetDialog(slot):PlayIdleVideo()
end
