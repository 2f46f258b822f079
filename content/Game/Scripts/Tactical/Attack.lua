-- An attack on the ferals' camp, as the mission's objective asks: beat
-- them all or the camp's guards, kill their marked leader, destroy the
-- marked nest (the squad blows it up once its guards are beaten), take
-- back the marked item lying by the nest, or capture the one in the
-- western hut, who gives himself up once the guards are beaten. Otherwise
-- the hut's guard comes out when the camp's guards are beaten. Lost once
-- the squad is beaten.
load_script("MissionCommon.lua")

local kGuards = "camp_guards"
local kHut = "hut_guard"
local kLeader = "camp_guards_1"
local kHutGuard = "hut_guard_1"
local kNest = "/nest"
local kHutDoor = "/hut_west/door"

-- What wins the battle, by objective (kill_all when the mission names
-- another).
local kGoals = {
  kill_all = {text = "Obj_take_the_camp"},
  kill_group = {text = "Obj_beat_the_camp_guards"},
  kill_one = {text = "Obj_kill_the_leader"},
  destroy = {text = "Obj_destroy_the_nest"},
  retreive = {text = "Obj_retrieve_the_find"},
  capture = {text = "Obj_capture_the_leader"},
}

function init()
  local side = EnemySideOr("beasts")
  objective = get_objective()
  if kGoals[objective] == nil then
    objective = "kill_all"
  end
  PlaceThePlayer()
  EnemySquad(kGuards, side, {"FeralGuard", "FeralScout"}, "camp")
  EnemySquad(kHut, side, {"FeralScout"}, "hut_west_inside")
  set_ai_alert_level(kGuards, "green")
  close_door(kHutDoor)
  if objective == "kill_one" then
    mark_unit(kLeader)
  elseif objective == "capture" then
    mark_unit(kHutGuard)
  elseif objective == "destroy" then
    set_component_destructible_by_player(kNest, true)
    mark_component(kNest)
  elseif objective == "retreive" then
    local wanted = get_item_id()
    if wanted == nil or wanted == "" then
      wanted = "Grenade"
    end
    find = create_item(wanted)
    place_item(find, "loot")
    mark_item(find)
  end
  set_mission_objective(kGoals[objective].text)
  show_objective()
end

local function Won()
  if objective == "kill_one" then
    return is_dead(kLeader) or IsBeaten(kGuards)
  elseif objective == "kill_group" or objective == "retreive" then
    return IsBeaten(kGuards)
  elseif objective == "destroy" then
    return is_component_destroyed(kNest)
  elseif objective == "capture" then
    return IsBeaten(kGuards) and not is_dead(kHutGuard) and capture_unit(kHutGuard)
  end
  return IsBeaten(kGuards) and IsBeaten(kHut)
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
    return
  end
  if IsBeaten(kGuards) and not hutOpened then
    hutOpened = true
    open_door(kHutDoor)
    if objective ~= "capture" then
      set_ai_alert_level(kHut, "red")
    end
    if objective == "destroy" and not is_component_destroyed(kNest) then
      unmark_component(kNest)
      destroy_component(kNest)
    end
  end
  if Won() then
    Decide(true)
  end
end
