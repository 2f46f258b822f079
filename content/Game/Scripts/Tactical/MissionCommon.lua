-- What the missions' battles share: the squad called up when the mission
-- sends none, the enemy squads made of the database's units, when a squad
-- counts as beaten, and the battle's end. Each mission script runs this
-- file first (load_script, which finds it in the game's folder of
-- mission scripts); its own state lives in its own globals.

-- A squad retreats once its chances fall below the inverse of its
-- threshold: this one is never reached, so a fight is never left open by
-- a squad that ran.
kNeverRetreat = 1000

-- The crew of a battle fought without soldiers sent (a battle started
-- outside a campaign): each with a rifle and a grenade.
local kCrew = {"Corwin", "Dara", "Elm"}

function CallUpTheCrew()
  if get_units_in_squad("player") > 0 then
    return
  end
  for i, character in ipairs(kCrew) do
    local name = "crew_" .. i
    if create_unit_by_character(character, "player", name) >= 0 then
      equip_unit_armour(name, "LightVest")
      equip_unit_weapon(name, "Rifle", "RifleMagazine", "MainHand", true)
      equip_unit(name, "Grenade", "BagSmall", false)
    end
  end
end

-- The mission's enemy side, or `default` when it names none.
function EnemySideOr(default)
  local side = get_enemy_side()
  if side == nil or side == "" then
    return default
  end
  return side
end

-- The enemy units a side fights with: its fighters and its scouts (the
-- ferals' own, the robots' walkers, and raiders for every other side).
local kSideUnits = {
  beasts = {fighter = "FeralGuard", scout = "FeralScout"},
  robots = {fighter = "Walker", scout = "Walker"},
}
local kAnySideUnits = {fighter = "Raider", scout = "Raider"}

function UnitOfSide(side, role)
  return (kSideUnits[side] or kAnySideUnits)[role]
end

-- `count` enemy units of `side` in `role`.
function UnitsOfSide(side, role, count)
  local units = {}
  for i = 1, count do
    units[i] = UnitOfSide(side, role)
  end
  return units
end

-- The squad `squad` patrols `area` at every alert level, alerted to `level`.
function Patrol(squad, area, level)
  set_ai_role_patrol(squad)
  set_ai_patrol_type(squad, "all", "area")
  set_area_for_patrol(squad, "all", area)
  set_ai_alert_level(squad, level)
end

-- Whether some living soldier of `squad` stands in `area`.
function AnyoneIn(squad, area)
  return is_squad_unit_in_area(squad, area) ~= ""
end

-- The squad's charges go off at the component `component`, the blast
-- seen in `area`.
function BlowUp(component, area)
  unmark_component(component)
  destroy_component(component)
  play_effect("fxExploFragHuman", area)
end

-- A squad `name` of `side` made of the enemy units `units` (their
-- database names), placed in `area`, hostile to the player and standing
-- its ground.
function EnemySquad(name, side, units, area)
  create_squad(name, side)
  for i, unit in ipairs(units) do
    create_unit_by_enemy_unit(unit, name, name .. "_" .. i)
  end
  set_relationship("player", side, "enemy")
  place_squad(name, area)
  set_ai_retreat_threshold(name, kNeverRetreat)
  return name
end

-- More enemies the stronger the mission's enemy: one more unit for every
-- `step` of its power (its side's strength, from 0 on the first days to 2
-- after about three months), at most `most`.
function ExtraUnits(step, most)
  local power = get_enemy_power()
  if power == nil or power < 0 then
    return 0
  end
  return Clamp(math.floor(power / step), 0, most)
end

-- A squad is beaten when none of its placed units stands alive, or when
-- every one of its units is down or dead: a unit whose health ran out
-- through temporary damage lies down alive, and a fight it cannot take up
-- again must not keep the battle open.
function IsBeaten(squad)
  if is_squad_dead(squad) then
    return true
  end
  local units = get_units_in_squad(squad)
  return units > 0 and get_inactive_units_in_squad(squad) >= units
end

function AllBeaten(squads)
  for _, squad in ipairs(squads) do
    if not IsBeaten(squad) then
      return false
    end
  end
  return true
end

-- The player's squad at the entry, its first soldier's name (the one on
-- whose behalf the squad's own mines are laid).
function PlaceThePlayer()
  CallUpTheCrew()
  place_squad("player", "entry")
  return is_squad_unit_in_area("player", "entry")
end

-- Ends the battle once: won or lost, with the objective's status.
function Decide(won)
  if battleDecided then
    return
  end
  battleDecided = true
  set_objective_status(won)
  if won then
    victory()
  else
    defeat()
  end
end
