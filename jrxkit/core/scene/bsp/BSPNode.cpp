/*
 * Reads, writes, copies and measures the nodes of a BSP tree as keyword text, each node a block
 * that nests its children. Nodes and surfaces have separate keyword tables, and the stream knows
 * one at a time, so code that returns from a nested block installs its own table again before the
 * next keyword. The readers loop over keywords until the closing one, so fields may come in
 * varying order, and they report damage through return codes. Children are owned by their parent,
 * and the tree methods recurse through them.
 */
#include "jrxkit/core/scene/bsp/BSPNode.h"

#include <cmath>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Values are positions in gNodeKeywords counted from 1: kType is 8 and "TYPE" is the eighth
// string. A new keyword must go to the same place in both lists, and the table size must grow with
// it.
enum ENodeKeyword {
    kBspNode = 1,
    kPlaneNum,
    kPlaneMat,
    kPlaneMatPoints,
    kMatId,
    kPoints,
    kEndPlaneMatPoints,
    kType,
    kSurfaces,
    kEndSurfaces,
    kClipType,
    kCenter,
    kHalfDiag,
    kPolyhedr,
    kPoly,
    kPlaneAndReal,
    kEdges,
    kEndEdges,
    kEndPoly,
    kEndPolyhedr,
    kChild0,
    kChild1,
    kEndBspNode,
    kId,
};
SKeywordTable<24> gNodeKeywords({"BSPNODE",
                                 "PLANE_NUM",
                                 "PLANE_MAT",
                                 "PLANE_MAT_POINTS",
                                 "MAT_ID",
                                 "POINTS",
                                 "END_OF_PLANE_MAT_POINTS",
                                 "TYPE",
                                 "SURFACES",
                                 "END_OF_SURFACES",
                                 "CLIP_TYPE",
                                 "CENTER",
                                 "HALF_DIAG",
                                 "POLYHEDR",
                                 "POLY",
                                 "PLANE_AND_REAL",
                                 "EDGES",
                                 "END_OF_EDGES",
                                 "END_OF_POLY",
                                 "END_OF_POLYHEDR",
                                 "CHILD0",
                                 "CHILD1",
                                 "END_OF_BSPNODE",
                                 "ID"});

// Counts from 1 again, in step with gSurfaceKeywords. The same number therefore means different
// words in the two tables, for example 1 for BSPNODE and for SURFACE.
enum ESurfaceKeyword {
    kSurface = 1,
    kMeshId,
    kStreamId,
    kIndex,
    kNumIndices,
    kRendModeType,
    kHidden,
    kEndSurface,
};
SKeywordTable<8> gSurfaceKeywords({"SURFACE", "OPTIMIZED_MESHES_ID", "STREAM_ID", "INDEX", "NUM_INDICES",
                                   "REND_MODE_TYPE", "HIDDEN", "END_OF_SURFACE"});

bool ReadInt(CLoadStream& in, int& value)
{
    // Failure comes through a flag because any integer can be a valid value. The target is
    // overwritten even then.
    bool failed = false;
    value = in.ReadInt(&failed);
    return !failed;
}

bool ReadVec(CLoadStream& in, SVec3& v)
{
    float xyz[3];
    // With fewer than three numbers, v keeps its old value.
    if (in.ReadFloats(xyz, 3) != 3) return false;
    v.Set(xyz[0], xyz[1], xyz[2]);
    return true;
}

// Reads `count` values with `readOne`, stopping at the first that fails:
// counts from the file are never allocated ahead of the data.
template <class T, class ReadOne>
bool ReadList(CLoadStream& in, int count, std::vector<T>& list, ReadOne readOne)
{
    // A zero or negative count reads nothing and succeeds. On failure the values read so far stay
    // in the list.
    for (int i = 0; i < count; ++i) {
        T value{};
        if (!readOne(in, value)) return false;
        list.push_back(value);
    }
    return true;
}

