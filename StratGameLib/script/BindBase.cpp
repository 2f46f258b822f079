// Step 12 of the module "Strat": the base, its platforms and their
// buildings. The lookups by number are checked: a platform, cell, building
// offset or people slot outside its range raises a Lua error.
#include <luabind/luabind.hpp>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/script/StratScriptError.h"

namespace {

// A building mode from a script: emNone, emInConstruction or emBuilt; any
// other number raises a Lua error (it is no value of the enumeration).
CBasePlatBuilding::EMode CheckedMode(const char* call, int mode)
{
    // The last argument is the first number refused, hence the + 1 that lets emBuilt itself
    // through. A mode added behind emBuilt would be refused until this limit is raised.
    CheckScriptIndex(call, "mode", mode, CBasePlatBuilding::emBuilt + 1);
    return static_cast<CBasePlatBuilding::EMode>(mode);
}

// Takes signed numbers so that a negative one is caught before the cast; as a 32-bit unsigned, -1
// would turn into 4294967295. The result refers to the platform inside the base and is not a copy,
// so what a script changes through it changes the base.
CBasePlat& GetPlat(CBase& base, int x, int y)
{
    CheckScriptIndex("CBase.GetPlat", "x", x, CBase::kPlatsPerSide);
    CheckScriptIndex("CBase.GetPlat", "y", y, CBase::kPlatsPerSide);
    return base.GetPlat(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// Turns the script's plain number into the enumeration; the other arguments go through unchanged.
int BaseBuildingCount(const CBase& base, const char* id, int mode, bool includeUpgrades, bool includePredecessors)
{
    return base.GetBuildingCount(id, CheckedMode("CBase.GetBuildingCount", mode), includeUpgrades,
                                 includePredecessors);
}

CBasePlatBuilding& GetBuilding(CBasePlat& plat, int offset)
{
    // The limit is the platform's size at the moment of the call: with three buildings 0 to 2 are
    // accepted, and an empty platform refuses every offset. Scripts should ask for Size again
    // after changing the platform.
    CheckScriptIndex("CBasePlat.GetBuilding", "offset", offset, plat.Size());
    return plat.GetBuilding(static_cast<unsigned>(offset));
}

// Shared by the two cell lookups; `call` is the script's name for the method and goes into the
// error. Cells run from 0 to kCells - 1 on both axes, and x is tested first, so it is the one
// reported when both are wrong.
void CheckCell(const char* call, int x, int y)
{
    CheckScriptIndex(call, "x", x, CBasePlat::kCells);
    CheckScriptIndex(call, "y", y, CBasePlat::kCells);
}

// A null pointer reaches the script as nil, so scripts can test the result directly.
CBasePlatBuilding* GetAtCell(CBasePlat& plat, int x, int y)
{
    CheckCell("CBasePlat.Get", x, y);
    return plat.Get(x, y);
}

int GetOffs(const CBasePlat& plat, int x, int y)
{
    CheckCell("CBasePlat.GetOffs", x, y);
    return plat.GetOffs(x, y);
}

int PlatBuildingCount(const CBasePlat& plat, const char* id, int mode, bool includeUpgrades, bool includePredecessors)
{
    return plat.GetBuildingCount(id, CheckedMode("CBasePlat.GetBuildingCount", mode), includeUpgrades,
                                 includePredecessors);
}

// Hands no result to the script, which has to read the outcome back, for instance with Get.
void BuildByName(CBasePlat& plat, const char* id, int x, int y) { plat.Build(id, x, y); }

const char* GetModel(const CBasePlatBuilding& building)
{
    // Has to come before the call below: scripts can construct buildings themselves, and one
    // without a template gets a Lua error that names the method.
    if (!building.GetTemplate()) RaiseScriptError("CBasePlatBuilding.GetModel", "the building has no template");
    return building.GetModel();
}

// Takes an int, not the enumeration, so that the number is checked before it becomes a mode.
void SetMode(CBasePlatBuilding& building, int mode)
{
    building.SetMode(CheckedMode("CBasePlatBuilding.SetMode", mode));
}

// Scripts have no boolean to point at: the answer about the prerequisites is
// not given, whatever they pass.
bool IsUpgradeable(const CBasePlatBuilding& building) { return building.IsUpgradeable(); }

// Registered under the same script name as the form above; luabind picks one by the number of
// arguments. The luabind::object parameter accepts a Lua value of any type, so a script that
// passes a second argument still finds a match.
bool IsUpgradeableWith(const CBasePlatBuilding& building, const luabind::object&) { return building.IsUpgradeable(); }

// The range is that of this one building's `people`: with four slots 0 to 3 pass, and a building
// without slots refuses every number. The size is widened to a signed type so that a negative slot
// is compared as a negative number.
void CheckPeopleSlot(const char* call, const CBasePlatBuilding& building, int slot)
{
    CheckScriptIndex(call, "slot", slot, static_cast<long long>(building.people.size()));
}

bool IsSlotFull(const CBasePlatBuilding& building, int slot)
{
    CheckPeopleSlot("CBasePlatBuilding.IsSlotFull", building, slot);
    return building.IsSlotFull(static_cast<unsigned>(slot));
}

// People are stored in slots by id, and an id changes when a person moves between the barracks'
// lists, so a script should read it again instead of keeping it.
unsigned GetSlotStratUnitId(const CBasePlatBuilding& building, int slot)
{
    CheckPeopleSlot("CBasePlatBuilding.GetSlotStratUnitId", building, slot);
    return building.GetSlotStratUnitId(static_cast<unsigned>(slot));
}

}  // namespace

// Adds the three classes to the Lua table "Strat", which luabind reuses if it already exists. The
// free functions above become methods because their first parameter is the object; to add a range
// check to a method, bind such a function in place of the member pointer. The cast to FindInBase
// selects one overload of FindBuilding, which a bare member pointer would leave ambiguous. Objects
// that a script makes through a bound constructor are owned by Lua, unlike those it reaches
// through an existing base.
void BindBaseClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;

    using FindInBase = CBasePlatBuilding* (CBase::*)(const char*);

    // The scene, the mode and the building templates are not bound: the
    // methods that hand them out or take them are left out.
    luabind::module(state, "Strat")[(class_<CBase>("CBase")
                                         .def(constructor<>())
                                         .def("Suspend", &CBase::Suspend)
                                         .def("UnSuspend", &CBase::UnSuspend)
                                         .def("DoOneTick", &CBase::DoOneTick)
                                         .def("GetPlat", &GetPlat)
                                         .def("FindBuilding", static_cast<FindInBase>(&CBase::FindBuilding))
                                         .def("GetBuildingCount", &BaseBuildingCount),
                                     class_<CBasePlat>("CBasePlat")
                                         .def(constructor<>())
                                         .def("SetType", &CBasePlat::SetType)
                                         .def("GetType", &CBasePlat::GetType)
                                         .def("GetBuilding", &GetBuilding)
                                         .def("Size", &CBasePlat::Size)
                                         .def("FindBuilding", &CBasePlat::FindBuilding)
                                         .def("GetBuildingCount", &PlatBuildingCount)
                                         .def("Get", &GetAtCell)
                                         .def("GetOffs", &GetOffs)
                                         .def("Build", &BuildByName)
                                         .def("Erase", &CBasePlat::Erase)
                                         .def("Upgrade", &CBasePlat::Upgrade),
                                     class_<CBasePlatBuilding>("CBasePlatBuilding")
                                         .def(constructor<>())
                                         .def(constructor<const char*>())
                                         .def("GetModel", &GetModel)
                                         .def("GetMode", &CBasePlatBuilding::GetMode)
                                         .def("SetMode", &SetMode)
                                         .def("IsUpgradeable", &IsUpgradeable)
                                         .def("IsUpgradeable", &IsUpgradeableWith)
                                         .def("GetUpgradeTemplateOffs", &CBasePlatBuilding::GetUpgradeTemplateOffs)
                                         .def("GetHumanSlotCount", &CBasePlatBuilding::GetHumanSlotCount)
                                         .def("IsSlotFull", &IsSlotFull)
                                         .def("GetSlotStratUnitId", &GetSlotStratUnitId)
                                         .def("RemoveUnitFromSlot", &CBasePlatBuilding::RemoveUnitFromSlot)
                                         .def("AddStratUnitToSlot", &CBasePlatBuilding::AddStratUnitToSlot)
                                         .def("AddStratUnitToEmptySlot", &CBasePlatBuilding::AddStratUnitToEmptySlot))];
}
