/*
 * Presents a single frame of a keyframe animation as a source, and reads and writes the record
 * that names it. The animation usually belongs to the pool of a skeleton type, so the two
 * references are tied: the animation must be let go while its type is still set, because the pool
 * is reached through the type. The destructor and Read both keep that order. In a record the
 * skeleton type has to come before the animation, since both ways of reading an animation fail
 * without a type.
 */
#include "anim/types/FrameSetSource.h"

#include <memory>

#include "anim/sources/AnimPool.h"
#include "anim/sources/Animation.h"
#include "anim/system/AnimSystem.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

enum EFrameSetKeyword {
    kStartOfFrameSet = 1,
    kEndOfFrameSet,
    kFrameIdx,
    kSourceSkelType,
    kSourceAnimation,
    kInlineAnimation
};
// Listed in the order of EFrameSetKeyword, whose ids start at 1: FRAME_IDX is the third name and
// has id 3. A new keyword needs the same place in both.
const char* const kFrameSetNames[] = {"FRAME_SET",        "END_OF_FRAME_SET", "FRAME_IDX",
                                      "SOURCE_SKEL_TYPE", "SOURCE_ANIMATION", "ANIMATION"};
jrx::SKeywordTable<6> gFrameSetKeywords(kFrameSetNames);

}  // namespace

CFrameSetSource::CFrameSetSource(CAnimSource* source, CSkeletonType* type) : animation(source)
{
    SetSkeletonType(type);
    // Takes the pool reference that ReleaseAnimation later gives back; a source the pool does not
    // hold gets none and is deleted instead.
    if (type && source && source->IsKindOf(kNamed))
        type->GetPool()->AddRefIfPresent(static_cast<CNamedAnimSource*>(source));
}

CFrameSetSource::~CFrameSetSource()
{
    ReleaseAnimation();
    SetSkeletonType(nullptr);
}

// Gives back the old reference, if one was taken, before taking the new one. A caller passing the
// type already held must have its own reference, or the release could drop the last one.
void CFrameSetSource::SetSkeletonType(CSkeletonType* type)
{
    if (holdsTypeReference) {
        CSkeletonType* held = skeletonType;
        if (CSkeletonTypeRegistry* registry = AnimRegistry()) registry->Release(&held);
    }
    skeletonType = type;
    // Stays false for a type the registry does not accept, so no release is made later for a
    // reference never taken.
    holdsTypeReference = type && AnimRegistry() && AnimRegistry()->AddRef(type);
}

// Must run before skeletonType changes: with the wrong pool, or none, a pooled animation would
// fall into the delete branch.
void CFrameSetSource::ReleaseAnimation()
{
    if (!animation) return;
    auto* named = animation->IsKindOf(kNamed) ? static_cast<CNamedAnimSource*>(animation) : nullptr;
    CAnimPool* pool = skeletonType ? skeletonType->GetPool() : nullptr;
    if (named && pool && pool->Contains(named))
        pool->Release(&named);
    else
        delete animation;
    animation = nullptr;
}

// Null unless the source is a keyframe animation; the callers then leave their outputs alone or
// use a duration of 0.
ZYMO::CAnimation* CFrameSetSource::Keyframes() const
{
    return animation && animation->IsKindOf(kAnimation) ? static_cast<ZYMO::CAnimation*>(animation) : nullptr;
}

void CFrameSetSource::SetPhase(float, ZYMO::CFrame* target)
{
    ZYMO::CAnimation* keyframes = Keyframes();
    ZYMO::CFrame* frame = keyframes ? keyframes->GetFrame(frameIndex) : nullptr;
    if (!frame) return;
    if (target) target->CopyFrom(*frame);
    currentFrame = frame;
}

void CFrameSetSource::GetRootPosition(float, jrx::SVec3& out)
{
    ZYMO::CAnimation* keyframes = Keyframes();
    if (const ZYMO::CFrame* frame = keyframes ? keyframes->GetFrame(frameIndex) : nullptr) out = frame->rootPosition;
}

