// The clock of a particle system: advancing in sub-steps, cycles and the
// remaining duration, the emission schedule, the forces and attractors of
// the moment, and the walk over the records that ages, kills, re-creates
// and moves the particles.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// Longest sub-step: the explicit integration of the motion stays stable
// below it.
constexpr int kMaxSubStep = 60;

// ceil(value) as a count in [0, limit]; NaN counts as 0.
int ClampedCeil(float value, int limit)
{
    if (!(value > 0.0f)) return 0;
    const float up = std::ceil(value);
    return up >= float(limit) ? limit : int(up);
}

// External names need not end in a zero within their eight characters.
bool IsExternalName(const std::string& name, const char (&external)[8])
{
    return name.compare(0, std::string::npos, external, strnlen(external, sizeof(external))) == 0;
}

}  // namespace

void CParticleSystem::Advance(int milliseconds)
{
    int ms = std::max(milliseconds, 0);
    if (maximalStep > 0 && ms > maximalStep) ms = maximalStep;
    // Each pass either ends with the final sub-step or leaves a shorter rest.
    while (ms > kMaxSubStep) {
        const int steps = ms / kMaxSubStep;
        if (ms % kMaxSubStep == 0) {
            for (int i = 0; i < steps; ++i) Update(kMaxSubStep, i == steps - 1);
            return;
        }
        const int share = ms / (steps + 1);
        for (int i = 0; i < steps; ++i) Update(share, false);
        ms -= steps * share;
    }
    Update(ms, true);
}

void CParticleSystem::Update(int milliseconds, bool final)
{
    if (!initialized) Init();
    if (milliseconds <= 0 || IsFinished()) return;
    time = int(std::min<int64_t>(int64_t(time) + milliseconds, INT_MAX));
    if (!AdvanceCycle(milliseconds)) return;
    if (!cycle && time > endTimeMs) time = endTimeMs;
    const float systemFraction = float(time) / float(endTimeMs);
    const float lifeFraction = float(time) / float(lifeTime);
    if (emitting && systemFraction >= startCreation && duration != 0) Emit(systemFraction);
    clippedCount = 0;
    CollectActiveForces(systemFraction);
    if (externalSource) CollectExternalForces();
    const SSharedLooks looks = final ? SharedLooks(lifeFraction) : SSharedLooks{};
    UpdateParticles(milliseconds, final ? &looks : nullptr);
}

bool CParticleSystem::AdvanceCycle(int milliseconds)
{
    if (!cycle) return true;
    if (duration != -1) {
        duration = std::max(duration - milliseconds, 0);
        if (duration == 0) respawn = false;
    }
    if (time <= endTimeMs) return true;
    if (endTimeMs < 1) return false;
    if (duration != 0) {
        time %= endTimeMs;
        RestartCycle(true);
        return true;
    }
    // The play time is over: this is the last cycle, or none at all when
    // nothing is left alive.
    cycle = false;
    int firstAlive = 0;
    const CParticleRecords& records = particles;
    while (firstAlive < createdCount && records[size_t(firstAlive)].age > records[size_t(firstAlive)].life)
        ++firstAlive;
    if (firstAlive == createdCount) {
        time = endTimeMs;
        return true;
    }
    time %= endTimeMs;
    RestartCycle(false);
    return true;
}

void CParticleSystem::Emit(float systemFraction)
{
    int target = numParticles;
    // The count grows with the fraction itself, not with the fraction since
    // the start of creation, so a late start begins with a burst.
    if (systemFraction < endCreation)
        target = ClampedCeil(float(numParticles) * systemFraction / (endCreation - startCreation), numParticles);
    for (int i = createdCount; i < target; ++i) Spawn(i);
    createdCount = std::max(createdCount, target);
}

void CParticleSystem::CollectActiveForces(float systemFraction)
{
    activeAttractors.clear();
    for (const SParticleAttractor& attractor : attractors) {
        if (!particle_math::Covers(attractor.startTime, attractor.endTime, systemFraction)) continue;
        const float d = systemFraction - attractor.startTime;
        activeAttractors.push_back(
            {attractor.startPos + attractor.posRate * d, attractor.startIntensity + d * attractor.intensityRate});
    }
    forceSum = SVec3{0.0f, 0.0f, 0.0f};
    for (const SParticleForce& force : forces)
        if (particle_math::Covers(force.startTime, force.endTime, systemFraction))
            forceSum += force.startVector + force.vectorRate * (systemFraction - force.startTime);
}

void CParticleSystem::CollectExternalForces()
{
    for (const std::string& name : extNames) {
        for (const SParticleExternalForce& force : externalSource->forces) {
            if (!IsExternalName(name, force.name)) continue;
            SVec3 vector = force.force;
            if (const SMat4_4* inverse = worldMatrix ? GetWorldInverse() : nullptr) inverse->RotateVector(vector);
            forceSum += vector;
        }
        for (const SParticleExternalAttractor& attractor : externalSource->attractors) {
            if (!IsExternalName(name, attractor.name)) continue;
            SVec3 position = attractor.position;
            // Only the translation: attractors keep their scene distances.
            if (worldMatrix) position -= worldMatrix->GetTranslation();
            activeAttractors.push_back({position, attractor.intensity});
        }
    }
}

void CParticleSystem::Init()
{
    if (startCreation == 0.0f && endCreation == 0.0f) {
        for (int i = createdCount; i < numParticles; ++i) Spawn(i);
        createdCount = numParticles;
    }
    RefreshBoundBox();
    initialized = true;
}

int CParticleSystem::PreRun()
{
    if (time != 0) return time;
    if (startTimeMs == 0 && startTimeDelta == 0) return 0;
    const float u = DrawParticleUnit();
    Advance(int(std::clamp(double(startTimeMs) + double(u) * startTimeDelta, 0.0, double(kMaxRunAheadMs))));
    return RefreshBoundBox() ? 1 : 0;
}

bool CParticleSystem::IsFinished() const
{
    // A system without particles has nothing to clip.
    if (clip == 2 && numParticles > 0 && clippedCount == numParticles) return true;
    return !cycle && time >= endTimeMs;
}

}  // namespace jrx
