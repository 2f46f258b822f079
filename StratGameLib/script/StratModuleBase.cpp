// The first two steps of the module "Strat": the module with ScriptLoad,
// the terminal prints, the enumerations of Enums, the classes tm and
// string, and syslog and assert.
#include <ctime>
#include <string>

#include <luabind/luabind.hpp>

#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/script/StratScripts.h"

namespace {

// The carrier of the enumeration constants of Enums.
struct CEmpty {};

// A tm that scripts create starts with every field 0.
struct CScriptTm : std::tm {
    CScriptTm() : std::tm() {}
};

// Calls tostring on every argument and joins the texts with tabs, as the
// library's print does; the text is then dropped: the game has no terminal.
int FormatTerminalLine(lua_State* state, const char* verb, bool lineFeed)
{
    const int count = lua_gettop(state);
    luaL_Buffer buffer;
    lua_getglobal(state, "tostring");
    luaL_buffinit(state, &buffer);
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(state, count + 1);
        lua_pushvalue(state, i);
        lua_call(state, 1, 1);
        if (lua_type(state, -1) != LUA_TSTRING)
            return luaL_error(state, "`tostring' must return a string to `%s'", verb);
        if (i > 1) luaL_addchar(&buffer, '\t');
        luaL_addvalue(&buffer);
    }
    if (lineFeed) luaL_addchar(&buffer, '\n');
    luaL_pushresult(&buffer);
    return 0;
}

int CmdTermPrint(lua_State* state) { return FormatTerminalLine(state, "print", true); }

int CmdTermRun(lua_State* state) { return FormatTerminalLine(state, "run", false); }

const luaL_Reg kTerminalFunctions[] = {{"CmdTermPrint", CmdTermPrint}, {"CmdTermRun", CmdTermRun}, {nullptr, nullptr}};

// The class tables' lookup, which raises an error for a name the class
// lacks, except on Enums: there a name without a value reads nil, as a
// missing field of a table does (upvalues: the lookup, the class Enums).
int LookUpInClass(lua_State* state)
{
    const bool enums = lua_rawequal(state, 1, lua_upvalueindex(2)) != 0;
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    if (!enums) {
        lua_call(state, 2, 1);
    } else if (lua_pcall(state, 2, 1, 0) != 0) {
        lua_pop(state, 1);
        lua_pushnil(state);
    }
    return 1;
}

// Wraps the lookup of the class tables' shared metatable.
void LetEnumsReadNil(lua_State* state)
{
    lua_getglobal(state, "Strat");
    lua_getfield(state, -1, "Enums");
    if (lua_getmetatable(state, -1)) {
        lua_getfield(state, -1, "__index");
        lua_pushvalue(state, -3);
        lua_pushcclosure(state, LookUpInClass, 2);
        lua_setfield(state, -2, "__index");
        lua_pop(state, 1);
    }
    lua_pop(state, 2);
}

void Syslog(const char*) {}

void Assert(bool, const char*) {}

const char* StringCStr(std::string& text) { return text.c_str(); }

std::string StringCopy(std::string& text) { return text; }

}  // namespace

