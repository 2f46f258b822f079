f = loadstring(string.dump(function() return 1 end)) g = load(function() return nil end) os = {} io = 1
