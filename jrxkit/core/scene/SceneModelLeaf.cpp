/*
 * Implements the scene leaves that pair one shared mesh with one material, and the text blocks
 * that store them. Outside loading, a material change goes through ApplyMaterial, which moves the
 * reference, lets SwitchConstantsEffects swap in a variant for the constants space and then picks
 * the render layer. Other managers are looked up in the scene services at the time of use, while
 * the material manager is kept as a pointer in the leaf. Saving and loading have one body for both
 * leaf classes, and the full leaf wraps it in a block of its own.
 */
#include "jrxkit/core/scene/SceneModelLeaf.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

int SceneDummyModelLeaf::localMatrixEffect = -1;
int SceneDummyModelLeaf::inverseMatrixEffect = -1;

namespace {

SSceneKeywordTable<8> gLeafKeywords({skDummyModelLeaf, skMatIdRef, skDummyMatIdRef, skModelIndex, skNode, skValidMesh,
                                     skMesh, skEndOfDummyModelLeaf});
SSceneKeywordTable<3> gModelLeafKeywords({skModelLeaf, skDummyModelLeaf, skEndOfModelLeaf});

// The full material manager behind a leaf's manager, or null for the dummy
// one: the variants and effect switches exist only there.
CMaterialManager* FullManager(CBasicMaterialManager* manager) { return dynamic_cast<CMaterialManager*>(manager); }

}  // namespace

SceneDummyModelLeaf::SceneDummyModelLeaf()
{
    SetKind(kMeshLeaf);
    flags |= kWorldConstants;
    materialManager = GetSceneServices().dummyMaterials;
    LookUpEffects();
}

SceneDummyModelLeaf::~SceneDummyModelLeaf()
{
    lightSlots.reset();
    if (MeshManager* meshes = GetSceneServices().meshes) meshes->ReleaseMesh(&mesh, true);
    // -1 is the one id that stands for no reference held; 0 and the dummy ids from -2 down are
    // given back like the others.
    if (material != -1 && materialManager) materialManager->ReleaseMaterial(material, false);
}

// The ids are statics shared by all leaves and written again by each constructor, so the program
// manager has to be in the scene services before leaves are created.
void SceneDummyModelLeaf::LookUpEffects()
{
    const CProgramManager* programs = GetSceneServices().programs;
    localMatrixEffect = programs ? programs->GetEffectId("localMatrix") : -1;
    inverseMatrixEffect = programs ? programs->GetEffectId("inverseMatrix") : -1;
}

void SceneDummyModelLeaf::SetMaterial(int id, bool releaseFlag)
{
    if (id != material) ApplyMaterial(id, releaseFlag);
}

// Runs a second time, nested, when SwitchConstantsEffects finds a variant: the inner call moves
// the reference from `id` to the variant, and the outer one then goes on with the variant as the
// current material. Unlike SetMaterial it does not compare ids first, so CopyLeafInto can use it
// on a fresh leaf.
void SceneDummyModelLeaf::ApplyMaterial(int id, bool releaseFlag)
{
    // Without a manager there is nobody to count references, so the id is just stored, and neither
    // variant nor layer is chosen.
    if (!materialManager) {
        material = id;
        return;
    }
    // Reference first: the new id may be the variant of the old material,
    // which the release could otherwise remove.
    if (id != -1) materialManager->AddRefMaterial(id);
    materialManager->ReleaseMaterial(material, releaseFlag);
    material = id;
    if (id > 0) {
        SwitchConstantsEffects((flags & kWorldConstants) != 0, (flags & kObjectConstants) != 0);
        // The layer is chosen anew just for a leaf that has none yet or sits on the solid or
        // transparent one. Any other layer, such as the sky box or the merged one, survives a
        // material change.
        if (renderLayer == 0 || renderLayer == UScene::kSolidLayer || renderLayer == UScene::kTransparentLayer) {
            // Asks about the member, not `id`, because the switch above may have replaced the
            // material by its variant.
            if (materialManager->GetBlendMode(material) != 0)
                renderLayer = UScene::kTransparentLayer;
            else
                renderLayer = merged ? UScene::kOptimizedLayer : UScene::kSolidLayer;
        }
    } else if (id == 0 || id <= -2) {
        // Material 0 and the dummy ids go to the solid layer whatever layer was set before; -1
        // leaves the layer as it is.
        renderLayer = UScene::kSolidLayer;
    }
}

