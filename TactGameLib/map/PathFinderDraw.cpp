#include <GL/gl.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/PathFinder.h"

namespace {

const jrx::SVec3 kClosedColour{0.2f, 1.0f, 0.2f};
const jrx::SVec3 kOpenColour{1.0f, 1.0f, 0.2f};
const jrx::SVec3 kPathColour{1.0f, 0.2f, 0.2f};
const jrx::SVec3 kParentLineColour{1.0f, 1.0f, 1.0f};
constexpr float kParentLineLift = 5.0f;
constexpr float kParentLineWidth = 3.0f;

// A marker `lift` above the cell with the line to the cell it was reached from.
void DrawReached(const FieldMng& grid, const Field& cell, const jrx::SVec3& colour, float lift)
{
    grid.DrawCell(cell, colour, lift, false);
    grid.DrawLink(cell, cell.parentDir, kParentLineColour, kParentLineLift, kParentLineWidth, false);
}

}  // namespace

void PathFinder::DrawDebug() const
{
    if (touchedFields.empty()) return;
    const FieldMng& grid = *TactGame::GetFieldMng();
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    for (const Field* cell : touchedFields) DrawReached(grid, *cell, kClosedColour, 2.0f);
    for (uint32_t slot = 1; slot < openList.Top(); ++slot) DrawReached(grid, *openList.At(slot), kOpenColour, 3.0f);
    // The chain towards the start, bounded in case a later change of the
    // grid left a loop in the parent directions.
    const Field* cell = bestField;
    for (int64_t steps = 0; cell && steps < grid.CellCount(); ++steps) {
        grid.DrawCell(*cell, kPathColour, 4.0f, false);
        if (cell == startField) break;
        cell = cell->GetNeighbour(cell->parentDir);
    }
    glPopAttrib();
}
