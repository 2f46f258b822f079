-- The strategic scripts: the game calls these functions at fixed moments.
-- This file names the others; each keeps to one concern.
--   Base.lua      the new campaign: base, resources, first squad, vehicles
--   Story.lua     the script state, its save, the tick and the arrivals
--   Meetings.lua  the meetings and the speeches of the message panels
-- The scripts use only the base, table, string and math libraries.

Strat.ScriptLoad("Game/Scripts/Strategic/Base.lua")
Strat.ScriptLoad("Game/Scripts/Strategic/Story.lua")
Strat.ScriptLoad("Game/Scripts/Strategic/Meetings.lua")

-- After this file has run.
function Include()
  StratState = NewStratState()
end

-- Before the scripts' state closes.
function Shutdown()
  StratState = nil
end
