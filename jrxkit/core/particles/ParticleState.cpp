// The PARTICLE_CURRENT block: a running system's clock and the particle
// values that differ from a fresh record's, read back into a system that
// already holds its definition. Keyword texts in binary files too.
#include <cmath>
#include <iterator>

#include "jrxkit/core/math/VectorZero.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Values start at 1 and follow the order of kParticleStateNames, so name k of that list belongs to
// value k + 1: "TIME" is entry 2 and kStateTime is 3. A new keyword goes into both lists at the
// same place.
enum EParticleStateKeyword : int {
    kParticleCurrent = 1,
    kEndOfParticleCurrent,
    kStateTime,
    kDurationTime,
    kNParticles,
    kStateParticle,
    kStateEndOfParticle,
    kVelocity,
    kAngularVelocity,
    kMatrix,
    kAngle,
    kAngleD,
    kParticleTime,
    kStateColor,
    kStateSize,
    kColorDif,
    kSizeDif,
    kHomePosition,
    kStateLifeTime,
    kStateMass,
    kModelNum,
    kContact,
};

constexpr const char* kParticleStateNames[] = {
    "PARTICLE_CURRENT",
    "END_OF_PARTICLE_CURRENT",
    "TIME",
    "DURATION_TIME",
    "NPARTICLES",
    "PARTICLE",
    "END_OF_PARTICLE",
    "VELOCITY",
    "ANGULAR_VELOCITY",
    "MATRIX",
    "ANGLE",
    "ANGLE_D",
    "PARTICLE_TIME",
    "COLOR",
    "SIZE",
    "COLOR_DIF",
    "SIZE_DIF",
    "HOME_POSITION",
    "LIFE_TIME",
    "MASS",
    "MODEL_NUM",
    "CONTACT",
};
// kContact is the last value, 22, and so equals the count of names. This catches a name left out
// but not two names swapped, and a keyword added after kContact has to take its place here.
static_assert(std::size(kParticleStateNames) == kContact, "one name per keyword");

SKeywordTable<int(std::size(kParticleStateNames))> gParticleStateKeywords(kParticleStateNames);

// A zero vector is left out because ResetForState puts zeros there before a PARTICLE block is
// read.
void WriteVecLine(CSaveStream& stream, int keyword, const SVec3& v)
{
    if (!IsZero(v)) stream.WriteKeywordFloat3Line(keyword, v.x, v.y, v.z);
}

// The comparison is exact: `unlessEqualTo` has to be the very value ResetForState assigns, or a
// particle comes back changed.
void WriteFloatLine(CSaveStream& stream, int keyword, float value, float unlessEqualTo)
{
    if (value != unlessEqualTo) stream.WriteKeywordFloatLine(keyword, value);
}

// Whether the turn of `matrix` is a rotation a rigid body can take: unit,
// orthogonal columns (to a rounding tolerance) that keep their handedness.
bool IsRotation(const SMat4_4& matrix)
{
    // The tolerance applies to squared lengths and dot products: a column may have a squared
    // length from 0.999 to 1.001. NaN fails the comparison, so a damaged matrix gives false.
    constexpr float kTolerance = 1e-3f;
    const SVec3 x{matrix.m[0], matrix.m[1], matrix.m[2]};
    const SVec3 y{matrix.m[4], matrix.m[5], matrix.m[6]};
    const SVec3 z{matrix.m[8], matrix.m[9], matrix.m[10]};
    const auto near = [](float value, float target) { return std::fabs(value - target) <= kTolerance; };
    // The last test finds mirrored matrices. Columns (1,0,0), (0,1,0), (0,0,-1) pass the first six
    // tests, but x cross y dot z is -1.
    return near(x.Dot(x), 1) && near(y.Dot(y), 1) && near(z.Dot(z), 1) && near(x.Dot(y), 0) && near(y.Dot(z), 0) &&
           near(z.Dot(x), 0) && near(x.Cross(y).Dot(z), 1);
}

SVec3 ReadStateVec(CLoadStream& stream)
{
    float v[3] = {};
    stream.ReadFloats(v, 3);
    return {v[0], v[1], v[2]};
}

}  // namespace

