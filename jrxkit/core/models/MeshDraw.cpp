// The GPU blocks of a mesh and its drawing with the arrays, texture units and
// generic attributes a material asks for, plus the debug overlays.
#include <algorithm>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {

namespace {

// Scale of the debug lines in model units: a unit normal draws 13 units long, and a vector of
// length 0.5 draws 6.5.
constexpr float kVectorLength = 13.0f;

// Array-mask bit and component of each texture-coordinate set.
struct STexSet {
    int maskBit;
    int component;
};
// Indexed by set number, the same number the entries of texUnitSets hold. The mask bits jump from
// 0x2 to 0x10 because 0x4 and 0x8 select normals and colours.
constexpr STexSet kTexSets[4] = {{0x2, vcTexSet0}, {0x10, vcTexSet1}, {0x20, vcTexSet2}, {0x40, vcTexSet3}};

// The default case serves gtQuads. The draw loops test Drawable first, so a type outside the four
// known ones does not reach it.
GLenum PrimitiveMode(int type)
{
    switch (type) {
    case gtList: return GL_TRIANGLES;
    case gtStrip: return GL_TRIANGLE_STRIP;
    case gtFan: return GL_TRIANGLE_FAN;
    default: return GL_QUADS;
    }
}

// The range test relies on the four type values being consecutive. It looks at the group's own
// indexCount, not at a material's clamped count, so a drawable group can still be drawn with a
// count of 0.
bool Drawable(const SPrimitiveGroup& group)
{
    return group.type >= gtList && group.type <= gtQuads && group.indexCount > 0;
}

GLenum IndexType(const SPrimitiveGroup& group) { return group.indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT; }

// Flags 0x2 and 0x80 must both be set before the solid pass can drop out. With 0x82 a mesh without
// colours skips it and one with colours still draws; adding 0x20 (0xA2) skips it for both.
bool SkipsSolidPass(int renderFlags, bool hasColor)
{
    return (renderFlags & 0x2) && (renderFlags & 0x80) && (!hasColor || (renderFlags & 0x20));
}

// Lighting off, program off and texturing off for an overlay; the
// destructor turns texturing on and lighting back to what it was.
class COverlayState {
public:
    // The lighting state is read in the initializer, before the body disables it. A program
    // switched off here is not bound again by the destructor, so later drawing that needs one must
    // bind it itself.
    explicit COverlayState(bool programOff) : lighting(glIsEnabled(GL_LIGHTING))
    {
        glDisable(GL_LIGHTING);
        if (programOff && glUseProgramObjectARB) glUseProgramObjectARB(0);
        glDisable(GL_TEXTURE_2D);
    }
    ~COverlayState()
    {
        glEnable(GL_TEXTURE_2D);
        if (lighting) glEnable(GL_LIGHTING);
    }
    // A copy would run the destructor a second time and restore the state while the other overlay
    // is still drawing.
    COverlayState(const COverlayState&) = delete;
    COverlayState& operator=(const COverlayState&) = delete;

private:
    const GLboolean lighting;
};

// Emits two vertices, so it must run between glBegin(GL_LINES) and glEnd. The direction must point
// to three readable floats.
void Segment(const SVec3& p, const float* direction)
{
    glVertex3f(p.x, p.y, p.z);
    glVertex3f(p.x + kVectorLength * direction[0], p.y + kVectorLength * direction[1],
               p.z + kVectorLength * direction[2]);
}

}  // namespace

// Creates the vertex block or refreshes it in place, keeping its id while the data fits. 100
// vertices of 8 floats take 3200 bytes; with no manager or no vertices the current block stays as
// it is.
void MeshBase::UploadVertices()
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    const int bytes = vertexCount * vertexSize * int(sizeof(float));
    if (!arrays || bytes <= 0) return;
    // Vertices appended since the last upload do not fit the old block.
    const CVertexArrayManager::SMemRec* block = arrays->GetBlock(vertexMemId);
    // Freeing sets the id to -1, which makes the next test allocate a larger block instead of
    // updating.
    if (block && block->size < bytes) FreeVertexMem();
    if (vertexMemId == -1)
        vertexMemId = arrays->AllocVertexMem(bytes, vertices.data(), CVertexArrayManager::kStaticDraw);
    else
        arrays->UpdateMem(vertexMemId, bytes, vertices.data());
}

