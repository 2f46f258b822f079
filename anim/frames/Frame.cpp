#include "anim/frames/Frame.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "anim/frames/FastQuat.h"
#include "anim/io/InputLimits.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "jrxkit/core/memory/MemoryStats.h"

namespace ZYMO {

namespace {

enum EFrameKeyword { kFrame = 1, kEndOfFrame, kTime, kTranslation, kUseTranslations, kJoints, kEndOfJoints };
const char* const kFrameNames[] = {"FRAME",  "END_OF_FRAME", "TIME", "TRANSLATION", "USE_TRANSLATIONS",
                                   "JOINTS", "END_OF_JOINTS"};
jrx::SKeywordTable<7> gFrameKeywords(kFrameNames);

// a - (a - b) t, the form every root and translation blend uses.
jrx::SVec3 Toward(const jrx::SVec3& a, const jrx::SVec3& b, float t) { return a - (a - b) * t; }

float Toward(float a, float b, float t) { return a - (a - b) * t; }

// FastSlerp over blocks of joints: the quaternions of kLanes joints are
// laid out component by component and run through one loop the compiler
// vectorises. Each lane does FastSlerp's operations in FastSlerp's order
// (a choice between two values picks the same value as Select), so the
// results are FastSlerp's to the bit.
constexpr int kLanes = 8;

// Not cleared when made: a block fills its lanes (see FastSlerpJoints).
struct SQuatLanes {
    float x[kLanes], y[kLanes], z[kLanes], w[kLanes];

    void Load(int lane, const jrx::SQuat& q)
    {
        x[lane] = q.x;
        y[lane] = q.y;
        z[lane] = q.z;
        w[lane] = q.w;
    }
};

// Select's choice with a mask made from the condition's value, written so
// that the loop below keeps no branches.
inline float Pick(bool condition, float x, float y)
{
    const uint32_t mask = condition ? ~0u : 0u;
    return std::bit_cast<float>((std::bit_cast<uint32_t>(x) & mask) | (std::bit_cast<uint32_t>(y) & ~mask));
}

inline void FastSlerpLanes(SQuatLanes& r, const SQuatLanes& a, const SQuatLanes& b, float t)
{
    using namespace fastquat;
    const bool lowHalf = t <= 0.5f;
    for (int i = 0; i < kLanes; ++i) {
        const float dot = a.x[i] * b.x[i] + a.y[i] * b.y[i] + a.z[i] * b.z[i] + a.w[i] * b.w[i];
        // Quiet comparisons: false for NaN, as the ordered ones, and free of
        // side effects, so the loop keeps no branches.
        const float sign = Pick(std::isless(dot, 0.0f), -1.0f, 1.0f);
        const float s = 1.0f - kCorrectionSlope * (dot * sign);
        const float k = kCorrectionScale * s * s;
        const float g = 1.0f - t;
        const float low = t * (1.0f + k * (t * (2.0f * t - 3.0f) + 1.0f));
        const float high = 1.0f - g * (1.0f + k * (g * (2.0f * g - 3.0f) + 1.0f));
        const float weight = Pick(lowHalf, low, high);
        const float x = sign * (a.x[i] + weight * (sign * b.x[i] - a.x[i]));
        const float y = sign * (a.y[i] + weight * (sign * b.y[i] - a.y[i]));
        const float z = sign * (a.z[i] + weight * (sign * b.z[i] - a.z[i]));
        const float w = sign * (a.w[i] + weight * (sign * b.w[i] - a.w[i]));
        // FastNormalize.
        const float length = x * x + y * y + z * z + w * w;
        float f = (length - kNormalCentre) * kNormalK1 + kNormalK0;
        const float once = f * NormalStep(f, length);
        f = Pick(std::islessequal(length, kFirstRefinement), once, f);
        const float twice = f * NormalStep(f, length);
        f = Pick(std::islessequal(length, kSecondRefinement), twice, f);
        r.x[i] = x * f;
        r.y[i] = y * f;
        r.z[i] = z * f;
        r.w[i] = w * f;
    }
}

// Joint i's rotation = FastSlerp(from[i], to[i], t) for i below `count`;
// `out` may be `from`. Where the processor has wider vectors the loop gets a
// second build for them (without fused multiply-adds: both round alike).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void FastSlerpJoints(CFrame::SJoint* out, const CFrame::SJoint* from, const CFrame::SJoint* to, int count, float t)
{
    for (int first = 0; first < count; first += kLanes) {
        const int lanes = std::min(kLanes, count - first);
        SQuatLanes a, b, r;
        for (int k = 0; k < lanes; ++k) {
            a.Load(k, from[first + k].rotation);
            b.Load(k, to[first + k].rotation);
        }
        // The lanes of a part block compute on zeros and are dropped.
        for (int k = lanes; k < kLanes; ++k) {
            a.Load(k, {0.0f, 0.0f, 0.0f, 0.0f});
            b.Load(k, {0.0f, 0.0f, 0.0f, 0.0f});
        }
        FastSlerpLanes(r, a, b, t);
        for (int k = 0; k < lanes; ++k) out[first + k].rotation.Set(r.x[k], r.y[k], r.z[k], r.w[k]);
    }
}

}  // namespace

int CFrame::FindJoint(int id) const
{
    // A mask can leave a frame empty that composition then searches.
    if (count <= 0) return -1;
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        if (joints[m].id < id)
            lo = m + 1;
        else
            hi = m;
    }
    return joints[lo].id == id ? lo : -1;
}

