/*
 * Turns a unit's plan into marker models on the map. Layout works out which template each step
 * gets and its world matrix, and Rebuild makes a scene node for each of these places and puts it
 * in the marker list. That list runs from the highest step down, so the removals cut one end off
 * it and Rebuild inserts at the front. The template models are shared by the markers and
 * recoloured as a whole when the slot changes. ShowFacingPreview moves the first marker instead of
 * making a new one.
 */
#include "TactGameLib/units/PlanDisplay.h"

#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/GroundProbeLift.h"
#include "TactGameLib/units/MarkerModels.h"
#include "TactGameLib/units/UnitPlan.h"

namespace {

// Cells whose flag word has its top bit set lie raised above their floor.
constexpr float kRaisedCellLift = 10.0f;
constexpr float kFlatMarkerSize = 25.0f;
// A stretched marker model is one unit long per 50 of a field: 0.02 per unit.
constexpr float kStretchPerUnit = 0.02f;

// Where markers of the footprint `shape` on `cell` stand: the cell's centre
// moved by the footprint's first offset, at the ground height there (raised
// cells 10 higher). False without a cell, a grid or an offset.
bool MarkerPoint(const Field* cell, int32_t shape, bool groundHeight, jrx::SVec3& point)
{
    // All checks come before `point` is written, so a false result leaves it untouched.
    if (!cell || !TactGame::Exists()) return false;
    const FieldMng* fields = TactGame::GetFieldMng();
    const ShapeMng* shapes = TactGame::GetShapeMng();
    const SShape* footprint = shapes ? shapes->GetShape(shape) : nullptr;
    if (!fields || !footprint || footprint->circles.empty()) return false;
    point = fields->GetFieldPosition(*cell);
    point.x += footprint->circles.front().x;
    point.y += footprint->circles.front().y;
    // The height is asked at the shifted x and y, not at the cell's centre. Without `groundHeight`
    // the z of the cell's position stays.
    if (groundHeight) point.z = fields->GetGroundHeight(point.x, point.y, *cell, -1, -1);
    if ((cell->mat & Field::kStairsBit) != 0) point.z += kRaisedCellLift;
    return true;
}

// Null outside a battle as well as for an id without a cell; MarkerPoint turns both into false, so
// Layout can pass the result straight on.
const Field* ShownCell(const SFieldId& id)
{
    const FieldMng* fields = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    return fields ? fields->GetField(id) : nullptr;
}

jrx::SVec3 StepVector(int32_t dir)
{
    // A value that is no direction gives a zero step, which also keeps it from indexing the table
    // out of range.
    if (!IsDirection(dir)) return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(kDirectionSteps[dir].dx), static_cast<float>(kDirectionSteps[dir].dy), 0.0f};
}

// The world matrix of a marker of `kind` at `from` pointing at `to`: flat
// markers (wait, facing) lie on the ground, the others float at the slot's
// raise; all but the wait turn towards `to`, all but the facing stretch to it.
jrx::SMat4_4 Place(const jrx::SVec3& from, const jrx::SVec3& to, int32_t kind, int32_t slot)
{
    const float raise = PlanDisplay::Raise(slot);
    jrx::SMat4_4 m(1.0f);
    const bool flat = kind == PlanDisplay::kWait || kind == PlanDisplay::kFacing;
    if (!flat || !TactGame::GetGroundMatrix(from + jrx::SVec3{0.0f, 0.0f, kGroundProbeLift}, kFlatMarkerSize,
                                            kFlatMarkerSize, raise, m)) {
        // Reached by floating markers and by flat ones for which no ground matrix was found. The
        // matrix starts again from identity, whatever the failed call left in it.
        m = jrx::SMat4_4(1.0f);
        m.SetTranslation(from + jrx::SVec3{0.0f, 0.0f, raise});
    }
    // Returns before the turn because Layout passes a wait marker its own position as `to`, which
    // gives no direction.
    if (kind == PlanDisplay::kWait) return m;
    const jrx::SVec3 d = to - from;
    markers::TurnAlong(m, d);
    // Only the x axis is stretched: a distance of 50 gives a scale of 1, a distance of 100 gives
    // 2.
    if (kind != PlanDisplay::kFacing) m.Scale({d.Length() * kStretchPerUnit, 1.0f, 1.0f});
    return m;
}

}  // namespace

PlanDisplay::PlanDisplay()
{
    for (int32_t kind = 0; kind < kTemplateCount; ++kind)
        templates[kind] = markers::LoadGraphicModel(kTemplateGraphics[kind], false);
}

PlanDisplay::~PlanDisplay()
{
    for (jrx::CBasicModel*& model : templates) markers::ReleaseModel(model);
}

