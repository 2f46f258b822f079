/*
 * Stores keyframes and their phases and evaluates them at any phase. `frames` and `times` run in
 * parallel and may hold spare entries; frameCount tells how many are in use. Playback finds the
 * two frames around the phase and blends them into the caller's frame or the animation's own
 * current frame. When a record is read, FRAME_TIMES sets the count and FRAMES then fills exactly
 * that many, so their order matters.
 */
#include "anim/sources/Animation.h"

#include <cmath>

#include "anim/io/InputLimits.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "jrxkit/core/memory/MemoryStats.h"

namespace ZYMO {

namespace {

enum EAnimationKeyword {
    kAnimationRecord = 1,
    kEndOfAnimation,
    kAnimationName,
    kLength,
    kFrameTimes,
    kFrames,
    kEndOfFrames,
    kAnimationSkeleton
};
const char* const kAnimationNames[] = {"ANIMATION",   "END_OF_ANIMATION", "NAME",          "LENGTH",
                                       "FRAME_TIMES", "FRAMES",           "END_OF_FRAMES", "SKELETON"};
jrx::SKeywordTable<8> gAnimationKeywords(kAnimationNames);

// ReadBody's answer for a SKELETON name that does not match: the record
// fails, but the frames read so far stay.
constexpr int kSkeletonMismatch = -2;

// The largest length the 32-bit millisecond count holds.
constexpr double kMaxLength = 4294967295.0;

}  // namespace

CAnimation::CAnimation(CSkeleton* target) { SetSkeleton(target); }

CAnimation::~CAnimation() = default;

void CAnimation::SetSkeleton(CSkeleton* target)
{
    skeleton = target;
    // The previous current frame is destroyed here, so a pointer to it kept elsewhere dangles
    // after a change of skeleton. currentFrame has to be renewed together with ownFrame.
    ownFrame = std::make_unique<CFrame>(target);
    currentFrame = ownFrame.get();
}

void CAnimation::FindFrames(float phase, int& first, int& second, float& fraction) const
{
    first = second = 0;
    fraction = frameCount == 1 ? 1.0f : 0.0f;
    if (frameCount < 2) return;
    // The comparisons are arranged so that a NaN phase fails the first one and becomes 0.
    const float t = phase > 0.0f ? (phase < 1.0f ? phase : 1.0f) : 0.0f;
    int a = 0;
    int b = static_cast<int>(frameCount) - 1;
    // Binary search that relies on ascending times. For times 0, 0.25, 0.5, 1 and t = 0.3, m = 1
    // moves a to 1, then m = 2 moves b to 2, and the loop ends with neighbours 1 and 2. The
    // fraction is then (0.3 - 0.25) / 0.25 = 0.2. The end entries themselves are not compared with
    // t.
    while (b - a > 1) {
        const int m = (a + b) / 2;
        if (times[static_cast<size_t>(m)] > t)
            b = m;
        else
            a = m;
    }
    first = a;
    second = b;
    const float span = times[static_cast<size_t>(b)] - times[static_cast<size_t>(a)];
    // Equal neighbouring times would give 0 / 0.
    fraction = span != 0.0f ? (t - times[static_cast<size_t>(a)]) / span : 0.0f;
}

void CAnimation::SetPhase(float phase, CFrame* target)
{
    CFrame* out = target ? target : currentFrame;
    if (!out || frameCount == 0) return;
    // A single frame has no neighbour to blend with, so it is copied whatever the phase.
    if (frameCount == 1) {
        out->CopyFrom(*frames[0]);
    } else {
        int a, b;
        float fraction;
        FindFrames(phase, a, b, fraction);
        out->Interpolate(*frames[static_cast<size_t>(a)], *frames[static_cast<size_t>(b)], fraction);
    }
    // The result belongs to this animation's skeleton, whichever one the target frame was tied to
    // before.
    out->skeleton = skeleton;
}

void CAnimation::GetRootPosition(float phase, jrx::SVec3& out)
{
    if (frameCount == 0) return;
    int a, b;
    float fraction;
    FindFrames(phase, a, b, fraction);
    const jrx::SVec3& from = frames[static_cast<size_t>(a)]->rootPosition;
    const jrx::SVec3& to = frames[static_cast<size_t>(b)]->rootPosition;
    out = frameCount == 1 ? from : from + (to - from) * fraction;
}

float CAnimation::GetFrameDuration(int index) const
{
    const float whole = static_cast<float>(length);
    if (index < 0 || index >= static_cast<int>(frameCount)) return whole;
    const size_t i = static_cast<size_t>(index);
    // The last frame lasts until phase 1. Times 0, 0.25 and 0.75 with a length of 2000 give 500,
    // 1000 and 500 ms.
    const float next = i + 1 < frameCount ? times[i + 1] : 1.0f;
    return (next - times[i]) * whole;
}

CFrame* CAnimation::GetFrame(int index) const
{
    if (index < 0 || index >= static_cast<int>(frameCount)) return nullptr;
    return frames[static_cast<size_t>(index)].get();
}

void CAnimation::SetFrame(int index)
{
    const CFrame* frame = GetFrame(index);
    if (frame && currentFrame) currentFrame->CopyFrom(*frame);
}

void CAnimation::RotateAllFrames(float angle)
{
    jrx::SQuat q;
    q.FromAxisAngle({0.0f, 0.0f, 1.0f}, angle);
    // Loops over frames stop at frameCount, so reserved but unfilled entries stay untouched.
    for (uint32_t i = 0; i < frameCount; ++i) frames[i]->RotateJoints(q);
}

void CAnimation::OffsetAllRoots(const jrx::SVec3& v)
{
    for (uint32_t i = 0; i < frameCount; ++i) frames[i]->OffsetRoot(v);
}

void CAnimation::ApplyMask(const CSkeletonMask& mask)
{
    for (uint32_t i = 0; i < frameCount; ++i) frames[i]->ApplyMask(mask);
}

void CAnimation::FreeFrames()
{
    // Destroys the frames, so pointers from GetFrame become invalid. The length is left alone;
    // Reserve and a failed Read reset it themselves.
    frames.clear();
    times.clear();
    frameCount = 0;
}

void CAnimation::Allocate(size_t n)
{
    while (frames.size() < n) frames.push_back(std::make_unique<CFrame>(skeleton));
    // Frames are only ever added above, while resize could also cut the times. Passing an `n`
    // below the current capacity would therefore leave the two arrays with different sizes.
    times.resize(n, 0.0f);
}

void CAnimation::Reserve(int n)
{
    FreeFrames();
    length = 0;
    Allocate(static_cast<size_t>(n > 0 ? n : 0));
}

void CAnimation::AddFrame(const CFrame& frame, float time)
{
    // Reserved entries are filled first. After Reserve(2) two calls use the existing entries and
    // the third grows the arrays to 3. Growth moves only the owning pointers, so earlier GetFrame
    // results stay valid. Times must be added in ascending order, because FindFrames depends on it
    // and nothing here sorts them.
    if (frameCount == frames.size()) Allocate(frames.size() + 1);
    times[frameCount] = time;
    frames[frameCount]->CopyFrom(frame);
    frames[frameCount]->skeleton = skeleton;
    ++frameCount;
}

CMemoryStats& CAnimation::AddMemoryStats(CMemoryStats& stats)
{
    // Counts the frames in use, not the capacity: 10 frames give 64 + 40 = 104.
    stats.Add(static_cast<int32_t>(64 + 4 * frameCount), "ZYMO::CAnimation");
    for (uint32_t i = 0; i < frameCount; ++i) {
        CMemoryStats frameStats;
        frames[i]->AddMemoryStats(frameStats);
        stats.Merge(frameStats);
    }
    return stats;
}

int CAnimation::Read(jrx::CLoadStream& stream)
{
    gAnimationKeywords.Install(stream);
    if (stream.ReadKeyword() != kAnimationRecord) return -1;
    const int result = ReadBody(stream);
    // A skeleton mismatch also returns -1, but skips the cleanup below. After any other failure
    // the frames are gone, while a NAME already read stays.
    if (result == 0 || result == kSkeletonMismatch) return result == 0 ? 0 : -1;
    FreeFrames();
    length = 0;
    return -1;
}

int CAnimation::ReadBody(jrx::CLoadStream& stream)
{
    for (;;) {
        // Installed anew on every pass because the frames read from the same stream in between;
        // the loop must not depend on the table they leave behind.
        gAnimationKeywords.Install(stream);
        switch (stream.ReadKeyword()) {
        case kEndOfAnimation: return 0;
        case kAnimationName: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            name.Assign(text);
            break;
        }
        case kLength: {
            bool failed = false;
            const double value = stream.ReadFloat(&failed);
            // The range is checked before the cast, since converting NaN or an out-of-range value
            // to uint32_t is undefined. Fractions are cut off: 1500.7 becomes 1500.
            if (failed || !std::isfinite(value) || value < 0.0 || value > kMaxLength) return -1;
            length = static_cast<uint32_t>(value);
            break;
        }
        case kFrameTimes:
            if (ReadFrameTimes(stream) != 0) return -1;
            break;
        case kFrames:
            if (ReadFrames(stream) != 0) return -1;
            break;
        case kAnimationSkeleton: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            // Animations read before their skeleton is set cannot compare.
            if (skeleton && !skeleton->name.Equals(text)) return kSkeletonMismatch;
            break;
        }
        default: return -1;
        }
    }
}

