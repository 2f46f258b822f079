-- Strategic missions, their items and marks, and the mission functions.

local function marsh()
  local mission = Strat.CMission()
  mission:SetTerritoryOffs(4)
  mission.type = 1
  mission.attacker = 2
  mission.defender = 1
  return mission
end

function TestList()
  local missions = Strat.GMissionList()
  local index = missions:Size()
  missions:PushBack(marsh())
  check(missions:Size() == index + 1, "PushBack adds an item")
  local item = missions:At(index)
  check(item.mission.attacker == 2 and item.mission:GetTerritoryOffs() == 4, "the item's mission")
  check(item:GetState() == 2, "a new item is active")
  check(missions:Get(4, false).mission.attacker == 2, "Get by territory")
  check(missions:Get(4, item.mission:GetSlotId(), true) ~= nil and missions:Get(4, 15, true) == nil,
        "Get by territory and slot")
  check(Strat.ExistMission(4, true) and not Strat.ExistMission(7, false), "ExistMission")
  check(Strat.GetMissionCount(13, 4, 10) == missions:Size(), "the wildcards count every item")
  check(Strat.GetMissionCount(1, 2, 10) >= 1 and Strat.GetMissionCount(3, 4, 10) == 0, "GetMissionCount")
  Strat.DeactivateMissionsOnTerritory(4)
  check(item:GetState() == 3 and not Strat.ExistMission(4, true), "DeactivateMissionsOnTerritory")
  item:SetState(2)
  missions:SetActiveIndex(index)
  check(missions:GetActiveItem().mission:GetTerritoryOffs() == 4, "SetActiveIndex by number")
  missions:SetActiveIndex(missions:At(0))
  check(missions:GetActiveItem().mission:GetTerritoryOffs() == missions:At(0).mission:GetTerritoryOffs(),
        "SetActiveIndex by item")
  missions:SetActiveIndex(1000)
  check(missions:GetActiveItem() == nil, "no active item")
end

function TestItemMembers()
  local missions = Strat.GMissionList()
  missions:PushBack(marsh())
  local item = missions:At(missions:Size() - 1)
  local mark = Strat.CMissionMark()
  mark:SetPosition(point(12, 34))
  mark:Hide()
  check(not mark:IsVisible() and mark:GetPosition():GetLattitude() == 34, "a script's mark")
  item.mark = mark
  check(item.mark:GetPosition():GetLongitude() == 12 and not item.mark:IsVisible(), "the mark is copied")
  mark:Show()
  check(not item.mark:IsVisible(), "the copy is the item's own")
  item.mark:Show()
  check(item.mark:IsVisible(), "Show")
  local other = Strat.CMission()
  other.attacker = 5
  item.mission = other
  check(item.mission.attacker == 5, "the mission is copied")
  local own = Strat.CMissionListItem()
  own.mission = marsh()
  own:SetState(1)
  check(own:GetState() == 1 and own.mission.attacker == 2, "a script's item")
end

function TestRefusals()
  local missions = Strat.GMissionList()
  refuses("At past the list", function() missions:At(missions:Size()) end, "CMissionList.At")
  refuses("At of a script's list", function() Strat.CMissionList():At(0) end, "CMissionList.At", "0")
end
