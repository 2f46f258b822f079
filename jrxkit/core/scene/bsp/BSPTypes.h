#pragma once
// The records of a BSP tree: planes, polyhedron edges and faces, the plane
// materials and material polygons of solid cells, and the surfaces (index
// ranges of the scene's optimized meshes) that nodes carry for drawing.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"

namespace jrx {

class SceneNode;

// The plane a·x + b·y + c·z + d = 0; the positive side is a·x + b·y + c·z + d >= 0.
struct SBSPPlane {
    float a, b, c, d;
};

// A polyhedron edge: two indices into the tree's points.
struct SBSPEdge {
    int start, end;
};

// Plane references of faces and material polygons: bits 0-29 the plane
// index, bit 30 "not real" (no plane material of the cell lies on it), bit 31
// "flip" (the outward plane is the stored plane; clear: its negation); -1 a
// face without plane. Edge references: bits 0-30 the edge index, bit 31 the
// edge walked from its end to its start.
constexpr uint32_t kBSPPlaneIndexMask = 0x3fffffffu;
constexpr uint32_t kBSPNotRealBit = 0x40000000u;
constexpr uint32_t kBSPFlipBit = 0x80000000u;
constexpr uint32_t kBSPEdgeIndexMask = 0x7fffffffu;

// The material of a cell's faces that lie on `plane`.
struct SBSPPlaneMaterial {
    int plane;
    int material;
};

// A convex polygon on a face plane whose area has another material than the
// plane's. `plane` is a plane reference (bit 31 may be set).
struct SBSPMaterialPolygon {
    int plane = -1;
    int material = -1;
    std::vector<SVec3> points;
};

// One face of a cell polyhedron: its plane reference and its closed loop of
// edge references, counter-clockwise around the outward normal.
struct SBSPFace {
    int planeRef = -1;
    std::vector<int> edges;
};

// An index range of one optimized mesh drawn for an owner scene node.
// The saved owner id (STREAM_ID) and the resolved node are kept apart so a
// 64-bit build never stores a pointer in an int.
struct SBSPSurface {
    int optimizedMeshId = -1;        // -1: none
    int ownerId = 0;                 // saved STREAM_ID of the owner, 0 for none
    SceneNode* ownerNode = nullptr;  // set by ResolveSurfaceNodes
    int firstIndex = 0;              // negative: not collected for drawing
    int indexCount = 0;
    std::vector<int> ownIndices;  // an index buffer of its own; empty for surfaces read from files
};

// A contact of a capsule or box with a solid cell: the overlap `depth` along
// `normal` (unit, pointing into the cell) at `point`, in tree space.
struct SBSPContact {
    float depth = 0.0f;
    SVec3 normal{0.0f, 0.0f, 0.0f};
    SVec3 point{0.0f, 0.0f, 0.0f};
};

// A contact of a sphere with a face of a solid cell: `distanceSq` from the
// sphere center to `point`; `normal` and `planeOffset` the inward face plane.
struct SBSPSphereContact {
    int kind = 0;
    float distanceSq = 0.0f;
    SVec3 point{0.0f, 0.0f, 0.0f};
    SVec3 normal{0.0f, 0.0f, 0.0f};
    float planeOffset = 0.0f;
};

}  // namespace jrx
