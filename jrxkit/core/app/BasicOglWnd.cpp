/*
 * Gives a window an OpenGL context, or gives it an off-screen buffer inside another window's
 * context, and attaches a set of resource managers to either. CreateWindowGL and CreateOnWindow
 * obtain a platform window first and then share CreateGL, while CreatePbuffer borrows the drawable
 * and the context of its owner. The `managers` pointer leads to this window's own set or to a
 * borrowed one, so an owner has to outlive the buffers made from it. Drawing goes to whichever
 * target was made current last, which is why the render-target methods end by making this window
 * current again. Destroy tells owned from borrowed by whether `pbuffer` is set.
 */
#include "jrxkit/core/app/BasicOglWnd.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "tvk/report/LogFacility.h"

#include <cmath>

BasicOglWnd::BasicOglWnd(void* instance, int width, int height) : BasicWnd(instance, width, height) {}

BasicOglWnd::BasicOglWnd(void* instance, int x, int y, int width, int height) : BasicWnd(instance, x, y, width, height)
{}

BasicOglWnd::~BasicOglWnd() = default;

// The alpha bits are part of `colorBits`: 32 with 8 alpha bits gives (32 - 8) / 3 = 8 bits per
// channel. More alpha than colour bits would make the quotient negative, so it is held at 0.
// Sample counts of 1 and below all come out as 1.
plat::PixelFormat BasicOglWnd::DescribePixelFormat(int colorBits, int alphaBits, int depthBits, int stencilBits,
                                                   int sampleCount)
{
    plat::PixelFormat format;
    const int channel = (colorBits - alphaBits) / 3;  // 24 gives 8, 16 gives 5
    format.redBits = format.greenBits = format.blueBits = channel > 0 ? channel : 0;
    format.alphaBits = alphaBits;
    format.depthBits = depthBits;
    format.stencilBits = stencilBits;
    format.samples = sampleCount > 1 ? sampleCount : 1;
    format.doubleBuffer = true;
    return format;
}

// Alpha decides first, then colour. 8/8/8 with alpha 8 asks for RGBA, with alpha 0 for RGB. 0/0/0
// with alpha 0 and depth 24 has no colour texture, yet `texture2D` is still true when the owner
// has depth textures, because the depth alone then needs a texture target.
SPbufferRequest BasicOglWnd::DescribePbuffer(int red, int green, int blue, int alpha, int depth,
                                             bool ownerHasDepthTexture)
{
    SPbufferRequest request;
    request.colorBits = red + green + blue;
    const bool anyColor = request.colorBits > 0;
    if (alpha > 0) {
        request.binding = SPbufferRequest::bindRGBA;
        request.bindingValue = 1;
        request.textureFormat = SPbufferRequest::texRGBA;
    } else if (anyColor) {
        request.binding = SPbufferRequest::bindRGB;
        request.bindingValue = 1;
        request.textureFormat = SPbufferRequest::texRGB;
    } else {
        request.binding = SPbufferRequest::bindRGB;
        request.bindingValue = 0;
        request.textureFormat = SPbufferRequest::texNone;
    }
    request.depthTexture = depth > 0 && ownerHasDepthTexture;
    request.texture2D = request.textureFormat != SPbufferRequest::texNone || request.depthTexture;
    return request;
}

int BasicOglWnd::CreateGL(float modelParameter, bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                          int colorBits, int alphaBits, int depthBits, int stencilBits, bool createManagers)
{
    (void)colorBits, (void)alphaBits, (void)depthBits, (void)stencilBits;
    // The pixel format was asked for when the window was made (the window
    // system picks the visual then); what remains is the context.
    hdc = hwnd;
    // On failure `hglrc` stays null, and Destroy then skips the context branch.
    hglrc = plat::CreateGLContext(hdc, nullptr);
    if (!hglrc) {
        TVK_REPORT("Can't create rendering context: %s", plat::GetVideoError().c_str());
        return -1;
    }
    // The context must be current before the extensions are read and before the managers make
    // their GL objects.
    plat::MakeCurrent(hdc, hglrc);
    pixelFormat = 1;
    extensions = std::make_unique<jrx::CGLExtensions>();
    extensions->Init(hdc);
    // Without multisample support the window quietly has one sample.
    if (samples > 1 && (plat::GetSamples(hdc) <= 1 || !extensions->IsSupported("GL_ARB_multisample"))) samples = 1;
    if (createManagers)
        CreateManagers(completeTextureUpdate, forceTexturesMutable, textureScale, modelParameter);
    else
        sharedManagers = 1;
    // Kept before this window changes any gamma, since SetGammaRamp works out every later ramp
    // from this copy. Without it SetGammaRamp returns false.
    hasSavedRamp = plat::GetGammaRamp(hdc, savedRamp) ? 1 : 0;
    return 0;
}

