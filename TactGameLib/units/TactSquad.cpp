/*
 * Keeps a squad's member list, side and AI in step with the units. Membership is held twice, as
 * unit ids here and as the squad id in each unit, and AddUnit and RemoveUnit change both. Units
 * are looked up by id at each use, so none is found without a battle. PrepareSave turns the side
 * pointer into an id and PostLoad turns it back.
 */
#include "TactGameLib/units/TactSquad.h"

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "tvk/report/LogFacility.h"

namespace {

TactUnit* FindUnit(int32_t unitId)
{
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units ? units->GetUnit(unitId) : nullptr;
}

// The unit's reservations carry its squad: they are taken again under the new one.
void SetUnitSquad(TactUnit& unit, int32_t squadId)
{
    unit.planner->ReleaseAll();
    unit.actSquadId = squadId;
    unit.planner->ReserveAll();
}

void ReportSquadOnce(bool& reported, const char* what, int32_t squadId, int32_t value)
{
    if (reported) return;
    tvk::LogPrintf("Tactical save: squad %d names no %s %d; it is dropped\n", squadId, what, value);
    reported = true;
}

}  // namespace

TactSquad::TactSquad(int32_t squadId, std::string name)
    : id(squadId), stringId(std::move(name)), AI(std::make_unique<SquadAI>(*this))
{}

TactSquad::~TactSquad() = default;

bool TactSquad::IsPlayerSquad() const
{
    const SquadMng* squadMng = TactGame::Exists() ? TactGame::GetSquadMng() : nullptr;
    // The id test keeps a squad still at -1 from matching a player index of -1.
    return squadMng && id >= 0 && squadMng->playerSquadIndex == id;
}

bool TactSquad::AddUnit(int32_t unitId, int32_t slot)
{
    TactUnit* unit = FindUnit(unitId);
    if (!unit) return false;
    const bool player = IsPlayerSquad();
    // The slot is settled before anything changes, so a refusal leaves the unit as it was.
    if (slot == -1 && player) {
        slot = unit->slot != -1 ? unit->slot : TactGame::GetUnitMng()->FindFreePlayerSlot();
        if (slot == -1) return false;
    }
    // Must come before the displays: CreatePlayerDisplays does nothing until the unit's squad id
    // is the player squad's.
    SetUnitSquad(*unit, id);
    if (std::find(unitIds.begin(), unitIds.end(), unitId) != unitIds.end()) return true;
    if (player && unit->slot == -1) {
        if (slot >= -1 && slot < kPlayerSlots) unit->slot = slot;
        unit->DestroyPlayerDisplays(true);
        unit->CreatePlayerDisplays();
    }
    unitIds.push_back(unitId);
    return true;
}

TactUnit* TactSquad::GetUnitAt(int32_t position) const
{
    if (position < 0 || position >= static_cast<int32_t>(unitIds.size())) return nullptr;
    return FindUnit(unitIds[static_cast<size_t>(position)]);
}

void TactSquad::RemoveUnit(int32_t unitId)
{
    TactUnit* unit = FindUnit(unitId);
    if (!unit) return;
    const auto member = std::find(unitIds.begin(), unitIds.end(), unitId);
    if (member == unitIds.end()) return;
    SetUnitSquad(*unit, -1);
    if (IsPlayerSquad()) {
        unit->slot = -1;
        unit->DestroyPlayerDisplays(true);
    }
    unitIds.erase(member);
}

void TactSquad::SetSide(CTactGameSide* newSide, bool player)
{
    side = newSide;
    aiControlled = !player;
}

void TactSquad::Step()
{
    if (aiControlled && AI) AI->Think();
}

void TactSquad::PrepareSave() { sideId = side ? side->id : -1; }

void TactSquad::PostLoad(const CTactGameSideMng& sides, bool& reported)
{
    side = sides.GetSide(sideId);
    if (!side && sideId != -1) {
        ReportSquadOnce(reported, "side", id, sideId);
        sideId = -1;
    }
    // The units must be loaded by now, or every member would be dropped. The flag is shared with
    // the side check, so a missing side also silences these messages, but the ids still go.
    std::erase_if(unitIds, [&](int32_t unitId) {
        if (FindUnit(unitId)) return false;
        ReportSquadOnce(reported, "unit", id, unitId);
        return true;
    });
    if (AI) AI->PostLoad();
}

void TactSquad::RecreateAI()
{
    AI.reset();
    AI = std::make_unique<SquadAI>(*this);
}
