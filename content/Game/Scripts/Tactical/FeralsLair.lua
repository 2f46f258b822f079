-- The ferals' main base, the campaign's last battle, fought in three
-- stages from the breach in the south:
-- 1. the yard's guards stand behind their barricades before the court, where
--    the brood grows, marked;
-- 2. once they are beaten the huts on either side open, and a pack comes
--    out of the tunnel in the north-east over the mines the squad's
--    sappers laid before it;
-- 3. once those are beaten the great hall opens, and its guards come out
--    with the alpha, the ferals' leader, marked when the mission asks for
--    its death.
-- Every stage is the stronger the stronger the enemy and the larger the
-- squad. A soldier beside the brood once the yard is taken sets the charges
-- (the squad's fire may bring it down as well); a launcher waits at the
-- breach, marked. The battle is won once every feral is beaten and the brood
-- destroyed (or, when the mission asks for the alpha, once the alpha is
-- beaten), and lost once the squad is beaten.
load_script("MissionCommon.lua")

local kBrood = "/brood"
local kHallDoor = "/hall/door"
local kHutDoors = {"/hut_west/door", "/hut_east/door"}
local kYard = "yard_guards"
local kHutWest = "hut_west"
local kHutEast = "hut_east"
local kPack = "tunnel_pack"
local kHall = "hall_guards"
local kAlpha = "hall_guards_1"
local kEverySquad = {kYard, kHutWest, kHutEast, kPack, kHall}

-- One more feral a stage for every two soldiers beyond three.
local function Stronger(count)
  local soldiers = get_units_in_squad("player")
  return count + ExtraUnits(1.0, 1) + math.max(0, math.floor((soldiers - 3) / 2))
end

function init()
  enemySide = EnemySideOr("beasts")
  huntTheAlpha = get_objective() == "kill_one"
  local first = PlaceThePlayer()
  if first ~= "" then
    for _ = 1, 2 do
      place_mine("Mine", "mines", first)
    end
  end
  launcher = create_item_weapon("RocketLauncher", "Rocket")
  place_item(launcher, "entry")
  mark_item(launcher)
  place_item(create_item("Rocket"), "entry")

  local yard = UnitsOfSide(enemySide, "fighter", Stronger(1))
  yard[#yard + 1] = UnitOfSide(enemySide, "scout")
  EnemySquad(kYard, enemySide, yard, "yard")
  set_ai_alert_level(kYard, "green")
  set_ai_max_alert_level(kYard, "red")
  for _, door in ipairs(kHutDoors) do
    close_door(door)
  end
  close_door(kHallDoor)
  lock_door(kHallDoor)
  set_component_destructible_by_player(kBrood, true)
  mark_component(kBrood)
  show_area("brood_side")
  if huntTheAlpha then
    set_mission_objective("Obj_kill_the_alpha")
  else
    set_mission_objective("Obj_storm_the_lair")
  end
  show_objective()
end

-- The huts open and the tunnel's pack comes for the yard. The huts' ferals
-- are called up only as their doors open: the huts stand open to the sky,
-- and a feral seen through a roof could be neither shot at nor beaten
-- while its door is shut.
local function SecondStage()
  EnemySquad(kHutWest, enemySide, UnitsOfSide(enemySide, "scout", 1), "hut_west_inside")
  EnemySquad(kHutEast, enemySide, UnitsOfSide(enemySide, "scout", 1), "hut_east_inside")
  for _, door in ipairs(kHutDoors) do
    open_door(door)
  end
  Patrol(kHutWest, "yard", "red")
  Patrol(kHutEast, "yard", "red")
  EnemySquad(kPack, enemySide, UnitsOfSide(enemySide, "fighter", Stronger(1)), "den")
  Patrol(kPack, "yard", "red")
end

-- The hall opens: its guards and the alpha come out for the court. They
-- stand at its door already: the first through would shut it behind him on
-- the next, who would then fire over the hall's open top while the squad
-- could not see him.
local function ThirdStage()
  unlock_door(kHallDoor)
  open_door(kHallDoor)
  EnemySquad(kHall, enemySide, UnitsOfSide(enemySide, "fighter", 1 + Stronger(1)), "hall_door")
  if huntTheAlpha then
    mark_unit(kAlpha)
  end
  Patrol(kHall, "brood_side", "red")
end

local function Advance()
  if stage == nil and IsBeaten(kYard) then
    stage = 2
    SecondStage()
  elseif stage == 2 and AllBeaten({kHutWest, kHutEast, kPack}) then
    stage = 3
    ThirdStage()
  end
  if stage ~= nil and AnyoneIn("player", "brood_side") and not is_component_destroyed(kBrood) then
    BlowUp(kBrood, "brood_side")
  end
  if is_component_destroyed(kBrood) then
    hide_area("brood_side")
  end
end

local function Won()
  if stage ~= 3 then
    return false
  end
  if huntTheAlpha then
    return is_dead(kAlpha) or IsBeaten(kHall)
  end
  return is_component_destroyed(kBrood) and AllBeaten(kEverySquad)
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
    return
  end
  Advance()
  if Won() then
    Decide(true)
  end
end