// The order of lines matters to LoadState. TIME has to precede the particles because a missing
// PARTICLE_TIME means "as old as the system", and NPARTICLES because each index is checked against
// it.
int CParticleSystem::SaveState(CSaveStream& stream)
{
    gParticleStateKeywords.Install(stream);
    stream.WriteKeywordLine(kParticleCurrent);
    stream.IndentIn();
    stream.WriteKeywordIntLine(kStateTime, time);
    // A duration of -1 is not written, and LoadState then keeps the duration the system already
    // has.
    if (duration != -1) stream.WriteKeywordIntLine(kDurationTime, duration);
    stream.WriteKeywordIntLine(kNParticles, createdCount);
    // The created count is written in full above, but blocks only for records that exist.
    const int written = std::min(createdCount, int(particles.size()));
    for (int i = 0; i < written; ++i) WriteParticleState(stream, i);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfParticleCurrent);
    return 0;
}

// Each value left out here must equal what ResetForState sets, so a changed default has to be
// changed in both methods. The matrix has no such test and is written for every particle.
void CParticleSystem::WriteParticleState(CSaveStream& stream, int i) const
{
    const SParticle& p = particles[size_t(i)];
    stream.WriteKeywordIntLine(kStateParticle, i);
    stream.IndentIn();
    WriteVecLine(stream, kVelocity, p.velocity);
    WriteVecLine(stream, kAngularVelocity, p.angularVelocity);
    stream.WriteKeyword(kMatrix);
    stream.WriteMatrixLine(p.matrix.m);
    WriteFloatLine(stream, kAngle, p.angle, 0.0f);
    WriteFloatLine(stream, kAngleD, p.angleSpeed, 0.0f);
    // With the clock at 500, a particle of age 500 gets no line and one of age 320 does.
    if (p.age != time) stream.WriteKeywordIntLine(kParticleTime, p.age);
    // Record i needs 16 * (i + 1) floats: record 2 starts at float 32 and needs 48. The first
    // corner stands for all four, as SetParticleColor gives them one colour.
    if (colors.size() >= size_t(i + 1) * kColorFloats) {
        const float* c = &colors[size_t(i) * kColorFloats];
        if (c[0] != 1.0f || c[1] != 1.0f || c[2] != 1.0f || c[3] != 1.0f)
            stream.WriteKeywordFloat4Line(kStateColor, c[0], c[1], c[2], c[3]);
    }
    WriteFloatLine(stream, kStateSize, p.size, 1.0f);
    WriteFloatLine(stream, kColorDif, p.colorDif, 0.0f);
    WriteFloatLine(stream, kSizeDif, p.sizeDif, 0.0f);
    WriteVecLine(stream, kHomePosition, p.homePosition);
    if (p.life != lifeTime) stream.WriteKeywordIntLine(kStateLifeTime, p.life);
    // Records hold the inverse mass and the file the mass: 0.25 is written as 4. The test uses the
    // same expression as ResetForState, so an unchanged mass compares equal.
    if (p.invMass != 1.0f / mass) stream.WriteKeywordFloatLine(kStateMass, 1.0f / p.invMass);
    if (p.modelNum != 0) stream.WriteKeywordIntLine(kModelNum, p.modelNum);
    if (p.contact) stream.WriteKeywordBoolLine(kContact, true);
    stream.IndentOut();
    stream.WriteKeywordLine(kStateEndOfParticle);
}

int CParticleSystem::LoadState(CLoadStream& stream)
{
    gParticleStateKeywords.Install(stream);
    if (stream.ReadKeyword() != kParticleCurrent) return -1;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kStateTime: time = stream.ReadInt(); break;
        case kDurationTime:
            duration = stream.ReadInt();
            // The block has no line for respawn, so a duration of 0 is what turns it off again.
            if (duration == 0) respawn = false;
            break;
        case kNParticles: {
            const int count = stream.ReadInt();
            // The count drops to 0 on failure, so no loop over created particles visits records
            // this block did not restore.
            if (count < 0 || count > numParticles) {
                createdCount = 0;
                return -1;
            }
            // Growing comes before the PARTICLE blocks, which write straight into records and
            // colours. Ten particles need 160 colour floats.
            if (size_t(count) > particles.size() || colors.size() < size_t(numParticles) * kColorFloats) GrowRecords();
            createdCount = count;
            break;
        }
        case kStateParticle:
            if (!ReadParticleState(stream)) return -1;
            break;
        case kEndOfParticleCurrent:
            // Records beyond the restored ones are not simulated: their
            // bodies must not stay in the world.
            for (size_t i = size_t(createdCount); i < particles.size(); ++i) DestroyBody(int(i));
            return 0;
        default: return -1;
        }
    }
}

