// Loads arbitrary bytes as a sprite picture, plain and turned by 90
// degrees. The bytes are written to a file of the run's folder, which the
// plain-folder file system serves; the canvas of an accepted picture is
// read whole, so a row copied past either image shows.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "VyxLib/sprites/SpriteModel.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kFile = "sprite_fuzz.tga";

bool WritePicture(tvk::CVirtualFileSystem& folder, const uint8_t* data, size_t size)
{
    const int handle = folder.Open(kFile, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) return false;
    const bool written = folder.Write(handle, data, int(size)) == int(size);
    folder.Close(handle);
    return written;
}

unsigned Checksum(const jrx::RawImageBase* canvas)
{
    unsigned sum = 0;
    if (canvas)
        for (int32_t i = 0; i < canvas->dataSize; ++i) sum += canvas->data[size_t(i)];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tvk::CVirtualFileSystem folder;
    tvk::SetGlobalFileSystem(&folder);
    if (size > (1u << 24) || !WritePicture(folder, data, size)) return 0;
    int width = 0, height = 0;
    volatile unsigned sink = Checksum(LoadSpriteImage(kFile, width, height).get());
    sink = sink + Checksum(LoadSpriteImageRotated(kFile, width, height).get());
    return 0;
}
