/*
 * Moves a movement goal between the node pointers used in battle and the ids that can be saved.
 * OnBeforeSave fills the id lists from the node lists, Serialize handles the ids with the plain
 * values, and OnAfterLoad looks the nodes up again.
 */
#include "TactGameLib/units/Target.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

void NodeIndices(const std::vector<LogicNode*>& nodes, std::vector<int32_t>& ids)
{
    ids.clear();
    for (const LogicNode* node : nodes)
        if (node) ids.push_back(node->index);
}

void NodesOf(const std::vector<int32_t>& ids, std::vector<LogicNode*>& nodes)
{
    // The list is emptied before the tree is looked up, so without a battle or tree it ends empty
    // instead of keeping old pointers. With ids {4, 9} and no node 9 one node results, so
    // positions in the two lists need not match.
    nodes.clear();
    const LogicNodeTree* tree = TactGame::Exists() ? TactGame::GetLogicNodeTree() : nullptr;
    if (!tree) return;
    for (const int32_t id : ids)
        if (LogicNode* node = tree->GetNode(id)) nodes.push_back(node);
}

}  // namespace

void Target::SetDoNotEnterFields(std::span<const Field* const> cells)
{
    const FieldMng* fields = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (fields) doNotEnterFields = fields->ToIds(cells);
}

void Target::OnBeforeSave(int /*objFlags*/)
{
    NodeIndices(doNotEnterLogicNodes, doNotEnterLogicNodesIds);
    NodeIndices(enterOnlyLogicNodes, enterOnlyLogicNodesIds);
}

void Target::OnAfterLoad(int /*objFlags*/)
{
    NodesOf(enterOnlyLogicNodesIds, enterOnlyLogicNodes);
    NodesOf(doNotEnterLogicNodesIds, doNotEnterLogicNodes);
}

int Target::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // doNotEnterFields already holds ids and goes out as it is, while the node lists are
    // represented only by their id lists.
    return jrx::MDSRecordOf(
        this, flags, archive, "Target", name, groupMask, jrx::MDSRecordField("centerFieldId", centerFieldId),
        jrx::MDSField("radius", radius), jrx::MDSField("door", door), jrx::MDSField("doorId", doorId),
        jrx::MDSField("popsToGiveUp", popsToGiveUp),
        jrx::MDSField("popsToGiveUpAfterEntryToTargetArea", popsToGiveUpAfterEntryToTargetArea),
        jrx::MDSField("markFieldsByShapeDistance", markFieldsByShapeDistance), jrx::MDSField("shapeId", shapeId),
        jrx::MDSField("doNotEnterFields", doNotEnterFields, true),
        jrx::MDSField("enterOnlyLogicNodesIds", enterOnlyLogicNodesIds, true),
        jrx::MDSField("doNotEnterLogicNodesIds", doNotEnterLogicNodesIds, true));
}
