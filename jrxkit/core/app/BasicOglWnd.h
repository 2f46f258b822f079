#pragma once
// A window with an OpenGL context and the engine's resource managers. The
// context is made on a window (its pixel format asked for when the window is
// made, with multisampling when samples > 1 and the display offers it) or
// as a pixel buffer: an off-screen framebuffer object in the owner window's
// context, so it shares the owner's textures and lists. The window keeps the
// display's gamma ramp and changes it from a gamma value.
#include "jrxkit/core/app/BasicWnd.h"
#include "jrxkit/core/app/ResourceManagers.h"
#include "jrxkit/core/gl/OffscreenBuffer.h"

#include <cstdint>
#include <memory>

class DesktopWnd;
namespace jrx {
class CGLExtensions;
}  // namespace jrx

// What a pixel buffer asks of the drawable, worked out from its bit counts
// in the form the window-system attributes took.
struct SPbufferRequest {
    enum EBinding { bindNone, bindRGB, bindRGBA };
    enum ETexture { texNone, texRGB, texRGBA };
    EBinding binding = bindNone;  // which colour binding the format must offer
    int bindingValue = 0;         // 1, or 0 for "RGB not bindable"
    ETexture textureFormat = texNone;
    bool texture2D = false;     // false: no texture target at all
    bool depthTexture = false;  // depth bindable as a texture
    int colorBits = 0;          // red + green + blue
};

class BasicOglWnd : public BasicWnd {
public:
    struct SPbufferSettings {
        BasicOglWnd* owner;
        uint8_t red, green, blue, alpha, depth, stencil;
        uint8_t floatPixels;
    };

    BasicOglWnd(void* instance, int width, int height);
    BasicOglWnd(void* instance, int x, int y, int width, int height);
    ~BasicOglWnd() override;

    // Sets up the context on the created window, makes it current and reads
    // its extensions; with createManagers runs CreateManagers, otherwise
    // marks the managers as borrowed. Then keeps the display's gamma ramp.
    // Returns 0, or -1 after the report "Can't create rendering context: %s".
    int CreateGL(float modelParameter, bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                 int colorBits, int alphaBits, int depthBits, int stencilBits, bool createManagers);
    // Creates the window with the pixel format of these bits (and `samples`)
    // and then its context and managers. 0, or -1 after a report.
    int CreateWindowGL(float modelParameter, bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                       bool safeRefresh, int colorBits, int alphaBits, int depthBits, int stencilBits,
                       bool noClassCursor, bool borderless, bool caption, bool resizable, const char* menuName);
    // Adopts an existing window, then as CreateGL with managers. The drawable
    // is the window's own (`drawable` is ignored).
    int CreateOnWindow(float modelParameter, bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                       plat::Window* window, plat::Window* drawable, int colorBits, int alphaBits, int depthBits,
                       int stencilBits);
    // Makes this window a width x height off-screen buffer in `owner`'s
    // context. With shareManagers the owner's managers are borrowed. 0, or
    // -1 after the report "wglCreatePbufferARB:%s\n".
    int CreatePbuffer(BasicOglWnd* owner, bool shareManagers, int red, int green, int blue, int alpha, int depth,
                      int stencil, bool floatPixels);

    // Makes the context current (for a pixel buffer: the owner's context,
    // drawing into the buffer, with the viewport set to the whole buffer).
    // True on success.
    bool MakeCurrent();

    // A width x height off-screen target in this window's context, sharing
    // its managers, that textures can show (TexAnimManager::
    // CreateRenderTargetAnimation with its GetTexturePixelBuffer). `flags`
    // is 0. This window is current again afterwards. Null when the buffer
    // cannot be made. The caller owns the target and hands it back to
    // DestroyRenderTarget.
    DesktopWnd* CreateRenderTarget(int width, int height, int red, int green, int blue, int alpha, int depth,
                                   int stencil, int flags);
    // Frees a target made by CreateRenderTarget (null: nothing); this window
    // is current again afterwards.
    void DestroyRenderTarget(DesktopWnd* target);

    // Sets the ramp from the saved one, channel c raised to exponents[c].
    // True when set or already equal; false without a saved ramp or when the
    // display refuses.
    bool SetGammaRamp(const float exponents[3]);
    // Exponent (1.1666666 - value) x 1.5 for all three channels.
    bool SetGamma(float value);

