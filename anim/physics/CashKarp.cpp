/*
 * Supplies the coefficient tables, shared scratch and small helpers that RunStages, EstimateError
 * and Drive are built on. RunStages combines stage rates with kRows, EstimateError weighs them
 * with kErrors through SErrorMin, and GrowthFactor turns the resulting ratio into the next step
 * size. The scratch is one static object, so a step must finish before another begins.
 */
#include "anim/physics/CashKarp.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace cash_karp {

const float kFractions[kStages] = {0.0f, 0.2f, 0.3f, 0.6f, 1.0f, 0.875f};

// Each row sums to its stage's time fraction, e.g. row 3: 0.3 - 0.9 + 1.2 = 0.6; the result row
// sums to 1.
const float kRows[kStages + 1][kStages] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.0f / 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {3.0f / 40.0f, 9.0f / 40.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {3.0f / 10.0f, -9.0f / 10.0f, 6.0f / 5.0f, 0.0f, 0.0f, 0.0f},
    {-11.0f / 54.0f, 5.0f / 2.0f, -70.0f / 27.0f, 35.0f / 27.0f, 0.0f, 0.0f},
    {1631.0f / 55296.0f, 175.0f / 512.0f, 575.0f / 13824.0f, 44275.0f / 110592.0f, 253.0f / 4096.0f, 0.0f},
    {37.0f / 378.0f, 0.0f, 250.0f / 621.0f, 125.0f / 594.0f, 0.0f, 512.0f / 1771.0f},
};

const float kErrors[kStages] = {-0.004293777f, 0.0f, 0.018668562f, -0.034155026f, -0.019321987f, 0.039102197f};

SScratch& Scratch()
{
    // About 50 KB: on the heap, made once on first use.
    static const std::unique_ptr<SScratch> scratch = std::make_unique<SScratch>();
    return *scratch;
}

float GrowthFactor(float ratio)
{
    // The negated test also sends NaN here, along with the -1 of a refused or aborted step.
    if (!(ratio > 0.0f)) return 0.1f;
    // A ratio of 0.5 gives about 0.83, so even a barely accepted step shrinks; 10000 gives about 6
    // and is clamped to 5.
    const double factor = 0.95 * std::pow(static_cast<double>(ratio), 0.2);
    return static_cast<float>(std::clamp(factor, 0.1, 5.0));
}

SStepPart BodyPart(const CRagdollBody& body)
{
    SStepPart part;
    part.first = body.FirstDof();
    part.last = body.LastDof();
    part.tolQ = body.CoordinateTolerance();
    part.tolV = body.VelocityTolerance();
    part.tolCount = body.DofCount();
    return part;
}

bool StateFinite(const CRagdollBody& body)
{
    const CBodyState& state = body.GetState();
    for (int i = body.FirstDof(); i < body.LastDof(); ++i)
        if (!std::isfinite(state.Coordinates()[i]) || !std::isfinite(state.Velocities()[i])) return false;
    return true;
}

void SErrorMin::Offer(float tolerance, float error, int i)
{
    if (!std::isfinite(error)) {
        finite = false;
        return;
    }
    // A zero tolerance with a nonzero error gives ratio 0 below, which rejects the step.
    if (error == 0.0f) return;
    const float r = std::fabs(tolerance / error);
    if (r < ratio) {
        ratio = r;
        index = i;
    }
}

}  // namespace cash_karp
