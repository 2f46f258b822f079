// The battle's console as a terminal: the help listing, matching of names
// and arguments, and lines given without a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/tests/console/ConsoleFixture.h"

namespace consoletest {
namespace {

// The 108 commands in the order lines try them.
const char* const kNames[] = {
    "wireframe", "normals", "hide", "unhide", "change_view", "debug_draw", "scene_stats", "resolution", "fields",
    "ceilings", "field_cons", "field-mats", "field_costs", "field_occ", "field_levels", "shape_pass", "shape_stand",
    "draw_shape", "recompute_fields", "recompute_passability", "fields_info", "save_load_fields", "door_fields",
    "logic", "create_logic", "create_logic2", "draw_path", "path_info", "cursor_info", "debug_path",
    "debug_path_off", "add_unit", "add_unit", "add_enemy", "unit_info", "adjust_speed", "ai", "mark_unit", "no_vis",
    "print_info", "equip", "load_ammo", "mass_hp", "full_heal", "debug_models", "mc", "mc_stop", "add_effect",
    "rm_effect", "print_effects", "untouch", "hit", "add_training", "all_trainings", "capture", "release", "addon",
    "kill_enemies", "load_model", "run_script", "run_function", "run_string", "script_globals", "end", "win",
    "game_camera", "fpc", "gc", "start_sound", "stop_sound", "sound_dist", "listener_z", "skeletons", "footsteps",
    "helper_bbox", "fall", "draw_fall", "phys_faces", "no_phys", "only_lightmaps", "all_effects_off",
    "all_effects_on", "effect_off", "effect_on", "reload_all_programs", "set_texs_scale", "reload_all_texs",
    "toggle_shader_lights", "shaders_quality", "debug_effect_mode", "video_mode", "normal", "infra", "night", "psi",
    "emp", "matrix", "pp0", "pp2", "ppsva", "ppsvb", "naked", "debug_lines", "reload_consts", "mark_area",
    "save_scene", "mines", "sound_debug"};

// The listing has one line per command, not per distinct name, so add_unit appears twice, as in
// kNames. The number of blanks after a name is fixed and does not depend on the name's length.
TEST_F(Console, TheHelpListsEveryCommandInOrderOrThoseOfAPrefix)
{
    EXPECT_EQ(Run("?"), 0);
    // Must stop the test on a mismatch, since the loop and the fixed indices below read Printed()
    // without a further check.
    ASSERT_EQ(Printed().size(), std::size(kNames));
    for (size_t i = 0; i < std::size(kNames); ++i)
        EXPECT_EQ(Printed()[i].rfind(std::string("> ") + kNames[i] + "              [ ", 0), 0u) << Printed()[i];
    EXPECT_EQ(Printed()[0], "> wireframe              [ sets or unsets wireframe ]");
    // Two whole lines are compared as samples, the first and the one at index 88, which is
    // shaders_quality in kNames; the loop above covers just the start of each line.
    EXPECT_EQ(Printed()[88],
              "> shaders_quality              [ nastavi kvalitu shaderu par0: (very_high | high | medium | low) par1: "
              "(dynLight_high | dynLight_medium | dynLight_low) ]");

    // The text after the question mark must stand at the start of a name: door_fields and
    // save_load_fields contain "fi" and stay out. The order is that of the table, so fields_info
    // comes after field_levels.
    EXPECT_EQ(Run("?fi"), 0);
    EXPECT_EQ(Printed(), (std::vector<std::string>{
                             "> fields              [ allows debug drawing of fields ]",
                             "> field_cons              [ allows debug drawing of field connections ]",
                             "> field-mats              [ allows debug drawing of field materials ]",
                             "> field_costs              [ allows debug drawing of field movement costs ]",
                             "> field_occ              [ allows debug drawing of field occupy lists (start z) ]",
                             "> field_levels              [ allows debug drawing of field levels ]",
                             "> fields_info              [ writes info about fields to console ]",
                         }));
    EXPECT_EQ(Run("? fi"), 0);
    EXPECT_TRUE(Printed().empty()) << "the blank belongs to the prefix";
}

TEST_F(Console, LinesMatchNamesExactlyAndArgumentsByTheirFormat)
{
    struct SCase {
        const char* line;
        int answer;
        bool unknown;       // "???" printed
        bool fields;        // drawFields afterwards
        int32_t shape;      // debugShapeId afterwards
        bool passability;   // drawShapePassability afterwards
    };
    // Words beyond what a command reads are ignored, as in "fields extra". A number is read up to
    // the first character that does not fit, so "3x" gives 3. Blanks around the words and quotes
    // around an argument are dropped, so '7' gives 7, while a pair of quotes with nothing between
    // them leaves no number to read.
    const SCase cases[] = {
        {"fields extra", 0, false, true, 0, false},
        {"Fields", -1, true, false, 0, false},
        {"", -1, true, false, 0, false},
        {"shape_pass", -1, true, false, 0, false},
        {"shape_pass word", -1, true, false, 0, false},
        {"shape_pass 3x", 0, false, false, 3, true},
        {"  shape_pass   '7'  ", 0, false, false, 7, true},
        {"shape_pass \"\"", -1, true, false, 0, false},
    };
    for (const SCase& c : cases) {
        // The rows share one debug state, so it is put back before each; otherwise the flag set by
        // "fields extra" would still be there for the rows that must change nothing.
        Debug().drawFields = Debug().drawShapePassability = false;
        Debug().debugShapeId = 0;
        EXPECT_EQ(Run(c.line), c.answer) << c.line;
        EXPECT_EQ(Printed(), c.unknown ? std::vector<std::string>{"???"} : std::vector<std::string>{}) << c.line;
        EXPECT_EQ(Debug().drawFields, c.fields) << c.line;
        EXPECT_EQ(Debug().debugShapeId, c.shape) << c.line;
        EXPECT_EQ(Debug().drawShapePassability, c.passability) << c.line;
    }
}

// Two commands bear the name add_unit and they are tried in table order. The first needs just the
// unit's name and ignores the rest, so it also takes the line with a model file: the file name
// stays empty and the unit is placed without a model.
TEST_F(Console, TheFirstAddUnitTakesBothLines)
{
    for (const char* line : {"add_unit Woman", "add_unit Woman units/models/other.txt"}) {
        // Both flags start as the opposite of what is expected, so the checks prove that the
        // command wrote them.
        Debug().placeUnitArmed = false;
        Debug().placeWithModel = true;
        EXPECT_EQ(Run(line), 0) << line;
        EXPECT_TRUE(Debug().placeUnitArmed) << line;
        EXPECT_EQ(Debug().placeSubRace, 1) << line;
        EXPECT_FALSE(Debug().placeWithModel) << line;
        EXPECT_STREQ(Debug().placeModelFile.CStr(), "") << line;
    }
}

// Covers a suspended battle and then no battle at all. In both, a line that matches a command is
// answered with 0 and has no effect.
TEST_F(Console, WithoutABattleLinesAreTakenAndChangeNothing)
{
    game->Suspend();
    EXPECT_EQ(Run("fields"), 0);
    EXPECT_EQ(Run("hit 1 2 3"), 0);
    // Has to be checked before the reset below, because Debug() reaches the state through game.
    EXPECT_FALSE(Debug().drawFields);
    game.reset();
    EXPECT_EQ(Run("ai"), 0);
    EXPECT_EQ(Run("shape_pass 4"), 0);
    // Names are still matched without a battle, so an unknown one gets -1 as usual.
    EXPECT_EQ(Run("nothing"), -1);
}

}  // namespace
}  // namespace consoletest
