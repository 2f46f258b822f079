#pragma once
// The planners' queues of timed records (FootStep of the humanoid planner,
// AnimPos of the others), oldest first, each record owned by the queue.
// A record's time is when it ends (RecordTime); trimming and playing go by
// it. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>

#include "VyxLib/animation/AnimPos.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/streams/MDSListForms.h"

// The time a record ends at, signed as game times are.
inline int32_t RecordTime(const FootStep& step) { return static_cast<int32_t>(step.endTime); }
inline int32_t RecordTime(const AnimPos& pos) { return pos.time; }

template <typename TRecord>
class PlannerQueue {
public:
    // Appends a non-null record; the new count.
    int Add(std::unique_ptr<TRecord> record)
    {
        if (record) records.push_back(std::move(record));
        return Count();
    }
    void Clear() { records.clear(); }
    int Count() const { return static_cast<int>(records.size()); }
    bool IsEmpty() const { return records.empty(); }
    // Null outside 0 .. Count() - 1.
    TRecord* At(int index) const
    {
        return index >= 0 && index < Count() ? records[static_cast<size_t>(index)].get() : nullptr;
    }
    TRecord* Last() const { return At(Count() - 1); }
    void PopFront()
    {
        if (!records.empty()) records.pop_front();
    }
    void PopBack()
    {
        if (!records.empty()) records.pop_back();
    }
    // Finds the first record later than `time` (none: nothing changes).
    // When a record before it ends at `minTime` or later, the one of the
    // two closer to `time` stays (the earlier on a tie), else that first
    // later one; every record after the one that stays is deleted.
    void TrimAfter(int32_t time, int32_t minTime)
    {
        size_t later = 0;
        while (later < records.size() && RecordTime(*records[later]) <= time) ++later;
        if (later == records.size()) return;
        size_t kept = later;
        if (later > 0 && RecordTime(*records[later - 1]) >= minTime) {
            // In 64 bits: the distances of far-apart saved times never wrap.
            const int64_t before = int64_t{time} - RecordTime(*records[later - 1]);
            const int64_t after = int64_t{RecordTime(*records[later])} - time;
            if (before <= after) kept = later - 1;
        }
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept + 1), records.end());
    }
    void ClearProcessed()
    {
        for (const auto& record : records) record->processed = false;
    }
    // The first two (three) records when there are at least that many.
    bool FirstTwo(TRecord*& a, TRecord*& b) const
    {
        if (Count() < 2) return false;
        a = At(0);
        b = At(1);
        return true;
    }
    bool FirstThree(TRecord*& a, TRecord*& b, TRecord*& c) const
    {
        if (Count() < 3) return false;
        a = At(0);
        b = At(1);
        c = At(2);
        return true;
    }
    // Deletes the empty places a loaded list may hold.
    void RemoveEmpty() { std::erase(records, nullptr); }
    // The records themselves, for the save's serializer.
    std::deque<std::unique_ptr<TRecord>>& Records() { return records; }
    // Exchanges the last two records (at least two).
    void SwapLastTwo()
    {
        if (Count() >= 2) std::swap(records[records.size() - 1], records[records.size() - 2]);
    }

private:
    std::deque<std::unique_ptr<TRecord>> records;
};

// A queue saved as the record `tag` holding one list field `field` of
// pointer-held records ("FootStepQueue" with "footSteps"); loading empties
// the queue first.
template <typename TRecord>
struct PlannerQueueRecord {
    PlannerQueue<TRecord>& queue;
    const char* tag;
    const char* field;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordAs(jrx::MDSSaveForm(), flags, archive, tag, fieldName, objFlags,
                                jrx::MDSListField(field, queue.Records(), true));
    }
};

using FootStepQueue = PlannerQueue<FootStep>;
using AnimPosQueue = PlannerQueue<AnimPos>;
