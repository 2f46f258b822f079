/*
 * Draws parts of a mesh's index block, either whole primitive groups or the index ranges of one
 * draw list. DrawMeshRanges prepares the mesh, binds its arrays and index buffer, passes byte
 * offsets to the vertex array manager and then undoes the bindings. Ranges are checked against a
 * format taken from the mesh's first group, so one index type and one block size hold for a whole
 * list.
 */
#include "jrxkit/core/scene/OptimizedMesh.h"

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"

namespace jrx {

namespace {

// Ranges answers a reference, so its empty result has to be an object that outlives the call.
const std::vector<SDrawRange> kNoRanges;

GLenum ModeOfGroupType(int type)
{
    switch (type) {
    case gtList: return GL_TRIANGLES;
    case gtStrip: return GL_TRIANGLE_STRIP;
    case gtFan: return GL_TRIANGLE_FAN;
    case gtQuads: return GL_QUADS;
    default: return 0;
    }
}

// Each listed group whole, at its place in the index block (groups follow
// one another at their own index sizes).
void DrawGroups(const MeshBase& mesh, const std::vector<int>& groups, CVertexArrayManager& arrays)
{
    const int id = mesh.GetIndexMemId();
    for (const int wanted : groups) {
        if (wanted < 0 || wanted >= mesh.GetGroupCount()) continue;
        int offset = 0;
        // The offset is in bytes, summed at each group's own index size: after 300 two-byte and
        // 100 four-byte indices the third group starts at 600 + 400 = 1000.
        for (int g = 0; g < wanted; ++g) offset += mesh.GetGroup(g).indexCount * mesh.GetGroup(g).indexSize;
        const SPrimitiveGroup& group = mesh.GetGroup(wanted);
        const GLenum mode = ModeOfGroupType(group.type);
        if (mode != 0 && group.indexCount > 0)
            arrays.DrawElementsBound(mode, group.indexCount, group.indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     id, offset);
    }
}

void DrawListRanges(const MeshBase& mesh, const std::vector<SDrawRange>& ranges, CVertexArrayManager& arrays)
{
    const SRangeFormat format = RangeFormatOf(mesh);
    if (format.mode == 0) return;
    for (const SDrawRange& range : ranges)
        if (RangeInside(range, format))
            arrays.DrawElementsBound(format.mode, range.count, format.indexType, mesh.GetIndexMemId(),
                                     range.first * format.indexSize);
}

}  // namespace

bool RangeInside(const SDrawRange& range, const SRangeFormat& format)
{
    // The sum is made in 64 bits because two large ints could overflow. With 100 indices, first 90
    // and count 10 fits, first 91 does not.
    return range.first >= 0 && range.count > 0 && int64_t(range.first) + range.count <= format.indexCount;
}
const std::vector<SDrawRange>& SOptimizedMesh::Ranges(int listIndex) const
{
    return listIndex >= 0 && listIndex < int(drawLists.size()) ? drawLists[size_t(listIndex)] : kNoRanges;
}

SRangeFormat RangeFormatOf(const MeshBase& mesh)
{
    // Mode 0 makes DrawListRanges return before it draws.
    if (mesh.GetGroupCount() == 0) return {0, GL_UNSIGNED_SHORT, 2, 0};
    const SPrimitiveGroup& first = mesh.GetGroup(0);
    SRangeFormat format{ModeOfGroupType(first.type), GL_UNSIGNED_SHORT, 2, 0};
    if (first.indexSize != 2) format = {format.mode, GL_UNSIGNED_INT, 4, 0};
    int64_t bytes = 0;
    for (int g = 0; g < mesh.GetGroupCount(); ++g)
        bytes += int64_t(mesh.GetGroup(g).indexCount) * mesh.GetGroup(g).indexSize;
    // The whole block is measured in indices of the first group's size: 1000 bytes count as 500
    // two-byte indices, even if a later group uses four-byte ones.
    format.indexCount = bytes / format.indexSize;
    return format;
}

void EnsureMeshUploaded(MeshBase& mesh)
{
    if (mesh.GetVertexMemId() == -1 || mesh.GetIndexMemId() == -1 ||
        (mesh.GetGenericData() && mesh.GetGenericMemId() == -1))
        mesh.Upload();
}

void DrawMeshRanges(const SOptimizedMesh& record, int listIndex, int mask, const int32_t (&unitSets)[16],
                    const std::vector<int>* groups, AttributeBindingList& bindings)
{
    MeshBase* mesh = record.mesh;
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (!mesh || !arrays || mesh->GetVertexCount() == 0) return;
    // Comes before the upload check, so that the check sees the mesh with its tangents.
    mesh->AddTangentsOnDemand(bindings);
    EnsureMeshUploaded(*mesh);
    std::vector<int> enabledUnits, enabledLocations;
    mesh->BindMaterialArrays(mask, unitSets, enabledUnits);
    mesh->BindGenericRequests(bindings, enabledLocations);
    // 0 means the index buffer was bound. The vertex arrays are released below in either case.
    if (arrays->BindIndexBuffer(mesh->GetIndexMemId()) == 0) {
        if (groups)
            DrawGroups(*mesh, *groups, *arrays);
        else
            DrawListRanges(*mesh, record.Ranges(listIndex), *arrays);
        arrays->UnbindIndexBuffer(mesh->GetIndexMemId());
    }
    mesh->UnbindMaterialArrays(mask, enabledUnits, enabledLocations);
    // With a buffer still bound, OpenGL would read later client array pointers as offsets into it.
    if (arrays->GetMode() == 1) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

}  // namespace jrx
