// Reads arbitrary bytes as animation data: a skeleton in the export and the
// joint-tree form, an ANIMATION record, a skeleton export with matrix tracks
// and a skeleton mask. The first byte picks the load stream (bit 0: binary,
// else text) and whether exports are normalised (bit 1); the rest is the
// file. What reads successfully is then used: posed, copied, evaluated,
// masked and written back.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "anim/frames/Frame.h"
#include "anim/types/StdAnimType.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/sources/Animation.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "fuzz/streams/WithStream.h"

namespace {

using fuzz_input::WithStream;

// A small skeleton with the names the seeds use, for the readers that need
// one.
void BuildFixed(ZYMO::CSkeleton& skeleton)
{
    const char* const names[] = {"Bip01", "Bip01 Spine", "Bip01 Head", "Bip01 R Arm"};
    const int parents[] = {-1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        ZYMO::CBone* bone = parents[i] < 0 ? new ZYMO::CBone(&skeleton) : new ZYMO::CBone(skeleton.GetBone(parents[i]));
        bone->name.Assign(names[i]);
        bone->pivot.Set(0.0f, 0.0f, 10.0f);
    }
    skeleton.name.Assign("Human");
}

void UseSkeleton(ZYMO::CSkeleton& skeleton)
{
    skeleton.scale = 1.5f;
    skeleton.UpdatePose(true, true);
    for (int i = 0; i < skeleton.GetBoneCount(); ++i) skeleton.UpdateBone(i, i % 2 == 0);
    ZYMO::CSkeleton copy(skeleton);
    copy.UpdatePose(false, false);
    ZYMO::CFrame frame;
    frame.ReadFromSkeleton(copy, true);
    frame.ApplyToSkeleton(skeleton);
}

void UseAnimation(ZYMO::CAnimation& animation, const CSkeletonMask& mask)
{
    ZYMO::CFrame target;
    for (const float phase : {-0.5f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
        animation.SetPhase(phase, &target);
        jrx::SVec3 root;
        animation.GetRootPosition(phase, root);
    }
    animation.SetTime(123, nullptr);
    for (int i = -1; i <= animation.GetFrameCount(); ++i) {
        animation.SetFrame(i);
        animation.GetFrameDuration(i);
    }
    if (animation.skeleton) animation.PoseSkeleton(*animation.skeleton, 0.5f, true);
    CMemoryStats stats;
    animation.AddMemoryStats(stats);
    jrx::CMemSaveStream out(false);
    animation.Write(out);
    animation.ApplyMask(mask);
    animation.SetPhase(0.7f, nullptr);
    animation.RotateAllFrames(0.5f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool binary = data[0] & 1;
    CStdAnimType node(nullptr, nullptr);
    node.normalize = (data[0] & 2) != 0;
    node.useTranslations = (data[0] & 4) != 0;
    ++data;
    --size;

    ZYMO::CSkeleton fixed;
    BuildFixed(fixed);

    ZYMO::CSkeleton exported;
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return exported.ReadExport(s); }) == 0)
        UseSkeleton(exported);
    ZYMO::CSkeleton tree;
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return tree.ReadJointTree(s); }) == 0)
        UseSkeleton(tree);

    CSkeletonMask mask(&fixed);
    WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return mask.Read(s); });
    ZYMO::CFrame masked;
    masked.ReadFromSkeleton(fixed, false);
    masked.ApplyMask(mask);
    masked.FindJoint(1);

    ZYMO::CAnimation record(&fixed);
    record.useTranslations = node.useTranslations;
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return record.Read(s); }) == 0)
        UseAnimation(record, mask);

    ZYMO::CSkeleton* target = exported.GetBoneCount() > 0 ? &exported : &fixed;
    ZYMO::CAnimation sampled(target);
    sampled.useTranslations = node.useTranslations;
    if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return sampled.ReadSkeletonExport(s, &node); }) == 0)
        UseAnimation(sampled, mask);
    return 0;
}
