/*
 * Checks a Cash-Karp integrator in two halves that meet at a single number, the ratio of tolerance
 * to estimated error. The stepper half runs RunStages and EstimateError on damped oscillators and
 * compares state and error with Boost's odeint. The driver half feeds Drive a stepper that answers
 * scripted ratios, so step acceptance, sizing and exit codes are seen without any integration. A
 * ratio of -1 stands for a failed step in both halves.
 */
#include <gtest/gtest.h>

#include <boost/numeric/odeint/stepper/runge_kutta_cash_karp54.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "anim/physics/CashKarp.h"
#include "anim/ragdoll/PhysConstants.h"

namespace {

// Damped oscillators in coordinate and rate form: q' = v, v' = -w^2 q - c v,
// stepped as one part or split into two at `split`, each part keeping its
// own stage rates.
class COscillators {
public:
    // The parts keep raw pointers into tolerance, kq and kv, so those vectors must not be resized
    // after construction. A split of 0 gives the single range [0, n); a split of 5 with n = 12
    // gives [0, 5) and [5, 12).
    explicit COscillators(int n, int split = 0)
        : n(n),
          q(n),
          v(n),
          q0(n),
          v0(n),
          tolerance(n, 1.0f),
          kq(kStages, std::vector<float>(n)),
          kv(kStages, std::vector<float>(n))
    {
        // Entries differ so that a mixed-up index shows in the results. For i = 2 this gives w2 =
        // 0.003, c = 0.004, q = 2 and v = 0; entries with i divisible by 3 have no damping.
        for (int i = 0; i < n; ++i) {
            w2.push_back(0.001f * static_cast<float>(i + 1));
            c.push_back(0.002f * static_cast<float>(i % 3));
            q[i] = 1.0f + 0.5f * static_cast<float>(i);
            v[i] = 0.01f * static_cast<float>(i) - 0.02f;
        }
        for (const auto& [first, last] : split ? std::vector<std::pair<int, int>>{{0, split}, {split, n}}
                                               : std::vector<std::pair<int, int>>{{0, n}}) {
            cash_karp::SStepPart part;
            part.first = first;
            part.last = last;
            // Coordinates and rates share one array of ones, so by default the ratio depends on
            // the errors alone. A test that wants a certain entry to limit the step points tolQ
            // elsewhere.
            part.tolQ = tolerance.data();
            part.tolV = tolerance.data();
            part.tolCount = n;
            for (int r = 0; r < kStages; ++r) {
                part.kq[r] = kq[r].data();
                part.kv[r] = kv[r].data();
            }
            parts.push_back(part);
        }
    }
    // A copy would hold parts that still point into the source's buffers.
    COscillators(const COscillators&) = delete;

    // ---- stepper interface ----
    int Parts() const { return static_cast<int>(parts.size()); }
    const cash_karp::SStepPart& Part(int p) const { return parts[p]; }
    // Keeps the state at the start of the step, from which Apply builds each later state.
    void Begin()
    {
        q0 = q;
        v0 = v;
    }
    // Stores the rates of the current state in the row for this stage. The time is ignored because
    // the system does not depend on it. With abortAt = 3 the first two evaluations return true and
    // the third false; 0 means no abort.
    bool Evaluate(int stage, float)
    {
        ++evaluations;
        for (int i = 0; i < n; ++i) {
            kq[stage][i] = v[i];
            kv[stage][i] = -w2[i] * q[i] - c[i] * v[i];
        }
        return !abortAt || evaluations < abortAt;
    }
    void AfterFirstEvaluation() { ++hooks; }
    // The increments count from the saved state, not from the previous stage, so repeated calls do
    // not add up. Each call writes its own part's range only, which lets the parts be applied one
    // after another.
    void Apply(int p, const float* dq, const float* dv, float)
    {
        for (int i = parts[p].first; i < parts[p].last; ++i) {
            q[i] = q0[i] + dq[i];
            v[i] = v0[i] + dv[i];
        }
    }
    bool StateFinite() const
    {
        for (int i = 0; i < n; ++i)
            if (!std::isfinite(q[i]) || !std::isfinite(v[i])) return false;
        return true;
    }
    // RunStages and EstimateError.
    float Step(float h, cash_karp::SStepReport& report)
    {
        // The finiteness check comes after the stages, once the stepped state is in q and v. A
        // refused or aborted run skips the error estimate and gives the same -1.
        return cash_karp::RunStages(*this, h) ? cash_karp::EstimateError(*this, h, StateFinite(), report) : -1.0f;
    }