void BindStratModuleBase(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    using luabind::value;

    luabind::module(state, "Strat")[(def("ScriptLoad", &ScriptLoad))];

    luaL_register(state, "Strat", kTerminalFunctions);
    lua_pop(state, 1);

    // One class carries all fifteen enumerations, so their names share one
    // name space; numbers missing from a run have no name.
    luabind::module(state, "Strat")[(
        class_<CEmpty>("Enums")
            .def(constructor<>())
            .enum_("EVehicleType")[(value("vtSoldier", 0), value("vtTechnician", 1), value("vtScientist", 2))]
            .enum_("ETerritorySlotType")[(value("tstGeoSonde", 0), value("tstMainBase", 1), value("tstExcavations", 2),
                                          value("tstFuel", 3), value("tstMetal", 4), value("tstRare", 5),
                                          value("tstChemical", 6), value("tstCrystal", 7), value("tstTerraform", 8),
                                          value("tstMilitary", 9), value("tstAttack", 10), value("tstSpecial", 11),
                                          value("tstLast", 12))]
            .enum_("ETSlot")[(value("tsMain", 0), value("tsExcavations", 1), value("tsFuel", 2), value("tsMetal", 3),
                              value("tsRare", 4), value("tsChemical", 5), value("tsTerraform", 7),
                              value("tsMilitary", 8), value("tsAttack1", 10), value("tsAttack2", 11),
                              value("tsSpecial1", 12), value("tsSpecial2", 13), value("tsSpecial3", 14),
                              value("tsSpecial4", 15), value("tsLast", 16))]
            .enum_("ETerritorySlotBuildableState")[(value("tsbsBuilt", 2))]
            .enum_("ETerritoryVisibility")[(value("tvVisible", 0), value("tvInvisible", 1), value("tvUnexplored", 2))]
            .enum_("ESideRelation")[(value("srFriend", 0), value("srNeutral", 1), value("srEnemy", 2))]
            .enum_("EObjectiveMetatype")[(value("omtAttack", 0), value("omtDefense", 1), value("omtAttackHelp", 2),
                                          value("omtDefenseHelp", 3), value("omtLast", 4))]
            .enum_("EMsgTerritoryType")[(value("mttExplored", 0), value("mttFlooded", 1), value("mttFraction", 2),
                                         value("mttLost", 3), value("mttOccupied", 4), value("mttOpen", 5),
                                         value("mttLast", 6))]
            .enum_("EMsgDialogType")[(value("mdtWindowSpecific", 0), value("mdtPeople", 1), value("mdtResearch", 2),
                                      value("mdtMilitary", 4), value("mdtDiplomacy", 5), value("mdtLast", 11))]
            .enum_("EMissionState")[(value("msWin", 0), value("msLost", 1), value("msActive", 2),
                                     value("msDisabled", 3), value("msLast", 4))]
            .enum_("EMissionType")[(value("mtAttack", 0), value("mtDefense", 1), value("mtCleanup", 2),
                                    value("mtStory", 3), value("mtRebel", 4), value("mtStoryUrgent", 5),
                                    value("mtFeralsArrive", 6), value("mtRetExpeditionArrive", 7),
                                    value("mtVeskaranArrive", 8), value("mtExcavationsRetrieve", 10),
                                    value("mtGateDefense", 11), value("mtGateDestroy", 12), value("mtLast", 13))]
            .enum_("EManagementWndState")[(value("mwsUnknown", 0), value("mwsGlobe", 1), value("mwsBase", 2),
                                           value("mwsOverview", 3), value("mwsResearch", 4), value("mwsManufacture", 5),
                                           value("mwsStorage", 6), value("mwsPeople", 7), value("mwsSquads", 8),
                                           value("mwsEquipment", 9), value("mwsDiplomacy", 10), value("mwsLibrary", 11),
                                           value("mwsLast", 13))]
            .enum_("EGameSide")[(value("gsNobody", 0), value("gsHuman", 1), value("gsVeskaran", 2),
                                 value("gsRetRebel", 3), value("gsRetExpedition", 4), value("gsFerals", 5),
                                 value("gsNatureForces", 6), value("gsRobots", 7), value("gsSkarnians", 8),
                                 value("gsServants", 9), value("gsLast", 10))]
            .enum_("EResourceType")[(value("grWater", 0), value("grEnergy", 1), value("grFuel", 2), value("grMetal", 3),
                                     value("grMetalNoble", 4), value("grCrystal", 5), value("grChemical", 6))]
            .enum_("EBasePlatType")[(value("bptInner", 0), value("bptOuter", 1), value("bptDisabled", 2),
                                     value("bptLast", 3))],
        class_<std::tm, CScriptTm>("tm")
            .def(constructor<>())
            .def_readwrite("tm_sec", &std::tm::tm_sec)
            .def_readwrite("tm_min", &std::tm::tm_min)
            .def_readwrite("tm_hour", &std::tm::tm_hour)
            .def_readwrite("tm_mday", &std::tm::tm_mday)
            .def_readwrite("tm_mon", &std::tm::tm_mon)
            .def_readwrite("tm_year", &std::tm::tm_year)
            .def_readwrite("tm_wday", &std::tm::tm_wday)
            .def_readwrite("tm_yday", &std::tm::tm_yday)
            .def_readwrite("tm_isdst", &std::tm::tm_isdst),
        // Scripts pass a string where a method fills one; the
        // length-counted copy keeps embedded zero bytes.
        class_<std::string>("string").def(constructor<>()).def("c_str", &StringCStr).def("__tostring", &StringCopy),
        def("syslog", &Syslog), def("assert", &Assert))];
    LetEnumsReadNil(state);
}