void MeshBase::UploadGenericAttribs()
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    // Takes the smaller of what the array holds and what the vertices need, so the upload cannot
    // read past genericData. With 10 vertices, a stride of 4 and only 36 floats stored, 144 bytes
    // go up rather than 160.
    const int bytes = int(std::min(genericData.size(), size_t(vertexCount) * size_t(genericStride)) * sizeof(float));
    if (!arrays || bytes <= 0) return;
    const CVertexArrayManager::SMemRec* block = arrays->GetBlock(genericMemId);
    if (block && block->size < bytes) FreeGenericMem();
    if (genericMemId == -1)
        genericMemId = arrays->AllocVertexMem(bytes, genericData.data(), CVertexArrayManager::kStaticDraw);
    else
        arrays->UpdateMem(genericMemId, bytes, genericData.data());
}

// Vertices and generic attributes are sent again on each call, but indices only while no index
// block exists. After a change to the groups, the index block must be freed first or the old
// indices keep drawing.
void MeshBase::Upload()
{
    UploadVertices();
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (arrays && indexMemId == -1) {
        // Each group's indices follow the previous groups' at its own size,
        // so the offsets stay inside the block even if sizes were mixed.
        int total = 0;
        for (int g = 0; g < groupCount; ++g) total += groups[size_t(g)].indexCount * groups[size_t(g)].indexSize;
        if (total > 0) UploadIndices(*arrays, total);
    }
    UploadGenericAttribs();
}

// Expects indexMemId to be -1 and total to be the byte sum over the groups. In mode 1 the block is
// reserved empty and filled group by group; in other modes one gathered array is handed over
// whole.
void MeshBase::UploadIndices(CVertexArrayManager& arrays, int total)
{
    // Index blocks outside buffer objects draw from the one array of their
    // last upload, so the groups are gathered into one that lives with the mesh.
    if (arrays.GetMode() != 1) {
        extrasHeld = true;
        indexMirror.clear();
        for (int g = 0; g < groupCount; ++g) {
            const SPrimitiveGroup& group = groups[size_t(g)];
            const auto* bytes = static_cast<const uint8_t*>(group.IndexData());
            if (bytes) indexMirror.insert(indexMirror.end(), bytes, bytes + group.indexCount * group.indexSize);
        }
        indexMirror.resize(size_t(total));
        indexMemId = arrays.AllocIndexMem(total, indexMirror.data(), CVertexArrayManager::kStaticDraw);
        return;
    }
    indexMemId = arrays.AllocIndexMem(total, nullptr, CVertexArrayManager::kStaticDraw);
    int offset = 0;
    // If the allocation failed, the id is still -1 and nothing is copied.
    for (int g = 0; g < groupCount && indexMemId != -1; ++g) {
        const SPrimitiveGroup& group = groups[size_t(g)];
        const int bytes = group.indexCount * group.indexSize;
        if (bytes > 0 && group.IndexData()) arrays.PartialUpdateMem(indexMemId, offset, bytes, group.IndexData());
        // The offset moves on even for a group without data, because the draw loops compute
        // offsets from counts and sizes alone. After a first group of 6 two-byte indices, the
        // second starts at byte 12.
        offset += bytes;
    }
}

// The id is cleared even when the manager no longer exists, so a second call does nothing and the
// next upload allocates afresh.
void MeshBase::FreeVertexMem()
{
    if (vertexMemId != -1)
        if (CVertexArrayManager* arrays = GetMeshServices().vertexArrays) arrays->FreeMem(vertexMemId);
    vertexMemId = -1;
}

void MeshBase::FreeIndexMem()
{
    if (indexMemId != -1)
        if (CVertexArrayManager* arrays = GetMeshServices().vertexArrays) arrays->FreeMem(indexMemId);
    indexMemId = -1;
}

void MeshBase::FreeGenericMem()
{
    if (genericMemId != -1)
        if (CVertexArrayManager* arrays = GetMeshServices().vertexArrays) arrays->FreeMem(genericMemId);
    genericMemId = -1;
}

