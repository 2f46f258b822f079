-- The resource list and its resources.
local T = {}

function T.AssigningCopiesTheRecord()
    local list = Strat.GResourceList()
    local mine = Strat.CResource()
    Test.Check(not mine:IsAvailable(), "a new resource is not available")
    mine:SetAvailability(true)
    list.water = mine
    Test.Check(list.water:IsAvailable(), "the record was copied")
    mine:SetAvailability(false)
    Test.Check(list.water:IsAvailable(), "the list keeps its own record")
    list.water = list.fuel
    for _, name in ipairs({"water", "fuel", "metal", "rare", "crystal", "chemical", "energy"}) do
        Test.Check(list[name] ~= nil, name)
    end
    local own = Strat.CResourceList()
    own.metal:SetAvailability(true)
    list.rare = own.metal
    own = nil
    collectgarbage()
    Test.Check(list.rare:IsAvailable(), "copied from a script's list that is gone")
end

return T
