-- The battle at the excavation, whichever of the map's objectives the
-- mission gives: ferals guard the north-east corner and a lone scout
-- patrols the east (the opening battle is a first fight); the player's
-- squad comes in at the north-west ("entry"). The battle is won once every
-- enemy squad is beaten and lost once the player's squad is.
local kGuards = "ferals"
local kScouts = "feral_scouts"
local kEnemySquads = {kGuards, kScouts}
-- The side of the ferals when the mission names none.
local kDefaultEnemySide = "beasts"
-- A squad retreats once its chances fall below the inverse of its
-- threshold: this one is never reached.
local kNeverRetreat = 1000
-- The excavation's crew: the player's squad when the mission sends no
-- soldiers (the battle before the campaign), each with a rifle in hand and
-- in the bag a grenade to throw, a mine to lay with a loaded homing
-- launcher, whose missile the soldier steers to its target, or a loaded
-- rocket launcher with a second rocket, whose rockets fly slowly.
local kCrew = {
  {character = "Corwin", weapon = {"Rifle", "RifleMagazine"}, bag = {"Grenade"}},
  {character = "Dara", weapon = {"Rifle", "RifleMagazine"}, loaded = {"HomingLauncher", "HomingMissile"},
   bag = {"Mine"}},
  {character = "Elm", weapon = {"Rifle", "RifleMagazine"}, loaded = {"RocketLauncher", "Rocket"},
   bag = {"Rocket"}},
}

local function CallUpTheCrew()
  if get_units_in_squad("player") > 0 then
    return
  end
  for i, crew in ipairs(kCrew) do
    local name = "crew_" .. i
    if create_unit_by_character(crew.character, "player", name) >= 0 then
      equip_unit_armour(name, "LightVest")
      equip_unit_weapon(name, crew.weapon[1], crew.weapon[2], "MainHand", true)
      if crew.offHand then
        equip_unit(name, crew.offHand, "OffHand", true)
      end
      if crew.loaded then
        equip_unit_weapon(name, crew.loaded[1], crew.loaded[2], "BagSmall", false)
      end
      for _, item in ipairs(crew.bag or {}) do
        equip_unit(name, item, "BagSmall", false)
      end
    end
  end
end

-- A squad is beaten when none of its placed units stands alive, or when
-- every one of its units is down or dead: a unit whose health ran out
-- through temporary damage lies down alive, and a fight it cannot take up
-- again must not keep the battle open.
local function IsBeaten(squad)
  if is_squad_dead(squad) then
    return true
  end
  local units = get_units_in_squad(squad)
  return units > 0 and get_inactive_units_in_squad(squad) >= units
end

function init()
  local side = get_enemy_side()
  if side == nil or side == "" then
    side = kDefaultEnemySide
  end
  create_squad_by_template(kGuards, side, "Feral", "Guard", 2)
  create_squad(kScouts, side)
  create_unit_by_enemy_unit("FeralScout", kScouts, "scout_1")
  set_relationship("player", side, "enemy")

  CallUpTheCrew()
  place_squad("player", "entry")
  place_squad(kGuards, "enemy_spawn")
  place_squad(kScouts, "patrol")

  set_ai_alert_level(kGuards, "green")
  set_ai_max_alert_level(kGuards, "red")
  set_ai_role_patrol(kScouts)
  set_ai_patrol_type(kScouts, "all", "area")
  set_area_for_patrol(kScouts, "all", "patrol")
  set_ai_alert_level(kScouts, "orange")
  -- Ferals stand their ground: a lone scout that ran from the squad would
  -- keep a first fight open with nothing left to fight for.
  for _, squad in ipairs(kEnemySquads) do
    set_ai_retreat_threshold(squad, kNeverRetreat)
  end
  set_mission_objective("Obj_beat_the_ferals")
  show_objective()
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    battleDecided = true
    set_objective_status(false)
    defeat()
    return
  end
  for _, squad in ipairs(kEnemySquads) do
    if not IsBeaten(squad) then
      return
    end
  end
  battleDecided = true
  set_objective_status(true)
  victory()
end
