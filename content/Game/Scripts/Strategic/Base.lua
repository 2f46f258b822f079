-- The new campaign: "BaseInit" runs before the starting crew moves in,
-- gives the player the first territory (and the other sides theirs, see
-- Story.lua) and raises the buildings the crew live and work in; "NewGame"
-- runs once the crew and the store are there and puts them to work.

-- The two platforms under cupolas and what stands on each (cells of the
-- 4 x 4 platform): the crew live in the middle one, in the one living
-- quarters that a person leaving work goes back to, and work in the other,
-- which lies off the five middle platforms, so that the people window lists
-- the work buildings and can move the crew between them.
local kInnerPlats = {
  { x = 2, y = 2, buildings = {
    { id = "Living", x = 0, y = 0 },
  } },
  { x = 1, y = 1, buildings = {
    { id = "Lab", x = 0, y = 0 },
    { id = "Bay-t", x = 1, y = 0 },
    { id = "Bay-c", x = 2, y = 0 },
    { id = "Bay-s", x = 0, y = 1 },
    { id = "Workshop", x = 1, y = 1 },
  } },
}
-- Outside the cupolas: water and power.
local kOuterBuildings = {
  { plat = { x = 2, y = 1 }, id = "Aqua", x = 0, y = 0 },
  { plat = { x = 2, y = 1 }, id = "Power", x = 1, y = 0 },
}

-- Who works where from the first day: the scientists in the laboratory and
-- the two technicians in the construction bay and the workshop, so that the
-- first building and the first order a player gives are worked. The robot
-- takes no post (buildings refuse robots) and the vehicle bays are staffed
-- by the player when a vehicle is sent out.
local kStartPosts = {
  { person = "Dara", building = "Lab" },
  { person = "Scholar", building = "Lab" },
  { person = "Rusk", building = "Bay-c" },
  { person = "Mireille", building = "Workshop" },
}
-- The first squad, by character, and the armour, the weapon in hand and
-- what goes into the pack for each, from the store (which holds two of
-- most things at the start, and armours, rifles and pistols with their
-- magazines for a full squad, so that the soldiers who join the team are
-- armed and armoured from it): with the weapons go a grenade to throw,
-- held in the other hand beside the pistol so that the hand swap brings it
-- to the weapon hand, a mine to lay with a homing launcher, whose missile
-- the soldier steers to its target, and a rocket launcher with a second
-- rocket, whose rockets fly slowly (the store loads both launchers). Each
-- soldier packs two spare magazines for the weapon in hand, so that a long
-- fight does not leave him with an empty gun and a full store at home; the
-- store's magazines back these packs over and above the joining soldiers'.
local kFirstSquad = { "Corwin", "Tamsin", "Vale" }
local kFirstSquadKit = {
  Corwin = { armour = "LightVest", weapon = "Rifle",
             pack = { "RocketLauncher", "Rocket", "RifleMagazine", "RifleMagazine" } },
  Tamsin = { armour = "LightVest", weapon = "Rifle",
             pack = { "Mine", "HomingLauncher", "RifleMagazine", "RifleMagazine" } },
  Vale = { armour = "CombatSuit", weapon = "Pistol", offHand = "Grenade",
           pack = { "PistolMagazine", "PistolMagazine" } },
}
-- The resources the expedition knows from the start.
local kFirstResources = { "water", "energy", "fuel", "metal" }

-- The player's first territory, where the base stands.
local function BeginTerritory()
  return Strat.GTerritoryList():Get(Strat.GTerritorySetup():GetPlayerBeginTerritory())
end

-- A game without its planet, crew or buildings (a damaged table) starts
-- with what there is.
function BaseInit()
  local territory = BeginTerritory()
  if territory then
    territory:SetOwner(Strat.Enums.gsHuman, true)
    territory:SetVisibility(Strat.Enums.tvVisible, true)
  end
  SettlePlanet()
  local base = Strat.GBase()
  for _, place in ipairs(kInnerPlats) do
    local inner = base:GetPlat(place.x, place.y)
    inner:SetType(Strat.Enums.bptInner)
    for _, building in ipairs(place.buildings) do
      inner:Build(building.id, building.x, building.y)
    end
  end
  for _, building in ipairs(kOuterBuildings) do
    base:GetPlat(building.plat.x, building.plat.y):Build(building.id, building.x, building.y)
  end
end

local function MakeResourcesAvailable()
  local resources = Strat.GResourceList()
  for _, name in ipairs(kFirstResources) do
    resources[name]:SetAvailability(true)
  end
end

local function StaffBuildings()
  local base = Strat.GBase()
  local people = Strat.GStratBarracks()
  for _, post in ipairs(kStartPosts) do
    local building = base:FindBuilding(post.building)
    local person = people:Get(post.person)
    if building and person then
      building:AddStratUnitToEmptySlot(person:GetId())
    end
  end
end

-- The squad is formed only of the crew that landed: without them (or
-- without a barracks) there is no squad.
local function FormFirstSquad()
  local squads = Strat.GSquads()
  if not squads then
    return
  end
  local members = {}
  for _, name in ipairs(kFirstSquad) do
    local unit = Strat.GBarracks():Get(name)
    if unit then
      table.insert(members, unit)
    end
  end
  if #members == 0 then
    return
  end
  local squad = squads:CreateNewSquad("ID_FIRST_SQUAD", "Common")
  for _, unit in ipairs(members) do
    squad:AddUnit(unit:GetId())
  end
  for name, kit in pairs(kFirstSquadKit) do
    Strat.EquipArmour(squad, name, kit.armour)
    Strat.EquipToHand(squad, name, kit.weapon)
    if kit.offHand then
      Strat.EquipToOffHand(squad, name, kit.offHand)
    end
    for _, item in ipairs(kit.pack) do
      Strat.EquipToBackPack(squad, name, item)
    end
  end
  squads:SetActiveSquadIndex(squads:GetSize() - 1)
end

-- Every vehicle stands at the main slot of the player's first territory.
local function ParkVehicles()
  local territory = BeginTerritory()
  local main = territory and territory:At(Strat.Enums.tsMain)
  if not main then
    return
  end
  local home = Strat.SPathPoint()
  home.point = main:GetPosition()
  local track = Strat.TPathPointList()
  track:PushBack(home)
  local vehicles = Strat.GVehicleList()
  for _, vehicle in ipairs({ vehicles.soldier, vehicles.scientist, vehicles.technician }) do
    vehicle:GetController():SetTrack(track)
  end
end

function NewGame()
  MakeResourcesAvailable()
  StaffBuildings()
  FormFirstSquad()
  ParkVehicles()
end