// Puts record i at the values WriteParticleState leaves out. The clock, lifeTime and mass have to
// be right beforehand, since age, life and inverse mass come from them. The rigid body is left
// alone; ReadParticleState replaces it.
void CParticleSystem::ResetForState(int i)
{
    SParticle& p = particles[size_t(i)];
    p.velocity = {0, 0, 0};
    p.angularVelocity = {0, 0, 0};
    p.matrix.SetIdentity();
    p.angle = 0;
    p.angleSpeed = 0;
    p.age = time;
    p.size = 1;
    p.colorDif = 0;
    p.sizeDif = 0;
    p.homePosition = {0, 0, 0};
    p.life = lifeTime;
    p.invMass = 1.0f / mass;
    p.modelNum = 0;
    p.contact = false;
    buffersDirty = true;
    if (colors.size() >= size_t(i + 1) * kColorFloats) {
        const float white[4] = {1, 1, 1, 1};
        SetParticleColor(i, white);
    }
}

bool CParticleSystem::ReadParticleState(CLoadStream& stream)
{
    const int i = stream.ReadInt();
    // The index must lie below the created count and below the record count, because the lines
    // that follow write into the record at once.
    if (i < 0 || i >= createdCount || size_t(i) >= particles.size()) return false;
    ResetForState(i);
    SParticle& p = particles[size_t(i)];
    // The list MODEL_NUM points into: part textures for a sprite system, part models otherwise.
    const size_t pictures = useTextures ? partTextures.size() : partModels.size();
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kVelocity: p.velocity = ReadStateVec(stream); break;
        case kAngularVelocity: p.angularVelocity = ReadStateVec(stream); break;
        case kMatrix:
            if (!stream.ReadMatrix(p.matrix.m)) return false;
            break;
        case kAngle: p.angle = stream.ReadFloat(); break;
        case kAngleD: p.angleSpeed = stream.ReadFloat(); break;
        case kParticleTime: p.age = stream.ReadInt(); break;
        case kStateColor: {
            float rgba[4] = {};
            stream.ReadFloats(rgba, 4);
            // The four floats are read even when there is no room for them, so that reading goes
            // on at the next keyword.
            if (colors.size() >= size_t(i + 1) * kColorFloats) SetParticleColor(i, rgba);
            break;
        }
        case kStateSize: p.size = stream.ReadFloat(); break;
        case kColorDif: p.colorDif = stream.ReadFloat(); break;
        case kSizeDif: p.sizeDif = stream.ReadFloat(); break;
        case kHomePosition: p.homePosition = ReadStateVec(stream); break;
        case kStateLifeTime: p.life = stream.ReadInt(); break;
        case kStateMass: p.invMass = 1.0f / stream.ReadFloat(); break;
        case kModelNum:
            p.modelNum = stream.ReadInt();
            // Drawing and texture collection index the part lists with it;
            // 0 is what every particle of a system without them has.
            if (p.modelNum != 0 && (p.modelNum < 0 || size_t(p.modelNum) >= pictures)) return false;
            break;
        case kContact: p.contact = stream.ReadBool(); break;
        case kStateEndOfParticle:
            if (UsesRigidBodies()) {
                // Bodies write their turn back as a rotation; anything else
                // is damage the physics world would stop the program on.
                if (!IsRotation(p.matrix)) return false;
                // The body is made only at the end of the block, when place, turn, speeds and mass
                // are all known in whatever order they came. The old one goes first, as the record
                // has room for one body and one geometry.
                DestroyBody(i);
                CreateBody(i);
            }
            return true;
        default: return false;
        }
    }
}

}  // namespace jrx