int CAnimation::ReadFrameTimes(jrx::CLoadStream& stream)
{
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    if (failed || n < 0 || !FitsInput(stream, n, 1)) return -1;
    // Values are collected locally, so the existing frames are not replaced until the whole list
    // has been read.
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(stream.ReadFloat(&failed));
        if (failed) return -1;
    }
    FreeFrames();
    Allocate(values.size());
    // Allocate has just created one frame per value, so the moved-in list keeps both arrays at
    // equal size. A second FRAME_TIMES in a record discards the frames read before it.
    times = std::move(values);
    frameCount = static_cast<uint32_t>(n);
    return 0;
}

int CAnimation::ReadFrames(jrx::CLoadStream& stream)
{
    // If FRAMES comes before any FRAME_TIMES in a fresh animation, the count is 0 and
    // END_OF_FRAMES must follow directly, or the read fails.
    for (uint32_t i = 0; i < frameCount; ++i) {
        frames[i]->skeleton = skeleton;
        if (frames[i]->Read(stream) != 0) return -1;
    }
    gAnimationKeywords.Install(stream);
    return stream.ReadKeyword() == kEndOfFrames ? 0 : -1;
}

int CAnimation::Write(jrx::CSaveStream& stream)
{
    gAnimationKeywords.Install(stream);
    stream.WriteKeywordLine(kAnimationRecord);
    stream.IndentIn();
    stream.WriteKeywordStringLine(kAnimationName, name);
    // Written ahead of the times and frames, so reading this record for another skeleton stops
    // before any existing frame is replaced.
    if (skeleton) stream.WriteKeywordStringLine(kAnimationSkeleton, skeleton->name);
    stream.WriteKeywordFloatLine(kLength, static_cast<float>(length));
    stream.WriteKeywordInt(kFrameTimes, static_cast<int>(frameCount));
    stream.WriteFloats(times.data(), static_cast<int>(frameCount));
    stream.EndLine();
    stream.WriteKeywordLine(kFrames);
    stream.IndentIn();
    for (uint32_t i = 0; i < frameCount; ++i) frames[i]->Write(stream);
    stream.IndentOut();
    // The frames wrote to the same stream, so this table is installed again before its own closing
    // keywords.
    gAnimationKeywords.Install(stream);
    stream.WriteKeywordLine(kEndOfFrames);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfAnimation);
    return 0;
}

int CAnimation::LoadFromSkeletonExport(const tvk::CString& path, const CStdAnimType* node)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    if (!stream) return -1;
    // Set only once the file has opened, so a missing file leaves the old name in place.
    fileName = path;
    return ReadSkeletonExport(*stream, node);
}

}  // namespace ZYMO
