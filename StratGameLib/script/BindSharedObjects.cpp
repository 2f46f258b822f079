// Step 8 of the module "Strat": the objects both game layers share: the
// story entity manager, the squads, the shared barracks and their units,
// the game time and the mission record.
#include <luabind/luabind.hpp>

#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/script/StratScriptError.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// What scripts construct stays their own: it never becomes the game's
// current entity manager or barracks.
class CScriptEntityManager : public CEntityManager {
public:
    CScriptEntityManager() : CEntityManager(SDetached{}) {}
};

class CScriptBarracks : public CBarracks {
public:
    CScriptBarracks() : CBarracks(SDetached{}) {}
};

void CheckBarracksUnit(const char* call, int unitId)
{
    const CBarracks* barracks = GBarracks();
    if (!barracks || !barracks->Get(unitId))
        RaiseScriptError(call, "unit id " + std::to_string(unitId) + " names no unit of the barracks");
}

CVYXUnit* BarracksAt(const CBarracks& barracks, int index)
{
    CheckScriptIndex("CBarracks.At", "index", index, barracks.Size());
    return barracks.At(index);
}

// The barracks adopt a unit that Lua owns (one a script constructed): Lua
// gives it up and the barracks destroy it. A unit Lua does not own, one the
// game handed out or one already adopted, would get a second owner.
void AdoptUnit(CBarracks& barracks, const luabind::object& unit)
{
    lua_State* state = unit.interpreter();
    unit.push(state);
    luabind::detail::object_rep* instance = luabind::detail::get_instance(state, -1);
    lua_pop(state, 1);
    const std::pair<void*, int> unitPart = instance
                                               ? instance->get_instance(luabind::detail::registered_class<CVYXUnit>::id)
                                               : std::pair<void*, int>(nullptr, -1);
    if (unitPart.second < 0 || !unitPart.first) RaiseScriptError("CBarracks.AddUnit", "the argument is no CVYXUnit");
    // A unit a bound constructor made is held by luabind's owning pointer
    // until it is released; the game's units are held by plain pointers.
    // That owning pointer is the library's deprecated one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    using COwner = luabind::detail::default_pointer<luabind::detail::null_type, CVYXUnit>::type;
    const std::pair<void*, int> owner = instance->get_instance(luabind::detail::registered_class<COwner>::id);
    const bool ownedByLua = owner.second >= 0 && static_cast<COwner*>(owner.first)->get();
#pragma GCC diagnostic pop
    if (!ownedByLua)
        RaiseScriptError("CBarracks.AddUnit", "the unit is not the script's own (the game's, or already added)");
    instance->release();
    barracks.AddUnit(static_cast<CVYXUnit*>(unitPart.first));
}

CUnitSquadMng& SquadsOf(CBarracks& barracks) { return *barracks.GetSquads(); }

void SetActiveSquadIndex(CUnitSquadMng& squads, int index) { squads.SetActiveSquadIndex(index, false); }

bool AddUnitToSlot(CUnitSquad& squad, int unitId, int slot)
{
    CheckBarracksUnit("CUnitSquad.AddUnit", unitId);
    return squad.AddUnit(unitId, slot);
}

bool AddUnit(CUnitSquad& squad, int unitId)
{
    CheckBarracksUnit("CUnitSquad.AddUnit", unitId);
    return squad.AddUnit(unitId);
}

void SetUnitId(CUnitSquadUnit& member, int unitId)
{
    CheckBarracksUnit("CUnitSquadUnit.SetUnitId", unitId);
    member.SetUnitId(unitId);
}

bool ArmourModelFileName(const CVYXUnit& unit, int itemTemplateIndex, std::string& fileName)
{
    tvk::CString name;
    if (!unit.GetArmourModelFileName(itemTemplateIndex, name)) return false;
    fileName = name.CStr();
    return true;
}

int32_t TimeFromOrinDate(std::tm* date)
{
    if (!date) RaiseScriptError("CTimeAndDate.GetTimeFromOrinDate", "no tm");
    return CTimeAndDate::GetTimeFromOrinDate(*date);
}

