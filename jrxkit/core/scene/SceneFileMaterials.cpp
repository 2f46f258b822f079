// The material list side file ".mat", always text:
//
//   [MATERIAL_LIST <MATERIAL list of the full manager>]
//   [DUMMY_MATERIALS MATERIAL_LIST <MATERIAL list of the dummy manager>]
//   END_OF_ALL_MATERIALS
//
// Nodes and optimized meshes refer to materials by their position in the
// lists written here.
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneFileKeywords.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

SKeywordTable<3> gMaterialListKeywords({"MATERIAL_LIST", "DUMMY_MATERIALS", "END_OF_ALL_MATERIALS"});

namespace {

// Reads one MATERIAL list with `manager` and appends the ids it created
// from `firstNew` on to `table`, one reference each.
int ReadList(CLoadStream& stream, CBasicMaterialManager* manager, size_t firstNew, std::vector<int>& table)
{
    if (!manager || manager->ReadMaterialList(stream) != 0) return -1;
    const std::vector<int32_t>& loaded = manager->GetLoadedList();
    for (size_t i = firstNew; i < loaded.size(); ++i) {
        table.push_back(loaded[i]);
        manager->AddRefMaterial(loaded[i]);
    }
    return 0;
}

}  // namespace

int UScene::ReadMaterialList(CLoadStream& stream, std::vector<int>& materials, std::vector<int>& dummyMaterials)
{
    const SSceneServices services = GetSceneServices();
    for (;;) {
        gMaterialListKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == mlMaterialList) {
            // The full manager's loaded list holds the last read alone.
            if (ReadList(stream, services.materials, 0, materials) != 0) return -1;
        } else if (keyword == mlDummyMaterials) {
            if (stream.ReadKeyword() != mlMaterialList || !services.dummyMaterials) return -1;
            const size_t before = services.dummyMaterials->GetLoadedList().size();
            if (ReadList(stream, services.dummyMaterials, before, dummyMaterials) != 0) return -1;
        } else if (keyword == mlEndOfAllMaterials) {
            return 0;
        } else if (stream.EndOfInput(keyword) || stream.AtEnd()) {
            return -1;
        }
    }
}

int UScene::WriteMaterialList(CSaveStream& stream, std::vector<int>& materials, std::vector<int>& dummyMaterials,
                              SceneNode* subtree)
{
    materials.clear();
    dummyMaterials.clear();
    subtree->CollectMaterialIds(materials, dummyMaterials);
    for (const std::vector<SOptimizedMesh>* records : {&optimizedMeshes, &octreeMeshes})
        for (const SOptimizedMesh& record : *records)
            if (OwnedBySubtree(record, subtree)) materials.push_back(record.materialId);
    const SSceneServices services = GetSceneServices();
    if ((!materials.empty() && !services.materials) || (!dummyMaterials.empty() && !services.dummyMaterials)) return -1;
    gMaterialListKeywords.Install(stream);
    if (!materials.empty()) {
        stream.WriteKeywordLine(mlMaterialList);
        services.materials->WriteMaterialList(stream, materials);
        gMaterialListKeywords.Install(stream);
    }
    if (!dummyMaterials.empty()) {
        stream.WriteKeywordLine(mlDummyMaterials);
        stream.WriteKeywordLine(mlMaterialList);
        services.dummyMaterials->WriteMaterialList(stream, dummyMaterials);
        gMaterialListKeywords.Install(stream);
    }
    stream.WriteKeywordLine(mlEndOfAllMaterials);
    return 0;
}

bool UScene::InSubtree(const SceneNode* node, const SceneNode* subtree)
{
    for (; node; node = node->GetParent())
        if (node == subtree) return true;
    return false;
}

bool UScene::OwnedBySubtree(const SOptimizedMesh& record, const SceneNode* subtree) const
{
    return subtree == root || InSubtree(record.owner, subtree);
}

}  // namespace jrx
