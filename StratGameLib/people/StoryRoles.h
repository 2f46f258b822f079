#pragma once
// The story roles of the daily roster and the character records that play
// them, by the records' names in the character table. One table, so that the
// content and the roster agree in one place.
#include <array>

enum EStoryRole : int {
    srA,             // main and alternate record
    srB,             // B, then its companion B2
    srC,             // one record
    srD,             // main and alternate record
    srE,             // one record; dies at the start
    srVeskaranTrio,  // first, second, third
    srExpeditionTrio,
    srRebelPair,
    srRoles
};

struct SStoryRole {
    // Unused places are null.
    std::array<const char*, 3> records;
};

// The records of `role`; for A and D the main record comes first, then the alternate.
const SStoryRole& GetStoryRole(EStoryRole role);
