/*
 * Numbers the keywords of skeleton type files from 1 up, so the last enumerator is also the size
 * of the table, 13.
 */
#pragma once
// The keywords of skeleton type files.
#include "jrxkit/core/streams/KeywordTable.h"

namespace skeleton_type {

enum EKeyword {
    kSkeletonType = 1,
    kEndOfSkeletonType,
    kHumanoidSkeletonType,
    kEndOfHumanoidSkeletonType,
    kName,
    kFileName,
    kJrxFileName,
    kPhysBodyFileName,
    kAnimTypes,
    kEndOfAnimTypes,
    kMasks,
    kMask,
    kEndOfMasks,
    kKeywordCount = kEndOfMasks
};

extern jrx::SKeywordTable<kKeywordCount> gKeywords;

}  // namespace skeleton_type
