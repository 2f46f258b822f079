#pragma once
// Stand-in of a door of the battle map as the path search reads it
// (tactical map and movement, subsystem 22: Door, which replaces this
// header): the fields of the door.
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

class Door {
public:
    // The smallest 3D distance between a door field and a field covered by
    // `shape` placed on `id`; the largest float when `id` names no field.
    float DistanceToShape(const SFieldId& id, int shape) const;
    // DistanceToShape below 90.
    bool IsNearShape(const SFieldId& id, int shape) const { return DistanceToShape(id, shape) < 90.0f; }

    std::vector<SFieldId> fields;
};
