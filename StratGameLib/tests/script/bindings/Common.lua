-- What every binding test script shares: the game's script functions, left
-- empty, and the checks that report through the test's hook.
function Include() end
function BaseInit() end
function NewGame() end
function Tick() end
function SaveStratGameState() end
function Autorun() end
function Shutdown() end

function check(condition, label)
  Hook.Check(condition, label)
end

-- The call raises a Lua error whose text holds every fragment.
function refuses(label, call, ...)
  local ok, message = pcall(call)
  if ok then
    Hook.Check(false, label .. ": no error")
    return
  end
  for _, fragment in ipairs({...}) do
    Hook.Check(string.find(tostring(message), fragment, 1, true) ~= nil, label .. ": '" .. tostring(message) .. "' lacks " .. fragment)
  end
end

function point(longitude, lattitude)
  local p = Strat.CGeoPoint()
  p:Set(longitude, lattitude)
  return p
end
