/*
 * Keeps a mesh's vertices, index groups and extra vertex attributes in main memory, and frees the
 * uploaded blocks when they no longer fit that data. The usual order is to set the vertex format,
 * allocate vertices and group slots, then fill them; the filling methods raise vertexCount and
 * groupCount, and what lies beyond those counts is spare room. Changing the format, widening the
 * indices, adding a per-vertex attribute or appending a mesh frees uploaded data, while plain
 * filling and snapping leave it alone. Reshape turns a used mesh into a new one and hands the
 * first group's index storage on through spareIndices16, with sparePattern telling which pattern
 * that storage still holds.
 */
#include "jrxkit/core/models/MeshBase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {

// The empty box is inside out, so the first point given to GrowBox becomes both corners without a
// special case. Merging an empty box into another one in Append changes nothing either.
const SVec3 MeshBase::kEmptyBoxMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
const SVec3 MeshBase::kEmptyBoxMin = {FLT_MAX, FLT_MAX, FLT_MAX};

namespace {

// Gives the storage of `values` back.
template <typename T>
void FreeStorage(std::vector<T>& values)
{
    // clear() would keep the capacity; swapping with a temporary releases it when the temporary
    // dies.
    if (values.capacity() != 0) std::vector<T>().swap(values);
}

// Indices of 2 bytes reach vertex 65,535; one more vertex needs 4.
constexpr int kShortIndexVertices = 65535;

// One component of a vertex in the new format from the old vertex (`old`
// null when the old format lacks it).
void ConvertComponent(int index, const float* old, int oldCount, float* out, int newCount, float alphaDefault)
{
    // Zeroes come first, so whatever the old vertex lacks reads as 0 and the copies below need
    // only handle the floats both formats share.
    std::fill(out, out + newCount, 0.0f);
    if (index == vcPosition || index == vcNormal) {
        // Position and a present normal are three floats; a shorter old one
        // gives what it has, so no read passes the old vertex.
        if (old) std::copy(old, old + std::min({3, oldCount, newCount}), out);
        return;
    }
    // A shorter new component drops the last floats, a longer one keeps zeroes at its end.
    if (old) std::copy(old, old + std::min(oldCount, newCount), out);
    // A colour that had no alpha gets the default rather than 0: (0.2, 0.4, 0.6) with alphaDefault
    // 1 becomes (0.2, 0.4, 0.6, 1). An old format without any colour has oldCount 0 and ends as
    // (0, 0, 0, alphaDefault).
    if (index == vcColor && oldCount < 4 && newCount >= 4) out[3] = alphaDefault;
}

}  // namespace

// The moved-from group's count is zeroed along with its emptied arrays, so its indexCount never
// promises indices that are gone.
SPrimitiveGroup::SPrimitiveGroup(SPrimitiveGroup&& other) noexcept
    : type(other.type),
      indexCount(other.indexCount),
      indexSize(other.indexSize),
      indices16(std::move(other.indices16)),
      indices32(std::move(other.indices32))
{
    other.indexCount = 0;
}

SPrimitiveGroup& SPrimitiveGroup::operator=(SPrimitiveGroup&& other) noexcept
{
    type = other.type;
    indexCount = other.indexCount;
    indexSize = other.indexSize;
    indices16 = std::move(other.indices16);
    indices32 = std::move(other.indices32);
    // Unlike move construction, move assignment of a vector does not promise an empty source in
    // general, so both arrays are cleared to agree with the zero count.
    other.indices16.clear();
    other.indices32.clear();
    other.indexCount = 0;
    return *this;
}

// The pointer is null for a group without indices and stays valid only until the group's array
// changes. indexSize picks the array, so it must be kept in step with the one that is filled.
const void* SPrimitiveGroup::IndexData() const
{
    if (indexSize == 4) return indices32.empty() ? nullptr : indices32.data();
    return indices16.empty() ? nullptr : indices16.data();
}

