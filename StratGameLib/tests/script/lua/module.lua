-- The module as a whole: Enums, tm, string, the terminal prints, syslog,
-- assert and the opaque handles.
local T = {}

function T.Enums()
    local E = Strat.Enums
    for _, case in ipairs({
        {"tsbsBuilt", 2}, {"mdtLast", 11}, {"mdtDiplomacy", 5}, {"tsTerraform", 7}, {"tsLast", 16},
        {"tstCrystal", 7}, {"mtExcavationsRetrieve", 10}, {"mtLast", 13}, {"msLast", 4}, {"gsLast", 10},
        {"gsServants", 9}, {"mwsLibrary", 11}, {"mwsLast", 13}, {"grWater", 0}, {"grChemical", 6},
        {"bptDisabled", 2}, {"vtScientist", 2}, {"tvUnexplored", 2}, {"srEnemy", 2}, {"omtLast", 4},
        {"mttOpen", 5}}) do
        Test.Equal(E[case[1]], case[2], case[1])
    end
    -- Numbers missing from a run have no name; the crystal slot position is one.
    for _, absent in ipairs({"tsCrystal", "tsbsUpgraded", "mtAquaductAttack", "mdtLast2"}) do
        Test.Equal(E[absent], nil, absent)
    end
    Test.Check(Strat.Enums() ~= nil, "Enums has a default constructor")
end

function T.TimeRecords()
    local time = Strat.CTimeAndDate()
    time:SetOrinDate(10, 30, 15, 2, 3, 2051)
    local date = Strat.tm()
    for _, field in ipairs({"tm_sec", "tm_min", "tm_hour", "tm_mday", "tm_mon", "tm_year", "tm_wday", "tm_yday",
                            "tm_isdst"}) do
        Test.Equal(date[field], 0, "a new tm: " .. field)
    end
    time:GetOrinDate(date)
    Test.Equal(date.tm_year, 2051, "year")
    Test.Equal(date.tm_mon, 3, "month")
    Test.Equal(date.tm_mday, 2, "day")
    Test.Equal(date.tm_hour, 10, "hour")
    Test.Equal(date.tm_min, 30, "minute")
    Test.Equal(date.tm_sec, 15, "second")

    -- The static query is called through the class table, without an object.
    local asked = Strat.tm()
    asked.tm_year, asked.tm_mon, asked.tm_mday = 2051 - 1980, 2, 2
    asked.tm_hour, asked.tm_min, asked.tm_sec = 10, 30, 15
    Test.Equal(Strat.CTimeAndDate.GetTimeFromOrinDate(asked), time:GetTime(), "GetTimeFromOrinDate")

    local veskar = Strat.tm()
    veskar.tm_wday = 5
    time:GetVeskarDate(veskar, -1)
    Test.Check(veskar.tm_mday >= 1 and veskar.tm_mday <= 28, "Veskar day of the month")
    Test.Equal(veskar.tm_wday, 5, "the week day stays")
    time:SetTime(88740 * 3 + 3600 * 2)
    Test.Equal(time:GetVeskarDay(), 3, "Veskar day")
    Test.Equal(time:GetVeskarDayHour(), 2, "Veskar hour")
end

function T.StringOutArgument()
    local text = Strat.string()
    Test.Equal(tostring(text), "", "a new string is empty")
    Test.FillZero(text)
    Test.Equal(tostring(text), "a\0b", "__tostring keeps the zero byte")
    Test.Equal(#tostring(text), 3, "length")
    Test.Equal(text:c_str(), "a", "c_str ends at the zero byte")
end

function T.TerminalPrints()
    local odd = setmetatable({}, {__tostring = function() return 42 end})
    local named = setmetatable({}, {__tostring = function() return "named" end})
    for _, name in ipairs({"CmdTermPrint", "CmdTermRun"}) do
        local call = Strat[name]
        Test.Equal(select("#", call()), 0, name .. " without arguments")
        Test.Equal(select("#", call(1, nil, true, false, 2.5, "text", named)), 0, name .. " with values")
    end
    Test.Error(function() Strat.CmdTermPrint("a", odd) end, "`tostring' must return a string to `print'")
    Test.Error(function() Strat.CmdTermRun(odd) end, "`tostring' must return a string to `run'")
    Strat.syslog("anything")
    Strat.assert(false, "does nothing")
    Strat.assert(true, "")
end

function T.OpaqueHandles()
    for _, name in ipairs({"GGeosphere", "GDiplomacy", "GStore", "GBaseScene", "GBaseMode", "GBaseHelpers",
                           "GBaseHighlight"}) do
        local handle = Strat[name]()
        Test.Check(handle ~= nil, name .. " while a game exists")
        Test.Error(function() return handle.GetController end, "attempt to index")
        Test.Error(function() handle:Anything() end, "attempt to index")
    end
    Test.Check(Strat.GStore() == Strat.GStore(), "the same member gives the same handle")
end

return T
