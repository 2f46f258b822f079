#pragma once
// Models for GUI tests: each part is a named rectangle mesh in the xy plane
// whose vertical hit test answers for the whole points of [left, left +
// width) x [top, top + height) and whose box extents are width and height.
// The model is listed by no manager and carries one reference.
#include <array>
#include <initializer_list>
#include <utility>

#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"

namespace guitest {

using Part = std::pair<const char*, std::array<float, 4>>;  // name, {left, top, width, height}

inline jrx::MeshBase* MakePartMesh(const char* name, const std::array<float, 4>& r)
{
    auto* mesh = new jrx::MeshBase;
    mesh->SetName(name);
    // The far edges stop half a unit short, so that whole points there miss.
    const float left = r[0], top = r[1], right = r[0] + r[2] - 0.5f, bottom = r[1] + r[3] - 0.5f;
    const float corners[4][3] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
    mesh->AllocVertices(4);
    for (const auto& corner : corners) mesh->AddVertex(corner);
    // Clockwise in the xy plane, as the vertical hit test wants.
    const uint32_t indices[6] = {0, 3, 2, 0, 2, 1};
    mesh->AllocPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices, 6);
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

inline jrx::DummyModel* MakePartsModel(std::initializer_list<Part> parts)
{
    auto* model = new jrx::DummyModel(nullptr, nullptr, nullptr);
    for (const auto& [name, r] : parts) model->AddMesh(MakePartMesh(name, r), -1);
    model->SetRefCount(1);
    return model;
}

}  // namespace guitest
