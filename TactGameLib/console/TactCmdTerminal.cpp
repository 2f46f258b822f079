/*
 * Turns a fixed table of rows into the callbacks of a command table terminal. The constructor
 * walks the rows once and registers a closure for each, holding the row's handler and the
 * terminal's own address. When a typed line matches, the closure receives the parsed values, asks
 * whether there is a battle to act on, and only then enters the handler. Handlers reach the battle
 * through the static accessors of TactGame and use the terminal just for printing. Many
 * dereference the game without a test of their own, so they must not be called around that check.
 */
#include "TactGameLib/console/TactCmdTerminal.h"

#include <iterator>

#include "TactGameLib/console/ConsoleCommands.h"

// The table lies in the commands' namespace, which names its handlers.
namespace tactconsole {
namespace {

// Rows are filled by position, and three of the four members are C strings, so a name, format and
// help text in the wrong order would still compile. The strings are literals and the handlers
// plain functions, which lets the whole table be a compile-time constant that outlives any
// terminal built from it.
struct SCommandRow {
    // A plain function pointer, to which a template instance such as ToggleDebug<&D::drawFields>
    // converts as well. Vision and PostProcessing are only declared in the header and are
    // instantiated explicitly in RenderCommands.cpp, so a row with a new mode needs its
    // instantiation added there or the program does not link.
    Handler handler;
    // The name belongs to the row and not to the handler, so one handler can answer to several
    // names, as GameCamera does for game_camera and gc.
    const char* name;
    // One letter for each argument in typing order: i is read with GetInt, f with GetFloat and s
    // with GetString. The handler indexes its values in the same order, so "sfff" puts the file of
    // load_model in values[0] and its coordinates in values[1] to values[3]. The compiler does not
    // check this agreement; a changed format needs the handler's indexes and getters changed with
    // it.
    const char* format;
    // Text for the person at the console; no handler receives it. What a command accepts is
    // settled by the format, not by the arguments named here.
    const char* help;
};

using D = TactDebugInfo;

// The commands in registration order, which is also the order lines try
// them in and the order of the "?" listing. The second add_unit is never
// reached: the first takes every add_unit line and keeps a second word in
// its extra value.
constexpr SCommandRow kCommands[] = {
    {Wireframe, "wireframe", "", "sets or unsets wireframe"},
    {Normals, "normals", "", "sets or unsets drawing of normals of objects"},
    {Hide, "hide", "", "hide all models"},
    {Unhide, "unhide", "", "unhide all models"},
    {ChangeView, "change_view", "", "switch between dummy geometry and solid geometry"},
    {DebugDraw, "debug_draw", "", "allows debug drawing of BSP tree"},
    {SceneStats, "scene_stats", "", "show/hide scene stats"},
    {Resolution, "resolution", "ii", "change desktop resolution (width/height"},
    {ToggleDebug<&D::drawFields>, "fields", "", "allows debug drawing of fields"},
    {ToggleDebug<&D::drawCeilings>, "ceilings", "", "allows debug drawing of ceiling on fields"},
    {ToggleDebug<&D::drawFieldConnections>, "field_cons", "", "allows debug drawing of field connections"},
    {ToggleDebug<&D::drawFieldMaterials>, "field-mats", "", "allows debug drawing of field materials"},
    {ToggleDebug<&D::drawFieldCosts>, "field_costs", "", "allows debug drawing of field movement costs"},
    {FieldOccupancy, "field_occ", "f", "allows debug drawing of field occupy lists (start z)"},
    {ToggleDebug<&D::drawFieldLevels>, "field_levels", "", "allows debug drawing of field levels"},
    {ShapePassability, "shape_pass", "i", "allows debug drawing of shape passabilities (shapeId, -1 = do not draw)"},
    {ShapeStandability, "shape_stand", "i", "allows debug drawing of shape standabilities (shapeId, -1 = do not draw)"},
    {ShapeUnderCursor, "draw_shape", "i",
     "allows debug drawing of shape fields under cursor (so that field under cursor is main field of shape "
     "(shapeId, -1 = do not draw)"},
    {RecomputeFields, "recompute_fields", "", "recomputes fields"},
    {RecomputePassability, "recompute_passability", "", "recomputes passability fields"},
    {FieldsInfo, "fields_info", "", "writes info about fields to console"},
    {SaveLoadFields, "save_load_fields", "si", "saves field manager to specified file and then loads it (fileName, binary)"},
    {ToggleDebug<&D::drawDoorFields>, "door_fields", "", "door fields drawing on/off"},
    {ToggleDebug<&D::drawLogicNodes>, "logic", "", "debug drawing of logic nodes manager on/off"},
    {CreateLogic, "create_logic", "", "re-creates logic nodes"},
    {CreateLogicFlat, "create_logic2", "", "re-creates logic nodes without subdivision"},
    {ToggleDebug<&D::drawLastPath>, "draw_path", "", "draws last pathfinding info"},
    {PathInfo, "path_info", "", "on/off path info show"},
    {CursorInfo, "cursor_info", "", "on/off cursor info show"},
    {DebugPath, "debug_path", "ii", "turns on debug pathfinding (shapeId, height)"},
    {DebugPathOff, "debug_path_off", "", "turns off debug pathfinding"},
    {AddUnit, "add_unit", "s", "adds unit of specified type (unit type - male, female, ...)"},
    {AddUnitWithModel, "add_unit", "ss", "adds unit of specified type with specified model (unit type, model file name)"},
    {AddEnemy, "add_enemy", "s", "adds unit by enemy unit template"},
    {UnitInfo, "unit_info", "", "on/off unit info show"},
    {ToggleDebug<&D::adjustFormationSpeed>, "adjust_speed", "", "enables/disables speed adjustment of units in formations"},
    {ToggleDebug<&D::aiEnabled>, "ai", "", "on.off ai"},
    {MarkUnit, "mark_unit", "", "marks selected unit"},
    {ToggleDebug<&D::noVisibility>, "no_vis", "", "unit visibility on/off"},
    {PrintInfo, "print_info", "", "prints selected unit info to console"},
    {Equip, "equip", "s", "equips selected unit (item template name)"},
    {LoadAmmo, "load_ammo", "s", "loads ammo to weapon of selected unit (ammo item template name)"},
    {MassHp, "mass_hp", "", "cheats mass HP of player units"},
    {FullHeal, "full_heal", "", "cheats full heal of player units"},
    {DebugModels, "debug_models", "", "on/off unit debug models"},
    {MindControl, "mc", "ii", "mind controls unit (id of unit that mind controlls, id of unit that is mind controlled)"},
    {MindControlStop, "mc_stop", "i", "stops mind controll (id of unit that mind controlls)"},
    {AddEffect, "add_effect", "s", "adds effect to selected unit (effect template stringId)"},
    {RemoveEffect, "rm_effect", "s", "removes effect from selected unit (effect template stringId)"},
    {PrintEffects, "print_effects", "", "pritns effects from selected unit to console"},
    {ToggleDebug<&D::untouchable>, "untouch", "", "makes player units invincible"},
    {Hit, "hit", "iii", "hits unit (stun, temp, perm damage)"},
    {AddTraining, "add_training", "s", "adds training to selected unit (training string id)"},
    {AllTrainings, "all_trainings", "", "adds all trainings to selected unit"},
    {Capture, "capture", "", "captures selected unit"},
    {Release, "release", "", "releases captured selected unit"},
    {Addon, "addon", "s", "equips addon on unit weapon (item template string id)"},
    {KillEnemies, "kill_enemies", "", "kills all enemies"},
    {LoadModel, "load_model", "sfff", "loads specified model and places it to specified coords (pathToFile, x, y, z)"},
    {RunScript, "run_script", "s", "runs lua script (script file name)"},
    {RunFunction, "run_function", "s", "runs lua function (function name)"},
    {RunString, "run_string", "s", "runs given string in lua VM (string)"},
    {ScriptGlobals, "script_globals", "", "prints lua state globals"},
    {End, "end", "", "returns to strategic game"},
    {Win, "win", "", "wins and returns to strategic game"},
    {GameCamera, "game_camera", "", "game camera view on/off"},
    {FirstPersonCamera, "fpc", "", "first person camera view on/off"},
    {GameCamera, "gc", "", "alias pro game_camera (kdo to ma furt cely psat...)"},
    {Accept, "start_sound", "", "starts debug sound"},
    {Accept, "stop_sound", "", "stops debug sound"},
    {Accept, "sound_dist", "ff", "sets debug sound source distances (ref dist, max dist)"},
    {ListenerHeight, "listener_z", "f", "sets listener height above camera"},
    {Skeletons, "skeletons", "", "hide/unhide unit skeletons"},
    {Footsteps, "footsteps", "", "hide/unhide unit footsteps"},
    {ToggleDebug<&D::drawHelperBoxes>, "helper_bbox", "", "hide/unhide unit helperbounding boxes"},
    {Fall, "fall", "ffff", "falls down selected unit using physics (x y z of source, strength of impulse)"},
    {ToggleDebug<&D::drawFallInfo>, "draw_fall", "", "debug drawing of fall info on/off"},
    {PhysicsFaces, "phys_faces", "", "draw physics collisions with faces on/off"},
    {ToggleDebug<&D::noPhysicsFalls>, "no_phys", "", "on/off falls using physics"},
    {OnlyLightmaps, "only_lightmaps", "", "draws only lightmaps"},
    {AllEffectsOff, "all_effects_off", "", "switches all effects off"},
    {AllEffectsOn, "all_effects_on", "", "switches all effect on"},
    {EffectOff, "effect_off", "s", "switches given effect off"},
    {EffectOn, "effect_on", "s", "switches given effects on"},
    {ReloadAllPrograms, "reload_all_programs", "", "reloads all programs"},
    {SetTexturesScale, "set_texs_scale", "i", "set textures scale (0,1,2,3,4,5,6,7,8)"},
    {ReloadAllTextures, "reload_all_texs", "", "reloads all textures"},
    {ToggleShaderLights, "toggle_shader_lights", "", "toggle hacked shader lights on/off"},
    {ShadersQuality, "shaders_quality", "ss",
     "nastavi kvalitu shaderu par0: (very_high | high | medium | low) par1: (dynLight_high | dynLight_medium | "
     "dynLight_low)"},
    {DebugEffectMode, "debug_effect_mode", "i", "nastavi rezim debug effectu 0-15, 16 znamena off"},
    {VideoMode, "video_mode", "iii", "width height refresh"},
    {Vision<0>, "normal", "", "normal vision"},
    {Vision<3>, "infra", "", "infra vision post processing"},
    {Vision<4>, "night", "", "night vision post processing"},
    {Vision<5>, "psi", "", "psi vision post processing"},
    {Vision<6>, "emp", "", "electro-magnetic vision post processing"},
    {Vision<7>, "matrix", "", "matrix sux"},
    {PostProcessing<0>, "pp0", "", "none post processing"},
    {PostProcessing<2>, "pp2", "", "smart gamma 2 post processing"},
    {PostProcessing<3>, "ppsva", "", "experimental stereo vision post processing A (yellow - blue)"},
    {PostProcessing<4>, "ppsvb", "", "experimental stereo vision post processing B (red - cyan)"},
    {Naked, "naked", "", "surprise :)"},
    {ToggleDebug<&D::debugLines>, "debug_lines", "", "debug line drawing on/off"},
    {ReloadConstants, "reload_consts", "", "reloads constants"},
    {MarkArea, "mark_area", "s", "toggles area marking on/off (area stringid)"},
    {SaveScene, "save_scene", "s", "saves scene to given file"},
    {DetectMines, "mines", "", "detects all mines"},
    {ToggleDebug<&D::soundDebug>, "sound_debug", "", "debug sound info on/off"},
};
// The array takes its size from its rows, so a row added or removed without changing the header's
// constant stops the build: one more row gives 109 against 108. Only the number is compared; the
// order of the rows and repeated names go unchecked.
static_assert(std::size(kCommands) == TactCmdTerminal::kCommandCount);

// A battle the commands can act on: the tactical game exists, runs and
// has its managers.
bool BattleReady()
{
    // Null while no tactical game exists, which is an ordinary state for a console that can
    // outlive or precede a battle.
    const TactGame* game = TactGame::GetTactGame();
    // The order matters: the null test guards the call to IsSuspended. Of the managers only the
    // unit manager is tested, which is why ForPlacedUnits and the mind control commands use it
    // directly, while handlers that need the fields, the cameras, the scripts or the areas test
    // those themselves.
    return game && !game->IsSuspended() && TactGame::GetUnitMng();
}

}  // namespace
}  // namespace tactconsole

// Touches no battle state, so a terminal can be built before a battle is ready.
TactCmdTerminal::TactCmdTerminal()
{
    for (const tactconsole::SCommandRow& row : tactconsole::kCommands) {
        // The closure keeps this copy of the pointer and so does not depend on the loop's
        // reference once the iteration is over.
        const tactconsole::Handler handler = row.handler;
        // Handlers expect a TactCmdTerminal, so the closure passes the captured object and ignores
        // the base pointer it is given. The captured address ties the callbacks to this object:
        // they are valid only while it lives and stays where it was built.
        Register(row.name, row.format, row.help, 0, [this, handler](CmdTerminal*, int, CmdArgValue* values) {
            // Tested each time a line runs and not at registration, because battles begin, pause
            // and end while the same callbacks stay registered.
            if (tactconsole::BattleReady()) handler(*this, values);
            // The same answer whether the handler ran or was skipped. Handlers return nothing, so
            // a name that was not found cannot be told from success here.
            return 0;
        });
    }
}
