#pragma once
// The extension record of one OpenGL context. It keeps copies of the
// context's extension strings (the GL string and the window-system string),
// answers whether an extension is present and, for the extensions the engine
// knows, fetches the entry points (GLEntryPoints.h) and sets the flag.
#include <cstdint>
#include <string>

namespace plat {
struct Window;
}

namespace jrx {

// The known extensions, numbered as their flags.
enum EGLExtension {
    gleEXT_compiled_vertex_array = 1,
    gleARB_multitexture,
    gleARB_texture_env_combine,
    gleEXT_bgra,
    gleARB_texture_env_dot3,
    gleARB_texture_compression,
    gleEXT_texture_compression_s3tc,
    gleATI_vertex_array_object,
    gleATI_element_array,
    gleNV_vertex_array_range,
    gleNV_vertex_array_range2,
    gleNV_fence,
    gleARB_vertex_blend,
    gleARB_vertex_program,
    gleARB_texture_cube_map,
    gleARB_fragment_program,
    gleARB_vertex_buffer_object,
    gleEXT_multi_draw_arrays,
    gleEXT_stencil_wrap,
    gleEXT_stencil_two_side,
    gleWGL_ARB_pbuffer,
    gleWGL_ARB_pixel_format,
    gleWGL_ARB_render_texture,
    gleEXT_blend_color,
    gleEXT_blend_func_separate,
    gleEXT_blend_minmax,
    gleEXT_blend_subtract,
    gleEXT_texture_filter_anisotropic,
    gleARB_depth_texture,
    gleARB_shadow,
    gleWGL_NV_render_depth_texture,
    gleARB_shader_objects,
    gleARB_vertex_shader,
    gleARB_fragment_shader,
    gleARB_shading_language_100,
    gleARB_texture_non_power_of_two,
    gleARB_occlusion_query,
    gleEXT_texture3D,
    gleARB_point_sprite,
    gleWGL_ATI_pixel_format_float,
    gleATI_texture_float,
    gleARB_multisample,
    gleCount = gleARB_multisample
};

// The name of a known extension ("GL_ARB_multitexture"), or null.
const char* GetExtensionName(EGLExtension extension);

class CGLExtensions {
public:
    // All flags 0, no strings.
    CGLExtensions();
    ~CGLExtensions();
    CGLExtensions(const CGLExtensions&) = delete;
    CGLExtensions& operator=(const CGLExtensions&) = delete;

    // Copies the extension string of the current context and the
    // window-system string of `window`'s drawable. The window-system names
    // (pixel buffers, render to texture, pixel formats) are answered from
    // what the context can really do: pixel buffers are framebuffer objects.
    void Init(plat::Window* window);

    // Takes the two strings as given; a null window-system string means the
    // window system offers no extension string at all.
    void InitFromStrings(const char* glExtensions, const char* windowSystemExtensions);

    // True when `name` is a whole blank-separated token of the GL string or,
    // failing that, of the window-system string (case-sensitive). For a known
    // extension that is found, its entry points are fetched (again) and its
    // flag is set. An absent extension changes nothing.
    bool IsSupported(const char* name);

    // The flag of a known extension: set once IsSupported found it.
    bool Has(EGLExtension extension) const;

    bool HasWglExtensionString() const { return hasWglExtensionString != 0; }
    // The copies; null before Init (the window-system one also without it).
    const char* GetGLExtensions() const { return glExtensions; }
    const char* GetWglExtensions() const { return wglExtensions; }

private:
    uint8_t hasWglExtensionString = 0;
    uint8_t flags[gleCount + 1] = {};
    char* glExtensions = nullptr;   // malloc
    char* wglExtensions = nullptr;  // malloc or null
};

// The window-system extension string of a context whose GL extension string
// is `glExtensions` and whose version is `majorVersion`: the pixel-format,
// multisample, pixel-buffer and render-to-texture names it can serve.
std::string BuildWindowSystemExtensions(const char* glExtensions, int majorVersion);

}  // namespace jrx