int BasicOglWnd::CreateWindowGL(float modelParameter, bool completeTextureUpdate, bool forceTexturesMutable,
                                int textureScale, bool safeRefresh, int colorBits, int alphaBits, int depthBits,
                                int stencilBits, bool noClassCursor, bool borderless, bool caption, bool resizableFrame,
                                const char* menuName)
{
    // Has to come before Create, which copies the request into the window description. `samples`
    // is read here too, so SetSamples has an effect on the format only when called earlier.
    SetPixelFormatRequest(DescribePixelFormat(colorBits, alphaBits, depthBits, stencilBits, samples));
    if (BasicWnd::Create(safeRefresh, noClassCursor, borderless, caption, resizableFrame, menuName) != 0) {
        TVK_REPORT("Can't set pixel format: %s", plat::GetVideoError().c_str());
        return -1;
    }
    return CreateGL(modelParameter, completeTextureUpdate, forceTexturesMutable, textureScale, colorBits, alphaBits,
                    depthBits, stencilBits, true);
}

int BasicOglWnd::CreateOnWindow(float modelParameter, bool completeTextureUpdate, bool forceTexturesMutable,
                                int textureScale, plat::Window* window, plat::Window*, int colorBits, int alphaBits,
                                int depthBits, int stencilBits)
{
    // The window already has its pixel format, so no request is made. After Attach the BasicWnd
    // destructor destroys this window if it still exists.
    Attach(window);
    return CreateGL(modelParameter, completeTextureUpdate, forceTexturesMutable, textureScale, colorBits, alphaBits,
                    depthBits, stencilBits, true);
}

int BasicOglWnd::CreatePbuffer(BasicOglWnd* owner, bool shareManagers, int red, int green, int blue, int alpha,
                               int depth, int stencil, bool floatPixels)
{
    // The owner must have its context already, as nothing here creates one.
    if (!owner || !owner->hglrc) {
        TVK_REPORT("wglCreatePbufferARB:%s\n", "no owner context");
        return -1;
    }
    // The buffer lives in the owner's context, which shares everything with
    // the owner as a pixel buffer's shared lists did.
    hdc = owner->hdc;
    // Borrowed, so this pointer must never reach DeleteGLContext from here.
    hglrc = owner->hglrc;
    plat::MakeCurrent(hdc, hglrc);
    jrx::SOffscreenFormat format;
    format.red = red, format.green = green, format.blue = blue, format.alpha = alpha;
    format.depth = depth, format.stencil = stencil;
    format.floatPixels = floatPixels;
    pbuffer = std::make_unique<jrx::COffscreenBuffer>();
    // Both handles are cleared again on failure. With `pbuffer` null and `hglrc` still set,
    // Destroy would take this for an ordinary window and delete the owner's context.
    if (pbuffer->Create(width, height, format) != 0) {
        pbuffer.reset();
        hdc = nullptr;
        hglrc = nullptr;
        TVK_REPORT("wglCreatePbufferARB:%s\n", "the framebuffer object is incomplete");
        return -1;
    }
    pixelFormat = owner->pixelFormat;
    pbufferSettings = std::make_unique<SPbufferSettings>(
        SPbufferSettings{owner, uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(alpha), uint8_t(depth),
                         uint8_t(stencil), uint8_t(floatPixels ? 1 : 0)});
    // From here on drawing goes into the buffer, and it stays bound on return. A caller that wants
    // to draw elsewhere must make that window current, as CreateRenderTarget does.
    pbuffer->Bind();
    if (!extensions) {
        extensions = std::make_unique<jrx::CGLExtensions>();
        extensions->Init(hdc);
    }
    sharedManagers = shareManagers ? 1 : 0;
    if (shareManagers)
        ShareManagersOf(*owner);
    else
        CreateOwnManagersLike(*owner);
    return 0;
}

// Copies the owner's pointer, not the address of its own set. A buffer made from a window that
// itself borrows therefore points straight at the set both of them use.
void BasicOglWnd::ShareManagersOf(const BasicOglWnd& owner) { managers = owner.managers; }

void BasicOglWnd::CreateOwnManagersLike(const BasicOglWnd& owner)
{
    // The new set loads textures and models as the owner's does.
    const jrx::CTextureManager* ownerTextures = owner.GetTextureManager();
    // An owner without a texture manager or model manager gives the defaults: no complete update,
    // not forced mutable, scale 1 and model parameter 100.
    const bool completeUpdate = ownerTextures ? ownerTextures->GetCompleteUpdate() : false;
    const bool forceMutable = ownerTextures ? ownerTextures->GetForceMutable() : false;
    const int scale = ownerTextures ? ownerTextures->scaleFactor : 1;
    const float modelParameter = owner.GetModelManager() ? owner.GetModelManager()->GetCreationParam() : 100.0f;
    CreateManagers(completeUpdate, forceMutable, scale, modelParameter);
}

