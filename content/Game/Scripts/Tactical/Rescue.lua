-- A rescue from the ferals' pens: the captive the mission names sits
-- locked in the pen behind its guards. Once they are beaten the pen is
-- unlocked and opened, the captive joins the squad and the way home is
-- marked. Lost when the captive dies or the squad is beaten.
load_script("MissionCommon.lua")

local kGuards = "pen_guards"
local kCaptives = "captives"
local kCaptive = "captive"
local kPenDoor = "/pen/door"
local kAnyCaptive = "Mireille"

function init()
  local side = EnemySideOr("beasts")
  PlaceThePlayer()
  EnemySquad(kGuards, side, {"FeralGuard", "FeralScout"}, "guards")
  create_side(kCaptives)
  set_relationship(kCaptives, side, "neutral")
  set_relationship(kCaptives, get_squad_side("player"), "friend")
  create_squad(kCaptives, kCaptives)
  -- The captive the mission names, or one of ours when the database has
  -- no such person.
  local person = get_character_person()
  if person == nil or person == "" or create_unit_by_character(person, kCaptives, kCaptive) < 0 then
    create_unit_by_character(kAnyCaptive, kCaptives, kCaptive)
  end
  place_squad(kCaptives, "pen_inside")
  close_door(kPenDoor)
  lock_door(kPenDoor)
  mark_unit(kCaptive)
  set_mission_objective("Obj_free_the_captive")
  show_objective()
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") or is_dead(kCaptive) then
    Decide(false)
    return
  end
  if IsBeaten(kGuards) then
    unlock_door(kPenDoor)
    open_door(kPenDoor)
    unmark_unit(kCaptive)
    convert_unit(kCaptive, "player")
    show_area("entry")
    Decide(true)
  end
end