// World space wins when both flags are set. Example: in world space, material 7 carries the
// inverse effect but not the local one, so the description loses the first and gains the second.
// If AddMaterial answers 12, ApplyMaterial(12) references 12 and releases 7, and its own nested
// call here returns early because 12 already fits.
void SceneDummyModelLeaf::SwitchConstantsEffects(bool world, bool object)
{
    CMaterialManager* full = FullManager(materialManager);
    // Variants need the full manager and an id above 0; material 0, the dummy ids and -1 pass
    // through unchanged.
    if (!full || material <= 0 || (!world && !object)) return;
    const bool hasLocal = full->HasEffect(material, localMatrixEffect, false);
    const bool hasInverse = full->HasEffect(material, inverseMatrixEffect, false);
    // The wanted effect and the one it excludes.
    const int want = world ? localMatrixEffect : inverseMatrixEffect;
    const int drop = world ? inverseMatrixEffect : localMatrixEffect;
    const bool hasWant = world ? hasLocal : hasInverse;
    const bool hasDrop = world ? hasInverse : hasLocal;
    // An effect list without the wanted effect cannot add it: only the
    // excluded one goes, and a material already without it stays as it is
    // (adding nothing would make the same material again and again).
    if (!hasDrop && (hasWant || want < 0)) return;
    // The change is made on a description, not on the material itself, since other leaves may hold
    // the same id.
    CMaterialDesc desc(full->GetTextureManager(), full->GetProgramManager());
    if (!full->GetMaterialDesc(desc, material)) return;
    if (hasDrop) desc.RemoveEffect(drop, true);
    if (!hasWant && want >= 0) desc.AddEffect(want, false);
    const int variant = full->AddMaterial(desc);
    // The comparison with the current id ends the recursion when the manager answers with the
    // material the leaf already has.
    if (variant >= 0 && variant != material) ApplyMaterial(variant, false);
}

// Takes over the caller's reference without adding one, so a caller that wants to keep its own has
// to add it first. The old mesh is released before the new one is stored; a null mesh leaves the
// node's box as it was.
void SceneDummyModelLeaf::SetMesh(MeshBase* newMesh)
{
    lightSlots.reset();
    if (MeshManager* meshes = GetSceneServices().meshes) meshes->ReleaseMesh(&mesh, true);
    mesh = newMesh;
    if (mesh) SetBoundBox(SAABox3{mesh->GetBoxMax(), mesh->GetBoxMin()});
}

void SceneDummyModelLeaf::SetConstantsSpace(bool world, bool object, bool)
{
    // The node's space is changed first, because the nested ApplyMaterial reads the FLAGS again
    // and would otherwise switch back to the old variant.
    SceneNode::SetConstantsSpace(world, object, true);
    if (material > 0) SwitchConstantsEffects(world, object);
}

void SceneDummyModelLeaf::CopyLeafInto(SceneDummyModelLeaf& copy) const
{
    CopyInto(copy);
    copy.materialManager = materialManager;
    // The reference is counted before the pointer is stored, as both leaves will release the mesh
    // on their own.
    if (mesh)
        if (MeshManager* meshes = GetSceneServices().meshes) meshes->AddReference(mesh);
    copy.mesh = mesh;
    // Layer 0 makes ApplyMaterial choose from the blend mode instead of keeping a layer. The light
    // slots are not copied, so the new leaf starts without any.
    copy.renderLayer = 0;
    copy.ApplyMaterial(material, false);
}

SceneNode* SceneDummyModelLeaf::Clone() const
{
    auto* copy = new SceneDummyModelLeaf;
    CopyLeafInto(*copy);
    return copy;
}

