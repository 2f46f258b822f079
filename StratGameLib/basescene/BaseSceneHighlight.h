#pragma once
// CBaseSceneHighlight: what the mouse over the base shows: whether the
// cupolas' roofs (the walls' upper parts) are up, and the marker, a
// building model under the mouse: the template being placed where it fits,
// or the small deploy marker near the base in the other modes. Main thread
// only.
#include <cstdint>

#include "StratGameLib/basescene/BaseSceneHelpers.h"
#include "jrxkit/core/math/Vector.h"

class CBaseScene;
struct SubBuilding;

namespace jrx {
class SceneNode;
}

class CBaseSceneHighlight {
public:
    static constexpr const char* kDeployModel = "Game/Models/Strategic/building_1x1_deploy.txt";
    // Nearer than this to a cell anchor the mouse is over the base (roofs).
    static constexpr float kNearBase = 2000.0f;
    // Nearer than this the deploy marker shows.
    static constexpr float kDeployReach = 1000.0f;

    explicit CBaseSceneHighlight(CBaseScene& owner) : scene(owner) {}

    // The mouse at (x, y), fractions of the view from its top left corner:
    // the point under it on the base's plane (the previous one when the
    // ray points away from the plane), the roofs and the marker.
    void UpdateHover(float x, float y);
    void RemoveMarker();
    // Forgets the marker node and the mouse point (the scene deletes the
    // node with its content); the roofs go up again.
    void Reset();

    uint8_t roofsShown = 1;
    uint8_t markerShown = 0;
    int markerPlatX = 0;
    int markerPlatY = 0;
    int markerCellX = 0;
    int markerCellY = 0;
    jrx::SceneNode* markerNode = nullptr;

private:
    void UpdateRoofs(float distance);
    // The marker shows `model` at that cell; rebuilt only when the place changes.
    void ShowMarker(const char* model, int platX, int platY, int cellX, int cellY);
    // The first cell of a fit of `t` for the hovered cell: an inner
    // template at the cell minus (i, j), i and j from 0 to its size - 1,
    // rows first; an outer one at (0, 0) only. False when none fits.
    bool FindFit(const SubBuilding& t, const CBaseSceneHelpers::SNearest& nearest, int& cellX, int& cellY) const;

    CBaseScene& scene;
    bool hasPoint = false;
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
};
