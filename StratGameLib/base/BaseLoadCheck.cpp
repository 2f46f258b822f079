// The checks of a loaded base: every value of a save that the game uses as
// an index, a link or a person is made to name something real before the
// first tick, so that no damaged save reaches a building, a cell or a
// person that does not exist.
#include <algorithm>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "tvk/report/LogFacility.h"

namespace {

// Whether `id` names a person, living or dead; without barracks (a base
// outside a game) every id stands.
bool NamesPerson(unsigned id)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks || id == CBasePlatBuilding::kFreeSlot) return true;
    const int person = static_cast<int>(id);
    return barracks->Get(person) != nullptr || barracks->FindDead(person) >= 0;
}

void Report(int count, const char* what)
{
    if (count > 0) tvk::LogPrintf("base: %d saved %s; corrected\n", count, what);
}

// Frees every cell covered by the building at `offset`; whether one was.
bool FreeCells(CBasePlat::SSlot (&slots)[CBasePlat::kCells * CBasePlat::kCells], int offset)
{
    bool freed = false;
    for (CBasePlat::SSlot& cell : slots) {
        if (cell.offset != offset || !cell.filled) continue;
        cell.filled = false;
        freed = true;
    }
    return freed;
}

// A building without template becomes an erased entry: it has no model,
// slots or rules, so nothing may show, hold or count it.
void EraseUnknown(CBasePlatBuilding& building, CBasePlat::SSlot (&slots)[CBasePlat::kCells * CBasePlat::kCells],
                  SBaseLoadFixes& fixes)
{
    const bool freed = FreeCells(slots, building.offset);
    if (!freed && building.mode == CBasePlatBuilding::emNone && building.people.empty()) return;
    building.mode = CBasePlatBuilding::emNone;
    building.people.clear();
    ++fixes.buildingsErased;
}

void CorrectPeople(CBasePlatBuilding& building, SBaseLoadFixes& fixes)
{
    // Slots are asked up to the template's count, so the list holds exactly that many.
    const size_t slots = static_cast<size_t>(std::max(0, building.GetHumanSlotCount()));
    if (building.people.size() != slots) {
        building.people.resize(slots, CBasePlatBuilding::kFreeSlot);
        ++fixes.slotsFitted;
    }
    for (unsigned& id : building.people) {
        if (NamesPerson(id)) continue;
        id = CBasePlatBuilding::kFreeSlot;
        ++fixes.peopleDropped;
    }
}

}  // namespace

void CBasePlat::CorrectLoaded(int x, int y, SBaseLoadFixes& fixes)
{
    if (platX != x || platY != y) {
        platX = x;
        platY = y;
        ++fixes.platformsMoved;
    }
    AfterLoad();
    for (SSlot& cell : slots) {
        if (cell.offset >= -1 && cell.offset < static_cast<int>(Size()) && (cell.offset >= 0 || !cell.filled)) continue;
        cell = SSlot();
        ++fixes.cellsFreed;
    }
    for (CBasePlatBuilding& building : buildings) {
        if (building.mode < CBasePlatBuilding::emNone || building.mode > CBasePlatBuilding::emBuilt) {
            building.mode = CBasePlatBuilding::emNone;
            ++fixes.modesReset;
        }
        if (!building.GetTemplate()) EraseUnknown(building, slots, fixes);
        const float progress = std::clamp(building.buildingProgress, 0.0f, 1.0f);
        if (progress != building.buildingProgress) {
            building.buildingProgress = progress;
            ++fixes.progressClamped;
        }
        CorrectPeople(building, fixes);
    }
}

void CBase::AfterLoad()
{
    SBaseLoadFixes fixes;
    for (int i = 0; i < kPlats; ++i) plats[i].CorrectLoaded(i / kPlatsPerSide, i % kPlatsPerSide, fixes);
    // Only buildings under construction have a timer (Build and Upgrade start
    // it, Erase and the finish drop it).
    fixes.timersDropped = static_cast<int>(std::erase_if(deployTimers, [this](const STimer& timer) {
        const CBasePlatBuilding* building = GetBuildingById({timer.platX, timer.platY, timer.buildingOffs});
        return !building || !building->GetTemplate() || building->GetMode() != CBasePlatBuilding::emInConstruction;
    }));
    Report(fixes.platformsMoved, "platforms out of their place");
    Report(fixes.cellsFreed, "cells naming no building");
    Report(fixes.buildingsErased, "buildings naming no template (erased)");
    Report(fixes.modesReset, "building modes outside 0 to 2");
    Report(fixes.progressClamped, "building progress values outside 0 to 1");
    Report(fixes.slotsFitted, "people lists not fitting their template");
    Report(fixes.peopleDropped, "people slots naming no person");
    Report(fixes.timersDropped, "construction timers naming no building under construction");
}
