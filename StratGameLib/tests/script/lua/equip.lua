-- EquipToHand, EquipToOffHand, EquipToBackPack and EquipArmour. The test
-- puts "Rook" (combat armour: hands, double hand, bags) and "Mule" (light
-- armour: no double hand) into squad 0 and stocks the store with pistols,
-- rifles, rifle clips and a light armour; the store holds no grenade.
local T = {}

local function Count(text, pattern)
    return select(2, string.gsub(text, pattern, ""))
end

function T.HandsFromTheStore()
    local squad = Strat.GSquads():GetUnitSquad(0)
    local rook = squad:GetSquadUnitByUnitId(0)
    local items = Test.LiveItems()
    local stock = {Pistol = Test.StoreCount("Pistol"), Rifle = Test.StoreCount("Rifle"),
                   RifleClip = Test.StoreCount("RifleClip")}

    Strat.EquipToHand(squad, "Rook", "Grenade")
    Strat.EquipToHand(squad, "Nobody", "Pistol")
    Strat.EquipToHand(squad, "Rook", "NoSuchItem")
    Strat.EquipToHand(nil, "Rook", "Pistol")
    Test.Equal(Test.Describe(rook), "", "nothing for a missing template, member or squad")
    Test.Equal(Test.LiveItems(), items, "and no item made")

    Strat.EquipToHand(squad, "Rook", "Rifle")
    Test.Equal(Test.Describe(rook), "DoubleHand:Rifle[RifleClip(30)]", "a two-handed weapon, loaded")
    Strat.EquipToOffHand(squad, "Rook", "Pistol")
    Strat.EquipToHand(squad, "Rook", "Pistol")
    Strat.EquipToHand(squad, "Rook", "Pistol")
    Test.Equal(Test.Describe(rook), "MainHand:Pistol OffHand:Pistol DoubleHand:Rifle[RifleClip(30)]",
               "a second pistol displaces the first")
    Test.Equal(Test.LiveItems(), items + 4, "rifle, clip and two pistols")
    for name, count in pairs(stock) do
        Test.Equal(Test.StoreCount(name), count, "the store keeps its " .. name)
    end
end

function T.TwoHandedWithoutDoubleHand()
    local squad = Strat.GSquads():GetUnitSquad(0)
    local items = Test.LiveItems()
    Strat.EquipToHand(squad, "Mule", "Rifle")
    Test.Equal(Test.Describe(squad:GetSquadUnitByUnitId(1)), "", "nothing placed")
    Test.Equal(Test.LiveItems(), items, "no item remains")
end

function T.BackPackUntilFull()
    local squad = Strat.GSquads():GetUnitSquad(0)
    local rook = squad:GetSquadUnitByUnitId(0)
    local items = Test.LiveItems()
    local clips = Test.StoreCount("RifleClip")
    for _ = 1, 20 do Strat.EquipToBackPack(squad, "Rook", "RifleClip") end
    local text = Test.Describe(rook)
    Test.Equal(Count(text, "RifleClip%(30%)"), 16, "the large bag holds sixteen full clips: " .. text)
    Test.Equal(Test.LiveItems(), items + 16, "the clips that did not fit are gone")
    Test.Equal(Test.StoreCount("RifleClip"), clips, "the store keeps its clips")
    Strat.EquipToBackPack(squad, "Mule", "Pistol")
    Test.Equal(Test.Describe(squad:GetSquadUnitByUnitId(1)), "Bag:Pistol", "into the only bag")
end

function T.ArmourFromTheStore()
    local squad = Strat.GSquads():GetUnitSquad(0)
    local rook = squad:GetSquadUnitByUnitId(0)
    local combat = rook:GetArmourId()
    local light = squad:GetSquadUnitByUnitId(1):GetArmourId()
    Strat.EquipArmour(squad, "Rook", "Grenade")
    Strat.EquipArmour(squad, "Nobody", "LightArmour")
    Strat.EquipArmour(nil, "Rook", "LightArmour")
    Strat.EquipArmour(squad, "Rook", "NoSuchItem")
    Test.Equal(rook:GetArmourId(), combat, "nothing for a template the store lacks, a missing member or squad")
    Strat.EquipArmour(squad, "Rook", "LightArmour")
    Test.Equal(rook:GetArmourId(), light, "the store's armour")
    Strat.EquipToHand(squad, "Rook", "Rifle")
    Test.Equal(Test.Describe(rook), "", "its inventory has no double hand for the rifle")
end

return T
