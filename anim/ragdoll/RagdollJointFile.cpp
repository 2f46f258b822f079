// Body files: the joint block common to the three kinds, the joint-type
// line and the limits block of each kind.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/JointQuat.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/RefuseToken.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The values start at 1 and follow the order of kRagdollJointNames, so a new keyword needs the
// same place in both lists and a larger table size below.
enum ERagdollJointKeyword {
    kBeginJoint = 1,
    kTransform,
    kAnimJointIndex,
    kAnimJointRotation,
    kFixed,
    kLod,
    kLodAlways,
    kLodMax,
    kLodNever,
    kFriction,
    kLimits,
    kChildBone,
    kEndJoint
};
const char* const kRagdollJointNames[] = {"BEGIN_JOINT",
                                          "TRANSFORM_FROM_PARENT",
                                          "ANIM_JOINT_INDEX",
                                          "ANIM_JOINT_ROTATION",
                                          "FIXED",
                                          "LOD",
                                          "LOD_ALWAYS",
                                          "LOD_MAX",
                                          "LOD_NEVER",
                                          "FRICTION",
                                          "LIMITS",
                                          "CHILD_BONE",
                                          "END_JOINT"};
jrx::SKeywordTable<13> gRagdollJointKeywords(kRagdollJointNames);

// WriteJointTypeLine uses these by position from 1. The order is not that of EKind, where the
// hinge is 1, so a kind cannot be used as a keyword number.
const char* const kJointTypeNames[] = {"JOINT_TYPE", "SIX_DOF", "BALL_SOCKET", "HINGE"};
jrx::SKeywordTable<4> gJointTypeKeywords(kJointTypeNames);

// One table serves all three kinds, in the order of kLimitNames. Each kind's reader accepts only
// its own keywords and refuses the rest.
enum ELimitKeyword {
    kBeginLimits = 1,
    kSwingLimits,
    kSwingK,
    kSwingC,
    kSwingMin,
    kSwingMax,
    kTwistLimits,
    kTwistK,
    kTwistC,
    kTwistMin,
    kTwistMax,
    kFreeK,
    kFreeC,
    kAngleLimits,
    kAngleMin,
    kAngleMax,
    kEndLimits
};
const char* const kLimitNames[] = {"BEGIN_LIMITS", "SWING_LIMITS",  "SWING_LIMITS_K", "SWING_LIMITS_C", "SWING_MIN",
                                   "SWING_MAX",    "TWIST_LIMITS",  "TWIST_LIMITS_K", "TWIST_LIMITS_C", "TWIST_MIN",
                                   "TWIST_MAX",    "FREE_LIMITS_K", "FREE_LIMITS_C",  "ANGLE_LIMITS",   "ANGLE_MIN",
                                   "ANGLE_MAX",    "END_LIMITS"};
jrx::SKeywordTable<17> gLimitKeywords(kLimitNames);

// File units: limit stiffnesses in millionths, dampings and friction in
// thousandths.
constexpr double kStiffnessUnit = 1e-6;
constexpr double kDampingUnit = 0.001;
// Degrees of ball-and-socket limits (full precision) and of hinge limits
// (pi as the float 3.14159).
constexpr double kBallRadiansPerDegree = 0.017453292519943295;
constexpr double kBallDegreesPerRadian = 57.29577951308232;
constexpr double kBallPi = 3.141592653589793;
constexpr float kHingePi = 3.14159f;

// The product is formed in double and rounded to float once. A friction of 250 in the file becomes
// 0.25 in memory, and a stiffness of 2000000 becomes 2.
float ScaledByUnit(float value, double unit) { return static_cast<float>(static_cast<double>(value) * unit); }

// Reading and writing hinge angles both go through this function. A different pi or order of
// operations on one side would stop written angles from reading back exactly.
float HingeRadians(float degrees) { return degrees * kHingePi / 180.0f; }

// The file value that `toMemory` turns into exactly `stored`, so that what
// is written reads back as the same number: the plain inverse `guess` or one
// of its float neighbours, the one printed shortest; `guess` when none fits.
// Characters of the shortest "%g" text that reads back as `value`.
int PrintedLength(float value)
{
    char text[32];
    int length = 0;
    // Nine significant digits are enough to bring back any finite float, so the loop needs no
    // more. 0.1f already stops at one digit with "0.1", length 3.
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return length;
}

