#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>

#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/script/BindSupport.h"
#include "StratGameLib/script/StratBindings.h"

namespace {

unsigned CheckedItemIndex(const CMissionList& list, double index)
{
    return static_cast<unsigned>(strat_bind::CheckedIndex("CMissionList.At", index, static_cast<int>(list.Size())));
}

CMissionListItem& CheckedMissionAt(CMissionList& list, double index) { return list.At(CheckedItemIndex(list, index)); }

const CMissionListItem& ConstItemAt(const CMissionList& list, double index)
{
    return list.At(CheckedItemIndex(list, index));
}

CMission& GetMission(CMissionListItem& item) { return item; }

// Copies the mission's data into the item. The item ids stay the item's:
// each id carries one use of the item, which only its holder gives back.
void SetMission(CMissionListItem& item, const CMission& mission)
{
    if (&mission == &item) return;
    std::vector<int> items = item.GetItems();
    static_cast<CMission&>(item) = mission;
    item.GetItems() = std::move(items);
}

CMissionMark& GetMark(CMissionListItem& item) { return item.mark; }

// Copies position and visibility; the node and the owner stay the item's.
void SetMark(CMissionListItem& item, const CMissionMark& mark)
{
    item.mark.SetPosition(mark.GetPosition());
    if (mark.IsVisible())
        item.mark.Show();
    else
        item.mark.Hide();
}

void ActivateIndex(CMissionList& list, unsigned index) { list.SetActiveIndex(index); }
void ActivateItem(CMissionList& list, const CMissionListItem& item) { list.SetActiveIndex(item); }

}  // namespace

void BindMissionClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    using luabind::dependency;
    using luabind::result;
    luabind::module(state, "Strat")[(
        class_<CMissionMark>("CMissionMark")
            .def(constructor<>())
            .def("SetPosition", &CMissionMark::SetPosition)
            .def("GetPosition", &CMissionMark::GetPosition)
            .def("Show", &CMissionMark::Show)
            .def("Hide", &CMissionMark::Hide)
            .def("IsVisible", &CMissionMark::IsVisible),
        // An item is its mission: luabind hands the mission member out as
        // the item's own class, which must therefore carry CMission's methods.
        class_<CMissionListItem, luabind::bases<CMission>>("CMissionListItem")
            .def(constructor<>())
            .def("SetState", &CMissionListItem::SetState)
            .def("GetState", &CMissionListItem::GetState)
            .property("mission", &GetMission, &SetMission, dependency(result, _1))
            .property("mark", &GetMark, &SetMark, dependency(result, _1)),
        class_<CMissionList>("CMissionList")
            .def(constructor<>())
            .def("PushBack", &CMissionList::PushBack)
            .def("Size", &CMissionList::Size)
            .def("At", &CheckedMissionAt)
            .def("At", &ConstItemAt)
            .def("Get", static_cast<CMissionListItem* (CMissionList::*)(unsigned, int, bool)>(&CMissionList::Get))
            .def("Get", static_cast<CMissionListItem* (CMissionList::*)(unsigned, bool)>(&CMissionList::Get))
            .def("SetActiveIndex", &ActivateIndex)
            .def("SetActiveIndex", &ActivateItem)
            .def("GetActiveItem", &CMissionList::GetActiveItem),
        def("DeactivateMissionsOnTerritory", &DeactivateMissionsOnTerritory), def("GetMissionCount", &GetMissionCount),
        def("ExistMission", &ExistMission))];
}
