-- The clean-up around the main base: ferals prowl the eastern fields and
-- hold a den in the north-east, which is marked for the player. The
-- player's squad comes in at the south-west. Won once both are beaten,
-- lost once the squad is.
load_script("MissionCommon.lua")

local kProwlers = "prowlers"
local kDen = "den_ferals"

function init()
  local side = EnemySideOr("beasts")
  PlaceThePlayer()
  local den = {"FeralGuard"}
  for _ = 1, ExtraUnits(0.8, 1) do
    den[#den + 1] = "FeralGuard"
  end
  EnemySquad(kDen, side, den, "den")
  EnemySquad(kProwlers, side, {"FeralScout", "FeralScout"}, "prowl")
  set_ai_role_patrol(kProwlers)
  set_ai_patrol_type(kProwlers, "all", "area")
  set_area_for_patrol(kProwlers, "all", "prowl")
  set_ai_alert_level(kProwlers, "orange")
  set_ai_alert_level(kDen, "green")
  show_area("den")
  set_mission_objective("Obj_clear_the_outskirts")
  show_objective()
end

function main()
  if battleDecided then
    return
  end
  if IsBeaten("player") then
    Decide(false)
  elseif AllBeaten({kProwlers, kDen}) then
    hide_area("den")
    Decide(true)
  end
end
