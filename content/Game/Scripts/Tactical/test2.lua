-- The script of a test mission with a fixed map: the player's squad at the
-- entry (anywhere without one) against one feral; won when the feral is
-- dead, lost when the squad is.
function init()
  if not place_squad("player", "entry") then
    place_squad_random("player")
  end
  create_squad("test_enemy", "beasts")
  create_unit_by_enemy_unit("FeralScout", "test_enemy", "test_feral")
  set_relationship("player", "beasts", "enemy")
  if not place_squad("test_enemy", "enemy_spawn") then
    place_squad_random("test_enemy")
  end
end

function main()
  if is_squad_dead("player") then
    defeat()
  elseif is_squad_dead("test_enemy") then
    victory()
  end
end
