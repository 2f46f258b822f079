#pragma once
// What the squad and unit AI read of the running battle: the clock, the
// generator and the lookups of nodes, passages, areas and units by index
// or id (null for an index that names nothing, or without a battle).
#include <cstdint>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class CArea;
class LogicNode;
class Passage;
class TactUnit;
struct Field;
namespace tvk {
class CRandomLcg;
}

namespace aictx {

int32_t Now();
float TicksPerSecond();
int32_t TicksPerSecondInt();
int32_t NowMs();
tvk::CRandomLcg& Random();
// NRand and the 15-bit draw on the battle's generator.
int32_t NRand(int32_t n);
float FRand();

LogicNode* Node(int32_t index);
Passage* GetPassage(int32_t index);
int32_t NodeCount();
CArea* Area(int32_t index);
int32_t AreaIndex(const CArea* area);
TactUnit* Unit(int32_t id);
Field* GetField(const SFieldId& id);
jrx::SVec3 FieldPosition(const Field& field);
SFieldId IdOf(const Field& field);
// The logic node of the field, -1 when none.
int32_t NodeOfField(const SFieldId& id);
// The position of the unit's footprint standing on the field.
jrx::SVec3 ShapePositionOn(const TactUnit& unit, const Field& field);
// The shape's radius value, 25 without a shape.
float ShapeRadius(const TactUnit& unit);

// Of `tries` fields from `draw` (null: nothing drawn or not usable), the
// one with the smallest `score` (the first on ties); null when none.
template <typename Draw, typename Score>
const Field* SmallestOf(int32_t tries, Draw draw, Score score)
{
    const Field* best = nullptr;
    float bestScore = 0.0f;
    for (int32_t i = 0; i < tries; ++i) {
        const Field* field = draw();
        if (!field) continue;
        const float value = score(*field);
        if (!best || value < bestScore) {
            best = field;
            bestScore = value;
        }
    }
    return best;
}

}  // namespace aictx
