#pragma once
// SceneObject: the base of every game object that owns a 3D scene (the
// tactical scene, the globe, the base and the model views of windows) and
// the game's only road to the scene graph. Every operation does nothing and
// answers null, false or 0 when the object has no scene or a node argument
// is null, so game code may call them before the scene exists or after it
// is gone; GetNodeMatrix and GetNodeBounds need only the node.
// Main thread only, with the main window's context current.
#include <cstdint>
#include <memory>

#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"

class CMemoryStats;

namespace jrx {
class BasicSkeleton;
class CBasicModel;
class ModelManager;
class SceneCamera;
class SceneNode;
}  // namespace jrx

// What AddModelWithParts places.
struct SAddModelParams {
    jrx::SceneNode* parent = nullptr;  // null: the scene's root
    const char* helperName = nullptr;  // of the parent model node; null or "": none
    jrx::CBasicModel* model = nullptr;
    jrx::CBasicModel* secondModel = nullptr;  // shown with the first, FLAGS 0x20
    jrx::SceneNode** outSecondNode = nullptr;
    const char* nodeName = nullptr;  // given to the whole subtree
    const jrx::SMat4_4* matrix = nullptr;
    int visionClass = 0;
    bool releaseModels = false;  // hand the caller's references back
    bool asUnit = false;
    bool setupFlag = true;
};

class SceneObject {
public:
    // Takes the main window's model manager.
    SceneObject();
    // Deletes the scene.
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- virtual operations, in table order ----------------------------------------
    // A VyxUScene with the options' screen width, one render mode (0, no
    // flags), named "SceneObject", with the default lights.
    virtual void CreateScene();
    // Deletes the scene; no current camera.
    virtual void DestroyScene();
    virtual void RenderFrame();
    // Adds `camera` (owned by the scene from now) and makes it current.
    virtual void SelectCamera(jrx::SceneCamera* camera);
    // Called for every node the object adds or gives a model; nothing here.
    virtual void OnNodeAdded(jrx::SceneNode* node);
    // "SceneObject" with the object's size, then the scene's rows.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // --- the scene ---------------------------------------------------------------------
    VyxUScene* GetScene() const { return scene.get(); }
    // First light from normalised (0, 1, 1) in (1, 0.9, 0.75), second from
    // normalised (0, -1, 0.5) in (0.4, 0.5, 0.6), ambient 0.2.
    void SetDefaultLights();
    // Advances the current camera by `ms`; with scale > 0 the scene by
    // ms x scale milliseconds.
    void UpdateScene(int ms, float scale);
    // Flag 1 (wireframe) or 8 (normals) of every render mode, on or off.
    void ToggleWireframe();
    void ToggleNormals();
    bool IsWireframe() const { return wireframe; }
    bool IsNormals() const { return normals; }
    // The collision-tree debug drawing, on or off.
    void ToggleDebugDraw();
    // Inverts the scene's view switch.
    void ToggleViewMode();
    void HideScene();
    void ShowScene();
    // Deletes every child of the root.
    void ClearScene();
    void UpdateSceneBounds();
    // The world matrices of the root and its whole subtree, after nodes
    // were taken out of it.
    void UpdateRoot();
    // Yellow outlines of the bound boxes (needs a context).
    void DrawDebugOutlines();
    // Puts the main window's sound listener at the current camera, facing
    // its view direction. `flat`: the direction without its height and up
    // (0, 0, 1); else up is the camera's up negated. Then the listener is
    // applied. Nothing without a current camera with a view matrix.
    void UpdateSoundListener(bool flat);
    // Has the map generator build the collision tree of the root, limited
    // to a size of 10000.
    void BuildCollisionTrees();

