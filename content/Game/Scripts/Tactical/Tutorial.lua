-- The opening battle as the expedition's first lesson: the battle at the
-- excavation (its ferals, its squad, its end), an old walker of the robots
-- for the squad to practise on, and the tutorial pages the battle's moments
-- bring. The battle's code asks for the pages of the first move, the first
-- change of equipment (which gives the walker as the objective), the first
-- hit on the walker and the first look through the map; this script asks
-- for the others. Each page shows once, and only with the tutorials on.
load_script("Excavation.lua")

local ExcavationInit = init
local ExcavationMain = main

local kWalkerSquad = "old_walker"
local kWalker = "walker_1"
-- The robots have no part in the ferals' fight: the walker stands alone on
-- the practice ground, its gun mounts long empty, neither friend nor foe of
-- the squad or of the ferals (it is shot at with the attack cursor), and the
-- battle is won without it.
local kRobots = "robots"
local kFeralSide = "beasts"

-- Each request names its page as it stands, so that a check of the
-- shipped scripts reads them all.
-- Shown one after another as the battle opens, behind its objectives.
local function ShowOpeningPages()
  process_tutorial("t_intro")
  process_tutorial("t_camera")
  process_tutorial("t_select")
  process_tutorial("t_move")
  process_tutorial("t_clickhere")
end

-- Shown once the squad's first soldier has left the entry.
local function ShowUnderWayPages()
  process_tutorial("t_pause")
  process_tutorial("t_speed")
  process_tutorial("t_run")
end

-- Shown once the squad first sees a feral.
local function ShowContactPages()
  process_tutorial("t_tactic")
  process_tutorial("t_drag")
end

-- The walker comes only once a soldier steps onto the practice ground: a
-- script cannot tell whether the pages are shown, and a unit on the map
-- draws from the battle's random numbers (its facing, its thoughts), which
-- every later battle of the campaign goes on drawing from. Called up where
-- the fight never leads, it leaves a battle fought without a look at it, and
-- so the campaign after it, as they were without the walker.
local function CallUpTheWalker()
  create_squad(kWalkerSquad, kRobots)
  if create_unit("RobotWalking", kWalkerSquad, kWalker) >= 0 then
    equip_unit_armour(kWalker, "RobotPlating")
    place_squad(kWalkerSquad, "walker")
    mark_unit(kWalker)
  end
  local ferals = get_enemy_side()
  if ferals == nil or ferals == "" then
    ferals = kFeralSide
  end
  set_relationship("player", kRobots, "neutral")
  set_relationship(ferals, kRobots, "neutral")
  set_ai_alert_level(kWalkerSquad, "green")
  set_ai_max_alert_level(kWalkerSquad, "green")
end

function init()
  ExcavationInit()
  ShowOpeningPages()
  tutorialStage = 0
  walkerCalledUp = false
end

function main()
  ExcavationMain()
  if battleDecided then
    return
  end
  local onThePractice = is_squad_unit_in_area("player", "practice")
  if not walkerCalledUp and type(onThePractice) == "string" and onThePractice ~= "" then
    walkerCalledUp = true
    CallUpTheWalker()
  end
  if tutorialStage == 0 and not is_squad_in_area("player", "entry") then
    ShowUnderWayPages()
    tutorialStage = 1
  end
  if tutorialStage == 1 and (see_squad_squad("player", "ferals") or see_squad_squad("player", "feral_scouts")) then
    ShowContactPages()
    tutorialStage = 2
  end
end