void GetVeskarDate(const CTimeAndDate& time, std::tm& date, int gameTime) { time.GetVeskarDate(date, gameTime); }

}  // namespace

void BindSharedGameObjects(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;

    using ActiveByName = bool (CEntityManager::*)(const char*) const;
    using ActiveByIndex = bool (CEntityManager::*)(int) const;
    using ActivateByName = int (CEntityManager::*)(const char*);
    using ActivateByIndex = void (CEntityManager::*)(int);
    using NewSquad = CUnitSquad* (CUnitSquadMng::*)(const char*, const char*);
    using RemoveByIndex = void (CUnitSquadMng::*)(int);
    using RemoveBySquad = void (CUnitSquadMng::*)(const CUnitSquad*);
    using UnitByIndex = CVYXUnit* (CBarracks::*)(int) const;
    using UnitByName = CVYXUnit* (CBarracks::*)(const char*) const;

    luabind::module(
        state,
        "Strat")[(class_<CEntityManager, CScriptEntityManager>("CEntityManager")
                      .def(constructor<>())
                      .def("IsActive", static_cast<ActiveByName>(&CEntityManager::IsActive))
                      .def("IsActive", static_cast<ActiveByIndex>(&CEntityManager::IsActive))
                      .def("Activate", static_cast<ActivateByName>(&CEntityManager::Activate))
                      .def("Activate", static_cast<ActivateByIndex>(&CEntityManager::Activate)),
                  class_<CUnitSquadMng>("CUnitSquadMng")
                      .def(constructor<>())
                      .def("GetSize", &CUnitSquadMng::GetSize)
                      .def("GetActiveSquadIndex", &CUnitSquadMng::GetActiveSquadIndex)
                      .def("SetActiveSquadIndex", &SetActiveSquadIndex)
                      .def("IsValidIndex", &CUnitSquadMng::IsValidIndex)
                      .def("IsValidIndexWithAssert", &CUnitSquadMng::IsValidIndexWithAssert)
                      .def("GetUnitSquad", &CUnitSquadMng::GetUnitSquad)
                      .def("Clear", &CUnitSquadMng::Clear)
                      .def("CreateNewSquad", static_cast<NewSquad>(&CUnitSquadMng::CreateNewSquad))
                      .def("RemoveSquad", static_cast<RemoveByIndex>(&CUnitSquadMng::RemoveSquad))
                      .def("RemoveSquad", static_cast<RemoveBySquad>(&CUnitSquadMng::RemoveSquad)),
                  class_<CUnitSquad>("CUnitSquad")
                      .def(constructor<>())
                      .def("IsValidIndex", &CUnitSquad::IsValidIndex)
                      .def("IsValidIndexWithAssert", &CUnitSquad::IsValidIndexWithAssert)
                      .def("GetSquadUnit", &CUnitSquad::GetSquadUnit)
                      .def("GetSquadUnitByUnitId", &CUnitSquad::GetSquadUnitByUnitId)
                      .def("GetSquadUnitIndexByUnitId", &CUnitSquad::GetSquadUnitIndexByUnitId)
                      .def("GetSquadUnitIndexBySlot", &CUnitSquad::GetSquadUnitIndexBySlot)
                      .def("HasUnitWithUnitId", &CUnitSquad::HasUnitWithUnitId)
                      .def("HasUnitWithSlot", &CUnitSquad::HasUnitWithSlot)
                      .def("AddUnit", &AddUnitToSlot)
                      .def("AddUnit", &AddUnit)
                      .def("RemoveUnit", &CUnitSquad::RemoveUnit)
                      .def("RemoveUnitByUnitId", &CUnitSquad::RemoveUnitByUnitId)
                      .def("RemoveUnitBySlot", &CUnitSquad::RemoveUnitBySlot),
                  class_<CUnitSquadUnit>("CUnitSquadUnit")
                      .def(constructor<>())
                      .def("SetUnitId", &SetUnitId)
                      .def("GetUnitId", &CUnitSquadUnit::GetUnitId)
                      .def("SetSlotIndex", &CUnitSquadUnit::SetSlotIndex)
                      .def("GetSlotIndex", &CUnitSquadUnit::GetSlotIndex)
                      .def("SetArmourId", &CUnitSquadUnit::SetArmourId)
                      .def("GetArmourId", &CUnitSquadUnit::GetArmourId),
                  class_<CVYXUnit>("CVYXUnit")
                      .def(constructor<>())
                      .def(constructor<int>())
                      .def("Reset", &CVYXUnit::Reset)
                      .def("CreateFromCharacterTemplate", &CVYXUnit::CreateFromCharacterTemplate)
                      .def("CreateFromEnemyUnitTemplate", &CVYXUnit::CreateFromEnemyUnitTemplate)
                      .def("CreateBySubRace", &CVYXUnit::CreateBySubRace)
                      .def("GetId", &CVYXUnit::GetId)
                      .def("SetId", &CVYXUnit::SetId)
                      .def("GetWeaponAnimTypeCarry", &CVYXUnit::GetWeaponAnimTypeCarry)
                      .def("GetWeaponAnimTypeShoot", &CVYXUnit::GetWeaponAnimTypeShoot)
                      .def("GetArmourModelFileName", &ArmourModelFileName)
                      .def("IsHumanoid", &CVYXUnit::IsHumanoid)
                      .def("PrintInfoToConsole", &CVYXUnit::PrintInfoToConsole),
                  class_<CBarracks, CScriptBarracks>("CBarracks")
                      .def(constructor<>())
                      .def("Size", &CBarracks::Size)
                      .def("At", &BarracksAt)
                      .def("Get", static_cast<UnitByIndex>(&CBarracks::Get))
                      .def("Get", static_cast<UnitByName>(&CBarracks::Get))
                      .def("AddUnit", &AdoptUnit)
                      .def("GetSquads", &SquadsOf),
                  class_<CTimeAndDate>("CTimeAndDate")
                      .def(constructor<>())
                      .def("SetTime", &CTimeAndDate::SetTime)
                      .def("GetTime", &CTimeAndDate::GetTime)
                      .def("SetOrinDate", &CTimeAndDate::SetOrinDate)
                      .def("GetOrinDate", &CTimeAndDate::GetOrinDate)
                      .def("GetVeskarDate", &GetVeskarDate)
                      .def("GetVeskarDay", &CTimeAndDate::GetVeskarDay)
                      .def("GetVeskarDayHour", &CTimeAndDate::GetVeskarDayHour)
                      .scope[def("GetTimeFromOrinDate", &TimeFromOrinDate)],
                  // The getters of the database records behind the indexes name types
                  // the module does not bind; they stay unbound.
                  class_<CMission>("CMission")
                      .def(constructor<>())
                      .def_readwrite("dayTime", &CMission::dayTime)
                      .def_readwrite("type", &CMission::type)
                      .def_readwrite("attacker", &CMission::attacker)
                      .def_readwrite("defender", &CMission::defender)
                      .def("GetTerritoryOffs", &CMission::GetTerritoryOffs)
                      .def("SetTerritoryOffs", &CMission::SetTerritoryOffs)
                      .def("GetSlotId", &CMission::GetSlotId)
                      .def("SetSlotId", &CMission::SetSlotId)
                      .def("SetMapIndex", &CMission::SetMapIndex)
                      .def("GetMapIndex", &CMission::GetMapIndex)
                      .def("SetMapObjectiveIndex", &CMission::SetMapObjectiveIndex)
                      .def("GetMapObjectiveIndex", &CMission::GetMapObjectiveIndex)
                      .def("SetObjectiveTypeIndex", &CMission::SetObjectiveTypeIndex)
                      .def("GetObjectiveTypeIndex", &CMission::GetObjectiveTypeIndex)
                      .def("SetPlacePurposeTypeIndex", &CMission::SetPlacePurposeTypeIndex)
                      .def("GetPlacePuropseTypeIndex", &CMission::GetPlacePuropseTypeIndex),
                  def("GEntityManager", &GEntityManager), def("GSquads", &GSquads), def("GBarracks", &GBarracks))];
}
