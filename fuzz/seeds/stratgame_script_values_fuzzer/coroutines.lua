local t = {} for i = 1, 100 do t[i] = string.rep("x", i) end
co = coroutine.create(function() while true do coroutine.yield() end end)
coroutine.resume(co)
