// Sampling a skeleton export that carries per-bone matrix tracks into the
// frames of an animation.
#include <algorithm>

#include "anim/io/InputLimits.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/io/MatrixInput.h"
#include "anim/types/StdAnimType.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "anim/sources/MatrixTracks.h"

namespace ZYMO {

namespace {

// The values run from 1 in the order of kTrackExportNames, so a new keyword needs the same place
// in both lists and a larger table size.
enum ETrackExportKeyword {
    kTrackSkeleton = 1,
    kTrackEndOfSkeleton,
    kTrackExportVersion,
    kTrackSourceFile,
    kTrackBone,
    kTrackEndOfBone,
    kTrackParent,
    kTrackPivot,
    kTrackAnimation,
    kTrackEndOfAnimation,
    kTrackNorm
};
const char* const kTrackExportNames[] = {
    "SKELETON", "END_OF_SKELETON", "EXPORT_VERSION", "SOURCE_FILE",      "BONE", "END_OF_BONE",
    "PARENT",   "PIVOT",           "ANIMATION",      "END_OF_ANIMATION", "NORM"};
jrx::SKeywordTable<11> gTrackExportKeywords(kTrackExportNames);

// Frames of a sampled export are 40 ms apart.
constexpr uint32_t kFrameSpacing = 40;

// What the reader has gathered so far. A static bone keeps a single matrix
// that holds for every frame, which is what copying it to every frame
// would give without the copies.
struct STrackReader {
    // Both references are only borrowed, so the stream and the skeleton must outlive the reader.
    jrx::CLoadStream& stream;
    const CSkeleton& skeleton;
    SMatrixTracks tracks;
    // True once a bone's ANIMATION block has been stored; it keeps END_OF_BONE from replacing that
    // track with a single pivot.
    std::vector<bool> animated;
    // Not reset between bones: a static bone without a PIVOT of its own gets the last one read for
    // a known bone, or the identity if there was none.
    jrx::SMat4_4 lastPivot;
    int frameCount = 0;
    int bonesRead = 0;
    // Stays true until a known bone's track is stored. While it is true, frameCount is provisional
    // and may still be replaced.
    bool noTrackYet = true;

    STrackReader(jrx::CLoadStream& s, const CSkeleton& k) : stream(s), skeleton(k)
    {
        tracks.bones.resize(static_cast<size_t>(k.GetBoneCount()));
        animated.assign(tracks.bones.size(), false);
        lastPivot.SetIdentity();
    }

    int ReadBone();
    int ReadKnownBone(int index);
    int SkipBone();
    int ReadTrack(int index);
    int SkipTrack();
    void StoreStaticTrack(int index);
};

// "ANIMATION" n, then n matrices and "END_OF_ANIMATION".
int STrackReader::ReadTrack(int index)
{
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    // The count is checked before the loop lets the vector grow by it.
    if (failed || n < 0 || !FitsInput(stream, n, 16)) return -1;
    // Frame counts must agree once an animated bone was read; before that
    // the static bones' single matrices simply hold for the new count.
    if (n != frameCount && frameCount != 0 && !noTrackYet) return -1;
    std::vector<jrx::SMat4_4> track;
    for (int f = 0; f < n; ++f) {
        track.emplace_back();
        if (!ReadAbsoluteMatrix(stream, track.back())) return -1;
    }
    if (stream.ReadKeyword() != kTrackEndOfAnimation) return -1;
    // The reader changes only after the closing keyword has matched, so a broken block leaves no
    // partial track behind.
    frameCount = n;
    tracks.bones[static_cast<size_t>(index)] = std::move(track);
    animated[static_cast<size_t>(index)] = true;
    noTrackYet = false;
    return 0;
}

// Steps over the block of a bone the skeleton lacks, in the layout ReadTrack expects. The matrices
// are thrown away and the count is not compared with frameCount.
int STrackReader::SkipTrack()
{
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    if (failed || n < 0 || !FitsInput(stream, n, 16)) return -1;
    jrx::SMat4_4 dropped;
    for (int f = 0; f < n; ++f)
        if (!stream.ReadMatrix(dropped.m)) return -1;
    // While noTrackYet is true this count is only provisional: the next known bone replaces it
    // with its own track length, or with 1 if it is static.
    if (frameCount == 0) frameCount = n;
    return stream.ReadKeyword() == kTrackEndOfAnimation ? 0 : -1;
}

void STrackReader::StoreStaticTrack(int index)
{
    // Called at each END_OF_BONE of a known bone, so bones that already have a track must be left
    // alone.
    if (animated[static_cast<size_t>(index)]) return;
    tracks.bones[static_cast<size_t>(index)].assign(1, lastPivot);
    // Once a track has set the count, say to 30, a static bone does not lower it:
    // SMatrixTracks::At clamps frames 0 to 29 to its single matrix.
    if (frameCount == 0 || noTrackYet) frameCount = 1;
}

// Takes the bone's blocks in any order until END_OF_BONE. Each case must consume its keyword's
// operands completely, or the next ReadKeyword would start in the middle of them.
int STrackReader::ReadKnownBone(int index)
{
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kTrackPivot:
            if (!ReadAbsoluteMatrix(stream, lastPivot)) return -1;
            break;
        // The string is read first in the test, which also moves the stream past the name. A
        // PARENT line for a bone that is a root in the skeleton fails the read.
        case kTrackParent:
            // Only whether the bone has a parent matters, not its name.
            if (!stream.ReadString() || !skeleton.GetBone(index)->GetParent()) return -1;
            break;
        case kTrackAnimation:
            if (ReadTrack(index) != 0) return -1;
            break;
        case kTrackEndOfBone:
            // The string after END_OF_BONE is consumed but not compared with the bone's name.
            if (!stream.ReadString()) return -1;
            StoreStaticTrack(index);
            ++bonesRead;
            return 0;
        default: return -1;
        }
    }
}

