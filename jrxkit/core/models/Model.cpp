/*
 * Ties the meshes, materials and helpers of a model to at most one skeleton. Attaching binds the
 * skinned meshes and the helpers to it and takes a reference; after that, updates pass a time to
 * the mesh links first and then to the helpers. Releasing gives the reference back and unbinds the
 * same objects. Colour and texture animation calls go through the material ids instead, and a
 * colour change may replace those ids.
 */
#include "jrxkit/core/models/Model.h"

#include <algorithm>

#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"

namespace jrx {
namespace {

// The copy is made as the helper's own class, picked by its type; copying a linked helper as a
// BasicHelper would cut off its derived part.
BasicHelper* CopyHelper(const BasicHelper& helper)
{
    return helper.GetType() == BasicHelper::kLinked ? new Helper(static_cast<const Helper&>(helper))
                                                    : new BasicHelper(helper);
}

void AppendNew(std::vector<tvk::CString>& names, const std::vector<tvk::CString>& more)
{
    // Names pushed here are searched too, so a name repeated within `more` is also added once, and
    // first-use order is kept.
    for (const tvk::CString& name : more) {
        const bool known =
            std::any_of(names.begin(), names.end(), [&](const tvk::CString& seen) { return seen.EqualsString(name); });
        if (!known) names.push_back(name);
    }
}

// The skinned meshes' part of the model's operations (mesh type 1).
bool IsSkinned(const MeshBase* mesh) { return mesh && mesh->GetMeshType() == 1; }
// The cast is unchecked: call it only after IsSkinned has accepted the mesh.
MeshAnim& Skin(MeshBase& mesh) { return static_cast<MeshAnim&>(mesh); }

}  // namespace

Model::Model(ModelManager* manager, CBasicMaterialManager* materials, MeshManager* meshes)
    : DummyModel(manager, materials, meshes)
{
    kind = kModel;
}

// Helpers are copied one by one because each model deletes its own. The skeleton is shared, not
// copied, and attaching it gives the new model a reference of its own. That comes last, since
// AttachSkeleton binds only helpers already in the list.
Model::Model(const Model& other, bool copyMeshes) : DummyModel(other, copyMeshes)
{
    kind = kModel;
    helpers.reserve(other.helpers.size());
    for (const BasicHelper* helper : other.helpers) helpers.push_back(CopyHelper(*helper));
    if (other.skeleton) AttachSkeleton(other.skeleton);
}

Model::~Model() { DeleteHelpers(); }

void Model::DeleteHelpers()
{
    for (BasicHelper* helper : helpers) delete helper;
    helpers.clear();
}

void Model::Update(float time)
{
    for (MeshBase* mesh : meshes)
        if (IsSkinned(mesh)) Skin(*mesh).UpdateLink(time);
    UpdateHelpers(time);
}

void Model::UpdateHelpers(float time)
{
    for (BasicHelper* helper : helpers) helper->Update(time);
}

// A null target fails only if there is a skinned mesh to pose; a model without one returns 0. On
// failure, meshes earlier in the list keep the pose they were just given.
int Model::SetBindPose(BasicSkeleton* target, float time)
{
    for (MeshBase* mesh : meshes)
        if (IsSkinned(mesh) && (!target || Skin(*mesh).SetBindPose(*target, time) != 0)) return -1;
    return 0;
}

int Model::DrawAt(int flags, const SVec3& position, int b)
{
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    const int result = Draw(flags, b, 0, 0);
    glPopMatrix();
    return result;
}

void Model::SetColor(float r, float g, float b, float a)
{
    // Colours belong to the full materials; other managers keep none.
    auto* materials = dynamic_cast<CMaterialManager*>(materialManager);
    if (!materials) return;
    // `id` refers into materialIds, so assigning it switches the mesh's material. Two meshes with
    // the same material are handled one after the other, each moving its own reference.
    for (int32_t& id : materialIds) {
        const float* colour = materials->GetColorAddress(id);
        // The comparison is exact: a colour that differs only by rounding still leads to a new
        // material.
        if (colour && colour[0] == r && colour[1] == g && colour[2] == b && colour[3] == a) continue;
        CMaterialDesc desc(materials->GetTextureManager(), materials->GetProgramManager());
        materials->GetMaterialDesc(desc, id);
        desc.colour = {r, g, b, a};
        const int coloured = materials->AddMaterial(desc);
        // When no material could be added, or the manager answered the same id, the mesh keeps its
        // old id and the reference that goes with it.
        if (coloured < 0 || coloured == id) continue;
        // The new material is referenced before the old one is released, and the id changes last,
        // so the list never names a material this model holds no reference to.
        materials->AddRefMaterial(coloured);
        materials->ReleaseMaterial(id, false);
        id = coloured;
    }
}

BasicHelper* Model::GetHelper(int index) const
{
    return index >= 0 && index < GetHelperCount() ? helpers[size_t(index)] : nullptr;
}

int Model::FindHelperIndex(const char* wanted) const
{
    for (size_t i = 0; i < helpers.size(); ++i)
        if (helpers[i]->GetName().Equals(wanted)) return int(i);
    return -1;
}

BasicHelper* Model::FindHelper(const char* wanted) const
{
    const int index = FindHelperIndex(wanted);
    return index < 0 ? nullptr : helpers[size_t(index)];
}

int Model::AttachSkeleton(BasicSkeleton* target)
{
    DetachSkeleton();
    bool failed = false;
    // A failed bind doesn't stop the loop, so the remaining meshes and helpers still get their
    // chance and the result only records that something failed.
    for (MeshBase* mesh : meshes)
        if (IsSkinned(mesh) && (!target || Skin(*mesh).BindSkeleton(*target) != 0)) failed = true;
    for (BasicHelper* helper : helpers)
        if (helper->BindSkeleton(target) != 0) failed = true;
    // Attached whatever happened: the caller may still pose what was bound.
    if (target) {
        // A skeleton with a manager is counted through that manager, one without counts itself.
        // ReleaseSkeleton makes the same choice, so change both together.
        if (SkeletonManager* owner = target->GetManager())
            owner->AddReference(target);
        else
            target->AddRef();
    }
    skeleton = target;
    return failed ? -1 : 0;
}

int Model::ReleaseSkeleton()
{
    // With no skeleton attached, both branches are skipped and only the unbinding below runs.
    if (SkeletonManager* owner = skeleton ? skeleton->GetManager() : nullptr) {
        BasicSkeleton* released = skeleton;
        owner->ReleaseSkeleton(released);
    } else if (skeleton) {
        skeleton->DropRef();
    }
    skeleton = nullptr;
    for (MeshBase* mesh : meshes)
        if (IsSkinned(mesh)) Skin(*mesh).UnbindSkeleton();
    for (BasicHelper* helper : helpers) helper->UnbindSkeleton();
    return 0;
}

int Model::DetachSkeleton()
{
    if (skeleton) ReleaseSkeleton();
    return 0;
}

void Model::GetBoneNames(std::vector<tvk::CString>& names) const
{
    names.clear();
    std::vector<tvk::CString> more;
    for (const MeshBase* mesh : meshes) {
        const LinkInfo* link = IsSkinned(mesh) ? mesh->GetLink() : nullptr;
        if (!link) continue;
        link->GetBoneNames(more);
        AppendNew(names, more);
    }
    for (const BasicHelper* helper : helpers) {
        more.clear();
        helper->GetBoneNames(more);
        AppendNew(names, more);
    }
}

void Model::SetTextureAnimationPosition(float position)
{
    if (!materialManager) return;
    for (const int32_t id : materialIds) materialManager->SetAnimationPosition(id, 0, position);
}

void Model::SetTextureAnimationLength(float length)
{
    if (!materialManager) return;
    for (const int32_t id : materialIds) materialManager->SetAnimationLength(id, 0, length);
}

void Model::SetTextureAnimationLoop(int loop)
{
    if (!materialManager) return;
    for (const int32_t id : materialIds) materialManager->SetAnimationLoop(id, 0, loop != 0);
}

CMemoryStats& Model::ReportMemory(CMemoryStats& stats) const
{
    DummyModel::ReportMemory(stats);
    stats.Add(int32_t(sizeof(Model) - sizeof(DummyModel) + 4 * helpers.capacity()), "Model");
    for (const BasicHelper* helper : helpers) helper->ReportMemory(stats);
    return stats;
}

CBasicModel* Model::Clone(bool copyMeshes) { return new Model(*this, copyMeshes); }

}  // namespace jrx
