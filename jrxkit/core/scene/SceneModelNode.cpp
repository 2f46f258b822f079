/*
 * Fills a scene node from a model: one leaf per mesh, and for the full model node also copies of
 * the model's helpers and a bound skeleton. SetModel first clears what an earlier model left, then
 * builds the leaves, each receiving a mesh from LeafMesh, either shared or copied. The skeleton
 * belongs to its manager and is counted by bind and unbind, while the helpers belong to the node
 * and are deleted with it. Skinning updates reach the leaves and helpers through their model node.
 * The file blocks nest, with the dummy node's body inside the MODEL_NODE block.
 */
#include "jrxkit/core/scene/SceneModelNode.h"

#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

SSceneKeywordTable<3> gDummyNodeKeywords({skNode, skFileNameOfModel, skEndOfDummyModelNode});
SSceneKeywordTable<7> gModelNodeKeywords({skModelNode, skHelpers, skEndOfHelpers, skHelper, skBasicHelper,
                                          skDummyModelNode, skEndOfModelNode});

// An exact match, so that a full leaf, whose kind 10 contains the bit 2, is not taken for a dummy
// one.
bool IsDummyLeaf(uint32_t kind) { return kind == SceneNode::kMeshLeaf; }

// Both bits of kind 10 must be there: a dummy leaf gives 2 & 10 = 2 and is refused, while a kind
// with further bits still passes.
bool IsModelLeaf(uint32_t kind) { return (kind & SceneNode::kFullLeaf) == SceneNode::kFullLeaf; }

// The skinned mesh of a model-leaf child, or null.
MeshAnim* SkinnedMeshOf(SceneNode* child)
{
    // The kind is tested before the cast, since children may be nodes of other classes.
    if (!IsModelLeaf(child->GetKind())) return nullptr;
    MeshBase* mesh = static_cast<SceneModelLeaf*>(child)->GetMesh();
    return mesh && mesh->GetMeshType() == 1 ? static_cast<MeshAnim*>(mesh) : nullptr;
}

SAABox3 ModelBox(const CBasicModel& model) { return SAABox3{model.GetBoxMax(), model.GetBoxMin()}; }

}  // namespace

// --- dummy model node ----------------------------------------------------------------

SceneDummyModelNode::SceneDummyModelNode() { SetKind(kModelLeaves); }

SceneDummyModelNode::~SceneDummyModelNode() = default;

SceneNode* SceneDummyModelNode::Clone() const
{
    auto* copy = new SceneDummyModelNode;
    CopyInto(*copy);
    return copy;
}

// The reference from LoadModel is held just while SetModel runs. The leaves keep their own
// references on meshes and materials, so the node does not need the model afterwards. A file that
// cannot be loaded leaves the node unchanged.
int SceneDummyModelNode::SetModelFile(const char* file, bool setupFlag, bool shareFlag)
{
    ModelManager* models = GetSceneServices().models;
    CBasicModel* model = models ? models->LoadModel(file, false) : nullptr;
    if (!model) return -1;
    SetModel(model, setupFlag, shareFlag);
    models->ReleaseModel(model, false);
    return 0;
}

// Goes from the last child to the first, so that erasing an entry moves only children already
// looked at: with A, B, C, removing B at 1 shifts C, which was handled before it.
void SceneDummyModelNode::DeleteLeaves(bool (*matches)(uint32_t kind))
{
    for (size_t i = children.size(); i-- > 0;) {
        SceneNode* child = children[i];
        if (!matches(child->GetKind())) continue;
        // The child is unlinked and taken out of the list before it is deleted, so the list holds
        // no pointer to a dead node while the destructor runs.
        UnlinkChild(child);
        children.erase(children.begin() + std::ptrdiff_t(i));
        delete child;
    }
}

// Answers true when the model is in its manager's private list and the caller did not ask for
// sharing. `isPrivate` has a meaning just for a model that was found, hence the test of `managed`
// first.
bool SceneDummyModelNode::CopiesMeshes(const CBasicModel& model, bool shareFlag)
{
    ModelManager* manager = model.GetManager();
    bool isPrivate = false;
    const bool managed = manager && manager->FindList(&model, isPrivate);
    return managed && isPrivate && !shareFlag;
}

// Answers a mesh together with the reference that SetMesh takes over. With `copy` set and a count
// of 1 the leaf gets a clone. With a count of 2, or without `copy`, it gets the model's own mesh
// and the count rises by one.
MeshBase* SceneDummyModelNode::LeafMesh(const CBasicModel& model, int index, bool copy)
{
    MeshBase* mesh = model.GetMeshAt(index);
    MeshManager* meshes = GetSceneServices().meshes;
    if (!mesh || !meshes) return mesh;
    if (copy && mesh->refCount == 1) return meshes->CloneMesh(mesh, true);
    meshes->AddReference(mesh);
    return mesh;
}

