/*
 * Keeps queued entries in one bucket per layer and builds the drawing order only when it is read.
 * Insert appends and marks the cached order stale, Entries flattens the buckets into that cache
 * and sorts the transparent layer, and Clear empties both.
 */
#include "jrxkit/core/scene/RenderQueue.h"

#include <algorithm>

namespace jrx {

namespace {

bool SameItem(const SQueueEntry& a, const SQueueEntry& b)
{
    // The kind decides which field identifies the entry, so the other one is not compared.
    return a.kind == b.kind && (a.kind == SQueueEntry::kNode ? a.node == b.node : a.recordIndex == b.recordIndex);
}

}  // namespace

RenderQueue::SBucket& RenderQueue::BucketOf(uint8_t layer)
{
    auto at = std::lower_bound(buckets.begin(), buckets.end(), layer,
                               [](const SBucket& b, uint8_t l) { return b.layer < l; });
    // Inserting at the lower bound keeps the buckets ascending: with layers 100 and 220 present,
    // layer 150 goes between them.
    if (at == buckets.end() || at->layer != layer) at = buckets.insert(at, SBucket{layer, {}});
    return *at;
}

const SQueueEntry& RenderQueue::Insert(const SQueueEntry& entry)
{
    SBucket& bucket = BucketOf(entry.layer);
    // Newest first within a layer: the neighbour an entry lands beside is
    // the last one added (for layer 220 that is checked when sorting).
    if (entry.layer != kSortedLayer && !bucket.entries.empty() && SameItem(bucket.entries.back(), entry))
        return bucket.entries.back();
    bucket.entries.push_back(entry);
    // Repeats in layer 220 are counted too, so Entries may return fewer than this.
    ++count;
    orderedValid = false;
    return bucket.entries.back();
}

const std::vector<SQueueEntry>& RenderQueue::Entries() const
{
    if (orderedValid) return ordered;
    ordered.clear();
    ordered.reserve(size_t(count));
    for (const SBucket& bucket : buckets) {
        const size_t start = ordered.size();
        // Newest first, then (layer 220) farthest first keeping that order
        // among equal distances.
        ordered.insert(ordered.end(), bucket.entries.rbegin(), bucket.entries.rend());
        if (bucket.layer != kSortedLayer) continue;
        std::stable_sort(ordered.begin() + long(start), ordered.end(),
                         [](const SQueueEntry& a, const SQueueEntry& b) { return a.distanceSq > b.distanceSq; });
        auto repeats = [](const SQueueEntry& a, const SQueueEntry& b) {
            return a.distanceSq == b.distanceSq && SameItem(a, b);
        };
        // Only neighbours are compared: at one distance, A, A, B becomes A, B, while A, B, A stays
        // whole.
        ordered.erase(std::unique(ordered.begin() + long(start), ordered.end(), repeats), ordered.end());
    }
    orderedValid = true;
    return ordered;
}

void RenderQueue::Clear()
{
    // The buckets themselves stay, so their storage serves the next filling.
    for (SBucket& bucket : buckets) bucket.entries.clear();
    count = 0;
    ordered.clear();
    orderedValid = true;
}

}  // namespace jrx
