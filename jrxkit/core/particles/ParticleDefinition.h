#pragma once
// The records of a particle system: the definition's start-value generators,
// attractors, forces, colour and size keys and collision shapes, the live
// particle record, and what an external source offers. All times of
// attractors and forces are fractions of the run (time / END_TIME_MS); the
// times of colour and size keys are fractions of a particle's life (age /
// life). A key, force or attractor acts for t with startTime < t <= endTime.
// Every rate is (end value - start value) / (endTime - startTime), or 0 when
// the two times are equal (the window is then empty, so the rate never
// acts). The records keep the end values they were made from, which the
// writer writes back as they were read.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

// The rigid body and collision geometry of the physics world (dBodyID and
// dGeomID are pointers to these).
struct dxBody;
struct dxGeom;

namespace jrx {

// A start-value generator: P0..P2 are the base vector B, P3..P8 the kind's
// parameters (a kind uses the first ParameterCount of them; the rest keep
// their values). Files store kind - 1.
struct SParticleGenerator {
    enum EKind : int32_t {
        kPoint = 1,
        kBox,
        kSegment,
        kParallelogram,
        kSphere,
        kCylinder,
        kCone,
        kGaussian,
        kPath,
        kSurface,
    };
    static constexpr int kParamCount = 9;

    float params[kParamCount] = {};
    int32_t kind = kPoint;

    SVec3 Base() const { return {params[0], params[1], params[2]}; }
    // How many of P3..P8 `kind` uses; 0 for a kind outside 1..10.
    static int ParameterCount(int kind)
    {
        static constexpr int counts[] = {0, 3, 3, 6, 2, 5, 5, 1, 6, 0};
        return kind >= kPoint && kind <= kSurface ? counts[kind - 1] : 0;
    }
};

struct SParticleAttractor {
    float startTime;
    float endTime;
    SVec3 startPos;
    SVec3 posRate;
    float startIntensity;
    float intensityRate;
    SVec3 endPos;
    float endIntensity;
};

struct SParticleForce {
    float startTime;
    float endTime;
    SVec3 startVector;
    SVec3 vectorRate;
    SVec3 endVector;
};

// Colours are r, g, b in the vectors' x, y, z.
struct SParticleColorKey {
    float startTime;
    float endTime;
    SVec3 minStart;
    SVec3 minRate;
    SVec3 maxStart;
    SVec3 maxRate;
    float minStartAlpha;
    float minAlphaRate;
    float maxStartAlpha;
    float maxAlphaRate;
    SVec3 minEnd;
    SVec3 maxEnd;
    float minEndAlpha;
    float maxEndAlpha;
};

// A colour key as the walk over the records uses it: r, g, b, a side by
// side in each array.
struct SParticleColorRamp {
    float minStart[4];
    float minRate[4];
    float maxStart[4];
    float maxRate[4];
    float startTime;
    float endTime;
};

struct SParticleSizeKey {
    float startTime;
    float endTime;
    float minStart;
    float minRate;
    float maxStart;
    float maxRate;
    float minEnd;
    float maxEnd;
};

// A point x is behind the plane when normal . x + distance < 0. `keep` is
// 1 - friction, `cutoffSq` the cut-off speed squared.
struct SParticleColPlane {
    SVec3 normal;
    float distance;
    float keep;
    float resilience;
    float cutoffSq;
};

struct SParticleColSphere {
    SVec3 position;
    float radiusSq;
    float keep;
    float resilience;
    float cutoffSq;
};

// One particle. Positions in scene units, velocities per second, angles in
// radians, times in milliseconds. The matrix's translation (m[12..14]) is
// the position, its rotation part the orientation of model particles and
// rigid bodies. The particle is alive while age <= life.
struct SParticle {
    // What every sub-step reads comes first, so that the walk over the
    // records touches as few cache lines of each as it can.
    SVec3 velocity;
    SMat4_4 matrix;
    float angle;
    float angleSpeed;
    float invMass;
    int32_t age;
    int32_t life;
    float size;
    float colorDif;
    float sizeDif;
    bool contact;
    SVec3 angularVelocity;
    SVec3 homePosition;
    int32_t modelNum;
    // Owned by the system; null without a rigid body.
    dxBody* body;
    dxGeom* geom;

    SVec3 Position() const { return {matrix.m[12], matrix.m[13], matrix.m[14]}; }
    void SetPosition(const SVec3& p)
    {
        matrix.m[12] = p.x;
        matrix.m[13] = p.y;
        matrix.m[14] = p.z;
    }
};

// An attractor of the current Update: position in the system's space.
struct SParticleActiveAttractor {
    SVec3 position;
    float intensity;
};

// Named forces and attractors offered to every system that lists the name
// in its EXT_NAMES (names compared exactly, at most 7 characters).
struct SParticleExternalForce {
    SVec3 force;
    char name[8];
};

struct SParticleExternalAttractor {
    SVec3 position;
    float intensity;
    char name[8];
};

// Borrowed by the systems it is given to; the giver keeps it alive.
struct SParticleExternalSource {
    std::vector<SParticleExternalForce> forces;
    std::vector<SParticleExternalAttractor> attractors;
};

}  // namespace jrx
