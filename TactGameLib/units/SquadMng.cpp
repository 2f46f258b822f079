/*
 * Keeps the battle's squads in a list in which a squad's position is its id, so a lookup by id is
 * a range check and an index. The name index and the two special squad ids refer to squads by
 * number, not by pointer, and are resolved through GetSquad at each use. A refused lookup gives
 * null or -1, which callers have to expect.
 */
#include "TactGameLib/units/SquadMng.h"

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "tvk/report/LogFacility.h"

namespace {

// -1 for an id outside `count` squads, reported once.
void KeepWithin(int32_t& squadId, int32_t count, const char* what, bool& reported)
{
    // -1 means no squad and passes without a report. With 3 squads, 0 to 2 stay as they are and 3
    // becomes -1.
    if (squadId == -1 || (squadId >= 0 && squadId < count)) return;
    if (!reported)
        tvk::LogPrintf("Tactical save: record SquadMng names the %s squad %d, which is no squad; it is dropped\n", what,
                       squadId);
    reported = true;
    squadId = -1;
}

}  // namespace

TactSquad& SquadMng::CreateSquad(CTactGameSide* side, bool player, const std::string& name)
{
    // Taken before the push, so it equals the index the squad lands on: with 4 squads present the
    // new one gets id 4 and, unnamed, "squad 4".
    const int32_t id = GetSquadCount();
    squads.push_back(std::make_unique<TactSquad>(id, name.empty() ? "squad " + std::to_string(id) : name));
    TactSquad& squad = *squads.back();
    squad.SetSide(side, player);
    if (player) playerSquadIndex = id;
    nameIndex.try_emplace(squad.stringId, id);
    return squad;
}

void SquadMng::CreateHomingMissilesSquad(const CTactGameSideMng& sides)
{
    // Cleared first, so a missing side leaves no id from an earlier call.
    homingMissilesSquadIndex = -1;
    if (CTactGameSide* side = sides.GetSide(CTactGameSideMng::GetDefaultSideId(kSideHomingMissiles)))
        homingMissilesSquadIndex = CreateSquad(side, false, "homing_missiles").id;
}

TactSquad* SquadMng::GetSquad(int32_t id) const
{
    return id >= 0 && id < GetSquadCount() ? squads[static_cast<size_t>(id)].get() : nullptr;
}

TactSquad* SquadMng::FindSquad(std::string_view name) const { return GetSquad(FindSquadIndex(name)); }

int32_t SquadMng::FindSquadIndex(std::string_view name) const
{
    const auto found = nameIndex.find(std::string(name));
    return found == nameIndex.end() ? -1 : found->second;
}

bool SquadMng::MoveUnitToSquad(TactUnit* unit, TactSquad* squad, int32_t slot)
{
    if (!unit || !squad) return false;
    if (unit->actSquadId == squad->id) return true;
    TactSquad* oldSquad = GetSquad(unit->actSquadId);
    if (oldSquad) oldSquad->RemoveUnit(unit->id);
    const bool added = squad->AddUnit(unit->id, slot);
    if (!added && oldSquad) oldSquad->AddUnit(unit->id, -1);
    // Runs after a refusal too; only the two early returns above leave the tasks alone.
    unit->GetAI()->ResetTasks();
    return added;
}

void SquadMng::Step()
{
    for (const std::unique_ptr<TactSquad>& squad : squads)
        if (squad) squad->Step();
}

void SquadMng::NotifyPassageRemoved(int passageIndex)
{
    // A loaded squad can lack its AI, because LoadAI destroys it when the pointer number is not 1.
    for (const std::unique_ptr<TactSquad>& squad : squads)
        if (squad && squad->AI) squad->AI->OnPassageChanged(passageIndex);
}

void SquadMng::RebuildNameIndex()
{
    nameIndex.clear();
    bool reported = false;
    for (int32_t id = 0; id < GetSquadCount(); ++id) {
        TactSquad* squad = squads[static_cast<size_t>(id)].get();
        if (!squad) continue;
        // The position wins over the saved id. Empty entries keep their place: if entry 1 is null,
        // its neighbours still get ids 0 and 2.
        squad->id = id;
        nameIndex.try_emplace(squad->stringId, id);
    }
    KeepWithin(playerSquadIndex, GetSquadCount(), "player's", reported);
    KeepWithin(homingMissilesSquadIndex, GetSquadCount(), "homing missiles'", reported);
}

void SquadMng::PostLoad(const CTactGameSideMng& sides)
{
    bool reported = false;
    for (const std::unique_ptr<TactSquad>& squad : squads)
        if (squad) squad->PostLoad(sides, reported);
}

void SquadMng::Clear()
{
    squads.clear();
    nameIndex.clear();
}