void CFrameSetSource::SetFrameIndex(int index)
{
    frameIndex = index;
    ZYMO::CAnimation* keyframes = Keyframes();
    const float duration = keyframes ? keyframes->GetFrameDuration(index) : 0.0f;
    // The range test comes before the cast because converting an out-of-range float to an integer
    // is undefined. 33.4 becomes 33; zero, negative, NaN or too large values become 0.
    length = duration > 0.0f && duration < 4294967295.0f ? static_cast<uint32_t>(duration) : 0u;
}

int CFrameSetSource::Write(jrx::CSaveStream& stream)
{
    gFrameSetKeywords.Install(stream);
    stream.WriteKeywordLine(kStartOfFrameSet);
    stream.IndentIn();
    stream.WriteKeywordIntLine(kFrameIdx, frameIndex);
    stream.WriteKeywordStringLine(kSourceSkelType, skeletonType ? skeletonType->GetRegistryKey() : tvk::CString());
    auto* named = animation && animation->IsKindOf(kNamed) ? static_cast<CNamedAnimSource*>(animation) : nullptr;
    // An animation with this name cannot be found again by name, so its whole record is written
    // inline. That record may install its own keywords, hence the second Install before the
    // closing line.
    if (named && named->name.Equals("#DONT_PERSIST")) {
        named->Write(stream);
        gFrameSetKeywords.Install(stream);
    } else {
        stream.WriteKeywordStringLine(kSourceAnimation, named ? named->name : tvk::CString());
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfFrameSet);
    return 0;
}

// Starts after the FRAME_SET keyword, which the caller has already consumed; meeting it here is an
// error. The table is installed on each pass because a nested record can replace it.
int CFrameSetSource::Read(jrx::CLoadStream& stream)
{
    for (;;) {
        gFrameSetKeywords.Install(stream);
        switch (stream.ReadKeyword()) {
        case kEndOfFrameSet: return 0;
        case kFrameIdx: {
            bool failed = false;
            frameIndex = stream.ReadInt(&failed);
            if (failed) return -1;
            break;
        }
        case kSourceSkelType: {
            const char* key = stream.ReadString();
            CSkeletonTypeRegistry* registry = AnimRegistry();
            CSkeletonType* type = key && registry ? registry->GetSkeletonType(key, true) : nullptr;
            if (!type) return -1;
            ReleaseAnimation();
            // The reference from the lookup is still held here, so the type survives even when it
            // is the one being replaced.
            SetSkeletonType(type);
            // GetSkeletonType took a reference of its own; one is enough.
            registry->Release(&type);
            break;
        }
        case kSourceAnimation:
            if (ReadSourceAnimation(stream) != 0) return -1;
            break;
        case kInlineAnimation:
            // The keyword is pushed back because the animation's own Read starts from it.
            stream.UnreadToken();
            if (ReadInlineAnimation(stream) != 0) return -1;
            break;
        default: return -1;
        }
    }
}

int CFrameSetSource::ReadSourceAnimation(jrx::CLoadStream& stream)
{
    const char* text = stream.ReadString();
    if (!text || !skeletonType) return -1;
    CAnimPool* pool = skeletonType->GetPool();
    CNamedAnimSource* found = pool->GetAnimation(tvk::CString(text), nullptr, true);
    if (!found) return -1;
    // Only keyframe animations have frames to pick from, so another kind is returned to the pool
    // and the read fails.
    if (!found->IsKindOf(kAnimation)) {
        pool->Release(&found);
        return -1;
    }
    // The new animation is obtained before the old one goes, so a failed lookup keeps the old one,
    // and naming the same animation again does not drop it in between.
    ReleaseAnimation();
    animation = found;
    return 0;
}

int CFrameSetSource::ReadInlineAnimation(jrx::CLoadStream& stream)
{
    if (!skeletonType) return -1;
    auto fresh = std::make_unique<ZYMO::CAnimation>(skeletonType->GetSkeleton());
    if (fresh->Read(stream) != 0) return -1;
    // Reached only after a complete read: on failure the unique_ptr frees the new animation and
    // the old one stays. Adding it to the pool lets ReleaseAnimation hand it back there.
    ReleaseAnimation();
    animation = fresh.release();
    skeletonType->GetPool()->Add(static_cast<CNamedAnimSource*>(animation));
    return 0;
}