void CFrame::Release()
{
    joints.reset();
    translations.reset();
    capacity = 0;
    count = 0;
}

void CFrame::Resize(int n, bool withTranslations)
{
    if (n < 0) n = 0;
    if (n > capacity) {
        Release();
        joints = std::make_unique<SJoint[]>(n);
        capacity = n;
    }
    if (!withTranslations)
        translations.reset();
    else if (!translations && capacity > 0)
        translations = std::make_unique<jrx::SVec3[]>(capacity);
    count = n;
}

void CFrame::CopyFrom(const CFrame& other)
{
    if (&other == this) return;
    skeleton = other.skeleton;
    Resize(other.count, other.HasTranslations());
    rootPosition = other.rootPosition;
    heading = other.heading;
    for (int i = 0; i < count; ++i) joints[i] = other.joints[i];
    if (HasTranslations() && other.HasTranslations())
        for (int i = 0; i < count; ++i) translations[i] = other.translations[i];
}

void CFrame::Interpolate(const CFrame& a, const CFrame& b, float t)
{
    if (t == 0.0f) return CopyFrom(a);
    if (t == 1.0f) return CopyFrom(b);
    if (a.count != b.count) return;
    const bool moveTranslations = a.HasTranslations() && b.HasTranslations();
    Resize(a.count, moveTranslations);
    // The form is chosen once for the frame: the fast one then runs over
    // blocks of joints.
    if (UsesFastInterpolation(t)) {
        for (int i = 0; i < count; ++i) joints[i].id = a.joints[i].id;
        FastSlerpJoints(joints.get(), a.joints.get(), b.joints.get(), count, t);
    } else {
        for (int i = 0; i < count; ++i) {
            joints[i].id = a.joints[i].id;
            joints[i].rotation.Slerp(a.joints[i].rotation, b.joints[i].rotation, t);
        }
    }
    if (moveTranslations)
        for (int i = 0; i < count; ++i) translations[i] = Toward(a.translations[i], b.translations[i], t);
    if (HasRoot()) {
        rootPosition = Toward(a.rootPosition, b.rootPosition, t);
        heading = Toward(a.heading, b.heading, t);
    }
}

void CFrame::BlendWith(const CFrame& other, float t)
{
    if (t == 0.0f || &other == this) return;
    const bool moveTranslations = HasTranslations() && other.HasTranslations();
    if (count != other.count) {
        BlendPartial(other, t);
    } else if (t == 1.0f) {
        for (int i = 0; i < count; ++i) joints[i] = other.joints[i];
        if (moveTranslations)
            for (int i = 0; i < count; ++i) translations[i] = other.translations[i];
        if (HasRoot()) {
            rootPosition = other.rootPosition;
            heading = other.heading;
        }
        return;
    } else {
        if (UsesFastInterpolation(t))
            FastSlerpJoints(joints.get(), joints.get(), other.joints.get(), count, t);
        else
            for (int i = 0; i < count; ++i) joints[i].rotation.Slerp(joints[i].rotation, other.joints[i].rotation, t);
        if (moveTranslations)
            for (int i = 0; i < count; ++i) translations[i] = Toward(translations[i], other.translations[i], t);
    }
    MoveRootToward(other, t);
}

// One forward walk: both frames are sorted by id. Ids this frame lacks are
// skipped, so the walk never leaves this frame's joints.
void CFrame::BlendPartial(const CFrame& other, float t)
{
    const bool moveTranslations = HasTranslations() && other.HasTranslations();
    const bool exact = !UsesFastInterpolation(t);
    int j = 0;
    for (int i = 0; i < other.count; ++i) {
        const int id = other.joints[i].id;
        while (j < count && joints[j].id < id) ++j;
        if (j >= count) return;
        if (joints[j].id != id) continue;
        jrx::SQuat& rotation = joints[j].rotation;
        InterpolateRotation(rotation, rotation, other.joints[i].rotation, t);
        if (exact) rotation.Normalize();
        if (moveTranslations) translations[j] = Toward(translations[j], other.translations[i], t);
    }
}

void CFrame::MoveRootToward(const CFrame& other, float t)
{
    if (!HasRoot()) return;
    rootPosition = Toward(rootPosition, other.rootPosition, t);
    heading = Toward(heading, other.heading, t);
}

namespace {

// Ids beyond the mask's bones are left alone: the mask says nothing of them.
bool IsMaskedOut(const CSkeletonMask& mask, int id) { return id < mask.GetWeightCount() && mask.GetWeight(id) == 0.0f; }

}  // namespace

