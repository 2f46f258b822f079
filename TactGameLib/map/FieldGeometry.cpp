// The field builder's meshes: which meshes of a map model are floors, their
// material names and blend weights, and their polygons in world space.
#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/GroundMaterial.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "tvk/strings/TextOps.h"

namespace {

// Primitive group types that hold floor polygons, and their sizes.
constexpr int kTriangleList = 1;
constexpr int kQuadList = 4;
// The blend weights (w0, w1) of a blended floor's vertex.
constexpr int kBlendWeightCount = 2;

bool StartsIgnoringCase(const std::string& name, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (name.size() < length) return false;
    for (size_t i = 0; i < length; ++i)
        if (tvk::ToLowerAscii(name[i]) != tvk::ToLowerAscii(prefix[i])) return false;
    return true;
}

// Only the start of the name counts: "Stairs_02" is a floor, "old_stairs" is not.
bool IsFloorName(const std::string& name)
{
    return StartsIgnoringCase(name, "stairs") || StartsIgnoringCase(name, "passableground");
}

// The material's name; false when the manager does not know it.
bool MaterialName(int material, bool dummy, std::string& name)
{
    // Dummy and ordinary materials are numbered by different managers, so the flag must fit the
    // id. A missing manager counts as an unknown material, and name is then left as it was.
    const jrx::SSceneServices services = jrx::GetSceneServices();
    if (dummy) {
        const auto* record = services.dummyMaterials ? services.dummyMaterials->GetMaterial(material) : nullptr;
        if (record) name = record->name.CStr();
        return record != nullptr;
    }
    const auto* record = services.materials ? services.materials->GetMaterialRecord(material) : nullptr;
    if (record) name = record->name;
    return record != nullptr;
}

}  // namespace

bool FieldInfoBuilder::LookUpBlendIds()
{
    // -2 marks a lookup not made yet. The result is kept even when it is -1, so a program manager
    // or an effect missing at the first call is not asked for again by this builder.
    if (blendEffect == -2) {
        const jrx::CProgramManager* programs = jrx::GetSceneServices().programs;
        blendEffect = programs ? programs->GetEffectId("groundBlend3") : -1;
        blendParameter =
            programs ? programs->FindParameter("gbKoef", jrx::psVertAttribGeneric, jrx::ptFloat, kBlendWeightCount)
                     : -1;
    }
    // RasteriseMesh needs both ids before it takes any mesh, so a failed lookup here also drops
    // the dummy and the unblended floors.
    return blendEffect >= 0 && blendParameter >= 0;
}

// Starts over: floors gathered earlier are discarded, so a call after AddModelGeometry would lose
// what that one added. The tree is walked depth first with an explicit stack, and the floors found
// get level 0 and no scene node.
void FieldInfoBuilder::CollectDummyGeometry(const jrx::UScene& engineScene)
{
    candidates.clear();
    columns.clear();
    jrx::SAABox3 unbounded;
    // The rasteriser always takes a clip box; this one spans the whole float range, so that it
    // cuts nothing away.
    unbounded.Set({-FLT_MAX, -FLT_MAX, -FLT_MAX}, {FLT_MAX, FLT_MAX, FLT_MAX});
    std::vector<const jrx::SceneNode*> pending{engineScene.GetRoot()};
    while (!pending.empty()) {
        const jrx::SceneNode* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (node->GetKind() == jrx::SceneNode::kMeshLeaf) {
            const auto* leaf = static_cast<const jrx::SceneDummyModelLeaf*>(node);
            std::string name;
            if (leaf->GetMesh() && MaterialName(leaf->GetMaterial(), true, name) && IsFloorName(name))
                RasteriseMesh(*leaf->GetMesh(), leaf->GetMaterial(), true, leaf->GetWorldMatrix(), unbounded, 0,
                              nullptr);
            continue;
        }
        // Children in order: the last pushed is taken first.
        for (int i = node->GetChildCount(); i-- > 0;) pending.push_back(node->GetChild(i));
    }
}

// Adds to the floors gathered so far and clears nothing, so it can be called for one model after
// another. With allMeshes the floor name is not asked for, yet a mesh whose material is unknown is
// still dropped in RasteriseMesh.
void FieldInfoBuilder::AddModelGeometry(const jrx::CBasicModel& model, const jrx::SAABox3& clip,
                                        const jrx::SMat4_4* transform, int32_t level, jrx::SceneNode* node,
                                        bool allMeshes)
{
    const bool dummy = model.GetKind() == jrx::CBasicModel::kDummyModel;
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        jrx::MeshBase* mesh = model.GetMesh(i);
        if (!mesh) continue;
        const int material = model.GetMaterialId(i);
        std::string name;
        if (!allMeshes && !(MaterialName(material, dummy, name) && IsFloorName(name))) continue;
        RasteriseMesh(*mesh, material, dummy, transform, clip, level, node);
    }
}

// Turns each triangle or quad into world-space corners and a material word and passes them to
// RasterisePolygon. A null transform means that the positions are already in world space.
void FieldInfoBuilder::RasteriseMesh(jrx::MeshBase& mesh, int material, bool dummyMaterial,
                                     const jrx::SMat4_4* transform, const jrx::SAABox3& clip, int32_t level,
                                     jrx::SceneNode* node)
{
    std::string name;
    if (!MaterialName(material, dummyMaterial, name) || !LookUpBlendIds()) return;
    const jrx::CMaterialManager* materials = jrx::GetSceneServices().materials;
    const bool blended = !dummyMaterial && materials && materials->HasEffect(material, blendEffect, false);
    int codes[3] = {};
    // A blended material whose name gives no blend codes contributes no floor at all.
    if (blended && !groundmat::BlendCodesOfName(name.c_str(), codes)) return;
    // A negative determinant means that the matrix mirrors, as a scale of (-1, 1, 1) does with -1.
    // This reverses the winding of the corners, so the rasteriser has to be told.
    const bool mirrored = transform && transform->Determinant3() < 0.0f;
    const int vertexCount = mesh.GetVertexCount();
    for (int g = 0; g < mesh.GetGroupCount(); ++g) {
        const jrx::SPrimitiveGroup& group = mesh.GetGroup(g);
        const int size = group.type == kTriangleList ? 3 : group.type == kQuadList ? 4 : 0;
        if (size == 0) continue;
        // Incomplete polygons at the end are left out: 8 indices of a triangle list give the
        // triangles at 0 and 3, and the last two indices are ignored.
        for (int first = 0; first + size <= group.indexCount; first += size) {
            jrx::SVec3 corners[4];
            groundmat::BlendWeights weights[4] = {};
            for (int k = 0; k < size; ++k) {
                const uint32_t index = group.Index(first + k);
                // A bad index ends the whole mesh and not just this polygon; the polygons passed
                // on before it stay with the builder.
                if (index >= uint32_t(vertexCount)) return;
                const jrx::SVec3 p = mesh.GetPosition(int(index));
                corners[k] = transform ? transform->TransformPoint(p) : p;
                if (blended) weights[k] = mesh.GetGenericAttribData(int(index), blendParameter);
            }
            // Worked out per polygon, since the corner weights can differ from one to the next.
            // For an unblended material the weights are still the zeros they were set to.
            const uint16_t word = groundmat::MaterialWord(name.c_str(), blended, codes,
                                                          std::span<const groundmat::BlendWeights>(weights, size));
            RasterisePolygon(std::span<const jrx::SVec3>(corners, size), mirrored, word, clip, level, node);
        }
    }
}
