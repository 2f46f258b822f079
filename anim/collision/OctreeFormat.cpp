// The OCTREE block of scene files: inner nodes, leaves and their GEOM_INFO
// records. Scene files are outside input: every count is checked against
// what is left of the input before anything is sized, nesting is limited
// and any unexpected keyword fails the block.
#include "anim/collision/OctreeFormat.h"

#include "anim/collision/OctreeNode.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

using jrx::SAABox3;

namespace {

// Saves tree nodes as nested keyword blocks and rebuilds them from such text. Keyword numbers are
// positions in this table counted from 1, so its order must match EKeyword. A parent writes or
// consumes a child's opening keyword, and the child handles the rest up to its closing one.
// Reading recurses from an inner node through ReadNode into the child's Read, and a failure
// returns through each level. Read nodes have no neighbour links or computed empty flags, and
// their records hold ids instead of pointers until PostLoad.
jrx::SKeywordTable<16> gOctreeKeywords({"BOUNDBOX", "INNER_NODE", "LEAF_NODE", "END_OF_OCTREE", "CHILDREN",
                                        "END_OF_INNER_NODE", "OPT_MESH_GROUP", "GEOM_INFO", "OPM_INDEX", "NODE_ID",
                                        "MAT_TYPE", "GEOM_TYPE", "FACES", "END_OF_FACES", "END_OF_GEOM_INFO",
                                        "END_OF_LEAF_NODE"});

bool ReadInt(jrx::CLoadStream& in, int& value)
{
    bool failed = false;
    value = in.ReadInt(&failed);
    return !failed;
}

// The negative count is refused first, since it would become a huge size when converted. The
// product is formed in 64 bits because a count of 1000000000 times 3 does not fit an int. With
// 2999 bytes left, a count of 1000 fails.
bool ReadFaces(jrx::CLoadStream& in, GeomInfo& record)
{
    int count = 0;
    if (!ReadInt(in, count) || count < 0) return false;
    // Each value takes at least one byte of what is left.
    if (int64_t(count) * 3 > in.BytesLeft()) return false;
    std::vector<short> values(size_t(count) * 3);
    if (count > 0 && in.ReadShorts(values.data(), count * 3) != count * 3) return false;
    // The values travel as signed shorts and return to unsigned here: index 40000 is stored as
    // -25536 and becomes 40000 again.
    record.indexTriples.assign(values.begin(), values.end());
    record.faceCount = count;
    in.ReadKeyword();  // END_OF_FACES or whatever stands there
    return true;
}

// Fields may come in any order, a repeated one replaces the earlier value, and a missing one keeps
// its default, such as -1 for opmIndex. Success needs the closing keyword.
int ReadRecord(jrx::CLoadStream& in, GeomInfo& record)
{
    for (;;) {
        int value = 0;
        switch (in.ReadKeyword()) {
        case octree_format::kOpmIndex:
            if (!ReadInt(in, record.opmIndex)) return -1;
            break;
        case octree_format::kNodeId:
            if (!ReadInt(in, record.nodeId)) return -1;
            break;
        case octree_format::kMatType:
            if (!ReadInt(in, value)) return -1;
            record.matType = uint16_t(value);
            break;
        case octree_format::kGeomType:
            if (!ReadInt(in, value)) return -1;
            record.geomType = uint16_t(value);
            break;
        case octree_format::kFaces:
            if (!ReadFaces(in, record)) return -1;
            break;
        case octree_format::kEndGeomInfo: return 0;
        default: return -1;
        }
    }
}

}  // namespace

namespace octree_format {

void Install(jrx::CSaveStream& out) { gOctreeKeywords.Install(out); }
void Install(jrx::CLoadStream& in) { gOctreeKeywords.Install(in); }

// The caller must already have consumed BOUNDBOX, whereas WriteBox writes that keyword itself. On
// a short read the box keeps its old value.
bool ReadBox(jrx::CLoadStream& in, SAABox3& box)
{
    float v[6];
    if (in.ReadFloats(v, 6) != 6) return false;
    box.max = {v[0], v[1], v[2]};
    box.min = {v[3], v[4], v[5]};
    return true;
}

void WriteBox(jrx::CSaveStream& out, const SAABox3& box)
{
    using namespace octree_format;
    const float v[6] = {box.max.x, box.max.y, box.max.z, box.min.x, box.min.y, box.min.z};
    out.WriteKeyword(kBoundBox);
    out.WriteFloats(v, 6);
    out.EndLine();
}

// Any keyword other than kInnerNode produces a leaf, so callers must check it beforehand.
std::unique_ptr<OctreeNode> ReadNode(jrx::CLoadStream& in, int keyword, OctreeInnerNode* parent, int index,
                                     std::vector<OctreeInnerNode*>& batchNodes, int depth, int& result)
{
    using namespace octree_format;
    std::unique_ptr<OctreeNode> node;
    if (keyword == kInnerNode)
        node = std::make_unique<OctreeInnerNode>(parent, index);
    else
        node = std::make_unique<OctreeLeaf>(parent, index);
    // Depth 16 is still read; at 17 the node is refused before it takes anything from the input,
    // which ends the recursion.
    result = depth > OctreeNode::kMaxDepth ? -1 : node->Read(in, batchNodes, depth);
    return node;
}

}  // namespace octree_format