// Every size but 4 stores 16-bit values, so the caller must keep the indices at 65,535 or below;
// 65,536 would be stored as 0.
SPrimitiveGroup SPrimitiveGroup::Make(int type, int size, const uint32_t* values, int count)
{
    SPrimitiveGroup group;
    group.type = type;
    group.indexCount = count;
    group.indexSize = size;
    if (size == 4)
        group.indices32.assign(values, values + count);
    else
        for (int i = 0; i < count; ++i) group.indices16.push_back(static_cast<uint16_t>(values[i]));
    return group;
}

int GetGroupTriangleCount(const SPrimitiveGroup& group)
{
    // Incomplete primitives at the end are dropped: a list of 7 indices gives 2 triangles, a strip
    // of 5 gives 3. Quads divide before they multiply, so 10 indices give 2 whole quads and 4
    // triangles, not 5.
    switch (group.type) {
    case gtList: return group.indexCount / 3;
    case gtStrip:
    case gtFan: return group.indexCount > 2 ? group.indexCount - 2 : 0;
    case gtQuads: return group.indexCount / 4 * 2;
    default: return 0;
    }
}

bool VertexFormatsEqual(const int32_t a[kVertexComponents], const int32_t b[kVertexComponents])
{
    return std::equal(a, a + kVertexComponents, b);
}

MeshBase::MeshBase() = default;

// The copy starts without references or uploaded blocks of its own. extrasHeld is set regardless
// of what `other` holds, so that a later Reshape of the copy drops the attributes and name copied
// here.
MeshBase::MeshBase(const MeshBase& other)
    : CDrawable(),
      CPickableMesh(),
      refCount(0),
      vertexSize(other.vertexSize),
      vertices(other.vertices),
      vertexCount(other.vertexCount),
      groupCount(other.groupCount),
      boxMax(other.boxMax),
      boxMin(other.boxMin),
      extrasHeld(true),
      genericAttribs(other.genericAttribs),
      name(other.name),
      genericStride(other.genericStride),
      stateCount(other.stateCount),
      genericData(other.genericStride ? other.genericData : std::vector<float>()),
      stateData(other.stateData)
{
    std::copy(other.components, other.components + kVertexComponents, components);
    groups.resize(other.groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        const SPrimitiveGroup& from = other.groups[i];
        groups[i].type = from.type;
        groups[i].indexCount = from.indexCount;
        groups[i].indexSize = from.indexSize;
        groups[i].indices16 = from.indices16;
        groups[i].indices32 = from.indices32;
    }
}

MeshBase::~MeshBase() { FreeAllMem(); }

// Leaves a mesh with positions only, no vertices and no group slots. The GPU blocks are dropped
// first, while the mesh still describes what they were made from.
void MeshBase::ResetForReuse()
{
    DropGpuBlocks();
    static constexpr int32_t kNewFormat[kVertexComponents] = {3, 0, 0, 0, 0, 0, 0};
    Reshape(kNewFormat, 3, 0, 0);
}

// `counts` must not point at this mesh's own components, because memcpy needs separate ranges, and
// `size` must be their sum. All n vertices count as present at once, so the caller writes them by
// position instead of through AddVertex, which would write behind them.
void MeshBase::Reshape(const int32_t counts[kVertexComponents], int size, int n, int groupSlots)
{
    std::memcpy(components, counts, sizeof components);
    vertexSize = size;
    vertices.clear();
    vertices.resize(size_t(n) * size_t(size));
    vertexCount = n;
    // The first group's indices become the spare room; when they are the
    // start of a pattern, they stay for the next group of that pattern.
    if (!groups.empty() && groups[0].indices16.capacity() > spareIndices16.capacity()) {
        // The larger of the two stores is kept. The smaller one lands in the group and is released
        // below.
        spareIndices16.swap(groups[0].indices16);
        sparePattern = groupPattern;
    }
    // clear() keeps the capacity, so the room remains usable. Only indices known to begin a
    // pattern may stay in it, since FillPatternGroup16 takes them over unread.
    if (!sparePattern) spareIndices16.clear();
    groupPattern = nullptr;
    // A table of the wanted length is emptied where it lies.
    if (groups.size() == size_t(groupSlots)) {
        for (SPrimitiveGroup& group : groups) {
            group.type = gtNone;
            group.indexCount = 0;
            group.indexSize = 2;
            FreeStorage(group.indices16);
            FreeStorage(group.indices32);
        }
    } else {
        groups.clear();
        groups.resize(size_t(groupSlots));
    }
    groupCount = 0;
    boxMax = kEmptyBoxMax;
    boxMin = kEmptyBoxMin;
    refCount = -1;
    // The flag spares a mesh without extras from visiting each rare array. Code that fills one of
    // them must therefore set extrasHeld, as AddGenericAttrib and GetPickData do, or the data
    // would carry over into the reused mesh.
    if (extrasHeld) DropExtras();
}

