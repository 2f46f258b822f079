/*
 * Gives Lua scripts a view of the shared database's lists of place purposes, objectives and
 * territory templates. A script starts at GSharedData, takes a list from it and then asks that
 * list for an index or loops over its templates. The small functions adapt the data to types
 * luabind can pass and to the names scripts use. The territory list and its records are handed out
 * by const reference, so scripts look at the database's own data without copying or changing it.
 */
#include <luabind/iterator_policy.hpp>
#include <luabind/luabind.hpp>

#include "StratGameLib/script/StratBindings.h"
#include "VyxLib/database/SharedData.h"

namespace {

using CTerritoryTemplate = SubTerritory;

// Taking std::string makes luabind refuse nil, so Find is not handed a null pointer from a script.
// The text passed on ends at the first zero byte.
int FindPurpose(const CPlacePurposeTypeList& list, const std::string& name) { return list.Find(name.c_str()); }

// Narrowed to unsigned so that scripts receive it as a plain number.
unsigned TemplateCount(const CTerritoryTemplateList& list) { return static_cast<unsigned>(list.list.size()); }
// Has to return a reference: the iterator policy keeps walking the vector after this function has
// returned, and a copy would be gone by then. For the same reason the list must not change while a
// script's loop is running.
const std::vector<CTerritoryTemplate>& Templates(const CTerritoryTemplateList& list) { return list.list; }

// The template's members under the names scripts use; none can be written.
int DatabaseId(const CTerritoryTemplate& record) { return record.id; }
// Copies the text into a std::string, a type luabind turns into a Lua string by itself.
std::string StringId(const CTerritoryTemplate& record) { return record.name.CStr(); }
// This getter and the ones below are bound as properties without a setter, so an assignment from a
// script raises a Lua error. The script names are shorter than the members: `human` reads
// humanspreading, for example. Renaming a member means a change here, while the script name is
// fixed in the binding below.
int Human(const CTerritoryTemplate& record) { return record.humanspreading; }
int RetRebel(const CTerritoryTemplate& record) { return record.vorekanrebelspreading; }
// Scripts know this value as `retrevenge`; `retrebel` is its counterpart for
// vorekanrebelspreading.
int RetRevenge(const CTerritoryTemplate& record) { return record.vorekanrevengespreading; }
int Veskaran(const CTerritoryTemplate& record) { return record.veskaranspreading; }
int Beast(const CTerritoryTemplate& record) { return record.beastspreading; }

// The const reference avoids copying the list, and luabind then allows just const access to it,
// which Size and GetList are content with.
const CTerritoryTemplateList& TerritoryTemplates(const CSharedData& data) { return data.territory; }

}  // namespace

// Registers the classes together with the function that leads to them. A class has to be
// registered before a script receives an object of it: without CTerritoryTemplate, for instance, a
// loop over GetList would fail at its first element. Lists and templates that a script constructs
// itself are separate objects owned by Lua and have no link to the shared database; its real
// contents are reached through GSharedData.
void BindDatabaseLists(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    using luabind::value;
    // The database itself gets no constructor: a second one would take over
    // the process-wide database generator. Methods that take or give the
    // slot-type table or integer vectors are left out: scripts cannot reach
    // those types.
    luabind::module(
        state,
        "Strat")[(class_<CPlacePurposeTypeList>("CPlacePurposeTypeList")
                      .def(constructor<>())
                      .def("Find", &FindPurpose)
                      .def("GetEmptyVeskarCountrysideIndex", &CPlacePurposeTypeList::GetEmptyVeskarCountrysideIndex)
                      .def("GetHumanMainBaseIndex", &CPlacePurposeTypeList::GetHumanMainBaseIndex)
                      .def("GetHumanAquaductIndex", &CPlacePurposeTypeList::GetHumanAquaductIndex)
                      .def("GetGateIndex", &CPlacePurposeTypeList::GetGateIndex)
                      .def("GetVeskaranMainBaseIndex", &CPlacePurposeTypeList::GetVeskaranMainBaseIndex)
                      .def("GetCaveChitanIndex", &CPlacePurposeTypeList::GetCaveChitanIndex)
                      .def("GetVeskaransChitanIndex", &CPlacePurposeTypeList::GetVeskaransChitanIndex)
                      .def("GetFeralsMainIndex", &CPlacePurposeTypeList::GetFeralsMainIndex)
                      .def("GetFeralsMainDestroyedIndex", &CPlacePurposeTypeList::GetFeralsMainDestroyedIndex)
                      .def("GetFeralsMainUndergroundIndex", &CPlacePurposeTypeList::GetFeralsMainUndergroundIndex),
                  class_<CObjectiveTypeList>("CObjectiveTypeList")
                      .def(constructor<>())
                      .def("GetRandObjectiveIndex", &CObjectiveTypeList::GetRandObjectiveIndex)
                      .def("GetKillAllIndex", &CObjectiveTypeList::GetKillAllIndex)
                      .def("GetKillOneIndex", &CObjectiveTypeList::GetKillOneIndex)
                      .def("GetKillGroupIndex", &CObjectiveTypeList::GetKillGroupIndex)
                      .def("GetCaptureIndex", &CObjectiveTypeList::GetCaptureIndex),
                  class_<CTerritoryTemplateList>("CTerritoryTemplateList")
                      .def(constructor<>())
                      .def("Size", &TemplateCount)
                      .def("GetList", &Templates, luabind::return_stl_iterator),
                  class_<CTerritoryTemplate>("CTerritoryTemplate")
                      .def(constructor<>())
                      .property("databaseId", &DatabaseId)
                      .property("stringId", &StringId)
                      .property("human", &Human)
                      .property("retrebel", &RetRebel)
                      .property("retrevenge", &RetRevenge)
                      .property("veskaran", &Veskaran)
                      .property("beast", &Beast)
                      .enum_("arrival")[(value("hArrive", 1), value("rbArrive", 1), value("rvArrive", 1),
                                         value("mArrive", 1), value("bArrive", 1))],
                  class_<CSharedData>("CSharedData")
                      .def("GetTerritoryTemplateList", &TerritoryTemplates)
                      .def("GetPlacePurposeTypeList", &CSharedData::GetPlacePurposeTypeList)
                      .def("GetObjectiveTypeList", &CSharedData::GetObjectiveTypeList),
                  def("GSharedData", &GSharedData))];
}