// The blocks are freed first because Upload would otherwise keep an index block whose id is still
// set. New ones are made at once, not at the next draw.
void MeshBase::ReleaseBuffers()
{
    FreeAllMem();
    Upload();
}

// The per-group counts travel through the material manager as an integer, the form Draw casts back
// to a pointer. The array needs groupCount entries and must outlive the call; null means whole
// groups.
void MeshBase::Render(CBasicMaterialManager& materials, int renderFlags, int materialId, const int32_t* groupCounts,
                      intptr_t)
{
    materials.DrawWithMaterial(*this, renderFlags, materialId, reinterpret_cast<intptr_t>(groupCounts));
}

// Tangents are computed only when the program manager has a tangent parameter, the mesh lacks it
// and a request names it. Meshes whose materials never ask for tangents avoid the cost.
void MeshBase::AddTangentsOnDemand(const AttributeBindingList& requests)
{
    const CProgramManager* programs = GetMeshServices().programs;
    const int tangent = programs ? programs->GetTangentParameter() : -1;
    if (tangent == -1 || HasGenericAttrib(tangent)) return;
    for (const SAttributeBinding& request : requests)
        if (request.parameterIndex == tangent) {
            ComputeTangents(tangent, vcTexSet0);
            return;
        }
}

void MeshBase::Draw(int renderFlags, bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
                    AttributeBindingList& requests, intptr_t extra)
{
    if (vertexCount == 0 || !GetMeshServices().vertexArrays) return;
    // Runs before the upload test so that attributes added here are considered by it.
    AddTangentsOnDemand(requests);
    // One missing block triggers the whole upload. The generic block counts only when there is
    // generic data; otherwise a mesh without it would upload on every draw.
    if (vertexMemId == -1 || indexMemId == -1 || (!genericData.empty() && genericMemId == -1)) Upload();
    SDrawPasses passes;
    passes.materialCounts = reinterpret_cast<const int32_t*>(extra);
    DrawPasses(renderFlags, useArrays, arrayMask, texUnitSets, requests, passes);
}

// The solid pass, wireframe and debug vectors share the bone matrix. The matrix is popped before
// the box overlay, which is therefore drawn without the bone's transform.
void MeshBase::DrawPasses(int renderFlags, bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
                          const AttributeBindingList& requests, const SDrawPasses& passes)
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (passes.rigidBone) {
        glPushMatrix();
        glMultMatrixf(passes.rigidBone);
    }
    if (!SkipsSolidPass(renderFlags, components[vcColor] != 0))
        DrawSolid(useArrays, arrayMask, texUnitSets, requests, passes);
    if (renderFlags & 0x1) {
        // The inner scope ends the overlay before the later passes, so they start with texturing
        // and lighting restored.
        COverlayState overlay(passes.programOff);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Null counts outline the groups whole, even where the material counts shortened the solid
        // pass.
        DrawGroupsPositions(nullptr);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    if ((renderFlags & 0x8) && components[vcNormal] != 0) DrawDebugVectors();
    if (passes.rigidBone) glPopMatrix();
    if (renderFlags & 0x100) DrawBoxOverlay(passes.programOff);
    // With a buffer still bound, array pointers set by later code would be taken as offsets into
    // it instead of memory addresses.
    if (arrays->GetMode() == 1) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

// Draws with positions alone, for passes that need no material data. Null counts mean whole
// groups; otherwise counts needs one entry per group.
void MeshBase::DrawGroupsPositions(const int32_t* counts) const
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    arrays->BindVertexBuffer(vertexMemId);
    arrays->SetArrayPointer(GL_VERTEX_ARRAY, components[vcPosition], GL_FLOAT, vertexSize * 4, vertexMemId, 0, -1);
    int offset = 0;
    for (int g = 0; g < groupCount; ++g) {
        const SPrimitiveGroup& group = groups[size_t(g)];
        // A count beyond the group would draw indices of the next groups.
        const int count = counts ? std::clamp(counts[g], 0, group.indexCount) : group.indexCount;
        if (Drawable(group))
            arrays->DrawElements(PrimitiveMode(group.type), count, IndexType(group), indexMemId, offset);
        // Advances for skipped groups too, since their indices still occupy room in the block.
        offset += group.indexCount * group.indexSize;
    }
}

