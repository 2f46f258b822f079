// The console's unit and battle commands: unit placement, cheats for the
// player's squad, one unit's health, effects, trainings, equipment and
// allegiance, script code, the mission's end and the cameras.
#include <memory>
#include <string>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/console/ConsoleCommands.h"
#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "tvk/vfs/PathUtils.h"

namespace tactconsole {

namespace {

// Relies on the terminal's check that a game exists; a call from anywhere else needs that check
// first.
TactGame& CommandGame() { return *TactGame::GetTactGame(); }
TactDebugInfo& CommandDebug() { return CommandGame().debugInfo; }
// Can be null when no unit is active, so callers test it before use.
TactUnit* ActiveUnit() { return CommandGame().GetActiveUnit(); }

// The record index of `name` in a table of the database; -1 without one.
template <typename Table>
int32_t IndexIn(Table CSharedData::*table, const CmdArgValue& value)
{
    // The table is chosen by a pointer to member, so one lookup serves sub-races, enemy units,
    // effects and trainings. A database that is not there, an argument without a string and an
    // unknown name all give -1.
    const CSharedData* data = GSharedData();
    return data && value.GetString() ? (data->*table).FindIndex(value.GetString()) : -1;
}

TactSquad* CommandPlayerSquad()
{
    const SquadMng* squads = TactGame::GetSquadMng();
    return squads ? squads->GetPlayerSquad() : nullptr;
}

// Calls `act` on the health of every placed unit for which `chosen` holds.
template <typename Chosen, typename Act>
void ForPlacedUnits(Chosen chosen, Act act)
{
    // Units not placed or without a unit record are passed over before the predicate is asked, so
    // the predicate may count on both. The unit manager is used untested because the terminal has
    // already checked it.
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit->placed && unit->GetVYXUnit() && chosen(*unit)) act(unit->GetVYXUnit()->GetHealth());
}

bool InPlayerSquad(const TactUnit& unit)
{
    // Membership is identity of the squad object. Without a player squad the answer is false for
    // every unit, which leaves the healing commands with nobody to act on.
    const TactSquad* player = CommandPlayerSquad();
    return player && unit.GetSquad() == player;
}

// Arms the placement of a unit by the next order click.
void ArmPlacement(int32_t subRace, bool withModel, const std::string& model)
{
    TactDebugInfo& debug = CommandDebug();
    // The sub-race and the enemy template exclude each other: whichever command sets one puts -1
    // in the other, so a placement has a single source.
    debug.placeSubRace = subRace;
    debug.placeEnemyUnit = -1;
    // An unknown sub-race returns before the armed flag is written.
    if (subRace < 0) return;
    debug.placeWithModel = withModel;
    debug.placeModelFile = model.c_str();
    debug.placeUnitArmed = true;
}

}  // namespace

void AddUnit(TactCmdTerminal&, CmdArgValue* values)
{
    ArmPlacement(IndexIn(&CSharedData::subrace, values[0]), false, "");
}

void AddUnitWithModel(TactCmdTerminal&, CmdArgValue* values)
{
    ArmPlacement(IndexIn(&CSharedData::subrace, values[0]), true, Word(values[1]));
}

void AddEnemy(TactCmdTerminal&, CmdArgValue* values)
{
    TactDebugInfo& debug = CommandDebug();
    // The counterpart of ArmPlacement for enemy templates, with the roles of the two ids
    // exchanged. The model override is cleared as well, so a model file named for an earlier
    // placement is not carried over.
    debug.placeEnemyUnit = IndexIn(&CSharedData::enemyunit, values[0]);
    debug.placeSubRace = -1;
    if (debug.placeEnemyUnit < 0) return;
    debug.placeWithModel = false;
    debug.placeModelFile = "";
    debug.placeUnitArmed = true;
}

void MarkUnit(TactCmdTerminal&, CmdArgValue*)
{
    TactUnit* unit = ActiveUnit();
    if (!unit) return;
    unit->SetMarked(!unit->isMarked);
}

void PrintInfo(TactCmdTerminal&, CmdArgValue*)
{
    if (const TactUnit* unit = ActiveUnit(); unit && unit->GetVYXUnit()) unit->GetVYXUnit()->PrintInfoToConsole();
}

void Equip(TactCmdTerminal&, CmdArgValue* values)
{
    if (TactUnit* unit = ActiveUnit()) CommandGame().EquipByName(unit, Word(values[0]));
}

void LoadAmmo(TactCmdTerminal&, CmdArgValue* values)
{
    if (TactUnit* unit = ActiveUnit()) CommandGame().LoadAmmoByName(unit, Word(values[0]));
}

