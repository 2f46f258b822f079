#pragma once
// TactScene: the scene object of one battle. It owns the battle's game scene
// (a VyxUScene), draws it once per frame in the current show mode (the
// normal view or one of the vision effects) with the developers' debug
// overlays, offers the battle's node helpers, and answers the segment and
// ray queries of the cursor, the cameras, the field grid and combat against
// the scene's collision objects (TactSceneQueries.cpp).
//
// The queries ask every collision node of the engine scene in list order and
// keep the LAST answer, not the nearest one: callers rely on that order.
//
// While a TactScene exists it is the ground probe of the unit planners
// (HumanoidPlannerBase::SetGroundRayTest). Every operation does nothing and
// answers null, false or 0 while the scene is missing or a node argument is
// null. Main thread only, with the main window's context current.
#include <cstdint>
#include <span>
#include <vector>

#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/scene/CutAwayWalls.h"
#include "VyxLib/scene/SceneObject.h"

struct SNodeGameData;

class TactScene : public SceneObject, public CollisionQuery {
public:
    static constexpr int kShowModeCount = 9;
    // The render path a frame runs (the game scene's frames).
    enum ERenderPath {
        kPlainPath,
        kPostProcessedPath,
        kNightPath,
        kInfraPath,
        kPsiPath,
        kEmpPath,
        kDirectPath,
    };
    // The byte parameter of every model leaf of a node made by
    // CreateModelNode: its render layer.
    static constexpr uint8_t kModelLeafLayer = 180;

    // Show mode 0, overlays off, no scene; installs the planners' ground probe.
    TactScene();
    // Removes the ground probe; the scene is deleted by SceneObject.
    ~TactScene() override;

    // --- life ----------------------------------------------------------------------------
    // Only while a battle exists: keeps `effects` and calls CreateScene(effects).
    void Init(bool effects);
    using SceneObject::CreateScene;
    // The game scene (the options' screen width), made the owned scene; its
    // particle manager at once when `withParticles`; one render mode of no
    // flags and no colour; named "SceneObject"; show mode 0.
    virtual void CreateScene(bool withParticles);
    // After the map is built and lit: render mode 0 without flags again, the
    // root's render mode index 0, no render callbacks below the root and
    // per-object lighting on the whole tree.
    virtual void PrepareNodesForRendering();
    // Advances the scene by the elapsed real time at the clock's speed factor.
    void Update(int32_t elapsedMs, float speedFactor) { UpdateScene(elapsedMs, speedFactor); }
    jrx::UScene* GetEngineScene() const { return scene.get(); }
    void SetMapRootNode(jrx::SceneNode* node) { mapRootNode = node; }
    jrx::SceneNode* GetMapRootNode() const { return mapRootNode; }
    // The walls' parts cut away from the view, updated for the current
    // camera at each frame drawn.
    CutAwayWalls& GetCutAwayWalls() { return cutAwayWalls; }
    const CutAwayWalls& GetCutAwayWalls() const { return cutAwayWalls; }

    // --- show modes and frames ---------------------------------------------------------------
    // 0..8; the same mode again changes nothing. Installs the mode's material
    // function on the model leaves and keeps whether the sky box may show.
    // Other values are only stored.
    void SetShowMode(int32_t mode);
    int32_t GetShowMode() const { return showMode; }
    bool IsSkyBoxAllowed() const { return skyBoxAllowed; }
    bool AreEffectsEnabled() const { return effectsEnabled; }
    // The path a frame runs now: the show mode's with effects on, else plain.
    ERenderPath ChooseRenderPath() const;
    // Sky box, the chosen path, then the debug overlays.
    void RenderFrame() override;
    // The mode's material function on the node's subtree.
    void OnNodeAdded(jrx::SceneNode* node) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // --- debug overlays ------------------------------------------------------------------
    void ToggleDrawPhysicsLines() { drawPhysicsLines = !drawPhysicsLines; }
    bool drawSceneLines = false;
    bool drawPhysicsLines = false;
    bool drawPhysicsBodies = false;
    bool drawNodeDebug = false;

