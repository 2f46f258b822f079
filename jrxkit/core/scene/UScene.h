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
// Lighting (SceneLighting.cpp): the light data is set into lit variants of
// the materials of the model leaves (FLAGS 0x1) and optimized meshes; the
// dynamic lights fill the omni slots for the current camera's view.
//
// Files (SceneFile*.cpp): the SCENE file with its side files beside it, the
// material list ".mat", the optimized meshes ".optm", the light parameters
// ".shl" (read only) and the lighting profiles ".lps" (written only).
// Update (SceneUpdate.cpp) advances the scene once a frame; the statistics
// overlay (SceneStatistics.cpp) shows four lines of counts. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/OptimizedMesh.h"
#include "jrxkit/core/scene/RenderQueue.h"
#include "tvk/strings/String.h"

class BasicOglWnd;
class CMemoryStats;

namespace jrx {

class CBasicModel;
class CLoadStream;
class ITextOverlay;
class CMaterialDesc;
class CMaterialManager;
class CSaveStream;
class DynamicLightList;
class LightMap3D;
class MeshBase;
class ModelManager;
class ODEPhysics;
class SceneCamera;
class SceneDummyModelLeaf;
class SaveFileSet;
class SceneNode;
class Tree;
struct SMat4_4;

struct SRenderMode {
    int flags = 0;  // 0x1 wireframe overlay, 0x8 vertex normals
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

struct SCameraEntry {
    SceneNode* node;      // attached node, may be null (not owned)
    SceneCamera* camera;  // owned by the scene
};

class UScene;

// What RenderLayers, ClearWindow and DrawScreenQuad clear.
struct SClearDesc {
    enum EFlag { kColour = 0x1, kDepth = 0x2, kStencil = 0x4 };
    uint8_t flags = 0;        // 0: no clear
    uint8_t colourMask = 15;  // bit 0 red, 1 green, 2 blue, 3 alpha
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float depth = 1.0f;
    int stencil = 0;
};

// One drawing run of DrawNode: the matrix pushed for the last node (null
// when none) and whether that node's mesh was skinned.
struct SNodeDrawContext {
    UScene* scene = nullptr;
    bool depthOnly = false;
    int pass = 0;
    const SMat4_4* matrix = nullptr;
    bool skinned = false;
    // Room for the matrix of a billboard, built for the node drawn.
    SMat4_4 billboard;
};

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
    // A new, empty collision tree of `kind` for a node read from a file: a
    // BSP tree for kind 0 (Tree::kBSPTree); for kind 1 an octree with cell
    // size `value`, which only the physics scene has (null here, so an
    // "OCTREE" block fails to read). Null for any other kind.
    virtual Tree* CreateCollisionTree(int kind, float value);
    // The shadow-map pass: nothing sets up shadows, so it does nothing.
    virtual void ShadowMapPass();
    // Reads one keyword, pushes it back and answers a new node of its class:
    // "NODE", "MODEL_NODE", "DUMMY_MODEL_NODE", "MODEL_LEAF",
    // "DUMMY_MODEL_LEAF", "LIGHT_NODE", "PARTICLE_NODE", "ANIMATED_NODE";
    // null for any other token.
    virtual SceneNode* CreateNodeByKeyword(CLoadStream& stream);
    virtual ~UScene();
    // Writes the scene (or the subtree of `subtree`, the whole root tree
    // when null) into `file` and its side files, all through temporaries
    // renamed over their targets together once every one is written: -1,
    // with the files saved before left as they were, when the SCENE file,
    // the lighting profiles, the material list, the optimized meshes or a
    // BSP side file cannot be written (a missing folder included).
    virtual int Save(const char* file, bool binary, SceneNode* subtree);
    // Reads a SCENE file into this freshly constructed scene. The override
    // names (null or empty: none) replace the material list and the light
    // parameters side files when they exist. -1 for a file that cannot be
    // opened, does not start with "SCENE" or is damaged; what was read
    // stays. A missing material list is the fatal report "Failed to create
    // load stream for: %s".
    virtual int Load(const char* file, const char* materialOverride, const char* lightOverride);
    // Resets the object constants and draws the root tree's nodes visible in
    // `pass` with DrawNode (depth-only mode: only FLAGS 0x200 nodes, untextured).
    virtual void DrawPassNodes(int pass);
    // With enabled advanced lights: selects the omni lights of the dynamic
    // light list for the current camera's frustum and, when a slot changed,
    // sets them into the lit materials; then switches their shading by use
    // (SwitchOmniLightsByUse).
    virtual void UpdateDynamicLights();
    // Draws the transparent, non-alpha-tested leaves and the particle
    // systems flagged 0x8 or 0x20000 in the root tree, then the scene's node
    // list of the pass (SceneDraw.cpp).
    virtual void DrawPassList(int pass);
    virtual int WriteBody(CSaveStream& stream, bool binary, SceneNode* subtree);
    virtual int ReadBody(CLoadStream& stream, const char* materialOverride, const char* lightOverride);
    // Asks every collision node, in list order, for its segment test; the
    // outputs end with the hit nearest to `start` (world space) and are left
    // as they are without a hit. True when some node reported a hit.
    virtual bool SegmentTest(const SVec3& start, const SVec3& end, SVec3& point, SVec3& normal);
    // "UScene" with the owned blocks, then the cameras, the trees and the
    // rigid-body world.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // --- files (SceneFile*.cpp) ------------------------------------------------------
    // The material list side file into the two id tables (ids appended,
    // one reference added each): 0 at "END_OF_ALL_MATERIALS", -1 for a
    // failed list or input that ends first.
    int ReadMaterialList(CLoadStream& stream, std::vector<int>& materials, std::vector<int>& dummyMaterials);
    // Fills both lists from `subtree` and the optimized meshes it owns,
    // writes the side file and rewrites the lists to list positions.
    int WriteMaterialList(CSaveStream& stream, std::vector<int>& materials, std::vector<int>& dummyMaterials,
                          SceneNode* subtree);
    // The ".optm" side file. Reading fails (-1) on a keyword out of place,
    // a damaged mesh or a material position outside `materials`.
    int ReadOptimizedMeshes(CLoadStream& stream, const std::vector<int>& materials);
    int WriteOptimizedMeshes(CSaveStream& stream, const std::vector<int>& positions, int& counter, SceneNode* subtree);
    static int ReadSceneCurrent(CLoadStream& stream);
    static int WriteSceneCurrent(CSaveStream& stream);
    // The node of the root tree with that stream id after a load; null for
    // 0 or an id no node has.
    SceneNode* FindNodeByStreamId(int id) const;
    // The table FindNodeByStreamId searches, from the stream ids the root
    // tree holds now (Load builds it).
    void BuildStreamIdTable();
    // {stream id, node} of every node of the root tree, sorted by id.
    const std::vector<std::pair<int, SceneNode*>>& GetStreamIdTable() const { return streamIds; }

