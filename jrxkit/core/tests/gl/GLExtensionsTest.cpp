/*
 * Checks how CGLExtensions looks names up in the GL and window-system strings, and how the
 * window-system string is made up from what the context offers. The first three tests pass in
 * literal strings and need no context, so they run on any machine. The last one opens a hidden
 * context, reads the driver's strings and calls through the fetched entry points.
 */
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "platform/window/HiddenGLContext.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jrx;

TEST(GLExtensions, NamesAreWholeTokensOfEitherString)
{
    CGLExtensions ext;
    // The string contains a longer name that starts like a known one, a double space and a name
    // without an enum value, to catch lookups that only search for a substring.
    ext.InitFromStrings("GL_ARB_multitexture_extra  GL_EXT_bgra GL_ARB_vertex_blend GL_VENDOR_private",
                        "WGL_ARB_extensions_string WGL_ARB_pbuffer");
    struct Case {
        const char* name;
        bool present;
    };
    const Case cases[] = {
        {"GL_ARB_multitexture", false},  // only the start of a longer token
        {"GL_EXT_bgra", true},
        {"WGL_ARB_pbuffer", true},    // found through the window-system string
        {"GL_VENDOR_private", true},  // present but unknown
        {"GL_ARB", false},
        {"", false},
        {nullptr, false},
    };
    // Streaming a null char pointer is not allowed, so the message replaces it.
    for (const Case& c : cases) EXPECT_EQ(ext.IsSupported(c.name), c.present) << (c.name ? c.name : "null");
    // Has answers from earlier IsSupported calls, so these lines depend on the loop above.
    // GL_ARB_vertex_blend is in the string but was not looked up, and so stays false.
    EXPECT_TRUE(ext.Has(gleEXT_bgra));
    EXPECT_TRUE(ext.Has(gleWGL_ARB_pbuffer));
    EXPECT_FALSE(ext.Has(gleARB_multitexture));
    EXPECT_FALSE(ext.Has(gleARB_vertex_blend)) << "present, but nobody asked";
    EXPECT_STREQ(GetExtensionName(gleARB_multisample), "GL_ARB_multisample");
    EXPECT_EQ(GetExtensionName(EGLExtension(0)), nullptr);
}

TEST(GLExtensions, WithoutAWindowSystemStringItsNamesAreAbsent)
{
    CGLExtensions ext;
    ext.InitFromStrings("GL_EXT_bgra", nullptr);
    EXPECT_FALSE(ext.HasWglExtensionString());
    EXPECT_EQ(ext.GetWglExtensions(), nullptr);
    EXPECT_FALSE(ext.IsSupported("WGL_ARB_pbuffer"));
}

TEST(GLExtensions, WindowSystemNamesFollowWhatTheContextCanDo)
{
    struct Case {
        const char* gl;
        int major;
        bool pbuffer, depthTexture, floatFormat, multisample;
    };
    // Either framebuffer extension brings pbuffer and render_texture, and so does major version 4
    // with an empty string. The version also brings depth textures, but not float formats or
    // multisampling, which need their own names.
    const Case cases[] = {
        {"GL_ARB_multisample", 2, false, false, false, true},
        {"GL_EXT_framebuffer_object GL_ARB_depth_texture", 2, true, true, false, false},
        {"GL_ARB_framebuffer_object GL_ARB_texture_float", 2, true, false, true, false},
        {"", 4, true, true, false, false},
    };
    for (const Case& c : cases) {
        CGLExtensions ext;
        // The built string is a temporary that ends with this statement, so the lookups below must
        // not depend on its pointer.
        ext.InitFromStrings(c.gl, BuildWindowSystemExtensions(c.gl, c.major).c_str());
        EXPECT_TRUE(ext.IsSupported("WGL_ARB_pixel_format")) << c.gl;
        EXPECT_EQ(ext.IsSupported("WGL_ARB_pbuffer"), c.pbuffer) << c.gl;
        EXPECT_EQ(ext.IsSupported("WGL_ARB_render_texture"), c.pbuffer) << c.gl;
        EXPECT_EQ(ext.IsSupported("WGL_NV_render_depth_texture"), c.depthTexture) << c.gl;
        EXPECT_EQ(ext.IsSupported("WGL_ATI_pixel_format_float"), c.floatFormat) << c.gl;
        EXPECT_EQ(ext.IsSupported("WGL_ARB_multisample"), c.multisample) << c.gl;
    }
}

TEST(GLExtensionsContext, ReadsTheDriverStringsAndFetchesEntryPoints)
{
    plat::HiddenGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
    CGLExtensions ext;
    ext.Init(gl.GetWindow());
    ASSERT_NE(ext.GetGLExtensions(), nullptr);
    EXPECT_GT(std::strlen(ext.GetGLExtensions()), 100u);
    EXPECT_TRUE(ext.HasWglExtensionString());

    // Asserted rather than expected, because the calls below would crash on null pointers.
    ASSERT_TRUE(ext.IsSupported("GL_ARB_multitexture"));
    ASSERT_NE(jrx::glActiveTextureARB, nullptr);
    ASSERT_NE(jrx::glMultiTexCoord4svARB, nullptr);
    // Unit 1 is chosen because unit 0 is active by default and would prove nothing. Unit 0 is
    // restored afterwards.
    jrx::glActiveTextureARB(GL_TEXTURE1_ARB);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE1_ARB);
    jrx::glActiveTextureARB(GL_TEXTURE0_ARB);

    ASSERT_TRUE(ext.IsSupported("GL_ARB_vertex_buffer_object"));
    GLuint buffer = 0;
    jrx::glGenBuffersARB(1, &buffer);
    EXPECT_NE(buffer, 0u);
    jrx::glDeleteBuffersARB(1, &buffer);

    // Framebuffer objects stand behind pixel buffers and render to texture.
    EXPECT_TRUE(ext.IsSupported("WGL_ARB_pbuffer"));
    EXPECT_TRUE(ext.IsSupported("WGL_ARB_render_texture"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