bool ReadPlaneMaterial(CLoadStream& in, SBSPPlaneMaterial& pm)
{
    return ReadInt(in, pm.plane) && ReadInt(in, pm.material);
}

// Returns 0 at the closing keyword and -1 on bad values or unexpected keywords. A repeated plane
// or material replaces the earlier one, while repeated point lists are appended.
int ReadMaterialPolygon(CLoadStream& in, SBSPMaterialPolygon& polygon)
{
    for (;;) {
        int count = 0;
        switch (in.ReadKeyword()) {
        case kPlaneNum:
            if (!ReadInt(in, polygon.plane)) return -1;
            break;
        case kMatId:
            if (!ReadInt(in, polygon.material)) return -1;
            break;
        case kPoints:
            if (!ReadInt(in, count) || !ReadList(in, count, polygon.points, ReadVec)) return -1;
            break;
        case kEndPlaneMatPoints: return 0;
        default: return -1;
        }
    }
}

int ReadFace(CLoadStream& in, SBSPFace& face)
{
    for (;;) {
        int count = 0;
        switch (in.ReadKeyword()) {
        case kPlaneAndReal:
            if (!ReadInt(in, face.planeRef)) return -1;
            break;
        case kEdges:
            // The closing keyword is checked right after the counted edges, so a count that is too
            // small or too large is noticed here.
            if (!ReadInt(in, count) || !ReadList(in, count, face.edges, ReadInt) || in.ReadKeyword() != kEndEdges)
                return -1;
            break;
        case kEndPoly: return 0;
        default: return -1;
        }
    }
}

int ReadPolyhedron(CLoadStream& in, std::vector<SBSPFace>& polyhedron)
{
    // The face count is read only to move past it; END_OF_POLYHEDR ends the list, so a wrong count
    // has no effect.
    int ignored = 0;
    if (!ReadInt(in, ignored)) return -1;
    for (;;) {
        const int keyword = in.ReadKeyword();
        if (keyword == kEndPolyhedr) return 0;
        if (keyword != kPoly) return -1;
        SBSPFace face;
        if (ReadFace(in, face) != 0) return -1;
        polyhedron.push_back(std::move(face));
    }
}

// SURFACES n: each block is kept whatever its reader returns, but a block
// that does not even start with SURFACE ends the list (the input is used up
// or damaged), so a large count allocates nothing ahead.
int ReadSurfaces(CLoadStream& in, std::vector<SBSPSurface>& surfaces)
{
    int count = 0;
    if (!ReadInt(in, count)) return -1;
    for (int i = 0; i < count; ++i) {
        SBSPSurface surface;
        const int result = ReadBSPSurface(in, surface);
        // ReadBSPSurface has installed the surface table, and the closing keyword below belongs to
        // the node table.
        gNodeKeywords.Install(in);
        // -2 means that no surface block started, which ends the reading. A block damaged further
        // in returns -1 and is kept with the fields it got.
        if (result == -2) return -1;
        surfaces.push_back(std::move(surface));
    }
    return in.ReadKeyword() == kEndSurfaces ? 0 : -1;
}

void WriteVecLine(CSaveStream& out, int keyword, const SVec3& v) { out.WriteKeywordFloat3Line(keyword, v.x, v.y, v.z); }

}  // namespace

BSPNode::~BSPNode() = default;

// Read and CopyInto get their child nodes from here and take ownership of the result.
BSPNode* BSPNode::CreateNode() const { return new BSPNode; }

void BSPNode::ClearPolyhedra()
{
    polyhedron.clear();
    if (child0) child0->ClearPolyhedra();
    if (child1) child1->ClearPolyhedra();
}

