// Ragdoll body accelerations: the articulated-body evaluation of the body
// (ComputeAccelerations) against the recursive Newton-Euler reference of the
// tests (mass matrix column by column, bias forces, LDLT solve, in double
// precision with Eigen), on the same random states of "humanoid15" and of a
// five-bone chain. Gravity only; no joint is held rigid.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/tests/ragdoll/BodyBuilder.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "anim/tests/ragdoll/NewtonEulerReference.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

constexpr int kStates = 64;

struct SCase {
    CRagdollBody body;
    // Coordinates and velocities of each state.
    std::vector<std::vector<float>> coordinates, velocities;
};

jrx::SQuat RandomQuat(std::mt19937& rng)
{
    std::normal_distribution<float> d(0.0f, 1.0f);
    jrx::SQuat q{d(rng), d(rng), d(rng), d(rng)};
    q.Normalize();
    return q;
}

void Randomize(CRagdollBody& body, std::mt19937& rng)
{
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int j = 0; j < body.JointCount(); ++j) {
        CRagdollJoint& joint = *body.GetJoint(j);
        // A hinge has one coordinate and one velocity; the other kinds start with a quaternion.
        if (joint.kind == CRagdollJoint::kHinge) {
            joint.coordinates[0] = u(rng);
            joint.velocities[0] = 0.01f * u(rng);
            continue;
        }
        const jrx::SQuat q = RandomQuat(rng);
        newton_euler::StoreQuat(q, joint.coordinates);
        const jrx::SVec3 w{0.01f * u(rng), 0.01f * u(rng), 0.01f * u(rng)};
        // The four velocity values are the rate of the quaternion and are derived from a random
        // angular velocity. Four independent random numbers would in general also change its
        // length, which no rotation does.
        newton_euler::StoreQuat(newton_euler::QuatRate(q, w, joint.kind == CRagdollJoint::kBallSocket),
                                joint.velocities);
        // Entries 4 to 6 are the linear velocity of a six-degree joint. Its position is left as it
        // was.
        if (joint.kind == CRagdollJoint::kSixDof)
            for (int k = 4; k < 7; ++k) joint.velocities[k] = 0.1f * u(rng);
    }
}

void Prepare(SCase& c)
{
    // The levels are set before UpdateJointFixes, which brings the joints' fixed state in line
    // with them; the states are drawn after that.
    for (int j = 0; j < c.body.JointCount(); ++j) c.body.GetJoint(j)->lodLevel = 0;
    c.body.UpdateJointFixes();
    c.body.SetApplicableForces(CRagdollBody::kForceGravity);
    std::mt19937 rng(11);
    const int n = c.body.DofCount();
    for (int s = 0; s < kStates; ++s) {
        Randomize(c.body, rng);
        // Randomize wrote through the joints' own pointers, and the values are read back here from
        // the body's state. This relies on the joints pointing into those arrays.
        const float* q = c.body.GetState().Coordinates();
        const float* v = c.body.GetState().Velocities();
        c.coordinates.emplace_back(q, q + n);
        c.velocities.emplace_back(v, v + n);
    }
}

void Load(SCase& c, int s)
{
    const int n = c.body.DofCount();
    float* q = c.body.GetState().Coordinates();
    float* v = c.body.GetState().Velocities();
    for (int i = 0; i < n; ++i) {
        q[i] = c.coordinates[static_cast<size_t>(s)][static_cast<size_t>(i)];
        v[i] = c.velocities[static_cast<size_t>(s)][static_cast<size_t>(i)];
    }
    // The state was overwritten directly, so transforms computed for the previous state must be
    // discarded before anything is evaluated.
    c.body.InvalidateTransforms();
}

SCase& Humanoid()
{
    // Built on the first call and kept, so Body and Reference run on the same 64 states.
    static std::unique_ptr<SCase> c;
    if (!c) {
        c = std::make_unique<SCase>();
        const std::string text = body_fixtures::Humanoid15();
        std::unique_ptr<jrx::CLoadStream> stream(
            jrx::CLoadStream::CreateLoadStream(text.c_str(), static_cast<int>(text.size())));
        c->body.Read(*stream);
        Prepare(*c);
    }
    return *c;
}

SCase& Chain5()
{
    static std::unique_ptr<SCase> c;
    if (!c) {
        c = std::make_unique<SCase>();
        body_builder::BuildChain(c->body, {2, 1, 2, 1});
        Prepare(*c);
    }
    return *c;
}

void Body(benchmark::State& state, SCase& (*make)())
{
    SCase& c = make();
    int s = 0;
    for (auto _ : state) {
        // Copying the state is timed, but Reference does the same, so the comparison stays even.
        Load(c, s);
        c.body.ComputeAccelerations();
        benchmark::DoNotOptimize(c.body.GetState().Accelerations()[0]);
        s = (s + 1) % kStates;
    }
    state.counters["bones"] = c.body.BoneCount();
}

void Reference(benchmark::State& state, SCase& (*make)())
{
    SCase& c = make();
    int s = 0;
    for (auto _ : state) {
        Load(c, s);
        // Constructed after Load and inside the loop, because the mass matrix and the bias forces
        // depend on the state. Its setup belongs to the cost being compared.
        const newton_euler::Reference reference(c.body);
        const Eigen::VectorXd a = reference.SolveAccelerations();
        benchmark::DoNotOptimize(a.data());
        s = (s + 1) % kStates;
    }
    state.counters["bones"] = c.body.BoneCount();
}

}  // namespace

// The capture passes the case's builder as a function, so nothing is built until the benchmark
// runs.
BENCHMARK_CAPTURE(Body, humanoid15, Humanoid);
BENCHMARK_CAPTURE(Reference, humanoid15, Humanoid);
BENCHMARK_CAPTURE(Body, chain5, Chain5);
BENCHMARK_CAPTURE(Reference, chain5, Chain5);