void MeshBase::DropExtras()
{
    // The rarer arrays give their storage back: a spare mesh holds no more
    // than text meshes use.
    if (name.GetText()) name = tvk::CString();
    FreeStorage(genericAttribs);
    genericStride = 0;
    FreeStorage(genericData);
    stateCount = 0;
    FreeStorage(stateData);
    FreeStorage(pickGroups);
    FreeStorage(indexMirror);
    extrasHeld = false;
}

void MeshBase::FreeAllMem()
{
    FreeVertexMem();
    FreeIndexMem();
    FreeGenericMem();
}

// Counts in floats: with components starting 3, 2, the component at index 2 begins at float 5.
// Absent components count 0 and take no room.
int MeshBase::ComponentOffset(int index) const
{
    int offset = 0;
    for (int k = 0; k < index; ++k) offset += components[k];
    return offset;
}

bool MeshBase::IsFormatEqual(const int32_t counts[kVertexComponents]) const
{
    return VertexFormatsEqual(components, counts);
}

void MeshBase::SetVertexFormat(const int32_t counts[kVertexComponents], float alphaDefault)
{
    // An equal format returns before anything is freed, so the uploaded vertices stay in use.
    if (IsFormatEqual(counts)) return;
    int newSize = 0;
    for (int k = 0; k < kVertexComponents; ++k) newSize += counts[k];
    if (!vertices.empty() && vertexSize > 0) {
        // Converts every allocated slot, not just the first vertexCount, so room reserved for
        // later AddVertex calls survives the change.
        const size_t room = vertices.size() / size_t(vertexSize);
        VertexStorage converted(room * size_t(newSize), 0.0f);
        for (size_t v = 0; v < room; ++v) {
            const float* old = vertices.data() + v * size_t(vertexSize);
            float* out = converted.data() + v * size_t(newSize);
            // `old` is walked with the old counts and `out` with the new ones, which is why
            // `components` may be overwritten only after the loop.
            int oldOffset = 0;
            for (int k = 0; k < kVertexComponents; ++k) {
                const bool present = components[k] > 0;
                ConvertComponent(k, present ? old + oldOffset : nullptr, components[k], out, counts[k], alphaDefault);
                oldOffset += components[k];
                out += counts[k];
            }
        }
        vertices.swap(converted);
    }
    std::copy(counts, counts + kVertexComponents, components);
    vertexSize = newSize;
    FreeVertexMem();
}

// Everything is zeroed and the old contents are lost. Neither vertexCount nor the box is touched
// here; the callers set the count.
void MeshBase::AllocVertexStorage(int n)
{
    vertices.assign(size_t(n) * size_t(vertexSize), 0.0f);
    if (genericStride != 0) genericData.assign(size_t(n) * size_t(genericStride), 0.0f);
}

// The count restarts at 0 while the room is n vertices, so AddVertex fills from the start.
void MeshBase::AllocVertices(int n)
{
    vertexCount = 0;
    AllocVertexStorage(n);
}

// Counts all n vertices at once without clearing them, so the caller must write each one. The box
// is not updated; RecomputeBoundingBox does that once the positions are in.
void MeshBase::AllocVerticesUnset(int n)
{
    vertices.resize(size_t(n) * size_t(vertexSize));
    if (genericStride != 0) genericData.assign(size_t(n) * size_t(genericStride), 0.0f);
    vertexCount = n;
}

