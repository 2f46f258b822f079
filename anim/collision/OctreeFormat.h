#pragma once
// Keywords and helpers shared by the readers and writers of the OCTREE
// block (the tree level and its nodes).
#include <memory>
#include <vector>

#include "jrxkit/core/math/AABox.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class OctreeNode;
class OctreeInnerNode;

namespace octree_format {

enum EKeyword {
    kBoundBox = 1,
    kInnerNode,
    kLeafNode,
    kEndOctree,
    kChildren,
    kEndInnerNode,
    kOptMeshGroup,
    kGeomInfo,
    kOpmIndex,
    kNodeId,
    kMatType,
    kGeomType,
    kFaces,
    kEndFaces,
    kEndGeomInfo,
    kEndLeafNode,
};

void Install(jrx::CSaveStream& out);
void Install(jrx::CLoadStream& in);
// Six floats: maximum corner, then minimum corner.
bool ReadBox(jrx::CLoadStream& in, jrx::SAABox3& box);
void WriteBox(jrx::CSaveStream& out, const jrx::SAABox3& box);
// A new node of the kind `keyword` names (kInnerNode or kLeafNode) read at
// nesting `depth`; `result` 0, or -1 for a damaged block or nesting deeper
// than OctreeNode::kMaxDepth (the node is returned either way).
std::unique_ptr<OctreeNode> ReadNode(jrx::CLoadStream& in, int keyword, OctreeInnerNode* parent, int index,
                                     std::vector<OctreeInnerNode*>& batchNodes, int depth, int& result);

}  // namespace octree_format
