/*
 * Builds the logic graph from the map-object tree and later repairs only the passages beside
 * changed links. The root owns the nodes and, through them, the passages; the two lists hold plain
 * pointers into that tree and give each entry its index. They have to be refilled whenever the
 * objects behind them are replaced, nodes first, because the passage list is gathered in node
 * order.
 */
#include "TactGameLib/nodes/LogicNodeTree.h"

#include <GL/gl.h>

#include <set>
#include <unordered_map>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/nodes/NodeInfo.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/units/SquadMng.h"

LogicNodeTree::~LogicNodeTree() = default;

void LogicNodeTree::Rebuild(bool subdivide)
{
    const NodesInfoMng* manager = TactGame::Exists() ? TactGame::GetNodesInfoMng() : nullptr;
    NodeInfo* info = manager ? manager->GetRoot() : nullptr;
    if (!info) return;
    // The lists point into the old tree, so they are emptied before the root and everything it
    // owns goes.
    nodes.clear();
    passages.clear();
    root.reset();
    root = std::make_unique<LogicNode>(nullptr, info->logInfo);
    root->InitFromNodeInfo(*info);
    if (subdivide) root->Subdivide();
    // Merging destroys nodes and moves their fields to the parent, so it comes before counting,
    // numbering and naming. Passages compare the fields' logicNode across a border and need that
    // ownership to be final too.
    root->MergeSmallChildren(info);
    root->ComputeCountsAndBounds();
    NumberNodes();
    root->BuildPassages(true);
    CollectPassages();
    AssignUniqueNames();
}

void LogicNodeTree::NumberNodes()
{
    nodes.clear();
    // The lambda takes itself as an argument in order to recurse. A root with children A and B,
    // where A has a child C, is numbered root 0, A 1, C 2, B 3.
    auto visit = [this](auto& self, LogicNode& node, int32_t depth) -> void {
        node.depth = depth;
        node.index = static_cast<int32_t>(nodes.size());
        nodes.push_back(&node);
        for (const std::unique_ptr<LogicNode>& child : node.children) self(self, *child, depth + 1);
    };
    if (root) visit(visit, *root, 0);
}

void LogicNodeTree::CollectPassages()
{
    passages.clear();
    for (LogicNode* node : nodes)
        for (const std::unique_ptr<PassageGroup>& group : node->passageGroups)
            for (const std::unique_ptr<Passage>& passage : group->passages) {
                passage->index = static_cast<int32_t>(passages.size());
                passages.push_back(passage.get());
            }
}

void LogicNodeTree::AssignUniqueNames()
{
    std::unordered_map<std::string, int> seen;
    for (LogicNode* node : nodes) {
        // The counter yields its old value, so the first node keeps the bare name: three nodes
        // called "yard" become "yard", "yard_1" and "yard_2" in index order.
        const int n = seen[node->baseName]++;
        node->name = n == 0 ? node->baseName : node->baseName + "_" + std::to_string(n);
    }
}

void LogicNodeTree::UpdateAfterChange(const std::vector<Field*>& changed)
{
    // A set, because several changed fields may lie on the same border while each node is to be
    // rebuilt once.
    std::set<LogicNode*> touched;
    for (const Field* field : changed) {
        if (!field || !field->logicNode) continue;
        for (const int d : kOrthogonal) {
            const Field* next = field->neighb[d];
            if (!next || !next->logicNode || next->logicNode == field->logicNode) continue;
            touched.insert(field->logicNode);
            touched.insert(next->logicNode);
        }
    }
    if (touched.empty()) return;
    SquadMng* squads = TactGame::Exists() ? TactGame::GetSquadMng() : nullptr;
    for (LogicNode* node : touched) {
        // Squads are told while the passage still exists and carries its old index; BuildPassages
        // then destroys it, and renumbering waits until after the loop.
        if (squads)
            for (const std::unique_ptr<PassageGroup>& group : node->passageGroups)
                for (const std::unique_ptr<Passage>& passage : group->passages)
                    squads->NotifyPassageRemoved(passage->index);
        node->BuildPassages(false);
    }
    // The list still points at destroyed passages until this call. Passages of untouched nodes
    // survive but may get a new index as well.
    CollectPassages();
}

LogicNode* LogicNodeTree::GetNode(int index) const
{
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(index)] : nullptr;
}

Passage* LogicNodeTree::GetPassage(int index) const
{
    return index >= 0 && index < static_cast<int>(passages.size()) ? passages[static_cast<size_t>(index)] : nullptr;
}

LogicNode* LogicNodeTree::FindNodeByName(const std::string& name) const
{
    for (LogicNode* node : nodes)
        if (node->name == name) return node;
    return nullptr;
}

void LogicNodeTree::DrawDebug() const
{
    if (!root) return;
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    root->DrawDebug();
    glPopAttrib();
}
