mission = { day = 3, names = { "Dunmoor", "Hale" } }
Strat.ScriptLoad("Game/Scripts/Strategic/Include.lua")
