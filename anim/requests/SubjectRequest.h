#pragma once
// The base of every request a subject queues: its owner and its span of game
// time [startTime, endTime) in milliseconds. An end time of 0xFFFFFFFF means
// open-ended; 0xFFFFFFFF as start time means not set. Animation requests and
// physics requests derive from it.
#include <cstdint>

class CSubject;
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CSubjectRequest {
public:
    static constexpr uint32_t kUnset = 0xFFFFFFFFu;

    explicit CSubjectRequest(CSubject* subject) : owner(subject) {}
    virtual ~CSubjectRequest() = default;
    CSubjectRequest(const CSubjectRequest&) = delete;
    CSubjectRequest& operator=(const CSubjectRequest&) = delete;

    virtual void SetOwner(CSubject* subject) { owner = subject; }
    // endTime := startTime + length (wrapping like the unsigned times).
    virtual void SetLength(uint32_t length) { endTime = startTime + length; }
    // The record; the base reads and writes nothing and answers 0.
    virtual int Read(jrx::CLoadStream&) { return 0; }
    // `isCurrent`: the request is its queue's current one.
    virtual int Write(jrx::CSaveStream&, bool /*isCurrent*/) { return 0; }
    virtual void SetEnd(uint32_t time) { endTime = time; }
    // True for animation requests, false for physics requests.
    virtual bool IsAnimRequest() const { return false; }

    CSubject* GetOwner() const { return owner; }

    CSubject* owner;
    uint32_t startTime = kUnset;
    uint32_t endTime = kUnset;
};

// Position of `time` in [start, end): the signed difference, so a time
// before the start gives a phase below 0; 0 for an empty span.
inline float PhaseOf(const CSubjectRequest& r, uint32_t time)
{
    if (r.endTime == r.startTime) return 0.0f;
    const double elapsed = static_cast<double>(time) - static_cast<double>(r.startTime);
    return static_cast<float>(elapsed / (static_cast<double>(r.endTime) - static_cast<double>(r.startTime)));
}