// A null model leaves the node as it is, unlike in SceneModelNode, where it empties the node. The
// setup flag is not used here: the leaves are added with true.
void SceneDummyModelNode::SetModel(CBasicModel* model, bool, bool shareFlag)
{
    if (!model) return;
    DeleteLeaves(IsDummyLeaf);
    // Sets all 32 bits, which marks every pass as dirty after the change of leaves.
    dirtyPassMask = 0xFFFFFFFFu;
    fileName = model->GetFileName();
    SetBoundBox(ModelBox(*model));
    interName = model->GetFileName();
    const bool copy = CopiesMeshes(*model, shareFlag);
    const int count = model->GetMeshCount();
    // A negative count is taken as 0, because converted to size_t it would ask for a huge list.
    children.reserve(children.size() + size_t(count > 0 ? count : 0));
    for (int k = 0; k < count; ++k) {
        auto* leaf = new SceneDummyModelLeaf;
        leaf->SetMaterialManager(model->GetMaterialManager());
        // The manager has to be set before the material, since SetMaterial counts the reference
        // there. The new leaf has world constants set, so with the full manager an id above 0 may
        // be replaced by its variant at once.
        leaf->SetMaterial(model->GetMaterialId(k), false);
        leaf->SetMesh(LeafMesh(*model, k, copy));
        leaf->SetInterName(model->GetFileName());
        AddChild(leaf, nullptr, true);
    }
    SetFlags(kTransparentSelect, true, true);
}

CMemoryStats& SceneDummyModelNode::ReportMemory(CMemoryStats& stats) const
{
    SceneNode::ReportMemory(stats);
    stats.Add(0, "SceneDummyModelNode");
    return stats;
}

int SceneDummyModelNode::Save(CSaveStream& stream, std::vector<int>* materialPositions,
                              std::vector<int>* dummyPositions, int* materialCounter, int* dummyCounter, bool binary)
{
    return SaveBody(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary);
}

int SceneDummyModelNode::Load(CLoadStream& stream, const std::vector<int>* materials,
                              const std::vector<int>* dummyMaterials, UScene* owner)
{
    return LoadBody(stream, materials, dummyMaterials, owner);
}

// Begins after the opening keyword, which the caller has to write; SceneModelNode::Save does so
// before it calls here. The closing keyword is written here.
int SceneDummyModelNode::SaveBody(CSaveStream& stream, std::vector<int>* materialPositions,
                                  std::vector<int>* dummyPositions, int* materialCounter, int* dummyCounter,
                                  bool binary)
{
    gDummyNodeKeywords.Install(stream);
    stream.IndentIn();
    stream.WriteKeywordQuotedLine(skFileNameOfModel, interName.CStr());
    if (SceneNode::Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
        return -1;
    // SceneNode::Save may have installed another table, so this one goes back before the end
    // keyword.
    gDummyNodeKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(skEndOfDummyModelNode);
    return 0;
}

// The counterpart of SaveBody: the opening keyword must already be read. The model's file name is
// stored and no model is loaded here; leaves in the NODE block look for their meshes by their own
// names.
int SceneDummyModelNode::LoadBody(CLoadStream& stream, const std::vector<int>* materials,
                                  const std::vector<int>* dummyMaterials, UScene* owner)
{
    interName = "";
    for (;;) {
        gDummyNodeKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == skEndOfDummyModelNode) return 0;
        if (keyword == skNode) {
            // The NODE keyword goes back to the stream because SceneNode::Load expects to read it.
            stream.UnreadToken();
            // A damaged NODE block fails the node: what it left unread
            // would be taken for keywords of this block.
            if (SceneNode::Load(stream, materials, dummyMaterials, owner) != 0) return -1;
        } else if (keyword == skFileNameOfModel) {
            const char* text = stream.ReadString();
            if (!text) return -1;
            interName = text;
        } else {
            return -1;
        }
    }
}

// --- model node --------------------------------------------------------------------------

SceneModelNode::SceneModelNode() { SetKind(kModelNode); }

SceneModelNode::~SceneModelNode()
{
    // Unbinding walks the children and the helpers, so it has to come before the helpers are
    // deleted and before the base class takes the node apart.
    if (skeleton) UnbindSkeleton();
    DeleteHelpers();
}

void SceneModelNode::DeleteHelpers()
{
    for (BasicHelper* helper : helpers) delete helper;
    helpers.clear();
}

void SceneModelNode::CopyModelNodeInto(SceneModelNode& copy) const
{
    CopyInto(copy);
    // Binding takes a skeleton reference for the copy, which the copy gives back in its own
    // destructor.
    if (skeleton) copy.BindSkeleton(skeleton);
    copy.helpers.reserve(helpers.size());
    for (const BasicHelper* helper : helpers) copy.helpers.push_back(helper->Clone());
}