// Without arrays the mesh is drawn flat black from positions and untexturedCounts, with the
// current program left bound. With arrays it binds what the material asks for, draws by
// materialCounts and undoes the bindings.
void MeshBase::DrawSolid(bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
                         const AttributeBindingList& requests, const SDrawPasses& passes)
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (!useArrays) {
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        COverlayState untextured(false);
        DrawGroupsPositions(passes.untexturedCounts);
        return;
    }
    std::vector<int> enabledUnits, enabledLocations;
    BindMaterialArrays(arrayMask, texUnitSets, enabledUnits);
    BindGenericRequests(requests, enabledLocations);
    arrays->BindIndexBuffer(indexMemId);
    int offset = 0;
    for (int g = 0; g < groupCount; ++g) {
        const SPrimitiveGroup& group = groups[size_t(g)];
        // A count beyond the group would draw indices of the next groups.
        const int32_t* counts = passes.materialCounts;
        // In a group of 24 indices a count of 30 becomes 24 and a count of -1 becomes 0.
        const int count = counts ? std::clamp(counts[g], 0, group.indexCount) : group.indexCount;
        if (Drawable(group) && indexMemId != -1)
            arrays->DrawElementsBound(PrimitiveMode(group.type), count, IndexType(group), indexMemId, offset);
        offset += group.indexCount * group.indexSize;
    }
    arrays->UnbindIndexBuffer(indexMemId);
    // Needs the same mask and the lists filled by the two bind calls, so that what they enabled is
    // what gets disabled.
    UnbindMaterialArrays(arrayMask, enabledUnits, enabledLocations);
}

// Repeats the mask and component tests of BindMaterialArrays; a condition changed in one must
// change in the other, or an array stays enabled for the next draw.
void MeshBase::UnbindMaterialArrays(int arrayMask, const std::vector<int>& enabledUnits,
                                    const std::vector<int>& enabledLocations) const
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    for (int location : enabledLocations) arrays->DisableAttribArray(location);
    if ((arrayMask & 0x4) && components[vcNormal]) arrays->DisableArray(GL_NORMAL_ARRAY, -1);
    if ((arrayMask & 0x8) && components[vcColor]) arrays->DisableArray(GL_COLOR_ARRAY, -1);
    for (int unit : enabledUnits) arrays->DisableArray(GL_TEXTURE_COORD_ARRAY, unit);
}

void MeshBase::BindMaterialArrays(int arrayMask, const int32_t (&texUnitSets)[16], std::vector<int>& enabledUnits)
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    const int stride = vertexSize * 4;
    arrays->BindVertexBuffer(vertexMemId);
    arrays->SetArrayPointer(GL_VERTEX_ARRAY, components[vcPosition], GL_FLOAT, stride, vertexMemId, 0, -1);
    // The size is fixed at 3 because OpenGL normals have three components. ComponentOffset counts
    // floats, hence the factor 4 to bytes.
    if ((arrayMask & 0x4) && components[vcNormal])
        arrays->SetArrayPointer(GL_NORMAL_ARRAY, 3, GL_FLOAT, stride, vertexMemId, ComponentOffset(vcNormal) * 4, -1);
    if ((arrayMask & 0x8) && components[vcColor])
        arrays->SetArrayPointer(GL_COLOR_ARRAY, components[vcColor], GL_FLOAT, stride, vertexMemId,
                                ComponentOffset(vcColor) * 4, -1);
    // Units past the driver's texture-coordinate units have no arrays to set.
    const int units = std::min(16, arrays->GetTexCoordUnits());
    for (int s = 0; s < 4; ++s) {
        const int count = components[kTexSets[s].component];
        if (!(arrayMask & kTexSets[s].maskBit) || count == 0) continue;
        for (int visit = 1; visit <= 16; ++visit) {
            const int unit = visit % 16;  // units 1 to 15, then 0
            // One set can feed several units, but a unit names a single set, so it enters
            // enabledUnits at most once.
            if (texUnitSets[unit] != s || unit >= units) continue;
            arrays->SetArrayPointer(GL_TEXTURE_COORD_ARRAY, count, GL_FLOAT, stride, vertexMemId,
                                    ComponentOffset(kTexSets[s].component) * 4, unit);
            enabledUnits.push_back(unit);
        }
    }
}