    // --- update (SceneUpdate.cpp) ------------------------------------------------
    // Advances texture animations and shader time by `milliseconds`,
    // animated nodes by the same, particle systems by at most 300 ms
    // (removing finished ones unless FLAGS 0x4 keeps them) and, when some
    // system uses rigid bodies, the rigid-body world (StepPhysics).
    void Update(int milliseconds, unsigned unused);
    // Splits `milliseconds` into physics steps of at most 60 ms; the last
    // step's PhysicsStep result.
    bool StepPhysics(int milliseconds);
    // One step: false when a rigid-body step was made, true otherwise.
    bool PhysicsStep(int milliseconds, bool lastStep);

    // --- statistics overlay (SceneStatistics.cpp) -----------------------------------
    // Creates the four lines in the main window's text overlay on first
    // use (when it has one) and shows or hides them; stores the flag.
    void SetStatisticsVisible(bool show);
    bool IsStatisticsVisible() const { return statisticsVisible != 0; }
    // Replaces the four lines' texts with fresh counts; nothing while the
    // lines do not exist or the flag is off.
    void UpdateStatistics();
    // The overlay the lines go to; null (the default) is the main window's.
    void SetTextOverlay(ITextOverlay* overlay) { textOverlay = overlay; }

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
    // Whether a frame draws the sky box after the solid layers, at the far
    // end of the depth range where none of them drew, instead of under them
    // all (the default): only the pixels of sky that show are shaded. The
    // picture is the same only when every solid writes its depth with the
    // depth test on and the sky box lies within the camera's far plane.
    void SetSkyBoxBehindSolids(bool behind) { skyBoxBehindSolids = behind; }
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
    // Runs `draw` in the current camera's view, as the frame drew the scene:
    // the camera's matrices replace the caller's, which come back afterwards
    // with the viewport. Overlays drawn after a frame go through it.
    template <typename Draw>
    void DrawInCameraView(Draw&& draw)
    {
        float viewport[4];
        SaveViewState(viewport);
        ApplyCurrentCamera();
        draw();
        RestoreViewState(viewport);
    }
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

