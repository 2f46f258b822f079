#include "TactGameLib/services/TactGame.h"

#include "TactGameLib/animation/TactPhysicsController.h"
#include "VyxLib/animation/BasicAnimSystem.h"

TactGame::TactGame() { shapes.BuildShapes(); }

TactGame::~TactGame()
{
    if (current == this) current = nullptr;
}

void TactGame::SetPhysicsController(TactPhysicsController* controller)
{
    physics = controller;
    if (CBasicAnimSystem* front = CBasicAnimSystem::Get()) front->SetActivePhysics(controller);
}

void TactGame::GetGroundHeight(const SFieldId& field, jrx::SVec3& position, int /*flag*/) const
{
    const Field* cell = grid.GetField(field);
    if (cell && !grid.IsPointInCell(*cell, position))
        cell = grid.GetNearestFieldAtPosition({position.x, position.y, cell->height});
    if (cell) position.z = grid.GetGroundHeight(position.x, position.y, *cell, -1, -1);
}

void TactGame::GetGroundHeights(const SFieldId& field, jrx::SVec3* points, int count, int flag) const
{
    for (int i = 0; i < count; ++i) GetGroundHeight(field, points[i], flag);
}
