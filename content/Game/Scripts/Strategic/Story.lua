-- The scripts' own state, kept in the saved game as plain Lua assignments,
-- the planet as a campaign finds it, the strategic tick (the clean-up, the
-- land the player comes to know, the other sides' attacks and the story's
-- turns that wait on the player) and the arrivals of the other expeditions.
--
-- The campaign's course: ferals prowl around the base and rebels hold the
-- basin next to it from the start; the robots break the aqueduct on day
-- 35 (a timed trigger); the Veskarans land on day 40 and, once at peace,
-- ask for their people held by the ferals beside the base; the excavation
-- team comes back from Dunmoor in the seventh week once a battle is won,
-- and its gate opens when its battle is won or left, which gives the
-- ferals the gates and their main base at Zarrow; the second Vorekan
-- expedition lands on day 45, the Veskarans and the expedition each taking
-- the landing sites the player does not fight for; the Skarnians call once
-- the communication centre stands and the gates are open, and their second
-- ship, which they send once the moon's data is read and the war on their
-- home world is won (day 60), carries what it takes to attack the ferals'
-- main base. Taking it wins the campaign, in under three months for a
-- player who fights only what the win needs.

local kTicksPerDay = 864
-- On the first morning on the globe ferals are found prowling around the
-- player's main base: a clean-up, which waits for the player and costs
-- nothing when left, so the campaign's first battle lies within the
-- soldiers' reach early on. Its objective, a group to beat, gives it the
-- map of the base's outskirts; the ferals' attacks on the base itself are
-- fought on its compound.
local kFirstCleanupDay = 1
-- The excavation team comes back with its find once the player has won a
-- battle and the base stands 47 days, or after eight weeks in any case:
-- by then a player has met the ferals' attacks and the openings against
-- them, the robots at the aqueduct, the Veskarans' landings and their
-- first call for a rescue.
local kExcavationReturnDay = 47
local kExcavationReturnLatestDay = 55

local Enums = Strat.Enums

-- The land the other sides hold when the campaign starts: the rebels'
-- main base in the basin beside the player's and the coast behind it, and
-- the ferals' packs on the shelf and in the lowlands next to the base and
-- at the pole. The rebels soon drive the pack off the shelf; the one in the
-- lowlands keeps the ferals beside the base until the gates open, where
-- the Veskarans' first rescue finds them.
local kStartingLand = {
  { territory = "Ashfall Basin", side = Enums.gsRetRebel },
  { territory = "Cinder Coast", side = Enums.gsRetRebel },
  { territory = "Pale Shelf", side = Enums.gsFerals },
  { territory = "Ashvale Lowlands", side = Enums.gsFerals },
  { territory = "North Pole", side = Enums.gsFerals },
}

-- Where the Veskarans and the expedition come down, in the order they
-- choose: their main base's site first, then land near it that is free or
-- held by ferals (a landing drives the packs out). What the player does not
-- fight for, they keep.
local kVeskaranLandings = { "Veskar Hollow", "Kessel", "Brevia", "Cinder Coast", "Frost Reach", "Pale Shelf" }
local kVeskaranLandingCount = 3
local kExpeditionLandings = { "Frost Reach", "Brevia", "Greyreach", "North Pole", "Kessel" }
local kExpeditionLandingCount = 2

-- How often, on average in days, a side that borders the player attacks
-- one of the player's territories, and how often the player learns of a
-- chance to strike at it, in the order the sides are asked each day. The
-- rebels come first and leave openings often: a player who lets their
-- other attacks run out still meets, within the first weeks, the one that
-- takes a soldier of theirs for the questioning their alliance waits for.
-- The ferals attack about once a month. Until the pack prowling around the
-- base is driven off (the clean-up won), no side attacks the player: a
-- campaign left alone runs dry before anything else.
local kSides = {
  { name = "retRebel", attackDays = 30, strikeDays = 4 },
  { name = "ferals", attackDays = 30, strikeDays = 9 },
  { name = "veskaran", attackDays = 24, strikeDays = 14 },
  { name = "retExpedition", attackDays = 20, strikeDays = 10 },
}
-- Missions under way above which no side starts another: a player is not
-- buried in battles; and the first days, in which the other sides keep to
-- themselves while the expedition settles in.
local kMostActiveMissions = 4
local kQuietDays = 5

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

-- Land the player cannot find by looking, and the story step that shows
-- it: the ferals' lair at Zarrow, which only the second ship's scouts see.
local kHiddenLand = { ["Zarrow"] = "SecondShipArrival" }

-- The player comes to know the land that borders their own.
local function RevealNeighbours()
  local territories = Strat.GTerritoryList()
  local story = Strat.GEntityManager()
  for index = 0, territories:Size() - 1 do
    local territory = territories:At(index)
    local shownBy = kHiddenLand[territory:GetStringId()]
    local findable = shownBy == nil or (story ~= nil and story:IsActive(shownBy))
    if territory:GetVisibility() ~= Enums.tvVisible and findable and Strat.Neighbouring(territory, Enums.gsHuman) then
      territory:SetVisibility(Enums.tvVisible, true)
    end
  end
end

-- The other sides on the planet when the campaign starts; called while the
-- base is set up, after the player's first territory is theirs.
function SettlePlanet()
  local territories = Strat.GTerritoryList()
  for _, land in ipairs(kStartingLand) do
    local territory = territories:Get(land.territory)
    if territory and territory:GetOwner() == Enums.gsNobody then
      territory:SetOwner(land.side, true)
    end
  end
  RevealNeighbours()
