-- Helpers every game script state starts with, and the two globals the
-- battle calls on every script: "getGlobalFunctions" and "save".

-- `value` kept between `low` and `high`.
function Clamp(value, low, high)
  return math.min(math.max(value, low), high)
end

-- The keys of `t`, sorted, so that a walk over a table is the same each time.
function SortedKeys(t)
  local keys = {}
  for key in pairs(t) do
    keys[#keys + 1] = key
  end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  return keys
end

-- The names of the state's global functions, sorted: the battle's native
-- functions among them once they are registered. The battle's console
-- lists them.
function getGlobalFunctions()
  local names = {}
  for _, name in ipairs(SortedKeys(_G)) do
    if type(name) == "string" and type(_G[name]) == "function" then
      names[#names + 1] = name
    end
  end
  return names
end

-- A value written as Lua source: strings quoted, tables of such values
-- key by key; nil for what a chunk of plain assignments cannot hold
-- (functions, threads, user data, tables met twice).
local function SavedValue(value, seen)
  local kind = type(value)
  if kind == "string" then
    return string.format("%q", value)
  elseif kind == "number" or kind == "boolean" then
    return tostring(value)
  elseif kind ~= "table" or seen[value] then
    return nil
  end
  seen[value] = true
  local parts = {}
  for _, key in ipairs(SortedKeys(value)) do
    local keyText = (type(key) == "string" or type(key) == "number") and SavedValue(key, seen)
    local valueText = SavedValue(value[key], seen)
    if keyText and valueText then
      parts[#parts + 1] = "[" .. keyText .. "] = " .. valueText
    end
  end
  return "{" .. table.concat(parts, ", ") .. "}"
end

-- The libraries' tables and the globals table are the state's own, not
-- the script's.
local kLibraries = {_G = true, string = true, table = true, math = true, coroutine = true, debug = true,
                    os = true, io = true, package = true}

-- The script's globals as a chunk of plain assignments that sets them
-- again, one line per global with a name.
function save()
  local lines = {}
  for _, name in ipairs(SortedKeys(_G)) do
    if type(name) == "string" and string.find(name, "^[%a_][%w_]*$") and not kLibraries[name] then
      local text = SavedValue(_G[name], {})
      if text then
        lines[#lines + 1] = name .. " = " .. text
      end
    end
  end
  return table.concat(lines, "\n")
end
