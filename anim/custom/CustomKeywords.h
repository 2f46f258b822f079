/*
 * Ties each record keyword's id to its text by position alone and builds the lookup table that
 * readers and writers install on a stream. Code works with the ids, while the streams carry the
 * words.
 */
#pragma once
// The keywords of the CUSTOM_ANIMATION and ADV_CUSTOM_ANIMATION records, one
// table for both forms (ids from 1 in list order).
#include "jrxkit/core/streams/KeywordTable.h"

namespace custom_keywords {

// Only the first value is written out, so inserting an id shifts all that follow. The text of an
// id sits at id - 1 in kNames: kAnimationRecord is 11 and belongs to kNames[10], "ANIMATION".
enum EKeyword {
    kCustomAnimation = 1,
    kEndOfCustomAnimation,
    kAdvCustomAnimation,
    kEndOfAdvCustomAnimation,
    kMaxSubAnims,
    kSubAnims,
    kEndOfSubAnims,
    kSubAnim,
    kEndOfSubAnim,
    kAnimName,
    kAnimationRecord,
    kFrameSetRecord,
    kInterpType,
    kWeightType,
    kInverted,
    kRelStart,
    kRelLength,
    kRelStartInParent,
    kRelEndInParent,
    kSpeed,
    kWeight,
    kRotation,
    kRotStart,
    kRotEnd,
    kDiffs,
    kDiff,
    kEndOfDiffs
};

// Existing records contain these words, so changing one makes them unreadable, while reordering is
// harmless if the enum follows.
inline const char* const kNames[] = {"CUSTOM_ANIMATION",
                                     "END_OF_CUSTOM_ANIMATION",
                                     "ADV_CUSTOM_ANIMATION",
                                     "END_OF_ADV_CUSTOM_ANIMATION",
                                     "MAX_SUBANIMS",
                                     "SUBANIMS",
                                     "END_OF_SUBANIMS",
                                     "SUBANIM",
                                     "END_OF_SUBANIM",
                                     "ANIM_NAME",
                                     "ANIMATION",
                                     "FRAME_SET",
                                     "INTERP_TYPE",
                                     "WEIGHT_TYPE",
                                     "INVERTED",
                                     "REL_START",
                                     "REL_LENGTH",
                                     "REL_START_IN_PARENT",
                                     "REL_END_IN_PARENT",
                                     "SPEED",
                                     "WEIGHT",
                                     "ROTATION",
                                     "ROT_START",
                                     "ROT_END",
                                     "DIFFS",
                                     "DIFF",
                                     "END_OF_DIFFS"};

// One object shared by all including sources; its size has to match the number of names.
inline jrx::SKeywordTable<27> gKeywords(kNames);

}  // namespace custom_keywords
