-- Helpers every game script state starts with.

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
