// Mission flow, campaign queries and presentation: the functions that pace
// and end the battle, read what the campaign says about the mission and
// show things to the player.
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/script/ScriptLookups.h"
#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/script/ScriptManager.h"
#include "platform/MessageBox.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace tactscript {

namespace {

CMission* Mission() { return Game() ? Game()->mission : nullptr; }

// Runs `action` on the battle when there is one; answers nothing.
template <typename Action>
int OnGame(Action action)
{
    if (TactGame* game = Game()) action(*game);
    return CArgs::None();
}

int Pause(const CArgs&) { return OnGame([](TactGame& g) { g.Pause(); }); }
int Unpause(const CArgs&) { return OnGame([](TactGame& g) { g.Unpause(); }); }
int TogglePause(const CArgs&) { return OnGame([](TactGame& g) { g.TogglePause(); }); }
int Victory(const CArgs&) { return OnGame([](TactGame& g) { g.RequestVictory(true); }); }
int Defeat(const CArgs&) { return OnGame([](TactGame& g) { g.RequestDefeat(true); }); }
int ShowObjective(const CArgs&) { return OnGame([](TactGame& g) { g.objectivePending = true; }); }

// A period below 1 has no multiples to test: false rather than a division
// by zero.
int Timer(const CArgs& args)
{
    const int32_t period = args.Integer(1);
    if (!Game() || period < 1) return args.Fail();
    return args.Answer(Game()->scriptTick % period == 0);
}

int ScriptTick(const CArgs& args) { return Game() ? args.Answer(Game()->scriptTick) : CArgs::None(); }

int IgnoreMessage(const CArgs&) { return CArgs::None(); }

int MessageBox(const CArgs& args)
{
    plat::ShowMessageBox("Script message", args.Text(1));
    return CArgs::None();
}

// The script folder of the options, "" when unset.
std::string ScriptFolder()
{
    const CGameOptions* options = GetGameOptions();
    const CTactOptions* tact = options && options->game ? options->game->tact : nullptr;
    return tact ? tact->scripts.CStr() : "";
}

// Only a file that exists is listed among the included scripts, so that a
// restored battle does not try to run it again; a missing or failing file
// answers false.
int LoadScript(const CArgs& args)
{
    TactGame* game = Game();
    ScriptManager* scripts = game ? TactGame::GetScriptMng() : nullptr;
    if (!scripts) return args.Fail();
    const std::string folder = ScriptFolder();
    const std::string path = folder.empty() ? args.Text(1) : folder + "/" + args.Text(1);
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    const bool exists =
        tvk::IsRelativePathBelow(path.c_str()) && files && files->FileExists(path.c_str()) != 0;
    if (!exists) return args.Answer(false);
    scripts->AddIncludedScript(path);
    return args.Answer(game->RunScriptFile(path, false));
}

// The mission's text field, or the failure value without a mission.
template <tvk::CString CMission::*Field>
int MissionText(const CArgs& args)
{
    const CMission* mission = Mission();
    return mission ? args.Answer((mission->*Field).CStr()) : args.Fail();
}

int Objective(const CArgs& args)
{
    const CMission* mission = Mission();
    const SubObjectivetype* type = mission ? mission->GetCurrentObjectiveType() : nullptr;
    return type ? args.Answer(type->name.CStr()) : args.Fail();
}

int ItemId(const CArgs& args)
{
    const CMission* mission = Mission();
    return mission ? args.Answer(mission->GetItemStringId().CStr()) : args.Fail();
}

int CharacterPerson(const CArgs& args)
{
    const CMission* mission = Mission();
    return mission ? args.Answer(mission->GetCharacterPerson().CStr()) : args.Fail();
}

int EnemyPerson(const CArgs& args)
{
    const CMission* mission = Mission();
    return mission ? args.Answer(mission->GetEnemyPerson().CStr()) : args.Fail();
}

int EnemyPower(const CArgs& args)
{
    const CMission* mission = Mission();
    return mission ? args.Answer(mission->enemyPower) : args.Fail();
}

int PassedDays(const CArgs& args)
{
    const CMission* mission = Mission();
    return mission ? args.Answer(int32_t{mission->veskarDaysSinceTheBeginning}) : args.Fail();
}

// The mission's figure of the faction named by the argument.
template <int FractionInfo::*Figure>
int FactionFigure(const CArgs& args)
{
    const CMission* mission = Mission();
    const CSharedData* data = GSharedData();
    if (!mission || !data) return args.Fail();
    const int index = data->faction.FindIndex(args.Text(1));
    if (index < 0 || static_cast<size_t>(index) >= mission->fractionInfo.size()) return args.Fail();
    return args.Answer(int32_t{mission->fractionInfo[static_cast<size_t>(index)].*Figure});
}

int SetMissionObjective(const CArgs& args)
{
    CMission* mission = Mission();
    if (!mission) return args.Fail();
    mission->additionalObjective.Assign(args.Text(1));
    return args.Answer(true);
}

int EnableLoot(const CArgs&)
{
    if (CMission* mission = Mission()) mission->loot = true;
    return CArgs::None();
}

int SetObjectiveStatus(const CArgs& args)
{
    if (CMission* mission = Mission()) mission->victory = args.Flag(1);
    return CArgs::None();
}

// Known windows answer true whether or not the manager shows them (it shows
// each once, and only with tutorials on).
int ShowTutorial(const CArgs& args, int32_t time)
{
    const CSharedData* data = GSharedData();
    const int row = data ? data->tutorialWindow.FindIndex(args.Text(1)) : -1;
    if (row < 0) return args.Fail();
    if (TutorialManager* tutorials = GetTutorialManager())
        tutorials->ShowRow(row, false, 0, 0, false, -1, jrx::SVec3{0.0f, 0.0f, 0.0f}, time);
    return args.Answer(true);
}

int ProcessTutorial(const CArgs& args) { return ShowTutorial(args, 0); }
int ProcessTutorialTime(const CArgs& args) { return ShowTutorial(args, args.Integer(2)); }

int GetConstant(const CArgs& args)
{
    const CSharedData* data = GSharedData();
    const Constant* constant = data ? data->constants.Find(args.Text(1)) : nullptr;
    return constant ? args.Answer(constant->value) : args.Fail();
}

constexpr SFunction kFlowFunctions[] = {
    {"pause", nullptr, kNone, Pause},
    {"unpause", nullptr, kNone, Unpause},
    {"gopause", nullptr, kNone, TogglePause},
    {"victory", nullptr, kNone, Victory},
    {"defeat", nullptr, kNone, Defeat},
    {"timer", "n", kF, Timer},
    {"get_script_tick", nullptr, kNone, ScriptTick},
    {"send_console_message", "s", kNone, IgnoreMessage},
    {"syslog", "s", kNone, IgnoreMessage},
    {"show_assert", "s", kNone, IgnoreMessage},
    {"message_box", "s", kNone, MessageBox},
    {"load_script", "s", kF, LoadScript},
    {"get_objective", "", kT, Objective},
    {"get_technology", "s", kN, FactionFigure<&FractionInfo::technology>},
    {"get_population", "s", kN, FactionFigure<&FractionInfo::population>},
    {"get_resources", "s", kN, FactionFigure<&FractionInfo::resources>},
    {"get_enemy_power", "", kN, EnemyPower},
    {"get_unit_to_capture", "", kT, MissionText<&CMission::captureTriggerStringId>},
    {"get_item_id", "", kT, ItemId},
    {"get_character_person", "", kT, CharacterPerson},
    {"get_enemy_person", "", kT, EnemyPerson},
    {"set_mission_objective", "s", kF, SetMissionObjective},
    {"show_objective", nullptr, kNone, ShowObjective},
    {"get_passed_days", "", kN, PassedDays},
    {"enable_loot", nullptr, kNone, EnableLoot},
    {"set_objective_status", "b", kNone, SetObjectiveStatus},
    {"process_tutorial", "s", kF, ProcessTutorial},
    {"process_tutorial_time", "sn", kF, ProcessTutorialTime},
    // Needs the map areas' random fields and the particle effect names,
    // which the battle does not have yet: answers false.
    {"play_effect", "ss", kF, nullptr},
    {"get_constant", "s", EFailure::kZero, GetConstant},
};

}  // namespace

std::span<const SFunction> FlowFunctions() { return kFlowFunctions; }

}  // namespace tactscript

const std::vector<std::span<const tactscript::SFunction>>& tactscript::AllFunctionFamilies()
{
    static const std::vector<std::span<const SFunction>> families = {
        FlowFunctions(), SquadFunctions(), UnitFunctions(), SquadAIFunctions(), MapFunctions(), ItemFunctions()};
    return families;
}

void RegisterTactScriptFunctions(ScriptManager& scripts)
{
    for (const auto& rows : tactscript::AllFunctionFamilies()) tactscript::RegisterFunctions(scripts.GetState(), rows);
}
