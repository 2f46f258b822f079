-- The training battle: the squad looks around the excavation; once the
-- player has had a minute, the objective is met and the battle won.
local kWinTick = 60

function init()
  show_objective()
end

function main()
  if get_script_tick() >= kWinTick then
    set_objective_status(true)
    victory()
  end
end
