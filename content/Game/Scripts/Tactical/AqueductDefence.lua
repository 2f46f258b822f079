-- The defence of the aqueduct's pumping station against the robots (or
-- whoever the mission sends): they gather on the northern approach, where
-- the squad's mine lies, and then make for the pumps. Mines for more wait
-- at the depot, marked. Won once the attackers are beaten; lost when one
-- of them reaches the pumps or the squad is beaten.
load_script("MissionCommon.lua")

local kAttackers = "attackers"
-- Script ticks (a tenth of the game's) the attackers wait on the approach.
local kGatherTicks = 60

function init()
  local side = EnemySideOr("robots")
  local first = PlaceThePlayer()
  if first ~= "" then
    place_mine("Mine", "approach", first)
  end
  for _ = 1, 2 do
    place_item(create_item("Mine"), "depot")
  end
  depotMine = create_item("Mine")
  place_item(depotMine, "depot")
  mark_item(depotMine)
  if string.find(string.lower(side), "robot") then
    RobotSquad(kAttackers, side, 2 + ExtraUnits(60, 1), "robots_spawn")
  else
    EnemySquad(kAttackers, side, {"FeralGuard", "FeralGuard"}, "robots_spawn")
  end
  set_ai_role_patrol(kAttackers)
  set_ai_patrol_type(kAttackers, "all", "area")
  set_area_for_patrol(kAttackers, "all", "approach")
  set_ai_alert_level(kAttackers, "orange")
  show_area("pump")
  set_mission_objective("Obj_hold_the_pumps")
  show_objective()
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") or is_squad_unit_in_area(kAttackers, "pump") ~= "" then
    Decide(false)
    return
  end
  if not onTheirWay and get_script_tick() >= kGatherTicks then
    onTheirWay = true
    set_area_for_patrol(kAttackers, "all", "pump")
  end
  if IsBeaten(kAttackers) then
    Decide(true)
  end
end
