/*
 * Supplies the keyword table that skeleton type records share, and the humanoid variant of the
 * skeleton type. The variant finds its feet and hands by bone name once the base class has loaded
 * the skeleton, and tries its own animation type keyword before leaving the token to the base
 * class.
 */
#include "anim/types/HumanoidSkeletonType.h"

#include "anim/types/AnimType.h"
#include "anim/types/SkeletonTypeKeywords.h"
#include "anim/types/TreeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace skeleton_type {

namespace {
// Names are matched to the keyword constants by position, so the order here must follow those
// constants.
const char* const kSkeletonTypeNames[] = {"SKELETON_TYPE",
                                          "END_OF_SKELETON_TYPE",
                                          "HUMANOID_SKELETON_TYPE",
                                          "END_OF_HUMANOID_SKELETON_TYPE",
                                          "NAME",
                                          "FILENAME",
                                          "JRXFILENAME",
                                          "PHYSBODY_FILENAME",
                                          "ANIM_TYPES",
                                          "END_OF_ANIM_TYPES",
                                          "MASKS",
                                          "MASK",
                                          "END_OF_MASKS"};
}  // namespace

jrx::SKeywordTable<kKeywordCount> gKeywords(kSkeletonTypeNames);

}  // namespace skeleton_type

namespace {
// In the order of EEndBone, as GetEndBone indexes the result: entry 1 is the right toe.
const char* const kEndBoneNames[] = {"Bip01 L Toe0", "Bip01 R Toe0", "Bip01 R Finger0", "Bip01 L Hand"};
}

CSkeletonType* CreateHumanoidSkeletonType() { return new CHumanoidSkeletonType; }

int CHumanoidSkeletonType::Init(const tvk::CString& file, const tvk::CString* second)
{
    if (CSkeletonType::Init(file, second) != 0) return -1;
    // Needs the loaded skeleton, so it follows the base Init.
    for (int i = 0; i < kEndBoneCount; ++i) endBones[i] = GetSkeleton()->FindBone(tvk::CString(kEndBoneNames[i]));
    return 0;
}

CStdAnimType* CHumanoidSkeletonType::CreateAnimType(jrx::CLoadStream& stream)
{
    anim_tree::gKeywords.Install(stream);
    if (stream.ReadKeyword() == anim_tree::kHumanoidAnimType) return new CHumanoidAnimType(this, nullptr);
    // Pushed back so the base class can test the same token for the plain keyword.
    stream.UnreadToken();
    return CSkeletonType::CreateAnimType(stream);
}

int CHumanoidSkeletonType::EndKeyword() const { return skeleton_type::kEndOfHumanoidSkeletonType; }
int CHumanoidSkeletonType::HeadKeyword() const { return skeleton_type::kHumanoidSkeletonType; }