// Per-vertex attributes become arrays from the generic block, while state-only ones become one
// constant value for the whole draw. Requests the mesh has no attribute for, or with a negative
// location, are passed over.
void MeshBase::BindGenericRequests(const AttributeBindingList& requests, std::vector<int>& enabledLocations)
{
    if (requests.empty()) return;
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (genericMemId != -1) arrays->BindVertexBuffer(genericMemId);
    for (const SAttributeBinding& request : requests) {
        const SGenericAttrib* attribute = FindGenericAttrib(request.parameterIndex);
        if (!attribute || request.location < 0) continue;
        if (!attribute->stateOnly) {
            if (genericMemId == -1) continue;
            arrays->SetAttribPointer(request.location, attribute->size, GL_FLOAT, genericStride * 4, genericMemId,
                                     attribute->offset * 4);
            // Only array locations are recorded, as a constant value leaves nothing to disable.
            enabledLocations.push_back(request.location);
            continue;
        }
        // Only the attribute's own values are read: a small last attribute
        // has fewer than four floats left behind it.
        float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // State-only offsets store a position p as -p - 2, so position 0 is -2 and position 4 is
        // -6; here -(-6) - 2 gives 4 again.
        const size_t position = size_t(-attribute->offset - 2);
        // Stops at four floats, the attribute's size or the end of stateData, whichever comes
        // first. Components not reached stay 0, the fourth included.
        for (size_t k = 0; k < 4 && k < size_t(attribute->size) && position + k < stateData.size(); ++k)
            value[k] = stateData[position + k];
        if (glVertexAttrib4fvARB) glVertexAttrib4fvARB(GLuint(request.location), value);
    }
}

// Lines are built from the arrays in memory, not the GPU blocks: normals red, tangents green,
// binormals blue. The mesh must have normals, which DrawPasses checks before calling.
void MeshBase::DrawDebugVectors() const
{
    COverlayState overlay(true);
    const int normalOffset = ComponentOffset(vcNormal);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    for (int v = 0; v < vertexCount; ++v) Segment(GetPosition(v), GetVertex(v) + normalOffset);
    glEnd();
    const SGenericAttrib* tangent = nullptr;
    const SGenericAttrib* binormal = nullptr;
    for (const SGenericAttrib& attribute : genericAttribs) {
        // The first attribute of each semantic wins; later ones are not drawn.
        if (attribute.semantic == asTangent && !tangent) tangent = &attribute;
        if (attribute.semantic == asBinormal && !binormal) binormal = &attribute;
    }
    const struct {
        const SGenericAttrib* attribute;
        float r, g, b;
    } vectors[2] = {{tangent, 0.0f, 1.0f, 0.0f}, {binormal, 0.0f, 0.0f, 1.0f}};
    for (const auto& vector : vectors) {
        // State-only attributes have no value per vertex, and one with fewer than three floats
        // would make Segment read into its neighbour.
        if (!vector.attribute || vector.attribute->stateOnly || vector.attribute->size < 3 || genericData.empty())
            continue;
        glColor4f(vector.r, vector.g, vector.b, 1.0f);
        glBegin(GL_LINES);
        for (int v = 0; v < vertexCount; ++v)
            Segment(GetPosition(v), genericData.data() + vector.attribute->offset + size_t(v) * size_t(genericStride));
        glEnd();
    }
    // Current colour outlives this call, so it is set to white to keep the last line colour from
    // tinting later drawing.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void MeshBase::DrawBoxOverlay(bool programOff) const
{
    COverlayState overlay(programOff);
    static const float kOrange[3] = {1.0f, 0.5f, 0.0f};
    SAABox3 box;
    box.Set(boxMin, boxMax);
    box.Draw(kOrange, true);
}

}  // namespace jrx
