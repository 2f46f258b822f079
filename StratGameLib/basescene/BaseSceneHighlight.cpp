/*
 * Turns each mouse position into a point on the base's plane, finds the nearest cell anchor and
 * decides from it first the roofs, then the marker. The base mode and the selected template choose
 * between the cases. The platforms read the roof flag back when they rebuild their cupolas.
 * ShowMarker removes the old marker before it makes another, so the class holds one marker node at
 * a time.
 */
#include "StratGameLib/basescene/BaseSceneHighlight.h"

#include "StratGameLib/base/Base.h"
#include "StratGameLib/basescene/BaseScene.h"

void CBaseSceneHighlight::Reset()
{
    markerNode = nullptr;
    markerShown = 0;
    roofsShown = 1;
    hasPoint = false;
}

void CBaseSceneHighlight::UpdateHover(float x, float y)
{
    const CBaseSceneHelpers& helpers = scene.GetHelpers();
    // The base's plane runs through the first cell anchor of platform (1, 1).
    const CBaseSceneHelpers::SEntry& level = helpers.Cell(1, 1, 0, 0);
    jrx::SVec3 origin, direction;
    if (level.set && scene.MouseRay(x, y, origin, direction) && direction.z != 0.0f) {
        // With the plane at z = 0, an origin at z = 500 and direction.z = -1000, t is 0.5; a
        // negative t means that the plane lies behind the ray's origin.
        const float t = (level.position.z - origin.z) / direction.z;
        if (t >= 0.0f) {
            point = origin + t * direction;
            hasPoint = true;
        }
    }
    // Until a ray has once met the plane, `point` is only its initial zero, so hasPoint must hold
    // before the result counts.
    const CBaseSceneHelpers::SNearest nearest = helpers.FindNearestCell(point);
    const bool found = hasPoint && nearest.found;
    // kNearBase itself is not below the limit that UpdateRoofs tests, so a missing point counts as
    // away from the base.
    UpdateRoofs(found ? nearest.distance : kNearBase);

    const CBaseMode& mode = scene.GetBase().GetMode();
    if (found && mode.baseMode == CBaseMode::kPlacing) {
        int cellX = 0, cellY = 0;
        const SubBuilding* t = scene.SelectedTemplate();
        if (t && FindFit(*t, nearest, cellX, cellY)) {
            ShowMarker(t->g_modelid.CStr(), nearest.platX, nearest.platY, cellX, cellY);
            return;
        }
    } else if (found && nearest.distance < kDeployReach) {
        ShowMarker(kDeployModel, nearest.platX, nearest.platY, nearest.cellX, nearest.cellY);
        return;
    }
    // Also reached while placing when nothing fits: the deploy marker does not stand in for the
    // template.
    RemoveMarker();
}

void CBaseSceneHighlight::UpdateRoofs(float distance)
{
    const CBaseMode& mode = scene.GetBase().GetMode();
    const SubBuilding* placing = mode.baseMode == CBaseMode::kPlacing ? scene.SelectedTemplate() : nullptr;
    // At a distance of 1500 the roofs are up only while an outer template is being placed. At 2500
    // they are up unless an inner building is selected or an inner template is being placed.
    bool shown = false;
    if (distance < kNearBase) {
        shown = placing && !placing->isinner;
    } else {
        const CBasePlatBuilding* selected =
            mode.baseMode == CBaseMode::kBuilding
                ? scene.GetBase().GetBuildingById({mode.selPlatX, mode.selPlatY, mode.selValue})
                : nullptr;
        const bool innerSelected = selected && selected->GetTemplate() && selected->GetTemplate()->isinner;
        shown = !innerSelected && !(placing && placing->isinner);
    }
    if (shown == (roofsShown != 0)) return;
    // The flag must change before the rebuild, because BuildCupola reads it to decide on the upper
    // parts.
    roofsShown = shown ? 1 : 0;
    scene.RebuildCupolas();
}

bool CBaseSceneHighlight::FindFit(const SubBuilding& t, const CBaseSceneHelpers::SNearest& nearest, int& cellX,
                                  int& cellY) const
{
    const CBasePlat& plat =
        scene.GetBase().GetPlat(static_cast<unsigned>(nearest.platX), static_cast<unsigned>(nearest.platY));
    if (!t.isinner) {
        cellX = cellY = 0;
        return plat.CanBuild(t, 0, 0);
    }
    // For size 2 and hovered cell (2, 3) the tries are (2, 3), (2, 2), (1, 3) and (1, 2), so the
    // hovered cell is always part of the footprint.
    for (int i = 0; i < t.size; ++i)
        for (int j = 0; j < t.size; ++j)
            if (plat.CanBuild(t, nearest.cellX - i, nearest.cellY - j)) {
                cellX = nearest.cellX - i;
                cellY = nearest.cellY - j;
                return true;
            }
    return false;
}

void CBaseSceneHighlight::ShowMarker(const char* model, int platX, int platY, int cellX, int cellY)
{
    if (markerShown && markerPlatX == platX && markerPlatY == platY && markerCellX == cellX && markerCellY == cellY)
        return;
    // Done before the anchor check, so a cell with an unset anchor ends with no marker instead of
    // the previous one.
    RemoveMarker();
    const CBaseSceneHelpers::SEntry& cell = scene.GetHelpers().Cell(platX, platY, cellX, cellY);
    if (!cell.set) return;
    jrx::SMat4_4 at;
    at.SetIdentity();
    at.SetTranslation(cell.position);
    markerNode = scene.AddModelAt(model, CBaseScenePlat::kBuildingNodeName, nullptr, at);
    markerShown = 1;
    markerPlatX = platX;
    markerPlatY = platY;
    markerCellX = cellX;
    markerCellY = cellY;
}

void CBaseSceneHighlight::RemoveMarker()
{
    scene.DeleteNode(markerNode);
    markerNode = nullptr;
    markerShown = 0;
}
