-- Territory slots, their kinds and the territory set-up.

-- The casts by slot type (ETerritorySlotType), and each kind's class.
local kKinds = {
  [0] = {"AsGeoSonde", "CTSGeoSonde"}, {"AsMainBase", "CTSMainBase"}, {"AsExcavations", "CTSExcavations"},
  {"AsFuel", "CTSFuel"}, {"AsMetal", "CTSMetal"}, {"AsRare", "CTSRare"}, {"AsChemical", "CTSChemical"},
  {"AsCrystal", "CTSCrystal"}, {"AsTerraform", "CTSTerraform"}, {"AsMilitary", "CTSMilitary"},
  {"AsAttack", "CTSAttack"}, {"AsSpecial", "CTSSpecial"},
}

-- Exactly the cast of the slot's type gives the slot.
local function checkCasts(slot, label)
  local type = slot:GetType()
  for kind = 0, 11 do
    local cast = slot[kKinds[kind][1]](slot)
    if kind == type then
      check(cast ~= nil and cast:GetType() == type and cast:GetStringId() == slot:GetStringId(),
            label .. ": " .. kKinds[kind][1])
    else
      check(cast == nil, label .. ": " .. kKinds[kind][1] .. " of type " .. type)
    end
  end
end

function TestCasts()
  local landing = Strat.GTerritoryList():Get("Landing")
  local fuel = landing:At(2)
  local metal = landing:At(3)
  check(fuel:AsFuel() ~= nil and metal:AsFuel() == nil, "AsFuel of fuel and metal")
  for territory in Strat.GTerritoryList():GetList() do
    for position = 0, territory:Size() - 1 do
      local slot = territory:At(position)
      if slot then checkCasts(slot, territory:GetStringId() .. " " .. position) end
    end
  end
  for kind = 0, 11 do
    local made = Strat[kKinds[kind][2]]()
    check(made:GetType() == kind, kKinds[kind][2] .. " has its type")
    checkCasts(made, "a script's " .. kKinds[kind][2])
  end
  -- A slot made from the base class is none of the kinds, whatever its type.
  local plain = Strat.CTerritorySlot(3)
  check(plain:GetType() == 3 and plain:AsFuel() == nil, "a plain slot of the fuel type")
end

function TestSlotMembers()
  local landing = Strat.GTerritoryList():Get("Landing")
  local fuel = landing:At(2)
  check(type(fuel:GetStringId()) == "string", "GetStringId")
  check(type(fuel:GetPosition():GetLongitude()) == "number", "GetPosition")
  fuel:SetVisibility(0)
  check(fuel:GetVisibility() == 0, "SetVisibility")
  check(Strat.GTerritorySetup():GetPlayerBeginTerritory() == "Landing", "GetPlayerBeginTerritory")
end

-- Through the kind, so the mine's own setter runs (the test reads the effect).
function SetMineStates()
  local landing = Strat.GTerritoryList():Get("Landing")
  landing:At(2):AsFuel():SetState(2)
  landing:At(3):AsMetal():SetState(1)
end

function TestGeoSonde()
  local sonde = Strat.GTerritoryList():Get("Dunmoor"):At(0):AsGeoSonde()
  local S = Strat.CTSGeoSonde
  check(S.sNone == 0 and S.sDeploying == 1 and S.sBuilt == 2 and S.sLast == 3, "the probe states")
  sonde:SetState(S.sDeploying)
  check(sonde:GetState() == S.sDeploying, "SetState")
  check(Strat.CTSFuel().GetState == nil, "only the probe has GetState")
end
