-- The deep cave of the second moon, where the crystal vein comes out of
-- the rock in the north: the enemy's diggers work it beside their drill,
-- more of them hold the barricade across the cave and, against a stronger
-- enemy, one keeps their camp in the west and one patrols the east. The
-- crystal lies cut by the vein, marked; the battle is won once the diggers are beaten and a soldier
-- stands by the crystal, and lost once the squad is beaten.
load_script("MissionCommon.lua")

local kDiggers = "diggers"
local kBarricade = "barricade"
local kCamp = "camp"
local kPatrol = "patrol"
local kCrystal = "VeskaranxCrystal2"

function init()
  -- The expedition's men reached the second moon before us.
  enemySide = EnemySideOr("expedition")
  PlaceThePlayer()
  local wanted = get_item_id()
  if wanted == nil or wanted == "" then
    wanted = kCrystal
  end
  crystal = create_item(wanted)
  place_item(crystal, "crystal")
  mark_item(crystal)
  EnemySquad(kDiggers, enemySide, UnitsOfSide(enemySide, "fighter", 1), "diggers")
  set_ai_alert_level(kDiggers, "green")
  EnemySquad(kBarricade, enemySide, UnitsOfSide(enemySide, "fighter", 1), "barricade")
  set_ai_alert_level(kBarricade, "orange")
  if ExtraUnits(0.8, 1) > 0 then
    -- Its keeper stands at its door: behind the shut door he would be seen
    -- over the camp's open top and yet be out of the squad's reach.
    EnemySquad(kCamp, enemySide, UnitsOfSide(enemySide, "scout", 1), "camp_door")
    set_ai_alert_level(kCamp, "green")
  end
  if ExtraUnits(1.4, 1) > 0 then
    EnemySquad(kPatrol, enemySide, UnitsOfSide(enemySide, "scout", 1), "patrol")
    Patrol(kPatrol, "patrol", "orange")
  end
  show_area("crystal")
  set_mission_objective("Obj_take_the_deep_crystal")
  show_objective()
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
  elseif IsBeaten(kDiggers) and AnyoneIn("player", "crystal") then
    hide_area("crystal")
    Decide(true)
  end
end