    static constexpr int kStages = cash_karp::kStages;
    int n;
    std::vector<float> w2, c, q, v, q0, v0, tolerance;
    std::vector<std::vector<float>> kq, kv;
    std::vector<cash_karp::SStepPart> parts;
    int evaluations = 0;
    int hooks = 0;
    int abortAt = 0;
};

using State = std::vector<float>;

TEST(CashKarpStep, MatchesTheReferenceStepperOnALinearSystem)
{
    namespace odeint = boost::numeric::odeint;
    // The sizes run from a step with tiny errors to one where the higher stages matter, and the
    // bounds below grow with h to suit.
    for (const float h : {0.5f, 8.0f, 30.0f}) {
        COscillators system(12);
        const int n = system.n;
        State x(2 * n);
        // The start state is copied now because Step overwrites it in place. The reference packs
        // all coordinates first and all rates after them, hence the offset n.
        for (int i = 0; i < n; ++i) {
            x[i] = system.q[i];
            x[n + i] = system.v[i];
        }
        auto rates = [&](const State& in, State& out, float) {
            for (int i = 0; i < n; ++i) {
                out[i] = in[n + i];
                out[n + i] = -system.w2[i] * in[i] - system.c[i] * in[n + i];
            }
        };
        State xerr(2 * n);
        odeint::runge_kutta_cash_karp54<State, float> reference;
        reference.do_step(rates, x, 0.0f, h, xerr);

        cash_karp::SStepReport report;
        EXPECT_GT(system.Step(h, report), 0.0f);
        // One evaluation for each of the six stages: the error estimate must reuse the stored
        // rates and evaluate nothing again.
        EXPECT_EQ(system.evaluations, 6);
        EXPECT_EQ(system.hooks, 1);
        // Rounding bounds from the sizes of the terms summed.
        const cash_karp::SStepPart& k = system.Part(0);
        for (int i = 0; i < n; ++i) {
            // Absolute values are summed because terms of opposite sign may cancel in the result
            // while their rounding errors stay.
            double sumQ = 0.0, sumV = 0.0, errSumQ = 0.0, errSumV = 0.0;
            for (int r = 0; r < cash_karp::kStages; ++r) {
                sumQ += std::fabs(k.kq[r][i]);
                sumV += std::fabs(k.kv[r][i]);
                errSumQ += std::fabs(cash_karp::kErrors[r] * k.kq[r][i]);
                errSumV += std::fabs(cash_karp::kErrors[r] * k.kv[r][i]);
            }
            // The start values are worked out again from the constructor's formulas, since
            // system.q and system.v already hold the stepped state.
            const double q0 = 1.0 + 0.5 * i, v0 = 0.01 * i - 0.02;
            EXPECT_NEAR(system.q[i], x[i], 1e-6 * (std::fabs(q0) + h * sumQ)) << "h " << h << " q " << i;
            EXPECT_NEAR(system.v[i], x[n + i], 1e-6 * (std::fabs(v0) + h * sumV)) << "h " << h << " v " << i;
            // The stored error weights differ from the exact fractions in
            // their last bits only.
            const float errQ = cash_karp::EntryError(k.kq, i, h), errV = cash_karp::EntryError(k.kv, i, h);
            EXPECT_NEAR(errQ, xerr[i], 2e-6 * h * errSumQ) << "h " << h << " q " << i;
            EXPECT_NEAR(errV, xerr[n + i], 2e-6 * h * errSumV) << "h " << h << " v " << i;
            // Guards against a comparison that passes only because both estimates are zero.
            EXPECT_NE(errQ, 0.0f);
        }
    }
}

TEST(CashKarpStep, PartsSteppedTogetherMatchOnePart)
{
    // Bodies stepped as a group are parts of one system: split anywhere,
    // the step is the same.
    for (const float h : {0.5f, 30.0f}) {
        COscillators whole(12);
        cash_karp::SStepReport wholeReport;
        const float ratio = whole.Step(h, wholeReport);
        // The boundary falls after the first entry, in the middle and before the last one, so
        // parts of a single entry are covered at both ends.
        for (const int split : {1, 5, 11}) {
            COscillators parts(12, split);
            cash_karp::SStepReport report;
            // Exact equality is meant: splitting must not change the arithmetic done for an entry,
            // only the grouping.
            EXPECT_EQ(parts.Step(h, report), ratio) << split;
            EXPECT_EQ(parts.q, whole.q) << split;
            EXPECT_EQ(parts.v, whole.v) << split;
            EXPECT_EQ(report.limitingIndexV, wholeReport.limitingIndexV) << split;
        }
    }
}

TEST(CashKarpStep, ReportsTheLimitingEntry)
{
    // Tolerances over |error| decide; rates win a tie; without errors the
    // ratio is 10000 with no limiting entry.
    COscillators probe(4);
    cash_karp::SStepReport report;
    // This run only fills the stage rates, from which the entry with the largest coordinate error
    // is found. The second system starts from the same state and so has the same errors.
    probe.Step(20.0f, report);
    int largest = 0;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(cash_karp::EntryError(probe.Part(0).kq, i, 20.0f)) >
            std::fabs(cash_karp::EntryError(probe.Part(0).kq, largest, 20.0f)))
            largest = i;
    const float errQ = cash_karp::EntryError(probe.Part(0).kq, largest, 20.0f);
    COscillators system(4);
    std::vector<float> tq(4, 1.0f);
    // One coordinate gets a tolerance 1e12 times tighter than the rest, which makes its ratio the
    // smallest by far. The array must outlive the step, as the part holds only a pointer to it.
    tq[largest] = 1e-12f;
    system.parts[0].tolQ = tq.data();
    const float ratio = system.Step(20.0f, report);
    EXPECT_TRUE(report.limitedByQ);
    EXPECT_FALSE(report.limitedByV);
    EXPECT_EQ(report.limitingIndexQ, largest);
    EXPECT_FLOAT_EQ(ratio, std::fabs(1e-12f / errQ));