// The file value that `toMemory` turns into exactly `stored`, so that what
// is written reads back as the same number: the plain inverse `guess`, or
// one of its float neighbours when that is printed shorter or `guess` does
// not map back; `guess` when none fits.
template <typename ToMemory>
float FileValue(float stored, float guess, ToMemory toMemory)
{
    float best = guess;
    // 1000 is longer than any text PrintedLength can measure, so when the guess does not map back,
    // the first neighbour that does replaces it.
    int bestLength = toMemory(guess) == stored ? PrintedLength(guess) : 1000;
    float candidate = guess;
    // Steps down four floats so that the nine candidates below run from four under the guess to
    // four over it.
    for (int step = 0; step < 4; ++step) candidate = std::nextafter(candidate, -HUGE_VALF);
    for (int k = 0; k < 9; ++k, candidate = std::nextafter(candidate, HUGE_VALF)) {
        if (toMemory(candidate) != stored) continue;
        const int length = PrintedLength(candidate);
        // Strictly shorter, so the guess wins a tie, and among equal neighbours the lowest one
        // does.
        if (length < bestLength) {
            best = candidate;
            bestLength = length;
        }
    }
    return best;
}

float BallDegrees(float radians)
{
    // The lambda must stay the same conversion that CBallSocketJoint::ReadLimits applies. The
    // float nearest pi is written as 180, which reads back as that same float and so still passes
    // the range test there.
    return FileValue(radians, static_cast<float>(radians * kBallDegreesPerRadian),
                     [](float d) { return static_cast<float>(d * kBallRadiansPerDegree); });
}

float HingeDegrees(float radians) { return FileValue(radians, radians * 180.0f / kHingePi, HingeRadians); }

float FileFriction(float friction)
{
    // The division alone may land on a neighbouring float, so the result is checked against the
    // multiplication that Read performs.
    return FileValue(friction, static_cast<float>(static_cast<double>(friction) / kDampingUnit),
                     [](float v) { return ScaledByUnit(v, kDampingUnit); });
}

// A K or C value of the limit keywords into `spring`, which becomes
// K/C-primary.
bool ReadSpringConstant(jrx::CLoadStream& stream, CSpring& spring, bool stiffness)
{
    bool failed = false;
    const float value = stream.ReadFloat(&failed);
    if (failed) return false;
    // Set only after the number has been read, so a bad value leaves the spring as it was.
    spring.kcPrimary = true;
    if (stiffness)
        spring.SetK(ScaledByUnit(value, kStiffnessUnit));
    else
        spring.SetC(ScaledByUnit(value, kDampingUnit));
    return true;
}

bool ReadValue(jrx::CLoadStream& stream, float& target)
{
    bool failed = false;
    const float value = stream.ReadFloat(&failed);
    if (failed) return false;
    // The target changes only on success, so the caller's value survives a failed read.
    target = value;
    return true;
}

// A spring block one level deeper, after its keyword.
void WriteSpringBlock(jrx::CSaveStream& stream, int keyword, const CSpring& spring)
{
    gLimitKeywords.Install(stream);
    stream.WriteKeywordLine(keyword);
    stream.IndentIn();
    spring.Write(stream);
    // Writing the spring may leave another keyword table installed, and the caller goes on with
    // limit keywords.
    gLimitKeywords.Install(stream);
    stream.IndentOut();
}

// The values must already be in file units; both pairs go on one line.
void WriteRange(jrx::CSaveStream& stream, int minKeyword, float minimum, int maxKeyword, float maximum)
{
    stream.WriteKeyword(minKeyword);
    stream.WriteFloat(minimum);
    stream.WriteKeyword(maxKeyword);
    stream.WriteFloat(maximum);
    stream.EndLine();
}

void WriteJointTypeLine(jrx::CSaveStream& stream, int kind)
{
    // This table stays installed afterwards, so a caller has to install its own before writing
    // other keywords.
    gJointTypeKeywords.Install(stream);
    stream.WriteKeyword(1);
    stream.WriteKeyword(kind == CRagdollJoint::kSixDof ? 2 : (kind == CRagdollJoint::kBallSocket ? 3 : 4));
    stream.EndLine();
}

}  // namespace

