/*
 * Shows where a unit's footprint would lie by moving a set of ready-made marker nodes over the
 * covered fields. SetShape matches the number of nodes to the shape, ShowAt places them and
 * HideMarkers hides them all, with the hidden flag sparing repeated calls the work.
 */
#include "TactGameLib/scene/PlanMarkerPool.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"

namespace {}  // namespace

PlanMarkerPool::PlanMarkerPool() : model(markers::LoadGraphicModel(kGraphic, true)) {}

PlanMarkerPool::~PlanMarkerPool() { markers::ReleaseModel(model); }

void PlanMarkerPool::HideMarkers()
{
    if (hidden) return;
    hidden = true;
    if (TactScene* scene = markers::BattleScene())
        for (jrx::SceneNode* node : nodes) scene->HideNode(node);
}

void PlanMarkerPool::SetShape(int32_t index)
{
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    // A refused shape leaves the old index and nodes in place, so ShowAt tries again at its next
    // call with it.
    if (!model || !shapes || !shapes->GetShape(index)) return;
    const size_t count = static_cast<size_t>(shapes->CellCount(index));
    shape = index;
    if (nodes.size() == count) return;
    TactScene* scene = markers::BattleScene();
    // Only the difference is deleted or added: going from 6 cells to 4 deletes nodes 4 and 5 and
    // keeps the rest.
    for (size_t i = count; i < nodes.size(); ++i)
        if (scene) scene->DeleteNode(nodes[i]);
    const size_t old = nodes.size();
    nodes.resize(count, nullptr);
    for (size_t i = old; i < count; ++i) {
        if (!scene) continue;
        nodes[i] = scene->AddModel(model, nullptr, nullptr, 0, false, false, true);
        scene->HideNode(nodes[i]);
    }
}

void PlanMarkerPool::ShowAt(const Field* field, int32_t index)
{
    hidden = false;
    if (index != shape) SetShape(index);
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    if (!field || !shapes) return;
    covered.clear();
    shapes->GetCoveredFields(*field, index, covered);
    if (covered.size() > nodes.size()) return;
    TactScene* scene = markers::BattleScene();
    for (size_t i = 0; i < nodes.size(); ++i) {
        jrx::SMat4_4 matrix(1.0f);
        if (!scene) break;
        // With 4 nodes and 3 covered fields, nodes 0 to 2 are placed and node 3 is hidden; a field
        // that FitToField refuses hides its node too.
        if (i < covered.size() && TactGame::FitToField(covered[i], matrix, false, kLift)) {
            scene->SetNodeTransform(nodes[i], &matrix);
            scene->ShowNode(nodes[i]);
        } else {
            scene->HideNode(nodes[i]);
        }
    }
}