void CFrame::ApplyMask(const CSkeletonMask& mask)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (!IsMaskedOut(mask, joints[i].id)) ++kept;
    if (kept == count && count > 0) return;
    if (kept == 0) return Release();
    auto keptJoints = std::make_unique<SJoint[]>(kept);
    std::unique_ptr<jrx::SVec3[]> keptTranslations;
    if (translations) keptTranslations = std::make_unique<jrx::SVec3[]>(kept);
    for (int i = 0, k = 0; i < count; ++i) {
        if (IsMaskedOut(mask, joints[i].id)) continue;
        keptJoints[k] = joints[i];
        if (translations) keptTranslations[k] = translations[i];
        ++k;
    }
    joints = std::move(keptJoints);
    translations = std::move(keptTranslations);
    capacity = count = kept;
}

void CFrame::ApplyToSkeleton(CSkeleton& target) const
{
    const int boneCount = target.GetBoneCount();
    for (int i = 0; i < count; ++i) {
        const int id = joints[i].id;
        if (id < 0 || id >= boneCount) continue;
        CBone& bone = *target.GetBone(id);
        bone.rotation = joints[i].rotation;
        if (translations) bone.pivot = translations[i];
    }
    target.rootPosition = rootPosition;
    target.rootHeading = heading;
}

void CFrame::ReadFromSkeleton(CSkeleton& source, bool withTranslations)
{
    skeleton = &source;
    Resize(source.GetBoneCount(), withTranslations);
    for (int i = 0; i < count; ++i) {
        const CBone& bone = *source.GetBone(i);
        joints[i].rotation = bone.rotation;
        joints[i].id = i;
        if (translations) translations[i] = bone.pivot;
    }
    rootPosition = source.rootPosition;
    heading = source.rootHeading;
}

void CFrame::RotateJoints(const jrx::SQuat& q)
{
    for (int i = 0; i < count; ++i) joints[i].rotation *= q;
}

int CFrame::Write(jrx::CSaveStream& stream) const
{
    gFrameKeywords.Install(stream);
    stream.WriteKeywordLine(kFrame);
    stream.IndentIn();
    stream.WriteKeywordFloat3Line(kTranslation, rootPosition.x, rootPosition.y, rootPosition.z);
    stream.WriteKeywordBoolLine(kUseTranslations, HasTranslations());
    stream.WriteKeywordIntLine(kJoints, count);
    stream.IndentIn();
    for (int i = 0; i < count; ++i) {
        const jrx::SQuat& r = joints[i].rotation;
        stream.WriteInt(joints[i].id);
        stream.WriteFloat4(r.w, r.x, r.y, r.z);
        if (translations) stream.WriteFloat3(translations[i].x, translations[i].y, translations[i].z);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfJoints);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfFrame);
    return 0;
}

namespace {

// One joint line: id, w, x, y, z and with translations x, y, z. False at the
// end of input or for an id that is negative or not above `previousId`.
bool ReadJointLine(jrx::CLoadStream& stream, CFrame::SJoint& joint, jrx::SVec3* translation, int previousId)
{
    bool failed = false;
    joint.id = stream.ReadInt(&failed);
    if (failed || joint.id < 0 || joint.id <= previousId) return false;
    float values[4];
    if (stream.ReadFloats(values, 4) != 4) return false;
    joint.rotation.Set(values[1], values[2], values[3], values[0]);
    if (translation == nullptr) return true;
    if (stream.ReadFloats(values, 3) != 3) return false;
    translation->Set(values[0], values[1], values[2]);
    return true;
}

}  // namespace

int CFrame::Read(jrx::CLoadStream& stream)
{
    Release();
    heading = 0.0f;
    gFrameKeywords.Install(stream);
    if (stream.ReadKeyword() != kFrame) return -1;
    bool useTranslations = false;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kEndOfFrame: return 0;
        case kTranslation: {
            float values[3];
            if (stream.ReadFloats(values, 3) != 3) return -1;
            rootPosition.Set(values[0], values[1], values[2]);
            break;
        }
        case kUseTranslations: useTranslations = stream.ReadBool(); break;
        case kJoints:
            if (ReadJoints(stream, useTranslations) != 0) return -1;
            break;
        default: return -1;
        }
    }
}

int CFrame::ReadJoints(jrx::CLoadStream& stream, bool useTranslations)
{
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    const int valuesPerJoint = useTranslations ? 8 : 5;
    if (failed || n < 0 || !FitsInput(stream, n, valuesPerJoint)) return -1;
    Resize(n, useTranslations);
    for (int i = 0; i < n; ++i) {
        jrx::SVec3* translation = useTranslations ? &translations[i] : nullptr;
        if (!ReadJointLine(stream, joints[i], translation, i > 0 ? joints[i - 1].id : -1)) return -1;
    }
    return stream.ReadKeyword() == kEndOfJoints ? 0 : -1;
}

void CFrame::AddMemoryStats(CMemoryStats& stats) const
{
    size_t perJoint = sizeof(SJoint);
    if (translations) perJoint += sizeof(jrx::SVec3);
    stats.Add(static_cast<int32_t>(sizeof(CFrame) + perJoint * static_cast<size_t>(count)), "ZYMO::CFrame");
}

}  // namespace ZYMO
