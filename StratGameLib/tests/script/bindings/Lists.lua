-- The database lists and GSharedData.

local kTerritories = {"Landing", "Dunmoor", "Kessel", "Ashfield", "Marsh", "Ridge", "Highland", "Isle",
                      "Ashvale Lowlands", "Brevia", "Frost Reach", "North Pole", "The Base", "Zarrow",
                      "Solmere Peak"}

function TestTemplates()
  local templates = Strat.GSharedData():GetTerritoryTemplateList()
  check(templates:Size() == #kTerritories, "Size")
  local index = 0
  for record in templates:GetList() do
    index = index + 1
    check(record.stringId == kTerritories[index], "template " .. index .. " is " .. kTerritories[index])
    Hook.Note(string.format("%s %d %d %d %d %d %d", record.stringId, record.databaseId, record.human,
                            record.retrebel, record.retrevenge, record.veskaran, record.beast))
  end
  check(index == #kTerritories, "GetList visits every template")
  local T = Strat.CTerritoryTemplate
  check(T.hArrive == 1 and T.rbArrive == 1 and T.rvArrive == 1 and T.mArrive == 1 and T.bArrive == 1,
        "the arrival constants are 1")
  check(Strat.CTerritoryTemplateList():Size() == 0, "a script's template list is empty")
  check(Strat.CTerritoryTemplate().stringId == "", "a script's template")
end

function TestTemplatesAreReadOnly()
  for record in Strat.GSharedData():GetTerritoryTemplateList():GetList() do
    for _, member in ipairs({"databaseId", "stringId", "human", "retrebel", "retrevenge", "veskaran", "beast"}) do
      refuses(member, function() record[member] = 5 end, "read only")
    end
    break
  end
end

function TestPurposesAndObjectives()
  local data = Strat.GSharedData()
  local purposes = data:GetPlacePurposeTypeList()
  check(purposes:Find("HumanAquaduct") == 1 and purposes:Find("Nowhere") == -1, "Find")
  check(purposes:GetHumanAquaductIndex() == 1 and purposes:GetVeskaranMainBaseIndex() == 2, "named purposes")
  for _, name in ipairs({"GetEmptyVeskarCountrysideIndex", "GetHumanMainBaseIndex", "GetGateIndex",
                         "GetCaveChitanIndex", "GetVeskaransChitanIndex", "GetFeralsMainIndex",
                         "GetFeralsMainDestroyedIndex", "GetFeralsMainUndergroundIndex"}) do
    check(purposes[name](purposes) == -1, name .. " of a purpose the table lacks")
  end
  check(purposes.GetRandomType == nil and data.GetTerritorySlotTypeList == nil, "unbound types")
  local objectives = data:GetObjectiveTypeList()
  check(objectives:GetKillAllIndex() == 0 and objectives:GetCaptureIndex() == 1, "named objectives")
  check(objectives:GetKillOneIndex() == -1 and objectives:GetKillGroupIndex() == -1, "missing objectives")
  local drawn = objectives:GetRandObjectiveIndex(1)
  check(drawn >= -1 and drawn <= 3, "a drawn objective")
  check(objectives.GetRandObjective == nil, "records are not bound")
  check(Strat.CObjectiveTypeList():GetRandObjectiveIndex(0) == -1, "a script's empty objective list")
  check(Strat.CPlacePurposeTypeList():Find("Plain") == -1, "a script's empty purpose list")
  refuses("a second database", function() Strat.CSharedData() end, "")
end
