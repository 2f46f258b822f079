-- Runs when a battle's mission names no script or a missing one: the
-- player's squad stands at the map's entry (anywhere without one), the
-- battle goes on without objectives, and the player may end it.
function init()
  if not place_squad("player", "entry") then
    place_squad_random("player")
  end
end

function main()
end
