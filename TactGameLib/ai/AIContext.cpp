/*
 * Answers the AI's questions about the running battle by forwarding them to the managers behind
 * TactGame, and keeps no state of its own. Lookups by index or id test TactGame::Exists and then
 * the manager pointer, so a caller gets null, 0 or -1 instead of a crash when there is no battle.
 * The position functions skip the first test and are meant for a caller that already holds a field
 * or unit of the battle.
 */
#include "TactGameLib/ai/AIContext.h"

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/random/StratRandom.h"

namespace aictx {

int32_t Now() { return TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0; }

float TicksPerSecond() { return TactGame::Exists() ? TactGame::GetTactGame()->baseTickRate : 0.0f; }

// Truncates, so a rate of 12.5 counts as 12.
int32_t TicksPerSecondInt() { return static_cast<int32_t>(TicksPerSecond()); }

int32_t NowMs() { return TactGame::GetGameTimeMs(); }

tvk::CRandomLcg& Random() { return TactGame::GetRandom(); }

int32_t NRand(int32_t n) { return ::NRand(Random(), n); }

float FRand() { return ::FRand(Random()); }

LogicNode* Node(int32_t index)
{
    const LogicNodeTree* tree = TactGame::Exists() ? TactGame::GetLogicNodeTree() : nullptr;
    return tree ? tree->GetNode(index) : nullptr;
}

Passage* GetPassage(int32_t index)
{
    const LogicNodeTree* tree = TactGame::Exists() ? TactGame::GetLogicNodeTree() : nullptr;
    return tree ? tree->GetPassage(index) : nullptr;
}

int32_t NodeCount()
{
    const LogicNodeTree* tree = TactGame::Exists() ? TactGame::GetLogicNodeTree() : nullptr;
    return tree ? static_cast<int32_t>(tree->Nodes().size()) : 0;
}

CArea* Area(int32_t index)
{
    const AreasManager* areas = TactGame::Exists() ? TactGame::GetAreasMng() : nullptr;
    // A negative index is stopped here and never reaches the manager, so the -1 of an unset area
    // id reads as no area.
    return areas && index >= 0 ? areas->GetAreaAt(index) : nullptr;
}

// Inverse of Area by linear search over pointers; -1 for null or an area the manager does not
// list.
int32_t AreaIndex(const CArea* area)
{
    const AreasManager* areas = TactGame::Exists() ? TactGame::GetAreasMng() : nullptr;
    if (!areas || !area) return -1;
    for (int i = 0; i < areas->GetAreaCount(); ++i)
        if (areas->GetAreaAt(i) == area) return i;
    return -1;
}

TactUnit* Unit(int32_t id)
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units ? units->GetUnit(id) : nullptr;
}

Field* GetField(const SFieldId& id)
{
    FieldMng* fields = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    return fields ? fields->GetField(id) : nullptr;
}

// Dereferences the field manager unchecked, so it must exist.
jrx::SVec3 FieldPosition(const Field& field) { return TactGame::GetFieldMng()->GetFieldPosition(field); }

SFieldId IdOf(const Field& field) { return SFieldId{field.x, field.y, field.posInList}; }

int32_t NodeOfField(const SFieldId& id)
{
    const Field* field = GetField(id);
    // A missing field and a field without a node both give -1.
    return field && field->logicNode ? field->logicNode->index : -1;
}

jrx::SVec3 ShapePositionOn(const TactUnit& unit, const Field& field)
{
    const ShapeMng* shapes = TactGame::GetShapeMng();
    return shapes ? shapes->GetShapePositionAtField(&field, unit.GetShapeId()) : FieldPosition(field);
}

float ShapeRadius(const TactUnit& unit)
{
    const SShape* shape = unit.GetShape();
    // The longer side counts: a shape of 2 columns and 3 rows gives 75.
    return shape ? static_cast<float>(std::max(shape->cols, shape->rows)) * 25.0f : 25.0f;
}

}  // namespace aictx
