/*
 * Holds one float per bone index and converts it to and from a text record keyed by bone name. The
 * array is sized when the skeleton is set; reading and writing then go through that skeleton to
 * match names with indices, so a record also fits a skeleton that lists the same bones in another
 * order. The skeleton is borrowed and must still exist whenever the mask is read or written.
 */
#include "anim/skeleton/SkeletonMask.h"

#include <algorithm>
#include <memory>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/skeleton/Skeleton.h"

namespace {

enum EMaskKeyword { kSkeletonMask = 1, kEndOfSkeletonMask, kMaskJoint, kMaskName };
const char* const kMaskNames[] = {"SKELETON_MASK", "END_OF_SKELETON_MASK", "JOINT", "NAME"};
jrx::SKeywordTable<4> gMaskKeywords(kMaskNames);

}  // namespace

CSkeletonMask::CSkeletonMask(ZYMO::CSkeleton* owner) { SetSkeleton(owner); }

void CSkeletonMask::SetSkeleton(ZYMO::CSkeleton* owner)
{
    skeleton = owner;
    // The size is fixed here. A bone added to the skeleton later has no weight until SetSkeleton
    // runs again, and that call also resets the others to 0.
    weights.assign(owner ? static_cast<size_t>(owner->GetBoneCount()) : 0u, 0.0f);
}

void CSkeletonMask::SetAll(float value) { weights.assign(weights.size(), value); }

void CSkeletonMask::SetWeight(int index, float value)
{
    if (index >= 0 && index < GetWeightCount()) weights[static_cast<size_t>(index)] = value;
}

int CSkeletonMask::Read(jrx::CLoadStream& stream)
{
    // Clearing comes before the first keyword, so a read that fails at once has still lost the old
    // weights.
    SetAll(0.0f);
    gMaskKeywords.Install(stream);
    for (;;) {
        switch (stream.ReadKeyword()) {
        // The opening keyword only continues the loop, so a record whose opening keyword was
        // already consumed reads the same way.
        case kSkeletonMask: break;
        case kEndOfSkeletonMask: return 0;
        case kMaskName: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            name.Assign(text);
            break;
        }
        case kMaskJoint: {
            const char* text = stream.ReadString();
            if (!text) return -1;
            const tvk::CString boneName(text);
            bool failed = false;
            const float weight = stream.ReadFloat(&failed);
            if (failed) return -1;
            // An unknown name gives index -1, which SetWeight ignores. When a joint is listed
            // twice, the later line wins.
            if (skeleton) SetWeight(skeleton->FindBone(boneName), weight);
            break;
        }
        default: return -1;
        }
    }
}

int CSkeletonMask::Write(jrx::CSaveStream& stream) const
{
    gMaskKeywords.Install(stream);
    stream.WriteKeywordLine(kSkeletonMask);
    stream.IndentIn();
    stream.WriteKeywordStringLine(kMaskName, name);
    // The skeleton may have lost bones since the weights were sized.
    const int n = skeleton ? std::min(GetWeightCount(), skeleton->GetBoneCount()) : 0;
    for (int i = 0; i < n; ++i) {
        stream.WriteKeywordString(kMaskJoint, skeleton->GetBone(i)->name);
        stream.WriteFloat(weights[static_cast<size_t>(i)]);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfSkeletonMask);
    return 0;
}

int CSkeletonMask::LoadFromFile(const tvk::CString& path)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    return stream ? Read(*stream) : -1;
}
