// The console's map and debug-drawing commands: switches of the battle's
// debug state and the rebuilds of the map structures they show.
#include <string>

#include "TactGameLib/console/ConsoleCommands.h"
#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/animation/AnimSubject.h"
#include "tvk/vfs/PathUtils.h"

namespace tactconsole {

namespace {

// Dereferences the game without a test, because the terminal enters a handler only after checking
// that the game exists. The reference is to the battle's own state, so writes through it need no
// storing back.
TactDebugInfo& MapDebug() { return TactGame::GetTactGame()->debugInfo; }

// The shape drawings: -1 switches the drawing off, any other shape id
// switches it on and becomes the one shape of all three drawings.
void SetShapeDrawing(bool TactDebugInfo::*drawing, int32_t shape)
{
    // All three drawings share debugShapeId. After "shape_pass 3" and "shape_stand 5" both
    // drawings are on and both show shape 5; "shape_pass -1" then ends the first and leaves the
    // second on shape 5.
    TactDebugInfo& debug = MapDebug();
    debug.*drawing = shape != -1;
    // The id is left alone on -1, since another drawing that is still on reads the same field.
    if (shape != -1) debug.debugShapeId = shape;
}

void ToggleLabel(int label) { MapDebug().TogglePanel(label); }

}  // namespace

void FieldOccupancy(TactCmdTerminal&, CmdArgValue* values)
{
    TactDebugInfo& debug = MapDebug();
    // A toggle, although the command carries a value: with the drawing on, "field_occ 4" switches
    // it off while storing 4, and a further call is needed to see the new start height.
    debug.drawFieldOccupancy = !debug.drawFieldOccupancy;
    debug.occupancyStartZ = values[0].GetFloat();
    // The tick is taken once, when the command runs, and does not follow the battle afterwards.
    debug.occupancyTick = TactGame::GetTactGame()->gameTick;
}

void ShapePassability(TactCmdTerminal&, CmdArgValue* values)
{
    SetShapeDrawing(&TactDebugInfo::drawShapePassability, values[0].GetInt());
}

void ShapeStandability(TactCmdTerminal&, CmdArgValue* values)
{
    SetShapeDrawing(&TactDebugInfo::drawShapeStandability, values[0].GetInt());
}

void ShapeUnderCursor(TactCmdTerminal&, CmdArgValue* values)
{
    SetShapeDrawing(&TactDebugInfo::drawShapeUnderCursor, values[0].GetInt());
}

void RecomputeFields(TactCmdTerminal&, CmdArgValue*) { TactGame::GetTactGame()->RebuildFields(); }

void RecomputePassability(TactCmdTerminal&, CmdArgValue*)
{
    // Both managers are required here; with either one absent the command ends silently.
    if (TactGame::GetFieldMng() && TactGame::GetShapeMng()) TactGame::GetTactGame()->RecomputePassWords();
}

void FieldsInfo(TactCmdTerminal& terminal, CmdArgValue*)
{
    FieldMng* fields = TactGame::GetFieldMng();
    if (!fields) return;
    // Has to run before Statistics is read, so that the printed numbers describe the fields as
    // they are now.
    fields->ComputeStatistics();
    const SFieldStatistics& s = fields->Statistics();
    // The casts match the arguments to the format: %lld needs long long whatever type the counters
    // have, and %.1f takes a double.
    terminal.Printf("fields %d x %d: %lld cells, %lld empty columns, largest column %d\n", s.width, s.height,
                    static_cast<long long>(s.cells), static_cast<long long>(s.emptyColumns), s.largestColumn);
    terminal.Printf("heights %.1f to %.1f, %lld cells with reservations, %lld bytes\n", static_cast<double>(s.lowest),
                    static_cast<double>(s.highest), static_cast<long long>(s.cellsWithReservations),
                    static_cast<long long>(s.memoryBytes));
}

// The file name is typed input: only names below the working folder, the
// game's writable root, are written and read back.
void SaveLoadFields(TactCmdTerminal&, CmdArgValue* values)
{
    const char* name = values[0].GetString();
    // The null test stands first, so the path check is given a real string.
    if (!name || !tvk::IsRelativePathBelow(name)) return;
    TactGame::GetTactGame()->SaveAndLoadFields(name, values[1].GetInt() != 0);
}

void CreateLogic(TactCmdTerminal&, CmdArgValue*)
{
    if (LogicNodeTree* tree = TactGame::GetLogicNodeTree()) tree->Rebuild(true);
}

void CreateLogicFlat(TactCmdTerminal&, CmdArgValue*)
{
    if (LogicNodeTree* tree = TactGame::GetLogicNodeTree()) tree->Rebuild(false);
}

void PathInfo(TactCmdTerminal&, CmdArgValue*) { ToggleLabel(TactDebugInfo::kPathInfoPanel); }

void CursorInfo(TactCmdTerminal&, CmdArgValue*) { ToggleLabel(TactDebugInfo::kCursorInfoPanel); }

void UnitInfo(TactCmdTerminal&, CmdArgValue*) { ToggleLabel(TactDebugInfo::kUnitInfoPanel); }

void DebugPath(TactCmdTerminal&, CmdArgValue* values)
{
    TactDebugInfo& debug = MapDebug();
    // Sets instead of toggling, so repeating debug_path with other numbers just replaces the shape
    // and height; debug_path_off clears only the switch.
    debug.debugPathEnabled = true;
    debug.debugPathShapeId = values[0].GetInt();
    debug.debugPathHeight = values[1].GetInt();
}

void DebugPathOff(TactCmdTerminal&, CmdArgValue*) { MapDebug().debugPathEnabled = false; }

// This switch is a global of the animation code and not a member of debugInfo, so it does not
// belong to one battle's state.
void Skeletons(TactCmdTerminal&, CmdArgValue*) { g_animDrawSkeletons = !g_animDrawSkeletons; }

// The planners' debug view is the humanoids' foot steps.
void Footsteps(TactCmdTerminal&, CmdArgValue*) { g_animDrawPlanners = !g_animDrawPlanners; }

void PhysicsFaces(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = TactGame::GetTactScene()) scene->ToggleDrawPhysicsLines();
}

void MarkArea(TactCmdTerminal&, CmdArgValue* values)
{
    AreasManager* areas = TactGame::GetAreasMng();
    const char* id = values[0].GetString();
    // A missing manager, a missing id and an unknown id all end as null, which the next test turns
    // into no action.
    CArea* area = areas && id ? areas->GetArea(id) : nullptr;
    if (area) area->SetMarked(!area->IsMarked());
}

}  // namespace tactconsole
