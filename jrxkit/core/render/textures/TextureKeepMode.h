#pragma once
// What a texture keeps of its image in memory once it is on the card. The
// numbers stand in texture descriptions and material files.
#include <cstdint>

namespace jrx {

enum ETextureKeepMode : int32_t {
    kmMutable = 0,        // the image stays, so the texture can be changed and re-sent
    kmImmutable = 1,      // the image is freed after the upload (reloaded from its file when lost)
    kmUntilUpload = 2,    // kept until the pending upload, then immutable (inline and memory images)
};

}  // namespace jrx
