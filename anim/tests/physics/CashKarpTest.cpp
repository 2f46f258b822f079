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

// Damped oscillators in coordinate and rate form: q' = v, v' = -w^2 q - c v.
class COscillators {
public:
    explicit COscillators(int n) : n(n), q(n), v(n), q0(n), v0(n), errQ(n), errV(n)
    {
        for (int i = 0; i < n; ++i) {
            w2.push_back(0.001f * static_cast<float>(i + 1));
            c.push_back(0.002f * static_cast<float>(i % 3));
            q[i] = 1.0f + 0.5f * static_cast<float>(i);
            v[i] = 0.01f * static_cast<float>(i) - 0.02f;
        }
    }

    void Rates(const float* qIn, const float* vIn, float* qRate, float* vRate) const
    {
        for (int i = 0; i < n; ++i) {
            qRate[i] = vIn[i];
            vRate[i] = -w2[i] * qIn[i] - c[i] * vIn[i];
        }
    }

    // ---- stepper interface ----
    void Begin()
    {
        q0 = q;
        v0 = v;
    }
    bool Evaluate(float, float* qRate, float* vRate)
    {
        ++evaluations;
        Rates(q.data(), v.data(), qRate, vRate);
        return !abortAt || evaluations < abortAt;
    }
    void AfterFirstEvaluation() { ++hooks; }
    void Apply(const float* dq, const float* dv, float)
    {
        // The step's increments cover at most its capacity.
        for (int i = 0; i < std::min(n, cash_karp::kCapacity); ++i) {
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
    void Error(int i, float eq, float ev)
    {
        errQ[i] = eq;
        errV[i] = ev;
    }

    int n;
    std::vector<float> w2, c, q, v, q0, v0, errQ, errV;
    int evaluations = 0;
    int hooks = 0;
    int abortAt = 0;
};

using State = std::vector<float>;

TEST(CashKarpStep, MatchesTheReferenceStepperOnALinearSystem)
{
    namespace odeint = boost::numeric::odeint;
    for (const float h : {0.5f, 8.0f, 30.0f}) {
        COscillators system(12);
        const int n = system.n;
        State x(2 * n);
        for (int i = 0; i < n; ++i) {
            x[i] = system.q[i];
            x[n + i] = system.v[i];
        }
        auto rates = [&](const State& in, State& out, float) {
            system.Rates(in.data(), in.data() + n, out.data(), out.data() + n);
        };
        State xerr(2 * n);
        odeint::runge_kutta_cash_karp54<State, float> reference;
        reference.do_step(rates, x, 0.0f, h, xerr);

        std::vector<float> tolerance(n, 1.0f);
        cash_karp::SStepReport report;
        const float ratio = cash_karp::Step(system, 0, n, h, tolerance.data(), tolerance.data(), n, report);
        EXPECT_GT(ratio, 0.0f);
        EXPECT_EQ(system.evaluations, 6);
        EXPECT_EQ(system.hooks, 1);
        // Rounding bounds from the sizes of the terms summed: the stage
        // rates are still in the scratch storage.
        const cash_karp::SScratch& k = cash_karp::Scratch();
        for (int i = 0; i < n; ++i) {
            double sumQ = 0.0, sumV = 0.0, errSumQ = 0.0, errSumV = 0.0;
            for (int r = 0; r < cash_karp::kStages; ++r) {
                sumQ += std::fabs(k.kq[r][i]);
                sumV += std::fabs(k.kv[r][i]);
                errSumQ += std::fabs(cash_karp::kErrors[r] * k.kq[r][i]);
                errSumV += std::fabs(cash_karp::kErrors[r] * k.kv[r][i]);
            }
            const double q0 = 1.0 + 0.5 * i, v0 = 0.01 * i - 0.02;
            EXPECT_NEAR(system.q[i], x[i], 1e-6 * (std::fabs(q0) + h * sumQ)) << "h " << h << " q " << i;
            EXPECT_NEAR(system.v[i], x[n + i], 1e-6 * (std::fabs(v0) + h * sumV)) << "h " << h << " v " << i;
            // The stored error weights differ from the exact fractions in
            // their last bits only.
            EXPECT_NEAR(system.errQ[i], xerr[i], 2e-6 * h * errSumQ) << "h " << h << " q " << i;
            EXPECT_NEAR(system.errV[i], xerr[n + i], 2e-6 * h * errSumV) << "h " << h << " v " << i;
            EXPECT_NE(system.errQ[i], 0.0f);
        }
    }
}

TEST(CashKarpStep, ReportsTheLimitingEntry)
{
    // Tolerances over |error| decide; rates win a tie; without errors the
    // ratio is 10000 with no limiting entry.
    COscillators system(4);
    std::vector<float> tq(4, 1.0f), tv(4, 1.0f);
    cash_karp::SStepReport report;
    float ratio = cash_karp::Step(system, 0, 4, 20.0f, tq.data(), tv.data(), 4, report);
    int smallest = 0;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(system.errQ[i]) > std::fabs(system.errQ[smallest])) smallest = i;
    tq[smallest] = 1e-12f;
    system = COscillators(4);
    ratio = cash_karp::Step(system, 0, 4, 20.0f, tq.data(), tv.data(), 4, report);
    EXPECT_TRUE(report.limitedByQ);
    EXPECT_FALSE(report.limitedByV);
    EXPECT_EQ(report.limitingIndexQ, smallest);
    EXPECT_FLOAT_EQ(ratio, std::fabs(1e-12f / system.errQ[smallest]));

    COscillators empty(4);
    ratio = cash_karp::Step(empty, 2, 2, 8.0f, tq.data(), tv.data(), 4, report);
    EXPECT_EQ(ratio, 10000.0f);
    EXPECT_TRUE(report.limitedByV);
    EXPECT_EQ(report.limitingIndexQ, -1);
    EXPECT_EQ(report.limitingIndexV, -1);
}

TEST(CashKarpStep, RefusesAbortsAndRejectsStatesThatAreNotFinite)
{
    // The largest state steps; one more entry is refused before anything
    // changes.
    COscillators big(cash_karp::kCapacity + 1);
    cash_karp::SStepReport report;
    const std::vector<float> loose(cash_karp::kCapacity + 1, 1.0f);
    const int all = cash_karp::kCapacity + 1;
    EXPECT_GT(cash_karp::Step(big, 0, cash_karp::kCapacity, 1.0f, loose.data(), loose.data(), all, report), 0.0f);
    const std::vector<float> before = big.q;
    EXPECT_EQ(cash_karp::Step(big, 0, all, 1.0f, loose.data(), loose.data(), all, report), -1.0f);
    EXPECT_EQ(big.q, before);

    COscillators aborted(3);
    aborted.abortAt = 3;
    EXPECT_EQ(cash_karp::Step(aborted, 0, 3, 1.0f, nullptr, nullptr, 0, report), -1.0f);
    EXPECT_EQ(aborted.evaluations, 3);

    // A NaN would give errors of NaN, which never limit: the step is still
    // rejected.
    COscillators broken(3);
    broken.v[1] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> tolerance(3, 1.0f);
    EXPECT_EQ(cash_karp::Step(broken, 0, 3, 1.0f, tolerance.data(), tolerance.data(), 3, report), -1.0f);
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
        const float r = next < ratios.size() ? ratios[next] : ratios.back();
        ++next;
        return r;
    }
    bool TakeAbort()
    {
        const bool was = abort;
        abort = false;
        return was;
    }
};

