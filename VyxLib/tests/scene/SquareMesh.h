#pragma once
// A square x0..x0 + size, y0..y0 + size in the plane z = 0, facing +z, as a
// mesh of positions and normals drawn as one triangle list; for the scene
// tests and benchmarks.
#include <memory>

#include "jrxkit/core/models/MeshBase.h"

namespace scene_test {

inline std::unique_ptr<jrx::MeshBase> MakeSquareMesh(float x0, float y0, float size)
{
    auto mesh = std::make_unique<jrx::MeshBase>();
    const int32_t format[jrx::kVertexComponents] = {3, 0, 3, 0, 0, 0, 0};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(4);
    for (int c = 0; c < 4; ++c) {
        const float u = (c == 1 || c == 2) ? 1.0f : 0.0f, v = c >= 2 ? 1.0f : 0.0f;
        const float vertex[6] = {x0 + size * u, y0 + size * v, 0.0f, 0.0f, 0.0f, 1.0f};
        mesh->AddVertex(vertex);
    }
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->AddPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices, 6);
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

}  // namespace scene_test
