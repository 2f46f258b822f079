#pragma once
// An off-screen drawing buffer on a framebuffer object: what pixel buffers
// are here. It lives in the context that was current when it was created and
// can be drawn into, read back and bound as textures. Its attachments are
// render buffers, not textures: texture names are the texture manager's,
// which hands them out from its own table, so a texture named here could be
// taken over by a texture loaded later and leave the buffer incomplete. As
// a texture pixel buffer it feeds
// the textures of the texture manager that show it: binding such a texture
// copies the buffer's colour into it, so a texture drawn in another target
// shows what was drawn here before the bind.
#include <cstdint>

#include "jrxkit/core/gl/TexturePixelBuffer.h"

namespace jrx {

struct SOffscreenFormat {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 0, stencil = 0;
    bool floatPixels = false;  // 32-bit float colour channels
};

class COffscreenBuffer : public ITexturePixelBuffer {
public:
    COffscreenBuffer() = default;
    ~COffscreenBuffer() override;
    COffscreenBuffer(const COffscreenBuffer&) = delete;
    COffscreenBuffer& operator=(const COffscreenBuffer&) = delete;

    // True when the current context can make framebuffer objects.
    static bool IsAvailable();
    // Buffers made and not yet destroyed, program-wide (leak checks).
    static int GetLiveCount();

    // Makes a width x height buffer in the current context: depth and
    // stencil share one 24/8 buffer when a stencil is asked for, else the
    // depth buffer has 16 bits when at most 16 are asked for, 24 otherwise.
    // Returns 0, or -1
    // when framebuffer objects are missing, the size is not positive or the
    // attachments do not make a complete buffer (nothing is kept then).
    int Create(int width, int height, const SOffscreenFormat& format);
    // Frees the objects (the creating context must be current).
    void Destroy();

    // Directs drawing and reading into this buffer, or back to the window.
    void Bind() const;
    static void BindWindow();

    bool IsCreated() const { return framebuffer != 0; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    // Copies the colour attachment into the 2D texture bound on the active
    // unit (its top-left width x height texels); the framebuffer binding is
    // kept. Any `buffer` names the one colour attachment. False when the
    // buffer is not created or has no colour. Sampling the buffer that is
    // being drawn into is a fault of the frame: a fatal report (false
    // without a log facility).
    bool BindTexImage(int buffer) override;
    // Nothing to give back: the copy is the texture's own. True.
    bool ReleaseTexImage(int buffer) override;

private:
    uint32_t framebuffer = 0;
    uint32_t colorBuffer = 0;
    uint32_t depthStencilBuffer = 0;
    int width = 0;
    int height = 0;
    bool counted = false;  // complete, so in the live count
};

}  // namespace jrx