    // --- drawing (SceneDraw.cpp; main thread, the window's GL context current) --
    // Draws the layers first..last (0-255) of the culled and queued pass:
    // with first 0 the window is made current (null: the current context as
    // it is) and cleared as `clear` asks (null: no clear); 10 the sky box, 100
    // the optimized meshes, then the queue's solid and transparent entries.
    // Leaves depth test, depth writes and GL_NORMALIZE on.
    void RenderLayers(BasicOglWnd* window, int pass, const SClearDesc* clear, int first, int last);
    // The node drawing of the tree and queue walks; false stops a tree walk
    // from descending.
    bool DrawNode(SNodeDrawContext& context, SceneNode* node);
    // `behind`: after the solids, where the depth is still cleared.
    void DrawSkyBox(int pass, bool behind = false);
    void DrawPassNodes(int pass, bool depthOnly);
    // A full-window quad (z -0.95, texture coordinates 0-1) with `material`
    // of the full material manager, into `rectangle` (x, y, w, h) of the
    // viewport when given.
    void DrawScreenQuad(BasicOglWnd* window, int material, const int* rectangle, const SClearDesc* clear);
    // Collision trees and lights when their switches are on, then the debug
    // points and lines, which age by one frame (removed after their last).
    void DrawDebug();
    // Stores the switch; when enabling, hands (a, b, c, d) to the debug
    // settings of every node's collision tree and answers true.
    bool SetCollisionTreeDebugDraw(bool enable, int a, int b, int c, int d);
    void SetDrawLights(bool on) { drawLights = on ? 1 : 0; }
    // -1 draws every collision tree, n only the n-th found in the tree.
    void SetCollisionTreeFilter(int filter) { collisionTreeFilter = filter; }
    // Drawn by the next DrawDebug and then `frames` more times.
    void AddDebugPoint(const SVec3& point, const float* rgb, int frames);
    void AddDebugLine(const SVec3& from, const SVec3& to, const float* rgb, int frames);
    size_t GetDebugPointCount() const { return debugPoints.size(); }
    // Unit 7: (camera position, 1); units 4-6: the identity rows.
    void ResetObjectConstants() const;
    // The node list of pass `pass` drawn by DrawPassList (not owned nodes).
    std::vector<std::pair<SceneNode*, int>>& GetPassList(int pass) { return passLists[size_t(pass)]; }
    // Pushes the projection and model-view matrices (model-view current) and
    // reads the viewport; RestoreViewState pops both and sets it back.
    static void SaveViewState(float viewport[4]);
    static void RestoreViewState(const float viewport[4]);
    // Makes `window` current when it is not and clears as `clear` asks; with
    // `restorePrevious` the window current before is made current again.
    static void ClearWindow(BasicOglWnd* window, const SClearDesc* clear, bool restorePrevious);

