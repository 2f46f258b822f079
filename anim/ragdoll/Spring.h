#pragma once
// A spring-damper of a ragdoll body: the ground spring of a bone, the limit
// and pose springs of joints, the stiffness of a hit.
//
// Two descriptions are kept consistent: physical (stiffness K, damping
// coefficient C) and relative to a reference mass m (rigidity: the
// deflection at which the spring force equals the weight of m,
// K = kPhysGravity m / rigidity; damping ratio: C = 2 damping sqrt(m K), 1
// critical). `kcPrimary` says which pair a change of m keeps: K and C (true)
// or rigidity and damping (false). For angular springs m is a moment of
// inertia.
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CSpring {
public:
    // K 1, C 0, rigidity kPhysGravity, damping 0, m 1, K/C-primary.
    CSpring();
    // Rigidity-primary with K and C derived from `mass`.
    CSpring(float mass, float rigidity, float damping);
    // As above with m = axis . (inertia axis).
    CSpring(const jrx::SMat3_3& inertia, const jrx::SVec3& axis, float rigidity, float damping);
    virtual ~CSpring() = default;
    CSpring(const CSpring&) = default;
    CSpring& operator=(const CSpring&) = default;

    // Each setter ignores values out of its range (K, C, damping below 0;
    // rigidity and mass at or below 0) and keeps the primary flag.
    void SetK(float k);
    void SetC(float c);
    void SetRigidity(float r);
    void SetDamping(float d);
    void SetMass(float mass);
    void SetMassFromInertia(const jrx::SMat3_3& inertia, const jrx::SVec3& axis);
    void Copy(const CSpring& other) { *this = other; }

    float GetK() const { return K; }
    float GetC() const { return C; }
    float GetRigidity() const { return rigidity; }
    float GetDamping() const { return damping; }
    float GetMass() const { return m; }

    // The "BEGIN_SPRING" block: 0, or -1 at a keyword that does not belong
    // (nothing is applied then). Values given are applied at "END_SPRING":
    // K and C alone make the spring K/C-primary, rigidity and damping alone
    // rigidity-primary; any other mix applies rigidity, damping, K, C in that
    // order under the present flag.
    int Read(jrx::CLoadStream& stream);
    // Writes the primary pair as stored; 0.
    int Write(jrx::CSaveStream& stream) const;

    bool kcPrimary = true;

private:
    // C or damping again from the other after K changed.
    void UpdateDampingPair();
    float DampingScale() const;

    float K = 1.0f;
    float C = 0.0f;
    float rigidity;
    float damping = 0.0f;
    float m = 1.0f;
};
