-- The defence of the aqueduct's pumping station against the robots'
-- walkers (or the ferals, or whoever the mission sends): they gather on the
-- northern approach, where the squad's mine lies, and then make for the
-- pumps. Mines for more wait at
-- the depot, marked. Won once the attackers are beaten; lost when they
-- hold the pumps a while or the squad is beaten.
load_script("MissionCommon.lua")

local kAttackers = "attackers"
-- The attackers' units by the enemy's side; other sides send raiders.
local kUnits = {beasts = "FeralScout", robots = "Walker"}
-- Script ticks (a tenth of the game's) the attackers wait on the approach,
-- and the script's runs an attacker must stand at the pumps to stop them:
-- half a minute, long enough for a squad that met the attackers out on
-- the approach to come back and clear the pumps (a walker that slipped
-- past a squad of pistols stopped the water in ten seconds, wounded to
-- its last points, while the squad's rifle was still rounding the pump
-- house).
local kGatherTicks = 60
local kHoldRuns = 60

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
  local unit = kUnits[side] or "Raider"
  local attackers = {unit, unit}
  for _ = 1, ExtraUnits(60, 1) do
    attackers[#attackers + 1] = unit
  end
  EnemySquad(kAttackers, side, attackers, "robots_spawn")
  set_ai_role_patrol(kAttackers)
  set_ai_patrol_type(kAttackers, "all", "area")
  set_area_for_patrol(kAttackers, "all", "approach")
  set_ai_alert_level(kAttackers, "orange")
  show_area("pump")
  set_mission_objective("Obj_hold_the_pumps")
  show_objective()
end

-- Whether an attacker in action stands at the pumps: one knocked out or
-- down where it fell holds nothing, and the squad that put it there has
-- kept the pumps.
local function PumpsTaken()
  for i = 1, get_units_in_squad(kAttackers) do
    local name = kAttackers .. "_" .. i
    if is_in_area(name, "pump") and not is_dead(name) and not is_unconscious(name) then
      return true
    end
  end
  return false
end

function main()
  if battleDecided then
    return
  end
  if PumpsTaken() then
    pumpsHeld = (pumpsHeld or 0) + 1
  else
    pumpsHeld = 0
  end
  if IsBeaten("player") or pumpsHeld >= kHoldRuns then
    Decide(false)
    return
  end
  if not onTheirWay and get_script_tick() >= kGatherTicks then
    onTheirWay = true
    set_ai_alert_level(kAttackers, "red")
    set_area_for_patrol(kAttackers, "all", "pump")
  end
  if IsBeaten(kAttackers) then
    Decide(true)
  end
end