SceneNode* SceneModelNode::Clone() const
{
    auto* copy = new SceneModelNode;
    CopyModelNodeInto(*copy);
    return copy;
}

// Clears before it builds: leaves, then the skeleton, then the helpers, which must still exist to
// be unbound. Children that are not model leaves stay. With a null model the node ends without
// leaves, helpers, skeleton or names.
void SceneModelNode::SetModel(CBasicModel* model, bool setupFlag, bool shareFlag)
{
    DeleteLeaves(IsModelLeaf);
    if (skeleton) UnbindSkeleton();
    DeleteHelpers();
    dirtyPassMask = 0xFFFFFFFFu;
    fileName = model ? model->GetFileName() : "";
    if (!model) {
        interName = "";
        return;
    }
    const int count = model->GetMeshCount();
    children.reserve(children.size() + size_t(count > 0 ? count : 0));
    helpers.reserve(size_t(model->GetHelperCount() > 0 ? model->GetHelperCount() : 0));
    // Null entries are skipped, so an index in the node can differ from the one in the model: if
    // helper 1 of three is null, the model's helper 2 becomes the node's helper 1.
    for (int i = 0; i < model->GetHelperCount(); ++i)
        if (const BasicHelper* helper = model->GetHelper(i)) helpers.push_back(helper->Clone());
    // The old leaves are gone and the new ones not yet made, so this call reaches the copied
    // helpers and no mesh.
    if (BasicSkeleton* modelSkeleton = model->GetSkeleton()) BindSkeleton(modelSkeleton);
    SetBoundBox(ModelBox(*model));
    interName = model->GetFileName();
    const bool copy = CopiesMeshes(*model, shareFlag);
    for (int k = 0; k < count; ++k) {
        auto* leaf = new SceneModelLeaf;
        leaf->SetMaterialManager(model->GetMaterialManager());
        leaf->SetInterName(model->GetFileName());
        leaf->SetMaterial(model->GetMaterialId(k), false);
        leaf->SetMesh(LeafMesh(*model, k, copy));
        // Here the caller's setup flag is passed on, where the dummy node passes true.
        AddChild(leaf, nullptr, setupFlag);
    }
}

// An index outside the list gives null; FindHelper relies on this when the name search answers -1.
BasicHelper* SceneModelNode::GetHelper(int index) const
{
    return index >= 0 && index < int(helpers.size()) ? helpers[size_t(index)] : nullptr;
}

const SMat4_4* SceneModelNode::GetHelperMatrix(int index) const
{
    const BasicHelper* helper = GetHelper(index);
    return helper ? &helper->GetMatrix() : nullptr;
}

// Compares with case and answers the first match, so a later helper of the same name is not found.
// A null name counts as the empty one.
int SceneModelNode::FindHelperIndex(const char* helperName) const
{
    const char* wanted = helperName ? helperName : "";
    for (size_t i = 0; i < helpers.size(); ++i)
        if (std::strcmp(helpers[i]->GetName().CStr(), wanted) == 0) return int(i);
    return -1;
}

BasicHelper* SceneModelNode::FindHelper(const char* helperName) const { return GetHelper(FindHelperIndex(helperName)); }

// Does not stop at a failure: the remaining meshes and helpers are still bound, and the skeleton
// is stored and referenced even when the answer is -1, so a later UnbindSkeleton has the matching
// reference to release. A skeleton bound before is not released here, so unbind it first, as
// SetModel does.
int SceneModelNode::BindSkeleton(BasicSkeleton* newSkeleton)
{
    bool failed = false;
    // With a null skeleton the meshes are skipped, as they take it by reference; the helpers are
    // still called.
    for (SceneNode* child : children)
        if (MeshAnim* mesh = SkinnedMeshOf(child)) failed |= newSkeleton && mesh->BindSkeleton(*newSkeleton) != 0;
    for (BasicHelper* helper : helpers) failed |= helper->BindSkeleton(newSkeleton) != 0;
    if (newSkeleton && newSkeleton->GetManager()) newSkeleton->GetManager()->AddReference(newSkeleton);
    skeleton = newSkeleton;
    return failed ? -1 : 0;
}

// Gives back the one reference that BindSkeleton took. Clearing the pointer keeps a second call
// from releasing it again.
int SceneModelNode::UnbindSkeleton()
{
    if (skeleton && skeleton->GetManager()) skeleton->GetManager()->ReleaseSkeleton(skeleton);
    skeleton = nullptr;
    for (SceneNode* child : children)
        if (MeshAnim* mesh = SkinnedMeshOf(child)) mesh->UnbindSkeleton();
    for (BasicHelper* helper : helpers) helper->UnbindSkeleton();
    return 0;
}

