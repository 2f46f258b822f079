/*
 * Supplies the text of every keyword in animation type trees and their packs, as one table shared
 * by the readers and writers. They install it in a stream, then compare what ReadKeyword returns
 * with the enumerators of EKeyword.
 */
#include "anim/types/TreeKeywords.h"

namespace anim_tree {

namespace {
// Must stay in the order of EKeyword, which starts at 1: "ANIMS" has index 12 here and kAnims is
// 13. A new keyword goes to the same place in both lists. A comma left out would join two
// neighbouring strings into one and shift all names after it.
const char* const kAnimTreeNames[] = {"STD_ANIM_TYPE",
                                      "END_OF_STD_ANIM_TYPE",
                                      "ANIM_TYPE",
                                      "END_OF_ANIM_TYPE",
                                      "HUMANOID_ANIM_TYPE",
                                      "END_OF_HUMANOID_ANIM_TYPE",
                                      "STD_ANIM_INFO",
                                      "END_OF_STD_ANIM_INFO",
                                      "ANIM_INFO",
                                      "END_OF_ANIM_INFO",
                                      "HUMANOID_ANIM_INFO",
                                      "END_OF_HUMANOID_ANIM_INFO",
                                      "ANIMS",
                                      "END_OF_ANIMS",
                                      "NAME",
                                      "FLAG",
                                      "FRAME_SET",
                                      "COPY_FRAME_SET",
                                      "DATA_FILENAME",
                                      "MEASURABLE",
                                      "MASK",
                                      "NORMALIZE",
                                      "USE_TRANSLATIONS",
                                      "DIFF_BY",
                                      "PARAM",
                                      "FRAME",
                                      "FILE",
                                      "FILE_STUB",
                                      "FRAMESET_FILE"};
}  // namespace

jrx::SKeywordTable<kKeywordCount> gKeywords(kAnimTreeNames);

}  // namespace anim_tree
