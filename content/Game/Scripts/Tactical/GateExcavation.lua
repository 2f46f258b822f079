-- The gate the excavation team dug out at Dunmoor, as the mission asks:
-- - taken from the robots (the first gate): their walkers work the dig in
--   the east and, against a stronger enemy, one watches the gate's mouth;
--   the gate's chamber locked. Once they are beaten the gate opens and the
--   battle is won.
-- - held against the ferals, or any other side (the gate's defence): the
--   gate stands open and they come out of it in two waves, the second
--   larger against a stronger enemy, each met at the gate's mouth as it
--   comes out. Once both are beaten the squad shuts the gate and locks it,
--   and the battle is won.
-- - the robots' machine destroyed: it is marked by the dig; once the
--   walkers working it are beaten the squad blows it up.
-- - crossed (the way to the main gate): the ferals hold the gate's mouth
--   and the gate's chamber is marked; the battle is won once a soldier
--   stands in it.
-- The team's hut in the west still holds their grenades, marked. Lost once
-- the squad is beaten.
load_script("MissionCommon.lua")

local kGateDoor = "/gate/door"
local kExcavator = "/excavator"
local kDiggers = "diggers"
local kSentries = "sentries"
local kFirstWave = "first_wave"
local kSecondWave = "second_wave"

local kTexts = {
  take = "Obj_take_the_gate",
  hold = "Obj_hold_the_gate",
  destroy = "Obj_destroy_the_excavator",
  cross = "Obj_cross_the_gate",
}

-- What the battle is: the objective names it, and the enemy tells a kill_all
-- battle at the robots' gate from its defence.
local function BattleOf(objective, side)
  if objective == "reach" then
    return "cross"
  elseif objective == "destroy" then
    return "destroy"
  elseif side == "robots" then
    return "take"
  end
  return "hold"
end

-- The robots at their dig and at the gate's mouth.
local function RobotsAtTheDig()
  local diggers = UnitsOfSide(enemySide, "fighter", 1 + ExtraUnits(1.2, 1))
  EnemySquad(kDiggers, enemySide, diggers, "dig")
  set_ai_alert_level(kDiggers, "green")
  sentriesPosted = ExtraUnits(0.6, 1) > 0
  if sentriesPosted then
    EnemySquad(kSentries, enemySide, UnitsOfSide(enemySide, "scout", 1), "gate_mouth")
    Patrol(kSentries, "rim", "orange")
  end
end

-- A wave out of the open gate, making for the squad at the entry. It
-- stands at the gate's mouth: the chamber has room for one body to turn
-- in, and a wave set down inside it never found its way out of the door.
local function Wave(name, count)
  EnemySquad(name, enemySide, UnitsOfSide(enemySide, "fighter", count), "gate_mouth")
  Patrol(name, "entry", "red")
end

function init()
  enemySide = EnemySideOr("robots")
  battle = BattleOf(get_objective(), enemySide)
  PlaceThePlayer()
  supplies = {}
  for i = 1, 2 do
    supplies[i] = create_item("Grenade")
    place_item(supplies[i], "hut_inside")
    mark_item(supplies[i])
  end
  if battle == "take" or battle == "destroy" then
    close_door(kGateDoor)
    lock_door(kGateDoor)
    RobotsAtTheDig()
    if battle == "destroy" then
      set_component_destructible_by_player(kExcavator, true)
      mark_component(kExcavator)
    end
  elseif battle == "hold" then
    open_door(kGateDoor)
    Wave(kFirstWave, 2)
  else
    open_door(kGateDoor)
    EnemySquad(kSentries, enemySide, {UnitOfSide(enemySide, "fighter"), UnitOfSide(enemySide, "scout")},
               "gate_mouth")
    set_ai_alert_level(kSentries, "green")
    show_area("gate_inside")
  end
  set_mission_objective(kTexts[battle])
  show_objective()
end

-- The objective met: the gate opens to the squad.
local function OpenTheGate()
  unlock_door(kGateDoor)
  open_door(kGateDoor)
  show_area("gate_inside")
end

local function Won()
  if battle == "take" then
    if IsBeaten(kDiggers) and (not sentriesPosted or IsBeaten(kSentries)) then
      OpenTheGate()
      return true
    end
  elseif battle == "destroy" then
    if IsBeaten(kDiggers) and not is_component_destroyed(kExcavator) then
      BlowUp(kExcavator, "dig")
    end
    return is_component_destroyed(kExcavator)
  elseif battle == "hold" then
    if not secondWaveSent then
      if IsBeaten(kFirstWave) then
        secondWaveSent = true
        Wave(kSecondWave, 1 + ExtraUnits(0.8, 1))
      end
    elseif IsBeaten(kSecondWave) then
      close_door(kGateDoor)
      lock_door(kGateDoor)
      return true
    end
  elseif AnyoneIn("player", "gate_inside") then
    hide_area("gate_inside")
    return true
  end
  return false
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
  elseif Won() then
    Decide(true)
  end
end
