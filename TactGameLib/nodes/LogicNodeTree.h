#pragma once
// LogicNodeTree: the coarse map the computer's squads think in. It groups
// the fields of the grid into logic nodes (LogicNode.h) after the tree of
// map objects, splits nodes into connected regions, merges small ones and
// finds the passages between nodes that touch. Nodes and passages are
// numbered in pre-order; saved AI state refers to them by these indices.
// Empty until the first Rebuild. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/nodes/LogicNode.h"

class LogicNodeTree {
public:
    LogicNodeTree() = default;
    ~LogicNodeTree();
    LogicNodeTree(const LogicNodeTree&) = delete;
    LogicNodeTree& operator=(const LogicNodeTree&) = delete;

    // The whole graph again from the node information manager's tree,
    // split into regions when `subdivide`; without a tree the old graph stays.
    void Rebuild(bool subdivide);
    // After links between `changed` fields moved: the passages of the nodes
    // on either side of a changed link are rebuilt (every squad told of the
    // passages going away) and the passage list renumbered.
    void UpdateAfterChange(const std::vector<Field*>& changed);
    // Null for an index outside the lists.
    LogicNode* GetNode(int index) const;
    Passage* GetPassage(int index) const;
    // The first node of that unique name; null.
    LogicNode* FindNodeByName(const std::string& name) const;
    // Every node's fields and passages (OpenGL, the caller's context).
    void DrawDebug() const;

    LogicNode* GetRoot() const { return root.get(); }
    const std::vector<LogicNode*>& Nodes() const { return nodes; }
    const std::vector<Passage*>& Passages() const { return passages; }

    // Kept for the pathfinder's region rules.
    static bool IsInside(const LogicNode* node, const LogicNode* ancestor)
    {
        return LogicNode::IsInside(node, ancestor);
    }

private:
    void NumberNodes();
    void CollectPassages();
    void AssignUniqueNames();

    std::unique_ptr<LogicNode> root;
    std::vector<LogicNode*> nodes;
    std::vector<Passage*> passages;
};
