// The console's rendering and display commands on the flat test battle in
// a real application window: the window's size, the texture manager, the
// configuration, the renderer's switches and what it cannot do.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/tests/console/RecordingControl.h"
#include "TactGameLib/tests/support/FlatBattleGL.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "platform/window/Window.h"

namespace consoletest {
namespace {

// Runs single console lines against a flat battle in a real window and checks what they change
// outside the console: the client area, the texture manager's scale, the configuration and the
// renderer. SetUp lifts the suspension and attaches the recording control before a test sends its
// first line. Tests then call Run and read the effect back through Renderer, Client, window or
// app, or through the answer and control.lines.
class ConsoleGL : public battletest::FlatBattleGL {
protected:
    void SetUp() override
    {
        FlatBattleGL::SetUp();
        game->UnSuspend();  // the commands act on a running battle
        console.SetTerminalControl(&control);
    }
    // Clearing first leaves in control.lines just what this one line printed, so a test can
    // compare the whole list.
    int Run(const std::string& line)
    {
        control.lines.clear();
        return console.Execute(line.c_str());
    }
    VyxUScene& Renderer() const { return *Scene().GetScene(); }
    plat::Rect Client() const { return plat::GetClientRect(window->GetHandle()); }

    // Declared before the console, which is given its address, so it is destroyed after the
    // console.
    CRecordingControl control;
    TactCmdTerminal console;
};

TEST_F(ConsoleGL, TextureScaleAsAPowerOfTwo)
{
    struct SCase {
        const char* line;
        int32_t divisor;
    };
    // The divisor is 1 shifted left by the low five bits of the argument, with the shift capped at
    // 30 so the result stays a positive int32_t. So 33 counts as 1 and gives 2, 32 counts as 0 and
    // gives 1, and both -1 and 63 count as 31, which the cap brings to 1 << 30.
    const SCase cases[] = {
        {"set_texs_scale 3", 8},        {"set_texs_scale 33", 2},       {"set_texs_scale 0", 1},
        {"set_texs_scale 30", 1 << 30}, {"set_texs_scale -1", 1 << 30}, {"set_texs_scale 31", 1 << 30},
        {"set_texs_scale 63", 1 << 30}, {"set_texs_scale 32", 1},
    };
    for (const SCase& c : cases) {
        Run(c.line);
        EXPECT_EQ(window->GetTextureManager()->scaleFactor, c.divisor) << c.line;
    }
}

TEST_F(ConsoleGL, ShaderQualitiesGoToTheConfigurationAndOnlyTheExactLowWordDimsTheLights)
{
    ConfigFile& config = *app->GetConfig();
    Run("shaders_quality high dynLight_low");
    EXPECT_STREQ(config.GetStringDefault("system/shaders", ""), "high");
    EXPECT_STREQ(config.GetStringDefault("system/dyn_lights", ""), "dynLight_low");
    EXPECT_EQ(Renderer().GetLightData().advancedLights, 0);
    // Differs from the first line's word just by the capital L. The comparison respects case, so
    // this counts as something other than low and advancedLights becomes 1.
    Run("shaders_quality low dynLight_Low");
    EXPECT_EQ(Renderer().GetLightData().advancedLights, 1);
}

TEST_F(ConsoleGL, TheWindowTakesTheAskedSizeAndVideoModeItsOwn)
{
    Run("resolution 100 80");
    EXPECT_EQ(Client().right, 100);
    EXPECT_EQ(Client().bottom, 80);
    // The window is 100 by 80 at this point, so the size read next can only come from this
    // command.
    Run("video_mode 640 480 60");
    EXPECT_EQ(Client().right, 1280) << "the given numbers are not used";
    EXPECT_EQ(Client().bottom, 960);
    EXPECT_EQ(Run("video_mode 640 480"), -1) << "the three numbers must be given";
}

TEST_F(ConsoleGL, DebugEffectModesOutsideTheRangeChangeNothing)
{
    ASSERT_GE(Renderer().GetDebugEffectId(), 0) << "the effect list has \"debug\"";
    const int plain = ColourMaterial(1.0f, 0.0f, 0.0f, "plain");
    jrx::SceneModelLeaf* leaf = Leaf(Square(0.0f, 0.0f, 1.0f), plain);
    Renderer().GetRoot()->AddChild(leaf, nullptr, false);
    // For both modes the leaf must keep the very material index it was given, not merely a similar
    // material.
    for (const char* line : {"debug_effect_mode -1", "debug_effect_mode 17"}) {
        Run(line);
        EXPECT_EQ(leaf->GetMaterial(), plain) << line;
    }
    Run("debug_effect_mode 3");
    // The material is read from the leaf again, since the command may have given it another one
    // than plain.
    EXPECT_TRUE(Materials().HasEffect(leaf->GetMaterial(), Renderer().GetDebugEffectId(), true));
}

// The debug view's variant carries the effect "debug", which the effect
// commands then switch by its name.
TEST_F(ConsoleGL, ShaderEffectsAreSwitchedByNameOnEveryMaterial)
{
    const int debug = Renderer().GetDebugEffectId();
    ASSERT_GE(debug, 0) << "the effect list has \"debug\"";
    jrx::SceneModelLeaf* leaf = Leaf(Square(0.0f, 0.0f, 1.0f), ColourMaterial(0.0f, 1.0f, 0.0f, "switched"));
    Renderer().GetRoot()->AddChild(leaf, nullptr, false);
    Run("debug_effect_mode 2");
    // Asks for the leaf's material at each call, because a command may swap it. The last argument
    // true counts the effect only while it is switched on.
    const auto enabled = [&] { return Materials().HasEffect(leaf->GetMaterial(), debug, true); };
    ASSERT_TRUE(enabled());
    struct SCase {
        const char* line;
        bool enabled;
    };
    // The order matters, as each row starts from the state the row before left. The unknown name
    // comes while "debug" is off, so false shows that it switched nothing on, and only_lightmaps
    // follows all_effects_on so that it has something to switch off.
    const SCase cases[] = {
        {"effect_off debug", false}, {"effect_on no_such_effect", false},
        {"effect_on debug", true},   {"all_effects_off", false},
        {"all_effects_on", true},    {"only_lightmaps", false},
    };
    for (const SCase& c : cases) {
        Run(c.line);
        EXPECT_EQ(enabled(), c.enabled) << c.line;
    }
    ASSERT_GE(Renderer().GetRenderModeCount(), 1);
    EXPECT_NE(Renderer().GetRenderModes()[0].flags & 64, 0) << "only the light maps";
}

TEST_F(ConsoleGL, SceneStatisticsToggleAndTheShaderLightsAreNotAvailable)
{
    // The starting state is read rather than assumed; two toggles must lead back to it.
    const bool shown = Renderer().IsStatisticsVisible();
    Run("scene_stats");
    EXPECT_NE(Renderer().IsStatisticsVisible(), shown);
    Run("scene_stats");
    EXPECT_EQ(Renderer().IsStatisticsVisible(), shown);
    // The answer is 0 because the name matched a command; that it does nothing is told by the
    // printed line alone.
    EXPECT_EQ(Run("toggle_shader_lights"), 0);
    EXPECT_EQ(control.lines, std::vector<std::string>{"toggle_shader_lights: not available\n"});
}

}  // namespace
}  // namespace consoletest
