#pragma once
// The planet's sphere of radius 100: 121 columns at longitudes 0, 3, ...
// 360 degrees (the last repeats the first for the texture seam) by 73 rows
// from lattitude 90 down to -90 (1-degree rows near the poles, 3-degree rows
// between -81 and 81), odd rows shifted 1.5 degrees west. 8,833 vertices of
// position, texture (u, v) and normal; 17,040 triangles of 16-bit indices
// with a single triangle at each pole.
namespace jrx {
class MeshBase;
class MeshManager;
}  // namespace jrx

struct SGlobeMeshShape {
    static constexpr int kColumns = 121;
    static constexpr int kRows = 73;
    static constexpr int kVertices = kColumns * kRows;
    static constexpr int kTrianglesPerColumnPair = 142;
    static constexpr int kTriangles = (kColumns - 1) * kTrianglesPerColumnPair;
};

// The lattitude of row 0..72 in degrees.
float GlobeRowLattitude(int row);

// A new mesh of `meshes` with one reference (the caller's), or null
// without a manager.
jrx::MeshBase* BuildGlobeMesh(jrx::MeshManager* meshes, float radius);
