/*
 * Loads and saves a BSP tree as a keyword block, checks it, and provides the copying, clearing,
 * counting and type bookkeeping around it. Load opens a stream and hands it to Read, which empties
 * the tree, parses through ReadBlock and accepts the result once Validate has passed. Write emits
 * the same keywords that ReadBlock parses, so the two must change together. Surfaces arrive with
 * saved owner ids, which ResolveSurfaceNodes turns into node pointers in a separate step after
 * reading.
 */
#include "jrxkit/core/scene/bsp/BSPTree.h"

#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Values start at 1 and follow the order of the strings in gTreeKeywords, so a new keyword needs
// the same position in both lists and a larger table size.
enum ETreeKeyword {
    kBspTree = 1,
    kBoundBox,
    kPlanes,
    kPlane,
    kEndPlanes,
    kPoints,
    kEndPoints,
    kEdges,
    kEndEdges,
    kBspNode,
    kEndBspTree,
};
SKeywordTable<11> gTreeKeywords({"BSPTREE", "BOUNDBOX", "PLANES", "PLANE", "END_OF_PLANES", "POINTS", "END_OF_POINTS",
                                 "EDGES", "END_OF_EDGES", "BSPNODE", "END_OF_BSPTREE"});

bool ReadCount(CLoadStream& in, int& count)
{
    bool failed = false;
    count = in.ReadInt(&failed);
    return !failed && count >= 0;
}

// Plane lines follow until END_OF_PLANES; their number must be the count
// announced (a shorter list would leave planes undefined, a longer one
// would not fit).
int ReadPlanes(CLoadStream& in, std::vector<SBSPPlane>& planes)
{
    int count = 0;
    if (!ReadCount(in, count)) return -1;
    for (;;) {
        const int keyword = in.ReadKeyword();
        if (keyword == kEndPlanes) return int(planes.size()) == count ? 0 : -1;
        // Testing the count before the push stops a surplus line at once: with a count of 2, a
        // third PLANE line returns -1.
        if (keyword != kPlane || int(planes.size()) >= count) return -1;
        float abcd[4];
        if (in.ReadFloats(abcd, 4) != 4) return -1;
        planes.push_back({abcd[0], abcd[1], abcd[2], abcd[3]});
    }
}

int ReadPoints(CLoadStream& in, std::vector<SVec3>& points)
{
    int count = 0;
    if (!ReadCount(in, count)) return -1;
    // Point lines carry no keyword of their own, so the count alone decides how many are read; the
    // end keyword must then follow directly, which catches a count that is too small.
    for (int i = 0; i < count; ++i) {
        float xyz[3];
        if (in.ReadFloats(xyz, 3) != 3) return -1;
        points.push_back({xyz[0], xyz[1], xyz[2]});
    }
    return in.ReadKeyword() == kEndPoints ? 0 : -1;
}

int ReadEdges(CLoadStream& in, std::vector<SBSPEdge>& edges)
{
    int count = 0;
    if (!ReadCount(in, count)) return -1;
    for (int i = 0; i < count; ++i) {
        int ends[2];
        if (in.ReadInts(ends, 2) != 2) return -1;
        edges.push_back({ends[0], ends[1]});
    }
    return in.ReadKeyword() == kEndEdges ? 0 : -1;
}

void ResolveNode(BSPNode& node, SceneNode* lookupRoot)
{
    for (SBSPSurface& surface : node.surfaces) {
        // Id 0 means no owner and leaves the pointer untouched. With a null lookup root, surfaces
        // with any other id lose their owner.
        if (surface.ownerId != 0)
            surface.ownerNode = lookupRoot ? lookupRoot->FindByStreamId(surface.ownerId) : nullptr;
    }
    if (node.child0) ResolveNode(*node.child0, lookupRoot);
    if (node.child1) ResolveNode(*node.child1, lookupRoot);
}

}  // namespace

// The plane hash and the linear search switch are not copied and start at their defaults.
// CloneNode is called on the source, so an override in its class decides how the nodes are copied.
BSPTree::BSPTree(const BSPTree& other)
    : Tree(other),
      root(other.root ? other.CloneNode(*other.root) : nullptr),
      planes(other.planes),
      boundBox(other.boundBox),
      polyhedraDirty(other.polyhedraDirty),
      maxType(other.maxType),
      debugDrawMode(other.debugDrawMode),
      debugDrawDepth(other.debugDrawDepth),
      debugDrawOnlyDepth(other.debugDrawOnlyDepth),
      debugDrawBoxes(other.debugDrawBoxes),
      points(other.points),
      edges(other.edges)
{}

BSPTree::~BSPTree() = default;

BSPNode* BSPTree::CreateNode() const { return new BSPNode; }

BSPNode* BSPTree::CloneNode(const BSPNode& node) const
{
    // The node being copied creates its own counterpart, so the class of the copy follows the node
    // and not the tree. The caller owns the result.
    BSPNode* copy = node.CreateNode();
    node.CopyInto(*copy);
    return copy;
}

