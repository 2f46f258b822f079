// Four lines of scene statistics for developers: face counts of the plain
// and the optimized geometry, what the last culling let through, mesh
// counts and texture memory.
#include "jrxkit/core/scene/SceneStatistics.h"

#include <cstdio>
#include <string>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/CollisionTree.h"

namespace jrx {

namespace {

// The templates fix the lines' initial widths.
constexpr const char* kTemplates[4] = {
    "Faces - not_opt: xxxxxxx, opt: xxxxxxx",
    "FacesSeen: not_opt: xxxxxxx, opt_solid(faces/batch/mats): (xxxxxxx, xxxx, xxxx), opt_transp(faces/batch): "
    "(xxxx, xxxx), oct(faces): xxxxxx",
    "Meshes: xxxx, MeshesSeen: xxxx",
    "texs (resident of registered) count: xxxx of xxxx, size: xxxxxxxxxx of xxxxxxxxxx",
};

// Each byte becomes one UTF-16 unit. The cast through unsigned char stops sign extension where
// char is signed: byte 0xE9 becomes 0x00E9, not 0xFFE9.
std::u16string Widen(const char* text)
{
    std::u16string wide;
    for (const char* p = text; *p; ++p) wide.push_back(char16_t(static_cast<unsigned char>(*p)));
    return wide;
}

struct SLeafCounts {
    int faces = 0;       // leaves with a mesh, FLAGS 0x20 clear
    int facesSeen = 0;   // of those visible in pass 0 and drawn as leaves
    int meshes = 0;      // leaves with FLAGS 0x20 clear
    int meshesSeen = 0;  // of those with a mesh, visible in pass 0
};

// Adds the counts of the node and its whole subtree to `counts`, which the caller starts at zero.
// For a visible merged leaf of 100 triangles without kLightMap, while merged leaves are drawn as
// groups, faces grows by 100 and meshesSeen by 1, but facesSeen stays as it was.
void CountLeaves(const SceneNode& node, bool mergedDrawnAsGroups, SLeafCounts& counts)
{
    if ((node.GetKind() & SceneNode::kMeshLeaf) && !(node.GetFlags() & SceneNode::kTransparentSelect)) {
        // Counted before the mesh is looked at, so a leaf without a mesh still adds to meshes,
        // though not to meshesSeen.
        ++counts.meshes;
        const MeshBase* mesh = static_cast<const SceneDummyModelLeaf&>(node).GetMesh();
        const bool seen = (node.GetVisiblePassMask() & 1) != 0;
        if (mesh) {
            const int faces = mesh->GetTriangleCount();
            counts.faces += faces;
            if (seen) ++counts.meshesSeen;
            const bool drawnAsLeaf =
                !node.IsMerged() || !mergedDrawnAsGroups || (node.GetFlags() & SceneNode::kLightMap);
            if (seen && drawnAsLeaf) counts.facesSeen += faces;
        }
    }
    // Outside the test above, so children are counted even below a node that is itself passed
    // over.
    for (int i = 0; i < node.GetChildCount(); ++i) CountLeaves(*node.GetChild(i), mergedDrawnAsGroups, counts);
}

}  // namespace

// Chosen anew on each call, with the scene's own overlay first; the result may be null.
ITextOverlay* UScene::Overlay() const { return textOverlay ? textOverlay : MainWindowTextOverlay(); }

// Adds the four lines on the first call that finds an overlay. An id of -1 in the first slot means
// "not added yet", so a call without an overlay leaves the adding to a later one. ShowLine is
// called only when the wanted state differs from the stored one.
void UScene::SetStatisticsVisible(bool show)
{
    ITextOverlay* overlay = Overlay();
    if (statisticsLines[0] == -1 && overlay)
        for (int i = 0; i < 4; ++i) statisticsLines[i] = overlay->AddLine(Widen(kTemplates[i]).c_str());
    if (statisticsLines[0] != -1 && overlay && show != (statisticsVisible != 0))
        for (const int line : statisticsLines) overlay->ShowLine(line, show);
    statisticsVisible = show ? 1 : 0;
}

void UScene::RemoveStatisticsLines()
{
    ITextOverlay* overlay = Overlay();
    if (statisticsLines[0] == -1 || !overlay) return;
    for (int& line : statisticsLines) {
        overlay->RemoveLine(line);
        // Back to "not added yet", so SetStatisticsVisible can add the lines again.
        line = -1;
    }
}

// Collects all numbers first and then replaces the text of the four lines. It walks the whole node
// tree and the draw lists, so it leaves before any counting when the lines are missing or hidden.
void UScene::UpdateStatistics()
{
    ITextOverlay* overlay = Overlay();
    if (statisticsLines[0] == -1 || !statisticsVisible || !overlay) return;
    SLeafCounts leaves;
    CountLeaves(*root, HasMaterialGroups(), leaves);

    // Each collision tree counts the optimized faces its own way: an octree
    // those of its batches, a BSP tree every face of the octree records.
    int optimizedFaces = 0;
    for (const SceneNode* node : collisionNodes)
        if (const Tree* tree = node->GetCollisionTree()) optimizedFaces += tree->CountBatchTriangles(octreeMeshes);

    int solidFaces = 0, batches = 0, lists = 0;
    for (const int group : orderedGroups) {
        // Group numbers outside materialGroups are skipped, since they index the vector next.
        if (group < 0 || group >= int(materialGroups.size())) continue;
        for (const int index : materialGroups[size_t(group)])
            for (const std::vector<SDrawRange>& ranges : optimizedMeshes[size_t(index)].drawLists) {
                if (ranges.empty()) continue;
                // One per non-empty draw list, shown as "mats"; each range in the list counts as
                // one batch.
                ++lists;
                batches += int(ranges.size());
                // Three elements make a face, so a range with count 36 adds 12.
                for (const SDrawRange& range : ranges) solidFaces += range.count / 3;
            }
    }
    int octreeFaces = 0;
    for (const SOptimizedMesh& record : octreeMeshes) {
        // Records without ranges or without a mesh add nothing; the mesh is dereferenced below.
        if (!(record.flags & SOptimizedMesh::kHasRanges) || !record.mesh) continue;
        for (const int group : record.visibleGroups)
            if (group >= 0 && group < record.mesh->GetGroupCount())
                octreeFaces += GetGroupTriangleCount(record.mesh->GetGroup(group));
    }
    // The zeros are what is shown when there is no material manager or it has no texture manager.
    int texResident = 0, texRegistered = 0, texResidentSize = 0, texRegisteredSize = 0;
    const CMaterialManager* materials = GetSceneServices().materials;
    if (const CTextureManager* textures = materials ? materials->GetTextureManager() : nullptr)
        textures->GetStatistics(texResident, texRegistered, texResidentSize, texRegisteredSize);

    char lines[4][256];
    std::snprintf(lines[0], sizeof lines[0], "Faces - not_opt: %d, opt: %d", leaves.faces, optimizedFaces);
    std::snprintf(lines[1], sizeof lines[1],
                  "FacesSeen: not_opt: %d, opt_solid(faces/batch/mats): (%d, %d, %d), opt_transp(faces/batch): (%d, "
                  "%d), oct(faces): %d",
                  leaves.facesSeen, solidFaces, batches, lists, 0, 0, octreeFaces);
    std::snprintf(lines[2], sizeof lines[2], "Meshes: %d, MeshesSeen: %d", leaves.meshes, leaves.meshesSeen);
    std::snprintf(lines[3], sizeof lines[3], "texs (resident of registered) count: %d of %d, size: %d of %d",
                  texResident, texRegistered, texResidentSize, texRegisteredSize);
    // Line i here must match template i, because the ids were stored in the order of kTemplates.
    for (int i = 0; i < 4; ++i) overlay->SetLineText(statisticsLines[i], Widen(lines[i]).c_str());
}

}  // namespace jrx
