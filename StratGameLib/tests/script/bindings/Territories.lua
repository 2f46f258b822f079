-- Territories, borders, the territory list and the territory functions.

local kTerritories = {"Landing", "Dunmoor", "Kessel", "Ashfield", "Marsh", "Ridge", "Highland", "Isle",
                      "Ashvale Lowlands", "Brevia", "Frost Reach", "North Pole", "The Base", "Zarrow",
                      "Solmere Peak"}

function TestList()
  local list = Strat.GTerritoryList()
  check(list:Size() == #kTerritories, "Size")
  local index = 0
  for territory in list:GetList() do
    check(territory:GetStringId() == kTerritories[index + 1] and territory:GetOffs() == index,
          "territory " .. index .. " in list order")
    index = index + 1
  end
  check(index == #kTerritories, "GetList visits every territory")
  check(list:At(4):GetStringId() == "Marsh", "At")
  check(list:Exists("Marsh") and list:Get("Marsh"):GetOffs() == 4, "Get of a territory")
  check(not list:Exists("Atlantis") and list:Get("Atlantis") == nil, "Get of an unknown id is nil")
  list:RegenerateBorderList()
  check(Strat.CTerritoryList():Size() == 0, "a script's territory list is empty")
end

function TestBorders()
  local list = Strat.GTerritoryList()
  local landing = list:Get("Landing")
  local across = {}
  for border in landing:GetBorderList() do
    local other = border:GetSecondTerritoryId("Landing")
    across[#across + 1] = other
    check(border:IsBetween(other, "Landing") and border:HasTerritoryId("Landing"), "border of " .. other)
    check(border:GetTerritoryId(0) == "Landing" or border:GetTerritoryId(1) == "Landing", "its ids")
    -- A border to an id the planet lacks takes part in nothing (index -1).
    if list:Exists(other) then
      check(border:GetSecondTerritoryIndex(landing:GetOffs()) == list:Get(other):GetOffs(), "the index across")
      check(border:GetTerritoryIndex(0) == list:Get(border:GetTerritoryId(0)):GetOffs(), "GetTerritoryIndex")
    end
    check(border:Size() >= 2, "a border has points")
    check(type(Strat.VisuallyVisible(border)) == "boolean", "VisuallyVisible")
  end
  table.sort(across)
  check(table.concat(across, ",") == "Dunmoor,Marsh,Nowhere,The Base", "Landing's borders: " .. table.concat(across, ","))
  for _ in list:Get("Isle"):GetBorderList() do check(false, "Isle has no borders") end
  check(landing:GetBorder("Marsh"):IsBetween("Marsh", "Landing"), "GetBorder")
  check(landing:GetBorder("Isle") == nil, "GetBorder of no neighbour")
  local border = landing:GetBorder("Marsh")
  border:Synchronize()
  border:Suspend()
  border:UnSuspend()
  Strat.GTerritoryBorderList():Synchronize()
  local own = Strat.CTerritoryBorder()
  own:SetTerritoryIds("Landing", "Ridge")
  check(own:IsBetween("Ridge", "Landing") and own:GetTerritoryIndex(1) == 5 and own:Size() == 0, "a script's border")
  Strat.CTerritoryBorderList():Synchronize()
end

function TestOwnersAndNeighbours()
  local list = Strat.GTerritoryList()
  local landing = list:Get("Landing")
  local marsh = list:Get("Marsh")
  marsh:SetOwner(2, false)
  check(marsh:GetOwner() == 2, "SetOwner")
  check(Strat.Neighbouring("Landing", 2) and Strat.Neighbouring(landing, 2), "Neighbouring by id and territory")
  check(not Strat.Neighbouring("Isle", 2) and not Strat.Neighbouring(list:Get("Isle"), 2), "no neighbours")
  marsh:SetVisibility(2, false)
  check(marsh:GetVisibility() == 2 and Strat.GetNeighbourCount(landing, 2), "GetNeighbourCount")
  check(not Strat.GetNeighbourCount(list:Get("Isle"), 2), "GetNeighbourCount without neighbours")
  check(Strat.TerritoryOffsetToId(4) == "Marsh" and Strat.TerritoryIdToOffset("Marsh") == 4, "offsets and ids")
  check(Strat.TerritoryIdToOffset("Atlantis") == 0, "an unknown id gives 0")
  check(not marsh:IsFlooded() and not marsh:IsProtectedByPlayerWin() and marsh:GetPlayerWinTimeStamp() == 0,
        "flooding and protection")
  check(landing:Size() == 16 and landing:At(2):GetType() == 3, "the slots")
  local slot, distance = landing:Get(landing:At(0):GetPosition(), 180)
  check(slot == nil or distance < 180, "Get gives the slot and its distance")
  local own = Strat.CTerritory()
  check(own:GetStringId() == "" and own:GetBorderList() ~= nil, "a script's territory")
end

-- Each with a value the game does not take: a Lua error naming the call.
function TestRefusals()
  local list = Strat.GTerritoryList()
  local landing = list:Get("Landing")
  local border = landing:GetBorder("Marsh")
  refuses("At past the list", function() list:At(15) end, "CTerritoryList.At", "15")
  refuses("At below the list", function() list:At(-1) end, "CTerritoryList.At", "-1")
  refuses("At of a fraction", function() list:At(0.5) end, "CTerritoryList.At", "0.5")
  refuses("TerritoryOffsetToId", function() Strat.TerritoryOffsetToId(99) end, "TerritoryOffsetToId", "99")
  refuses("GetTerritoryId", function() border:GetTerritoryId(2) end, "CTerritoryBorder.GetTerritoryId", "2")
  refuses("territory At", function() landing:At(16) end, "CTerritory.At", "16")
  refuses("SetOwner", function() landing:SetOwner(10, true) end, "CTerritory.SetOwner", "10")
  refuses("VisuallyVisible of nil", function() Strat.VisuallyVisible(nil) end, "VisuallyVisible")
  check(landing:GetOwner() ~= 10, "the owner stays")
end

-- Not caught: the runtime reports it and the game goes on.
function UncaughtRefusal()
  Strat.GTerritoryList():At(99)
end