void MeshBase::GrowBox(const float* p)
{
    // Read once: the box's stores could otherwise alias `p` and force reloads.
    const float x = p[0], y = p[1], z = p[2];
    boxMax.Set(std::max(boxMax.x, x), std::max(boxMax.y, y), std::max(boxMax.z, z));
    boxMin.Set(std::min(boxMin.x, x), std::min(boxMin.y, y), std::min(boxMin.z, z));
}

// Does not grow the storage: room must have been allocated, and `v` must hold vertexSize floats
// with the position first. Returns the new count, so the added vertex has the returned value minus
// 1 as its index.
int MeshBase::AddVertex(const float* v)
{
    // The box grows from the caller's copy: reading back the slot just
    // written would wait on the copy's stores.
    GrowBox(v);
    std::copy(v, v + vertexSize, vertices.data() + size_t(vertexCount) * size_t(vertexSize));
    return ++vertexCount;
}

int MeshBase::AddVertices(const float* v, int count)
{
    const size_t floats = size_t(count) * size_t(vertexSize);
    // Steps one vertex at a time, and GrowBox reads just the first three floats of each.
    for (size_t k = 0; k < floats; k += size_t(vertexSize)) GrowBox(v + k);
    std::copy(v, v + floats, vertices.data() + size_t(vertexCount) * size_t(vertexSize));
    vertexCount += count;
    return vertexCount;
}

// Makes its own room, unlike AddVertex, and leaves the box as it is. The resize also cuts off
// spare slots behind the new vertex and may move the storage, so `v` must not point into this
// mesh.
void MeshBase::AppendVertex(const float* v)
{
    vertices.resize(size_t(vertexCount + 1) * size_t(vertexSize));
    std::copy(v, v + vertexSize, vertices.data() + size_t(vertexCount) * size_t(vertexSize));
    // vertexCount is still the new vertex's index here, so the indices widen as vertex 65,535 is
    // added, the last one 16 bits can reach.
    if (vertexCount >= kShortIndexVertices) SetIndexSize(4);
    ++vertexCount;
    if (genericStride != 0) genericData.resize(size_t(vertexCount) * size_t(genericStride), 0.0f);
}

// Starts from the empty box, so it can shrink as well as grow. Without vertices the box stays
// inside out.
void MeshBase::RecomputeBoundingBox()
{
    boxMax = kEmptyBoxMax;
    boxMin = kEmptyBoxMin;
    for (int i = 0; i < vertexCount; ++i) GrowBox(GetVertex(i));
}

void MeshBase::SnapPositions()
{
    for (int i = 0; i < vertexCount; ++i) {
        float* p = vertices.data() + size_t(i) * size_t(vertexSize);
        // Rounds to the nearest whole number with halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3. The box keeps the unrounded extremes.
        for (int k = 0; k < 3; ++k) p[k] = std::trunc(p[k] > 0.0f ? p[k] + 0.5f : p[k] - 0.5f);
    }
}

void MeshBase::GetBoxExtents(int& width, int& depth) const
{
    width = static_cast<int>(boxMax.x + 0.5f - boxMin.x);
    depth = static_cast<int>(boxMax.y + 0.5f - boxMin.y);
}