    // --- optimized meshes (SceneOptimized.cpp) ------------------------------------
    // Draws the material groups' ranges of `pass` for every render mode,
    // then the octree records.
    void DrawOptimized(int pass);
    // Takes `mesh` (owned) as a new record of material `materialId` (one
    // reference added) in that material's group; answers the record index.
    // The caller rebuilds the ordered group list.
    int AddOptimizedMesh(MeshBase* mesh, int materialId);
    // The record takes `materialId` (one reference added, the old one's
    // dropped); its layer becomes 220 for a transparent material, else 100.
    void SetRecordMaterial(SOptimizedMesh& record, int materialId);
    void SetRecordMaterialIfChanged(SOptimizedMesh& record, int materialId);
    // Moves the record at `position` of group `group` to the group of
    // `materialId` (groups grow as needed) and gives it that material;
    // false when it already has it or the position is outside the group.
    bool MoveRecordToGroup(int group, int position, int materialId);
    // The opaque groups (sorted by the material comparison), then the
    // alpha-tested transparent ones, of groups with records.
    void BuildOrderedGroupList();
    void ReleaseOptimizedMeshes(bool freeOrderedList);
    void SetAllEffectsEnabled(bool enabled);
    void SetEffectsEnabledForAll(const std::vector<std::pair<int, bool>>& effects);
    bool HasMaterialGroups() const { return !materialGroups.empty(); }
    const std::vector<std::vector<int>>& GetMaterialGroups() const { return materialGroups; }
    const std::vector<int>& GetOrderedGroups() const { return orderedGroups; }
    std::vector<SOptimizedMesh>& GetOctreeMeshes() { return octreeMeshes; }

    // --- lighting (SceneLighting.cpp) ------------------------------------------
    // Copies `data` (when given) over the scene's, enables it and derives the
    // lit materials of the whole scene.
    int SetLightData(const SLightData* data);
    SLightData& GetLightData() { return lightData; }
    // Off: every model leaf with a mesh and a full material takes the variant
    // of its material without "basicLights". On: the lit materials again.
    void ToggleBasicLights();
    // Gives the model leaves of `subtree` with FLAGS 0x1, a mesh and a
    // material above 0 their lit material (with the light map when FLAGS
    // 0x80); with `withOptimized` the optimized and octree records too.
    int ApplyLightData(SceneNode* subtree, bool withOptimized);
    // The registered variant of material `id` carrying the lighting effects
    // with `data`'s values, and "lightMap3D" when `withLightMap` and `map`
    // has profile `profile`.
    int MakeLitMaterial(int id, const SLightData& data, const LightMap3D* map, int profile, bool withLightMap) const;
    // Adds the lighting effects with `data`'s values (and the light map's
    // as MakeLitMaterial does) to `desc`, to be registered lit at once.
    void LightDescription(CMaterialDesc& desc, const SLightData& data, const LightMap3D* map, int profile,
                          bool withLightMap) const;
    // Writes the omni slots of `data` into material `id` (advanced lights on).
    void SetOmniLights(int id, const SLightData& data) const;
    // SetOmniLights for every lit model leaf and optimized or octree record.
    void ApplyOmniLights();
    // Created on first use; owned by the scene.
    DynamicLightList* GetDynamicLightList();
    // Switches "advancedLights" of every material of the scene when the
    // light data is enabled and the flag changes; otherwise only stores it.
    void SetAdvancedLightsForAll(bool on);
    // Empty omni slots are black, yet their work is done for every lit
    // pixel: while no slot holds a light, "advancedLights" is switched off
    // on the lit materials that have it on, and once a slot holds one it is
    // switched on again on those alone. The same picture; a switch of the
    // effect made elsewhere (a vision mode, the console, the option) decides
    // from then on, which ForgetUnlitOmniMaterials records.
    void SwitchOmniLightsByUse();
    void ForgetUnlitOmniMaterials() { unlitOmniMaterials.clear(); }
    // The materials SwitchOmniLightsByUse switched off, sorted.
    const std::vector<int>& GetUnlitOmniMaterials() const { return unlitOmniMaterials; }
    // Keeps a copy of `map` (or none) and the index of the profile in use.
    void SetLightMap(const LightMap3D* map, int profile);
    const LightMap3D* GetLightMap() const { return lightMap.get(); }
    std::vector<SLightingProfile>& GetLightingProfiles() { return lightingProfiles; }

