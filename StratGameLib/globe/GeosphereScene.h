#pragma once
// CGeosphereScene: the scene behind the strategic globe. The planet is a
// textured sphere of radius 100 ("VeskarGlobe") with a hidden low-detail
// copy ("VeskarGlobeLow") for the post-processing pass, viewed through the
// cameras of the strategic camera list, and a tree of empty nodes under
// which the marks hang:
//
//   scene root
//   └ "geosphere" (globeRoot)
//     ├ VeskarGlobe, VeskarGlobeLow (hidden)
//     └ "markNode"
//       └ "borderNode", "aquaductNode", "slotNode", "missionNode", "vehicleNode"
//
// The geosphere owns one; Build makes the scene at every unsuspend and
// DestroyScene drops it at every suspend (the terraform values survive, the
// textures start with colour set 1 again). Resources come from the scene
// services (the main window's managers unless a tool or test installed its
// own); without a model manager the globe models are left out and every
// mark becomes an empty node. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/scene/SceneObject.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class CGeoPoint;
class CGeosphereController;
class CStratCameraList;

namespace jrx {
class SceneCamera;
class SceneNode;
}  // namespace jrx

class CGeosphereScene : public SceneObject {
public:
    static constexpr float kRadius = 100.0f;
    // Node flags: every mark carries kMarkFlag, position models kExtraFlags too.
    static constexpr uint32_t kMarkFlag = 0x8;
    static constexpr uint32_t kExtraFlags = 0x4000u | 0x2u;
    static constexpr const char* kMarkNodeName = "test_base";

    CGeosphereScene();
    // Releases the globe materials and destroys the scene.
    ~CGeosphereScene() override;

    // The scene from the controller's view and the camera list: every
    // listed camera loaded (its scene index stored in the entry), the
    // default one current with its view matrix kept as the base camera
    // matrix (identity without one), the globe models and the mark nodes.
    void Build(const CGeosphereController& controller, CStratCameraList& cameras);
    // Releases every globe material and destroys the scene; the node
    // getters answer null until the next Build.
    void DestroyScene() override;
    // Hands the renderer the light direction (texture coordinate set 3)
    // and draws the scene.
    void RenderFrame() override;

    bool IsSceneLoaded() const { return scene != nullptr; }
    void ApplyCamera();
    // The view matrix of the scene's first camera, or null.
    const jrx::SMat4_4* GetFirstCameraMatrix() const;
    jrx::SceneCamera* GetCurrentCamera() const;
    void SetRootTransform(const jrx::SMat4_4& matrix);
    void SetLightDir(const jrx::SVec4& direction) { lightDir = direction; }
    const jrx::SVec4& GetLightDir() const { return lightDir; }
    float GetRadius() const { return kRadius; }
    const jrx::SMat4_4& GetBaseCameraMatrix() const { return baseCameraMatrix; }

    // A mark showing `modelFile` under `parent` with `transform` (none:
    // identity): hidden when asked, named kMarkNodeName with its subtree,
    // advanced lighting on, flag kMarkFlag and, with `extraFlags`,
    // kExtraFlags on the subtree. A model that does not load is reported
    // once and shown as an empty node. Null without a scene or parent.
    jrx::SceneNode* AddMarkModel(jrx::SceneNode* parent, const char* modelFile, bool hidden,
                                 const jrx::SMat4_4* transform, bool extraFlags);
    // A border or aqueduct model under `parent` (the node holds a reference
    // of its own): flag 0x4000 on its subtree, the parent's bounds
    // refreshed, shown. Null without a scene, parent or model.
    jrx::SceneNode* AddBorderNode(jrx::SceneNode* parent, jrx::CBasicModel* model);
    // Identity turned by (longitude + 90) about z and (90 - lattitude)
    // about x, by `heading` about z when not 0, then moved out by
    // heightFactor x 100: the mark's z axis points outwards, its y axis
    // north turned by the heading.
    void GetMarkMatrix(jrx::SMat4_4& out, float heightFactor, float longitude, float lattitude, float heading) const;
    void GetMarkMatrix(const CGeoPoint& point, float heightFactor, float heading, jrx::SMat4_4& out) const;