CMemoryStats& SceneDummyModelLeaf::ReportMemory(CMemoryStats& stats) const
{
    SceneNode::ReportMemory(stats);
    // The light slots count with their pointer alone, not with the vector behind it.
    const size_t own =
        sizeof(materialManager) + sizeof(mesh) + sizeof(material) + sizeof(lightSlots) + sizeof(renderLayer);
    stats.Add(int32_t(own), "SceneDummyModelLeaf");
    return stats;
}

// Needs a parent. Children of other kinds are passed over: among a plain node, leaf A and leaf B,
// in this order, B gets index 1. FindModelMesh uses the number to ask for the mesh again, so the
// order of the leaves must match the order of the model's meshes.
int SceneDummyModelLeaf::ModelIndex() const
{
    int index = 0;
    for (int i = 0; i < parent->GetChildCount() && parent->GetChild(i) != this; ++i)
        if (parent->GetChild(i)->GetKind() & kMeshLeaf) ++index;
    return index;
}

// --- the DUMMY_MODEL_LEAF block ----------------------------------------------------

int SceneDummyModelLeaf::Save(CSaveStream& stream, std::vector<int>* materialPositions,
                              std::vector<int>* dummyPositions, int* materialCounter, int* dummyCounter, bool binary)
{
    return SaveLeafBlock(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary);
}

int SceneDummyModelLeaf::Load(CLoadStream& stream, const std::vector<int>* materials,
                              const std::vector<int>* dummyMaterials, UScene* owner)
{
    return LoadLeafBlock(stream, materials, dummyMaterials, owner);
}

namespace {

// The next entry of a positions list, advancing its counter; false when the
// caller gave no list or it is used up (the lists come from
// CollectMaterialIds over the same leaves).
bool NextPosition(std::vector<int>* positions, int* counter, int& position)
{
    // With positions {4, 7} and the counter at 1 the caller gets 7 and the counter becomes 2; the
    // next call finds the list used up and answers false.
    if (!positions || !counter || *counter < 0 || *counter >= int(positions->size())) return false;
    position = (*positions)[size_t((*counter)++)];
    return true;
}

}  // namespace