// Adds up the whole subtree under four names. Capacity is counted rather than size, so reserved
// but unused room shows up too.
CMemoryStats& BSPNode::MemoryReport(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "BSPNode");
    // Element sizes here and below are plain numbers, not sizeof, so they must be adjusted by hand
    // when a struct changes. Room for 4 surfaces counts as 96 bytes, plus their own indices.
    size_t surfaceBytes = 24 * surfaces.capacity();
    for (const SBSPSurface& s : surfaces) surfaceBytes += s.ownIndices.capacity() * sizeof(int);
    stats.Add(int32_t(surfaceBytes), "BSPNode-surfaces");
    size_t faceBytes = 20 * polyhedron.capacity();
    for (const SBSPFace& f : polyhedron) faceBytes += f.edges.capacity() * sizeof(int);
    stats.Add(int32_t(faceBytes), "BSPNode-polyhedr");
    size_t materialBytes = 8 * planeMaterials.capacity() + 24 * materialPolygons.capacity();
    for (const SBSPMaterialPolygon& p : materialPolygons) materialBytes += 12 * p.points.capacity();
    stats.Add(int32_t(materialBytes), "BSPNode-plane_mat");
    if (child0) child0->MemoryReport(stats);
    if (child1) child1->MemoryReport(stats);
    return stats;
}

// Makes a deep copy of the subtree, except for the surfaces, which the caller must copy if it
// needs them. The target must lie outside this subtree, because its old children are deleted while
// the source is still being read.
void BSPNode::CopyInto(BSPNode& target) const
{
    target.center = center;
    target.halfDiagonal = halfDiagonal;
    target.radius = radius;
    target.plane = plane;
    target.type = type;
    target.flags = flags;
    target.planeMaterials = planeMaterials;
    target.materialPolygons = materialPolygons;
    target.polyhedron = polyhedron;
    const BSPNode* const source[2] = {child0.get(), child1.get()};
    std::unique_ptr<BSPNode>* const copies[2] = {&target.child0, &target.child1};
    for (int side = 0; side < 2; ++side) {
        // Dropped even when the source has no child on this side, so the target ends up with the
        // same shape.
        copies[side]->reset();
        if (source[side]) {
            copies[side]->reset(source[side]->CreateNode());
            source[side]->CopyInto(**copies[side]);
        }
    }
}

int BSPNode::GetClipType() const
{
    // Culling is tested first, so a node with both bits set reports 1.
    if (flags & kClipCulled) return 1;
    return (flags & kClipAlways) ? 2 : 0;
}

// Clip type 0 clears both bits; values other than 0, 1 and 2 leave the flags alone.
void BSPNode::SetClipType(int clipType)
{
    if (clipType == 0)
        flags &= ~(kClipCulled | kClipAlways);
    else if (clipType == 1)
        flags = (flags & kClipAlways) | kClipCulled;
    else if (clipType == 2)
        flags = (flags & kClipCulled) | kClipAlways;
}

