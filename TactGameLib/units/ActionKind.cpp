/*
 * Turns an action kind into its listing code by using the kind as a table index, so the table must
 * keep the order of EActionKind.
 */
#include "TactGameLib/units/ActionKind.h"

namespace {

constexpr const char* kDebugCodes[] = {
    "U",  "N",  "W",  "DW", "D",  "DD", "M",  "R",   "E", "ME",  "T",  "UD", "F",   "SU",
    "SK", "KS", "KP", "PK", "FT", "FW", "FU", "AIM", "u", "IUB", "IU", "u",  "IUE", "CM",
};
constexpr int32_t kKindCount = static_cast<int32_t>(sizeof(kDebugCodes) / sizeof(kDebugCodes[0]));

}  // namespace

const char* ActionDebugCode(int32_t action) { return action >= 0 && action < kKindCount ? kDebugCodes[action] : "u"; }