void PlanDisplay::SetColour(int32_t slot)
{
    if (slot == colour) return;
    colour = slot;
    TactScene* scene = markers::BattleScene();
    VyxUScene* engine = scene ? scene->GetScene() : nullptr;
    if (!engine) return;
    const int material = engine->GetGui3dMaterial(slot, false);
    for (jrx::CBasicModel* model : templates) markers::SetModelMaterial(model, material);
}

std::vector<PlanDisplay::SPlace> PlanDisplay::Layout(const UnitPlan& plan, int32_t from, int32_t slot)
{
    std::vector<SPlace> places;
    const int32_t last = plan.GetLastIndex();
    for (int32_t i = last; i >= from; --i) {
        const CAtomicPlan* step = plan.GetAt(i);
        if (!step) continue;
        const Field* cell = ShownCell(step->field);
        jrx::SVec3 f, t;
        // Both ends must have a point, so a step with an unknown target cell gets no marker at
        // all, not even a wait.
        if (!MarkerPoint(cell, step->shapeId, true, f) ||
            !MarkerPoint(ShownCell(step->targetField), step->shapeId, true, t))
            continue;
        auto add = [&](int32_t kind, const jrx::SVec3& towards) {
            places.push_back({kind, i, Place(f, towards, kind, slot), cell});
        };
        const jrx::SVec3 facing = f + StepVector(step->stance.dir);
        // The facing marker is added before the others of the last step, so it leads the list;
        // ShowFacingPreview works on the first marker.
        if (i == last) add(kFacing, facing);
        switch (step->action) {
        case kActionWait:
        case kActionWaitForOrders: add(kWait, f); break;
        case kActionMove: {
            const CAtomicPlan* next = plan.GetAt(i + 1);
            // A move followed by something other than a move ends the walk, while a move that is
            // the plan's last step counts as walking. With steps 3 and 4 moving and 5 waiting, the
            // places are 5 facing, 5 wait, 4 end, 3 walk.
            add(i == last || (next && next->action == kActionMove) ? kWalk : kEnd, t);
            break;
        }
        case kActionRotate:
            add(kPathDir, facing);
            add(kWait, f);
            break;
        default: break;
        }
    }
    return places;
}

void PlanDisplay::Rebuild(const UnitPlan& plan, int32_t from, int32_t slot)
{
    SetColour(slot);
    // RemoveFrom keeps its own index, so `from - 1` deletes `from` and everything above it.
    RemoveFrom(from - 1);
    std::vector<SMarker> made;
    TactScene* scene = markers::BattleScene();
    for (const SPlace& place : Layout(plan, from, slot)) {
        jrx::CBasicModel* model = templates[place.kind];
        if (!scene || !model) continue;
        const jrx::SMat4_4 local = markers::RelativeTo(place.cell->node, place.world);
        jrx::SceneNode* node = scene->AddModel(model, place.cell->node, &local, 0, false, false, true);
        if (!node) continue;
        scene->ShowNode(node);
        made.push_back({node, place.step});
    }
    // What is left in the list has steps below `from`, and the new markers run downwards to
    // `from`, so inserting at the front keeps the falling order.
    markers.insert(markers.begin(), made.begin(), made.end());
}

void PlanDisplay::DeleteNodes(size_t first, size_t last)
{
    TactScene* scene = markers::BattleScene();
    for (size_t i = first; i < last; ++i)
        if (scene) scene->DeleteNode(markers[i].node);
    // The preview lives in the first marker, so it ends only when index 0 is in a range that is
    // not empty.
    if (first == 0 && last > 0) facingPreview = false;
    markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(first),
                  markers.begin() + static_cast<std::ptrdiff_t>(last));
}

void PlanDisplay::RemoveUpTo(int32_t index)
{
    // With steps 5, 5, 4, 3 and index 4 this stops at position 2, and the markers of 4 and 3 go.
    // RemoveFrom(4) stops at the same place and deletes the two of step 5.
    size_t first = 0;
    while (first < markers.size() && markers[first].step > index) ++first;
    DeleteNodes(first, markers.size());
}

void PlanDisplay::RemoveFrom(int32_t index)
{
    size_t end = 0;
    while (end < markers.size() && markers[end].step > index) ++end;
    DeleteNodes(0, end);
}

void PlanDisplay::Clear() { DeleteNodes(0, markers.size()); }

void PlanDisplay::ShowFacingPreview(int32_t shape, int32_t dir, const Field* field, int32_t slot)
{
    jrx::SVec3 f;
    TactScene* scene = markers::BattleScene();
    if (markers.empty() || !MarkerPoint(field, shape, false, f)) return;
    const jrx::SMat4_4 world = Place(f, f + StepVector(dir), kFacing, slot);
    const jrx::SMat4_4 local = markers::RelativeTo(field->node, world);
    if (!scene) return;
    // The marker keeps its step number, so the removals still find it in its place.
    scene->SetNodeTransform(markers.front().node, &local);
    scene->ShowNode(markers.front().node);
    facingPreview = true;
}