int SceneModelNode::DetachSkeleton()
{
    if (skeleton) UnbindSkeleton();
    return 0;
}

// Covers the direct children and the helpers. The leaves are updated first, then the helpers, with
// the same time.
void SceneModelNode::UpdateSkinning(float time)
{
    for (SceneNode* child : children)
        if (IsModelLeaf(child->GetKind())) static_cast<SceneModelLeaf*>(child)->UpdateSkinning(time);
    for (BasicHelper* helper : helpers) helper->Update(time);
}

void SceneModelNode::SetMixColorAll(float r, float g, float b, float a)
{
    for (SceneNode* child : children)
        if (IsModelLeaf(child->GetKind())) static_cast<SceneModelLeaf*>(child)->SetMixColor(r, g, b, a);
}

// Visits a tree of mixed nodes. A model node without a skeleton is not updated, but its children
// are still visited.
void UpdateSkinningTree(SceneNode* node, float time, bool recursive)
{
    if ((node->GetKind() & SceneNode::kModelNode) == SceneNode::kModelNode) {
        auto* model = static_cast<SceneModelNode*>(node);
        if (model->GetSkeleton()) model->UpdateSkinning(time);
    }
    if (!recursive) return;
    // Model leaves are left out because their model node has handled them above; the nodes below a
    // leaf are not visited either.
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (!IsModelLeaf(node->GetChild(i)->GetKind())) UpdateSkinningTree(node->GetChild(i), time, true);
}

CMemoryStats& SceneModelNode::ReportMemory(CMemoryStats& stats) const
{
    SceneDummyModelNode::ReportMemory(stats);
    const size_t own = sizeof(helpers) + sizeof(skeleton) + sizeof(billboard);
    // The helper list counts by its capacity at 4 bytes an entry, so room for 6 adds 24 bytes even
    // with 5 helpers in it. The helpers themselves report after it.
    stats.Add(int32_t(4 * helpers.capacity() + own), "SceneModelNode");
    for (const BasicHelper* helper : helpers) helper->ReportMemory(stats);
    return stats;
}

// --- the MODEL_NODE block ------------------------------------------------------------------

int SceneModelNode::Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                         int* materialCounter, int* dummyCounter, bool binary)
{
    gModelNodeKeywords.Install(stream);
    stream.WriteKeywordLine(skModelNode);
    // A node without helpers writes no HELPERS block, and Load accepts a MODEL_NODE without one.
    if (!helpers.empty()) {
        stream.WriteKeywordIntLine(skHelpers, int(helpers.size()));
        stream.IndentIn();
        for (const BasicHelper* helper : helpers) {
            // The keyword records the class: type 0 is written as the basic helper and any other
            // type as Helper, and ReadHelpers creates the object by it.
            stream.WriteKeyword(helper->GetType() == 0 ? skBasicHelper : skHelper);
            helper->Save(stream);
            // A helper may leave its own table on the stream, so the node's table is put back for
            // the next keyword.
            gModelNodeKeywords.Install(stream);
        }
        stream.IndentOut();
        stream.WriteKeywordLine(skEndOfHelpers);
    }
    stream.WriteKeywordLine(skDummyModelNode);
    if (SaveBody(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0) return -1;
    gModelNodeKeywords.Install(stream);
    stream.WriteKeywordLine(skEndOfModelNode);
    return 0;
}

// Adds to the helpers already there and does not clear them first.
int SceneModelNode::ReadHelpers(CLoadStream& stream)
{
    bool failed = false;
    stream.ReadInt(&failed);  // the count; the block's end decides
    if (failed) return -1;
    for (;;) {
        gModelNodeKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == skEndOfHelpers) return 0;
        if (keyword != skHelper && keyword != skBasicHelper) return -1;
        BasicHelper* helper = keyword == skHelper ? new Helper : new BasicHelper;
        // The helper joins the list before it is loaded, so one that fails is still owned by the
        // node and is deleted with it.
        helpers.push_back(helper);
        if (helper->Load(stream) != 0) return -1;
    }
}

// Accepts the helper and body blocks in any order until the end keyword. No skeleton is bound
// here.
int SceneModelNode::Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                         UScene* owner)
{
    gModelNodeKeywords.Install(stream);
    if (stream.ReadKeyword() != skModelNode) return -1;
    interName = "";
    for (;;) {
        gModelNodeKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == skEndOfModelNode) return 0;
        // Stays -1 for a keyword that does not belong at this level, such as a HELPER outside its
        // block, which fails the node.
        int result = -1;
        if (keyword == skHelpers)
            result = ReadHelpers(stream);
        else if (keyword == skDummyModelNode)
            result = LoadBody(stream, materials, dummyMaterials, owner);
        if (result != 0) return -1;
    }
}

}  // namespace jrx
