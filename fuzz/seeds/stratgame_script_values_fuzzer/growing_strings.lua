local s = 'x'
for _ = 1, 26 do s = s .. s end
local kept = {}
for i = 1, 200 do kept[i] = s .. i end