// Follows the same grammar as ReadKnownBone but leaves lastPivot and bonesRead untouched, so
// unknown bones cannot affect static ones or count as read.
int STrackReader::SkipBone()
{
    jrx::SMat4_4 dropped;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kTrackPivot:
            if (!stream.ReadMatrix(dropped.m)) return -1;
            break;
        case kTrackParent:
            if (!stream.ReadString()) return -1;
            break;
        case kTrackAnimation:
            if (SkipTrack() != 0) return -1;
            break;
        case kTrackEndOfBone: return stream.ReadString() ? 0 : -1;
        default: return -1;
        }
    }
}

int STrackReader::ReadBone()
{
    const char* text = stream.ReadString();
    if (!text) return -1;
    // A name the skeleton lacks is no error. If a bone is listed twice, a later ANIMATION replaces
    // the earlier track, while a later static block leaves an animated bone unchanged.
    const int index = skeleton.FindBone(tvk::CString(text));
    return index >= 0 ? ReadKnownBone(index) : SkipBone();
}

}  // namespace

int CAnimation::ReadSkeletonExport(jrx::CLoadStream& stream, const CStdAnimType* node)
{
    // The old frames go before anything is read, so a failed read does not bring them back.
    FreeFrames();
    if (!skeleton) return -1;
    gTrackExportKeywords.Install(stream);
    STrackReader reader(stream, *skeleton);
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kTrackSkeleton:
        case kTrackSourceFile:
            if (!stream.ReadString()) return -1;
            break;
        case kTrackExportVersion: stream.ReadFloat(); break;
        case kTrackNorm: stream.ReadInt(); break;
        case kTrackBone:
            if (reader.ReadBone() != 0) return -1;
            break;
        case kTrackEndOfSkeleton: {
            // At least one bone must have matched the skeleton, and SampleTracks needs a count of
            // 1 or more because it works with count - 1.
            if (reader.frameCount == 0 || reader.bonesRead == 0) return -1;
            // Stays the identity without a normalizing node. It is computed here because the node
            // is given the complete tracks, not one frame at a time.
            jrx::SMat4_4 normalization;
            normalization.SetIdentity();
            if (node && node->Normalizes())
                node->ComputeNormalization(stream.GetFileName(), *skeleton, reader.frameCount, reader.tracks,
                                           normalization);
            return SampleTracks(reader.tracks, reader.frameCount, normalization);
        }
        default: return -1;
        }
    }
}

int CAnimation::SampleTracks(const SMatrixTracks& tracks, int count, const jrx::SMat4_4& normalization)
{
    // Each frame is posed on this local copy, which is overwritten from frame to frame.
    CSkeleton pose(*skeleton);
    // The length spans the gaps between frames: 30 frames give 40 * 29 = 1160 ms, a single frame
    // gives 0.
    length = kFrameSpacing * static_cast<uint32_t>(count - 1);
    Allocate(static_cast<size_t>(count));
    frameCount = static_cast<uint32_t>(count);
    const int boneCount = std::min(pose.GetBoneCount(), static_cast<int>(tracks.bones.size()));
    for (int f = 0; f < count; ++f) {
        for (int k = 0; k < boneCount; ++k) {
            jrx::SMat4_4& world = pose.GetBone(k)->worldMatrix;
            if (tracks.HasTrack(k))
                tracks.At(k, f).Multiply(normalization, world);
            else
                world.SetIdentity();
        }
        // Runs after the loop has set the world matrices of all bones, because a local transform
        // depends on the parent's matrix as well as the bone's own.
        pose.ComputeLocalFromAbsolute();
        pose.UpdatePose(false, true);
        CFrame& frame = *frames[static_cast<size_t>(f)];
        frame.ReadFromSkeleton(pose, useTranslations);
        // The root's place is carried by rootPosition, and the first translation is zeroed below
        // so that it is not held twice.
        frame.rootPosition = pose.GetRoot()->pivot;
        frame.heading = 0.0f;
        if (useTranslations && frame.GetCount() > 0) frame.Translation(0).Set(0.0f, 0.0f, 0.0f);
        frame.skeleton = skeleton;
        // Times are fractions of the length: 5 frames get 0, 0.25, 0.5, 0.75 and 1. A single frame
        // gets 0, which avoids dividing by zero.
        times[static_cast<size_t>(f)] = count < 2 ? 0.0f : static_cast<float>(f) / static_cast<float>(count - 1);
    }
    return 0;
}

}  // namespace ZYMO
