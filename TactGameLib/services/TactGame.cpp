/*
 * Answers the animation planners' questions about the battle from sparse maps, where a missing key
 * gives a neutral value or false. Footprint positions and stairs marks are read through the
 * installed battle, so they depend on SetTactGame. Ground height joins the battle's height
 * function with the field's level.
 */
#include "TactGameLib/services/TactGame.h"

#include "VyxLib/animation/BasicAnimSystem.h"
#include "TactGameLib/animation/MoveSegment.h"
#include "TactGameLib/animation/TactPhysicsController.h"

const SField& StandInFieldMarks::GetField(const SFieldId& id) const
{
    const auto found = cells.find({id.x, id.y, id.level});
    return found == cells.end() ? plain : found->second;
}

// Adds a default cell on first use; the reference stays valid while other fields are added,
// because map nodes don't move.
SField& StandInFieldMarks::SetField(const SFieldId& id) { return cells[{id.x, id.y, id.level}]; }

bool StandInShapes::GetShapeSize(int shapeId, float& first, float& second) const
{
    const auto found = sizes.find(shapeId);
    if (found == sizes.end()) return false;
    first = found->second.first;
    second = found->second.second;
    return true;
}

void StandInShapes::GetShapePosition(jrx::SVec3& out, const SFieldId& field, int /*shapeId*/) const
{
    // Field (2, 0) gives x = 2.5 * 60 = 150 and y = 30. The height lookup below reads both, so
    // they are set first; z stays 0 without a battle.
    out = {(static_cast<float>(field.x) + 0.5f) * kFieldSize, (static_cast<float>(field.y) + 0.5f) * kFieldSize, 0.0f};
    if (const TactGame* game = TactGame::GetTactGame()) game->GetGroundHeight(field, out, 0);
}

void StandInShapes::GetShapePositionAtField(jrx::SVec3& out, const SField& /*cell*/, const SFieldId& field,
                                       int shapeId) const
{
    GetShapePosition(out, field, shapeId);
}

bool StandInShapes::IsStairsAt(const SFieldId& field, int /*shapeId*/) const
{
    const TactGame* game = TactGame::GetTactGame();
    return game && (game->GetFieldMng()->GetField(field).flags & SField::kStairs) != 0;
}

float StandInShapes::GetSlope(const SegPart& part, int /*shapeId*/) const
{
    const auto found = slopes.find(Key(part.field));
    return found == slopes.end() ? 0.0f : found->second;
}

TactGame::TactGame() = default;

void TactGame::SetPhysicsController(TactPhysicsController* controller)
{
    physics = controller;
    if (CBasicAnimSystem* front = CBasicAnimSystem::Get()) front->SetActivePhysics(controller);
}
TactGame::~TactGame()
{
    // Destroying a battle that isn't installed leaves the running one in place.
    if (current == this) current = nullptr;
}

void TactGame::GetGroundHeight(const SFieldId& field, jrx::SVec3& position, int /*flag*/) const
{
    const float base = ground ? ground(position.x, position.y) : 0.0f;
    // Negative levels count as 0. Ground 20 at level 2 gives 20 + 2 * 300 = 620.
    position.z = base + static_cast<float>(field.level > 0 ? field.level : 0) * StandInShapes::kLevelHeight;
}

void TactGame::GetGroundHeights(const SFieldId& field, jrx::SVec3* points, int count, int flag) const
{
    for (int i = 0; i < count; ++i) GetGroundHeight(field, points[i], flag);
}