    // --- node helpers ----------------------------------------------------------------------
    jrx::SceneNode* GetParentNode(const jrx::SceneNode* node) const;
    // Adds `camera` (the scene owns it) and makes it current: its index, -1
    // without a scene.
    int AddCameraAndSelect(jrx::SceneCamera* camera);
    void SetCurrentCamera(int index);
    // Null while no camera is current.
    jrx::SceneCamera* GetCurrentCamera() const;
    using SceneObject::AddModelNode;
    // A model node under the root, FLAGS 0x80 on its subtree.
    jrx::SceneNode* AddModelNode(jrx::CBasicModel* model);
    // A node of `model` (set up from it with `setupFlag`, as a unit node
    // with `asUnit`) made map geometry: FLAGS 0x8000, 0x8 and per-object
    // lighting off on the subtree and 0x10000 off on the node, 0x80 on the
    // subtree, every game record flagged 1, the show mode's materials; then
    // attached under `parent` (the root when null) with `transform`, bounds
    // updated with `setupFlag`, and every model leaf put in render layer
    // kModelLeafLayer. Null without a scene.
    jrx::SceneNode* CreateModelNode(jrx::SceneNode* parent, jrx::CBasicModel* model, const jrx::SMat4_4* transform,
                                    bool setupFlag, bool asUnit);
    // The named model's node under `parent` (the root when null); a shadow
    // receiver with FLAGS 0x200 unless `notReceiver`. Null when the model
    // cannot be loaded.
    // Render mode index 0, no render callbacks below it, FLAGS 0x80 on it.
    jrx::SceneNode* LoadModelNode(jrx::SceneNode* parent, const char* modelName, bool notReceiver);
    // The node's game record (made on first use).
    SNodeGameData* GetNodeInfo(jrx::SceneNode* node) const;
    // Depth first, the node itself first: the first node whose game record
    // has its flag set; null for none.
    jrx::SceneNode* FindFlaggedNodeInfo(jrx::SceneNode* node) const;

    // --- picking and segment queries (TactSceneQueries.cpp) ----------------------------------
    // The ray of the current camera through a normalised screen point (y
    // from the top): `start` the eye, `end` the ray's far end. False without
    // a current camera or when the ray cannot be built.
    bool PickPoint(float x, float y, jrx::SVec3& start, jrx::SVec3& end) const;
    // Every collision node tests the segment; the hit nearest to `start` is
    // kept (of equal distances the first in list order): its point and the
    // stream id of the node hit. `nodeId` is -1 and
    // `hitPoint` untouched without a hit. SegmentHit skips hidden nodes,
    // TestSegment counts them too.
    bool SegmentHit(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& hitPoint, int& nodeId) const;
    bool TestSegment(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& hitPoint, int& nodeId) const;
    // As SegmentHit with the engine's filter list and mode; the node of the
    // nearest hit. The list names the collision classes to pass
    // through, not the only ones to hit: the cursor's {8192} sees through
    // wire, the field builder's {0x4000, 0x10000} through moss and water.
    jrx::SceneNode* RayCast(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& hitPoint, int& nodeId,
                            std::span<const int32_t> filter, int mode) const;
    // The node of the nearest hit when every collision node casts the
    // segment with `ignored` (faces of these collision classes are passed
    // through; null: none) and the mode word `mode`, both handed on as
    // given; its stream id in `nodeId`, -1 without a hit. No hit point.
    jrx::SceneNode* SegmentHitWithOptions(const jrx::SVec3& start, const jrx::SVec3& end,
                                          const std::vector<int>* ignored, int mode, int& nodeId) const;
    // True at the first collision node, in list order, whose faces of
    // collision class `mask` lie on the segment (mode 1: hidden nodes too).
    bool AnySegmentHit(const jrx::SVec3& start, const jrx::SVec3& end, int32_t mask, int mode) const;
    // TestSegment of each consecutive pair of `points`: true at the first
    // that hits.
    bool PathHit(std::span<const jrx::SVec3> points, jrx::SVec3& hitPoint) const;

    // The field grid's view of the same queries.
    bool SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int mode) const override;
    bool RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, std::span<const int32_t> classes,
                 int mode) const override;
    bool AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t mask, int mode) const override;
    int ClassifyPoint(const jrx::SVec3& point) const override;
    bool PickRay(float screenX, float screenY, jrx::SVec3& start, jrx::SVec3& end) const override;

private:
    // The mode word of a segment test: hidden nodes skipped or counted.
    static constexpr int kVisibleOnly = 0;
    static constexpr int kHiddenToo = 1;
    struct SSegmentAnswer;
    // NearestSegmentAnswer into the query outputs (as SegmentHit); the node hit.
    jrx::SceneNode* SegmentQuery(const jrx::SVec3& start, const jrx::SVec3& end, int mode,
                                 const std::vector<int>* filter, jrx::SVec3& hitPoint, int& nodeId) const;
    // The nearest answer of the collision nodes; mode as SegmentHit.
    SSegmentAnswer NearestSegmentAnswer(const jrx::SVec3& start, const jrx::SVec3& end, int mode,
                                        const std::vector<int>* filter) const;
    void InstallMaterialFunction(jrx::SceneNode* subtree) const;
    void ApplyShowMode();
    void DrawOverlays();

    int32_t showMode = 0;
    bool effectsEnabled = false;
    // Cleared by the modes that must not show the sky box, set again when
    // one of them is left.
    bool skyBoxAllowed = true;
    jrx::SceneNode* mapRootNode = nullptr;
    CutAwayWalls cutAwayWalls;
};
