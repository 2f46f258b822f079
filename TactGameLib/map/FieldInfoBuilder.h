#pragma once
// FieldInfoBuilder: collects the candidate cells of a field build. Walkable
// polygons of the map's geometry are rasterised into the 50 x 50 columns:
// per column the first of five sample points that lies in the polygon and
// in the clip box gives a floor, which is probed against the scene
// (FieldProbes.h) and merged with a candidate of the same column within 30
// in height. FieldMng::Build turns the candidates into the grid.
//
// A builder lives for one build. Battle or loading thread only.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Vector.h"

class CollisionQuery;
namespace jrx {
class CBasicModel;
class MeshBase;
class SceneNode;
class UScene;
struct SMat4_4;
}  // namespace jrx

struct FieldCandidate {
    int32_t x = 0, y = 0;  // absolute grid column
    float height = 0.0f;
    float overlayHeight = 0.0f;
    int32_t level = 0;
    jrx::SceneNode* node = nullptr;  // none for dummy geometry
    int32_t blocked = 0;             // PointProbe's result, 0 or 1
    int32_t ceil = 0;
    uint16_t mat = 0;
    jrx::SVec3 normal{0.0f, 0.0f, 1.0f};
};

class FieldInfoBuilder {
public:
    // The cosine of the steepest walkable slope (50 degrees).
    static constexpr float kSlopeLimit = 0.6427876f;
    static constexpr float kMergeTolerance = 30.0f;
    // A polygon spanning more columns than a grid may have is no floor.
    static constexpr int64_t kMaxColumnsAcross = 4096;

    explicit FieldInfoBuilder(const CollisionQuery& scene);

    // Rasterises a floor polygon of 3 or 4 world vertices (others are
    // skipped), wound counter-clockwise seen from above, or clockwise when
    // `mirrored` (its transform turned it inside out). Polygons steeper than
    // 50 degrees, facing down, degenerate or not finite give nothing; only
    // samples inside `clip` in x and y count. `materialWord` is the ground
    // material word (GroundMaterial.h) of its cells.
    void RasterisePolygon(std::span<const jrx::SVec3> vertices, bool mirrored, uint16_t materialWord,
                          const jrx::SAABox3& clip, int32_t level, jrx::SceneNode* node);

    // --- meshes (FieldGeometry.cpp) -----------------------------------------------------
    // The grid of the scene alone, as the developers' console rebuilds it:
    // the candidates emptied, then every dummy-model leaf of the scene's
    // tree whose dummy material's name begins (case ignored) with "stairs"
    // or "passableground" rasterised with its world matrix, unclipped, on
    // storey 0 and without a node.
    void CollectDummyGeometry(const jrx::UScene& engineScene);
    // Each mesh of a map model, in order, whose material name begins (case
    // ignored) with "stairs" or "passableground", or every mesh with
    // `allMeshes` (ground geometry), rasterised through `transform` (the
    // identity when null). Materials come from the installed dummy-material
    // manager for a dummy model, else from the material manager.
    void AddModelGeometry(const jrx::CBasicModel& model, const jrx::SAABox3& clip, const jrx::SMat4_4* transform,
                          int32_t level, jrx::SceneNode* node, bool allMeshes);
    // The triangle and quad lists of a mesh as floor polygons. A material
    // the manager does not know, a blended material ("groundBlend3") of
    // fewer than three name parts, or a program manager without
    // "groundBlend3" or "gbKoef" rasterises nothing; indices outside the
    // mesh's vertices end the mesh.
    void RasteriseMesh(jrx::MeshBase& mesh, int material, bool dummyMaterial, const jrx::SMat4_4* transform,
                       const jrx::SAABox3& clip, int32_t level, jrx::SceneNode* node);

    const std::vector<FieldCandidate>& Candidates() const { return candidates; }
    const CollisionQuery& Scene() const { return scene; }

private:
    struct SPolygon;
    bool Qualifies(const SPolygon& polygon, const jrx::SVec3& sample, const jrx::SAABox3& clip) const;
    void Merge(int32_t x, int32_t y, float z, const SPolygon& polygon, uint16_t materialWord, int32_t level,
               jrx::SceneNode* node);

    // "groundBlend3" and its "gbKoef", looked up on first need (-2: not yet).
    bool LookUpBlendIds();
    int blendEffect = -2;
    int blendParameter = -2;

    const CollisionQuery& scene;
    std::vector<FieldCandidate> candidates;
    // Per column (x << 32 | y), the indices of its candidates in the order
    // they were made: a merge takes the first within reach.
    std::unordered_map<int64_t, std::vector<size_t>> columns;
};
