-- The strategic scripts: the game calls these functions at fixed moments.
-- The campaign's story scripts hook in here as they are written.

function Include() end              -- after this file has run
function BaseInit() end             -- a new game, before the starting roster
function NewGame() end              -- a new game, after the store's start
function Tick() end                 -- every strategic tick (100 game seconds)
function SaveStratGameState() end   -- before a save, to keep state in the saved values
function Autorun() end              -- after a load, before the saved values run
function Shutdown() end             -- before the scripts' state closes
