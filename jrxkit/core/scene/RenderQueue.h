#pragma once
// jrx::RenderQueue: the render queue of one pass. Entries come out ascending
// by render layer; within layer 220 (transparent) farthest first; within any
// other layer the newest entry first. An entry that repeats the one it would
// stand next to (same node or record, and for layer 220 the same distance)
// is not added again.
//
// Entries are kept per layer and the order is built when the queue is read,
// so queueing a leaf costs an append and a frame sorts only its transparent
// entries once. Main thread only.
#include <cstdint>
#include <vector>

namespace jrx {

class SceneNode;

struct SQueueEntry {
    enum EKind { kNode = 0, kOptimizedMesh = 1 };
    SceneNode* node;   // kNode
    int recordIndex;   // kOptimizedMesh
    float distanceSq;  // from the camera; 0 unless the layer is 220
    int kind;
    uint8_t layer;
};

class RenderQueue {
public:
    static constexpr uint8_t kSortedLayer = 220;

    // Queues `entry`; answers the entry kept (valid until the next change).
    const SQueueEntry& Insert(const SQueueEntry& entry);
    // The entries in drawing order (valid until the next change).
    const std::vector<SQueueEntry>& Entries() const;
    bool Empty() const { return count == 0; }
    void Clear();

private:
    struct SBucket {
        uint8_t layer;
        std::vector<SQueueEntry> entries;  // in insertion order
    };
    SBucket& BucketOf(uint8_t layer);

    std::vector<SBucket> buckets;  // ascending by layer
    int count = 0;
    mutable std::vector<SQueueEntry> ordered;
    mutable bool orderedValid = true;
};

}  // namespace jrx
