// The battle's frame besides the tick: the per-frame updates of units and
// projectiles, and the render pass with the developers' debug overlays in
// their fixed order, ending with the cursor work.
#include <GL/gl.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

const jrx::SVec3 kOccupancyColour{0.2f, 1.0f, 0.2f};
const jrx::SVec3 kDebugLineColour{0.2f, 1.0f, 0.2f};
const jrx::SVec3 kDebugPointColour{1.0f, 0.2f, 0.2f};
const jrx::SVec3 kHelperColour{0.2f, 0.2f, 1.0f};
const jrx::SVec3 kShapeCellColour{1.0f, 1.0f, 0.2f};
const jrx::SVec3 kFirstMarkedNodeColour{1.0f, 1.0f, 0.2f};
const jrx::SVec3 kSecondMarkedNodeColour{1.0f, 0.2f, 0.2f};
constexpr float kHelperCrossSize = 50.0f;

// The sound listener's place for the map objects' sounds: the current
// camera's eye over the ground (the listener is top-down).
jrx::SVec3 ListenerPoint(const TactScene& scene)
{
    // Only the eye matters here; the rotation is fetched because GetEyeAndRotation fills both. The
    // height is replaced by 0, so raising or lowering the camera does not move this point, and
    // without a current camera it is the world's origin.
    const jrx::SceneCamera* camera = scene.GetCurrentCamera();
    if (!camera) return {0.0f, 0.0f, 0.0f};
    jrx::SVec3 eye;
    float rotation[4];
    camera->GetEyeAndRotation(&eye, rotation);
    return {eye.x, eye.y, 0.0f};
}

// The root node of the unit's model, null without a model.
jrx::SceneNode* ModelNode(const TactUnit& unit)
{
    // Callers must be ready for null, since a unit may have no model yet or no longer.
    const CUnitModel* model = unit.GetModel();
    return model ? model->GetRootNode() : nullptr;
}

}  // namespace

// Does nothing while the battle is suspended. Both managers are freed on suspension, so each is
// tested before its call.
void TactGame::UpdateFrameObjects()
{
    if (suspended) return;
    // The visibility's per-frame pass over the models, then every placed unit's.
    if (unitMng) unitMng->UpdateAnimations();
    if (slowProjectileMng) slowProjectileMng->Interpolate();
}

// Builds the list afresh on each call; the order of the add calls is the order of drawing, so a
// later overlay is painted after an earlier one. The closures hold raw pointers to the grid, nodes
// and main unit, so the list has to be drawn before any of these can be destroyed, and must not be
// kept between frames.
std::vector<TactGame::SRenderOverlay> TactGame::CollectDebugOverlays()
{
    std::vector<SRenderOverlay> overlays;
    // d names the member debugInfo, not a copy, so closures that capture it by reference stay
    // valid after this method returns. The switches are read now, but values such as occupancyTick
    // are read when the overlay draws.
    const TactDebugInfo& d = debugInfo;
    auto add = [&overlays](bool on, const char* name, std::function<void()> draw) {
        if (on) overlays.push_back({name, std::move(draw)});
    };
    if (const FieldMng* grid = fieldMng.get()) {
        // An id that the shape manager does not know drops the three shape overlays below,
        // whatever their switches say. The id itself is copied into the closures.
        const bool shapeKnown = shapeMng && shapeMng->GetShape(d.debugShapeId);
        const int32_t shape = d.debugShapeId;
        add(d.drawFields, "fields", [grid] { grid->DrawLevels(); });
        add(d.drawCeilings, "ceilings", [grid] { grid->DrawCeilings(); });
        add(d.drawFieldConnections, "field_cons", [grid] { grid->DrawLinks(); });
        add(d.drawFieldMaterials, "field-mats", [grid] { grid->DrawMaterials(); });
        add(d.drawFieldCosts, "field_costs", [grid] { grid->DrawStepLengths(GetEngineScene()); });
        add(d.drawFieldOccupancy, "field_occ", [grid, &d] {
            grid->DrawReservations(kOccupancyColour, d.occupancyStartZ, static_cast<TTick>(d.occupancyTick));
        });
        add(d.drawFieldLevels, "field_levels", [grid] { grid->DrawLevelNumbers(); });
        add(d.drawShapePassability && shapeKnown, "shape_pass", [grid, shape] { grid->DrawShapeDirections(shape); });
        add(d.drawShapeStandability && shapeKnown, "shape_stand", [grid, shape] { grid->DrawShapeStand(shape); });
        add(d.drawShapeUnderCursor && shapeKnown, "draw_shape", [this, shape] { ShowShapeCells(shape); });
    }
    add(d.drawDoorFields && doorMng, "door_fields", [this] { doorMng->DebugDrawAll(); });
    // The areas have no switch here: they are listed whenever their manager exists.
    add(areasMng != nullptr, "areas", [this] { areasMng->DrawAll(); });
    add(d.drawLastPath && pathFinder, "draw_path", [this] { pathFinder->DrawDebug(); });
    add(d.drawLogicNodes && logicNodeTree, "logic", [this] { logicNodeTree->DrawDebug(); });
    if (nodesInfoMng) {
        const NodeInfo* first = nodesInfoMng->markedNodes[0];
        const NodeInfo* second = nodesInfoMng->markedNodes[1];
        add(first != nullptr, "marked_node", [first] { first->DrawDebugBox(kFirstMarkedNodeColour); });
        add(second != nullptr, "second_marked_node", [second] { second->DrawDebugBox(kSecondMarkedNodeColour); });
    }
    add(d.lineShown, "debug_line", [&d] { d.DrawDebugLine(kDebugLineColour); });
    add(d.pointShown, "debug_point", [&d] { d.DrawDebugPoint(kDebugPointColour); });
    // These three overlays follow the main unit of the selection, so without one they are left out
    // even when switched on.
    if (const TactUnit* main = playerSelection.GetMainUnit()) {
        add(d.drawHelperBoxes, "helper_bbox", [main] { main->DebugDrawModelPoints(nullptr); });
        add(d.drawFallInfo, "draw_fall", [main] { main->GetFallMng()->DebugDraw(); });
        // The helper's name is read at drawing time, and the cross is left out when the scene
        // finds no position for it.
        add(d.drawHelperMarker && tactScene, "helper_marker", [this, main] {
            jrx::SVec3 helper;
            if (tactScene->GetHelperPosition(ModelNode(*main), debugInfo.helperName.CStr(), helper))
                DrawCross(helper, kHelperColour, kHelperCrossSize);
        });
    }
    add(d.debugLines, "debug_lines", [this] { debugInfo.DrawTimedLines(); });
    return overlays;
}

