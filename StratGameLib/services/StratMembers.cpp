/*
 * Answers queries about the vehicles by their kind: the database record, the nearest visible one
 * and whether one is parked.
 */
#include "StratGameLib/services/StratMembers.h"

#include <limits>

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Vehicle.h"

const SubVehicle* CVehicleList::GetRecord(int kind) const
{
    const CVehicleTemplateList* table = GetVehicleList();
    return table && IsVehicle(kind) ? table->GetItem(vehicles[kind].record) : nullptr;
}

// Both comparisons are strict: a vehicle exactly at `maxDistance` is left out and the lower kind
// wins a tie. Distances 5, 3, 3 with limit 10 give kind 1. With none found it returns -1 and
// `distance` gets the largest float.
int CVehicleList::GetNearestVisible(const CGeoPoint& point, float* distance, float maxDistance) const
{
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int kind = 0; kind < kVehicles; ++kind) {
        if (!vehicles[kind].visible) continue;
        const float d = point.GetDistanceOnSphere(vehicles[kind].position);
        if (d < maxDistance && d < best) {
            best = d;
            nearest = kind;
        }
    }
    if (distance) *distance = best;
    return nearest;
}

// Kind 1 is the technicians' vehicle and kind 2 the scientists', the reverse of their order in
// EStratLocation.
bool CVehicleList::IsParked(int kind) const
{
    switch (kind) {
    case 0: return soldierVehicleParked;
    case 1: return technicianVehicleParked;
    case 2: return scientistVehicleParked;
    default: return true;
    }
}
