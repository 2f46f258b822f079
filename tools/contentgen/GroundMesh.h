#pragma once
// Textured ground meshes for the battle maps: flat polygons whose texture
// repeats by their world place (so that neighbouring pieces continue it),
// optionally with the blend weights of a blended ground, and the terrain
// around a map, a grid of hills that rises from the map's edge towards the
// horizon.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace jrx {
class MeshBase;
}

namespace contentgen {

// The blend of a blended ground's corner: the first texture's share, the
// second's; the third takes what they leave.
struct SGroundWeights {
    float first = 1.0f, second = 0.0f;
};

class CGroundMesh {
public:
    // `span`: the world length one repeat of the texture covers.
    explicit CGroundMesh(float span) : span(span) {}

    // A flat polygon of 3 or 4 corners at z = 0, counter-clockwise from
    // above; `weights` (one per corner, or none).
    void Polygon(const std::vector<std::array<float, 2>>& corners, const std::vector<SGroundWeights>& weights = {});

    // The ground of `height`(x, y) over a grid of `cell` squares from
    // (outer[0], outer[1]) to (outer[2], outer[3]), leaving out the squares
    // inside `hole`, given the same way.
    using HeightFunction = std::function<float(float x, float y)>;
    void GridAround(const float (&outer)[4], const float (&hole)[4], float cell, const HeightFunction& height);

    // The ground of `height`(x, y) over a grid of `cell` squares from
    // (area[0], area[1]) to (area[2], area[3]), keeping the squares whose
    // centre `keep` accepts; with `weights`, each corner's blend.
    using SquareFilter = std::function<bool(float x, float y)>;
    using WeightFunction = std::function<SGroundWeights(float x, float y)>;
    void Grid(const float (&area)[4], float cell, const HeightFunction& height, const SquareFilter& keep,
              const WeightFunction& weights = {});

    // The mesh; with weights, their values in the generic attribute
    // `weightParameter` ("gbKoef").
    std::unique_ptr<jrx::MeshBase> Make(int weightParameter = -1) const;

private:
    struct SVertex {
        float x, y, z, u, v, nx, ny, nz;
        SGroundWeights weights;
    };
    void Add(float x, float y, float z, const float (&normal)[3], const SGroundWeights& weights);

    float span;
    bool weighted = false;
    std::vector<SVertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace contentgen