// Takes the keywords between BEGIN_JOINT and END_JOINT in any order, and for a repeated setting
// the last one counts. A failure returns at once and leaves the fields read so far in place.
int CRagdollJoint::Read(jrx::CLoadStream& stream)
{
    gRagdollJointKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginJoint) return RefuseToken(stream);
    bool levelGiven = false;
    bool childGiven = false;
    // These two are reset so that a block without their keywords ends with no index and no extra
    // rotation, whatever the joint held before.
    animJointIndex = -1;
    animJointRotation.SetIdentity();
    for (;;) {
        // Reading limits or a child bone installs other tables, so this one is put back before
        // each keyword.
        gRagdollJointKeywords.Install(stream);
        bool failed = false;
        const int id = stream.ReadKeyword();
        switch (id) {
        case kTransform: {
            float v[7];
            if (stream.ReadFloats(v, 7) != 7) return -1;
            // The file gives w first, then x, y, z and the translation, while SQuat takes w last.
            jrx::SQuat q{v[1], v[2], v[3], v[0]};
            // A zero quaternion has no rotation to give.
            if (!(q.Normalize() > 0.0f)) q.SetIdentity();
            // The joint frame in the parent (engine matrix of q); R carries
            // parent vectors into it.
            frameFromParent.R.SetTransposed(joint_quat::EngineMatrix(q));
            // Kept beside the matrix so that Write can give back this rotation without converting
            // the matrix.
            frameQuaternion = q;
            // The file measures the joint from the parent's centre of mass, so that must be known
            // before this block is read. With the centre at (0, 2, 0), a file value of (1, 0, 0)
            // is stored as (1, 2, 0).
            frameFromParent.t = jrx::SVec3{v[4], v[5], v[6]} + parentBone->centerOfMass;
            break;
        }
        case kAnimJointIndex:
            animJointIndex = stream.ReadInt(&failed);
            if (failed) return -1;
            break;
        case kAnimJointRotation: {
            float v[4];
            if (stream.ReadFloats(v, 4) != 4) return -1;
            animJointRotation.Set(v[1], v[2], v[3], v[0]);
            // The negated test also turns a quaternion whose length is NaN into the identity.
            if (!(animJointRotation.Normalize() > 0.0f)) animJointRotation.SetIdentity();
            break;
        }
        case kLod: {
            const int level = stream.ReadInt(&failed);
            if (failed || level < 0 || level > 7) return -1;
            lodLevel = level;
            levelGiven = true;
            break;
        }
        case kLodAlways:
        case kLodMax:
        case kLodNever:
        case kFixed:
            // FIXED and LOD_NEVER both give level 7, which END_JOINT turns into isFixed.
            lodLevel = id == kLodAlways ? 0 : (id == kLodMax ? 6 : 7);
            levelGiven = true;
            break;
        case kFriction: {
            const float value = stream.ReadFloat(&failed);
            if (failed) return -1;
            friction = ScaledByUnit(value, kDampingUnit);
            break;
        }
        case kLimits:
            if (ReadLimits(stream) != 0) return -1;
            break;
        case kChildBone: {
            // The body creates the bone from its type line and ties it to this joint; the bone
            // then reads its own block, including any joints below it.
            CCapsuleBone* bone = body->ReadBoneType(stream, this);
            if (!bone) return -1;
            childGiven = true;
            // A damaged child block fails the joint: what it left behind
            // may be a joint without its bone.
            if (bone->Read(stream) != 0) return -1;
            break;
        }
        case kEndJoint:
            // Without a level keyword a six-DOF joint gets 0 and is kept in every merged copy,
            // while the other kinds get 6 and are merged at all levels below 6.
            if (!levelGiven) lodLevel = kind == kSixDof ? 0 : 6;
            // Done at the end because only the last level given counts.
            if (lodLevel == 7) isFixed = true;
            if (!childGiven) return -1;
            // Comes last because the limit spring masses depend on the inertia of a child that has
            // been read completely.
            Finish();
            return 0;
        default: return RefuseToken(stream);
        }
    }
}