    // --- nodes -------------------------------------------------------------------------
    // The model at the parent model node's helper of that name, or, when it
    // has none or no name is given, under the parent; the vision class on
    // the subtree (when not 0), FLAGS 0x80 on it, OnNodeAdded. Null when
    // nothing could be added.
    jrx::SceneNode* AddModelNode(jrx::SceneNode* parent, const char* helperName, jrx::CBasicModel* model,
                                 const jrx::SMat4_4* matrix, int visionClass, bool asUnit, bool setupFlag);
    // An empty plain node under `parent` (the scene's root when null),
    // OnNodeAdded; null without a scene.
    jrx::SceneNode* AddEmptyNode(jrx::SceneNode* parent);
    // AddModelNode, then the second model, the names, FLAGS 0x200 and the
    // shadow receiver on the subtree, and the lighting when the object's
    // advanced-lighting switch is on. Null when the first model could not
    // be added.
    jrx::SceneNode* AddModelWithParts(const SAddModelParams& params);
    jrx::SceneNode* AddModel(jrx::CBasicModel* model, jrx::SceneNode* parent, const jrx::SMat4_4* matrix,
                             int visionClass, bool releaseModel, bool asUnit, bool setupFlag);
    // AddModelWithParts of the models of the two files (shared loads of the
    // main window's model manager; an empty or null name loads nothing),
    // the references handed back afterwards.
    jrx::SceneNode* AddModelFromFiles(jrx::SceneNode* parent, const char* helperName, const char* modelFile,
                                      const char* secondFile, jrx::SceneNode** outSecondNode, const char* nodeName,
                                      const jrx::SMat4_4* matrix, int visionClass, bool asUnit);
    // A model node whose file is not `modelFile` takes that model (skeleton
    // unbound, vision class 0, advanced lighting on); `secondNode`, when
    // given, takes the model of `secondFile` (none for an empty name) and
    // FLAGS 0x20 on its subtree. The first model's reference is handed back
    // when `releaseModel`, the second's always.
    void ReplaceModel(jrx::SceneNode* node, jrx::SceneNode* secondNode, const char* modelFile, bool releaseModel,
                      const char* secondFile);
    // The node's model, the vision class on its subtree, OnNodeAdded.
    void SetNodeModel(jrx::SceneNode* node, jrx::CBasicModel* model, int visionClass);
    // The vision class of the node's game record, and of its descendants
    // (last child first) when `recursive`.
    void SetNodeVisionClass(jrx::SceneNode* node, int visionClass, bool recursive);
    // Detaches and destroys a node of this scene; others are left alone.
    void DeleteNode(jrx::SceneNode* node);
    // A clone under the same parent; null without a parent.
    jrx::SceneNode* CloneNode(jrx::SceneNode* node);
    void HideNode(jrx::SceneNode* node);
    // Unhides the node only: inside a hidden parent it stays invisible.
    void ShowNode(jrx::SceneNode* node);
    // Unhides the node and its whole subtree.
    void ShowNodeTree(jrx::SceneNode* node);
    void DisableNode(jrx::SceneNode* node);
    void EnableNode(jrx::SceneNode* node);
    // Hidden or disabled, by itself or an ancestor (the engine's states).
    bool IsNodeHidden(const jrx::SceneNode* node) const;
    // Passed the last culling of pass 0.
    bool WasNodeSeen(const jrx::SceneNode* node) const;
    void SetNodeTransform(jrx::SceneNode* node, const jrx::SMat4_4* matrix);
    static const jrx::SMat4_4* GetNodeMatrix(const jrx::SceneNode* node);
    static const jrx::SAABox3* GetNodeBounds(const jrx::SceneNode* node);
    // Bounds (x - r .. x + r, y - r .. y + r, z - r .. z + r).
    void SetNodeBounds(jrx::SceneNode* node, float x, float y, float z, float r);
    void SetNodeFlag80(jrx::SceneNode* node, bool on);
    // Binds the model node's skinned leaves to `skeleton` when it is not
    // bound to it already.
    void SetNodeSkeleton(jrx::SceneNode* node, jrx::BasicSkeleton* skeleton);
    // Poses the skinned leaves and helpers of the node and of every model
    // node below it at `skeletonTime` of their bound skeletons, then updates
    // the node's world matrices.
    void ApplyNodePose(jrx::SceneNode* node, float skeletonTime);
    bool HasHelper(const jrx::SceneNode* node, const char* name) const;
    // The world position of a helper of a model node; false without it.
    bool GetHelperPosition(const jrx::SceneNode* node, const char* name, jrx::SVec3& position) const;
    bool GetHelperPositionByIndex(const jrx::SceneNode* node, int index, jrx::SVec3& position) const;
    // From child `index` on, the first child whose kind bits equal `kind`
    // (20 for model nodes); `index` is left at it, or at the child count.
    jrx::SceneNode* FindChildByKind(const jrx::SceneNode* node, int& index, uint32_t kind) const;
    jrx::SceneNode* FindModelChild(const jrx::SceneNode* node, int& index) const;

    // --- cameras ----------------------------------------------------------------------
    // The camera at `index`; a missing one is the fatal report
    // "GetScene()->GetCamera(index)" (null when the report returns).
    jrx::SceneCamera* GetCamera(int index) const;
    int GetCameraCount() const;
    int GetCurrentCameraIndex() const { return currentCamera; }
    // Removes the entry; the camera is not deleted but the caller's again.
    // The current camera becomes the scene's choice (-1 when it was the
    // only one, else 0).
    void RemoveCamera(int index);

protected:
    bool HasSceneAnd(const jrx::SceneNode* node) const { return scene && node; }

    jrx::ModelManager* modelManager = nullptr;
    int currentCamera = -1;
    std::unique_ptr<VyxUScene> scene;
    bool advancedLighting = true;
    bool wireframe = false;
    bool normals = false;
    bool debugDraw = false;

private:
    void ToggleRenderModeFlag(bool& toggle, int flag);
    jrx::SceneNode* AddSecondModel(const SAddModelParams& params);
};
