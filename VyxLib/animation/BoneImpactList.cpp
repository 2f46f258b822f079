/*
 * Keeps impact records in a dense list, with a second table indexed by bone number that gives a
 * bone's position in it. Add fills both, Report overwrites a bone's record with its newest impact,
 * and TakeStrongest picks among the active records under a time limit.
 */
#include "VyxLib/animation/BoneImpactList.h"

void BoneImpactList::Add(int bone, float threshold)
{
    if (bone < 0) return;
    // The table grows just far enough: bone 7 added to an empty list gives eight elements, the new
    // ones -1.
    if (static_cast<size_t>(bone) >= entryOfBone.size()) entryOfBone.resize(static_cast<size_t>(bone) + 1, -1);
    int& position = entryOfBone[static_cast<size_t>(bone)];
    if (position != -1) return;
    position = static_cast<int>(entries.size());
    SEntry& entry = entries.emplace_back();
    entry.bone = bone;
    // A threshold of 0 becomes 75 * 0.00098 = 0.0735.
    entry.threshold = (threshold > 0.0f ? threshold : kDefaultThreshold) * kImpactScale;
}

int BoneImpactList::PositionOf(int bone) const
{
    return bone < 0 || static_cast<size_t>(bone) >= entryOfBone.size() ? -1 : entryOfBone[static_cast<size_t>(bone)];
}

const BoneImpactList::SEntry* BoneImpactList::Find(int bone) const
{
    const int position = PositionOf(bone);
    // Points into a vector, so a later Add may invalidate it.
    return position < 0 ? nullptr : &entries[static_cast<size_t>(position)];
}

void BoneImpactList::Report(int bone, const jrx::SVec3& firstPosition, const jrx::SVec3& secondPosition,
                            const jrx::SVec3& impact, int32_t time)
{
    const int position = PositionOf(bone);
    if (position < 0) return;
    SEntry* entry = &entries[static_cast<size_t>(position)];
    entry->time = time;
    entry->firstPosition = firstPosition;
    entry->secondPosition = secondPosition;
    entry->impact = impact;
    entry->strength = impact.Length();
    const bool active = entry->strength > 0.001f;
    if (active != entry->active) changed = true;
    entry->active = active;
}

const BoneImpactList::SEntry* BoneImpactList::TakeStrongest(int32_t time)
{
    // 64 bits: a late last report must not wrap into the past.
    if (static_cast<int64_t>(time) < static_cast<int64_t>(lastReportTime) + spacing) return nullptr;
    const SEntry* strongest = nullptr;
    for (const SEntry& entry : entries)
        if (entry.active && entry.strength > entry.threshold && (!strongest || entry.strength > strongest->strength))
            strongest = &entry;
    // Counts from the impact, not from this call: an impact at 4200 taken at 4500 allows the next
    // from 5200. The entry stays active and can be returned again.
    if (strongest) lastReportTime = strongest->time;
    return strongest;
}

void BoneImpactList::ClearActive()
{
    for (SEntry& entry : entries) entry.active = false;
    changed = false;
}
