#pragma once
// The Cash-Karp embedded Runge-Kutta 4(5) step of a single body or of a
// group of bodies stepped together, its coefficients as the 32-bit floats the
// integrator uses, the adaptive driver, and the single scratch storage of
// the step. The scratch is shared by every physics system: steps run on the
// main thread only and are not re-entrant.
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

// Stage derivatives of a single body's step and the increment of every
// part; each array has kCapacity entries.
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

// One body's share of a step: the entries [first, last) of its arrays, its
// tolerances (entries from `tolCount` on count as 0) and where the rates of
// each stage are kept (indexed like the body's entries).
struct SStepPart {
    int first = 0;
    int last = 0;
    const float* tolQ = nullptr;
    const float* tolV = nullptr;
    int tolCount = 0;
    float* kq[kStages] = {};
    float* kv[kStages] = {};
};

// The part of `body`'s range with its tolerances; where the stage rates are
// kept is the caller's to set.
SStepPart BodyPart(const CRagdollBody& body);

// The error estimate of entry i from its stage rates over a step of h.
inline float EntryError(float* const (&k)[kStages], int i, float h)
{
    const float* const e = kErrors;
    return h * (e[0] * k[0][i] + e[2] * k[2][i] + e[3] * k[3][i] + e[4] * k[4][i] + e[5] * k[5][i]);
}

// Whether the coordinates and rates of `body`'s range are finite.
bool StateFinite(const CRagdollBody& body);

// The stages of one Cash-Karp step of size h over the parts of `system` (a
// single body, or the members of a group stepped together), which provides:
//   int Parts() const
//   const SStepPart& Part(int p) const
//   void Begin()                          the present states become y0
//   bool Evaluate(int stage, float offset)
//                                         every part's rates at stage time
//                                         t0 + offset into its stage arrays;
//                                         false when the step is aborted
//   void AfterFirstEvaluation()
//   void Apply(int p, const float* dq, const float* dv, float dt)
//                                         part p's state = y0 + increment,
//                                         at t0 + dt
// Every part holds the fifth-order result at t0 + h after it. False, with
// nothing changed, when h is not positive and finite or a part's range
// leaves [0, kCapacity); false when aborted. Uses the shared scratch: not
// re-entrant.
template <class TSystem>
bool RunStages(TSystem& system, float h)
{
    if (!(h > 0.0f) || !std::isfinite(h)) return false;
    for (int p = 0; p < system.Parts(); ++p)
        if (system.Part(p).first < 0 || system.Part(p).last > kCapacity) return false;
    SScratch& s = Scratch();
    system.Begin();
    if (!system.Evaluate(0, 0.0f)) return false;
    system.AfterFirstEvaluation();
    for (int stage = 1; stage <= kStages; ++stage) {
        const float* const row = kRows[stage];
        const float dt = stage == kStages ? h : kFractions[stage] * h;
        for (int p = 0; p < system.Parts(); ++p) {
            const SStepPart& part = system.Part(p);
            for (int i = part.first; i < part.last; ++i) {
                float q = 0.0f;
                float v = 0.0f;
                for (int k = 0; k < stage; ++k) {
                    q += row[k] * part.kq[k][i];
                    v += row[k] * part.kv[k][i];
                }
                s.dq[i] = h * q;
                s.dv[i] = h * v;
            }
            system.Apply(p, s.dq, s.dv, dt);
        }
        // The fifth-order result: no evaluation at its time.
        if (stage < kStages && !system.Evaluate(stage, dt)) return false;
    }
    return true;
}

// The ratio of tolerance to error of the step of h that RunStages made, over
// all parts (10000 when nothing limits), with the limiting entries in
// `report`; -1 when an error is not finite or `stateFinite` is false (a NaN
// would otherwise pass as a perfect step: an error of zero never limits).
template <class TSystem>
float EstimateError(const TSystem& system, float h, bool stateFinite, SStepReport& report)
{
    SErrorMin minQ;
    SErrorMin minV;
    for (int p = 0; p < system.Parts(); ++p) {
        const SStepPart& part = system.Part(p);
        for (int i = part.first; i < part.last; ++i) {
            const bool inside = i < part.tolCount;
            minQ.Offer(inside && part.tolQ ? part.tolQ[i] : 0.0f, EntryError(part.kq, i, h), i);
            minV.Offer(inside && part.tolV ? part.tolV[i] : 0.0f, EntryError(part.kv, i, h), i);
        }
    }
    report.limitingIndexQ = minQ.index;
    report.limitingIndexV = minV.index;
    report.limitedByQ = minQ.ratio < minV.ratio;
    report.limitedByV = !report.limitedByQ;
    if (!minQ.finite || !minV.finite || !stateFinite) return -1.0f;
    return report.limitedByQ ? minQ.ratio : minV.ratio;
}

// The adaptive driver of a body or a group.
struct SDriveOptions {
    // Steps are taken while the target lies ahead by at least this much (0:
    // by any amount).
    float reach = phys::kPhysMinStep;
    // A step never passes the target.
    bool clampToTarget = false;
    // Attempts at most (0: unlimited).
    int maxSteps = 0;
};

// Repeats steps of `stepper`, which provides
//   void Archive()          keep the present state
//   void Restore()          back to the kept state
//   float Step(float h)     one step from t0: its ratio, or -1
//   bool TakeAbort()        whether the step was aborted (and clear it)
// from t1 towards `target`: a ratio below 0.5 or an abort rejects the step
// (state restored), else t1 advances by h; the next step is h x
// GrowthFactor(ratio), at most kPhysMaxStep. An aborted step shrinks like a
// failed one (factor 0.1). The attempts are counted into `stepsOut`. 0 with
// `h` the next step size, or 10 (h unchanged) when the next step would be
// below kPhysMinStep, a step would no longer change t1 or `target` is not
// finite.
template <class TStepper>
int Drive(TStepper& stepper, float& t0, float& t1, float& h, float target, const SDriveOptions& options, int& stepsOut)
{
    stepsOut = 0;
    if (!std::isfinite(target)) return 10;
    float step = h;
    float remaining = target - t1;
    while (remaining > 0.0f && remaining >= options.reach) {
        if (options.maxSteps != 0 && stepsOut >= options.maxSteps) break;
        if (options.clampToTarget && remaining < step) step = remaining;
        // Far from zero a float time has no room for the step.
        if (t1 + step == t1) return 10;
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
