// The physics system's integration: one Cash-Karp step of "humanoid15"
// (CPhysSystem::StepBody) against the reference Cash-Karp stepper of Boost
// stepping the same derivative function, and 20 falling humanoids for 3 s
// of simulated time on an octree floor against the same bodies on the plane
// z = 0. The counters give wall time per simulated second and the steps
// accepted and rejected.
#include <benchmark/benchmark.h>

#include <boost/numeric/odeint/stepper/runge_kutta_cash_karp54.hpp>
#include <chrono>
#include <memory>
#include <vector>

#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/tests/physics/PhysTestBodies.h"
#include "anim/tests/physics/PhysTestScenes.h"

namespace {

// A humanoid registered and started in mid-air, its limbs swinging.
struct SHumanoidStep {
    SHumanoidStep()
    {
        body = phys_test::Humanoid();
        index = system.RegisterBody(body.get());
        body->SetRootPosition({0, 0, 200});
        for (int j = 1; j < body->JointCount(); ++j) body->GetJoint(j)->SetSpin(0.002f * static_cast<float>(j));
        system.StartFromCurrentPose(index, 0.0f, false);
        entry = system.GetEntry(index);
        entry->t0 = 0.0f;
        body->ArchiveState();
    }
    CPhysSystemBase system;
    std::unique_ptr<CRagdollBody> body;
    int index = -1;
    CPhysBodyEntry* entry = nullptr;
};

void BM_CashKarpStepHumanoid(benchmark::State& state)
{
    SHumanoidStep s;
    float ratio = 0.0f;
    for (auto _ : state) {
        s.body->RestoreArchive();
        ratio = s.system.StepBody(*s.entry, 8.0f);
        benchmark::DoNotOptimize(ratio);
    }
    state.counters["ratio"] = ratio;
}
BENCHMARK(BM_CashKarpStepHumanoid);

void BM_ReferenceStepHumanoid(benchmark::State& state)
{
    namespace odeint = boost::numeric::odeint;
    SHumanoidStep s;
    CRagdollBody& body = *s.body;
    const int n = body.DofCount();
    using State = std::vector<float>;
    State x0(2 * static_cast<size_t>(n)), x, xerr(x0.size());
    for (int i = 0; i < n; ++i) {
        x0[i] = body.GetState().Coordinates()[i];
        x0[n + i] = body.GetState().Velocities()[i];
    }
    std::vector<float> qRate(CRagdollBody::kMaxDof), vRate(CRagdollBody::kMaxDof);
    // The body's derivative function on the stepper's state.
    auto rates = [&](const State& in, State& out, float) {
        std::copy(in.begin(), in.begin() + n, body.GetState().Coordinates());
        std::copy(in.begin() + n, in.end(), body.GetState().Velocities());
        body.InvalidateTransforms();
        body.EvaluateDerivatives(qRate.data(), vRate.data(), CRagdollBody::kMaxDof);
        std::copy(qRate.begin(), qRate.begin() + n, out.begin());
        std::copy(vRate.begin(), vRate.begin() + n, out.begin() + n);
    };
    odeint::runge_kutta_cash_karp54<State, float> stepper;
    for (auto _ : state) {
        x = x0;
        stepper.do_step(rates, x, 0.0f, 8.0f, xerr);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_ReferenceStepHumanoid);

// 20 humanoids dropped from 30 above the floor in a 5 x 4 grid, run for 3 s
// in 16 ms frames.
void Fall(benchmark::State& state, bool octree)
{
    phys_test::COctreeMap map;
    long long attempted = 0, rejected = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CPhysSystem system;
        if (octree) system.SetScene(&map.scene);
        std::vector<std::unique_ptr<CRagdollBody>> bodies;
        std::vector<int> indices;
        for (int i = 0; i < 20; ++i) {
            bodies.push_back(phys_test::Humanoid());
            CRagdollBody& body = *bodies.back();
            body.SetRootPosition(
                {200.0f + 300.0f * static_cast<float>(i % 5), 200.0f + 300.0f * static_cast<float>(i / 5), 30.0f});
            body.GetJoint(0)->SetSpin(0.001f * static_cast<float>(i + 1));
            indices.push_back(system.RegisterBody(&body));
            system.StartFromCurrentPose(indices.back(), 0.0f, true);
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (float t = 16.0f; t <= 3000.0f; t += 16.0f)
            for (const int index : indices) system.AdvanceBody(index, t);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        attempted += system.attemptedSteps;
        rejected += system.rejectedSteps;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_sim_s"] = 1000.0 * seconds / runs / 3.0;
    state.counters["accepted"] = static_cast<double>(attempted - rejected) / runs;
    state.counters["rejected"] = static_cast<double>(rejected) / runs;
}

void BM_FallingHumanoidsOnOctree(benchmark::State& state) { Fall(state, true); }
void BM_FallingHumanoidsOnPlane(benchmark::State& state) { Fall(state, false); }
BENCHMARK(BM_FallingHumanoidsOnOctree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FallingHumanoidsOnPlane)->Unit(benchmark::kMillisecond);

}  // namespace
