-- Runs when a battle's mission names no script or a missing one: the
-- battle goes on without objectives, and the player may end it.
function init()
end

function main()
end