    COscillators empty(4);
    // With first equal to last no entry is compared, so the ratio keeps its starting value and
    // both indices stay -1.
    empty.parts[0].first = empty.parts[0].last = 2;
    EXPECT_EQ(empty.Step(8.0f, report), 10000.0f);
    EXPECT_TRUE(report.limitedByV);
    EXPECT_EQ(report.limitingIndexQ, -1);
    EXPECT_EQ(report.limitingIndexV, -1);
}

TEST(CashKarpStep, RefusesAbortsAndRejectsStatesThatAreNotFinite)
{
    // The largest state steps; one more entry, or a step that is not
    // positive and finite, is refused before anything changes.
    COscillators big(cash_karp::kCapacity + 1);
    cash_karp::SStepReport report;
    // The arrays have one entry more than the limit, so the same object can show the largest range
    // that steps and the smallest that is refused.
    big.parts[0].last = cash_karp::kCapacity;
    EXPECT_GT(big.Step(1.0f, report), 0.0f);
    const std::vector<float> before = big.q;
    big.parts[0].last = cash_karp::kCapacity + 1;
    EXPECT_EQ(big.Step(1.0f, report), -1.0f);
    EXPECT_EQ(big.q, before);
    COscillators small(3);
    for (const float h :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(small.Step(h, report), -1.0f) << h;
        // Zero evaluations show that the size is checked before the first stage runs.
        EXPECT_EQ(small.evaluations, 0) << h;
    }

    COscillators aborted(3);
    aborted.abortAt = 3;
    EXPECT_EQ(aborted.Step(1.0f, report), -1.0f);
    // The stages after the aborted one must not run.
    EXPECT_EQ(aborted.evaluations, 3);

    // A NaN would give errors of NaN, which never limit: the step is still
    // rejected.
    COscillators broken(3);
    broken.v[1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(broken.Step(1.0f, report), -1.0f);
}

// A stepper whose steps answer scripted ratios.
struct SScripted {
    explicit SScripted(std::vector<float> r) : ratios(std::move(r)) {}
    std::vector<float> ratios;
    std::vector<float> sizes;
    size_t next = 0;
    int archives = 0;
    int restores = 0;
    bool abort = false;
    void Archive() { ++archives; }
    void Restore() { ++restores; }
    float Step(float h)
    {
        sizes.push_back(h);
        // Past the end of the script the last ratio repeats, so a script of one entry answers the
        // same for ever. The script must hold at least one ratio.
        const float r = next < ratios.size() ? ratios[next] : ratios.back();
        ++next;
        return r;
    }
    // Reading the flag clears it, so one abort rejects one step.
    bool TakeAbort()
    {
        const bool was = abort;
        abort = false;
        return was;
    }
};

// The expected change of step size before its limits of 0.1 and 5 apply. For a ratio of 0.5 it is
// 0.95 * 0.8706 = 0.827, so a step of 8 is followed by one of about 6.62.
float Factor(float ratio) { return static_cast<float>(0.95 * std::pow(static_cast<double>(ratio), 0.2)); }

cash_karp::SDriveOptions Options(bool clampToTarget, int maxSteps, float reach = phys::kPhysMinStep)
{
    cash_karp::SDriveOptions options;
    options.reach = reach;
    options.clampToTarget = clampToTarget;
    options.maxSteps = maxSteps;
    return options;
}

TEST(CashKarpDriver, AcceptsRejectsAndSizesStepsAsTheTableSays)
{
    struct SCase {
        const char* name;
        float ratio;
        bool accepted;
        float nextFromH8;
    };
    // An accepted step can still shrink the next one, as the first row shows. For 1e-9 the formula
    // gives 0.015, raised to 0.1; for 10000 it gives 5.99, cut to 5.
    const SCase cases[] = {
        {"half accepts", 0.5f, true, 8.0f * Factor(0.5f)},
        {"just below rejects", 0.4999f, false, 8.0f * Factor(0.4999f)},
        {"shrinks at most tenfold", 1e-9f, false, 0.8f},
        {"negative is a failed step", -1.0f, false, 0.8f},
        {"grows at most fivefold", 10000.0f, true, 40.0f},
    };
    for (const SCase& c : cases) {
        SScripted stepper{{c.ratio}};
        float t0 = 0.0f, t1 = 0.0f, h = 8.0f;
        int steps = 0;
        // The limit of one counts attempts, so a rejected step also ends the run, with result 0
        // and the time unmoved.
        EXPECT_EQ(cash_karp::Drive(stepper, t0, t1, h, 100.0f, Options(false, 1), steps), 0) << c.name;
        EXPECT_EQ(steps, 1) << c.name;
        EXPECT_EQ(t1, c.accepted ? 8.0f : 0.0f) << c.name;
        EXPECT_EQ(stepper.restores, c.accepted ? 0 : 1) << c.name;
        EXPECT_FLOAT_EQ(h, c.nextFromH8) << c.name;
    }

    // Steps never exceed 50; the body may pass the target unless clamped,
    // and a clamped run ends exactly on it.
    SScripted grow{{10000.0f}};
    float t0 = 0.0f, t1 = 0.0f, h = 20.0f;
    int steps = 0;
    ASSERT_EQ(cash_karp::Drive(grow, t0, t1, h, 101.0f, Options(false, 0), steps), 0);
    // Growth from 20 would give 100 and is cut to 50. The times reached are 20, 70 and 120; the
    // run stops at 120 because it is past 101, and t0 keeps the start of the last step.
    EXPECT_EQ(grow.sizes, (std::vector<float>{20.0f, 50.0f, 50.0f}));
    EXPECT_EQ(t1, 120.0f);
    EXPECT_EQ(t0, 70.0f);
    SScripted clamped{{10000.0f}};
    t0 = t1 = 0.0f;
    h = 20.0f;
    ASSERT_EQ(cash_karp::Drive(clamped, t0, t1, h, 101.0f, Options(true, 0), steps), 0);
    // After 20 and 50 the time is 70, so the last step is cut to the 31 that remain.
    EXPECT_EQ(clamped.sizes, (std::vector<float>{20.0f, 50.0f, 31.0f}));
    EXPECT_EQ(t1, 101.0f);

    // An abort rejects whatever the ratio and shrinks the step tenfold.
    struct SAborting : SScripted {
        using SScripted::SScripted;
        // This hides the base method rather than overriding it, which works because Drive is
        // called with the derived type. The flag is raised on each attempt, so the good ratio
        // never counts.
        float Step(float h)
        {
            abort = true;
            SScripted::Step(h);
            return 10000.0f;
        }
    } always{{10000.0f}};
    t0 = t1 = 0.0f;
    h = 8.0f;
    EXPECT_EQ(cash_karp::Drive(always, t0, t1, h, 100.0f, Options(false, 0), steps), 10);
    EXPECT_EQ(t1, 0.0f);
    EXPECT_EQ(h, 8.0f) << "the step size stays as it was on underflow";
    EXPECT_EQ(always.sizes.size(), 4u) << "8, 0.8, 0.08, 0.008, then 0.0008 underflows";

    // Nothing to do below the minimum step.
    SScripted idle{{1.0f}};
    t0 = t1 = 5.0f;
    EXPECT_EQ(cash_karp::Drive(idle, t0, t1, h, 5.0f + 0.0009f, Options(false, 0), steps), 0);
    EXPECT_EQ(steps, 0);
    // A group steps until it reaches the target, however near.
    SScripted group{{1.0f}};
    EXPECT_EQ(cash_karp::Drive(group, t0, t1, h, 5.0f + 0.0009f, Options(false, 0, 0.0f), steps), 0);
    EXPECT_EQ(steps, 1);
    EXPECT_GT(t1, 5.0f + 0.0009f);
}

TEST(CashKarpDriver, EndsWhereStepsNoLongerMoveTheTimeOrTheTargetIsNotFinite)
{
    // Unlimited attempts that always succeed: only the bounds end these.
    const float far = 2147483648.0f;  // 2^31 ms: floats there are 256 apart
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase {
        const char* what;
        float t1, target, reach;
    };
    // At 2^31 a step of at most 50 is less than half the float spacing and rounds away, so the
    // time would stand still. An infinite target never comes nearer, and comparisons with NaN are
    // false.
    const SCase cases[] = {
        {"a body at 2^31 ms", far, far + 4096.0f, phys::kPhysMinStep},
        {"a group at 2^31 ms", far, far + 4096.0f, 0.0f},
        {"an infinite target", 0.0f, inf, phys::kPhysMinStep},
        {"an infinite target for a group", 0.0f, inf, 0.0f},
        {"a target of NaN", 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const SCase& c : cases) {
        SScripted always{{10000.0f}};
        float t0 = c.t1, t1 = c.t1, h = 8.0f;
        int steps = 0;
        EXPECT_EQ(cash_karp::Drive(always, t0, t1, h, c.target, Options(false, 0, c.reach), steps), 10) << c.what;
        EXPECT_EQ(h, 8.0f) << c.what;
    }
}

TEST(CashKarpDriver, GrowthFactorBounds)
{
    EXPECT_EQ(cash_karp::GrowthFactor(0.0f), 0.1f);
    // A NaN let through here would become the next step size.
    EXPECT_EQ(cash_karp::GrowthFactor(std::numeric_limits<float>::quiet_NaN()), 0.1f);
    EXPECT_EQ(cash_karp::GrowthFactor(1e-12f), 0.1f);
    EXPECT_EQ(cash_karp::GrowthFactor(1e12f), 5.0f);
    // An error exactly at its tolerance still shrinks the next step by 5 percent.
    EXPECT_FLOAT_EQ(cash_karp::GrowthFactor(1.0f), 0.95f);
}

}  // namespace