bool BasicOglWnd::MakeCurrent()
{
    // A framebuffer object is never lost, unlike a pixel buffer, so there is
    // nothing to rebuild.
    const bool ok = plat::MakeCurrent(hdc, hglrc);
    // Buffer and window share one context, so making it current does not choose between them; the
    // framebuffer binding does. The viewport is set for a buffer only, and a window's caller sets
    // its own. Without a context there is nothing to bind.
    if (pbuffer) {
        pbuffer->Bind();
        glViewport(0, 0, pbuffer->GetWidth(), pbuffer->GetHeight());
    } else if (hglrc)
        jrx::COffscreenBuffer::BindWindow();
    return ok;
}

DesktopWnd* BasicOglWnd::CreateRenderTarget(int w, int h, int red, int green, int blue, int alpha, int depth,
                                            int stencil, int /*flags*/)
{
    // The unique_ptr frees the half-made target when creation fails; only a success releases it to
    // the caller. This window is made current in both cases.
    auto target = std::make_unique<DesktopWnd>(nullptr, w, h);
    const int result = target->CreateAsPbuffer(this, true, red, green, blue, alpha, depth, stencil, false);
    MakeCurrent();
    return result == 0 ? target.release() : nullptr;
}

void BasicOglWnd::DestroyRenderTarget(DesktopWnd* target)
{
    if (!target) return;
    // The target is current while it is torn down, so its GL objects are freed in the context they
    // belong to.
    target->MakeCurrent();
    target->Destroy();
    delete target;
    MakeCurrent();
}

bool BasicOglWnd::SetGammaRamp(const float exponents[3])
{
    if (!hasSavedRamp) return false;
    // An exact comparison that spares the display a repeated call. The exponents start at 1, so
    // asking for 1, 1, 1 first returns true without touching the display.
    if (exponents[0] == gamma[0] && exponents[1] == gamma[1] && exponents[2] == gamma[2]) return true;
    uint16_t ramp[3][256];
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i) {
            // Starting from the saved ramp keeps repeated changes from adding up. A saved entry of
            // 32768 with exponent 2 becomes 0.5 squared x 65536 = 16384.
            const float value = std::pow(float(savedRamp[c][i]) / 65536.0f, exponents[c]) * 65536.0f;
            // An exponent of 0 gives 65536 for each entry, which would wrap to 0 in 16 bits; the
            // limit makes it 65535.
            ramp[c][i] = uint16_t(value >= 65535.0f ? 65535 : int(value));
        }
    if (!plat::SetGammaRamp(hdc, ramp)) return false;
    // Remembered only after the display accepted the ramp, so a refused one is tried again on the
    // next call.
    for (int c = 0; c < 3; ++c) gamma[c] = exponents[c];
    return true;
}

bool BasicOglWnd::SetGamma(float value)
{
    // A larger value gives a smaller exponent and a brighter picture: 0 gives about 1.75, 0.5
    // about 1 (the saved ramp) and 1 about 0.25.
    const float exponent = (1.1666666f - value) * 1.5f;
    const float exponents[3] = {exponent, exponent, exponent};
    return SetGammaRamp(exponents);
}

void BasicOglWnd::CreateManagers(bool, bool, int, float) {}

// The order matters: managers first, while the context still exists, then the context or buffer,
// and the display mode last.
void BasicOglWnd::Destroy()
{
    // A window that shares has an empty set of its own.
    ownedManagers.Release();
    // Drops a borrowed set without releasing it, so no pointer into the owner is left behind.
    managers = &ownedManagers;
    extensions.reset();
    if (pbuffer) {
        // The buffer's objects belong to the owner's context, which must be
        // current to free them; the context itself stays the owner's.
        plat::MakeCurrent(hdc, hglrc);
        pbuffer.reset();
        jrx::COffscreenBuffer::BindWindow();
        pbufferSettings.reset();
    } else if (hglrc) {
        // The context is released from the thread before it is deleted.
        if (!plat::MakeCurrent(hdc, nullptr)) TVK_REPORT("wglMakeCurrent:%s\n", plat::GetVideoError().c_str());
        plat::DeleteGLContext(hglrc);
    }
    // With both handles null a second Destroy passes over the context branches.
    hglrc = nullptr;
    hdc = nullptr;
    BasicWnd::Destroy();
}

CMemoryStats& BasicOglWnd::ReportMemory(CMemoryStats& stats) const
{
    int32_t size = int32_t(sizeof(BasicOglWnd));
    if (extensions) size += int32_t(sizeof(jrx::CGLExtensions));
    stats.Add(size, "BasicOglWnd");
    BasicWnd::ReportMemory(stats);
    managers->ReportMemory(stats);
    return stats;
}
