/*
 * Adds the territory slot classes and the set-up class to the table "Strat". Scripts mostly meet a
 * slot as its base class and narrow it with an As method, which answers nil when the slot is of
 * another kind. The templates below produce those casts and the class entry of each kind, so a new
 * kind needs one AddCast line and one SlotKind entry.
 */
#include <luabind/luabind.hpp>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/script/StratBindings.h"

namespace {

// Returns a copy as std::string, so the Lua string does not depend on the slot's own text.
std::string SlotStringId(const CTerritorySlot& slot) { return slot.GetStringId().CStr(); }

// The slot as its kind. A slot that a script made from the base class with
// a kind's type is not of that class, so the type alone does not decide.
template <typename Kind>
Kind* SlotAs(CTerritorySlot& slot)
{
    // A differing type answers null before any cast is tried; luabind hands null to the script as
    // nil.
    return slot.type == Kind::kType ? dynamic_cast<Kind*>(&slot) : nullptr;
}

// The const twin: luabind does not pass a const object to a function that takes a plain reference.
template <typename Kind>
const Kind* ConstSlotAs(const CTerritorySlot& slot)
{
    return slot.type == Kind::kType ? dynamic_cast<const Kind*>(&slot) : nullptr;
}

// The buildable slots' virtual setter, so a mine's own override runs.
template <typename Kind>
void SetBuildableState(Kind& slot, ETerritorySlotBuildableState value)
{
    // The upcast starts the name lookup in CTSBuildable, so a SetState declared in Kind cannot
    // hide this one; the virtual call still reaches the override.
    static_cast<CTSBuildable&>(slot).SetState(value);
}

// The entry is returned so that the caller can chain more methods, as CTSFuel and CTSGeoSonde do.
template <typename Kind>
luabind::class_<Kind, luabind::bases<CTerritorySlot>> SlotKind(const char* name)
{
    return luabind::class_<Kind, luabind::bases<CTerritorySlot>>(name).def(luabind::constructor<>());
}

template <typename Kind>
luabind::class_<CTerritorySlot>& AddCast(luabind::class_<CTerritorySlot>& slot, const char* name)
{
    // Both versions share one name; luabind picks by the constness of the slot.
    return slot.def(name, &SlotAs<Kind>).def(name, &ConstSlotAs<Kind>);
}

luabind::class_<CTerritorySlot> SlotClass()
{
    luabind::class_<CTerritorySlot> slot("CTerritorySlot");
    // This constructor lets a script give a plain base slot any kind's type, the case SlotAs
    // guards against.
    slot.def(luabind::constructor<ETerritorySlotType>())
        .def("GetStringId", &SlotStringId)
        .def("GetPosition", &CTerritorySlot::GetPosition)
        .def("SetVisibility", &CTerritorySlot::SetVisibility)
        .def("GetVisibility", &CTerritorySlot::GetVisibility)
        .def("GetType", &CTerritorySlot::GetType);
    AddCast<CTSAttack>(slot, "AsAttack");
    AddCast<CTSChemical>(slot, "AsChemical");
    AddCast<CTSCrystal>(slot, "AsCrystal");
    AddCast<CTSExcavations>(slot, "AsExcavations");
    AddCast<CTSFuel>(slot, "AsFuel");
    AddCast<CTSGeoSonde>(slot, "AsGeoSonde");
    AddCast<CTSMainBase>(slot, "AsMainBase");
    AddCast<CTSMetal>(slot, "AsMetal");
    AddCast<CTSMilitary>(slot, "AsMilitary");
    AddCast<CTSRare>(slot, "AsRare");
    AddCast<CTSSpecial>(slot, "AsSpecial");
    AddCast<CTSTerraform>(slot, "AsTerraform");
    return slot;
}

}  // namespace

void BindSlotClasses(lua_State* state)
{
    using luabind::value;
    // SlotClass comes first because luabind needs a base class registered before the classes that
    // name it in bases.
    luabind::module(state, "Strat")[(
        SlotClass(), SlotKind<CTSAttack>("CTSAttack"), SlotKind<CTSChemical>("CTSChemical"),
        SlotKind<CTSCrystal>("CTSCrystal"), SlotKind<CTSExcavations>("CTSExcavations"),
        SlotKind<CTSFuel>("CTSFuel").def("SetState", &SetBuildableState<CTSFuel>),
        SlotKind<CTSGeoSonde>("CTSGeoSonde")
            .def("GetState", &CTSGeoSonde::GetState)
            .def("SetState", &CTSGeoSonde::SetState)
            .enum_("EState")[(value("sNone", CTSGeoSonde::sNone), value("sDeploying", CTSGeoSonde::sDeploying),
                              value("sBuilt", CTSGeoSonde::sBuilt), value("sLast", CTSGeoSonde::sLast))],
        SlotKind<CTSMainBase>("CTSMainBase"),
        SlotKind<CTSMetal>("CTSMetal").def("SetState", &SetBuildableState<CTSMetal>),
        SlotKind<CTSMilitary>("CTSMilitary"), SlotKind<CTSRare>("CTSRare"), SlotKind<CTSSpecial>("CTSSpecial"),
        SlotKind<CTSTerraform>("CTSTerraform"),
        luabind::class_<CTerritorySetup>("CTerritorySetup")
            .def("GetPlayerBeginTerritory", &CTerritorySetup::GetPlayerBeginTerritory))];
}
