/*
 * Moves a capsule-shaped hit along a timed path and pushes the ragdoll bones it overlaps. Update
 * places the hit for a given time and copies base and axis into the segment that the contact code
 * reads. Apply then discards distant bodies and offers the hit to their bones; a capsule bone
 * hands itself back through PushBone, which asks Contact for the force. Update therefore has to
 * run before Apply for the same time. Reading and writing are driven by one field table.
 */
#include "anim/ragdoll/HammerForce.h"

#include <cmath>

#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/RagdollBody.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// Continues after the first seven names in the list below, whose ids are not declared here. Ids
// count from 1, so "IS_MOVING", the eighth name, is 8.
enum EHammerKeyword {
    kIsMoving = 8,
    kRadius,
    kAxis0,
    kBase0,
    kAxis,
    kBase,
    kTop,
    kVelocity,
    kAngV,
    kRotationAxis,
    kAngle,
    kPrimRotDir,
    kSecRotDir
};
const char* const kHammerNames[] = {"BEGIN_HAMMER", "END_HAMMER",    "TIME0",     "TIME1",        "END_TIME",
                                    "TIME",         "IS_ON",         "IS_MOVING", "RADIUS",       "AXIS0",
                                    "BASE0",        "AXIS",          "BASE",      "TOP",          "VELOCITY",
                                    "ANGV",         "ROTATION_AXIS", "ANGLE",     "PRIM_ROT_DIR", "SEC_ROT_DIR"};
jrx::SKeywordTable<20> gHammerKeywords(kHammerNames);

// Fields after the window fields in writing order, with their members.
struct SHammerField {
    int keyword;
    jrx::SVec3 CHammerForce::*vector;
    float CHammerForce::*scalar;
    bool CHammerForce::*flag;
};
// Rows must stay in enum order without gaps, because Read finds a row by subtracting kIsMoving
// from the id.
const SHammerField kHammerFields[] = {
    {kIsMoving, nullptr, nullptr, &CHammerForce::isMoving},
    {kRadius, nullptr, &CHammerForce::radius, nullptr},
    {kAxis0, &CHammerForce::axis0, nullptr, nullptr},
    {kBase0, &CHammerForce::base0, nullptr, nullptr},
    {kAxis, &CHammerForce::axis, nullptr, nullptr},
    {kBase, &CHammerForce::base, nullptr, nullptr},
    {kTop, &CHammerForce::top, nullptr, nullptr},
    {kVelocity, &CHammerForce::velocity, nullptr, nullptr},
    {kAngV, nullptr, &CHammerForce::angularSpeed, nullptr},
    {kRotationAxis, &CHammerForce::rotationAxis, nullptr, nullptr},
    {kAngle, nullptr, &CHammerForce::angle, nullptr},
    {kPrimRotDir, &CHammerForce::primaryRotDir, nullptr, nullptr},
    {kSecRotDir, &CHammerForce::secondaryRotDir, nullptr, nullptr},
};

// The contact spring of every hit.
constexpr float kHitMass = 50.0f;
constexpr float kHitRigidity = 3.0f;
constexpr float kHitDamping = 0.1f;

}  // namespace

CHammerForce::CHammerForce(int id) : CBodyForce(id), stiffness(kHitMass, kHitRigidity, kHitDamping) {}

void CHammerForce::Update(float t)
{
    isOn = time0 <= t && t <= endTime;
    isMoving = time0 <= t && t <= time1;
    // After the movement ends, the hit holds its final pose until endTime. With time0 = 1, time1 =
    // 3 and endTime = 5, t = 4 is treated as 3.
    if (isOn && !isMoving) t = t < time0 ? time0 : time1;
    // The stored time is the clamped one, so further updates in the holding phase find t unchanged
    // and skip the work.
    if (isOn && t != time) {
        const float dt = t - time0;
        base = base0 + dt * velocity;
        angle = dt * angularSpeed;
        // At angle 0 both terms vanish and the axis is axis0; at a quarter turn both direction
        // vectors are added in full.
        axis = axis0 + std::sin(angle) * primaryRotDir + (1.0f - std::cos(angle)) * secondaryRotDir;
        segmentBase = base;
        segmentAxis = axis;
    }
    time = t;
}