// Does nothing when the formats differ. Only the first group of each mesh is joined, and its
// indices are added as they are, which suits lists; a strip would run on across the seam. `other`
// must be another mesh, since its arrays are read while this one's grow.
void MeshBase::Append(const MeshBase& other, bool rebuildNow)
{
    if (!IsFormatEqual(other.components)) return;
    const int oldCount = vertexCount;
    // Spare slots are cut off first, so the added vertices start exactly at oldCount, the number
    // their indices are shifted by.
    vertices.resize(size_t(oldCount) * size_t(vertexSize));
    vertices.insert(vertices.end(), other.vertices.begin(),
                    other.vertices.begin() + ptrdiff_t(size_t(other.vertexCount) * size_t(vertexSize)));
    if (genericStride != 0) {
        // The values are brought to oldCount vertices, then the other mesh's are added if the
        // strides agree, then the rest is filled with zeroes. Vertices and attribute values thus
        // stay in step even when `other` has none.
        genericData.resize(size_t(oldCount) * size_t(genericStride), 0.0f);
        if (other.genericStride == genericStride && !other.genericData.empty())
            genericData.insert(genericData.end(), other.genericData.begin(), other.genericData.end());
        genericData.resize(size_t(oldCount + other.vertexCount) * size_t(genericStride), 0.0f);
    }
    boxMax.Set(std::max(boxMax.x, other.boxMax.x), std::max(boxMax.y, other.boxMax.y),
               std::max(boxMax.z, other.boxMax.z));
    boxMin.Set(std::min(boxMin.x, other.boxMin.x), std::min(boxMin.y, other.boxMin.y),
               std::min(boxMin.z, other.boxMin.z));
    vertexCount += other.vertexCount;
    // Joined indices must still reach every vertex: wrapping them at 16 bits
    // would point triangles at the wrong vertices.
    if (vertexCount > kShortIndexVertices + 1) SetIndexSize(4);
    if (groupCount > 0 && other.groupCount > 0) {
        groupPattern = nullptr;
        SPrimitiveGroup& mine = groups[0];
        const SPrimitiveGroup& theirs = other.groups[0];
        for (int i = 0; i < theirs.indexCount; ++i) {
            // With 100 vertices here before, the other mesh's index 3 becomes 103.
            const uint32_t index = theirs.Index(i) + uint32_t(oldCount);
            if (mine.indexSize == 4)
                mine.indices32.push_back(index);
            else
                mine.indices16.push_back(static_cast<uint16_t>(index));
        }
        mine.indexCount += theirs.indexCount;
    }
    FreeAllMem();
    if (rebuildNow) Upload();
}

void MeshBase::AllocGroupStorage(int n)
{
    groupPattern = nullptr;
    // Every group is emptied even when the table is kept, so no old indices show through in a slot
    // not filled again.
    for (SPrimitiveGroup& group : groups) group = SPrimitiveGroup();
    if (size_t(n) != size_t(groupCount) || groups.size() != size_t(n)) {
        groups.clear();
        groups.resize(size_t(n));
    }
}

void MeshBase::AllocPrimitiveGroups(int n)
{
    AllocGroupStorage(n);
    groupCount = 0;
}

// Only makes room and never shrinks: with groupCount 2 and n 3 the table has at least 5 slots.
// groupCount rises when the slots are filled.
void MeshBase::AddPrimitiveGroups(int n) { groups.resize(std::max(groups.size(), size_t(groupCount + n))); }

// Takes the indices out of `group`, which is left empty. The slot must already exist, and each
// call raises groupCount, so a slot is meant to be filled once per allocation.
void MeshBase::SetPrimitiveGroup(SPrimitiveGroup& group, int slot)
{
    if (slot == 0) groupPattern = nullptr;
    groups[size_t(slot)] = std::move(group);
    ++groupCount;
}

void MeshBase::CopyPrimitiveGroup(const SPrimitiveGroup& group, int slot)
{
    if (slot == 0) groupPattern = nullptr;
    SPrimitiveGroup& to = groups[size_t(slot)];
    to.type = group.type;
    to.indexCount = group.indexCount;
    to.indexSize = group.indexSize;
    to.indices16 = group.indexCount ? group.indices16 : std::vector<uint16_t>();
    to.indices32 = group.indexCount ? group.indices32 : std::vector<uint32_t>();
    ++groupCount;
}

void MeshBase::SetPrimitiveGroup16(int slot, int type, const uint16_t* values, int count)
{
    SPrimitiveGroup& to = groups[size_t(slot)];
    to.type = type;
    to.indexCount = count;
    to.indexSize = 2;
    std::vector<uint32_t>().swap(to.indices32);
    if (slot == 0) groupPattern = nullptr;
    // The spare room is taken only when the slot would otherwise have to allocate. Its contents
    // are about to be overwritten, so it no longer stands for a pattern.
    if (to.indices16.capacity() < size_t(count) && spareIndices16.capacity() >= size_t(count)) {
        to.indices16.swap(spareIndices16);
        sparePattern = nullptr;
    }
    to.indices16.assign(values, values + count);
    ++groupCount;
}