end

-- The clean-up unless a mission is under way on the main base already.
local function FirstCleanup()
  local home = Strat.GTerritoryList():Get(Strat.GTerritorySetup():GetPlayerBeginTerritory())
  if home == nil or Strat.ExistMission(home:GetOffs(), true) then
    return
  end
  local data = Strat.GSharedData()
  local mission = Strat.CMission()
  mission.type = Enums.mtCleanup
  mission.attacker = Enums.gsHuman
  mission.defender = Enums.gsFerals
  mission:SetTerritoryOffs(home:GetOffs())
  mission:SetSlotId(0)
  mission:SetPlacePurposeTypeIndex(data:GetPlacePurposeTypeList():GetHumanMainBaseIndex())
  mission:SetObjectiveTypeIndex(data:GetObjectiveTypeList():GetKillGroupIndex())
  local missions = Strat.GMissionList()
  StratState.cleanupIndex = missions:Size()
  missions:PushBack(mission)
end

-- Whether the player has won a battle of the campaign.
local function WonABattle()
  local missions = Strat.GMissionList()
  for index = 0, missions:Size() - 1 do
    if missions:At(index):GetState() == Enums.msWin then
      return true
    end
  end
  return false
end

-- Whether the pack of the first clean-up still prowls around the base: the
-- clean-up has not been won (also when it was closed unfought).
local function CleanupWaits()
  local missions = Strat.GMissionList()
  local index = StratState.cleanupIndex
  return index ~= nil and index < missions:Size() and missions:At(index):GetState() ~= Enums.msWin
end

local function ActiveMissions()
  return Strat.GetMissionCount(Enums.mtLast, Enums.msActive, Enums.gsLast)
end

-- A draw that holds once in `days` days on average, drawn once a day.
local function OnceIn(days)
  return Strat.GRandom():IRand(days) == 0
end

-- Once a day: each side that borders the player may attack one of the
-- player's territories or leave an opening for the player to strike at it
-- (its willingness is nothing at peace, in alliance or out of reach).
local function SidesMove()
  local fractions = Strat.GFractions()
  for _, side in ipairs(kSides) do
    local fraction = fractions[side.name]
    if ActiveMissions() >= kMostActiveMissions then
      return
    end
    local attacking = not CleanupWaits() and fraction:GetWillingnessToAttackHuman() > 0
    if attacking and OnceIn(side.attackDays) then
      fraction:AttackHuman()
    elseif fraction:GetWillingnessToDefendHuman() > 0 and OnceIn(side.strikeDays) then
      fraction:DefendHuman()
    end
  end
end

-- The story's turns that wait on the player or on time.
local function StoryMoves()
  local story = Strat.GEntityManager()
  if story == nil then
    return
  end
  if not story:IsActive("ExcavationReturn") and
      ((StratState.days >= kExcavationReturnDay and WonABattle()) or StratState.days >= kExcavationReturnLatestDay) then
    story:Activate("ExcavationReturn")
  end
end

function Tick()
  local game = Strat.GStratGame()
  if not game:Every(0, kTicksPerDay) then
    return
  end
  StratState.days = StratState.days + 1
  if not StratState.firstCleanup and StratState.days >= kFirstCleanupDay then
    StratState.firstCleanup = true
    FirstCleanup()
  end
  RevealNeighbours()
  StoryMoves()
  if StratState.days > kQuietDays then
    SidesMove()
  end
end

-- The landings of a side: a landing mission on each site of `sites` in
-- turn, up to `count` of them. The first site is the side's main base and
-- is landed on unless the player holds it; the others while free or feral.
local function Land(sites, count, side, missionType)
  local territories = Strat.GTerritoryList()
  local data = Strat.GSharedData()
  local missions = Strat.GMissionList()
  local landed = 0
  for order, site in ipairs(sites) do
    local territory = territories:Get(site)
    local owner = territory and territory:GetOwner()
    local free = owner == Enums.gsNobody or owner == Enums.gsFerals or (order == 1 and owner ~= Enums.gsHuman)
    if landed < count and free and not Strat.ExistMission(territory:GetOffs(), true) then
      territory:SetVisibility(Enums.tvVisible, true)
      local mission = Strat.CMission()
      mission.type = missionType
      mission.attacker = side
      mission.defender = Enums.gsHuman
      mission:SetTerritoryOffs(territory:GetOffs())
      mission:SetSlotId(Enums.tsMain)
      mission:SetPlacePurposeTypeIndex(data:GetPlacePurposeTypeList():GetEmptyVeskarCountrysideIndex())
      mission:SetObjectiveTypeIndex(data:GetObjectiveTypeList():GetKillAllIndex())
      missions:PushBack(mission)
      landed = landed + 1
    end
  end
end

-- The Veskarans land: at war unless peace has been made. The answer is the
-- war flag.
function VeskaranArrive()
  StratState.veskaranArrivals = StratState.veskaranArrivals + 1
  Land(kVeskaranLandings, kVeskaranLandingCount, Enums.gsVeskaran, Enums.mtVeskaranArrive)
  return not Strat.GEntityManager():IsActive("VeskaranPeace")
end

-- The second expedition lands: at war once we side with the rebels.
function RetExpeditionArrive()
  StratState.expeditionArrivals = StratState.expeditionArrivals + 1
  Land(kExpeditionLandings, kExpeditionLandingCount, Enums.gsRetExpedition, Enums.mtRetExpeditionArrive)
  return Strat.GEntityManager():IsActive("AfterRebelAlliance")
end
