-- The defence of a base: raiders come over the northern fields in two
-- waves while the squad holds the yard between the barracks and the
-- store. Mines are laid before the gate, and a grenade waits in the
-- store, which is locked until the first wave is beaten; then it opens
-- and the second wave (larger against a stronger enemy) comes. Won once
-- both waves are beaten, lost once the squad is.
load_script("MissionCommon.lua")

local kFirstWave = "first_wave"
local kSecondWave = "second_wave"
local kStoreDoor = "/store/door"
-- The waves' units by the enemy's side; other sides send raiders.
local kUnits = {beasts = "FeralGuard"}

local function UnitOf(side)
  return kUnits[side] or "Raider"
end

local function Wave(name, count)
  local units = {}
  for i = 1, count do
    units[i] = UnitOf(enemySide)
  end
  EnemySquad(name, enemySide, units, "attack_north")
  -- They come for the yard.
  set_ai_role_patrol(name)
  set_ai_patrol_type(name, "all", "area")
  set_area_for_patrol(name, "all", "entry")
  set_ai_alert_level(name, "red")
end

function init()
  enemySide = EnemySideOr("beasts")
  local first = PlaceThePlayer()
  if first ~= "" then
    place_mine("Mine", "gate_mines", first)
  end
  close_door(kStoreDoor)
  lock_door(kStoreDoor)
  storeItem = create_item("Grenade")
  place_item(storeItem, "store_room")
  mark_item(storeItem)
  Wave(kFirstWave, 2)
  if get_objective() == "save_captured" then
    set_mission_objective("Obj_hold_the_store")
  else
    set_mission_objective("Obj_defend_the_base")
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
  if not secondWaveSent then
    if IsBeaten(kFirstWave) then
      secondWaveSent = true
      unlock_door(kStoreDoor)
      open_door(kStoreDoor)
      Wave(kSecondWave, 1 + ExtraUnits(0.8, 1))
    end
  elseif IsBeaten(kSecondWave) then
    Decide(true)
  end
end
