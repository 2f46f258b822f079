local s = 'x'
for _ = 1, 26 do s = s .. s end
local t = {}
for i = 1, 256 do t[i] = s end
huge = table.concat(t)
