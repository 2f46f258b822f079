// Turns arbitrary bytes into Lua calls of the script module "Strat" on the
// small planet's game: a free function, or a method of an object the
// accessors or the constructors give, with arbitrary numbers, strings,
// booleans and nils. Errors of the calls are what scripts see; no call may
// crash, hang or read outside its object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "fuzz/stratgame/PlanetFuzzSupport.h"
#include "lua_utils/lua_utils.h"

namespace {

// A byte chooses an entry modulo the length of the list, so adding or removing entries changes
// what a stored input means. With these 25 names byte 25 wraps round to "ScriptLoad"; with one
// more it would pick the new name.
const char* const kFunctions[] = {
    "ScriptLoad",      "CmdTermPrint",   "CmdTermRun", "syslog",   "assert",         "GStratGame",  "GGeosphere",
    "GGeoController",  "GTimeAndDate",   "GDiplomacy", "GBase",    "GBaseScene",     "GBaseMode",   "GBaseHelpers",
    "GBaseHighlight",  "GResourceList",  "GRandom",    "GStore",   "GStratBarracks", "EquipToHand", "EquipToOffHand",
    "EquipToBackPack", "GEntityManager", "GSquads",    "GBarracks"};

// Objects as scripts reach them: the game's own and script-made ones.
const char* const kObjects[] = {"Strat.GStratGame()",
                                "Strat.GRandom()",
                                "Strat.CStratRandom()",
                                "Strat.GStratBarracks()",
                                "Strat.CStratBarracks()",
                                "Strat.CStratUnit()",
                                "Strat.GBase()",
                                "Strat.CBase()",
                                "Strat.GBase():GetPlat(1, 1)",
                                "Strat.CBasePlat()",
                                "Strat.GBase():GetPlat(1, 1):Get(0, 0)",
                                "Strat.CBasePlatBuilding('Lab')",
                                "Strat.CBasePlatBuilding()",
                                "Strat.GResourceList()",
                                "Strat.CResourceList()",
                                "Strat.GResourceList().water",
                                "Strat.CResource()",
                                "Strat.GEntityManager()",
                                "Strat.CEntityManager()",
                                "Strat.GSquads()",
                                "Strat.CUnitSquadMng()",
                                "Strat.GSquads():GetUnitSquad(0)",
                                "Strat.CUnitSquad()",
                                "Strat.GSquads():GetUnitSquad(0):GetSquadUnit(0)",
                                "Strat.CUnitSquadUnit()",
                                "Strat.GBarracks()",
                                "Strat.CBarracks()",
                                "Strat.GBarracks():Get(0)",
                                "Strat.CVYXUnit()",
                                "Strat.GTimeAndDate()",
                                "Strat.CTimeAndDate()",
                                "Strat.CMission()",
                                "Strat.tm()",
                                "Strat.string()",
                                "Strat.Enums()",
                                "Strat.CTimeAndDate",
                                "Strat.CStratGame"};

// The methods of all classes share one list and are paired with any object. A name the object
// lacks raises a Lua error, which the protected call absorbs. One byte chooses the entry, so names
// past the 256th could not be reached.
const char* const kMethods[] = {"Pause",
                                "UnPause",
                                "IsPaused",
                                "SetSpeed",
                                "GetSpeed",
                                "SetScriptValues",
                                "Every",
                                "GetTick",
                                "SetSeed",
                                "GetSeed",
                                "Rand",
                                "NRand",
                                "IRand",
                                "FRand",
                                "FRand01",
                                "DRand",
                                "DRand01",
                                "Get",
                                "Retire",
                                "AddNewCharacter",
                                "GetId",
                                "Suspend",
                                "UnSuspend",
                                "DoOneTick",
                                "GetPlat",
                                "FindBuilding",
                                "GetBuildingCount",
                                "SetType",
                                "GetType",
                                "GetBuilding",
                                "Size",
                                "GetOffs",
                                "Build",
                                "Erase",
                                "Upgrade",
                                "GetModel",
                                "GetMode",
                                "SetMode",
                                "IsUpgradeable",
                                "GetUpgradeTemplateOffs",
                                "GetHumanSlotCount",
                                "IsSlotFull",
                                "GetSlotStratUnitId",
                                "RemoveUnitFromSlot",
                                "AddStratUnitToSlot",
                                "AddStratUnitToEmptySlot",
                                "SetAvailability",
                                "IsAvailable",
                                "IsActive",
                                "Activate",
                                "GetSize",
                                "GetActiveSquadIndex",
                                "SetActiveSquadIndex",
                                "IsValidIndex",
                                "IsValidIndexWithAssert",
                                "GetUnitSquad",
                                "Clear",
                                "CreateNewSquad",
                                "RemoveSquad",
                                "GetSquadUnit",
                                "GetSquadUnitByUnitId",
                                "GetSquadUnitIndexByUnitId",
                                "GetSquadUnitIndexBySlot",
                                "HasUnitWithUnitId",
                                "HasUnitWithSlot",
                                "AddUnit",
                                "RemoveUnit",
                                "RemoveUnitByUnitId",
                                "RemoveUnitBySlot",
                                "SetUnitId",
                                "GetUnitId",
                                "SetSlotIndex",
                                "GetSlotIndex",
                                "SetArmourId",
                                "GetArmourId",
                                "Reset",
                                "CreateFromCharacterTemplate",
                                "CreateFromEnemyUnitTemplate",
                                "CreateBySubRace",
                                "SetId",
                                "GetWeaponAnimTypeCarry",
                                "GetWeaponAnimTypeShoot",
                                "GetArmourModelFileName",
                                "IsHumanoid",
                                "PrintInfoToConsole",
                                "At",
                                "GetSquads",
                                "SetTime",
                                "GetTime",
                                "SetOrinDate",
                                "GetOrinDate",
                                "GetTimeFromOrinDate",
                                "GetVeskarDate",
                                "GetVeskarDay",
                                "GetVeskarDayHour",
                                "GetTerritoryOffs",
                                "SetTerritoryOffs",
                                "GetSlotId",
                                "SetSlotId",
                                "SetMapIndex",
                                "GetMapIndex",
                                "SetMapObjectiveIndex",
                                "GetMapObjectiveIndex",
                                "SetObjectiveTypeIndex",
                                "GetObjectiveTypeIndex",
                                "SetPlacePurposeTypeIndex",
                                "GetPlacePuropseTypeIndex",
                                "c_str",
                                "__tostring"};

// Used only for assignments, where the value may be of any type, so a number field can be offered
// a string, nil or an object.
const char* const kFields[] = {"water",   "fuel",    "metal",  "energy", "type",     "attacker",
                               "dayTime", "tm_year", "tm_mon", "sLow",   "tsbsBuilt"};

// Argument puts these between single quotes in Lua source, so an entry must not contain an
// unescaped one. Several match records or items made in SetUp, so lookups can succeed as well as
// fail. The last entry reaches Lua as a backslash escape: a zero byte followed by "x", which C
// code reading up to the terminator takes for an empty string.
const char* const kStrings[] = {"",          "Rook",          "Lab",    "Pistol",  "Rifle",
                                "RifleClip", "MilitaryMajor", "Common", "Landing", "Game/Scripts/Strategic/Include.lua",
                                "\\0x"};

// N is deduced from the array, so the index stays inside whichever list is passed. Callers give 0
// to 255; signed values are masked first.
template <typename T, size_t N>
const char* Pick(const T (&list)[N], int byte)
{
    return list[static_cast<size_t>(byte) % N];
}

class CReader {
public:
    CReader(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
    bool More() const { return at < size; }
    // Past the end this gives 0, so an unfinished step is filled up with zeros: a missing argument
    // becomes the number 0.
    int Byte() { return at < size ? data[at++] : 0; }

    // A Lua expression: a number, a string, a boolean, nil, an object or a
    // script-made tm or string.
    std::string Argument()
    {
        // Both bytes are read for every kind, even where the value is not used, so an argument
        // always takes two bytes and a changed kind does not shift the ones after it.
        const int kind = Byte() % 8;
        const int value = static_cast<int8_t>(Byte());
        switch (kind) {
        case 0: return std::to_string(value);
        // Spreads the byte over large numbers, from -128000384 to 127000381, which still fit a
        // 32-bit int.
        case 1: return std::to_string(value * 1000003);
        // The mask turns the signed value back into 0 to 255 for Pick. Byte 255 is -1 here,
        // becomes 255 again and picks entry 2 of the 11 strings, "Lab".
        case 2: return std::string("'") + Pick(kStrings, value & 0xff) + "'";
        case 3: return value & 1 ? "true" : "false";
        case 4: return "nil";
        case 5: return Pick(kObjects, value & 0xff);
        // Always a number with a fraction, such as "-3.5" for -3, for parameters that expect whole
        // numbers.
        case 6: return std::to_string(value) + ".5";
        default: return "Strat.GSquads():GetUnitSquad(0)";
        }
    }

    // A count of 0 gives an empty list, and the comma goes before each argument but the first. Two
    // arguments may give "0, nil".
    std::string Arguments(int count)
    {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? ", " : "") + Argument();
        return list;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// The game, with the unit and item tables, a barracks unit in a squad and
// a building template for the calls to reach.
CStratGame& SetUp()
{
    static CStratGame* game = [] {
        // Must come first: it installs the files and creates the shared data that the next lines
        // fill.
        planet_fuzz::PlanetFiles();
        CSharedData& data = *GSharedData();
        unittest::BuildUnitDatabase(data);
        itemtest::BuildItemWorld(data);
        SubBuilding& lab = data.building.list.emplace_back();
        // Taken after the record is added, so the id is its position counted from 1.
        lab.id = static_cast<int>(data.building.list.size());
        lab.name = "Lab";
        lab.size = 1;
        lab.humanallow = 2;
        // Created for the effect of its constructor; the pointer is not kept and the object lives
        // until the process ends.
        new CItemManager();
        auto* barracks = new CBarracks();
        CStratGame* made = &planet_fuzz::Game();
        SubCharacter& rook = unittest::AddRecord(data.character.list, "Rook");
        // The subrace is set before the unit is created from this record.
        rook.subraceIndex = unittest::kMan;
        auto unit = std::make_unique<CVYXUnit>();
        unit->CreateFromCharacterTemplate(rook.index);
        // The release gives up the pointer's ownership, so the unit is not deleted when this setup
        // ends.
        barracks->AddUnit(unit.release());
        // Gives the entries of kObjects that ask for unit 0, squad 0 and its first member
        // something to find. Later calls may remove them again, since the game is shared by all
        // inputs.
        barracks->CreateNewSquad("Squad", "Common")->AddUnit(0);
        made->GetStore().AddItemsByName("Pistol", 2);
        made->GetStore().AddItemsByName("RifleClip", 2);
        return made;
    }();
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStratGame& game = SetUp();
    lua_State* state = lua_utils::get_state();
    // The stack height is kept because the Lua state outlives the input; each step returns to it.
    const int top = lua_gettop(state);
    CReader reader(data, size);
    // At most 64 calls are made for one input, which bounds its time.
    for (int step = 0; reader.More() && step < 64; ++step) {
        const int kind = reader.Byte() % 4;
        const int pick = reader.Byte();
        // Zero to four arguments. The count is read for field assignments too, though they do not
        // use it, so each step starts with the same three bytes.
        const int count = reader.Byte() % 5;
        std::string source;
        if (kind == 0) {
            // For example, the bytes 0, 1, 1, 0, 5 choose this form, the second function and one
            // argument, and give "Strat.CmdTermPrint(5)".
            source = std::string("Strat.") + Pick(kFunctions, pick) + "(" + reader.Arguments(count) + ")";
        } else if (kind == 1) {
            // The colon passes the object itself as the first argument, as scripts normally do.
            // The space before "o:" is enough to separate the two Lua statements.
            source = std::string("local o = ") + Pick(kObjects, pick) + " o:" + Pick(kMethods, reader.Byte()) + "(" +
                     reader.Arguments(count) + ")";
        } else if (kind == 2) {
            // Writes a field instead of calling a method, for example "local o =
            // Strat.GResourceList() o.water = 7".
            source = std::string("local o = ") + Pick(kObjects, pick) + " o." + Pick(kFields, reader.Byte()) + " = " +
                     reader.Argument();
        } else {
            // With a dot no object is passed, so the first argument, if there is one, lands where
            // the method expects its object. This tries the bindings with a wrong or missing self,
            // and it is also the form for calling functions on the bare class names that end
            // kObjects.
            source = std::string(Pick(kObjects, pick)) + "." + Pick(kMethods, reader.Byte()) + "(" +
                     reader.Arguments(count) + ")";
        }
        // Text that does not compile is not run, and an error raised in a call stops at lua_pcall
        // instead of ending the process.
        if (luaL_loadstring(state, source.c_str()) == 0) lua_pcall(state, 0, 0, 0);
        // A failed load or call leaves its error message on the stack. Without this reset the
        // messages would pile up from step to step.
        lua_settop(state, top);
        // Ticks after steps 16, 32, 48 and 64, so the game also has to run on the state the calls
        // have left behind.
        if (step % 16 == 15) game.Tick();
    }
    // A full collection finalizes the unreachable script-made objects now, so a failure in their
    // clean-up shows up under the input that made them and not under a later one.
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}
