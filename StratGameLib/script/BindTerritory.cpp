/*
 * Exposes territories, their borders and the territory list to scripts, mostly by binding game
 * methods directly. Where a script supplies an index or a side, a wrapper takes the raw number,
 * checks it and only then calls the game, so a refused call changes nothing. Accessors that exist
 * for const and plain objects are registered twice under one name, and luabind chooses between
 * them by the object it is given.
 */
#include <luabind/iterator_policy.hpp>
#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/script/BindSupport.h"
#include "StratGameLib/script/StratBindings.h"
#include "VyxLib/state/GameSides.h"

namespace {

using strat_bind::CheckedIndex;
using strat_bind::NumberText;
using strat_bind::Refuse;

// The return types are spelt out: a deduced one would have to be
// instantiated before luabind can take the function's address.
template <typename List>
auto CheckedTerritoryAt(List& list, double index) -> decltype(list.At(0u))
{
    // The index stays a double until it is checked; converted first, -1 would become a huge
    // unsigned number and 1.5 would silently become 1. The size is read at each call, so the limit
    // follows the list. An empty list refuses every index.
    return list.At(static_cast<unsigned>(CheckedIndex("CTerritoryList.At", index, static_cast<int>(list.Size()))));
}

// One template serves the const and the plain list. decltype keeps a reference result a reference,
// so return_stl_iterator can walk the container itself and not a copy.
template <typename List>
auto TerritoriesOf(List& list) -> decltype(list.GetList())
{
    return list.GetList();
}

const std::string& BorderTerritoryId(const CTerritoryBorder& border, double i)
{
    // A border has two territory ids here, so 0 and 1 pass and 2 is refused.
    return border.GetTerritoryId(CheckedIndex("CTerritoryBorder.GetTerritoryId", i, 2));
}

template <typename Territory>
auto CheckedSlotAt(Territory& territory, double position) -> decltype(territory.At(0))
{
    // The limit is this territory's own slot count: with 5 slots, positions 0 to 4 pass.
    return territory.At(CheckedIndex("CTerritory.At", position, static_cast<int>(territory.Size())));
}

// The nearest slot within `maxDistance`, and its distance as a second result.
CTerritorySlot* NearestSlot(CTerritory& territory, const CGeoPoint& point, float* distance, float maxDistance)
{
    // The binding marks `distance` as a pure out value: luabind supplies the storage, and the
    // script passes only the point and the maximum distance.
    return territory.Get(point, distance, maxDistance);
}

// The owner is read back as a side everywhere (fractions, messages, the
// drawing), so only sides are taken.
void SetOwner(CTerritory& territory, int side, bool refresh)
{
    // The side comes in as an int so that a bad number can be refused before it becomes an enum
    // value. gsNobody itself is accepted, which lets a script leave a territory without an owner;
    // gsLast is only the end mark. With the numbers in Enums, 0 to 9 pass while -1 and 10 are
    // refused.
    if (side < gsNobody || side >= gsLast) Refuse("CTerritory.SetOwner", "side " + NumberText(side) + " is no side");
    territory.SetOwner(static_cast<EGameSide>(side), refresh);
}

std::string OffsetToId(double index)
{
    const CTerritoryList* territories = GTerritoryList();
    // Without a territory list the count is 0, so every index is refused and TerritoryOffsetToId
    // is not reached.
    return TerritoryOffsetToId(
        CheckedIndex("TerritoryOffsetToId", index, territories ? static_cast<int>(territories->Size()) : 0));
}

// Taking a reference makes luabind reject nil at the call, so the address passed on is that of a
// real border.
bool BorderVisible(const CTerritoryBorder& border) { return VisuallyVisible(&border); }

bool NeighbourVisibility(const CTerritory* territory, ETerritoryVisibility visibility)
{
    // The answer reaches scripts as a boolean: zero reads false, any other count reads true.
    return GetNeighbourCount(territory, visibility);
}

}  // namespace

