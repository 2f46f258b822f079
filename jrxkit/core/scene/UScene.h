#pragma once
// jrx::UScene: the root object of a 3D scene. It owns the tree of scene nodes
// under "#SceneRoot", a second, hidden tree under "#SkyBoxRoot" for the sky
// box, the cameras, the render modes that nodes refer to by index, the
// optimized mesh records, the per-pass visibility lists and render queues and
// the rigid-body world. The physics scene derives from it and the game's
// scenes from that; the virtual operations keep their order for them.
//
// A frame of a pass: ApplyCurrentCamera, UpdateCamera(current, pass mask),
// Cull(pass, test, set-visible callback), BuildRenderQueue(pass mask), the
// drawing, then EndFrame. A scene draws in up to 32 passes, bit p of the
// nodes' pass masks standing for pass p. Render layers: 10 sky box, 100
// optimized, 150 solid, 220 transparent (drawn farthest first).
//
// Parts not built yet answer their defaults: the SCENE file (Save and Load
// answer -1), node drawing, scene lighting, picking and the BSP tree (the
// collision-tree factory answers null). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/RenderQueue.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class CBasicModel;
class CLoadStream;
class CSaveStream;
class MeshBase;
class ModelManager;
class ODEPhysics;
class SceneCamera;
class SceneNode;
class Tree;
struct SMat4_4;

struct SDrawRange {
    int first;
    int count;
};

// An optimized mesh record.
struct SOptimizedMesh {
    enum EFlag { kFresh = 0x1, kHasRanges = 0x2 };
    MeshBase* mesh = nullptr;
    // Render modes (at least one) times 32 passes of index ranges.
    std::vector<std::vector<SDrawRange>> drawLists;
    SceneNode* owner = nullptr;
    int flags = 0;
    int renderLayer = 100;
    int materialId = -1;
    // The mesh's bound box, for the distance of transparent records.
    SAABox3 box = SAABox3::Empty();
    // Octree render batches: the primitive groups found visible this frame
    // (kHasRanges set with them), a set hidden byte keeps the mesh out of
    // them, and the per-mesh batch value that orders volume query results.
    std::vector<int> visibleGroups;
    uint8_t hidden = 0;
    int batchValue = 0;
};

struct SRenderMode {
    int flags = 0;  // 0x1 wireframe overlay, 0x8 vertex normals
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

struct SCameraEntry {
    SceneNode* node;      // attached node, may be null (not owned)
    SceneCamera* camera;  // owned by the scene
};

class UScene;

// What the visibility test of a traversal sees.
struct SCullContext {
    using SetVisible = void (*)(SceneNode* node, int pass, bool visible);
    const SFrustum* frustum;
    int pass;
    bool mainTreeOnly;
    UScene* scene;
    bool acceptOutside;
    SetVisible setVisible;
};

class UScene {
public:
    static constexpr int kPassCount = 32;
    enum ELayer : uint8_t { kSkyBoxLayer = 10, kOptimizedLayer = 100, kSolidLayer = 150, kTransparentLayer = 220 };
    using VisibilityTest = bool (*)(SCullContext* context, SceneNode* node);

    UScene();
    UScene(const UScene&) = delete;
    UScene& operator=(const UScene&) = delete;

    // --- virtual operations, in table order ----------------------------------
    virtual int Reserved(int);
    // A new collision tree for nodes read from files: the BSP tree, which
    // this build lacks (null); the physics scene replaces it.
    virtual Tree* CreateCollisionTree();
    // The shadow-map pass: nothing sets up shadows, so it does nothing.
    virtual void ShadowMapPass();
    // Reads one keyword, pushes it back and answers a new node of its class:
    // "NODE", "MODEL_NODE", "DUMMY_MODEL_NODE", "MODEL_LEAF",
    // "DUMMY_MODEL_LEAF", "LIGHT_NODE", "PARTICLE_NODE", "ANIMATED_NODE";
    // null for any other token.
    virtual SceneNode* CreateNodeByKeyword(CLoadStream& stream);
    virtual ~UScene();
    // The SCENE file is not readable by this build yet: -1.
    virtual int Save(const char* file, bool binary);
    virtual int Load(const char* file);
    virtual void DrawPassNodes(int pass);
    virtual void UpdateDynamicLights();
    virtual void DrawPassList(int pass);
    virtual int WriteBody(CSaveStream& stream);
    virtual int ReadBody(CLoadStream& stream);
    virtual SceneNode* SegmentTest(const SVec3& start, const SVec3& end, SVec3& point, SVec3& normal, int& material);
    // "UScene" with the owned blocks, then the cameras, the trees and the
    // rigid-body world.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // --- nodes ---------------------------------------------------------------------
    // A new node of that kind (1, 2, 4, 10, 20, 32, 64, 128, 276); null else.
    static SceneNode* CreateNode(uint32_t kind);
    // The node kind for a model's kind word: both 0x101 a unit node (with
    // asUnit) or a model node, 0x100 a dummy model node, both 0x12 a
    // particle node, else a plain node.
    static uint32_t NodeKindForModel(uint32_t modelKind, bool asUnit);
    // A node for `model`, set up from it; a plain node for null.
    SceneNode* CreateNodeForModel(CBasicModel* model, bool setupFlag, bool asUnit);
    SceneNode* AddNode(SceneNode* node, const SMat4_4* matrix);
    SceneNode* AddModelNode(SceneNode* parent, CBasicModel* model, const SMat4_4* matrix, int helperIndex,
                            bool inNoCullList, bool asUnit, bool setupFlag);
    // Null unless `parent` is a model node whose model has a helper named
    // `helperName` (exact; an absent name counts as "").
    SceneNode* AddModelNodeAtHelper(SceneNode* parent, const char* helperName, CBasicModel* model,
                                    const SMat4_4* matrix, bool asUnit, bool setupFlag);
    // Detaches the node from its parent; deletes it when asked (null then).
    SceneNode* DetachNode(SceneNode* node, bool deleteIt);
    void ClearNode(SceneNode* node, bool updateBounds);