int SceneDummyModelLeaf::SaveLeafBlock(CSaveStream& stream, std::vector<int>* materialPositions,
                                       std::vector<int>* dummyPositions, int* materialCounter, int* dummyCounter,
                                       bool binary)
{
    gLeafKeywords.Install(stream);
    stream.WriteKeywordLine(skDummyModelLeaf);
    if (mesh) {
        int position = 0;
        // The file holds a position in the saved material list, not the runtime id. Each leaf with
        // a mesh takes the next entry, so leaves must be saved in the order in which the lists
        // were collected. Material -1 writes neither keyword and takes no entry.
        if (material >= 0) {
            if (!NextPosition(materialPositions, materialCounter, position)) return -1;
            stream.WriteKeywordIntLine(skMatIdRef, position);
        } else if (material <= -2) {
            if (!NextPosition(dummyPositions, dummyCounter, position)) return -1;
            stream.WriteKeywordIntLine(skDummyMatIdRef, position);
        }
        if (parent && (parent->GetKind() & kModelLeaves)) stream.WriteKeywordIntLine(skModelIndex, ModelIndex());
    }
    if (SceneNode::Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
        return -1;
    // The node block may leave another keyword table on the stream, so the leaf's own table goes
    // back before the next keyword; the same holds after the mesh.
    gLeafKeywords.Install(stream);
    if (ownsMesh && mesh) {
        stream.WriteKeyword(skMesh);
        mesh->Write(stream);
        gLeafKeywords.Install(stream);
    }
    stream.WriteKeywordLine(skEndOfDummyModelLeaf);
    return 0;
}

namespace {

// Material `position` of a table read with the scene's material list: -1 is
// the manager's empty material, any other position must lie in the table.
bool MaterialAt(const std::vector<int>* table, int position, int emptyMaterial, int& id)
{
    if (position == -1) {
        id = emptyMaterial;
        return true;
    }
    // A table of three materials accepts positions 0 to 2; 3 or -2 fails the block.
    if (!table || position < 0 || position >= int(table->size())) return false;
    id = (*table)[size_t(position)];
    return true;
}

// The dummy manager's empty material, the counterpart of material 0.
constexpr int kEmptyDummyMaterial = -2;

}  // namespace

int SceneDummyModelLeaf::LoadLeafBlock(CLoadStream& stream, const std::vector<int>* materials,
                                       const std::vector<int>* dummyMaterials, UScene* owner)
{
    gLeafKeywords.Install(stream);
    if (stream.ReadKeyword() != skDummyModelLeaf) return -1;
    const SSceneServices services = GetSceneServices();
    int modelIndex = 0;
    // A leaf loaded over gives back what it holds first, while `materialManager` is still the
    // manager that counted the reference; a material keyword below may replace it.
    if (material != -1 && materialManager) materialManager->ReleaseMaterial(material, false);
    material = -1;
    SetMesh(nullptr);
    // The material read takes its reference at the end of the block; until
    // then the leaf holds none, so a failed read releases nothing.
    int readMaterial = -1;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        bool failed = false;
        if (keyword == skEndOfDummyModelLeaf) break;
        if (keyword == skMatIdRef || keyword == skDummyMatIdRef) {
            const bool full = keyword == skMatIdRef;
            const int position = stream.ReadInt(&failed);
            if (failed ||
                !MaterialAt(full ? materials : dummyMaterials, position, full ? 0 : kEmptyDummyMaterial, readMaterial))
                return -1;
            materialManager = full ? static_cast<CBasicMaterialManager*>(services.materials)
                                   : static_cast<CBasicMaterialManager*>(services.dummyMaterials);
        } else if (keyword == skModelIndex) {
            modelIndex = stream.ReadInt(&failed);
            if (failed) return -1;
        } else if (keyword == skNode) {
            // SceneNode::Load reads the NODE keyword itself, so the token is put back for it.
            stream.UnreadToken();
            // A damaged NODE block fails the leaf: what it left unread would
            // be taken for keywords of this block.
            if (SceneNode::Load(stream, materials, dummyMaterials, owner) != 0) return -1;
            gLeafKeywords.Install(stream);
        } else if (keyword == skMesh) {
            // A second MESH block, or one without a mesh manager, fails the leaf.
            if (mesh || !services.meshes) return -1;
            // The mesh gets the manager known at this point, so the material reference has to come
            // before the MESH block, as SaveLeafBlock writes it. The mesh is stored in the member
            // before it is read, which leaves it to the destructor if the read fails.
            mesh = services.meshes->CreateMesh(0, materialManager);
            if (!mesh || mesh->Read(stream) != 0) return -1;
            ownsMesh = 1;
            gLeafKeywords.Install(stream);
        } else {
            return -1;
        }
    }
    material = readMaterial;
    // The loaded id is taken as it stands, with a plain reference: ApplyMaterial is not called, so
    // no variant is made and no layer is chosen here.
    if (material != -1 && materialManager) materialManager->AddRefMaterial(material);
    // The lookup waits for the end of the block, since the name and the index may come in any
    // order. A missing index means 0.
    if (!mesh) return FindModelMesh(modelIndex);
    return 0;
}

int SceneDummyModelLeaf::FindModelMesh(int modelIndex)
{
    const SSceneServices services = GetSceneServices();
    if (!services.meshes) return -1;
    mesh = services.meshes->FindMesh(interName.CStr(), modelIndex);
    if (!mesh && services.models) {
        // Loading the model is what registers its meshes, so the same lookup is tried again
        // afterwards. The model is released after that second lookup, not before, so that its
        // meshes are still registered when they are looked for.
        CBasicModel* model = services.models->LoadModel(interName.CStr(), true);
        if (!model) return -1;
        mesh = services.meshes->FindMesh(interName.CStr(), modelIndex);
        services.models->ReleaseModel(model, false);
        if (mesh) SetBoundBox(SAABox3{mesh->GetBoxMax(), mesh->GetBoxMin()});
    }
    return mesh ? 0 : -1;
}

// --- model leaf ------------------------------------------------------------------------