void BSPTree::SetDebugDraw(int mode, int depth, bool onlyDepth, bool boxes)
{
    debugDrawMode = mode;
    debugDrawDepth = depth;
    debugDrawOnlyDepth = onlyDepth ? 1 : 0;
    debugDrawBoxes = boxes ? 1 : 0;
}

SAABox3 BSPTree::GetRootBox() const
{
    // Derived from the root node and not from the stored bound box: a center of 5 and half
    // diagonal of 2 on one axis give 3 to 7. Without a root the box stays empty.
    SAABox3 box = SAABox3::Empty();
    if (root) box.Set(root->center - root->halfDiagonal, root->center + root->halfDiagonal);
    return box;
}

// The scene's nodes are looked up by their saved stream id from the root of
// the scene (or of the node's own tree when it has no scene yet).
int BSPTree::ResolveSurfaceNodes(SceneNode* sceneNode)
{
    if (!root) return 0;
    SceneNode* lookupRoot = sceneNode;
    if (sceneNode && sceneNode->GetScene() && sceneNode->GetScene()->GetRoot())
        lookupRoot = sceneNode->GetScene()->GetRoot();
    else
        while (lookupRoot && lookupRoot->GetParent()) lookupRoot = lookupRoot->GetParent();
    ResolveNode(*root, lookupRoot);
    return 0;
}

int BSPTree::CountBatchTriangles(const std::vector<SOptimizedMesh>& meshes) const
{
    int count = 0;
    for (const SOptimizedMesh& record : meshes)
        if (record.mesh) count += record.mesh->GetTriangleCount();
    return count;
}

CMemoryStats& BSPTree::ReportMemory(CMemoryStats& stats) const
{
    // 12 and 8 are the bytes of one point (three floats) and one edge (two ints). Nodes add their
    // own share through MemoryReport.
    const size_t bytes =
        sizeof(*this) + planes.capacity() * sizeof(SBSPPlane) + 12 * points.capacity() + 8 * edges.capacity();
    size_t hashBytes = planeHash.capacity() * sizeof(std::vector<int>);
    for (const std::vector<int>& bucket : planeHash) hashBytes += 4 * bucket.size();
    stats.Add(int32_t(bytes + hashBytes), "BSPTree");
    if (root) root->MemoryReport(stats);
    return stats;
}

// The hash holds indices into the planes and must go with them. The bound box and the debug
// drawing settings are kept.
void BSPTree::Clear()
{
    root.reset();
    planes.clear();
    planeHash.clear();
    points.clear();
    edges.clear();
    maxType = 0;
    polyhedraDirty = 1;
}

int BSPTree::Load(const char* fileName, tvk::CVirtualFileSystem* fileSystem)
{
    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(fileSystem, fileName));
    if (!in) return -1;
    return Read(*in);
}

int BSPTree::Read(CLoadStream& in)
{
    Clear();
    // The second Clear drops whatever was parsed before the failure. Validate also rejects a
    // missing root, so the root can be dereferenced below.
    if (ReadBlock(in) != 0 || Validate() != 0) {
        Clear();
        return -1;
    }
    maxType = GetMaxTypeBelow(*root);
    // Set even when the block brought points and edges, so the polyhedra count as out of date
    // after every read.
    polyhedraDirty = 1;
    return 0;
}

int BSPTree::ReadBlock(CLoadStream& in)
{
    gTreeKeywords.Install(in);
    if (in.ReadKeyword() != kBspTree) return -1;
    for (;;) {
        switch (in.ReadKeyword()) {
        case kPoints:
            if (ReadPoints(in, points) != 0) return -1;
            break;
        case kEdges:
            if (ReadEdges(in, edges) != 0) return -1;
            break;
        case kBoundBox: {
            float values[6];
            if (in.ReadFloats(values, 6) != 6) return -1;
            boundBox.Set({values[0], values[1], values[2]}, {values[3], values[4], values[5]});
            break;
        }
        case kPlanes:
            planes.clear();
            if (ReadPlanes(in, planes) != 0) return -1;
            break;
        case kBspNode:
            // The node reader expects to see its own BSPNODE keyword, so the token is put back
            // first.
            in.UnreadToken();
            root.reset(CreateNode());
            root->Read(in);
            // Reading the nodes may leave another keyword table on the stream; this block's table
            // must be active again before the next keyword.
            gTreeKeywords.Install(in);
            break;
        case kEndBspTree: return root ? 0 : -1;
        default: return -1;
        }
    }
}

bool BSPTree::ValidPlaneRef(int planeRef) const
{
    // The test for -1 must come first, because masking would turn it into index 1073741823. A
    // flipped reference such as 0x80000005 masks to 5 and needs at least six planes.
    return planeRef == -1 || int(uint32_t(planeRef) & kBSPPlaneIndexMask) < int(planes.size());
}

