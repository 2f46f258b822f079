#pragma once
// The game's side of scene nodes: the small game record any node can carry
// in its user-data slot, the pass-visibility callback and exclusion test of
// the game's frames, and the node factory through which game code and the
// particle effects create nodes.
#include <cstdint>

namespace jrx {
class SceneNode;
}

// Kept as the node's own copy of the bytes, tagged with the record's size.
struct SNodeGameData {
    // 0 at creation; 2 marks a psi-active object for the psi vision.
    int32_t visionClass = 0;
    uint8_t flags = 0;
    // The game object that owns the node (not owned); the tactical game
    // finds it again when the node is picked.
    void* owner = nullptr;
};

// The size tag of the record in a node's user-data slot.
constexpr int kNodeGameDataSize = int(sizeof(SNodeGameData));

// The node's game record: made cleared when the slot is empty, the record
// when it holds one; null for a null node. Any other user data (a word or
// bytes of another size) is released and the slot emptied, with a log line
// naming the node, and null answered. A record that cannot be allocated is
// the fatal report "ErrorMemoryAlloc".
SNodeGameData* GetNodeGameData(jrx::SceneNode* node);

// Sets (visible) or clears bit `pass` of the node's pass-visibility mask:
// the list callback of every game frame's culling.
void SetNodePassBit(jrx::SceneNode* node, int pass, bool visible);

// True when the node is merged into an optimized mesh or carries FLAGS
// 0x80000: the culling skips it and the material switches leave it alone.
bool IsNodeExcluded(const jrx::SceneNode* node);

// The game's node factory: kind 512 makes an effect node of the particle
// system pool (named "prtSys"); any other kind is the engine's
// (jrx::UScene::CreateNode; null for a kind it does not know).
jrx::SceneNode* CreateGameSceneNode(uint32_t kind);
