// Cursor files come from mods: any bytes read as a ".cur" or an ".ani" must
// end in a frame list or -1, never a crash, a hang or a read outside the
// input. The first byte chooses the reader.
#include <cstddef>
#include <cstdint>

#include "jrxkit/gui/cursor/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    gui::SCursorFileData out;
    const int result =
        (data[0] & 1) ? gui::ReadAniFile(data + 1, size - 1, out) : gui::ReadCurFile(data + 1, size - 1, 0, out);
    // A frame needs at least its entry and a bitmap header.
    if (result == 0 && (out.frames.empty() || out.frames.size() > size / 22)) __builtin_trap();
    for (const gui::SCursorFrame& frame : out.frames)
        if (frame.image.rgba.size() != size_t(frame.image.width) * size_t(frame.image.height) * 4) __builtin_trap();
    return 0;
}