// Patterns are recognised by address, not by content, so a pattern must stay unchanged at its
// address while meshes use it. A smaller count must mean a prefix of the same pattern.
void MeshBase::FillPatternGroup16(int slot, int type, const uint16_t* pattern, int count)
{
    SPrimitiveGroup& to = groups[size_t(slot)];
    const bool kept = slot == 0 && pattern == sparePattern && to.indices16.capacity() == 0 &&
                      to.indices32.capacity() == 0 && spareIndices16.capacity() >= size_t(count);
    if (!kept) {
        SetPrimitiveGroup16(slot, type, pattern, count);
        // Set after the call, because SetPrimitiveGroup16 clears groupPattern for slot 0.
        if (slot == 0) groupPattern = pattern;
        return;
    }
    to.type = type;
    to.indexCount = count;
    to.indexSize = 2;
    to.indices16.swap(spareIndices16);
    sparePattern = nullptr;
    // The room holds the pattern's first indices: only those beyond them
    // are copied, into room that is already there.
    const size_t have = to.indices16.size();
    // If the room holds 600 indices, a count of 900 copies just the last 300, and a count of 300
    // only cuts the length.
    if (have >= size_t(count))
        to.indices16.resize(size_t(count));
    else
        to.indices16.insert(to.indices16.end(), pattern + have, pattern + count);
    groupPattern = pattern;
    ++groupCount;
}

// Indices can only be widened; any size but 4 is ignored. Slots beyond groupCount are widened too,
// and the index block is freed only if a group really changed.
void MeshBase::SetIndexSize(int size)
{
    if (size != 4) return;
    groupPattern = nullptr;
    bool changed = false;
    for (SPrimitiveGroup& group : groups) {
        if (group.indexSize == 4) continue;
        group.indices32.assign(group.indices16.begin(), group.indices16.end());
        group.indices16.clear();
        group.indices16.shrink_to_fit();
        group.indexSize = 4;
        changed = true;
    }
    if (changed) FreeIndexMem();
}

int MeshBase::GetTriangleCount() const
{
    int count = 0;
    for (int g = 0; g < groupCount; ++g) count += GetGroupTriangleCount(groups[size_t(g)]);
    return count;
}

SGenericAttrib MeshBase::MakeGenericAttrib(int paramIndex, bool stateOnly)
{
    SGenericAttrib attribute;
    attribute.paramIndex = paramIndex;
    attribute.stateOnly = stateOnly;
    const CProgramManager* programs = GetMeshServices().programs;
    const CProgramManager::SParameter* parameter =
        paramIndex == -1 || !programs ? nullptr : programs->GetParameter(paramIndex);
    // Without a program manager or a known parameter the attribute keeps its default semantic and
    // size.
    if (!parameter) return attribute;
    switch (parameter->semantic) {
    case psVertAttribTangent: attribute.semantic = asTangent; break;
    case psVertAttribBinormal: attribute.semantic = asBinormal; break;
    default: attribute.semantic = asGeneric; break;
    }
    attribute.size = parameter->count;
    return attribute;
}