// The order is the scene, the units and projectiles, the sounds, the debug overlays, then the
// cursor. Without an engine scene only the unit and projectile overlays are drawn, and the sound
// and cursor steps are skipped.
void TactGame::RenderFrame()
{
    if (suspended) return;
    jrx::UScene* engine = GetEngineScene();
    if (!engine) {
        DrawFrameOverlays();
        return;
    }
    // No null test is needed: GetEngineScene gives a scene only when tactScene exists.
    tactScene->RenderFrame();
    // What follows draws in the world: the scene's frame has put the
    // window's matrices back, so the camera's are applied again.
    engine->DrawInCameraView([this] { DrawFrameOverlays(); });
    tactScene->UpdateSoundListener(true);
    if (nodesInfoMng) nodesInfoMng->UpdateSounds(ListenerPoint(*tactScene));
    // The overlays are collected inside the callback and drawn at once, so the pointers they hold
    // come from this same frame.
    engine->DrawInCameraView([this] {
        for (const SRenderOverlay& overlay : CollectDebugOverlays()) overlay.draw();
    });
    UpdateCursor();
}

// Reached both from inside the camera view and directly when there is no engine scene, so it sets
// up no matrices itself.
void TactGame::DrawFrameOverlays()
{
    // The units' overlays: the skeletons and planner marks the animation's
    // debug switches ask for.
    if (unitMng) unitMng->DebugDrawBodies();
    if (slowProjectileMng) slowProjectileMng->Draw();
}

// Runs when the overlay draws, later than the check made while collecting, so it looks up the
// hovered field and the shape again and draws nothing if either is gone.
void TactGame::ShowShapeCells(int32_t shape)
{
    const Field* hovered = fieldMng ? fieldMng->GetField({hoveredField[0], hoveredField[1], hoveredField[2]}) : nullptr;
    if (!hovered || !shapeMng || !shapeMng->GetShape(shape)) return;
    std::vector<Field*> covered;
    shapeMng->GetCoveredFields(*hovered, shape, covered);
    // The copy is needed because a vector of Field pointers does not convert to one of const Field
    // pointers. Null entries are then removed, so DrawCellList receives only real fields.
    std::vector<const Field*> cells(covered.begin(), covered.end());
    std::erase(cells, nullptr);
    fieldMng->DrawCellList(cells, kShapeCellColour, 0.0f, kShapeCellColour, false);
}