void MassHp(TactCmdTerminal&, CmdArgValue*)
{
    constexpr int kMassHealth = 1000000;
    ForPlacedUnits(InPlayerSquad, [](CUnitHealth& health) {
        // The maximum is raised as well as the damage cleared, which is the difference from
        // FullHeal: that command leaves each unit's own maximum in place.
        health.SetMaximum(kMassHealth);
        health.ClearDamage();
    });
}

void FullHeal(TactCmdTerminal&, CmdArgValue*)
{
    ForPlacedUnits(InPlayerSquad, [](CUnitHealth& health) { health.ClearDamage(); });
}

void DebugModels(TactCmdTerminal&, CmdArgValue*)
{
    TactDebugInfo& debug = CommandDebug();
    // The flag is flipped first because the game is then handed the new value, which keeps the
    // stored switch and the models in step.
    debug.debugModels = !debug.debugModels;
    CommandGame().SetDebugModels(debug.debugModels);
}

void MindControl(TactCmdTerminal&, CmdArgValue* values)
{
    // Only the controlling unit is looked up here; the second id is passed on as a number. With
    // "mc 4 9" unit 4 is told to take control of the unit with id 9.
    if (TactUnit* controller = TactGame::GetUnitMng()->GetUnit(values[0].GetInt()))
        controller->StartMindControl(values[1].GetInt());
}

void MindControlStop(TactCmdTerminal&, CmdArgValue* values)
{
    if (TactUnit* controller = TactGame::GetUnitMng()->GetUnit(values[0].GetInt())) controller->EndMindControl();
}

void AddEffect(TactCmdTerminal&, CmdArgValue* values)
{
    const TactUnit* unit = ActiveUnit();
    // Effects are added through the unit's effect driver by name, whereas RemoveEffect goes to the
    // effect manager of the unit record by table index.
    if (unit && unit->GetEffectDriver() && values[0].GetString())
        unit->GetEffectDriver()->ApplyEffectByName(values[0].GetString(), -1, 1.0f);
}

void RemoveEffect(TactCmdTerminal&, CmdArgValue* values)
{
    TactUnit* unit = ActiveUnit();
    const int32_t effect = IndexIn(&CSharedData::effect, values[0]);
    // The index test keeps the -1 of an unknown name from being used as an effect index.
    if (unit && unit->GetVYXUnit() && effect >= 0) unit->GetVYXUnit()->GetEffectMng().RemoveEffectByIndex(effect, -1);
}

void PrintEffects(TactCmdTerminal& terminal, CmdArgValue*)
{
    const TactUnit* unit = ActiveUnit();
    if (!unit || !unit->GetVYXUnit()) return;
    for (const CEffect& effect : unit->GetVYXUnit()->GetEffectMng().GetEffects()) {
        // The id and the count are printed in two steps that form one line, the second ending it:
        // the id followed by " x2" for a usage of 2.
        terminal.PrintText(effect.templateStringId.CStr());
        terminal.Printf(" x%d\n", effect.usage);
    }
}

void Hit(TactCmdTerminal&, CmdArgValue* values)
{
    const TactUnit* unit = ActiveUnit();
    // The arguments are typed as stun, temporary, permanent but passed on in the reverse order:
    // "hit 5 10 20" calls AddDamage(20, 10, 5).
    if (unit && unit->GetVYXUnit())
        unit->GetVYXUnit()->GetHealth().AddDamage(values[2].GetInt(), values[1].GetInt(), values[0].GetInt());
}

void AddTraining(TactCmdTerminal&, CmdArgValue* values)
{
    TactUnit* unit = ActiveUnit();
    const int32_t index = IndexIn(&CSharedData::training, values[0]);
    CUnitTraining* training =
        unit && unit->GetVYXUnit() ? unit->GetVYXUnit()->GetTrainings().GetTraining(index) : nullptr;
    // The null test covers a missing unit and a missing training alike.
    if (training) training->SetProgress(1.0f);
}

// Only the trainings not yet completed: a completed one keeps its progress.
void AllTrainings(TactCmdTerminal&, CmdArgValue*)
{
    TactUnit* unit = ActiveUnit();
    if (!unit || !unit->GetVYXUnit()) return;
    CUnitTrainingList& trainings = unit->GetVYXUnit()->GetTrainings();
    // The index stays within the list's own count, so the training is used without a null test.
    for (int i = 0; i < trainings.GetCount(); ++i)
        if (!trainings.IsTrainingCompleted(i)) trainings.GetTraining(i)->SetProgress(1.0f);
}

void Capture(TactCmdTerminal&, CmdArgValue*)
{
    if (TactUnit* unit = ActiveUnit()) unit->Capture();
}

void Release(TactCmdTerminal&, CmdArgValue*)
{
    if (TactUnit* unit = ActiveUnit()) unit->Release();
}

