#pragma once
// A layer of a subject's requests: owned requests in ascending, non-
// overlapping time order. A request covers [startTime, endTime); queue 0 of
// a subject is the base layer, the others are masked overlays; the physics
// requests use the same queue class.
//
// Record: ANIM_QUEUE ... END_OF_ANIM_QUEUE with ALWAYS_RETURN_REQUEST,
// CHANGED, CURRENT_REQUEST_IDX (read only) and REQUESTS ... END_OF_REQUESTS.
// Load: 0, or -1 with the queue emptied. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class CSubject;
class CSubjectRequest;
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CAnimQueue {
public:
    explicit CAnimQueue(CSubject* subject = nullptr);
    // Deletes the requests.
    virtual ~CAnimQueue();
    CAnimQueue(const CAnimQueue&) = delete;
    CAnimQueue& operator=(const CAnimQueue&) = delete;

    int GetRequestCount() const { return static_cast<int>(requests.size()); }
    CSubjectRequest* GetRequest(int index) const { return requests[static_cast<size_t>(index)].get(); }
    CSubjectRequest* GetFirst() const { return requests.empty() ? nullptr : requests.front().get(); }
    CSubjectRequest* GetLast() const { return requests.empty() ? nullptr : requests.back().get(); }
    // The request covering `time`, or -1. With alwaysReturnRequest a gap
    // gives the request before it, a time before all requests the first
    // and a time after all the last.
    int FindIndexAt(uint32_t time) const;
    CSubjectRequest* GetRequestAt(uint32_t time) const;
    // The request before the one at `time` (the first when that is the
    // first); null when none is at `time`.
    CSubjectRequest* GetPreviousRequestAt(uint32_t time) const;
    CSubjectRequest* GetPrevious(int index) const;
    CSubjectRequest* GetNext(int index) const;
    // The request at `time` ends at `time`.
    void CutAt(uint32_t time);
    // Deletes the requests before the one at `time`.
    void DropBefore(uint32_t time);
    // DropBefore(now - keep), or DropBefore(0) when keep > now.
    void DropOlderThan(uint32_t now, uint32_t keep);
    // Removes the requests after the one at `time` (all when none is there).
    void TruncateAfter(uint32_t time, bool deleteRequests);
    void Clear(bool deleteRequests);
    // Appends `request`: one starting before the end of the last request is
    // refused (false: the caller still owns it) unless `replace`: then the
    // request active at its start ends there and every request starting at
    // or after it is deleted. An open-ended last request is cut at the new
    // start. True: the queue owns it.
    bool AddRequest(CSubjectRequest* request, bool replace);
    void SetCurrent(CSubjectRequest* request) { current = request; }
    CSubjectRequest* GetCurrent() const { return current; }
    void SetOwner(CSubject* subject) { owner = subject; }

    int Load(jrx::CLoadStream& stream);
    int Save(jrx::CSaveStream& stream) const;

    bool alwaysReturnRequest = false;
    bool changed = false;

private:
    int LoadRequests(jrx::CLoadStream& stream);
    // Deletes or gives up every request (see Clear).
    void Release(size_t from, bool deleteRequests);

    std::vector<std::unique_ptr<CSubjectRequest>> requests;
    CSubject* owner;
    CSubjectRequest* current = nullptr;  // not owned
};
