-- The scripts' own state, kept in the saved game as plain Lua assignments,
-- the strategic tick and the arrivals of the other expeditions.

local kTicksPerDay = 864
-- On the first morning on the globe ferals are found prowling around the
-- player's main base: a clean-up, which waits for the player and costs
-- nothing when left, so the campaign's first battle lies within the
-- soldiers' reach early on. Its objective, a group to beat, gives it the
-- map of the base's outskirts; the ferals' attacks on the base itself are
-- fought on its compound.
local kFirstCleanupDay = 1
local kCleanup = 2
local kHumanSide = 1
local kFeralSide = 5

-- The state a new campaign starts with.
function NewStratState()
  return { days = 0, veskaranArrivals = 0, expeditionArrivals = 0 }
end

-- A value written as Lua source; numbers, booleans and strings only.
local function Literal(value)
  if type(value) == "string" then
    return string.format("%q", value)
  end
  return tostring(value)
end

function SaveStratGameState()
  local keys = {}
  for key in pairs(StratState) do
    keys[#keys + 1] = key
  end
  table.sort(keys)
  local lines = { "StratState = StratState or {}" }
  for _, key in ipairs(keys) do
    lines[#lines + 1] = string.format("StratState[%q] = %s", key, Literal(StratState[key]))
  end
  Strat.GStratGame():SetScriptValues(table.concat(lines, "\n") .. "\n")
end

-- After a load, before the saved values run: they replace the fresh state
-- that "Include" made.
function Autorun()
end

-- The clean-up unless a mission is under way on the main base already.
local function FirstCleanup()
  local home = Strat.GTerritoryList():Get(Strat.GTerritorySetup():GetPlayerBeginTerritory())
  if home == nil or Strat.ExistMission(home:GetOffs(), true) then
    return
  end
  local data = Strat.GSharedData()
  local mission = Strat.CMission()
  mission.type = kCleanup
  mission.attacker = kHumanSide
  mission.defender = kFeralSide
  mission:SetTerritoryOffs(home:GetOffs())
  mission:SetSlotId(0)
  mission:SetPlacePurposeTypeIndex(data:GetPlacePurposeTypeList():GetHumanMainBaseIndex())
  mission:SetObjectiveTypeIndex(data:GetObjectiveTypeList():GetKillGroupIndex())
  Strat.GMissionList():PushBack(mission)
end

function Tick()
  if Strat.GStratGame():Every(0, kTicksPerDay) then
    StratState.days = StratState.days + 1
  end
  if not StratState.firstCleanup and StratState.days >= kFirstCleanupDay then
    StratState.firstCleanup = true
    FirstCleanup()
  end
end

-- The Veskarans land: at war unless peace has been made. The answer is the
-- war flag.
function VeskaranArrive()
  StratState.veskaranArrivals = StratState.veskaranArrivals + 1
  return not Strat.GEntityManager():IsActive("VeskaranPeace")
end

-- The second expedition lands: at war once we side with the rebels.
function RetExpeditionArrive()
  StratState.expeditionArrivals = StratState.expeditionArrivals + 1
  return Strat.GEntityManager():IsActive("AfterRebelAlliance")
end
