-- The strategic game, its random generator and the strategic barracks.
local T = {}

function T.SpeedsAndEvery()
    local C = Strat.CStratGame
    Test.Equal(C.sLow, 0, "sLow")
    Test.Equal(C.sMedium, 1, "sMedium")
    Test.Equal(C.sHigh, 2, "sHigh")
    local game = Strat.GStratGame()
    game:SetSpeed(C.sHigh)
    Test.Equal(game:GetSpeed(), C.sHigh, "speed")
    Test.Check(not game:IsPaused(), "SetSpeed unpauses")
    game:Pause()
    Test.Check(game:IsPaused(), "paused")
    game:UnPause()
    Test.Check(not game:IsPaused(), "unpaused")
    Test.Check(game:Every(0, 1), "period 1 holds on every tick")
    local tick = game:GetTick()
    for phase = 0, 4 do
        Test.Equal(game:Every(phase, 5), (phase + tick) % 5 == 0, "phase " .. phase)
    end
    Test.Error(function() game:Every(0, 0) end, "CStratGame.Every: period 0")
    game:SetScriptValues("restored = 1")
end

function T.EveryOnEachTick()
    Test.Check(Strat.GStratGame():Every(0, 1), "tick " .. Strat.GStratGame():GetTick())
end

function T.AccessorsKeepTheirObject()
    for _, name in ipairs({"GStratGame", "GTerritoryList", "GMsgList", "GBase", "GRandom", "GStratBarracks"}) do
        local first = Strat[name]()
        Test.Check(first ~= nil, name .. " while a game exists")
        Test.Check(rawequal(first, Strat[name]()), name .. " answers the same object again")
    end
    local tick = Strat.GStratGame():GetTick()
    collectgarbage()
    Test.Equal(Strat.GStratGame():GetTick(), tick, "the kept object outlives a collection")
end

function T.ScriptRandomIsItsOwn()
    local shared = Strat.GRandom()
    shared:SetSeed(7)
    local own = Strat.CStratRandom()
    own:SetSeed(12345)
    for _ = 1, 5 do own:Rand() end
    Test.Equal(own:GetSeed() ~= 12345, true, "the script's generator moved")
    Test.Equal(shared:GetSeed(), 7, "the game's generator is untouched")

    local a, b = Strat.CStratRandom(), Strat.CStratRandom()
    a:SetSeed(99)
    b:SetSeed(99)
    Test.Equal(a:NRand(1000), b:NRand(1000), "the same seed, the same draw")
    Test.Equal(a:IRand(10), b:IRand(10), "IRand")
    local f, d = a:FRand(), a:DRand()
    Test.Check(f >= 0 and f < 1 and d >= 0 and d < 1, "FRand and DRand below 1")
    local f1, d1 = a:FRand01(), a:DRand01()
    Test.Check(f1 >= 0 and f1 <= 1 and d1 >= 0 and d1 <= 1, "FRand01 and DRand01 up to 1")
    Test.Check(a:Rand() >= 0, "Rand")
    own, a, b = nil, nil, nil
    collectgarbage()
    Test.Equal(shared:GetSeed(), 7, "collecting the script's generators leaves the game's")
end

function T.StrategicBarracks()
    local people = Strat.GStratBarracks()
    Test.Equal(people:Get(0):GetId(), 0, "by number")
    Test.Equal(people:Get("Rook"):GetId(), 0, "by name")
    Test.Equal(people:Get("Nobody"), nil, "a name of nobody")
    Test.Equal(people:Get(5), nil, "a number of nobody")
    Test.Check(Strat.CStratBarracks():Get(0) == nil, "a script's own barracks are empty")
    Test.Equal(Strat.CStratUnit():GetId(), -1, "a new person")
end

return T