bool CHammerForce::Contact(const jrx::SVec3& boneStart, const jrx::SVec3& boneEnd, float boneRadius,
                           jrx::SVec3& contactPoint, jrx::SVec3& contactForce) const
{
    const jrx::SVec3 boneAxis = boneEnd - boneStart;
    float s = 0.0f, u = 0.0f;
    const float d = std::sqrt(jrx::SegmentSegmentDistanceSq(segmentBase, segmentAxis, boneStart, boneAxis, &s, &u));
    // Negative on overlap: radii 2 and 1 with axes 2.5 apart give -0.5. At a stiffness of 10 that
    // is a push of 5 on the bone, away from the hit. The outputs are left unset when there is no
    // overlap.
    const float p = d - radius - boneRadius;
    if (p > 0.0f) return false;
    const jrx::SVec3 onHit = segmentBase + s * segmentAxis;
    const jrx::SVec3 onBone = boneStart + u * boneAxis;
    // Axes that meet give no direction: push along z, as for touching bones.
    const jrx::SVec3 n = d > 0.0f ? (1.0f / d) * (onBone - onHit) : jrx::SVec3{0.0f, 0.0f, 1.0f};
    // Steps back from the bone's axis towards the hit, so the force acts on the side of the bone
    // that faces it.
    contactPoint = onBone - boneRadius * n;
    contactForce = (-p * stiffness.GetK()) * n;
    return true;
}

int CHammerForce::Read(jrx::CLoadStream& stream)
{
    gHammerKeywords.Install(stream);
    if (stream.ReadKeyword() != kBegin) return -1;
    for (;;) {
        const int id = stream.ReadKeyword();
        if (id == kEnd) {
            // The segment is not stored in the record, so it is restored from the base and axis
            // just read. A failed read returns without reaching this.
            segmentBase = base;
            segmentAxis = axis;
            return 0;
        }
        // Negative means a window field that failed, positive one that was consumed, and zero a
        // keyword left for the table below.
        const int window = ReadWindowField(stream, id);
        if (window < 0) return -1;
        if (window > 0) continue;
        // Keeps the table index in range, and rejects unknown keywords along with a repeated
        // begin.
        if (id < kIsMoving || id > kSecRotDir) return -1;
        const SHammerField& field = kHammerFields[id - kIsMoving];
        bool failed = false;
        if (field.flag) {
            this->*field.flag = stream.ReadBool();
        } else if (field.scalar) {
            this->*field.scalar = stream.ReadFloat(&failed);
        } else {
            float v[3];
            failed = stream.ReadFloats(v, 3) != 3;
            // A vector is replaced once all three numbers are there, so a short one leaves the old
            // value.
            if (!failed) (this->*field.vector).Set(v[0], v[1], v[2]);
        }
        if (failed) return -1;
    }
}

int CHammerForce::Write(jrx::CSaveStream& stream) const
{
    gHammerKeywords.Install(stream);
    stream.WriteKeyword(kBegin);
    stream.IndentIn();
    // Window fields go first here, though Read takes the fields in any order.
    WriteWindowFields(stream);
    for (const SHammerField& field : kHammerFields) {
        if (field.flag) {
            stream.WriteKeywordBoolLine(field.keyword, this->*field.flag);
        } else if (field.scalar) {
            stream.WriteKeywordFloatLine(field.keyword, this->*field.scalar);
        } else {
            const jrx::SVec3& v = this->*field.vector;
            stream.WriteKeywordFloat3Line(field.keyword, v.x, v.y, v.z);
        }
    }
    stream.IndentOut();
    stream.WriteKeyword(kEnd);
    return 0;
}

bool CHammerForce::Apply(CRagdollBody& body)
{
    if (!isOn) return false;
    const CRagdollBone* first = body.GetBone(0);
    if (!first) return false;
    const float reach = body.Radius() + radius;
    // The zero axis turns the second segment into a point, the first bone's position. Comparing
    // squares avoids a root: a reach of 5 rejects anything beyond 25.
    if (jrx::SegmentSegmentDistanceSq(segmentBase, segmentAxis, first->pose.t, jrx::SVec3{0.0f, 0.0f, 0.0f}, nullptr,
                                      nullptr) > reach * reach)
        return false;
    bool touched = false;
    // LastBone is excluded from the range. The loop does not stop at the first touch, because each
    // overlapping bone must get its own push.
    for (int i = body.FirstBone(); i < body.LastBone(); ++i) {
        CRagdollBone* bone = body.GetBone(i);
        if (bone && bone->isOn && bone->TouchHammer(*this)) touched = true;
    }
    return touched;
}

bool CHammerForce::PushBone(CCapsuleBone& bone) const
{
    jrx::SVec3 point, force;
    if (!Contact(bone.worldCapEnd1, bone.worldCapEnd2, bone.radius, point, force)) return false;
    // Contact works on the cached world caps, so force and point are already in world space and
    // need no conversion here.
    bone.AddForceAtWorld(force, point);
    return true;
}
