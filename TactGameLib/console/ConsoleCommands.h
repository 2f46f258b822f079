#pragma once
// The handlers of the tactical console's commands, one family a source file
// (MapCommands.cpp, UnitCommands.cpp, RenderCommands.cpp). Each takes the
// command's argument values in format order (the extra last string value
// after them) and acts on the running battle; TactCmdTerminal calls them
// only while a battle with its managers exists. None reports a failure: a
// name that finds nothing makes the command do nothing.
#include <string>

#include "TactGameLib/debug/TactDebugInfo.h"
#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/CmdTerminal.h"

class TactCmdTerminal;

namespace tactconsole {

using Handler = void (*)(TactCmdTerminal& terminal, CmdArgValue* values);

// Gives a switch of the battle's debug state the negation of its value.
template <bool TactDebugInfo::*Switch>
void ToggleDebug(TactCmdTerminal&, CmdArgValue*)
{
    TactDebugInfo& debug = TactGame::GetTactGame()->debugInfo;
    debug.*Switch = !(debug.*Switch);
}

// The typed word of a string value; "" when none was given.
inline std::string Word(const CmdArgValue& value) { return value.GetString() ? value.GetString() : ""; }

// A command accepted that changes nothing.
inline void Accept(TactCmdTerminal&, CmdArgValue*) {}

// --- map and debug drawing (MapCommands.cpp) --------------------------------------------------
void FieldOccupancy(TactCmdTerminal&, CmdArgValue* values);
void ShapePassability(TactCmdTerminal&, CmdArgValue* values);
void ShapeStandability(TactCmdTerminal&, CmdArgValue* values);
void ShapeUnderCursor(TactCmdTerminal&, CmdArgValue* values);
void RecomputeFields(TactCmdTerminal&, CmdArgValue*);
void RecomputePassability(TactCmdTerminal&, CmdArgValue*);
void FieldsInfo(TactCmdTerminal& terminal, CmdArgValue*);
void SaveLoadFields(TactCmdTerminal&, CmdArgValue* values);
void CreateLogic(TactCmdTerminal&, CmdArgValue*);
void CreateLogicFlat(TactCmdTerminal&, CmdArgValue*);
void PathInfo(TactCmdTerminal&, CmdArgValue*);
void CursorInfo(TactCmdTerminal&, CmdArgValue*);
void UnitInfo(TactCmdTerminal&, CmdArgValue*);
void DebugPath(TactCmdTerminal&, CmdArgValue* values);
void DebugPathOff(TactCmdTerminal&, CmdArgValue*);
void Skeletons(TactCmdTerminal&, CmdArgValue*);
void Footsteps(TactCmdTerminal&, CmdArgValue*);
void PhysicsFaces(TactCmdTerminal&, CmdArgValue*);
void MarkArea(TactCmdTerminal&, CmdArgValue* values);

// --- units and the battle (UnitCommands.cpp) ----------------------------------------------------
void AddUnit(TactCmdTerminal&, CmdArgValue* values);
void AddUnitWithModel(TactCmdTerminal&, CmdArgValue* values);
void AddEnemy(TactCmdTerminal&, CmdArgValue* values);
void MarkUnit(TactCmdTerminal&, CmdArgValue*);
void PrintInfo(TactCmdTerminal&, CmdArgValue*);
void Equip(TactCmdTerminal&, CmdArgValue* values);
void LoadAmmo(TactCmdTerminal&, CmdArgValue* values);
void MassHp(TactCmdTerminal&, CmdArgValue*);
void FullHeal(TactCmdTerminal&, CmdArgValue*);
void DebugModels(TactCmdTerminal&, CmdArgValue*);
void MindControl(TactCmdTerminal&, CmdArgValue* values);
void MindControlStop(TactCmdTerminal&, CmdArgValue* values);
void AddEffect(TactCmdTerminal&, CmdArgValue* values);
void RemoveEffect(TactCmdTerminal&, CmdArgValue* values);
void PrintEffects(TactCmdTerminal& terminal, CmdArgValue*);
void Hit(TactCmdTerminal&, CmdArgValue* values);
void AddTraining(TactCmdTerminal&, CmdArgValue* values);
void AllTrainings(TactCmdTerminal&, CmdArgValue*);
void Capture(TactCmdTerminal&, CmdArgValue*);
void Release(TactCmdTerminal&, CmdArgValue*);
void Addon(TactCmdTerminal&, CmdArgValue* values);
void KillEnemies(TactCmdTerminal&, CmdArgValue*);
void LoadModel(TactCmdTerminal&, CmdArgValue* values);
void RunScript(TactCmdTerminal&, CmdArgValue* values);
void RunFunction(TactCmdTerminal&, CmdArgValue* values);
void RunString(TactCmdTerminal&, CmdArgValue* values);
void ScriptGlobals(TactCmdTerminal&, CmdArgValue*);
void End(TactCmdTerminal&, CmdArgValue*);
void Win(TactCmdTerminal&, CmdArgValue*);
void GameCamera(TactCmdTerminal&, CmdArgValue*);
void FirstPersonCamera(TactCmdTerminal&, CmdArgValue*);
void Fall(TactCmdTerminal&, CmdArgValue* values);
void Naked(TactCmdTerminal&, CmdArgValue*);
void ReloadConstants(TactCmdTerminal&, CmdArgValue*);
void DetectMines(TactCmdTerminal&, CmdArgValue*);

// --- rendering, display and sound (RenderCommands.cpp) -------------------------------------------
void Wireframe(TactCmdTerminal&, CmdArgValue*);
void Normals(TactCmdTerminal&, CmdArgValue*);
void Hide(TactCmdTerminal&, CmdArgValue*);
void Unhide(TactCmdTerminal&, CmdArgValue*);
void ChangeView(TactCmdTerminal&, CmdArgValue*);
void DebugDraw(TactCmdTerminal&, CmdArgValue*);
void SceneStats(TactCmdTerminal&, CmdArgValue*);
void Resolution(TactCmdTerminal&, CmdArgValue* values);
void ListenerHeight(TactCmdTerminal&, CmdArgValue* values);
void OnlyLightmaps(TactCmdTerminal&, CmdArgValue*);
void AllEffectsOff(TactCmdTerminal&, CmdArgValue*);
void AllEffectsOn(TactCmdTerminal&, CmdArgValue*);
void EffectOff(TactCmdTerminal&, CmdArgValue* values);
void EffectOn(TactCmdTerminal&, CmdArgValue* values);
void ReloadAllPrograms(TactCmdTerminal&, CmdArgValue*);
void SetTexturesScale(TactCmdTerminal&, CmdArgValue* values);
void ReloadAllTextures(TactCmdTerminal&, CmdArgValue*);
void ToggleShaderLights(TactCmdTerminal&, CmdArgValue*);
void ShadersQuality(TactCmdTerminal&, CmdArgValue* values);
void DebugEffectMode(TactCmdTerminal&, CmdArgValue* values);
void VideoMode(TactCmdTerminal&, CmdArgValue*);
// The vision modes of the tactical scene.
template <int32_t Mode>
void Vision(TactCmdTerminal&, CmdArgValue*);
// The post-processing modes 0, 2, 3, 4.
template <int32_t Mode>
void PostProcessing(TactCmdTerminal&, CmdArgValue*);
void SaveScene(TactCmdTerminal&, CmdArgValue* values);

}  // namespace tactconsole
