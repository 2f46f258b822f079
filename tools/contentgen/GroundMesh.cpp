/*
 * Collects vertices and triangle indices in two lists, then turns them into one engine mesh.
 * Polygon and Grid both append through Add, so one object can hold several pieces, and Make reads
 * the lists without changing them. Indices count from the start of the shared vertex list, so each
 * piece notes the vertex count before it adds its own.
 */
#include "GroundMesh.h"

#include <cmath>

#include "jrxkit/core/models/MeshBase.h"

namespace contentgen {

void CGroundMesh::Add(float x, float y, float z, const float (&normal)[3], const SGroundWeights& weights)
{
    // The texture coordinate depends on world position alone: with a span of 200, x = 500 gives u
    // = 2.5 in whichever piece the vertex lies.
    vertices.push_back({x, y, z, x / span, y / span, normal[0], normal[1], normal[2], weights});
}

void CGroundMesh::Polygon(const std::vector<std::array<float, 2>>& corners, const std::vector<SGroundWeights>& weights)
{
    static constexpr float kUp[3] = {0.0f, 0.0f, 1.0f};
    // One weighted piece marks the whole mesh as weighted; corners given no weight keep the
    // default 1, 0, the first texture alone.
    weighted = weighted || !weights.empty();
    const auto first = uint32_t(vertices.size());
    for (size_t i = 0; i < corners.size(); ++i)
        Add(corners[i][0], corners[i][1], 0.0f, kUp, i < weights.size() ? weights[i] : SGroundWeights{});
    // A fan from the first corner: four corners give 0 1 2 and 0 2 3, in the winding of the list,
    // which suits convex polygons. Comparing k + 1 with the size, not k with size - 1, keeps an
    // empty list from wrapping round.
    for (uint32_t k = 1; k + 1 < corners.size(); ++k) indices.insert(indices.end(), {first, first + k, first + k + 1});
}

void CGroundMesh::GridAround(const float (&outer)[4], const float (&hole)[4], float cell, const HeightFunction& height)
{
    // Grid passes square centres and the comparisons are strict, so a centre exactly on the hole's
    // edge is kept.
    Grid(outer, cell, height,
         [&hole](float x, float y) { return !(x > hole[0] && x < hole[2] && y > hole[1] && y < hole[3]); });
}

void CGroundMesh::Grid(const float (&area)[4], float cell, const HeightFunction& height, const SquareFilter& keep,
                       const WeightFunction& weights)
{
    weighted = weighted || bool(weights);
    // Rounded to whole cells: a width of 1000 with cells of 300 gives 3 columns and ends at 900,
    // so sides should be multiples of the cell.
    const int columns = int(std::lround((area[2] - area[0]) / cell));
    const int rows = int(std::lround((area[3] - area[1]) / cell));
    const auto first = uint32_t(vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float x = area[0] + cell * float(column), y = area[1] + cell * float(row);
            // The normal from the slopes across a cell either way.
            const float dx = height(x + cell, y) - height(x - cell, y);
            const float dy = height(x, y + cell) - height(x, y - cell);
            // This is (-slope x, -slope y, 1) times 2 * cell, which saves the divisions. Ground
            // rising 1 in 1 along x gives about (-0.71, 0, 0.71) once normalised. The slopes ask
            // for heights one cell beyond the area.
            float normal[3] = {-dx, -dy, 2.0f * cell};
            const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
            for (float& axis : normal) axis /= length;
            Add(x, y, height(x, y), normal, weights ? weights(x, y) : SGroundWeights{});
        }
    }
    const auto at = [first, columns](int row, int column) { return first + uint32_t(row * (columns + 1) + column); };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = area[0] + cell * (float(column) + 0.5f), y = area[1] + cell * (float(row) + 0.5f);
            // A dropped square loses only its triangles; its corners stay in the list, so the
            // index arithmetic of at() holds for every square.
            if (!keep(x, y)) continue;
            const uint32_t a = at(row, column), b = at(row, column + 1), c = at(row + 1, column + 1),
                           d = at(row + 1, column);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
}

std::unique_ptr<jrx::MeshBase> CGroundMesh::Make(int weightParameter) const
{
    // Position, texture coordinate, normal: these counts must match the eight floats that open
    // SVertex, since AddVertex gets only the address of x.
    static constexpr int32_t kFormat[jrx::kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};
    auto mesh = std::make_unique<jrx::MeshBase>();
    mesh->SetVertexFormat(kFormat, 1.0f);
    mesh->AllocVertices(int(vertices.size()));
    for (const SVertex& v : vertices) mesh->AddVertex(&v.x);
    mesh->AddPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    // With the default parameter of -1 the weights are left out, even if pieces supplied them.
    if (weighted && weightParameter >= 0) {
        const float none[2] = {0.0f, 0.0f};
        mesh->AddGenericAttrib(weightParameter, 0, none);
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (float* w = mesh->GetGenericAttribData(int(i), weightParameter)) {
                w[0] = vertices[i].weights.first;
                w[1] = vertices[i].weights.second;
            }
        }
    }
    mesh->RecomputeBoundingBox();
    return mesh;
}

}  // namespace contentgen