int CRagdollJoint::Write(jrx::CSaveStream& stream) const
{
    gRagdollJointKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginJoint);
    stream.IndentIn();
    const int level = lodLevel;
    // Levels 0, 6 and 7 have keywords of their own; level 3, for example, is written as LOD with
    // the number 3.
    if (level == 0)
        stream.WriteKeywordLine(kLodAlways);
    else if (level == 6)
        stream.WriteKeywordLine(kLodMax);
    else if (level == 7)
        stream.WriteKeywordLine(kLodNever);
    else
        stream.WriteKeywordIntLine(kLod, level);
    stream.WriteKeywordFloatLine(kFriction, FileFriction(friction));
    stream.WriteKeywordIntLine(kAnimJointIndex, animJointIndex);
    stream.WriteKeywordFloat4Line(kAnimJointRotation, animJointRotation.w, animJointRotation.x, animJointRotation.y,
                                  animJointRotation.z);
    stream.WriteKeywordLine(kTransform);
    stream.IndentIn();
    // The quaternion read gives back its own matrix; a frame set otherwise
    // is converted.
    jrx::SMat3_3 readFrame, frame;
    readFrame.SetTransposed(joint_quat::EngineMatrix(frameQuaternion));
    jrx::SQuat q = frameQuaternion;
    bool same = true;
    // The comparison is exact on purpose. A frame that still matches its quaternion is written
    // with the numbers that were read, so repeated loading and saving does not shift it.
    for (int k = 0; k < 9; ++k) same = same && readFrame.m[k] == frameFromParent.R.m[k];
    // frameFromParent.R is the transpose of the engine matrix, so it is turned back before the
    // conversion.
    frame.SetTransposed(frameFromParent.R);
    if (!same) q = joint_quat::FromEngineMatrix(frame);
    stream.WriteFloat4Line(q.w, q.x, q.y, q.z);
    // Undoes the shift by the parent's centre of mass that Read adds.
    const jrx::SVec3 t = frameFromParent.t - parentBone->centerOfMass;
    stream.WriteFloat3Line(t.x, t.y, t.z);
    stream.IndentOut();
    stream.WriteKeywordLine(kLimits);
    stream.IndentIn();
    WriteLimits(stream);
    // WriteLimits leaves the limit table installed, and the child and end keywords belong to the
    // joint table.
    gRagdollJointKeywords.Install(stream);
    stream.IndentOut();
    if (childBone) {
        stream.WriteKeywordLine(kChildBone);
        stream.IndentIn();
        // The type line goes first because Read asks the body for the bone type before the bone
        // reads its block.
        childBone->WriteBoneType(stream);
        childBone->Write(stream);
        gRagdollJointKeywords.Install(stream);
        stream.IndentOut();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndJoint);
    return 0;
}

// ---- six degrees of freedom ----

int CSixDofJoint::ReadLimits(jrx::CLoadStream& stream)
{
    gLimitKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginLimits) return RefuseToken(stream);
    // A six-DOF joint has no limits, so anything between the two keywords is refused.
    if (stream.ReadKeyword() != kEndLimits) return RefuseToken(stream);
    return 0;
}

void CSixDofJoint::WriteLimits(jrx::CSaveStream& stream) const
{
    gLimitKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginLimits);
    stream.WriteKeywordLine(kEndLimits);
}

void CSixDofJoint::WriteJointType(jrx::CSaveStream& stream) const { WriteJointTypeLine(stream, kind); }

// ---- ball and socket ----

