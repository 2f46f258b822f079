-- A raid on a Veskaran outpost: the officer to capture waits in the
-- command post, locked in, behind his guards. Once the guards are beaten
-- the post is opened and he gives himself up to the squad. On a raid of
-- another objective he fights with his guards. Lost once the squad is
-- beaten.
load_script("MissionCommon.lua")

local kGuards = "outpost_guards"
local kOfficerSquad = "officer"
local kPostDoor = "/command/door"

function init()
  local side = EnemySideOr("veskarans")
  capture = get_objective() == "capture"
  officer = get_unit_to_capture()
  if officer == nil or officer == "" then
    officer = "officer"
  end
  PlaceThePlayer()
  EnemySquad(kGuards, side, {"Raider", "Raider"}, "guards")
  create_squad(kOfficerSquad, side)
  create_unit_by_enemy_unit("Raider", kOfficerSquad, officer)
  place_squad(kOfficerSquad, "officer_post")
  set_ai_retreat_threshold(kOfficerSquad, kNeverRetreat)
  close_door(kPostDoor)
  lock_door(kPostDoor)
  if capture then
    mark_unit(officer)
    set_mission_objective("Obj_capture_the_officer")
  else
    set_mission_objective("Obj_take_the_outpost")
  end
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
  if not IsBeaten(kGuards) then
    return
  end
  if not postOpened then
    postOpened = true
    unlock_door(kPostDoor)
    open_door(kPostDoor)
  end
  if capture then
    if is_dead(officer) then
      Decide(false)
    elseif capture_unit(officer) then
      unmark_unit(officer)
      Decide(true)
    end
  elseif IsBeaten(kOfficerSquad) then
    Decide(true)
  end
end
