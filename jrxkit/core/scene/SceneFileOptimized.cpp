// The optimized meshes side file ".optm" (binary when the SCENE is):
//
//   OPTIMIZED_MESHES_ARRAY
//     OPTIMIZED_MESH | OCT_OPTIMIZED_MESH
//       MAT_ID_REF position            in the material list, -1 material 0
//       MESH <MESH block>
//     END_OF_OPTIMIZED_MESH
//   END_OF_OPTIMIZED_MESHES_ARRAY
#include <memory>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneFileKeywords.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

// The texts stand in the order of EOptimizedKeyword, whose values start at 1: "MAT_ID_REF" is the
// fifth text and omMatIdRef is 5. A new keyword needs the same place in both.
SKeywordTable<7> gOptimizedKeywords({"OPTIMIZED_MESHES_ARRAY", "END_OF_OPTIMIZED_MESHES_ARRAY", "OPTIMIZED_MESH",
                                     "END_OF_OPTIMIZED_MESH", "MAT_ID_REF", "MESH", "OCT_OPTIMIZED_MESH"});

// Appends to the two record lists and builds the material groups only once the closing keyword is
// met. On -1 the records read before the bad one stay in their lists.
int UScene::ReadOptimizedMeshes(CLoadStream& stream, const std::vector<int>& materials)
{
    gOptimizedKeywords.Install(stream);
    if (stream.ReadKeyword() != omArray) return -1;
    for (;;) {
        gOptimizedKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == omEndOfArray) {
            FinishOptimizedMeshes();
            return 0;
        }
        if (keyword != omMesh && keyword != omOctMesh) return -1;
        SOptimizedMesh record;
        record.flags = SOptimizedMesh::kFresh;
        record.renderLayer = 0;
        const int result = ReadOptimizedRecord(stream, materials, record);
        if (result == 0) {
            (keyword == omOctMesh ? octreeMeshes : optimizedMeshes).push_back(std::move(record));
            continue;
        }
        // A failed record reaches no list, so its mesh and its material reference are given back
        // here. Id -1 means that no MAT_ID_REF was taken.
        delete record.mesh;
        if (record.materialId != -1)
            if (CMaterialManager* manager = GetSceneServices().materials)
                manager->ReleaseMaterial(record.materialId, false);
        return -1;
    }
}

// Accepts the items in any order, and a later one replaces an earlier one of its sort. On -1 the
// record keeps what it has got so far, and the caller frees it.
int UScene::ReadOptimizedRecord(CLoadStream& stream, const std::vector<int>& materials, SOptimizedMesh& record)
{
    for (;;) {
        gOptimizedKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == omEndOfMesh) return 0;
        if (keyword == omMatIdRef) {
            bool failed = false;
            const int position = stream.ReadInt(&failed);
            // With three materials in the list, positions -1 to 2 pass and 3 fails the read.
            // Position 1 picks materials[1], while -1 picks material 0 without a look into the
            // list.
            if (failed || position < -1 || position >= int(materials.size())) return -1;
            SetRecordMaterialIfChanged(record, position == -1 ? 0 : materials[size_t(position)]);
        } else if (keyword == omMeshBody) {
            // The new mesh is held apart until it has been read in full, so a failed read frees it
            // and leaves the record's mesh alone.
            auto mesh = std::make_unique<MeshBase>();
            if (mesh->Read(stream) != 0) return -1;
            delete record.mesh;
            record.mesh = mesh.release();
            record.box.Set(record.mesh->GetBoxMin(), record.mesh->GetBoxMax());
        } else {
            return -1;
        }
    }
}

// Rebuilds the groups from nothing: materialGroups[id] lists the indices into optimizedMeshes that
// use material id. Records 0 and 2 with material 5 give group 5 the entries 0 and 2, so reordering
// optimizedMeshes makes the groups stale. Octree records get no group.
void UScene::FinishOptimizedMeshes()
{
    const CMaterialManager* manager = GetSceneServices().materials;
    materialGroups.assign(size_t(manager ? manager->GetCapacity() : 0), {});
    for (size_t i = 0; i < optimizedMeshes.size(); ++i) {
        SOptimizedMesh& record = optimizedMeshes[i];
        if (record.materialId == -1) continue;
        ResizeDrawLists(record);
        record.flags &= ~SOptimizedMesh::kFresh;
        // The manager's capacity is only the starting size, 0 without a manager. An id of 7 with
        // four groups grows the table to eight.
        if (record.materialId >= int(materialGroups.size())) materialGroups.resize(size_t(record.materialId) + 1);
        materialGroups[size_t(record.materialId)].push_back(int(i));
    }
}

// The counter walks `positions` in the order in which WriteMaterialList appended the record ids:
// after the subtree's nodes, plain records first, then octree ones, with the same OwnedBySubtree
// test. Both loops must change together. A counter of 4 on entry and three records use positions 4
// to 6 and leave 7.
int UScene::WriteOptimizedMeshes(CSaveStream& stream, const std::vector<int>& positions, int& counter,
                                 SceneNode* subtree)
{
    gOptimizedKeywords.Install(stream);
    stream.WriteKeywordLine(omArray);
    stream.IndentIn();
    for (const std::vector<SOptimizedMesh>* records : {&optimizedMeshes, &octreeMeshes}) {
        const int opener = records == &optimizedMeshes ? omMesh : omOctMesh;
        for (const SOptimizedMesh& record : *records) {
            if (!OwnedBySubtree(record, subtree)) continue;
            if (counter < 0 || counter >= int(positions.size())) return -1;
            stream.WriteKeywordLine(opener);
            stream.IndentIn();
            stream.WriteKeywordIntLine(omMatIdRef, positions[size_t(counter++)]);
            // A record without a mesh still writes its block and uses up a position, which keeps
            // the later records in step.
            if (record.mesh) {
                stream.WriteKeywordLine(omMeshBody);
                record.mesh->Write(stream);
                gOptimizedKeywords.Install(stream);
            }
            stream.IndentOut();
            stream.WriteKeywordLine(omEndOfMesh);
        }
    }
    stream.IndentOut();
    stream.WriteKeywordLine(omEndOfArray);
    return 0;
}

}  // namespace jrx