    // --- state -----------------------------------------------------------------------------
    void SetName(const char* text) { fileName = text; }
    const tvk::CString& GetName() const { return fileName; }
    SceneNode* GetRoot() const { return root; }
    SceneNode* GetSkyBoxRoot() const { return skyBoxRoot; }
    bool IsTreeChanged() const { return treeChanged != 0; }
    void SetTreeChanged(bool on) { treeChanged = on ? 1 : 0; }
    // The view switch the game's console toggles ("change_view"); stored for
    // the game, the scene's own drawing does not read it. Off in a new scene.
    bool GetViewMode() const { return viewMode != 0; }
    void SetViewMode(bool on) { viewMode = on ? 1 : 0; }
    bool GetTransparentSelect() const { return transparentSelect != 0; }
    void SetTransparentSelect(bool on);
    const SVec3& GetCameraPosition() const { return cameraPosition; }
    const SAABox3& GetBoundBox() const { return boundBox; }
    std::vector<SOptimizedMesh>& GetOptimizedMeshes() { return optimizedMeshes; }
    ODEPhysics* GetPhysics() const { return physics.get(); }
    const std::vector<SceneNode*>& GetCollisionNodes() const { return collisionNodes; }
    // The files of the save in progress (null outside Save and WriteBody):
    // node writers add their side files to it.
    SaveFileSet* GetSaveFiles() const { return saveFiles; }
    // Appends `node` to the collision-node list; removes its first entry.
    void AddCollisionNode(SceneNode* node) { collisionNodes.push_back(node); }
    void RemoveCollisionNode(SceneNode* node);
    // Removes every node of the subtree from the collision-node list.
    void ForgetCollisionNodes(SceneNode* subtree);

    // --- picking and collision queries (ScenePicking.cpp) -------------------------
    // Screen points are fractions of the view, x from its left edge. Pick
    // rays take y from the top edge, as the GUI gives mouse points;
    // ProjectToScreen answers y from the bottom edge and depth 0 at the near
    // plane, as GL's window coordinates run. Without a current camera
    // PickRay and ProjectToScreen write nothing and PickPoint answers false.
    //
    // The ray through the screen point: `origin` the camera position and
    // `direction` reaching the near plane (not normalised; the screen centre
    // gives the near distance times the view direction).
    void PickRay(float x, float y, SVec3& origin, SVec3& direction) const;
    // The pick ray's entry into the scene bound box (or its origin when the
    // camera is inside the box), moved one unit further along the ray, into
    // `point`; `origin` as PickRay. False, with `point` untouched, when the
    // ray misses the box.
    bool PickPoint(float x, float y, SVec3& origin, SVec3& point) const;
    // The world point through the current camera's model-view and projection
    // matrices; nothing is written for a point on the camera plane (clip z 0).
    void ProjectToScreen(const SVec3& point, float& x, float& y, float& depth) const;
    // The first non-zero cell answer (material + 1) of the collision nodes in
    // list order; 0 for none.
    int FindCollisionCell(const SVec3& point) const;
    // Lets the collision tree of every node of the root tree run its
    // per-frame update.
    void UpdateCollisionTrees();

private:
    // Makes `files` the scene's save set for its lifetime.
    struct SaveFilesScope {
        SaveFilesScope(UScene& owner, SaveFileSet& files) : scene(owner) { scene.saveFiles = &files; }
        ~SaveFilesScope() { scene.saveFiles = nullptr; }
        UScene& scene;
    };
    void DeleteCameras();
    struct SSceneReadState;
    int ReadBodyItem(CLoadStream& stream, int keyword, SSceneReadState& state);
    int ReadCameras(CLoadStream& stream);
    int ReadCameraBlock(CLoadStream& stream, bool firstPerson);
    int ReadRenderModes(CLoadStream& stream);
    int ReadRootNode(CLoadStream& stream, SSceneReadState& state);
    int ReadMaterialSideFile(CLoadStream& stream, SSceneReadState& state);
    int ReadOptimizedSideFile(CLoadStream& stream, const std::vector<int>& materials);
    void ReadLightSideFile(CLoadStream& stream, const char* lightOverride);
    int ReadOptimizedRecord(CLoadStream& stream, const std::vector<int>& materials, SOptimizedMesh& record);
    void FinishOptimizedMeshes();
    int FinishLoad(CLoadStream& stream, SSceneReadState& state);
    static void ReleaseListedMaterials(std::vector<int>& materials, std::vector<int>& dummyMaterials);
    int ResolveCollisionTables();
    void FindOctreeRecordOwners();
    void WriteRenderModes(CSaveStream& stream) const;
    void WriteCameras(CSaveStream& stream, const SceneNode* subtree);
    int WriteTreeAndSideFiles(CSaveStream& stream, bool binary, SceneNode* subtree, const std::string& folder,
                              const std::string& base);
    // Whether `node` is `subtree` or lies below it.
    static bool InSubtree(const SceneNode* node, const SceneNode* subtree);
    bool OwnedBySubtree(const SOptimizedMesh& record, const SceneNode* subtree) const;
    ITextOverlay* Overlay() const;
    void RemoveStatisticsLines();
    void QueueLeaf(SceneNode* node, int pass);
    void ResizeDrawLists(SOptimizedMesh& record) const;
    void CollectVisibleRanges(const std::vector<int>& passes);
    void DrawOptimizedMode(int mode, int listIndex);
    void DrawGroupWithMaterial(CMaterialManager& materials, const std::vector<int>& group, int id, int flags,
                               int listIndex);
    void DrawGroupUntextured(const std::vector<int>& group, int listIndex);
    void DrawOptimizedWireframe(int listIndex);
    void DrawOptimizedNormals(int listIndex);
    void DrawOctreeRecords();
    // The materials of the root tree's model leaves (kind bits 0xa).
    std::vector<int> ModelLeafMaterials() const;
    // The materials the omni lights are set into: the lit model leaves',
    // the optimized records' of the material groups and the octree's.
    std::vector<int> OmniLitMaterials() const;
    int RenderModeFlags(int index) const;
    void DrawLeafMesh(SceneDummyModelLeaf& leaf) const;
    // The solids, then the sky box when `skyBehind`, then the transparent entries.
    void DrawQueue(int pass, int first, int last, bool skyBehind);
    void DrawTransparentLeaf(SNodeDrawContext& context, SceneNode* node);
    void DrawTransparentRecord(int recordIndex, int pass);
    bool PassListCandidate(SceneNode* node) const;
    void DrawPassListLeaf(SNodeDrawContext& context, SceneNode* node, uint32_t states);
    void DrawCollisionTreesDebug();