    // --- sky box -------------------------------------------------------------------
    // Replaces the sky box by the model `file` of the model manager: hidden,
    // render mode 0, FLAGS 0x80, layer 10. -1 when the manager has no model
    // (the sky box is then empty).
    int LoadSkyBox(const char* file);
    void ShowSkyBox(bool show);
    // Render layer of every mesh leaf of the subtree.
    static void SetLayerOfSubtree(SceneNode* node, uint8_t layer);
    // The manager LoadSkyBox asks; null (the default) is the main window's.
    void SetModelManager(ModelManager* manager) { modelManager = manager; }

    // --- cameras ---------------------------------------------------------------------
    // Takes ownership of `camera`; answers its index.
    int AddCamera(SceneCamera* camera, SceneNode* node);
    // Removes the entry (the camera is not deleted). Removing the current
    // camera makes the first remaining one current, or none.
    void RemoveCamera(int index);
    void SetCurrentCamera(int index);
    int GetCurrentCameraIndex() const { return currentCamera; }
    SceneCamera* GetCurrentCamera() const;
    int GetCameraCount() const { return int(cameras.size()); }
    SceneCamera* GetCamera(int index) const { return cameras[size_t(index)].camera; }
    // When the camera changed: clears the flag, recomputes its frustum and
    // marks the whole tree dirty for the passes of `passMask`.
    void UpdateCamera(int index, uint32_t passMask);
    void ApplyCurrentCamera();
    void RefreshCurrentCameraFrustum();
    void AdvanceCurrentCamera(int milliseconds);

    // --- render modes -------------------------------------------------------------------
    void SetRenderModeCount(int count);
    int GetRenderModeCount() const { return renderModeCount; }
    const SRenderMode* GetRenderModes() const { return renderModes.get(); }
    void SetRenderMode(int index, int flags, const float* colour);
    void ClearRenderMode(int index, int flags);

    // --- culling and queues ---------------------------------------------------------------
    // The scene's visibility test, for Cull.
    static bool SceneVisibilityTest(SCullContext* context, SceneNode* node);
    // Culls the root tree for `pass` against the current camera, then the
    // sky box (moved to the camera) without culling.
    void Cull(int pass, VisibilityTest test, SCullContext::SetVisible setVisible);
    bool ComputeSceneBounds();
    void BuildRenderQueue(uint32_t passMask);
    // Queues an entry for `pass` in queue order, without repeating the entry
    // it lands beside; answers the entry kept (valid until the next change).
    const SQueueEntry& InsertQueueEntry(const SQueueEntry& entry, int pass);
    void EndFrame();
    // The pass's queue in drawing order.
    const std::vector<SQueueEntry>& GetQueue(int pass) const { return queues[size_t(pass)].Entries(); }

    // --- state -----------------------------------------------------------------------------
    void SetName(const char* text) { fileName = text; }
    const tvk::CString& GetName() const { return fileName; }
    SceneNode* GetRoot() const { return root; }
    SceneNode* GetSkyBoxRoot() const { return skyBoxRoot; }
    bool IsTreeChanged() const { return treeChanged != 0; }
    void SetTreeChanged(bool on) { treeChanged = on ? 1 : 0; }
    bool GetTransparentSelect() const { return transparentSelect != 0; }
    void SetTransparentSelect(bool on);
    const SVec3& GetCameraPosition() const { return cameraPosition; }
    const SAABox3& GetBoundBox() const { return boundBox; }
    std::vector<SOptimizedMesh>& GetOptimizedMeshes() { return optimizedMeshes; }
    ODEPhysics* GetPhysics() const { return physics.get(); }
    const std::vector<SceneNode*>& GetCollisionNodes() const { return collisionNodes; }
    // Appends `node` to the collision-node list; removes its first entry.
    void AddCollisionNode(SceneNode* node) { collisionNodes.push_back(node); }
    void RemoveCollisionNode(SceneNode* node);
    // Removes every node of the subtree from the collision-node list.
    void ForgetCollisionNodes(SceneNode* subtree);

private:
    void DeleteCameras();
    void QueueLeaf(SceneNode* node, int pass);
    void ResizeDrawLists(SOptimizedMesh& record) const;

    tvk::CString fileName;
    std::vector<SOptimizedMesh> optimizedMeshes;
    std::vector<std::vector<int>> materialGroups;
    std::vector<int> orderedGroups;
    std::vector<SOptimizedMesh> octreeMeshes;
    std::unique_ptr<SRenderMode[]> renderModes;
    int renderModeCount = 0;
    SceneNode* root = nullptr;
    SceneNode* skyBoxRoot = nullptr;
    std::unique_ptr<ODEPhysics> physics;
    std::vector<SCameraEntry> cameras;
    int currentCamera = -1;
    uint8_t treeChanged = 1;
    uint8_t transparentSelect = 0;
    SAABox3 boundBox = SAABox3::Empty();
    std::vector<SceneNode*> collisionNodes;
    SVec3 cameraPosition{0.0f, 0.0f, 0.0f};
    RenderQueue queues[kPassCount];
    ModelManager* modelManager = nullptr;
};

}  // namespace jrx
