#pragma once
// The physics scene's terrain over the octrees of a map: each entry is an
// octree with an optional matrix that brings world points into the tree's
// space. The trees and matrices stay with the map that added them.
#include <vector>

#include "anim/collision/PhysicsScene.h"

class OctalTree;

namespace jrx {
struct SMat4_4;
}

class OctreeTerrain : public PhysicsTerrain {
public:
    struct Entry {
        const OctalTree* tree;
        int unused;
        const jrx::SMat4_4* transform;  // may be null
    };

    void AddTree(const OctalTree* tree, int unused, const jrx::SMat4_4* transform);
    // True at the first tree whose vertical segment through (x, y) (its
    // whole box height) hits geometry.
    bool CoversPoint(float x, float y) const override;
    // Face contacts of the trees whose root box holds the query centre
    // (trees without an index table are skipped), in each tree's space.
    void Query(ContactQuery& query) const override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    std::vector<Entry> entries;
};