// The casts on Get, GetBorder and Neighbouring each select one C++ overload, since the bare name
// would be ambiguous. In Lua the two Neighbouring entries form one function that accepts either a
// territory id or a territory as its first argument.
void BindTerritoryClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    // The border's Select comes with the border point markers.
    luabind::module(state, "Strat")[(
        class_<CTerritoryList>("CTerritoryList")
            .def(constructor<>())
            .def("Size", &CTerritoryList::Size)
            .def("At", &CheckedTerritoryAt<CTerritoryList>)
            .def("At", &CheckedTerritoryAt<const CTerritoryList>)
            .def("Exists", &CTerritoryList::Exists)
            .def("Get", static_cast<CTerritory* (CTerritoryList::*)(const std::string&)>(&CTerritoryList::Get))
            .def("Get",
                 static_cast<const CTerritory* (CTerritoryList::*)(const std::string&) const>(&CTerritoryList::Get))
            .def("GetList", &TerritoriesOf<CTerritoryList>, luabind::return_stl_iterator)
            .def("GetList", &TerritoriesOf<const CTerritoryList>, luabind::return_stl_iterator)
            .def("RegenerateBorderList", &CTerritoryList::RegenerateBorderList),
        class_<CTerritoryBorderList>("CTerritoryBorderList")
            .def(constructor<>())
            .def("Synchronize", &CTerritoryBorderList::Synchronize),
        class_<CTerritoryBorder>("CTerritoryBorder")
            .def(constructor<>())
            .def("IsBetween", &CTerritoryBorder::IsBetween)
            .def("GetTerritoryId", &BorderTerritoryId)
            .def("GetSecondTerritoryId", &CTerritoryBorder::GetSecondTerritoryId)
            .def("GetSecondTerritoryIndex", &CTerritoryBorder::GetSecondTerritoryIndex)
            .def("GetTerritoryIndex", &CTerritoryBorder::GetTerritoryIndex)
            .def("HasTerritoryId", &CTerritoryBorder::HasTerritoryId)
            .def("SetTerritoryIds", &CTerritoryBorder::SetTerritoryIds)
            .def("Size", &CTerritoryBorder::Size)
            .def("Synchronize", &CTerritoryBorder::Synchronize)
            .def("Suspend", &CTerritoryBorder::Suspend)
            .def("UnSuspend", &CTerritoryBorder::UnSuspend),
        class_<CTerritory>("CTerritory")
            .def(constructor<>())
            .def("GetStringId", &CTerritory::GetStringId)
            .def("Size", &CTerritory::Size)
            .def("At", &CheckedSlotAt<CTerritory>)
            .def("At", &CheckedSlotAt<const CTerritory>)
            .def("Get", &NearestSlot, luabind::pure_out_value(_3))
            .def("SetOwner", &SetOwner)
            .def("GetOwner", &CTerritory::GetOwner)
            .def("IsProtectedByPlayerWin", &CTerritory::IsProtectedByPlayerWin)
            .def("GetPlayerWinTimeStamp", &CTerritory::GetPlayerWinTimeStamp)
            .def("SetVisibility", &CTerritory::SetVisibility)
            .def("GetVisibility", &CTerritory::GetVisibility)
            .def("IsFlooded", &CTerritory::IsFlooded)
            .def("GetOffs", &CTerritory::GetOffs)
            .def("GetBorderList", &CTerritory::GetBorderList, luabind::return_stl_iterator)
            .def("GetBorder",
                 static_cast<CTerritoryBorder* (CTerritory::*)(const std::string&)>(&CTerritory::GetBorder))
            .def("GetBorder", static_cast<const CTerritoryBorder* (CTerritory::*)(const std::string&) const>(
                                  &CTerritory::GetBorder)),
        def("VisuallyVisible", &BorderVisible), def("TerritoryOffsetToId", &OffsetToId),
        def("TerritoryIdToOffset", &TerritoryIdToOffset), def("GetNeighbourCount", &NeighbourVisibility),
        def("Neighbouring", static_cast<bool (*)(const std::string&, EGameSide)>(&Neighbouring)),
        def("Neighbouring", static_cast<bool (*)(const CTerritory*, EGameSide)>(&Neighbouring)))];
}
