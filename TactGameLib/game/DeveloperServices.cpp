// The developers' operations on the battle's field grid and models, run by
// console commands.
#include <memory>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "jrxkit/core/math/Matrix4.h"

void TactGame::RebuildFields()
{
    const jrx::UScene* scene = GetEngineScene();
    if (!scene) return;
    FieldInfoBuilder builder(*tactScene);
    builder.CollectDummyGeometry(*scene);
    auto grid = std::make_unique<FieldMng>();
    grid->Build(*tactScene, builder);
    // The grid's draws go on where the old grid's stood.
    if (fieldMng) grid->Random() = fieldMng->Random();
    // The shapes and the last search point into the old cells: they go first.
    shapeMng.reset();
    pathFinder.reset();
    fieldMng = std::move(grid);
    if (nodesInfoMng) nodesInfoMng->AssignFieldsToNodes();
    fieldMng->ApplyNodeLogicTypes();
    fieldMng->ApplyClosedCells();
    TieToNewCells();
}

void TactGame::TieToNewCells()
{
    pathFinder = std::make_unique<PathFinder>();
    shapeMng = std::make_unique<ShapeMng>(*fieldMng);
    shapeMng->BuildShapes();
    shapeMng->ComputePassWords();
    if (doorMng) {
        doorMng->CollectAllFields();
        doorMng->MarkDoorFields();
    }
    if (logicNodeTree) logicNodeTree->Rebuild(true);
    // The new cells hold no reservations: the units' plans reserve theirs again.
    if (unitMng)
        for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
            if (unit->placed) unit->planner->ReserveAll();
}

void TactGame::RecomputePassWords()
{
    if (shapeMng) shapeMng->ComputePassWords();
}

int TactGame::SaveAndLoadFields(const char* fileName, bool binary)
{
    if (!fieldMng) return -1;
    const int saved = fieldMng->SaveFieldManagerFile(fileName, binary);
    // A grid that could not be written is kept, its pass words computed again.
    if (saved != 0) {
        RecomputePassWords();
        return saved;
    }
    // Reading the file makes the cells anew: what points into the old ones
    // goes first and is tied to the new ones after.
    shapeMng.reset();
    pathFinder.reset();
    const int result = fieldMng->LoadFieldManagerFile(fileName, binary);
    // The file names the cells' scene nodes by stream id.
    if (const jrx::UScene* scene = GetEngineScene()) fieldMng->RemapNodeIds(*scene);
    if (nodesInfoMng) nodesInfoMng->AssignFieldsToNodes();
    TieToNewCells();
    return result;
}

void TactGame::LoadModelAt(const char* modelFile, const jrx::SVec3& position)
{
    if (!GetEngineScene()) return;
    const jrx::SMat4_4 transform(position);
    tactScene->AddModelFromFiles(nullptr, nullptr, modelFile, nullptr, nullptr, nullptr, &transform, 0, false);
}

void TactGame::SetDebugModels(bool on)
{
    if (!unitMng) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
        if (CUnitModel* model = unit->placed ? unit->GetModel() : nullptr) {
            model->testModel = on;
            model->UpdateModel();
        }
}