// Reads one node block and, through CHILD0 and CHILD1, its subtree. On -1 the node keeps the
// fields read up to that point, so a caller that goes on after a failure has a partly filled node.
int BSPNode::Read(CLoadStream& in, int depth)
{
    gNodeKeywords.Install(in);
    if (in.ReadKeyword() != kBspNode) return -1;
    planeMaterials.clear();
    materialPolygons.clear();
    surfaces.clear();
    for (;;) {
        int value = 0;
        const int keyword = in.ReadKeyword();
        switch (keyword) {
        case kPlaneNum:
            if (!ReadInt(in, plane)) return -1;
            break;
        case kType:
            if (!ReadInt(in, type)) return -1;
            break;
        case kClipType:
            if (!ReadInt(in, value)) return -1;
            SetClipType(value);
            break;
        case kCenter:
            if (!ReadVec(in, center)) return -1;
            break;
        case kHalfDiag:
            if (!ReadVec(in, halfDiagonal)) return -1;
            // The radius is not stored in the stream but derived from the half diagonal: (3, 4,
            // 12) gives 13.
            radius = std::sqrt(halfDiagonal.x * halfDiagonal.x + halfDiagonal.y * halfDiagonal.y +
                               halfDiagonal.z * halfDiagonal.z);
            break;
        case kId:
            // The id is read to move past it and then dropped.
            if (!ReadInt(in, value)) return -1;
            break;
        case kPolyhedr:
            if (ReadPolyhedron(in, polyhedron) != 0) return -1;
            break;
        case kPlaneMat:
            if (!ReadInt(in, value) || !ReadList(in, value, planeMaterials, ReadPlaneMaterial)) return -1;
            break;
        case kPlaneMatPoints: {
            SBSPMaterialPolygon polygon;
            if (ReadMaterialPolygon(in, polygon) != 0) return -1;
            materialPolygons.push_back(std::move(polygon));
            break;
        }
        case kSurfaces:
            if (ReadSurfaces(in, surfaces) != 0) return -1;
            break;
        case kChild0:
        case kChild1: {
            // Limits the recursion, so deeply nested input ends with an error instead of using up
            // the stack.
            if (depth + 1 > kMaxDepth) return -1;
            std::unique_ptr<BSPNode>& child = keyword == kChild0 ? child0 : child1;
            // A second block for the same side replaces the first child.
            child.reset(CreateNode());
            child->Read(in, depth + 1);  // a damaged child does not stop its parent
            // The loop must not depend on the table that the child's reading left installed.
            gNodeKeywords.Install(in);
            break;
        }
        case kEndBspNode: return 0;
        default: return -1;
        }
    }
}

// Detail 0 writes planes, materials, leaf types and children; 1 adds surfaces and clip data; 2
// adds the polyhedra of leaves. The value is passed down unchanged to the whole subtree.
void BSPNode::Write(CSaveStream& out, int detail) const
{
    gNodeKeywords.Install(out);
    out.WriteKeywordLine(kBspNode);
    out.WriteKeywordIntLine(kPlaneNum, plane);
    if (!planeMaterials.empty()) {
        out.WriteKeywordInt(kPlaneMat, int(planeMaterials.size()));
        for (const SBSPPlaneMaterial& pm : planeMaterials) {
            // Pairs are written plane first, the order in which ReadPlaneMaterial takes them.
            out.WriteInt(pm.plane);
            out.WriteInt(pm.material);
        }
        out.EndLine();
    }
    for (const SBSPMaterialPolygon& polygon : materialPolygons) {
        out.WriteKeywordLine(kPlaneMatPoints);
        out.Indent(1);
        out.WriteKeywordIntLine(kPlaneNum, polygon.plane);
        out.WriteKeywordIntLine(kMatId, polygon.material);
        out.WriteKeywordIntLine(kPoints, int(polygon.points.size()));
        for (const SVec3& p : polygon.points) out.WriteFloat3Line(p.x, p.y, p.z);
        out.Indent(-1);
        out.WriteKeywordLine(kEndPlaneMatPoints);
    }
    // Inner nodes write no type, so reading one back leaves the type at whatever the new node
    // started with.
    if (IsLeaf()) out.WriteKeywordIntLine(kType, type);
    if (detail >= 1 && !surfaces.empty()) {
        out.WriteKeywordIntLine(kSurfaces, int(surfaces.size()));
        out.Indent(2);
        for (const SBSPSurface& surface : surfaces) WriteBSPSurface(out, surface);
        // WriteBSPSurface switched to the surface table; without this, the keywords below would be
        // looked up in the wrong one.
        gNodeKeywords.Install(out);
        out.Indent(-2);
        out.WriteKeywordLine(kEndSurfaces);
    }
    if (detail >= 1) {
        out.WriteKeywordIntLine(kClipType, GetClipType());
        // The box is written only for nodes with a clip type. For the others a reader gets no
        // centre or half diagonal, and so no radius either.
        if (GetClipType() != 0) {
            WriteVecLine(out, kCenter, center);
            WriteVecLine(out, kHalfDiag, halfDiagonal);
        }
    }
    // Polyhedra of inner nodes are left out at every detail level.
    if (detail >= 2 && IsLeaf() && !polyhedron.empty()) {
        out.WriteKeywordIntLine(kPolyhedr, int(polyhedron.size()));
        out.Indent(2);
        for (const SBSPFace& face : polyhedron) {
            out.WriteKeywordLine(kPoly);
            out.Indent(2);
            // The reference is written with its flag bits, so whether the face is real survives
            // the round trip.
            out.WriteKeywordIntLine(kPlaneAndReal, face.planeRef);
            out.WriteKeywordInt(kEdges, int(face.edges.size()));
            if (!face.edges.empty()) out.WriteInts(face.edges.data(), int(face.edges.size()));
            out.EndLine();
            out.WriteKeywordLine(kEndEdges);
            out.Indent(-2);
            out.WriteKeywordLine(kEndPoly);
        }
        out.Indent(-2);
        out.WriteKeywordLine(kEndPolyhedr);
    }
    const BSPNode* const children[2] = {child0.get(), child1.get()};
    for (int side = 0; side < 2; ++side) {
        // A missing child needs no placeholder, because the keyword names the side.
        if (!children[side]) continue;
        out.WriteKeywordLine(side == 0 ? kChild0 : kChild1);
        out.Indent(1);
        children[side]->Write(out, detail);
        gNodeKeywords.Install(out);
        out.Indent(-1);
    }
    out.WriteKeywordLine(kEndBspNode);
}

