#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/script/StratBindings.h"

namespace {

// The five fractions as read-write members: reading gives the game's own
// fraction, writing copies the fraction's data into it.
template <typename Kind, Kind CFractions::*member>
Kind& GetFraction(CFractions& fractions)
{
    return fractions.*member;
}

template <typename Kind, Kind CFractions::*member>
void SetFraction(CFractions& fractions, const Kind& fraction)
{
    fractions.*member = fraction;
}

template <typename Kind, Kind CFractions::*member, typename Class>
Class& AddMember(Class& fractions, const char* name)
{
    return fractions.property(name, &GetFraction<Kind, member>, &SetFraction<Kind, member>,
                              luabind::dependency(luabind::result, _1));
}

template <typename Kind>
luabind::class_<Kind, luabind::bases<CFraction>> FractionKind(const char* name)
{
    return luabind::class_<Kind, luabind::bases<CFraction>>(name).def(luabind::constructor<>());
}

luabind::class_<CFractions> FractionsClass()
{
    luabind::class_<CFractions> fractions("CFractions");
    fractions.def(luabind::constructor<>());
    AddMember<CFractionFerals, &CFractions::ferals>(fractions, "ferals");
    AddMember<CFractionHuman, &CFractions::human>(fractions, "human");
    AddMember<CFractionVeskaran, &CFractions::veskaran>(fractions, "veskaran");
    AddMember<CFractionRetExpedition, &CFractions::retExpedition>(fractions, "retExpedition");
    AddMember<CFractionRetRebel, &CFractions::retRebel>(fractions, "retRebel");
    return fractions;
}

}  // namespace

void BindFractionClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    // The four decisions are virtual, so each kind's own override runs.
    luabind::module(
        state,
        "Strat")[(FractionsClass(),
                  class_<CFraction>("CFraction")
                      .def(constructor<>())
                      .def(constructor<EGameSide>())
                      .def("GetTerritoryCount", &CFraction::GetTerritoryCount)
                      .def("IsMainBaseAttacker", &CFraction::IsMainBaseAttacker)
                      .def("IsMainBaseOwner", &CFraction::IsMainBaseOwner)
                      .def("GetPower", &CFraction::GetPower)
                      .def("GetWillingnessToAttackHuman", &CFraction::GetWillingnessToAttackHuman)
                      .def("AttackHuman", &CFraction::AttackHuman)
                      .def("GetWillingnessToDefendHuman", &CFraction::GetWillingnessToDefendHuman)
                      .def("DefendHuman", &CFraction::DefendHuman),
                  FractionKind<CFractionFerals>("CFractionFerals"), FractionKind<CFractionHuman>("CFractionHuman"),
                  FractionKind<CFractionVeskaran>("CFractionVeskaran"),
                  FractionKind<CFractionRetExpedition>("CFractionRetExpedition"),
                  FractionKind<CFractionRetRebel>("CFractionRetRebel"))];
}
