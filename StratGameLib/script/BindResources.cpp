// Step 13 of the module "Strat": the resource list and its resources.
// Assigning a resource to a member of the list copies its record; the
// member stays the list's own.
#include <luabind/luabind.hpp>

#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/script/StratBindings.h"

namespace {

template <CResource CResourceList::*Member>
CResource& GetMember(CResourceList& list)
{
    return list.*Member;
}

template <CResource CResourceList::*Member>
void SetMember(CResourceList& list, const CResource& resource)
{
    (list.*Member).AssignRecord(resource);
}

}  // namespace

void BindResourceClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;

    luabind::module(
        state,
        "Strat")[(class_<CResourceList>("CResourceList")
                      .def(constructor<>())
                      .property("water", &GetMember<&CResourceList::water>, &SetMember<&CResourceList::water>)
                      .property("fuel", &GetMember<&CResourceList::fuel>, &SetMember<&CResourceList::fuel>)
                      .property("metal", &GetMember<&CResourceList::metal>, &SetMember<&CResourceList::metal>)
                      .property("rare", &GetMember<&CResourceList::rare>, &SetMember<&CResourceList::rare>)
                      .property("crystal", &GetMember<&CResourceList::crystal>, &SetMember<&CResourceList::crystal>)
                      .property("chemical", &GetMember<&CResourceList::chemical>, &SetMember<&CResourceList::chemical>)
                      .property("energy", &GetMember<&CResourceList::energy>, &SetMember<&CResourceList::energy>),
                  class_<CResource>("CResource")
                      .def(constructor<>())
                      .def("SetAvailability", &CResource::SetAvailability)
                      .def("IsAvailable", &CResource::IsAvailable))];
}
