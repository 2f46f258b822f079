/*
 * Loads the effect list from the packed game data and builds a program for each effect combination
 * under twelve settings of shader quality and dynamic lighting. The archive serves as the global
 * file system throughout, because shader sources are read when a program is first applied and not
 * when the list is loaded.
 */
#include <gtest/gtest.h>

#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "platform/window/HiddenGLContext.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

// Every effect group of the game data compiles and links at every shader
// quality and dynamic lighting, with all of its effects switched on.
TEST(ShippedShaders, EveryEffectGroupLinksAtEveryQuality)
{
    plat::HiddenGLContext gl(16, 16);
    ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
    jrx::CGLExtensions extensions;
    extensions.Init(gl.GetWindow());
    for (const char* name : {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader"})
        ASSERT_TRUE(extensions.IsSupported(name)) << name;
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&archive);

    jrx::CProgramManager programs;
    programs.SetCapabilities(&extensions, true, true);
    ASSERT_EQ(programs.LoadEffectList(nullptr, nullptr), 0);
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_FALSE(programs.GetCombinations().empty());
    for (const char* name :
         {"general", "lightMapRGB", "groundBlend3", "shadowmap", "localMatrix", "inverseMatrix", "mixColor"})
        EXPECT_GE(programs.GetEffectId(name), 0) << name;
    // The lookup takes semantic, type and size along with the name, so these checks also pin down
    // how the list declares the parameters.
    EXPECT_GE(programs.FindParameter("udmgCoef", jrx::psVertAttribGeneric, jrx::ptFloat, 2), 0);
    EXPECT_GE(programs.FindParameter("shadowMapTex", jrx::psValue, jrx::ptSampler2D, 1), 0);
    EXPECT_GE(programs.FindParameter("shadowCam", jrx::psValue, jrx::ptFloatMat4, 1), 0);
    EXPECT_GE(programs.GetTangentParameter(), 0);

    for (const char* quality : {"very_high", "high", "medium", "low"})
        for (const char* lighting : {"dynLight_high", "dynLight_medium", "dynLight_low"}) {
            programs.ClearDefines();
            programs.SetDefine("shaders", quality);
            programs.SetDefine("dyn_lights", lighting);
            programs.SetDefine("build_type", "milestone");
            // Defines go into the shader source at compile time. Without marking everything again,
            // programs linked in the first pass would be kept and the later settings never tried.
            programs.ReloadAll();
            for (const auto& [effects, group] : programs.GetCombinations()) {
                const int id = programs.GetProgram(effects);
                std::vector<jrx::SEffectEntry> entries;
                std::vector<jrx::TexAnimBasic*> samplers;
                programs.ApplyProgram(id, nullptr, entries, samplers);
                // The object stays 0 when a shader is not found or does not build, and the message
                // names the group and settings.
                EXPECT_NE(programs.GetProgramRecord(id)->object, 0u)
                    << "group " << group << " at " << quality << " and " << lighting;
                programs.UnbindProgram(id);
            }
        }
    tvk::SetGlobalFileSystem(previous);
}
