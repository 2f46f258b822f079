/*
 * Runs the shader program manager against a real GL context in a hidden window, with a small
 * effect list held as text and shader files written to a test folder. The fixture parses the list
 * before a test body starts, and the shader sources stay unread until a program is first applied.
 * From there the tests turn effect names into ids, ids into a program, and apply that program to
 * look at its records, its GL object and its uniforms. Effects, parameters, defines, programs and
 * the clock live in the one manager, so steps within a test build on each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

using jrx::CProgramManager;

namespace {

// Ten effects e0..e9; e1, e3 and e4 declare parameters, "shared" twice with
// different types.
const char* const kEffects =
    "EFFECT_LIST\n"
    "  EFFECT NAME \"e0\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"e1\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"shared\" TYPE FLOAT SIZE 1 DATA 0.5 END_OF_PARAMETER\n"
    "    PARAMETER NAME \"tint\" SEMANTIC COLOR TYPE FLOAT_VEC4 SIZE 1 DATA 1 0 0 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"e2\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"e3\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"shared\" TYPE FLOAT_VEC3 SIZE 1 DATA 1 2 3 END_OF_PARAMETER\n"
    "    PARAMETER NAME \"clock\" SEMANTIC TIME TYPE INT SIZE 1 DATA 1000 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"e4\" DYNAMIC PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"tangent\" SEMANTIC VERT_ATTRIB_TANGENT TYPE FLOAT_VEC4 SIZE 8 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"e5\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"e6\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"e7\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"e8\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"e9\" EFFECT_DESC_END\n"
    "EFFECT_LIST_END\n"
    "EFFECT_COMBINATIONS\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"e1\" EFFECT \"e2\" EFFECT \"e5\" EFFECT \"e9\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"pm_a.vert\" FRAGMENT_SHADER \"pm_a.frag\" SHADERS_END EFFECT_GROUP_END\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"e2\" EFFECT \"e5\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"pm_b.vert\" FRAGMENT_SHADER \"pm_b.frag\" SHADERS_END EFFECT_GROUP_END\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"e3\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"pm_a.vert\" FRAGMENT_SHADER \"pm_clock.frag\" SHADERS_END EFFECT_GROUP_END\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"e6\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"pm_missing.vert\" SHADERS_END EFFECT_GROUP_END\n"
    "EFFECT_COMBINATIONS_END\n";

// This text is written as both pm_a.vert and pm_b.vert, and the two fragment files are equal too.
// Groups 0 and 1 therefore compile alike, and the group number is what tells which one was picked.
const char* const kVertex = "#version 110\nvoid main() { gl_Position = ftransform(); }\n";
// Compiles only when the effect defines come after the version line.
const char* const kFragment =
    "#version 110\n#ifndef e2\n#error e2 must be defined\n#endif\nvoid main() { gl_FragColor = vec4(1.0); }\n";
// The colour uses clock so that the uniform stays active. A linker may drop an unused uniform, and
// its location would then be -1.
const char* const kClock = "#version 110\nuniform float clock;\nvoid main() { gl_FragColor = vec4(clock); }\n";

// Members are built in the order of declaration and destroyed in reverse. The context thus comes
// first and goes last, and the manager goes while the context, the extension table and the folder
// still exist.
class ProgramManagerTest : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, and GoogleTest then skips the test body. The extension table
    // has to be filled from the window before the manager is given it, since CanUsePrograms is
    // checked right after.
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        for (const char* name : {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        programs.SetCapabilities(&extensions, true, true);
        ASSERT_TRUE(programs.CanUsePrograms());
        files.Write("pm_a.vert", kVertex);
        files.Write("pm_b.vert", kVertex);
        files.Write("pm_a.frag", kFragment);
        files.Write("pm_b.frag", kFragment);
        files.Write("pm_clock.frag", kClock);
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(kEffects, 0));
        ASSERT_EQ(programs.ReadEffectList(*s), 0);
    }
    int Effect(const char* name) { return programs.GetEffectId(name); }
    // Follows the program record to its first shader and takes the group stored there. An unknown
    // program or one without shaders gives -1, which cannot be mistaken for group 0.
    int GroupOf(int program)
    {
        const auto* p = programs.GetProgramRecord(program);
        return p && !p->shaders.empty() ? programs.GetShaderRecord(p->shaders[0])->group : -1;
    }

    plat::HiddenGLContext gl{16, 16};
    jrx::CGLExtensions extensions;
    render_test::FolderFixture files;
    CProgramManager programs;
};

}  // namespace

TEST_F(ProgramManagerTest, TheFirstCoveringGroupIsChosen)
{
    // Group 0 lists e1, e2, e5 and e9, and group 1 lists exactly e2 and e5. Both cover the
    // request, and the earlier one wins although the later one fits without extras.
    const int program = programs.GetProgram({Effect("e2"), Effect("e5")});
    EXPECT_TRUE(programs.IsShaderProgram(program));
    EXPECT_EQ(GroupOf(program), 0);
    // No group lists e7, so no group covers this pair and the fallback program is returned. It has
    // an id of its own kind, not an error value.
    const int fallback = programs.GetProgram({Effect("e2"), Effect("e7")});
    EXPECT_TRUE(programs.IsFallbackProgram(fallback));
    EXPECT_FALSE(programs.IsShaderProgram(fallback));
    // The same effects share the program, also after it fell to no users.
    EXPECT_EQ(programs.GetProgram({Effect("e5"), Effect("e2")}), program);
    // The two requests for this pair took one reference each, so two releases bring the count to
    // 0. The record must stay readable at 0, because the next request is expected to return the
    // same id.
    EXPECT_TRUE(programs.ReleaseProgram(program));
    EXPECT_TRUE(programs.ReleaseProgram(program));
    EXPECT_EQ(programs.GetProgramRecord(program)->refCount, 0);
    EXPECT_EQ(programs.GetProgram({Effect("e2"), Effect("e5")}), program);
}

TEST_F(ProgramManagerTest, ParametersDeclaredDifferentlyGetNoIndex)
{
    const CProgramManager::SEffect* e1 = programs.GetEffect(Effect("e1"));
    const CProgramManager::SEffect* e3 = programs.GetEffect(Effect("e3"));
    ASSERT_TRUE(e1 && e3);
    // e1 comes first in the list and declares "shared" as a single FLOAT, so that type becomes the
    // global one. The later FLOAT_VEC3 of e3 does not replace it.
    const int shared = programs.GetParameterIndex("shared");
    EXPECT_EQ(programs.GetParameter(shared)->type, jrx::ptFloat);
    ASSERT_EQ(e1->defaults.size(), 2u);
    EXPECT_TRUE(e1->defaults[0].isDefault);
    EXPECT_EQ(e3->defaults[0].parameterIndex, -1);  // FLOAT_VEC3 "shared" clashes
    // Attribute semantics are single floats, at most four.
    const int tangent = programs.FindParameter("tangent", jrx::psVertAttribTangent, jrx::ptFloat, 4);
    // e4 declares FLOAT_VEC4 with SIZE 8, yet the parameter is found as ptFloat with size 4: the
    // type is reduced to a float and the size capped at four.
    EXPECT_GE(tangent, 0);
    EXPECT_TRUE(programs.GetEffect(Effect("e4"))->dynamic);
    // Name, type and size match the declaration of e1, but "tint" was declared with the semantic
    // COLOR. Asking for psValue therefore finds nothing.
    EXPECT_EQ(programs.FindParameter("tint", jrx::psValue, jrx::ptFloatVec4, 1), -1);
}

TEST_F(ProgramManagerTest, DefinesComeInNameOrder)
{
    // The second value for "shaders" replaces the first, so "very_high" must not show up in the
    // prefix.
    programs.SetDefine("shaders", "very_high");
    programs.SetDefine("shaders", "low");
    programs.SetDefine("dyn_lights", "dynLight_high");
    programs.SetDefine("build_type", "milestone");
    // Sorting goes by the define's name, while its value is what gets written: build_type,
    // dyn_lights, shaders give milestone, dynLight_high, low. The effects follow after them.
    EXPECT_EQ(programs.BuildPrefix({Effect("e2")}),
              "#define milestone\n#define dynLight_high\n#define low\n#define e2\n");
}

TEST_F(ProgramManagerTest, CompilesAndLinksAtFirstUse)
{
    const int program = programs.GetProgram({Effect("e2")});
    // This pointer is used again after another program is requested and after ReloadAll, so the
    // test relies on a record keeping its address while others are added.
    const CProgramManager::SProgRec* p = programs.GetProgramRecord(program);
    ASSERT_NE(p, nullptr);
    // GetProgram merely records what is needed. There is no GL object yet, and shaders[1], the
    // fragment shader, still waits for its compile.
    EXPECT_TRUE(p->needsLink);
    EXPECT_EQ(p->object, 0u);
    EXPECT_TRUE(programs.GetShaderRecord(p->shaders[1])->needsCompile);
    std::vector<jrx::SEffectEntry> entries;
    std::vector<jrx::TexAnimBasic*> samplers;
    programs.ApplyProgram(program, nullptr, entries, samplers);
    EXPECT_FALSE(p->needsLink);
    // pm_a.frag stops with #error unless e2 is defined, so a nonzero object also proves that the
    // define reached the shader. GLSL wants #version ahead of other code, which is why the prefix
    // cannot simply go first.
    EXPECT_NE(p->object, 0u);  // linked: the prefix went after "#version"
    programs.UnbindProgram(program);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A group whose shader file is missing never yields a usable program.
    const int broken = programs.GetProgram({Effect("e6")});
    // pm_missing.vert is never written to the folder. Applying the program must cope with that and
    // leave the object at 0.
    programs.ApplyProgram(broken, nullptr, entries, samplers);
    EXPECT_EQ(programs.GetProgramRecord(broken)->object, 0u);

    // Reloading marks everything again.
    programs.ReloadAll();
    EXPECT_TRUE(p->needsLink);
}

TEST_F(ProgramManagerTest, TimeParametersFollowTheClock)
{
    // With a period the time is wrapped and scaled to a fraction: 12340 modulo 1000 is 340, and
    // 340 / 1000 is 0.34. A period of 0 passes the time on unchanged.
    EXPECT_NEAR(CProgramManager::TimeUniform(12340, 1000), 0.34f, 1e-6);
    EXPECT_EQ(CProgramManager::TimeUniform(12340, 0), 12340.0f);
    // 1234 steps end at 12340, so one step adds 10.
    for (int i = 0; i < 1234; ++i) programs.AdvanceTime();
    ASSERT_EQ(programs.GetTime(), 12340u);

    std::vector<jrx::SEffectEntry> entries;
    // LinkEffects picks the program and also fills the entries that ApplyProgram takes its
    // parameter values from.
    const int program = programs.LinkEffects({Effect("e3")}, {}, {}, entries);
    std::vector<jrx::TexAnimBasic*> samplers;
    programs.ApplyProgram(program, nullptr, entries, samplers);
    const unsigned object = programs.GetProgramRecord(program)->object;
    ASSERT_NE(object, 0u);
    // The start value lies outside what the clock can send, so a read that stores nothing cannot
    // pass for a result.
    GLfloat sent = -1.0f;
    // The value is read back from the program object itself. The DATA 1000 of "clock" in e3 acts
    // as its period, which gives the same 0.34 as above.
    jrx::glGetUniformfvARB(object, jrx::glGetUniformLocationARB(object, "clock"), &sent);
    EXPECT_NEAR(sent, 0.34f, 1e-6);
    // e3's "shared" value has no global parameter and is never looked up.
    EXPECT_EQ(entries[0].values[0].location, -2);
    programs.UnbindProgram(program);

    // A million steps of 10 add exactly one full turn, so 10,012,340 comes back to 12340.
    for (int i = 0; i < 1000000; ++i) programs.AdvanceTime();
    EXPECT_EQ(programs.GetTime(), 12340u);  // wrapped at 10,000,000
}

TEST_F(ProgramManagerTest, EffectListFilesStopAtTheirEnd)
{
    // The first three texts end inside a parameter, before EFFECT_LIST_END and inside a group's
    // effect names. The others hold an unknown word and a wrong header. A reader that waits for a
    // closing word without noticing the end of the text would never return.
    const char* broken[] = {
        "EFFECT_LIST EFFECT NAME \"x\" PARAMETERS_BEGIN PARAMETER NAME \"p\"",
        "EFFECT_LIST EFFECT NAME \"y\" EFFECT_DESC_END",
        "EFFECT_LIST EFFECT_LIST_END EFFECT_COMBINATIONS EFFECT_GROUP EFFECTS EFFECT",
        "EFFECT_LIST EFFECT_LIST_END EFFECT_COMBINATIONS BOGUS",
        "NOT_AN_EFFECT_LIST",
    };
    for (const char* text : broken) {
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(text, 0));
        // The same manager reads one text after another on top of the fixture's list, so a failed
        // read must also leave it fit for the next.
        EXPECT_EQ(programs.ReadEffectList(*s), -1) << text;
    }
    EXPECT_GE(Effect("y"), 0);  // registered before the fault: kept
    EXPECT_EQ(programs.LoadEffectList("no/such/", "list"), -1);
}
