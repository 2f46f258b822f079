#pragma once
// The BSP collision tree of the physics scene: a jrx::BSPTree whose nodes
// are BSPNodeWithEdges and which answers sphere contact queries with the
// faces and convex edges of its solid cells (the cell polyhedra of the
// tree: its points, edges and each leaf's face records), nearest first.
//
// Face records: bits 0-29 of the plane reference the plane, bit 30 marks a
// face that is no contact surface (it still counts as a neighbour of its
// edges), bit 31 says the outward plane is the stored one (clear: its
// negation), -1 a face without plane; edge references carry the edge index
// in bits 0-30 and bit 31 when the edge is walked from its end. Records
// whose plane, edge or point references fall outside the tree's tables are
// skipped. Lengths are centimetres.
#include "jrxkit/core/scene/bsp/BSPTree.h"

class CPhysDebugSink;
class ContactQuery;

class BSPNodeWithEdges : public jrx::BSPNode {
public:
    BSPNodeWithEdges() = default;
    jrx::BSPNode* CreateNode() const override { return new BSPNodeWithEdges; }
    // The BSP node's rows and "BSPNodeWithEdges" for what this class adds.
    CMemoryStats& MemoryReport(CMemoryStats& stats) const override;
};

class BSPTreeWithEdges : public jrx::BSPTree {
public:
    BSPTreeWithEdges() = default;
    // A new tree of this class with deep copies of the planes, points,
    // edges and nodes (without surfaces).
    BSPTreeWithEdges* CloneTree() const { return new BSPTreeWithEdges(*this); }
    jrx::BSPNode* CreateNode() const override { return new BSPNodeWithEdges; }
    jrx::BSPNode* CloneNode(const jrx::BSPNode& node) const override;

    // The sphere contact query from the root of `tree`: face contacts for a
    // query of kind 1, edge contacts for kind 0, pruned by the query's
    // shrinking cut-off. Any BSP tree with cell polyhedra can answer.
    static void CollectContacts(const jrx::BSPTree& tree, ContactQuery& query);
    void CollectContacts(ContactQuery& query) const { CollectContacts(*this, query); }
    // The leaf work: nothing for an empty leaf (type 0) or one without faces.
    static void CollectFaceContacts(const jrx::BSPNode& leaf, ContactQuery& query, const jrx::BSPTree& tree);
    static void CollectEdgeContacts(const jrx::BSPNode& leaf, ContactQuery& query, const jrx::BSPTree& tree);
    // Every contact face of the solid cells (front subtrees first): its
    // edges, and a line of length 40 along its outward normal from each
    // corner; colours tell the edge direction bit, the face side and sharp
    // corners.
    static void DrawContactFaces(const jrx::BSPTree& tree, CPhysDebugSink& sink);
    void DrawContactFaces(CPhysDebugSink& sink) const { DrawContactFaces(*this, sink); }

    // Whether every reference of the face record lies inside the tables.
    static bool IsValidFace(const jrx::SBSPFace& face, const jrx::BSPTree& tree);
    // The face's outward normal (plane normal, negated unless bit 31 is set).
    static jrx::SVec3 OutwardNormal(const jrx::SBSPFace& face, const jrx::BSPTree& tree);

private:
    BSPTreeWithEdges(const BSPTreeWithEdges& other) = default;
};