    // The terraform state (set 2 of the colour textures from t = 1.75 on),
    // the level 0.1 t and the phase of the globe's shaders, and the
    // atmosphere colour of the phase. Materials lacking a parameter are skipped.
    void SetTerraformed(bool value);
    void SetTerraformLevel(float t);
    void SetTerraformPhase(float t);
    bool IsTerraformed() const { return terraformed; }
    float GetTerraformLevel() const { return terraformLevel; }
    float GetTerraformPhase() const { return terraformPhase; }
    const jrx::SVec4& GetAtmosphereColour() const { return atmosphereColour; }
    // The hovered point's direction and the highlight colour for every globe material.
    // The design calls this SetHoverParameters.
    void SetSelection(const jrx::SVec4& direction, const jrx::SVec4& colour);

    jrx::SceneNode* GetGlobeRoot() const { return globeRoot; }
    jrx::SceneNode* GetGlobeNode() const { return globeNode; }
    jrx::SceneNode* GetGlobeLowNode() const { return globeLowNode; }
    jrx::SceneNode* GetMarkNode() const { return markNode; }
    jrx::SceneNode* GetBorderNode() const { return borderNode; }
    jrx::SceneNode* GetAquaductNode() const { return aquaductNode; }
    jrx::SceneNode* GetSlotNode() const { return slotNode; }
    jrx::SceneNode* GetMissionNode() const { return missionNode; }
    jrx::SceneNode* GetVehicleNode() const { return vehicleNode; }
    int GetGlobeMaterialCount() const { return globeMaterialCount; }
    const std::vector<int>& GetGlobeMaterials() const { return globeMaterials; }
    // Per globe material: the positions of "sfxVeskarSelectDir",
    // "sfxVeskarSelectColor" and "sfxVeskarTeraform" in its "sfxVeskar"
    // effect, -1 where it lacks one.
    const std::vector<int>& GetSelectDirHandles() const { return selectDirHandles; }
    const std::vector<int>& GetSelectColourHandles() const { return selectColourHandles; }
    const std::vector<int>& GetTerraformHandles() const { return terraformHandles; }
    // Releases the tracked materials and collects them again from the
    // globe's model leaves, then writes the terraform values again.
    void CollectParameters();

private:
    void LoadCameras(CStratCameraList& cameras);
    jrx::CBasicModel* MakeGlobeModel(const char* name, int material);
    jrx::SceneNode* AddGlobeModel(jrx::CBasicModel* model);
    void AddMarkNodes();
    void ReleaseGlobeMaterials();
    void WriteParameter(const std::vector<int>& handles, const jrx::SVec4& value);
    // Sets a material on every model leaf below the globe node.
    void SetGlobeMaterial(int material);

    int globeMaterialCount = 0;
    jrx::SMat4_4 baseCameraMatrix;
    jrx::SceneNode* globeRoot = nullptr;
    jrx::SceneNode* globeNode = nullptr;
    jrx::SceneNode* globeLowNode = nullptr;
    jrx::SceneNode* markNode = nullptr;
    jrx::SceneNode* borderNode = nullptr;
    jrx::SceneNode* aquaductNode = nullptr;
    jrx::SceneNode* slotNode = nullptr;
    jrx::SceneNode* missionNode = nullptr;
    jrx::SceneNode* vehicleNode = nullptr;
    int veskarEffect = -1;
    bool terraformed = false;
    float terraformPhase = 0.0f;
    float terraformLevel = 0.0f;
    jrx::SVec4 lightDir{0.0f, 1.0f, 0.0f, 0.0f};
    jrx::SVec4 atmosphereColour{0.95f, 0.6f, 0.3f, 0.6f};
    std::vector<int> globeMaterials;
    std::vector<int> selectDirHandles;
    std::vector<int> selectColourHandles;
    std::vector<int> terraformHandles;
};

// The globe scene of the strategic game, or null without a game.
CGeosphereScene* GGeosphereScene();
// The same while its scene is built, else null.
CGeosphereScene* GLoadedGeosphereScene();