// Finds the first entry whose paramIndex is not smaller, or the end. It relies on the ascending
// order that InsertSorted keeps.
size_t MeshBase::LowerBound(int paramIndex) const
{
    size_t low = 0, high = genericAttribs.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (genericAttribs[middle].paramIndex < paramIndex)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

const SGenericAttrib* MeshBase::FindGenericAttrib(int paramIndex) const
{
    const size_t at = LowerBound(paramIndex);
    return at < genericAttribs.size() && genericAttribs[at].paramIndex == paramIndex ? &genericAttribs[at] : nullptr;
}

bool MeshBase::HasGenericAttrib(int paramIndex) const { return FindGenericAttrib(paramIndex) != nullptr; }

void MeshBase::InsertSorted(const SGenericAttrib& attribute)
{
    size_t at = LowerBound(attribute.paramIndex);
    while (at < genericAttribs.size() && genericAttribs[at].paramIndex == attribute.paramIndex) ++at;
    genericAttribs.insert(genericAttribs.begin() + ptrdiff_t(at), attribute);
}

void MeshBase::AddGenericAttrib(int paramIndex, int stateOnly, const float* initial)
{
    if (HasGenericAttrib(paramIndex)) return;
    extrasHeld = true;
    SGenericAttrib attribute = MakeGenericAttrib(paramIndex, stateOnly != 0);
    const int size = attribute.size;
    // State-only attributes store their position as a negative offset, -position - 2: position 0
    // gives -2 and position 4 gives -6. Per-vertex ones store their float offset, from 0 up, so
    // the two kinds never share a value.
    attribute.offset = attribute.stateOnly ? -stateCount - 2 : genericStride;
    InsertSorted(attribute);
    if (attribute.stateOnly) {
        // A first block holds at least the four floats a constant attribute
        // is set from; only `size` of them come from `initial`.
        const int position = stateCount;
        stateCount += size;
        // A mesh read with state-only attributes but no values has a count
        // and no block: the block still covers every position.
        stateData.resize(std::max<size_t>(stateData.empty() ? 4 : 0, size_t(stateCount)), 0.0f);
        if (initial) std::copy(initial, initial + size, stateData.begin() + position);
        return;
    }
    // The new attribute takes the old stride as its offset, so it must be read before this call
    // widens the stride.
    WidenGenericData(size, initial);
    FreeGenericMem();
}

// Each vertex's values move apart to make room at their end. Going from stride 4 to 7, vertex 2
// moves from float 8 to float 14 and its new values start at float 18. Without `initial` they are
// 0.
void MeshBase::WidenGenericData(int size, const float* initial)
{
    const int oldStride = genericStride;
    genericStride += size;
    std::vector<float> grown(size_t(vertexCount) * size_t(genericStride), 0.0f);
    for (int v = 0; v < vertexCount; ++v) {
        float* out = grown.data() + size_t(v) * size_t(genericStride);
        if (!genericData.empty()) std::copy_n(genericData.data() + size_t(v) * size_t(oldStride), oldStride, out);
        if (initial) std::copy(initial, initial + size, out + oldStride);
    }
    genericData.swap(grown);
}

// Null for an unknown or state-only attribute and when no values are stored. `vertex` is not
// checked, and the pointer is lost when the values are reallocated, as when another attribute is
// added.
float* MeshBase::GetGenericAttribData(int vertex, int paramIndex)
{
    const SGenericAttrib* attribute = FindGenericAttrib(paramIndex);
    if (!attribute || attribute->stateOnly || genericData.empty()) return nullptr;
    return genericData.data() + attribute->offset + size_t(vertex) * size_t(genericStride);
}

void MeshBase::GetPickData(SPickMeshData& out) const
{
    // Filling pickGroups changes a const mesh's cached state, so the flag is raised for DropExtras
    // to release it. The pointers in `out` lead into this mesh and hold until its data changes or
    // the next call rebuilds the list.
    extrasHeld = true;
    pickGroups.clear();
    for (int g = 0; g < groupCount; ++g) {
        const SPrimitiveGroup& group = groups[size_t(g)];
        pickGroups.push_back({group.type, group.indexCount, group.IndexData(), group.indexSize});
    }
    out.vertices = GetVertices();
    out.stride = vertexSize;
    out.normalOffset = components[vcPosition] + components[vcTexSet0];
    out.vertexCount = vertexCount;
    out.hasNormals = components[vcNormal] != 0;
    out.groups = pickGroups.data();
    out.groupCount = groupCount;
    // A plain mesh reports no bones; MeshAnim's override adds its link's bone count and matrix.
    out.boneCount = 0;
    out.boneMatrix = nullptr;
}

CMemoryStats& MeshBase::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(MeshBase)), "MeshBase");
    // Counts sizes, not capacities, so reserved room, the spare indices and the pick list are not
    // in the total.
    size_t bytes = vertices.size() * sizeof(float) + groups.size() * sizeof(SPrimitiveGroup) +
                   genericData.size() * sizeof(float) + stateData.size() * sizeof(float);
    for (const SPrimitiveGroup& group : groups) bytes += group.DataBytes();
    stats.Add(int32_t(bytes), "MeshAlloc");
    return stats;
}

}  // namespace jrx
