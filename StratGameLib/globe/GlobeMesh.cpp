/*
 * Generates the globe as a grid of vertices, one whole column after another, and then joins
 * neighbouring columns with triangles. A vertex's index is therefore column * 73 + row, and the
 * triangle builder relies on exactly that order. One pair of angles per vertex gives its position,
 * texture coordinates and normal.
 */
#include "StratGameLib/globe/GlobeMesh.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"

namespace {

constexpr float kLongitudeStep = 3.0f;
// Rows 0-9 step 1 degree from 90, rows 9-63 step 3 degrees, rows 63-72 step 1.
constexpr int kFinePolarRows = 9;
constexpr int kLastCoarseRow = 63;
const int32_t kGlobeFormat[jrx::kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};

// Cuts each cell along its shorter diagonal, which alternates because odd rows sit 1.5 degrees
// west. On an even row m, m + 1, t and t + 1 lie at 0, -1.5, 3 and 1.5 degrees, so the cut runs
// from m to t + 1; on an odd row it runs from m + 1 to t.
void AddColumnPairTriangles(std::vector<uint32_t>& indices, int column)
{
    constexpr uint32_t rows = SGlobeMeshShape::kRows;
    for (uint32_t i = 0; i + 1 < rows; ++i) {
        const uint32_t m = uint32_t(column) * rows + i, t = m + rows;
        if (i % 2 == 1) {
            indices.insert(indices.end(), {m, m + 1, t});
            // Left out in the last band, where m + 1 and t + 1 are both the south pole and the
            // triangle would have no area; `i > 0` below does the same at the north pole.
            if (i + 2 < rows) indices.insert(indices.end(), {m + 1, t + 1, t});
        } else {
            if (i > 0) indices.insert(indices.end(), {m, t + 1, t});
            indices.insert(indices.end(), {m, m + 1, t + 1});
        }
    }
}

}  // namespace

// The three ranges join without a jump: row 9 gives 81, row 10 gives 78, row 63 gives -81 and row
// 64 gives -82.
float GlobeRowLattitude(int row)
{
    if (row <= kFinePolarRows) return 90.0f - float(row);
    if (row <= kLastCoarseRow) return 81.0f - 3.0f * float(row - kFinePolarRows);
    return -81.0f - float(row - kLastCoarseRow);
}

jrx::MeshBase* BuildGlobeMesh(jrx::MeshManager* meshes, float radius)
{
    if (!meshes) return nullptr;
    jrx::MeshBase* mesh = meshes->CreateMesh(0, nullptr);
    mesh->SetVertexFormat(kGlobeFormat, 1.0f);
    mesh->AllocVertices(SGlobeMeshShape::kVertices);
    mesh->AllocPrimitiveGroups(1);
    for (int column = 0; column < SGlobeMeshShape::kColumns; ++column) {
        for (int row = 0; row < SGlobeMeshShape::kRows; ++row) {
            const float longitude = kLongitudeStep * float(column) - (row % 2 == 1 ? kLongitudeStep / 2.0f : 0.0f);
            const float lon = longitude * jrx::kRadiansPerDegree, lat = GlobeRowLattitude(row) * jrx::kRadiansPerDegree;
            const float nx = std::cos(lat) * std::cos(lon), ny = std::cos(lat) * std::sin(lon), nz = std::sin(lat);
            // v runs from 0 at the north pole to 1 at the south pole. In the first column odd rows
            // have a u of -1.5 / 360, about -0.004, so u stays continuous across the cells.
            const float vertex[8] = {radius * nx,
                                     radius * ny,
                                     radius * nz,
                                     lon / (2.0f * jrx::kPi),
                                     1.0f - (lat + jrx::kPi / 2.0f) / jrx::kPi,
                                     nx,
                                     ny,
                                     nz};
            mesh->AddVertex(vertex);
        }
    }
    std::vector<uint32_t> indices;
    indices.reserve(size_t(SGlobeMeshShape::kTriangles) * 3);
    for (int column = 0; column + 1 < SGlobeMeshShape::kColumns; ++column) AddColumnPairTriangles(indices, column);
    jrx::SPrimitiveGroup group =
        jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), static_cast<int>(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    mesh->RecomputeBoundingBox();
    mesh->ReleaseBuffers();
    return mesh;
}