    tvk::CString fileName;
    std::vector<SOptimizedMesh> optimizedMeshes;
    std::vector<std::vector<int>> materialGroups;
    std::vector<int> orderedGroups;
    std::vector<SOptimizedMesh> octreeMeshes;
    std::unique_ptr<SRenderMode[]> renderModes;
    int renderModeCount = 0;
    SceneNode* root = nullptr;
    SceneNode* skyBoxRoot = nullptr;
    bool skyBoxBehindSolids = false;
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
    std::vector<std::pair<SceneNode*, int>> passLists[kPassCount];
    struct SDebugPoint {
        float x, y, z, r, g, b;
        int framesLeft;
    };
    struct SDebugLine {
        float x0, y0, z0, x1, y1, z1, r, g, b;
        int framesLeft;
    };
    std::vector<SDebugPoint> debugPoints;
    std::vector<SDebugLine> debugLines;
    uint8_t drawCollisionTrees = 0;
    int drawLights = 0;
    int collisionTreeFilter = -1;
    std::unique_ptr<DynamicLightList> dynamicLights;
    SLightData lightData;
    std::vector<int> unlitOmniMaterials;
    std::unique_ptr<LightMap3D> lightMap;
    int lightMapProfile = 0;
    std::vector<SLightingProfile> lightingProfiles;
    // {stream id, node} of every node of the root tree, sorted by id.
    std::vector<std::pair<int, SceneNode*>> streamIds;
    uint8_t statisticsVisible = 0;
    uint8_t viewMode = 0;
    int statisticsLines[4] = {-1, -1, -1, -1};
    ITextOverlay* textOverlay = nullptr;
    SaveFileSet* saveFiles = nullptr;
};

}  // namespace jrx