float Factor(float ratio) { return static_cast<float>(0.95 * std::pow(static_cast<double>(ratio), 0.2)); }

TEST(CashKarpDriver, AcceptsRejectsAndSizesStepsAsTheTableSays)
{
    struct SCase {
        const char* name;
        float ratio;
        bool accepted;
        float nextFromH8;
    };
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
        EXPECT_EQ(cash_karp::Drive(stepper, t0, t1, h, 100.0f, false, 1, steps), 0) << c.name;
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
    ASSERT_EQ(cash_karp::Drive(grow, t0, t1, h, 101.0f, false, 0, steps), 0);
    EXPECT_EQ(grow.sizes, (std::vector<float>{20.0f, 50.0f, 50.0f}));
    EXPECT_EQ(t1, 120.0f);
    EXPECT_EQ(t0, 70.0f);
    SScripted clamped{{10000.0f}};
    t0 = t1 = 0.0f;
    h = 20.0f;
    ASSERT_EQ(cash_karp::Drive(clamped, t0, t1, h, 101.0f, true, 0, steps), 0);
    EXPECT_EQ(clamped.sizes, (std::vector<float>{20.0f, 50.0f, 31.0f}));
    EXPECT_EQ(t1, 101.0f);

    // An abort rejects whatever the ratio and shrinks the step tenfold.
    struct SAborting : SScripted {
        using SScripted::SScripted;
        float Step(float h)
        {
            abort = true;
            SScripted::Step(h);
            return 10000.0f;
        }
    } always{{10000.0f}};
    t0 = t1 = 0.0f;
    h = 8.0f;
    EXPECT_EQ(cash_karp::Drive(always, t0, t1, h, 100.0f, false, 0, steps), 10);
    EXPECT_EQ(t1, 0.0f);
    EXPECT_EQ(h, 8.0f) << "the step size stays as it was on underflow";
    EXPECT_EQ(always.sizes.size(), 4u) << "8, 0.8, 0.08, 0.008, then 0.0008 underflows";

    // Nothing to do below the minimum step.
    SScripted idle{{1.0f}};
    t0 = t1 = 5.0f;
    EXPECT_EQ(cash_karp::Drive(idle, t0, t1, h, 5.0f + 0.0009f, false, 0, steps), 0);
    EXPECT_EQ(steps, 0);
}

TEST(CashKarpDriver, GrowthFactorBounds)
{
    EXPECT_EQ(cash_karp::GrowthFactor(0.0f), 0.1f);
    EXPECT_EQ(cash_karp::GrowthFactor(std::numeric_limits<float>::quiet_NaN()), 0.1f);
    EXPECT_EQ(cash_karp::GrowthFactor(1e-12f), 0.1f);
    EXPECT_EQ(cash_karp::GrowthFactor(1e12f), 5.0f);
    EXPECT_FLOAT_EQ(cash_karp::GrowthFactor(1.0f), 0.95f);
}

}  // namespace