    // Replaces BasicWnd::Destroy: managers (unless borrowed), the extension
    // record, the context or the pixel buffer, then the display mode.
    void Destroy() override;
    void OnPaint(plat::Window*, uint32_t, plat::WPARAM, plat::LPARAM) override {}
    // The slot that makes the managers; DesktopWnd fills it.
    virtual void CreateManagers(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                                float modelParameter);
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    jrx::CGLExtensions* GetExtensions() const { return extensions.get(); }
    plat::GLContext* GetContext() const { return hglrc; }
    bool IsPbuffer() const { return pbuffer != nullptr; }
    const jrx::COffscreenBuffer* GetPbuffer() const { return pbuffer.get(); }
    // The pixel buffer as textures see it (CreatePbufferTexture,
    // CreateRenderTargetAnimation); null for a window.
    jrx::ITexturePixelBuffer* GetTexturePixelBuffer() const { return pbuffer.get(); }
    int GetSamples() const { return samples; }
    void SetSamples(int value) { samples = value; }
    int GetPixelFormat() const { return pixelFormat; }
    bool HasSavedGammaRamp() const { return hasSavedRamp != 0; }
    const float* GetGammaExponents() const { return gamma; }
    bool HasSharedManagers() const { return sharedManagers != 0; }
    int GetGuiValue(int index) const { return index >= 0 && index < 3 ? guiValues[index] : 0; }

    jrx::CTextureManager* GetTextureManager() const { return managers->textures.get(); }
    jrx::TexAnimManager* GetTexAnimManager() const { return managers->texAnims.get(); }
    jrx::CMaterialManager* GetMaterialManager() const { return managers->materials.get(); }
    jrx::CDummyMaterialManager* GetDummyMaterialManager() const { return managers->materialLists.get(); }
    jrx::ParticleManager* GetParticleManager() const { return managers->particles.get(); }
    jrx::CVertexArrayManager* GetVertexArrayManager() const { return managers->vertexArrays.get(); }
    jrx::MeshManager* GetMeshManager() const { return managers->meshes.get(); }
    jrx::ModelManager* GetModelManager() const { return managers->models.get(); }
    jrx::SkeletonManager* GetSkeletonManager() const { return managers->skeletons.get(); }
    jrx::CProgramManager* GetProgramManager() const { return managers->programs.get(); }

    // The pixel format asked for by colour, alpha, depth and stencil bits:
    // (colorBits - alphaBits) / 3 bits per colour channel.
    static plat::PixelFormat DescribePixelFormat(int colorBits, int alphaBits, int depthBits, int stencilBits,
                                                 int samples);
    // The pixel-buffer request of these bits; the depth binding only when
    // depth > 0 and the owner offers depth textures.
    static SPbufferRequest DescribePbuffer(int red, int green, int blue, int alpha, int depth,
                                           bool ownerHasDepthTexture);

protected:
    void ShareManagersOf(const BasicOglWnd& owner);
    // CreateManagers with the owner's texture settings and model parameter.
    void CreateOwnManagersLike(const BasicOglWnd& owner);

    std::unique_ptr<jrx::CGLExtensions> extensions;
    plat::Window* hdc = nullptr;       // the drawable: this window, or the owner's for a pixel buffer
    plat::GLContext* hglrc = nullptr;  // borrowed from the owner for a pixel buffer
    std::unique_ptr<SPbufferSettings> pbufferSettings;
    std::unique_ptr<jrx::COffscreenBuffer> pbuffer;
    int32_t guiValues[3] = {0, 0, 0};
    // The set this window made; empty for a window that shares.
    SResourceManagers ownedManagers;
    // The set in use: the owned one, or the owner's for a pixel buffer that
    // shares its owner's managers.
    const SResourceManagers* managers = &ownedManagers;
    uint16_t savedRamp[3][256] = {};
    uint8_t hasSavedRamp = 0;
    float gamma[3] = {1.0f, 1.0f, 1.0f};
    uint8_t sharedManagers = 0;
    int32_t samples = 1;
    int32_t pixelFormat = -1;
};