int CBallSocketJoint::ReadLimits(jrx::CLoadStream& stream)
{
    gLimitKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginLimits) return RefuseToken(stream);
    // Angles are collected in degrees and tested together at END_LIMITS, so minimum and maximum
    // may come in either order. Spring values go straight into the springs and stay changed if a
    // later keyword fails.
    float degrees[4] = {};
    bool given[4] = {};
    for (;;) {
        gLimitKeywords.Install(stream);
        const int id = stream.ReadKeyword();
        switch (id) {
        case kSwingLimits: swingSpring.Read(stream); break;
        case kTwistLimits: twistSpring.Read(stream); break;
        case kSwingK:
        case kSwingC:
            if (!ReadSpringConstant(stream, swingSpring, id == kSwingK)) return -1;
            break;
        case kTwistK:
        case kTwistC:
            if (!ReadSpringConstant(stream, twistSpring, id == kTwistK)) return -1;
            break;
        case kSwingMin:
        case kSwingMax:
        case kTwistMin:
        case kTwistMax: {
            // The index order is swing minimum, swing maximum, twist minimum, twist maximum, and
            // END_LIMITS relies on it.
            const int k = id == kSwingMin ? 0 : (id == kSwingMax ? 1 : (id == kTwistMin ? 2 : 3));
            if (!ReadValue(stream, degrees[k])) return -1;
            given[k] = true;
            break;
        }
        case kEndLimits: {
            float radians[4];
            // An angle that was not given keeps the joint's present value, which is already in
            // radians. With only SWING_MAX 90 in the file, the maximum becomes about 1.5708 and is
            // tested against the old minimum.
            for (int k = 0; k < 4; ++k)
                radians[k] = given[k] ? static_cast<float>(degrees[k] * kBallRadiansPerDegree)
                                      : (k == 0 ? swingMin : (k == 1 ? swingMax : (k == 2 ? twistMin : twistMax)));
            // Rounded to float like the angles, so a limit of exactly 180 degrees equals it and is
            // accepted.
            const float pi = static_cast<float>(kBallPi);
            // Swing must lie in 0 to pi and twist in -pi to pi, each with minimum not above
            // maximum. The negated form also refuses NaN, and the members change only after the
            // whole test has passed.
            if (!(0.0f <= radians[0] && radians[0] <= radians[1] && radians[1] <= pi && -pi <= radians[2] &&
                  radians[2] <= radians[3] && radians[3] <= pi))
                return -1;
            swingMin = radians[0];
            swingMax = radians[1];
            twistMin = radians[2];
            twistMax = radians[3];
            return 0;
        }
        default: return RefuseToken(stream);
        }
    }
}

void CBallSocketJoint::WriteLimits(jrx::CSaveStream& stream) const
{
    gLimitKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginLimits);
    stream.IndentIn();
    // Each spring is written as a full block. The single K and C keywords are accepted when
    // reading but not written here.
    WriteSpringBlock(stream, kSwingLimits, swingSpring);
    WriteRange(stream, kSwingMin, BallDegrees(swingMin), kSwingMax, BallDegrees(swingMax));
    WriteSpringBlock(stream, kTwistLimits, twistSpring);
    WriteRange(stream, kTwistMin, BallDegrees(twistMin), kTwistMax, BallDegrees(twistMax));
    stream.IndentOut();
    stream.WriteKeywordLine(kEndLimits);
}

void CBallSocketJoint::WriteJointType(jrx::CSaveStream& stream) const { WriteJointTypeLine(stream, kind); }

// ---- hinge ----

int CHingeJoint::ReadLimits(jrx::CLoadStream& stream)
{
    gLimitKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginLimits) return RefuseToken(stream);
    float minimum = 0.0f, maximum = 0.0f;
    // Unlike the ball-and-socket limits, a hinge has no fallback to its present range, so both
    // flags must be set by END_LIMITS.
    bool minGiven = false, maxGiven = false;
    for (;;) {
        gLimitKeywords.Install(stream);
        const int id = stream.ReadKeyword();
        switch (id) {
        case kFreeK:
        case kFreeC:
            // The FREE keywords set the stiffness and damping of the same spring that an
            // ANGLE_LIMITS block fills, so whichever comes later in the file has the last word.
            if (!ReadSpringConstant(stream, angleSpring, id == kFreeK)) return -1;
            break;
        case kAngleLimits: angleSpring.Read(stream); break;
        case kAngleMin:
            if (!ReadValue(stream, minimum)) return -1;
            minGiven = true;
            break;
        case kAngleMax:
            if (!ReadValue(stream, maximum)) return -1;
            maxGiven = true;
            break;
        case kEndLimits:
            if (!minGiven || !maxGiven) return -1;
            // Both bounds are handed over together once the block is complete, so a block that
            // fails earlier leaves the old range alone.
            SetRange(HingeRadians(minimum), HingeRadians(maximum));
            return 0;
        default: return RefuseToken(stream);
        }
    }
}

void CHingeJoint::WriteLimits(jrx::CSaveStream& stream) const
{
    gLimitKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginLimits);
    stream.IndentIn();
    WriteSpringBlock(stream, kAngleLimits, angleSpring);
    // HingeDegrees looks for degrees that HingeRadians turns back into the stored angle, so saving
    // and loading does not make the range creep.
    WriteRange(stream, kAngleMin, HingeDegrees(angleMin), kAngleMax, HingeDegrees(angleMax));
    stream.IndentOut();
    stream.WriteKeywordLine(kEndLimits);
}

void CHingeJoint::WriteJointType(jrx::CSaveStream& stream) const { WriteJointTypeLine(stream, kind); }
