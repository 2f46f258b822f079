#pragma once
// The game's mouse cursors, drawn in code: a static arrow and an animated
// busy spinner, 32 x 32 pixels with alpha, as the cursor list names them.
#include <string>
#include <vector>

namespace contentgen {

struct SCursorFile {
    const char* path;  // below the output folder, "/"-separated
    std::string bytes;
};

std::vector<SCursorFile> MakeCursors();

}  // namespace contentgen