void Addon(TactCmdTerminal&, CmdArgValue* values)
{
    if (TactUnit* unit = ActiveUnit()) CommandGame().AttachAddonByName(unit, Word(values[0]));
}

// Neutral units are hit too: everything placed and living outside the
// player's squad.
void KillEnemies(TactCmdTerminal&, CmdArgValue*)
{
    // The living are picked first, so the dead take no further damage.
    ForPlacedUnits([](const TactUnit& unit) { return unit.IsAlive() && !InPlayerSquad(unit); },
                   [](CUnitHealth& health) {
                       // Each of the three kinds of damage alone exceeds the maximum: a unit with
                       // a maximum of 50 receives 100 of each.
                       const int twice = 2 * health.GetMaximum();
                       health.AddDamage(twice, twice, twice);
                   });
}

void LoadModel(TactCmdTerminal&, CmdArgValue* values)
{
    const char* file = values[0].GetString();
    // The file is typed input, so only relative names below the working folder are loaded.
    if (!file || !tvk::IsRelativePathBelow(file)) return;
    CommandGame().LoadModelAt(file, {values[1].GetFloat(), values[2].GetFloat(), values[3].GetFloat()});
}

void RunScript(TactCmdTerminal&, CmdArgValue* values) { CommandGame().RunScriptFile(Word(values[0]), false); }

void RunFunction(TactCmdTerminal&, CmdArgValue* values)
{
    if (ScriptManager* scripts = TactGame::GetScriptMng()) scripts->CallGlobal(Word(values[0]).c_str(), 0);
}

void RunString(TactCmdTerminal&, CmdArgValue* values)
{
    if (ScriptManager* scripts = TactGame::GetScriptMng()) scripts->RunString(Word(values[0]));
}

void ScriptGlobals(TactCmdTerminal&, CmdArgValue*)
{
    if (ScriptManager* scripts = TactGame::GetScriptMng()) scripts->SaveGlobals();
}

void End(TactCmdTerminal&, CmdArgValue*) { CommandGame().RequestDefeat(true); }

void Win(TactCmdTerminal&, CmdArgValue*)
{
    // The flag is set before the request, so whatever handles the request already finds the
    // mission marked as won. A battle without a mission object skips this and still requests the
    // victory.
    if (CommandGame().mission) CommandGame().mission->victory = true;
    CommandGame().RequestVictory(true);
}

void GameCamera(TactCmdTerminal&, CmdArgValue*)
{
    CameraMng* cameras = TactGame::GetCameraMng();
    if (!cameras) return;
    // Switches between the debug and the automatic camera only; in any other type, such as first
    // person, the command changes nothing.
    if (cameras->GetCameraType() == CameraMng::kDebugCamera)
        cameras->SetCameraType(CameraMng::kAutoCamera);
    else if (cameras->GetCameraType() == CameraMng::kAutoCamera)
        cameras->SetCameraType(CameraMng::kDebugCamera);
}

void FirstPersonCamera(TactCmdTerminal&, CmdArgValue*)
{
    CameraMng* cameras = TactGame::GetCameraMng();
    if (!cameras) return;
    const bool current = cameras->GetCameraType() == CameraMng::kFirstPersonCamera;
    // Leaving first person leads to the automatic camera and not to the type used before: from the
    // debug camera, two "fpc" commands end in the automatic one.
    cameras->SetCameraType(current ? CameraMng::kAutoCamera : CameraMng::kFirstPersonCamera);
}

void Fall(TactCmdTerminal&, CmdArgValue* values)
{
    const TactUnit* unit = ActiveUnit();
    UnitMng* units = TactGame::GetUnitMng();
    if (unit && units)
        units->StartFalling(unit->id, {values[0].GetFloat(), values[1].GetFloat(), values[2].GetFloat()},
                            values[3].GetFloat());
}

// Only units whose sub-race is of kind 1 have the other body model.
void Naked(TactCmdTerminal&, CmdArgValue*)
{
    const TactUnit* unit = ActiveUnit();
    CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    if (!record || !record->GetSubRace() || record->GetSubRace()->kind != 1) return;
    // The mode is kept in the unit record, so it changes even when the unit has no model to
    // refresh.
    record->nakedMode = !record->nakedMode;
    if (CUnitModel* model = unit->GetModel()) {
        // The model is updated before the animation, so the animation is applied to the body that
        // was just chosen.
        model->UpdateModel();
        model->UpdateAnimation(unit->GetAnimationTime(), true, true, true);
    }
}

void ReloadConstants(TactCmdTerminal&, CmdArgValue*) { CommandGame().ReloadConstants(); }

void DetectMines(TactCmdTerminal&, CmdArgValue*)
{
    if (CAutonomWeaponMng* weapons = TactGame::GetAutonomWeaponMng()) weapons->RevealAll();
}

}  // namespace tactconsole
