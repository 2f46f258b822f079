-- Fractions and their kinds.

function TestFractions()
  local fractions = Strat.GFractions()
  local veskaran = fractions.veskaran
  check(veskaran:GetTerritoryCount() == 1 and veskaran:IsMainBaseOwner(), "the veskarans hold Marsh")
  check(not veskaran:IsMainBaseAttacker(1), "IsMainBaseAttacker")
  check(type(veskaran:GetPower()) == "number", "GetPower")
  check(veskaran:GetWillingnessToAttackHuman() == 5, "one player territory to attack")
  check(veskaran:GetWillingnessToDefendHuman() == 5, "one veskaran territory to attack")
  local missions = Strat.GMissionList()
  local index = missions:Size()
  check(veskaran:AttackHuman(), "AttackHuman makes a mission")
  local item = missions:At(index)
  check(item.mission.attacker == 2 and item.mission.defender == 1 and item.mission:GetTerritoryOffs() == 0,
        "the veskarans attack Landing")
  check(type(fractions.ferals:DefendHuman()) == "boolean", "DefendHuman")
  for _, member in ipairs({"ferals", "human", "veskaran", "retExpedition", "retRebel"}) do
    check(fractions[member]:GetTerritoryCount() >= 0, member)
  end
end

function TestScriptFractions()
  check(Strat.CFraction():GetTerritoryCount() == 13, "a plain fraction is nobody's")
  check(Strat.CFraction(2):GetTerritoryCount() == 1, "a fraction of the veskarans' side")
  for _, kind in ipairs({"CFractionFerals", "CFractionHuman", "CFractionVeskaran", "CFractionRetExpedition",
                         "CFractionRetRebel"}) do
    check(Strat[kind]():IsMainBaseOwner(), kind)
  end
  local fractions = Strat.CFractions()
  check(fractions.veskaran:GetTerritoryCount() == 1, "a script's fractions")
  fractions = nil
  collectgarbage()
end

-- Assigning copies the fraction's data; the game keeps its own fraction.
function AssignVeskaran()
  local made = Strat.CFractionVeskaran()
  Strat.GFractions().veskaran = made
  made = nil
  collectgarbage()
end
