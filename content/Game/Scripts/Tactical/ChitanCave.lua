-- The mouth of the crystal cave on the first moon, as the mission asks:
-- - the crystal taken: the robots sealed it in their vault in the
--   north-east, two walkers guard the vault's mouth, one patrols the plain
--   and, against a stronger enemy, one waits in the hangar in the west,
--   which opens once the vault's guards are beaten; so does the vault,
--   and the battle is won once a soldier stands in it by the crystal,
--   marked.
-- - the way down reached (the first battle of the second moon): the
--   enemy guards the descent in the north-west, marked, and patrols the
--   plain; the battle is won once a soldier stands in the descent.
-- Lost once the squad is beaten.
load_script("MissionCommon.lua")

local kVaultDoor = "/vault/door"
local kHangarDoor = "/hangar/door"
local kVaultGuards = "vault_guards"
local kPatrol = "patrol"
local kHangar = "hangar"
local kDescentGuards = "descent_guards"
local kCrystal = "VeskaranxCrystal1"

local function TheCrystalSealedIn()
  local wanted = get_item_id()
  if wanted == nil or wanted == "" then
    wanted = kCrystal
  end
  crystal = create_item(wanted)
  place_item(crystal, "vault_inside")
  mark_item(crystal)
  close_door(kVaultDoor)
  lock_door(kVaultDoor)
  EnemySquad(kVaultGuards, enemySide, UnitsOfSide(enemySide, "fighter", 1), "vault_mouth")
  set_ai_alert_level(kVaultGuards, "green")
  close_door(kHangarDoor)
end

function init()
  enemySide = EnemySideOr("robots")
  descent = get_objective() == "reach"
  PlaceThePlayer()
  EnemySquad(kPatrol, enemySide, UnitsOfSide(enemySide, "scout", 1), "plain")
  Patrol(kPatrol, "plain", "orange")
  if descent then
    EnemySquad(kDescentGuards, enemySide, UnitsOfSide(enemySide, "fighter", 1), "descent")
    set_ai_alert_level(kDescentGuards, "green")
    show_area("descent")
    set_mission_objective("Obj_reach_the_descent")
  else
    TheCrystalSealedIn()
    set_mission_objective("Obj_take_the_moon_crystal")
  end
  show_objective()
end

local function Won()
  if descent then
    return AnyoneIn("player", "descent")
  end
  if IsBeaten(kVaultGuards) and not vaultOpened then
    vaultOpened = true
    unlock_door(kVaultDoor)
    open_door(kVaultDoor)
    -- The hangar's walker is called up only as its door opens: its hall
    -- stands open to the sky, and a walker seen through the roof could be
    -- neither shot at nor beaten while the door is shut.
    -- Only against a stronger enemy: after the vault's guard and the
    -- patrol, heavy walkers both, a third would leave the squad too few
    -- for the second moon's descent.
    open_door(kHangarDoor)
    local hangar = ExtraUnits(1.0, 1)
    if hangar > 0 then
      EnemySquad(kHangar, enemySide, UnitsOfSide(enemySide, "fighter", hangar), "hangar_inside")
      Patrol(kHangar, "vault_mouth", "red")
    end
    show_area("vault_inside")
  end
  return vaultOpened and AnyoneIn("player", "vault_inside")
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
  elseif Won() then
    hide_area(descent and "descent" or "vault_inside")
    Decide(true)
  end
end
