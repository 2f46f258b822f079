#pragma once
// The stance of a unit in a plan step (save record "SStance"). The default
// is standing, weapon lowered, not moving, facing nowhere.
#include <cstdint>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

struct SStance {
    // The values of `stand`, and the move stance mode of crawling.
    static constexpr int32_t kStanding = 0, kKneeling = 1, kProne = 2;
    static constexpr int32_t kCrawling = 4;

    int32_t stand = 0;      // 0 standing, 1 kneeling, 2 prone
    int32_t attack = 0;     // 0 weapon lowered, 1 deployed
    int32_t move = 0;       // 0 not moving, else the move stance mode of the move (4 crawling)
    int32_t dir = -1;       // 0 to 7: N, NE, E, SE, S, SW, W, NW; -1 none
    int32_t moveStyle = 0;  // carried from step to step unchanged

    bool operator==(const SStance&) const = default;
    // Save record "SStance": stand, attack, move, dir, moveStyle.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};