// Whoever calls this writes the opening keyword first, as the loop below does for the children.
// Read expects the same order: box, batches, then children.
void OctreeInnerNode::Write(jrx::CSaveStream& out) const
{
    using namespace octree_format;
    Install(out);
    out.IndentIn();
    WriteBox(out, box);
    if (batches)
        for (const Batch& b : *batches) {
            out.WriteKeyword(kOptMeshGroup);
            out.WriteInt(b.opmIndex);
            out.WriteInt(b.group);
            out.EndLine();
        }
    out.WriteKeywordLine(kChildren);
    out.IndentIn();
    for (const std::unique_ptr<OctreeNode>& child : children) {
        if (!child) continue;
        out.WriteKeywordLine(child->kind == kInner ? kInnerNode : kLeafNode);
        child->Write(out);
        Install(out);
    }
    out.IndentOut();
    out.IndentOut();
    out.WriteKeywordLine(kEndInnerNode);
}

// After a failure, batchNodes may already hold pointers into the partly read tree, so discard the
// list together with that tree.
int OctreeInnerNode::Read(jrx::CLoadStream& in, std::vector<OctreeInnerNode*>& batchNodes, int depth)
{
    using namespace octree_format;
    Install(in);
    if (in.ReadKeyword() != kBoundBox || !ReadBox(in, box)) return -1;
    int keyword = in.ReadKeyword();
    bool listed = false;
    while (keyword == kOptMeshGroup) {
        Batch b{};
        if (!ReadInt(in, b.opmIndex) || !ReadInt(in, b.group)) return -1;
        if (!batches) batches = std::make_unique<std::vector<Batch>>();
        batches->push_back(b);
        // The node is listed once however many batches it has: three OPT_MESH_GROUP entries give
        // three batches and one list entry.
        if (!listed) batchNodes.push_back(this);
        listed = true;
        keyword = in.ReadKeyword();
    }
    if (keyword != kChildren) return -1;
    // Exactly eight child blocks are required. The text carries no child index, so the position in
    // the list decides which octant a block belongs to.
    for (int i = 0; i < 8; ++i) {
        keyword = in.ReadKeyword();
        if (keyword != kInnerNode && keyword != kLeafNode) return -1;
        int result = 0;
        // The child is attached before its result is checked, so a partly read subtree stays owned
        // by its parent and is freed with it.
        children[i] = ReadNode(in, keyword, this, i, batchNodes, depth + 1, result);
        if (result != 0) return result;
        Install(in);
    }
    return in.ReadKeyword() == kEndInnerNode ? 0 : -1;
}

// Transforms and face records are not written. A record that was never bound is saved with index
// -1 and no triangles, so binding has to come before saving.
void OctreeLeaf::Write(jrx::CSaveStream& out) const
{
    using namespace octree_format;
    Install(out);
    out.IndentIn();
    WriteBox(out, box);
    for (const GeomInfo& r : records) {
        out.WriteKeyword(kGeomInfo);
        out.WriteKeywordInt(kOpmIndex, r.opmIndex);
        out.EndLine();
        out.IndentIn();
        out.WriteKeywordIntLine(kNodeId, r.NodeId());
        out.WriteKeywordIntLine(kMatType, r.matType);
        out.WriteKeywordIntLine(kGeomType, r.geomType);
        // Limits the count to complete triples: with faceCount 3 and 7 indices, 2 triangles are
        // written, which are 6 values.
        const int count = std::min(r.faceCount, int(r.indexTriples.size() / 3));
        out.WriteKeywordIntLine(kFaces, count);
        out.IndentIn();
        std::vector<short> values(r.indexTriples.begin(), r.indexTriples.begin() + 3 * count);
        if (!values.empty()) out.WriteShorts(values.data(), int(values.size()));
        out.EndLine();
        out.IndentOut();
        out.WriteKeywordLine(kEndFaces);
        out.IndentOut();
        out.WriteKeywordLine(kEndGeomInfo);
    }
    out.IndentOut();
    out.WriteKeywordLine(kEndLeafNode);
}

// A record is added to the leaf even if reading it failed, so after -1 the last one may be half
// filled.
int OctreeLeaf::Read(jrx::CLoadStream& in, std::vector<OctreeInnerNode*>&, int)
{
    using namespace octree_format;
    Install(in);
    if (in.ReadKeyword() != kBoundBox || !ReadBox(in, box)) return -1;
    for (;;) {
        switch (in.ReadKeyword()) {
        case kGeomInfo: {
            GeomInfo record;
            const int result = ReadRecord(in, record);
            records.push_back(std::move(record));
            if (result != 0) return -1;
            break;
        }
        case kEndLeafNode: return 0;
        default: return -1;
        }
    }
}
