/*
 * Keeps two descriptions of one spring in step, K with C and rigidity with damping, tied together
 * by the mass m. A setter stores its value and derives the counterpart; a change of K or m also
 * updates C or damping through DampingScale, with kcPrimary choosing which of the two is held.
 * Read collects a whole block before it calls the setters, and Write emits just the primary pair.
 */
#include "anim/ragdoll/Spring.h"

#include <cmath>

#include "anim/ragdoll/PhysConstants.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The order must match kSpringNames, and K through DAMPING must stay contiguous for Read's range
// check and array indexes.
enum ESpringKeyword { kBeginSpring = 1, kK, kC, kRigidity, kDamping, kEndSpring };
const char* const kSpringNames[] = {"BEGIN_SPRING", "K", "C", "RIGIDITY", "DAMPING", "END_SPRING"};
jrx::SKeywordTable<6> gSpringKeywords(kSpringNames);

float InertiaAbout(const jrx::SMat3_3& inertia, const jrx::SVec3& axis)
{
    jrx::SVec3 turned;
    inertia.Transform(axis, turned);
    return axis.Dot(turned);
}

}  // namespace

CSpring::CSpring() : rigidity(phys::kPhysGravity) {}

CSpring::CSpring(float mass, float r, float d) : kcPrimary(false), rigidity(phys::kPhysGravity)
{
    // A rejected rigidity leaves the initial kPhysGravity in place, which makes K equal to m: mass
    // 4 with rigidity 0 ends with K 4.
    SetMass(mass);
    SetRigidity(r);
    SetDamping(d);
}

CSpring::CSpring(const jrx::SMat3_3& inertia, const jrx::SVec3& axis, float r, float d)
    : CSpring(InertiaAbout(inertia, axis), r, d)
{}

// The critical damping coefficient: m 4 and K 25 give 20, so a C of 10 is a damping of 0.5.
float CSpring::DampingScale() const { return 2.0f * std::sqrt(m * K); }

void CSpring::UpdateDampingPair()
{
    if (kcPrimary)
        damping = C / DampingScale();
    else
        C = damping * DampingScale();
}

void CSpring::SetK(float k)
{
    if (k < 0.0f) return;
    K = k;
    rigidity = phys::kPhysGravity * m / K;
    UpdateDampingPair();
}

void CSpring::SetC(float c)
{
    if (c < 0.0f) return;
    C = c;
    damping = c / DampingScale();
}

void CSpring::SetRigidity(float r)
{
    if (r <= 0.0f) return;
    rigidity = r;
    K = phys::kPhysGravity * m / r;
    UpdateDampingPair();
}

void CSpring::SetDamping(float d)
{
    if (d < 0.0f) return;
    damping = d;
    C = d * DampingScale();
}

void CSpring::SetMass(float mass)
{
    if (mass <= 0.0f) return;
    m = mass;
    if (kcPrimary) {
        // With K 4 and C 2, going from mass 1 to 4 keeps both, quadruples rigidity and halves
        // damping from 0.5 to 0.25.
        rigidity = m * (phys::kPhysGravity / K);
        damping = C / DampingScale();
    } else {
        // K comes first because DampingScale reads it.
        K = m * (phys::kPhysGravity / rigidity);
        C = damping * DampingScale();
    }
}

void CSpring::SetMassFromInertia(const jrx::SMat3_3& inertia, const jrx::SVec3& axis)
{
    SetMass(InertiaAbout(inertia, axis));
}

int CSpring::Read(jrx::CLoadStream& stream)
{
    gSpringKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginSpring) return -1;
    // Values by keyword (kK .. kDamping) and whether each was given.
    float values[kDamping + 1] = {};
    bool given[kDamping + 1] = {};
    for (int id = stream.ReadKeyword(); id != kEndSpring; id = stream.ReadKeyword()) {
        if (id < kK || id > kDamping) return -1;
        bool failed = false;
        values[id] = stream.ReadFloat(&failed);
        if (failed) return -1;
        given[id] = true;
    }
    const bool kc = given[kK] && given[kC];
    const bool rd = given[kRigidity] && given[kDamping];
    if (kc && !given[kRigidity] && !given[kDamping]) {
        kcPrimary = true;
        SetK(values[kK]);
        SetC(values[kC]);
    } else if (rd && !given[kK] && !given[kC]) {
        kcPrimary = false;
        SetRigidity(values[kRigidity]);
        SetDamping(values[kDamping]);
    } else {
        // Later calls win: with RIGIDITY and a valid K both given, SetK replaces the K and
        // rigidity that SetRigidity set. An empty block also lands here and changes nothing.
        if (given[kRigidity]) SetRigidity(values[kRigidity]);
        if (given[kDamping]) SetDamping(values[kDamping]);
        if (given[kK]) SetK(values[kK]);
        if (given[kC]) SetC(values[kC]);
    }
    return 0;
}

int CSpring::Write(jrx::CSaveStream& stream) const
{
    gSpringKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginSpring);
    stream.IndentIn();
    // The mass is not written, so whoever reads the block derives the other pair from its own m.
    stream.WriteKeywordFloatLine(kcPrimary ? kK : kRigidity, kcPrimary ? K : rigidity);
    stream.WriteKeywordFloatLine(kcPrimary ? kC : kDamping, kcPrimary ? C : damping);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndSpring);
    return 0;
}
