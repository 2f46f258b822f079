#pragma once
// External forces that the physics system applies to its bodies over a time
// window: the base of the hit (CHammerForce) and the impulse
// (CImpulseForce). Times are simulation milliseconds.
//
// Both save records share the window fields "TIME0", "TIME1", "END_TIME",
// "TIME" and "IS_ON"; each class's keyword table lists them right after its
// begin and end keywords, so they carry the same ids in both.
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CRagdollBody;

class CBodyForce {
public:
    explicit CBodyForce(int id) : id(id) {}
    virtual ~CBodyForce() = default;
    CBodyForce(const CBodyForce&) = delete;
    CBodyForce& operator=(const CBodyForce&) = delete;

    // Moves the force to time `t` (ms); sets isOn.
    virtual void Update(float t) = 0;
    // Applies the force of the present time to the bones of `body`; true
    // when it acted.
    virtual bool Apply(CRagdollBody& body) = 0;
    virtual bool IsImpulse() const = 0;
    // The save record: 0, or -1 at the first keyword that does not belong
    // (with what was read kept). Write gives 0.
    virtual int Read(jrx::CLoadStream& stream) = 0;
    virtual int Write(jrx::CSaveStream& stream) const = 0;

    // Index of the force in the physics system's list.
    int id;
    // Start of the window, end of its moving (hit) or full-strength
    // (impulse) phase, end of the window; time of the last update (-1 when
    // never updated). -1 while unset.
    float time0 = -1.0f;
    float time1 = -1.0f;
    float endTime = -1.0f;
    float time = -1.0f;
    // The window contains the last update time.
    bool isOn = false;

protected:
    // Ids of the shared window keywords in both tables.
    enum EWindowKeyword { kBegin = 1, kEnd, kTime0, kTime1, kEndTime, kTime, kIsOn, kFirstOwnKeyword };

    // Reads the value of window keyword `keyword`: 1 when read, 0 when the
    // keyword is not a window keyword, -1 when its value is missing.
    int ReadWindowField(jrx::CLoadStream& stream, int keyword);
    // "TIME0", "TIME1", "TIME", "END_TIME", "IS_ON", one a line.
    void WriteWindowFields(jrx::CSaveStream& stream) const;
};