// Returns -2 if the block does not start with SURFACE and -1 if it breaks off later; ReadSurfaces
// depends on the difference.
int ReadBSPSurface(CLoadStream& in, SBSPSurface& surface)
{
    // Starts from defaults, so keywords left out by the writer do not keep values of an earlier
    // surface.
    surface = SBSPSurface();
    gSurfaceKeywords.Install(in);
    if (in.ReadKeyword() != kSurface) return -2;
    for (;;) {
        int value = 0;
        switch (in.ReadKeyword()) {
        case kMeshId:
            if (!ReadInt(in, surface.optimizedMeshId)) return -1;
            break;
        case kStreamId:
            // Only the id is stored; ownerNode keeps its default, and WriteBSPSurface falls back
            // on the id while that pointer is null.
            if (!ReadInt(in, surface.ownerId)) return -1;
            break;
        case kIndex:
            if (!ReadInt(in, surface.firstIndex)) return -1;
            break;
        case kNumIndices:
            if (!ReadInt(in, surface.indexCount)) return -1;
            break;
        case kRendModeType:
            // This value and HIDDEN are read to keep the stream in step and then dropped;
            // WriteBSPSurface writes neither.
            if (!ReadInt(in, value)) return -1;
            break;
        case kHidden: in.ReadBool(); break;
        case kEndSurface: return 0;
        default: return -1;
        }
    }
}

void WriteBSPSurface(CSaveStream& out, const SBSPSurface& surface)
{
    gSurfaceKeywords.Install(out);
    // A resolved owner is written under the id the node writer gave it at
    // this save; an unresolved one keeps the id it was read with.
    const int owner = surface.ownerNode ? surface.ownerNode->GetStreamId() : surface.ownerId;
    out.WriteKeywordLine(kSurface);
    out.WriteKeywordIntLine(kMeshId, surface.optimizedMeshId);
    // An owner id of 0 is not written, so it reads back as the default.
    if (owner != 0) out.WriteKeywordIntLine(kStreamId, owner);
    // The index range belongs to an optimized mesh, so it is left out when the mesh id is -1.
    if (surface.optimizedMeshId != -1) {
        out.WriteKeywordIntLine(kIndex, surface.firstIndex);
        out.WriteKeywordIntLine(kNumIndices, surface.indexCount);
    }
    out.WriteKeywordLine(kEndSurface);
}

}  // namespace jrx
