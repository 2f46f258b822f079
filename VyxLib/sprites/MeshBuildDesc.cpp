/*
 * Builds engine meshes and models from in-memory descriptions. For each description, BuiltFormat
 * settles which vertex components the mesh gets and PackVertex lays out every vertex to match.
 * Vertices are added first, because that step writes the index through which the triangles, which
 * hold vertex pointers, become 16-bit indices. The model functions wrap the resulting meshes in
 * one model.
 */
#include "VyxLib/sprites/MeshBuildDesc.h"

#include <limits>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

constexpr int kModelKind = 257;  // a jrx::Model
constexpr float kFormatFill = 1.0f;

// The count each component is built with (0: never built).
constexpr int32_t kBuiltCounts[SMeshBuildDesc::kComponents] = {3, 2, 3, 4, 2, 2, 0};

// Which counts of the description the mesh takes.
void BuiltFormat(const SMeshBuildDesc& desc, int32_t (&format)[SMeshBuildDesc::kComponents])
{
    // A count is all or nothing: a normal declared with 2 is left out, not built with two floats.
    // Position is built with 3 even when the description says 0.
    for (int c = 0; c < SMeshBuildDesc::kComponents; ++c)
        format[c] = c == SMeshBuildDesc::kPosition || desc.componentCounts[c] == kBuiltCounts[c] ? kBuiltCounts[c] : 0;
}

// The vertex's present components in the format's order.
std::vector<float> PackVertex(const SMeshBuildVertex& v, const int32_t (&format)[SMeshBuildDesc::kComponents])
{
    // The order of the calls below must follow EComponent, as the packed floats carry no labels.
    // Position, texture set 0 and normal give 3 + 2 + 3 = 8 floats, with the normal starting at
    // the sixth.
    std::vector<float> packed(v.position, v.position + 3);
    auto add = [&](int component, const float* values) {
        if (format[component]) packed.insert(packed.end(), values, values + format[component]);
    };
    add(SMeshBuildDesc::kTexSet0, v.texCoords[0]);
    add(SMeshBuildDesc::kNormal, v.normal);
    add(SMeshBuildDesc::kColour, v.colour);
    add(SMeshBuildDesc::kTexSet1, v.texCoords[1]);
    add(SMeshBuildDesc::kTexSet2, v.texCoords[2]);
    return packed;
}

}  // namespace

jrx::MeshBase* CreateMeshFromDesc(SMeshBuildDesc& desc)
{
    jrx::MeshManager* meshes = jrx::GetSceneServices().meshes;
    // 65536 vertices still fit, since the last index is then 65535; one more would wrap to 0 in
    // the uint16_t cast below.
    if (!meshes || desc.vertices.size() > size_t(std::numeric_limits<uint16_t>::max()) + 1) return nullptr;
    jrx::MeshBase* mesh = meshes->CreateMesh(0, nullptr);
    if (!mesh) return nullptr;
    int32_t format[SMeshBuildDesc::kComponents];
    BuiltFormat(desc, format);
    mesh->SetVertexFormat(format, kFormatFill);
    mesh->SetName(desc.meshName.CStr());
    mesh->AllocVertices(int(desc.vertices.size()));
    for (size_t i = 0; i < desc.vertices.size(); ++i) {
        mesh->AddVertex(PackVertex(*desc.vertices[i], format).data());
        // Overwritten at each build, so a description can be built again after its vertex list has
        // changed.
        desc.vertices[i]->index = int32_t(i);
    }
    std::vector<uint16_t> indices;
    indices.reserve(desc.triangles.size() * 3);
    for (const auto& triangle : desc.triangles)
        for (const SMeshBuildVertex* vertex : triangle->vertices) indices.push_back(uint16_t(vertex->index));
    mesh->AllocPrimitiveGroups(1);
    // The count passed is that of indices, not triangles: two triangles give 6.
    mesh->SetPrimitiveGroup16(0, jrx::gtList, indices.data(), int(indices.size()));
    // Uploaded on first use.
    mesh->ReleaseBuffers();
    return mesh;
}

jrx::Model* CreateModelFromDescs(const std::vector<SMeshBuildDesc*>& descs)
{
    jrx::ModelManager* models = jrx::GetSceneServices().models;
    if (!models) return nullptr;
    auto* model = static_cast<jrx::Model*>(models->CreateModel(kModelKind, false, 0));
    if (!model) return nullptr;
    model->SetFileName("newModel");
    for (SMeshBuildDesc* desc : descs) model->AddMesh(CreateMeshFromDesc(*desc), desc->materialId);
    return model;
}

jrx::Model* CreateModelFromDesc(SMeshBuildDesc& desc) { return CreateModelFromDescs({&desc}); }
