/*
 * Turns the messages waiting in a list into plain text lines that can be compared with string
 * literals. Describe picks the concrete message class by the message's type and hands the chosen
 * fields to Join, which sets them after a keyword. DescribeQueue moves the whole queue into a
 * holding vector, describes each message and puts it back in the same order.
 */
#include "StratGameLib/tests/messages/QueuedMessages.h"

#include <memory>

#include "StratGameLib/messages/MsgList.h"

namespace strat_test {
namespace {

std::string Join(const char* kind, std::initializer_list<int> values)
{
    std::string line = kind;
    for (int value : values) line += " " + std::to_string(value);
    return line;
}

std::string Describe(const CMsg& msg)
{
    // The static casts below are unchecked, so each case must name the class that really carries
    // this type.
    switch (msg.GetType()) {
    case mstVehicle: return Join("vehicle", {static_cast<const CMsgVehicle&>(msg).vehicleType});
    case mstWater: {
        const auto& water = static_cast<const CMsgWater&>(msg);
        return Join("water", {water.subtype, water.value});
    }
    case mstBuilding: {
        const SBasePlatBuildingId& id = static_cast<const CMsgBuilding&>(msg).id;
        return Join("building", {id.platX, id.platY, id.buildingOffs});
    }
    case mstResource: {
        const auto& resource = static_cast<const CMsgResource&>(msg);
        return Join(resource.subtype == 0 ? "resource increase" : "resource decrease", {resource.resourceType});
    }
    case mstDevice: {
        const auto& device = static_cast<const CMsgDevice&>(msg);
        return Join("device", {device.subtype, device.territory, device.slot});
    }
    case mstTerritory: {
        const auto& territory = static_cast<const CMsgTerritory&>(msg);
        return Join("territory", {territory.subtype, territory.territory});
    }
    case mstPeople: {
        const auto& people = static_cast<const CMsgPeople&>(msg);
        // Subtype 0 has a form of its own that leaves out both the subtype and the value.
        return people.subtype == 0 ? Join("people ward", {people.unit})
                                   : Join("people", {people.subtype, people.unit, people.value});
    }
    case mstDiplomacy: {
        const auto& diplomacy = static_cast<const CMsgDiplomacy&>(msg);
        return Join("diplomacy", {diplomacy.subtype, diplomacy.side});
    }
    case mstManufacture: {
        const auto& manufacture = static_cast<const CMsgManufacture&>(msg);
        return Join("manufacture", {manufacture.subtype, manufacture.itemOffs});
    }
    case mstResearch: {
        const auto& research = static_cast<const CMsgResearch&>(msg);
        return Join("research", {research.subtype, research.researchIndex});
    }
    case mstMission: {
        const auto& mission = static_cast<const CMsgMission&>(msg);
        return Join("mission", {mission.subtype, mission.missionIndex});
    }
    }
    // Reached for a type that has no case above, so such a message still takes up a line.
    return "unknown";
}

}  // namespace

std::vector<std::string> DescribeQueue(CMsgList& list)
{
    // The queue is drained completely before anything goes back; pushing back inside the pop loop
    // would feed it forever.
    std::vector<std::unique_ptr<CMsg>> taken;
    while (CMsg* msg = list.PopFront()) taken.emplace_back(msg);
    std::vector<std::string> lines;
    for (auto& msg : taken) {
        lines.push_back(Describe(*msg));
        // Ownership returns to the list here; without release the vector would delete a message
        // that the list still holds.
        list.PushBack(msg.release());
    }
    return lines;
}

}  // namespace strat_test
