#pragma once
// One model leaf collected below a scene node while the map generator
// builds the node's collision tree: what the geometry tree is built from.
// Kept by value in growable arrays, which copy records by assignment.
#include <cstdint>
#include <memory>

#include "jrxkit/core/math/Matrix4.h"

namespace jrx {
class MeshBase;
class SceneNode;
}  // namespace jrx

struct SCollisionSource {
    // Geometry types and material types of the built geometry.
    static constexpr uint16_t kGeomType = 1;
    static constexpr uint16_t kOwnLeafMatType = 24;          // a leaf below the node itself
    static constexpr uint16_t kExtraObjectMatType = 0x4000;  // a leaf of the extra objects

    SCollisionSource() = default;
    // Starts without a matrix, then is assigned from `other`.
    SCollisionSource(const SCollisionSource& other) { *this = other; }
    // Copies the plain fields; the matrix is copied into the target's own
    // storage when it has one, else into a new one (none when memory is
    // exhausted, so the leaf counts as untransformed); a source without a
    // matrix frees the target's. Assigning a record to itself changes
    // nothing.
    SCollisionSource& operator=(const SCollisionSource& other);

    // Leaf to the node whose tree is built; none: identity.
    std::unique_ptr<jrx::SMat4_4> matrix;
    jrx::MeshBase* mesh = nullptr;  // not owned
    int32_t materialId = 0;
    jrx::SceneNode* leaf = nullptr;  // not owned
    uint16_t matType = kOwnLeafMatType;
    uint16_t geomType = kGeomType;
};
