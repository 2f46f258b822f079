#pragma once
// The keywords of the animation type tree's records and pack entries, one
// table for all of them: a reader installs it before each read and again
// after a nested reader (animations install their own).
#include "jrxkit/core/streams/KeywordTable.h"

namespace anim_tree {

enum EKeyword {
    kStdAnimType = 1,
    kEndOfStdAnimType,
    kAnimType,
    kEndOfAnimType,
    kHumanoidAnimType,
    kEndOfHumanoidAnimType,
    kStdAnimInfo,
    kEndOfStdAnimInfo,
    kAnimInfo,
    kEndOfAnimInfo,
    kHumanoidAnimInfo,
    kEndOfHumanoidAnimInfo,
    kAnims,
    kEndOfAnims,
    kName,
    kFlag,
    kFrameSet,
    kCopyFrameSet,
    kDataFileName,
    kMeasurable,
    kMask,
    kNormalize,
    kUseTranslations,
    kDiffBy,
    kParam,
    kFrame,
    kFile,
    kFileStub,
    kFrameSetFile,
    kKeywordCount = kFrameSetFile
};

extern jrx::SKeywordTable<kKeywordCount> gKeywords;

}  // namespace anim_tree
