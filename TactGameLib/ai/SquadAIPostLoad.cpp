// A loaded squad AI is outside input: every index and id it holds is
// checked against the map and the units, and what names nothing is reset
// and logged, so the next step starts from a sound state.
#include <algorithm>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/units/TactSquad.h"
#include "tvk/report/LogFacility.h"

namespace {

// The value -1 means "none" and passes without a lookup, so an unset link is not reported as a
// missing one.
bool Names(int32_t id, auto lookup) { return id == -1 || lookup(id) != nullptr; }

}  // namespace

// The sizes before and after the erase tell whether a list lost an entry. A single id of -1 is
// skipped, since an unset id is not a dropped one.
bool SquadAI::AlertLevelParams::DropMissing()
{
    const size_t nodes = assignedLogicNodesIds.size(), areas = assignedAreasIds.size();
    std::erase_if(assignedLogicNodesIds, [](int32_t id) { return !aictx::Node(id); });
    std::erase_if(assignedAreasIds, [](int32_t id) { return !aictx::Area(id); });
    bool dropped = nodes != assignedLogicNodesIds.size() || areas != assignedAreasIds.size();
    for (auto [id, lookup] : {std::pair{&currentNodeId, +[](int32_t i) { return aictx::Node(i) != nullptr; }},
                              std::pair{&assignedUnitId, +[](int32_t i) { return aictx::Unit(i) != nullptr; }}}) {
        if (*id == -1 || lookup(*id)) continue;
        *id = -1;
        dropped = true;
    }
    return dropped;
}

void SquadAI::PostLoad()
{
    FitNodeInfos();
    // CurrentParams indexes the four entries with alertLevel unchecked, so a loaded 7 has to
    // become 3 here before a later step reads it.
    alertLevel = std::clamp(alertLevel, 0, kAlertLevels - 1);
    prevAlertLevel = std::clamp(prevAlertLevel, 0, kAlertLevels - 1);
    maxAlertLevel = std::clamp(maxAlertLevel, 0, kAlertLevels - 1);
    bool reset = false;
    const auto check = [&](int32_t& id, auto lookup) {
        if (Names(id, lookup)) return;
        id = -1;
        reset = true;
    };
    check(actNodeId, aictx::Node);
    check(actPassageId, aictx::GetPassage);
    check(curPatrolNodeId, aictx::Node);
    check(curPatrolAreaId, aictx::Area);
    // DropMissing stands on the left of the "or" so that it runs for every level. The other way
    // round, the first reset would leave the remaining levels unchecked.
    for (AlertLevelParams& params : alertLevelParams) reset = params.DropMissing() || reset;
    // One dead link discards the whole task, not just the id: its type, place and node belong
    // together.
    if (!Names(task.targetNodeId, aictx::Node) || !Names(task.targetPassageId, aictx::GetPassage) ||
        !Names(task.targetAreaId, aictx::Area) || !Names(task.targetUnitId, aictx::Unit)) {
        task.SetNone(30);
        reset = true;
    }
    if (reset)
        tvk::LogPrintf("Tactical save: squad %d's AI names missing nodes, areas or units; they are reset\n", squad.id);
}
