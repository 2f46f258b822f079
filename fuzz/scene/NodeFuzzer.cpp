// Reads arbitrary bytes as a scene-node block (NODE, MODEL_NODE, the leaves
// and their CHILDS; text or, after a "#!BIN" header, binary) with its BSP
// side files served from a memory file system. Input: two bytes (little
// endian) giving the length of the side file "maps/side.bspt", its bytes,
// then the node block, read as the file "maps/scene.nodes". A model file
// "tank.model" is served too, so leaves without meshes find theirs. A node
// that loads is attached to the scene, cloned, queried where its table does
// not still hold stream ids, written back as text (side files cannot be
// written: that save fails) and read again from what was written.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTypes.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "fuzz/scene/SceneFuzzWorld.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

const char* const kModel =
    "MODEL \"tank\"\n"
    "MATERIAL_LIST MATERIAL 0 \"hull\" END_OF_MATERIAL END_OF_MATERIAL_LIST\n"
    "MATERIAL_TABLE MESH 0 USES 0 END_OF_MATERIAL_TABLE\n"
    "BASIC_HELPER \"S_Head\" TYPE 0 PIVOT 1 0 0 0 0 1 0 0 0 0 1 2 0 0 0 1 END_OF_HELPER \"S_Head\"\n"
    "MESH \"hull\" FIXED_VERTEX_ATTRIBS 7 3 0 3 0 0 0 0 VERTS 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1\n"
    "  PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0 END_OF_MESH \"hull\"\n"
    "MESH \"top\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 3 0 0 1 1 0 1 0 1 1\n"
    "  PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0 END_OF_MESH \"top\"\n"
    "END_OF_MODEL\n";

struct SWorld : fuzzscene::SSceneFuzzWorld {
    std::vector<int> table;
    std::vector<int> dummyTable;
};

SWorld* gWorld = nullptr;

void Query(jrx::SceneNode& node)
{
    if (!node.GetTreeConvTable()) {
        const jrx::SAABox3 box = node.GetCollisionTree() ? node.GetCollisionTree()->GetBoundBox() : jrx::SAABox3{};
        const jrx::SVec3 mid = node.GetCollisionTree() && box.IsValid() ? box.Center() : jrx::SVec3{0, 0, 0};
        node.FindCell(mid);
        jrx::SVec3 point{}, normal{};
        int material = -1, word = 1;
        node.SegmentTest(mid - jrx::SVec3{100, 1, 2}, mid + jrx::SVec3{100, 2, 1}, point, normal, material, word);
        std::vector<jrx::SBSPSphereContact> contacts;
        node.CollideSphere(mid, 1.0f, contacts);
    }
    for (int i = 0; i < node.GetChildCount(); ++i) Query(*node.GetChild(i));
}

jrx::SceneNode* Read(jrx::CLoadStream& in, jrx::UScene& scene)
{
    std::unique_ptr<jrx::SceneNode> node(scene.CreateNodeByKeyword(in));
    if (!node || node->Load(in, &gWorld->table, &gWorld->dummyTable, &scene) != 0) return nullptr;
    return scene.GetRoot()->AddChild(node.release(), nullptr, true);
}

void Detach(jrx::UScene& scene, jrx::SceneNode* node) { delete scene.GetRoot()->RemoveChild(node, false); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gWorld = new SWorld;
    gWorld->Serve("tank.model", kModel);
    gWorld->Install();
    for (const float red : {0.25f, 0.5f}) {
        jrx::CMaterialDesc desc(&gWorld->textures, &gWorld->programs);
        desc.colour = {red, 1.0f, 1.0f, 1.0f};
        gWorld->table.push_back(gWorld->materials.AddMaterial(desc));
    }
    gWorld->dummyTable.push_back(gWorld->lists.AddMaterial("plain", ""));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t sideLength = size_t(data[0]) | size_t(data[1]) << 8;
    if (sideLength > size - 2) return 0;
    gWorld->files.files["maps/side.bspt"].assign(data + 2, data + 2 + sideLength);
    gWorld->files.files["maps/scene.nodes"].assign(data + 2 + sideLength, data + size);

    jrx::UScene scene;
    scene.SetName("maps/scene.nodes");
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(&gWorld->files, "maps/scene.nodes"));
    jrx::SceneNode* node = in ? Read(*in, scene) : nullptr;
    in.reset();
    if (!node) return 0;
    Query(*node);
    std::unique_ptr<jrx::SceneNode> copy(node->Clone());

    jrx::SceneNode::NumberForSave(node);
    std::vector<int> materials, dummies;
    node->CollectMaterialIds(materials, dummies);
    std::vector<int> positions(materials.size(), 0), dummyPositions(dummies.size(), 0);
    int counter = 0, dummyCounter = 0;
    jrx::CMemSaveStream out(false);
    const int saved = node->Save(out, &positions, &dummyPositions, &counter, &dummyCounter, false);
    Detach(scene, node);
    if (saved == 0) {
        std::unique_ptr<jrx::CLoadStream> again(jrx::CLoadStream::CreateLoadStream(out.GetBuffer(), out.GetSize()));
        if (jrx::SceneNode* reread = again ? Read(*again, scene) : nullptr) Detach(scene, reread);
    }
    gWorld->meshes.PurgeUnreferenced();
    gWorld->models.PurgeUnused();
    return 0;
}
