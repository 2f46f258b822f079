// Reads arbitrary bytes as a BSPTREE block, as text when the first byte is
// even and as a binary stream otherwise. A tree that loads answers point,
// ray and segment queries at points spread over its bound box, capsule, box
// and sphere contacts against the polyhedra it carries and then against the
// polyhedra it builds, and collects its surfaces for a pass; it is cloned and written back at both details, and
// the text is read once more.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

void Query(const jrx::BSPTree& tree)
{
    const jrx::SAABox3 box = tree.GetBoundBox();
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    jrx::SVec3 corners[2];
    for (int k = 0; k < 3; ++k) {
        corners[0].SetComponent(k, lo[k] - 1.0f);
        corners[1].SetComponent(k, hi[k] + 1.0f);
    }
    jrx::SVec3 hit{}, normal{};
    int material = 0;
    const std::vector<int> ignored = {0, 1, 2};
    tree.FindCell(corners[0], nullptr);
    tree.FindCell((corners[0] + corners[1]) * 0.5f, nullptr);
    tree.RayCast(corners[0], corners[1], hit, normal, material, nullptr);
    tree.RayCastFiltered(corners[1], corners[0], hit, normal, material, nullptr, ignored, true);
    tree.SegmentHitsMaterial(corners[0], corners[1], 1, nullptr, true);
    jrx::BSPTree::CountTriangles(*tree.GetRoot());

    const jrx::SVec3 mid = (corners[0] + corners[1]) * 0.5f;
    const jrx::SVec3 half = (corners[1] - corners[0]) * 0.25f;
    std::vector<jrx::SBSPContact> contacts;
    tree.CapsuleContacts(corners[0], corners[1], half.x, contacts, 16);
    jrx::SMat4_4 axes(1.0f);
    axes.RotateDeg(30.0f, {1.0f, 2.0f, 3.0f});
    tree.BoxContacts(mid, half, axes, contacts, 32);
    std::vector<jrx::SBSPSphereContact> sphereContacts;
    tree.SphereContacts(mid, half.y + half.z, sphereContacts);
}

void OwnSurfaces(jrx::BSPNode& node, jrx::SceneNode* owner)
{
    for (jrx::SBSPSurface& surface : node.surfaces) surface.ownerNode = owner;
    for (int side = 0; side < 2; ++side)
        if (node.Child(side)) OwnSurfaces(*node.Child(side), owner);
}

// Every surface drawn for one owner, from an eye at the box's minimum corner
// looking along +x, through a frustum of six planes around the box.
void Collect(jrx::BSPTree& tree)
{
    jrx::SceneNode owner;
    OwnSurfaces(*tree.GetRoot(), &owner);
    const jrx::SAABox3 box = tree.GetBoundBox();
    jrx::SFrustum frustum;
    std::memset(&frustum, 0, sizeof(frustum));
    frustum.eye = box.min;
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int k = 0; k < 3; ++k) {
        jrx::SVec3 n{0.0f, 0.0f, 0.0f};
        n.SetComponent(k, 1.0f);
        frustum.planes[2 * k] = {n, -lo[k]};
        frustum.planes[2 * k + 1] = {-n, hi[k]};
        frustum.absNormals[2 * k] = frustum.absNormals[2 * k + 1] = n;
    }
    std::vector<jrx::SOptimizedMesh> meshes(4);
    for (jrx::SOptimizedMesh& mesh : meshes) mesh.drawLists.resize(64);
    tree.CollectSurfaces(*tree.GetRoot(), frustum, {0, 1, 5}, 63, meshes);
    OwnSurfaces(*tree.GetRoot(), nullptr);  // the owner goes out of scope
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    jrx::BSPTree tree;
    int result = -1;
    if ((data[0] & 1) == 0) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        if (text.find('\0') != std::string::npos) return 0;
        std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        if (!in) return 0;
        result = tree.Read(*in);
    } else {
        jrx::CBinLoadStream in(data + 1, size - 1);
        result = tree.Read(in);
    }
    if (result != 0) return 0;
    Query(tree);
    Collect(tree);
    tree.BuildPolyhedra();
    Query(tree);
    std::unique_ptr<jrx::Tree> copy(tree.Clone());
    for (const int detail : {1, 2}) {
        jrx::CMemSaveStream out(false);
        tree.Write(out, detail);
        const std::string text(out.GetBuffer() ? out.GetBuffer() : "", size_t(out.GetSize()));
        std::unique_ptr<jrx::CLoadStream> again(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        jrx::BSPTree reread;
        if (again && reread.Read(*again) != 0) __builtin_trap();  // whatever loads must read back
    }
    return 0;
}
