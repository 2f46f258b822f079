// Step 3 of the module "Strat": the strategic game, its random generator,
// the strategic barracks and people, the free accessors of the game's
// members and the equipment functions.
#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/script/BindSupport.h"
#include "StratGameLib/script/ScriptEquip.h"
#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/script/StratScriptError.h"
#include "VyxLib/squads/UnitSquad.h"

namespace {

bool Every(const CStratGame& game, uint32_t phase, uint32_t period)
{
    if (period == 0) RaiseScriptError("CStratGame.Every", "period 0");
    return game.Every(phase, period);
}

void AddNewCharacterByIndex(CStratBarracks& people, int characterIndex) { people.AddNewCharacter(characterIndex); }

void AddNewCharacterByName(CStratBarracks& people, const char* name) { people.AddNewCharacter(name); }

CGeosphereController* GGeoController()
{
    CGeosphere* geosphere = GGeosphere();
    return geosphere ? &geosphere->GetController() : nullptr;
}

// The base accessors assume a game; scripts get nil without one.
CBase* GuardedGBase() { return GStratGame() ? GBase() : nullptr; }

// The members whose classes the module does not bind reach the scripts as
// opaque handles: light userdata that scripts can only test against nil.
template <typename Member, Member* (*Accessor)()>
int PushHandle(lua_State* state)
{
    Member* member = Accessor();
    if (member)
        lua_pushlightuserdata(state, const_cast<void*>(static_cast<const void*>(member)));
    else
        lua_pushnil(state);
    return 1;
}

template <typename Member, Member* (*Accessor)()>
int PushBaseHandle(lua_State* state)
{
    if (!GStratGame()) {
        lua_pushnil(state);
        return 1;
    }
    return PushHandle<Member, Accessor>(state);
}

const luaL_Reg kHandleFunctions[] = {{"GGeosphere", PushHandle<CGeosphere, GGeosphere>},
                                     {"GDiplomacy", PushHandle<CDiplomacy, GDiplomacy>},
                                     {"GStore", PushHandle<Store, GStore>},
                                     {"GBaseScene", PushBaseHandle<CBaseScene, GBaseScene>},
                                     {"GBaseMode", PushBaseHandle<CBaseMode, GBaseMode>},
                                     {"GBaseHelpers", PushBaseHandle<const CBaseSceneHelpers, GBaseHelpers>},
                                     {"GBaseHighlight", PushBaseHandle<CBaseSceneHighlight, GBaseHighlight>},
                                     {nullptr, nullptr}};

}  // namespace

void BindStratGameClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    using luabind::value;

    using UnitById = CStratUnit* (CStratBarracks::*)(int) const;
    using UnitByName = CStratUnit* (CStratBarracks::*)(const char*) const;

    luabind::module(
        state, "Strat")[(class_<CStratGame>("CStratGame")
                             .def("Pause", &CStratGame::Pause)
                             .def("UnPause", &CStratGame::UnPause)
                             .def("IsPaused", &CStratGame::IsPaused)
                             .def("SetSpeed", &CStratGame::SetSpeed)
                             .def("GetSpeed", &CStratGame::GetSpeed)
                             .def("NewGame", &CStratGame::NewGame)
                             .def("SetScriptValues", &CStratGame::SetScriptValues)
                             .def("Every", &Every)
                             .def("GetTick", &CStratGame::GetTick)
                             .enum_("ESpeed")[(value("sLow", sLow), value("sMedium", sMedium), value("sHigh", sHigh))],
                         class_<CStratRandom>("CStratRandom")
                             .def(constructor<>())
                             .def("SetSeed", &CStratRandom::SetSeed)
                             .def("GetSeed", &CStratRandom::GetSeed)
                             .def("Rand", &CStratRandom::Rand)
                             .def("NRand", &CStratRandom::NRand)
                             .def("IRand", &CStratRandom::IRand)
                             .def("FRand", &CStratRandom::FRand)
                             .def("FRand01", &CStratRandom::FRand01)
                             .def("DRand", &CStratRandom::DRand)
                             .def("DRand01", &CStratRandom::DRand01),
                         class_<CStratBarracks>("CStratBarracks")
                             .def(constructor<>())
                             .def("Get", static_cast<UnitById>(&CStratBarracks::Get))
                             .def("Get", static_cast<UnitByName>(&CStratBarracks::Get))
                             .def("Retire", &CStratBarracks::Retire)
                             .def("AddNewCharacter", &AddNewCharacterByName)
                             .def("AddNewCharacter", &AddNewCharacterByIndex),
                         class_<CStratUnit>("CStratUnit").def(constructor<>()).def("GetId", &CStratUnit::GetId),
                         def("EquipToHand", &EquipToHand), def("EquipToOffHand", &EquipToOffHand),
                         def("EquipToBackPack", &EquipToBackPack), def("EquipArmour", &EquipArmour))];

    luaL_register(state, "Strat", kHandleFunctions);
    using strat_bind::SetCachedAccessor;
    SetCachedAccessor<CStratGame, &GStratGame>(state, "GStratGame");
    SetCachedAccessor<CTerritoryBorderList, &GTerritoryBorderList>(state, "GTerritoryBorderList");
    SetCachedAccessor<CTerritoryList, &GTerritoryList>(state, "GTerritoryList");
    SetCachedAccessor<CTerritorySetup, &GTerritorySetup>(state, "GTerritorySetup");
    SetCachedAccessor<CGeosphereController, &GGeoController>(state, "GGeoController");
    SetCachedAccessor<CVehicleList, &GVehicleList>(state, "GVehicleList");
    SetCachedAccessor<CTimeAndDate, &GTimeAndDate>(state, "GTimeAndDate");
    SetCachedAccessor<CMissionList, &GMissionList>(state, "GMissionList");
    SetCachedAccessor<CMsgList, &GMsgList>(state, "GMsgList");
    SetCachedAccessor<CBase, &GuardedGBase>(state, "GBase");
    SetCachedAccessor<CFractions, &GFractions>(state, "GFractions");
    SetCachedAccessor<CResourceList, &GResourceList>(state, "GResourceList");
    SetCachedAccessor<CStratRandom, &GRandom>(state, "GRandom");
    SetCachedAccessor<CStratBarracks, &GStratBarracks>(state, "GStratBarracks");
    lua_pop(state, 1);
}