int BSPTree::ValidateNode(const BSPNode& node, int depth) const
{
    // The depth limit bounds this recursion and that of later walks; the root counts as depth 0.
    // The casts to int keep -1 from comparing as a huge unsigned number.
    if (depth > BSPNode::kMaxDepth || node.plane < -1 || node.plane >= int(planes.size())) return -1;
    // A leaf has no children and a type of 0 or more, an inner node has both children.
    // CollectSurfaces relies on this when it follows children without a null test.
    if (node.IsLeaf() ? (node.child0 || node.child1 || node.type < 0) : (!node.child0 || !node.child1)) return -1;
    for (const SBSPFace& face : node.polyhedron) {
        if (!ValidPlaneRef(face.planeRef)) return -1;
        for (const int edge : face.edges)
            if (int(uint32_t(edge) & kBSPEdgeIndexMask) >= int(edges.size())) return -1;
    }
    // Plane materials hold plain indices without flag bits, so a negative value is an error here,
    // while the polygons below are masked first.
    for (const SBSPPlaneMaterial& pm : node.planeMaterials)
        if (pm.plane < 0 || pm.plane >= int(planes.size())) return -1;
    for (const SBSPMaterialPolygon& polygon : node.materialPolygons)
        if (int(uint32_t(polygon.plane) & kBSPPlaneIndexMask) >= int(planes.size())) return -1;
    for (int side = 0; side < 2; ++side)
        if (node.Child(side) && ValidateNode(*node.Child(side), depth + 1) != 0) return -1;
    return 0;
}

int BSPTree::Validate() const
{
    if (!root) return -1;
    // Nodes refer to edges and edges to points, so checking the edges here lets ValidateNode stop
    // at the edge index.
    for (const SBSPEdge& edge : edges)
        if (edge.start < 0 || edge.end < 0 || edge.start >= int(points.size()) || edge.end >= int(points.size()))
            return -1;
    return ValidateNode(*root, 0);
}

int BSPTree::Save(const char* fileName, bool binary, int detail, tvk::CVirtualFileSystem* fileSystem) const
{
    // Tested before the stream is created, so a tree without a root does not touch the file.
    if (!root) return -1;
    std::unique_ptr<CSaveStream> out(CSaveStream::CreateSaveStream(fileSystem, fileName, binary, false));
    if (!out) return -1;
    out->WriteHeader("");
    return Write(*out, detail);
}

int BSPTree::Write(CSaveStream& out, int detail) const
{
    if (!root) return -1;
    gTreeKeywords.Install(out);
    out.WriteKeywordLine(kBspTree);
    out.WriteKeyword(kBoundBox);
    out.WriteFloat3(boundBox.min.x, boundBox.min.y, boundBox.min.z);
    out.WriteFloat3(boundBox.max.x, boundBox.max.y, boundBox.max.z);
    out.EndLine();
    if (!planes.empty()) {
        out.WriteKeywordIntLine(kPlanes, int(planes.size()));
        // Written in index order, because nodes and faces refer to planes by position.
        for (const SBSPPlane& p : planes) out.WriteKeywordFloat4Line(kPlane, p.a, p.b, p.c, p.d);
        out.WriteKeywordLine(kEndPlanes);
    }
    if (detail >= 2 && !points.empty()) {
        out.WriteKeywordIntLine(kPoints, int(points.size()));
        for (const SVec3& p : points) out.WriteFloat3Line(p.x, p.y, p.z);
        out.WriteKeywordLine(kEndPoints);
    }
    if (detail >= 2 && !edges.empty()) {
        out.WriteKeywordIntLine(kEdges, int(edges.size()));
        for (const SBSPEdge& e : edges) {
            out.WriteInt(e.start);
            out.WriteInt(e.end);
            out.EndLine();
        }
        out.WriteKeywordLine(kEndEdges);
    }
    root->Write(out, detail);
    gTreeKeywords.Install(out);
    out.WriteKeywordLine(kEndBspTree);
    return 0;
}

int BSPTree::GetMaxTypeBelow(const BSPNode& node)
{
    if (node.IsLeaf() || !node.child0 || !node.child1) return node.type;
    const int a = GetMaxTypeBelow(*node.child0);
    const int b = GetMaxTypeBelow(*node.child1);
    return a > b ? a : b;
}

void BSPTree::OffsetTypes(BSPNode& node, int offset)
{
    if (node.IsLeaf()) {
        // Type 0 marks an empty cell and must stay 0. With an offset of 3, solid type 2 becomes 5.
        if (node.type != 0) node.type += offset;
        return;
    }
    for (int side = 0; side < 2; ++side)
        if (node.Child(side)) OffsetTypes(*node.Child(side), offset);
}

int BSPTree::CountTriangles(const BSPNode& node)
{
    int count = 0;
    // The division drops an incomplete triangle: 7 indices count as 2.
    for (auto it = node.surfaces.rbegin(); it != node.surfaces.rend(); ++it) count += it->indexCount / 3;
    for (int side = 0; side < 2; ++side)
        if (!node.IsLeaf() && node.Child(side)) count += CountTriangles(*node.Child(side));
    return count;
}

}  // namespace jrx
