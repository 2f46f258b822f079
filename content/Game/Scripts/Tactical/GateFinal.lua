-- The far side of the main gate at Solmere Peak: the squad, come through
-- the gate, stands before the gate's heart, marked, which keeps every gate
-- of the planet open. Its guards stand by it, more of the enemy hold the
-- ground north of it, and the guardhouse in the west opens for a
-- counterattack once the heart's guards are beaten; the squad's sappers
-- have mined the guardhouse's way. A soldier beside the heart once its
-- guards are beaten sets the charges (the squad's fire may bring it down
-- as well); the battle is won once the heart is destroyed and lost once
-- the squad is beaten.
load_script("MissionCommon.lua")

local kHeart = "/gate_heart"
local kGuardhouseDoor = "/guardhouse/door"
local kHeartGuards = "heart_guards"
local kGuards = "guards"
local kGuardhouse = "guardhouse"

function init()
  enemySide = EnemySideOr("beasts")
  local first = PlaceThePlayer()
  if first ~= "" then
    place_mine("Mine", "mines", first)
    place_mine("Mine", "mines", first)
  end
  EnemySquad(kHeartGuards, enemySide, {UnitOfSide(enemySide, "fighter"), UnitOfSide(enemySide, "scout")}, "heart")
  set_ai_alert_level(kHeartGuards, "green")
  EnemySquad(kGuards, enemySide, UnitsOfSide(enemySide, "scout", 1), "guards")
  Patrol(kGuards, "guards", "orange")
  close_door(kGuardhouseDoor)
  set_component_destructible_by_player(kHeart, true)
  mark_component(kHeart)
  show_area("heart")
  set_mission_objective("Obj_destroy_the_gate_heart")
  show_objective()
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
    return
  end
  if IsBeaten(kHeartGuards) and not counterattack then
    counterattack = true
    -- Called up only now: the guardhouse stands open to the sky, and a
    -- guard seen through its roof from the heights could be neither shot
    -- at nor beaten before its door opens.
    EnemySquad(kGuardhouse, enemySide, UnitsOfSide(enemySide, "fighter", 1 + ExtraUnits(1.0, 1)),
               "guardhouse_inside")
    open_door(kGuardhouseDoor)
    Patrol(kGuardhouse, "heart", "red")
  end
  if counterattack and AnyoneIn("player", "heart") and not is_component_destroyed(kHeart) then
    BlowUp(kHeart, "heart")
  end
  if is_component_destroyed(kHeart) then
    hide_area("heart")
    Decide(true)
  end
end
