/*
 * Holds a subject's requests as a timeline and finds the one active at a given time. Lookups by
 * time, cutting and trimming rest on FindIndexAt, so alwaysReturnRequest affects them as well.
 * AddRequest closes or cuts what is in the way and appends the new request at the end. The queue
 * owns its requests, while current merely points at one of them and is cleared when that request
 * leaves. Save and Load handle the frame of keywords and let each request write and read itself.
 */
#include "anim/subjects/AnimQueue.h"

#include "anim/requests/AnimRequest.h"
#include "anim/requests/PhysRequest.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

enum EQueueKeyword {
    kAnimQueue = 1,
    kEndOfAnimQueue,
    kAlwaysReturnRequest,
    kChanged,
    kCurrentRequestIdx,
    kRequests,
    kEndOfRequests,
    kQueuedRequest,
    kQueuedPhysRequest
};
const char* const kQueueNames[] = {"ANIM_QUEUE",          "END_OF_ANIM_QUEUE", "ALWAYS_RETURN_REQUEST", "CHANGED",
                                   "CURRENT_REQUEST_IDX", "REQUESTS",          "END_OF_REQUESTS",       "REQUEST",
                                   "PHYS_REQUEST"};
jrx::SKeywordTable<9> gQueueKeywords(kQueueNames);

}  // namespace

CAnimQueue::CAnimQueue(CSubject* subject) : owner(subject) { requests.reserve(32); }

CAnimQueue::~CAnimQueue() = default;

// Start is inclusive, end exclusive, and the scan relies on ascending start times. With requests 0
// to 100 and 150 to 200, time 120 gives -1, or 0 under alwaysReturnRequest; time 200 gives -1 or
// 1.
int CAnimQueue::FindIndexAt(uint32_t time) const
{
    const int n = GetRequestCount();
    if (n == 0) return -1;
    for (int k = 0; k < n; ++k) {
        const CSubjectRequest* r = GetRequest(k);
        if (time < r->startTime) return alwaysReturnRequest ? (k > 0 ? k - 1 : 0) : -1;
        if (time < r->endTime) return k;
    }
    return alwaysReturnRequest ? n - 1 : -1;
}

CSubjectRequest* CAnimQueue::GetRequestAt(uint32_t time) const
{
    const int i = FindIndexAt(time);
    return i < 0 ? nullptr : GetRequest(i);
}

CSubjectRequest* CAnimQueue::GetPreviousRequestAt(uint32_t time) const
{
    const int i = FindIndexAt(time);
    if (i < 0) return nullptr;
    // The first request counts as its own predecessor here, whereas GetPrevious returns null for
    // index 0.
    return GetRequest(i >= 1 ? i - 1 : 0);
}

CSubjectRequest* CAnimQueue::GetPrevious(int index) const
{
    // An index equal to the count is accepted and gives the last request; likewise GetNext accepts
    // -1 and gives the first.
    return index >= 1 && index <= GetRequestCount() ? GetRequest(index - 1) : nullptr;
}

CSubjectRequest* CAnimQueue::GetNext(int index) const
{
    return index >= -1 && index + 1 < GetRequestCount() ? GetRequest(index + 1) : nullptr;
}

void CAnimQueue::CutAt(uint32_t time)
{
    if (CSubjectRequest* r = GetRequestAt(time)) r->SetEnd(time);
}

void CAnimQueue::Release(size_t from, bool deleteRequests)
{
    for (size_t i = from; i < requests.size(); ++i) {
        if (requests[i].get() == current) current = nullptr;
        // Without deletion the pointers are given up before the resize, so the requests survive
        // and must be owned by someone else from then on.
        if (!deleteRequests) (void)requests[i].release();
    }
    requests.resize(from);
}

// Keeps the request found at time and everything after it. If none is found, or it is already the
// first, nothing is dropped.
void CAnimQueue::DropBefore(uint32_t time)
{
    const int i = FindIndexAt(time);
    if (i <= 0) return;
    for (int k = 0; k < i; ++k)
        if (requests[static_cast<size_t>(k)].get() == current) current = nullptr;
    requests.erase(requests.begin(), requests.begin() + i);
    changed = true;
}

// Clamps at 0 because the unsigned difference would wrap: now = 500 with keep = 2000 gives 0, with
// keep = 200 it gives 300.
void CAnimQueue::DropOlderThan(uint32_t now, uint32_t keep) { DropBefore(keep > now ? 0u : now - keep); }

