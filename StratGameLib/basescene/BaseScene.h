#pragma once
// CBaseScene: the 3D view of the player's base that the base management
// window shows: the Veskar ground under a sky box, the 25 platforms with
// their pedestals, cupolas and buildings (CBaseScenePlat), the placement
// preview and the roofs (CBaseSceneHighlight) and the anchors that place
// everything (CBaseSceneHelpers). It turns mouse positions into platform,
// cell and building hits and drives the base mode (CBaseMode) from clicks.
//
// The scene lives inside its base (CBase), which destroys the 3D content
// when the strategic game is suspended and restores it when the game
// resumes. Without the application's main window (the model's own tests)
// the scene stays empty and every operation does nothing. Mouse positions
// are fractions of the view, x from its left and y from its top edge.
// Never saved. Main thread only, with the main window's context current.
#include <cstdint>

#include "StratGameLib/basescene/BaseSceneHelpers.h"
#include "StratGameLib/basescene/BaseSceneHighlight.h"
#include "StratGameLib/basescene/BaseScenePlat.h"
#include "VyxLib/scene/SceneObject.h"

class CBase;
struct SubBuilding;

namespace jrx {
class CBasicModel;
}

class CBaseScene : public SceneObject {
public:
    enum EHoverKind { kHoverNothing = 0, kHoverBuilding = 1, kHoverCell = 2 };

    static constexpr const char* kGroundModel = "Game/Models/Strategic/strat_gnd-veskar.txt";
    static constexpr const char* kSkyBox = "Scenes/Models/Skybox/skybox_strat1.TXT";
    static constexpr const char* kCamera = "Game/Configs/Cameras/Base/DefaultBaseCamera.TXT";
    // The picking grid of a platform: 4 x 4 squares of kCellSize around the
    // platform's anchor on its plane.
    static constexpr float kCellSize = 1000.0f;
    static constexpr float kGridHalf = 2000.0f;

    explicit CBaseScene(CBase& base);
    ~CBaseScene() override;

    // The scene, its lights, the ground, the anchors, the sky box, the
    // picking grid and every platform object (rows, then columns); nothing
    // without the main window.
    void Create();
    // Removes the 3D content: the grid model, every platform object's
    // nodes, the marker, the scene and the camera.
    void DestroyScene() override;
    // Create, the base camera, a forced refresh of every platform, then
    // the base mode's reset (the base's UnSuspend).
    void Restore();

    // Refresh on every platform object in index order; when a platform
    // changed its kind (a cupola was finished), every cupola again.
    // The design calls this UpdatePlats.
    void RefreshAllPlatforms(bool force);
    void RebuildCupolas();
    // A pick at the mouse position: sets the hover fields and clickPending.
    // A ray that hits no cell leaves the platform and cell fields as they were.
    void Pick(float x, float y);
    // Updates the highlight, refreshes every platform (not forced) and
    // handles a pending click.
    // The design calls this Hover.
    void MouseMove(float x, float y);
    // The selection tint of a building of platform `platIndex` (row x 5 +
    // column), for CBaseMode.
    void SetHighlight(int platIndex, int buildingOffs, bool on);

    CBase& GetBase() const { return base; }
    CBaseScenePlat& GetPlatObject(int platX, int platY) { return platObjects[platX * kPlatsPerSide + platY]; }
    CBaseSceneHighlight& GetHighlight() { return highlight; }
    const CBaseSceneHelpers& GetHelpers() const { return helpers; }
    jrx::CBasicModel* GetCellGridModel() const { return cellGridModel; }
    jrx::SceneNode* GetGroundNode() const { return groundNode; }
    bool HasContent() const { return scene != nullptr; }
    // The mouse ray through (x, y) to 1,000,000 units away; false without a camera.
    bool MouseRay(float x, float y, jrx::SVec3& origin, jrx::SVec3& direction) const;
    // The view matrix the base camera file gives, from which the base
    // management window turns its camera every frame; null until the
    // camera is made.
    const jrx::SMat4_4* GetDefaultCameraMatrix() const { return hasDefaultCamera ? &defaultCamera : nullptr; }
    // The template the base mode names by index (placing or unavailable), or null.
    const SubBuilding* SelectedTemplate() const;
    // Model files go through the main window's model manager.
    jrx::SceneNode* AddModelAt(const char* file, const char* nodeName, jrx::SceneNode* parent,
                               const jrx::SMat4_4& matrix);

    int hoverKind = kHoverNothing;
    int hoverPlatX = 0;
    int hoverPlatY = 0;
    int hoverBuildingOffs = 0;
    int hoverCellX = 0;
    int hoverCellY = 0;
    uint8_t clickPending = 0;

private:
    static constexpr int kPlatsPerSide = CBaseSceneHelpers::kPlatsPerSide;

    void SetLights();
    void BuildCellGrid();
    void CreateCamera();
    void ProcessClick();

    CBase& base;
    jrx::SceneNode* groundNode = nullptr;
    CBaseScenePlat platObjects[CBaseSceneHelpers::kPlats];
    CBaseSceneHighlight highlight{*this};
    CBaseSceneHelpers helpers;
    jrx::CBasicModel* cellGridModel = nullptr;
    jrx::SMat4_4 defaultCamera;
    bool hasDefaultCamera = false;
};
