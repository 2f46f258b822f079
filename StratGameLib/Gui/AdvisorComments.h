#pragma once
// The advisor's comments a strategic window picks from: the text's name
// with the advisor's suffix, its priority, and whether it waits for
// OnAdvisorIdle to switch it on.
#include <cstdint>

struct SAdvisorComment {
    const char* name;
    int32_t priority;
    bool inactive;
};
