/*
 * Lets game code attach its own record to engine nodes, steer their culling and create them; the
 * stored size is what tells a game record from other user data.
 */
#include "VyxLib/scene/NodeGameData.h"

#include "VyxLib/scene/EffectSceneNode.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "tvk/report/LogFacility.h"

SNodeGameData* GetNodeGameData(jrx::SceneNode* node)
{
    if (!node) return nullptr;
    if (node->GetUserDataSize() == kNodeGameDataSize) return reinterpret_cast<SNodeGameData*>(node->GetUserData());
    if (node->GetUserDataSize() == 0 && node->GetUserData() == 0) {
        const SNodeGameData fresh;
        node->SetUserBytes(&fresh, kNodeGameDataSize);
        if (node->GetUserDataSize() != kNodeGameDataSize) {
            TVK_REPORT("ErrorMemoryAlloc");
            return nullptr;
        }
        return reinterpret_cast<SNodeGameData*>(node->GetUserData());
    }
    tvk::LogPrintf("GetNodeGameData: node \"%s\" holds %d bytes of other user data; released\n", node->GetName().CStr(),
                   node->GetUserDataSize());
    // With the slot emptied here, the next call for this node can create a record.
    node->SetUserData(0);
    return nullptr;
}

void SetNodePassBit(jrx::SceneNode* node, int pass, bool visible)
{
    // With mask 5, showing pass 1 gives 7 and hiding pass 2 gives 1; pass must lie in 0 to 31.
    const uint32_t bit = 1u << pass;
    const uint32_t mask = node->GetVisiblePassMask();
    node->SetVisiblePassMask(visible ? mask | bit : mask & ~bit);
}

bool IsNodeExcluded(const jrx::SceneNode* node)
{
    return node->IsMerged() || (node->GetFlags() & jrx::SceneNode::kNeverDrawn) != 0;
}

jrx::SceneNode* CreateGameSceneNode(uint32_t kind)
{
    if (kind == CEffectSceneNode::kKind) return new CEffectSceneNode;
    return jrx::UScene::CreateNode(kind);
}