void CAnimQueue::TruncateAfter(uint32_t time, bool deleteRequests)
{
    const int i = FindIndexAt(time);
    // With no request at this time the whole queue is emptied, including requests that ended
    // earlier.
    if (i < 0) {
        Clear(deleteRequests);
        return;
    }
    if (static_cast<size_t>(i) + 1 < requests.size()) {
        Release(static_cast<size_t>(i) + 1, deleteRequests);
        if (deleteRequests) changed = true;
    }
    // Under alwaysReturnRequest the request kept can be the first one even though it starts after
    // time; it stays queued but is no longer current.
    if (current && current->startTime > time) current = nullptr;
}

void CAnimQueue::Clear(bool deleteRequests)
{
    Release(0, deleteRequests);
    current = nullptr;
    changed = true;
}

// True means the queue now owns the request; on false it still belongs to the caller. An
// open-ended last request is closed at the new start, and a gap after the last end is allowed.
bool CAnimQueue::AddRequest(CSubjectRequest* request, bool replace)
{
    if (!request) return false;
    if (CSubjectRequest* last = GetLast()) {
        const uint32_t s = request->startTime;
        if (last->endTime == CSubjectRequest::kUnset) {
            last->SetEnd(s);
        } else if (s < last->endTime) {
            if (!replace) return false;
            // The request active at s ends there and stays; everything that
            // starts at s or later goes. (Truncating after the request at s
            // once it ends at s would find none and empty the queue.)
            if (CSubjectRequest* active = GetRequestAt(s)) active->SetEnd(s);
            // Example: with requests 0 to 100 and 100 to 200 and s = 50, the first now ends at 50,
            // the count stops at 1 and the second is deleted.
            size_t first = 0;
            while (first < requests.size() && requests[first]->startTime < s) ++first;
            Release(first, true);
        }
    }
    requests.emplace_back(request);
    changed = true;
    return true;
}

int CAnimQueue::Save(jrx::CSaveStream& stream) const
{
    gQueueKeywords.Install(stream);
    stream.WriteKeywordLine(kAnimQueue);
    stream.IndentIn();
    stream.WriteKeywordIntLine(kAlwaysReturnRequest, alwaysReturnRequest ? 1 : 0);
    stream.WriteKeywordBoolLine(kChanged, changed);
    stream.WriteKeywordLine(kRequests);
    stream.IndentIn();
    for (const auto& request : requests) request->Write(stream, request.get() == current);
    // Installed again because a request's Write may have put its own keywords on the stream.
    gQueueKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfRequests);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfAnimQueue);
    return 0;
}

int CAnimQueue::LoadRequests(jrx::CLoadStream& stream)
{
    for (;;) {
        gQueueKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfRequests) return 0;
        std::unique_ptr<CSubjectRequest> request;
        if (keyword == kQueuedRequest)
            request = std::make_unique<CAnimRequest>(owner);
        else if (keyword == kQueuedPhysRequest)
            request = std::make_unique<CPhysRequest>(owner);
        else
            return -1;
        // The keyword only selects the type; it is put back because the request's own Read starts
        // with it.
        stream.UnreadToken();
        if (request->Read(stream) != 0) return -1;
        // A request the queue refuses, such as one overlapping the last, is deleted with the local
        // pointer and loading goes on.
        if (AddRequest(request.get(), false)) (void)request.release();
    }
}

// Requests read here join those already queued. A failure after the opening keyword clears them
// all.
int CAnimQueue::Load(jrx::CLoadStream& stream)
{
    gQueueKeywords.Install(stream);
    if (stream.ReadKeyword() != kAnimQueue) return -1;
    changed = false;
    int currentIndex = -1;
    for (;;) {
        gQueueKeywords.Install(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kAlwaysReturnRequest: alwaysReturnRequest = stream.ReadInt(&failed) != 0; break;
        case kChanged: changed = stream.ReadBool(); break;
        case kCurrentRequestIdx: currentIndex = stream.ReadInt(&failed); break;
        case kRequests: failed = LoadRequests(stream) != 0; break;
        case kEndOfAnimQueue:
            // Resolved only at the end, since the index may be read before the requests it refers
            // to. An index out of range leaves no current request.
            current = currentIndex >= 0 && currentIndex < GetRequestCount() ? GetRequest(currentIndex) : nullptr;
            return 0;
        default: failed = true; break;
        }
        if (failed) {
            Clear(true);
            return -1;
        }
    }
}