SceneModelLeaf::SceneModelLeaf()
{
    SetKind(kFullLeaf);
    // The base constructor has set the dummy manager, but the material is still -1, so the
    // managers can be exchanged without a reference to move.
    SetMaterialManager(GetSceneServices().materials);
}

SceneModelLeaf::~SceneModelLeaf() = default;

SceneNode* SceneModelLeaf::Clone() const
{
    auto* copy = new SceneModelLeaf;
    CopyLeafInto(*copy);
    return copy;
}

int SceneModelLeaf::Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                         int* materialCounter, int* dummyCounter, bool binary)
{
    gModelLeafKeywords.Install(stream);
    stream.WriteKeywordLine(skModelLeaf);
    if (SaveLeafBlock(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0) return -1;
    gModelLeafKeywords.Install(stream);
    stream.WriteKeywordLine(skEndOfModelLeaf);
    return 0;
}

int SceneModelLeaf::Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                         UScene* owner)
{
    gModelLeafKeywords.Install(stream);
    if (stream.ReadKeyword() != skModelLeaf) return -1;
    // The inner block may come several times, and each one first drops what the one before it
    // loaded, so the last one counts. An empty MODEL_LEAF block is accepted and leaves the leaf
    // without a mesh.
    for (;;) {
        gModelLeafKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == skEndOfModelLeaf) return 0;
        if (keyword != skDummyModelLeaf) return -1;
        stream.UnreadToken();
        if (LoadLeafBlock(stream, materials, dummyMaterials, owner) != 0) return -1;
    }
}

CMemoryStats& SceneModelLeaf::ReportMemory(CMemoryStats& stats) const
{
    SceneDummyModelLeaf::ReportMemory(stats);
    stats.Add(0, "SceneModelLeaf");
    return stats;
}

// Builds a recoloured variant rather than changing the material, so other leaves with the old id
// keep their colour.
void SceneModelLeaf::SetMixColor(float r, float g, float b, float a)
{
    CMaterialManager* full = FullManager(GetMaterialManager());
    if (!full || GetMaterial() < 0) return;
    const int mixColor = full->GetProgramManager() ? full->GetProgramManager()->GetEffectId("mixColor") : -1;
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    full->GetColor(GetMaterial(), colour);
    // The comparison is exact, so calling again with the same four values builds no new
    // description.
    const bool same = colour[0] == r && colour[1] == g && colour[2] == b && colour[3] == a;
    if (full->IsValidMaterial(GetMaterial()) && same && full->HasEffect(GetMaterial(), mixColor, false)) return;
    CMaterialDesc desc(full->GetTextureManager(), full->GetProgramManager());
    if (!full->GetMaterialDesc(desc, GetMaterial())) return;
    desc.colour = {r, g, b, a};
    if (mixColor >= 0) desc.AddEffect(mixColor, false);
    const int variant = full->AddMaterial(desc);
    // SetMaterial does nothing when the manager answers with the current id.
    if (variant >= 0) SetMaterial(variant, false);
}

// Unlike SetMixColor this works on the material id itself: no variant is made and the leaf keeps
// its id.
int SceneModelLeaf::SetEffectsEnabled(const std::vector<std::pair<int, bool>>& effects)
{
    CMaterialManager* full = FullManager(GetMaterialManager());
    if (GetMaterial() == -1 || !full) return -1;
    return full->SetEffectsEnabled(GetMaterial(), effects) ? 0 : -1;
}

int SceneModelLeaf::SetAllEffectsEnabled(bool on)
{
    CMaterialManager* full = FullManager(GetMaterialManager());
    if (GetMaterial() == -1 || !full) return -1;
    return full->SetAllEffectsEnabled(GetMaterial(), on) ? 0 : -1;
}

void SceneModelLeaf::UpdateSkinning(float time)
{
    // Mesh type 1 is what permits the cast to MeshAnim; leaves with other meshes, or none, are
    // left alone.
    if (GetMesh() && GetMesh()->GetMeshType() == 1) static_cast<MeshAnim*>(GetMesh())->UpdateLink(time);
}

}  // namespace jrx
