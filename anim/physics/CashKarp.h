#pragma once
// The coefficients of the Cash-Karp embedded Runge-Kutta 4(5) step, as the
// 32-bit floats the integrator uses, and the single scratch storage of the
// single-body step. The scratch is shared by every physics system: steps run
// on the main thread only and are not re-entrant.
#include <algorithm>
#include <cmath>

#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

namespace cash_karp {

inline constexpr int kStages = 6;
// Entries of every scratch array: the largest state an integrated body may
// have.
inline constexpr int kCapacity = CRagdollBody::kMaxDof;

// Stage time fractions of the step.
extern const float kFractions[kStages];
// Row r (1..5): weights of k1..k5 forming the increment of stage r + 1; row
// 0 is zero; row 6 holds the fifth-order result weights.
extern const float kRows[kStages + 1][kStages];
// Fifth-order minus embedded fourth-order weights, as stored (e2 = 0).
extern const float kErrors[kStages];

// Stage derivatives and the increment of the single-body step; each array
// has kCapacity entries.
struct SScratch {
    float kq[kStages][kCapacity];
    float kv[kStages][kCapacity];
    float dq[kCapacity];
    float dv[kCapacity];
};
SScratch& Scratch();

// Step-size factor of a step with `ratio` (tolerance over error):
// 0.1 for ratio <= 0, else 0.95 ratio^0.2 in double precision, clamped to
// [0.1, 5].
float GrowthFactor(float ratio);

// Running minimum of tolerance / |error| over entries: Offer keeps the
// smallest ratio and its index; an error of zero never limits.
struct SErrorMin {
    float ratio = 10000.0f;
    int index = -1;
    bool finite = true;
    void Offer(float tolerance, float error, int i);
};

// Which entry limited the last step: the smallest tolerance-to-error ratio
// of coordinates and of rates (-1 when no entry limits), and which kind won
// (rates on a tie).
struct SStepReport {
    int limitingIndexQ = -1;
    int limitingIndexV = -1;
    bool limitedByQ = false;
    bool limitedByV = false;
};

// One Cash-Karp step of size h over the entries [first, last) of `system`,
// which provides:
//   void Begin()                          the present state becomes y0
//   bool Evaluate(float offset, float* qRate, float* vRate)
//                                         rates at stage time t0 + offset;
//                                         false when the step is aborted
//   void AfterFirstEvaluation()
//   void Apply(const float* dq, const float* dv, float dt)
//                                         state = y0 + increment at t0 + dt
//   bool StateFinite() const
//   void Error(int i, float errQ, float errV)    each entry's error estimate
// Tolerances outside [0, tolCount) count as 0. The ratio of tolerance to
// error (10000 when nothing limits), or -1 when `last` exceeds kCapacity,
// the step was aborted, or a state or error is not finite. Uses the shared
// scratch: not re-entrant.
template <class TSystem>
float Step(TSystem& system, int first, int last, float h, const float* tolQ, const float* tolV, int tolCount,
           SStepReport& report)
{
    if (last > kCapacity || first < 0) return -1.0f;
    SScratch& s = Scratch();
    system.Begin();
    if (!system.Evaluate(0.0f, s.kq[0], s.kv[0])) return -1.0f;
    system.AfterFirstEvaluation();
    for (int stage = 1; stage <= kStages; ++stage) {
        const float* const row = kRows[stage];
        for (int i = first; i < last; ++i) {
            float q = 0.0f;
            float v = 0.0f;
            for (int k = 0; k < stage; ++k) {
                q += row[k] * s.kq[k][i];
                v += row[k] * s.kv[k][i];
            }
            s.dq[i] = h * q;
            s.dv[i] = h * v;
        }
        if (stage == kStages) {
            // The fifth-order result: no evaluation at its time.
            system.Apply(s.dq, s.dv, h);
            break;
        }
        const float offset = kFractions[stage] * h;
        system.Apply(s.dq, s.dv, offset);
        if (!system.Evaluate(offset, s.kq[stage], s.kv[stage])) return -1.0f;
    }
    SErrorMin minQ;
    SErrorMin minV;
    const float* const e = kErrors;
    for (int i = first; i < last; ++i) {
        const float errQ =
            h * (e[0] * s.kq[0][i] + e[2] * s.kq[2][i] + e[3] * s.kq[3][i] + e[4] * s.kq[4][i] + e[5] * s.kq[5][i]);
        const float errV =
            h * (e[0] * s.kv[0][i] + e[2] * s.kv[2][i] + e[3] * s.kv[3][i] + e[4] * s.kv[4][i] + e[5] * s.kv[5][i]);
        system.Error(i, errQ, errV);
        const bool inside = i < tolCount;
        minQ.Offer(inside && tolQ ? tolQ[i] : 0.0f, errQ, i);
        minV.Offer(inside && tolV ? tolV[i] : 0.0f, errV, i);
    }
    report.limitingIndexQ = minQ.index;
    report.limitingIndexV = minV.index;
    report.limitedByQ = minQ.ratio < minV.ratio;
    report.limitedByV = !report.limitedByQ;
    // A state or error that is not finite would otherwise pass as a perfect
    // step (an error of zero never limits).
    if (!minQ.finite || !minV.finite || !system.StateFinite()) return -1.0f;
    return report.limitedByQ ? minQ.ratio : minV.ratio;
}

// The adaptive driver of one body: repeats steps of `stepper`, which
// provides
//   void Archive()          keep the present state
//   void Restore()          back to the kept state
//   float Step(float h)     one step from t0: its ratio, or -1
//   bool TakeAbort()        whether the step was aborted (and clear it)
// from t1 until `target - t1` is below kPhysMinStep: a ratio below 0.5 or an
// abort rejects the step (state restored), else t1 advances by h; the next
// step is h x GrowthFactor(ratio), at most kPhysMaxStep. With `clampToTarget`
// a step never passes the target. `maxSteps` (0: unlimited) bounds the
// attempts, counted into `stepsOut`. An aborted step shrinks like a
// failed one (factor 0.1). 0 with `h` the next step size, or 10
// when the next step would be below kPhysMinStep (h unchanged).
template <class TStepper>
int Drive(TStepper& stepper, float& t0, float& t1, float& h, float target, bool clampToTarget, int maxSteps,
          int& stepsOut)
{
    stepsOut = 0;
    float step = h;
    float remaining = target - t1;
    while (remaining >= phys::kPhysMinStep) {
        if (maxSteps != 0 && stepsOut >= maxSteps) break;
        if (clampToTarget && remaining < step) step = remaining;
        stepper.TakeAbort();
        stepper.Archive();
        t0 = t1;
        float ratio = stepper.Step(step);
        // An abort counts as a failed step also when it came after the
        // last evaluation (a joint renormalised in the result): growing the
        // step after it could repeat the abort forever.
        if (stepper.TakeAbort()) ratio = -1.0f;
        if (!(ratio >= 0.5f))
            stepper.Restore();
        else
            t1 += step;
        const float factor = GrowthFactor(ratio);
        if (step * factor < phys::kPhysMinStep) return 10;
        step = std::min(step * factor, phys::kPhysMaxStep);
        ++stepsOut;
        remaining = target - t1;
    }
    h = step;
    return 0;
}

}  // namespace cash_karp
