// A save gives back the same game in a new process, proved from outside as
// a player meets it: the game's own program is started (its own process, a
// fresh writable root, the fixed frame clock and a seed, windowed) and
// played by keys and clicks alone, through the program's input replay; it
// quick saves S1 and later S2. A second start takes up S1 (the player's last
// save, resumed from the main menu), saves it at once (S1'), and plays the
// same input from the same frame on to S2'. The saves are unpacked with the
// archive code and compared entry by entry, record by record and field by
// field: S1' with S1 and S2' with S2. The few differences accepted are one
// table below, each with its reason; any other fails, naming the entry, the
// record path and the field.
//
// Over the opening battle: orders, fire, a wounded soldier, the house's door
// opened by right clicks before S1, and an item laid down before S1 and
// picked up after it; over the globe: days at the fastest
// speed with a research project and a manufacture order running, finished
// after the load, and a war declared after the load, which draws missions.
// Each first run also proves from its saves that the input did what it says,
// so a script that no longer hits its buttons fails as such rather than
// comparing two idle games.
//
// The test never calls into the game: the program is a process of its own,
// reached through its input and the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/save/SaveArchive.h"
#include "app/tests/support/GameProcess.h"
#include "app/tests/support/InputScript.h"
#include "app/tests/support/SaveCapture.h"
#include "app/tests/support/SavedRecords.h"
#include "app/tests/support/GameScreen.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

// A namespace of its own: the long tests are compiled together.
namespace newprocesstest {

namespace fs = std::filesystem;
using gametest::CInputScript;
using gametest::SAcceptedDifference;

// ---- What the player presses and clicks ----

// The shipped key mapping's quick save, screenshot and the selection of
// all soldiers; the soldiers' slot keys are their digits.
constexpr int kQuickSaveKey = plat::VK_F1 + 4;
constexpr int kScreenshotKey = plat::VK_F1 + 11;
constexpr int kSelectAllKey = 'A';
constexpr int kEquipmentKey = 'I';

struct SPoint {
    int x, y;
};

// Where the shipped windows draw what the script clicks, in GUI units.
// The main menu and the new game window:
constexpr SPoint kNewGameButton{918, 413};
constexpr SPoint kTutorialsBox{329, 539};
constexpr SPoint kStartGameButton{838, 719};
// The battle window: its speed buttons, the abort, the view's centre and
// the system menu with its quit.
constexpr SPoint kBattlePause{1075, 21};
constexpr SPoint kBattleNormalSpeed{1131, 21};
constexpr SPoint kAbortButton{625, 25};
constexpr SPoint kViewCentre{640, 480};
constexpr SPoint kBattleMenu{1235, 929};
constexpr SPoint kBattleQuit{155, 270};
// The battle's equipment window, for the soldier of slot 3: the second
// item of his bag (a rocket), the first of the ammunition on the ground
// (where that rocket lies once laid down) and the window's OK. A right
// click on an item of the bag lays it down when the hands are full, one on
// an item of the ground picks it up.
constexpr SPoint kBagRocket{584, 228};
constexpr SPoint kGroundAmmunition{911, 610};
constexpr SPoint kEquipmentOk{820, 914};
// The house's middle and the foot of its door; with the camera reset and
// turned to that foot through the minimap, where the ground before the door
// and its closed leaf are drawn.
constexpr float kHouseX = 700, kHouseY = 720;
constexpr float kDoorX = 700, kDoorY = 625;
constexpr SPoint kBeforeTheDoor{710, 750};
constexpr SPoint kDoorLeaf{710, 587};
// The strategic windows: the navigation bar, the research window's third
// offered project (one of some days), the workshops' first catalogue item
// (a pistol, made in a day and a half), the globe's pause and fastest speed
// and its system menu with the quit.
constexpr SPoint kGlobeButton{60, 18};
constexpr SPoint kResearchButton{375, 20};
constexpr SPoint kWorkshopsButton{518, 18};
constexpr SPoint kShortProject{891, 174};
constexpr SPoint kPistolItem{902, 150};
// The diplomacy window: the rebels' panel's handle, which slides it out,
// and its "War".
constexpr SPoint kDiplomacyButton{1088, 20};
constexpr SPoint kRebelsPanelHandle{129, 204};
constexpr SPoint kRebelsWar{245, 198};
constexpr SPoint kGlobePause{905, 915};
constexpr SPoint kGlobeFastest{1085, 915};
constexpr SPoint kGlobeMenu{1200, 890};
constexpr SPoint kGlobeQuit{150, 237};

// The minimap covers the battle's 1,500 x 1,500 map in this GUI square,
// north up; a click there turns the camera to the point clicked.
constexpr int kMinimapLeft = 840, kMinimapTop = 8, kMinimapSide = 200;
constexpr float kBattleMapSide = 1500.0f;

SPoint MinimapPoint(float mapX, float mapY)
{
    return {kMinimapLeft + int(mapX / kBattleMapSide * kMinimapSide),
            kMinimapTop + int((kBattleMapSide - mapY) / kBattleMapSide * kMinimapSide)};
}

// Frames the program is given: for its main menu to come up, for a new
// campaign or a save to load (the battle or the globe then stands paused),
// for a window to open.
constexpr int kMenuFrames = 40;
constexpr int kLoadFrames = 200;
constexpr int kWindowFrames = 30;
// The frames after a save during which the game stands paused before the
// input goes on: a second start loads the save within them, so the input
// after them meets the same game in both.
constexpr int kPausedAfterSaveFrames = 150;
// The most a run may take, however loaded the machine.
constexpr int kRunSeconds = 600;

void Click(CInputScript& script, SPoint at) { script.Click(at.x, at.y); }

// Keeps running the battle through the pauses the game makes itself (a
// finished order, a blocked soldier) for `frames` frames, then pauses it.
void RunBattle(CInputScript& script, int frames)
{
    for (int run = 0; run < frames; run += 10) {
        Click(script, kBattleNormalSpeed);
        script.Wait(10);
    }
    Click(script, kBattlePause);
    script.Wait(5);
}

// The squad or the soldiers selected sent to a map point: the camera
// turned there through the minimap, a right click on the view's centre.
void SendTo(CInputScript& script, float mapX, float mapY)
{
    const SPoint mark = MinimapPoint(mapX, mapY);
    Click(script, mark);
    script.Wait(10).RightClick(kViewCentre.x, kViewCentre.y).Wait(2);
}

// The pointer to rest over the view, away from the edges that scroll it,
// and the game quick saved.
void QuickSave(CInputScript& script)
{
    script.Move(kViewCentre.x, kViewCentre.y).Wait(2).Key(kScreenshotKey).Wait(2).Key(kQuickSaveKey).Wait(5);
}

// From the program's start: a new profile "Ann" and campaign without
// tutorials, into the opening battle, its objectives closed.
CInputScript IntoTheOpeningBattle()
{
    CInputScript script(gametest::CGameProcess::kWindowWidth);
    script.Wait(kMenuFrames);
    Click(script, kNewGameButton);
    script.Wait(kWindowFrames).Type("Ann").Wait(5);
    Click(script, kTutorialsBox);
    script.Wait(5);
    Click(script, kStartGameButton);
    script.Wait(kLoadFrames).Key(plat::VK_RETURN).Wait(10).Move(kViewCentre.x, kViewCentre.y).Wait(10);
    return script;
}

// The soldier of slot 3 alone, his equipment window opened, the item at
// `item` right-clicked and the window closed by its OK; the battle run on
// while he carries the change out.
void ChangeEquipment(CInputScript& script, SPoint item)
{
    script.Key('3').Wait(2).Key(kEquipmentKey).Wait(kWindowFrames);
    script.Move(item.x, item.y).Wait(5).RightClick(item.x, item.y).Wait(5);
    Click(script, kEquipmentOk);
    script.Wait(10);
    RunBattle(script, 20);
}

// The whole squad selected, the camera reset to its first heading (the
// automatic camera turns it as the battle runs) and turned to the door's
// foot through the minimap, a look taken; then a right click at `at`.
void ClickAtTheDoor(CInputScript& script, SPoint at)
{
    script.Chord(plat::VK_CONTROL, kSelectAllKey).Wait(2);
    script.Key(plat::VK_HOME).Wait(10);
    Click(script, MinimapPoint(kDoorX, kDoorY));
    script.Wait(30).Key(kScreenshotKey).Wait(2);
    script.Move(at.x, at.y).Wait(2).RightClick(at.x, at.y).Wait(5);
}

// The squad opens the house's door as a player has it opened from the side
// of the house where the squad stands: brought together on the ground
// before the door first, then sent at the door by a right click on its
// closed leaf, the battle run on while the soldier nearest to it opens it.
void OpenTheDoor(CInputScript& script)
{
    ClickAtTheDoor(script, kBeforeTheDoor);
    RunBattle(script, 200);
    ClickAtTheDoor(script, kDoorLeaf);
    RunBattle(script, 100);
}

// Cor and Elm go south of the house and meet the ferals; the squad opens
// the house's door; the soldier of slot 3 lays a rocket of his bag down;
// the battle paused and saved (S1). The soldiers' slot keys: Elm 1, Dee 2,
// Cor 3.
CInputScript BattleUpToTheFirstSave()
{
    CInputScript script = IntoTheOpeningBattle();
    script.Key('3').KeyDown(plat::VK_SHIFT).Key('1').KeyUp(plat::VK_SHIFT).Wait(2);
    SendTo(script, 700, 520);
    RunBattle(script, 100);
    OpenTheDoor(script);
    script.Key(kScreenshotKey).Wait(2);
    ChangeEquipment(script, kBagRocket);
    QuickSave(script);
    return script;
}

// The program quit from the battle's system menu.
CInputScript QuitTheBattle()
{
    CInputScript script(gametest::CGameProcess::kWindowWidth);
    Click(script, kBattleMenu);
    script.Wait(10);
    Click(script, kBattleQuit);
    script.Wait(10).Key(plat::VK_RETURN).Wait(10);
    return script;
}

// After S1: the soldier of slot 3 picks the rocket up again; the squad goes
// into the house through the open door and holds it against the ferals that
// come, long enough for their guards to reach it and wound a soldier; the
// battle paused and saved (S2).
CInputScript BattleFromTheFirstSave()
{
    CInputScript script(gametest::CGameProcess::kWindowWidth);
    script.Wait(kPausedAfterSaveFrames);
    ChangeEquipment(script, kGroundAmmunition);
    script.Chord(plat::VK_CONTROL, kSelectAllKey).Wait(2);
    SendTo(script, kHouseX, kHouseY);
    RunBattle(script, 600);
    QuickSave(script);
    return script;
}

// Keeps the globe at its fastest speed for `frames` frames, confirming the
// messages that stop it, then pauses it and lets the messages of the
// moment end (a message being played is no part of a save: a load starts
// with none).
void RunGlobe(CInputScript& script, int frames)
{
    for (int run = 0; run < frames; run += 10) {
        Click(script, kGlobeFastest);
        script.Wait(5).Key(plat::VK_RETURN).Wait(5);
    }
    Click(script, kGlobePause);
    for (int confirm = 0; confirm < 3; ++confirm) script.Wait(10).Key(plat::VK_RETURN);
    script.Wait(5);
}

// The opening battle left at once by its abort, the globe reached; a
// research project and a manufacture order given, a day at the fastest
// speed; the globe paused and saved (S1).
CInputScript GlobeUpToTheFirstSave()
{
    CInputScript script = IntoTheOpeningBattle();
    Click(script, kAbortButton);
    script.Wait(20).Key(plat::VK_RETURN).Wait(kLoadFrames / 2);
    Click(script, kResearchButton);
    script.Wait(kWindowFrames).RightClick(kShortProject.x, kShortProject.y).Wait(10);
    Click(script, kWorkshopsButton);
    script.Wait(kWindowFrames).RightClick(kPistolItem.x, kPistolItem.y).Wait(10);
    Click(script, kGlobeButton);
    script.Wait(20);
    RunGlobe(script, 250);
    QuickSave(script);
    return script;
}

// After S1: war declared on the rebels beside the base, which draws the
// missions against them (their territories, objectives and purposes);
// the box that says so confirmed; days at the fastest speed; paused and
// saved (S2).
CInputScript GlobeFromTheFirstSave()
{
    CInputScript script(gametest::CGameProcess::kWindowWidth);
    script.Wait(kPausedAfterSaveFrames);
    Click(script, kDiplomacyButton);
    script.Wait(kWindowFrames);
    Click(script, kRebelsPanelHandle);
    script.Wait(10);
    Click(script, kRebelsWar);
    script.Wait(10).Key(plat::VK_RETURN).Wait(5);
    Click(script, kGlobeButton);
    script.Wait(20);
    RunGlobe(script, 800);
    QuickSave(script);
    return script;
}

// The program quit from the globe's system menu.
CInputScript QuitTheGlobe()
{
    CInputScript script(gametest::CGameProcess::kWindowWidth);
    Click(script, kGlobeMenu);
    script.Wait(20);
    Click(script, kGlobeQuit);
    script.Wait(10).Key(plat::VK_RETURN).Wait(10);
    return script;
}

// A second start: the main menu's Enter resumes the profile's last save
// (S1), which is saved again at once (S1').
CInputScript ResumeAndSaveAtOnce()
{
    CInputScript script(gametest::CGameProcess::kWindowWidth);
    script.Wait(kMenuFrames).Move(kViewCentre.x, kViewCentre.y).Wait(2).Key(plat::VK_RETURN).Wait(kLoadFrames);
    QuickSave(script);
    return script;
}

// ---- What may differ ----

// Every difference between a game continued from a save in a new process
// and the same game continued without it that is not a fault.
const std::vector<SAcceptedDifference> kAcceptedDifferences = {
    {"info", "SAVE_INFO/REAL_TIME", "the wall-clock second the save was made"},
    {"seal", "", "the keyed digest over the other entries, which hold the wall-clock time"},
    {"tact_game", "*:TactUnit/commanderTime",
     "the program's own clock when the unit was last selected; a load rebases the times onto the new program's "
     "clock, keeping their order and their ties, which alone decide a selection's main unit",
     SAcceptedDifference::kSameOrder},
    {"tact_game", "*currentAutoCamera:AutoCamera/clock",
     "the automatic camera's idle clock runs on the frames shown, also while the battle stands paused, and a "
     "second start shows other frames while it loads the save; only its distance to the last activity counts"},
    {"tact_game", "*currentAutoCamera:AutoCamera/activityTime",
     "the automatic camera's clock at the player's last camera activity, on that same clock"},
    {"tact_game", "*currentAutoCamera:AutoCamera/candidateCursor",
     "the automatic camera's search for a view of the squad clear of walls takes a step on every frame shown, also "
     "while the battle stands paused, and a second start shows other frames while it loads the save"},
    {"tact_game", "*currentAutoCamera:AutoCamera/curRotation",
     "the camera's heading, which that search turns a frame at a time towards the view it accepts"},
    {"tact_game", "*currentAutoCamera:AutoCamera/targetRotation", "the heading of the view that search accepted"},
    {"tact_game", "*currentAutoCamera:AutoCamera/savedRotation",
     "the player's heading that search keeps to return to, taken when it accepts a view"},
    {"tact_game", "*:TactUnit/HUMANOID/QUEUES/*",
     "a unit body's queue of animation requests: the load brings every body to the unit's last animation time at "
     "once, which drops the requests already played; the game saved drops them with its next frame"},
    {"tact_game", "*:CActionParam/lastId",
     "the counter of the plan steps' parameter ids, the same in every record: the rebuild after a load copies the "
     "squad's plans for its prediction in a count of its own",
     SAcceptedDifference::kSameOrder},
    {"tact_game", "*:CActionParam/id", "a plan step parameter's id from that counter; their order stays",
     SAcceptedDifference::kSameOrder},
    {"random", "*GameRandom/breathing",
     "the bodies' breathing offsets are drawn when a body is made, and a load makes every body again; the offsets "
     "are not saved"},
    {"strat_game", "*msgList:CMsgList/*:CMsgDialog*/guiStopVideo",
     "the message panel's request to stop a slot's video, for the program that played it: a load starts with "
     "nothing playing"},
};

// ---- The runs ----

// A game played in three starts of the program: the first plays the whole
// input, saving S1 and S2 on the way; the second plays up to S1 and quits,
// as a player does who stops there (the root it leaves holds what quitting
// writes: the profile's options with the tutorials off); the third starts
// from that root, resumes S1, saves it at once and plays the rest.
struct SScenario {
    std::string name;
    CInputScript upToTheFirstSave;
    CInputScript afterTheFirstSave;
    CInputScript quit;
};

struct SRun {
    std::vector<fs::path> saves;
    fs::path root;  // the writable root as the program left it
    int exitCode = -1;
};

class SavedGameInANewProcessTest : public vfstest::TempDirTest {
protected:
    // Plays `script` in a new process named `name` whose writable root
    // starts as a copy of `startRoot` (fresh when empty); the quick saves it
    // makes are kept in order.
    SRun Play(const std::string& name, const CInputScript& script, const fs::path& startRoot = {});
    static SaveEntries Entries(const fs::path& archive);
    // The saves compared record by record; every difference no accepted
    // difference covers fails, with its path and values.
    void ExpectSameGame(const fs::path& expected, const fs::path& actual, const std::string& what);
    // The three starts of the scenario; `proveTheInput` is given the first
    // start's S1 and S2. S1' = S1 and S2' = S2.
    void ExpectTheSameGameContinued(
        const SScenario& scenario,
        const std::function<void(const SaveEntries& first, const SaveEntries& second)>& proveTheInput);
};

SRun SavedGameInANewProcessTest::Play(const std::string& name, const CInputScript& script, const fs::path& startRoot)
{
    const fs::path home = dir / (name + "-home");
    fs::create_directories(home);
    std::error_code ignored;
    if (!startRoot.empty()) fs::copy(startRoot, home, fs::copy_options::recursive);
    fs::remove_all(home / "vyx/screenshots", ignored);
    // The input is kept with the run's output, to be played again by hand.
    const fs::path output = gametest::TestOutputFolder() / "new-process";
    fs::create_directories(output);
    const fs::path replay = output / (name + ".input");
    std::ofstream(replay, std::ios::binary) << script.Text();
    gametest::CSaveCapture capture(home, "Ann", dir / (name + "-saves"));
    gametest::CGameProcess game;
    SRun run;
    run.root = home;
    const fs::path work = dir / (name + "-work");
    fs::create_directories(work);
    EXPECT_TRUE(game.Start(VYX_PROGRAM, work, home, replay, output / (name + ".log"))) << name;
    run.exitCode = game.Wait(kRunSeconds, [&capture] { capture.Poll(); });
    for (size_t i = 0; i < capture.Count(); ++i) {
        run.saves.push_back(capture.Save(i));
        fs::copy_file(capture.Save(i), output / (name + "-" + std::to_string(i + 1) + ".vfs"),
                      fs::copy_options::overwrite_existing, ignored);
    }
    // The screenshots the script took, for a look at what went wrong.
    for (const auto& shot : fs::directory_iterator(home / "vyx/screenshots", ignored))
        fs::copy_file(shot.path(), output / (name + "-" + shot.path().filename().string()),
                      fs::copy_options::overwrite_existing, ignored);
    EXPECT_EQ(run.exitCode, 0) << name << ": the program did not quit by itself (its output: " << output / name
                               << ".log)";
    return run;
}

SaveEntries SavedGameInANewProcessTest::Entries(const fs::path& archive)
{
    SaveEntries entries;
    EXPECT_EQ(ReadSaveArchive(archive.c_str(), true, entries), 0) << archive;
    return entries;
}

void SavedGameInANewProcessTest::ExpectSameGame(const fs::path& expected, const fs::path& actual,
                                                const std::string& what)
{
    const std::vector<std::string> differences =
        gametest::CompareSaves(Entries(expected), Entries(actual), kAcceptedDifferences);
    // All of them are kept beside the saves; the failure shows the first.
    std::string file = what;
    std::replace_if(
        file.begin(), file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    std::ofstream kept(gametest::TestOutputFolder() / "new-process" / (file + ".differences"));
    for (const std::string& difference : differences) kept << difference << '\n';
    constexpr size_t kShown = 40;
    std::string shown;
    for (size_t i = 0; i < differences.size() && i < kShown; ++i) shown += "\n  " + differences[i];
    if (differences.size() > kShown) shown += "\n  ... and " + std::to_string(differences.size() - kShown) + " more";
    EXPECT_TRUE(differences.empty()) << what << ": " << differences.size() << " differences" << shown;
}

void SavedGameInANewProcessTest::ExpectTheSameGameContinued(
    const SScenario& scenario,
    const std::function<void(const SaveEntries& first, const SaveEntries& second)>& proveTheInput)
{
    const std::string& name = scenario.name;
    CInputScript whole = scenario.upToTheFirstSave;
    whole.Append(scenario.afterTheFirstSave).Append(scenario.quit);
    const SRun first = Play(name, whole);
    ASSERT_EQ(first.saves.size(), 2u) << name << ": the first start's quick saves S1 and S2";
    proveTheInput(Entries(first.saves[0]), Entries(first.saves[1]));

    CInputScript stopped = scenario.upToTheFirstSave;
    stopped.Append(scenario.quit);
    const SRun quitter = Play(name + "-quit", stopped);
    ASSERT_EQ(quitter.saves.size(), 1u) << name << ": the start that quits after S1";
    ExpectSameGame(first.saves[0], quitter.saves[0], name + ": S1 of two starts played alike");

    CInputScript resumed = ResumeAndSaveAtOnce();
    resumed.Append(scenario.afterTheFirstSave).Append(scenario.quit);
    const SRun second = Play(name + "-resumed", resumed, quitter.root);
    ASSERT_EQ(second.saves.size(), 2u) << name << ": the resumed start's quick saves S1' and S2'";
    ExpectSameGame(first.saves[0], second.saves[0], name + ": S1 loaded and saved at once");
    ExpectSameGame(first.saves[1], second.saves[1], name + ": S2 and the game continued from S1 in a new process");
}

// ---- What the first start's saves must show ----

// The values of `entry` whose path matches `pattern`, path -> value.
std::map<std::string, std::string> Values(const SaveEntries& save, const char* entry, const char* pattern)
{
    std::map<std::string, std::string> found;
    const auto text = save.find(entry);
    if (text == save.end()) return found;
    for (const gametest::SRecordValue& value : gametest::ReadRecordValues(text->second))
        if (gametest::PathMatches(value.path, pattern)) found.emplace(value.path, value.value);
    return found;
}

// How many values of `entry` under `pattern` are `value`.
int Count(const SaveEntries& save, const char* entry, const char* pattern, const std::string& value)
{
    int count = 0;
    for (const auto& [path, found] : Values(save, entry, pattern)) count += found == value;
    return count;
}

// How many values under `pattern` differ between the two saves.
int Changed(const SaveEntries& before, const SaveEntries& after, const char* entry, const char* pattern)
{
    const auto a = Values(before, entry, pattern), b = Values(after, entry, pattern);
    int changed = 0;
    for (const auto& [path, value] : b)
        if (!a.count(path) || a.at(path) != value) ++changed;
    return changed;
}

TEST_F(SavedGameInANewProcessTest, TheOpeningBattleContinuedFromASaveInANewProcessIsTheSameBattle)
{
    const SScenario battle{"battle", BattleUpToTheFirstSave(), BattleFromTheFirstSave(), QuitTheBattle()};
    ExpectTheSameGameContinued(battle, [](const SaveEntries& s1, const SaveEntries& s2) {
        EXPECT_GT(Changed(s1, s2, "tact_game",
                          "*:TactUnit/planner:TactUnitPlanner/currentData:UnitPredictData/field:SFieldId/*"),
                  0)
            << "the soldiers moved";
        EXPECT_GT(Changed(s1, s2, "shared", "*:CItemAmmo/roundCount"), 0) << "rounds were fired";
        EXPECT_GT(Changed(s1, s2, "shared", "*health:CUnitHealth/healthVec[*]"), 0) << "a soldier was wounded";
        EXPECT_FALSE(Values(s1, "tact_game", "*:Ground/slots[*]:GroundSlot/items[*]").empty())
            << "a rocket was laid down before S1";
        EXPECT_TRUE(Values(s2, "tact_game", "*:Ground/slots[*]:GroundSlot/items[*]").empty())
            << "and picked up after it";
        EXPECT_EQ(Count(s1, "tact_game", "*:Door/state", "INT 0"), 1) << "the door was opened before S1";
        EXPECT_EQ(Count(s1, "tact_game", "*:Door/stateList[*]:State/state", "INT 0"), 1)
            << "its schedule holds it open";
        EXPECT_EQ(Count(s2, "tact_game", "*:Door/state", "INT 0"), 1) << "and it stands open at S2";
    });
}

TEST_F(SavedGameInANewProcessTest, DaysOnTheGlobeContinuedFromASaveInANewProcessAreTheSameDays)
{
    const SScenario globe{"globe", GlobeUpToTheFirstSave(), GlobeFromTheFirstSave(), QuitTheGlobe()};
    ExpectTheSameGameContinued(globe, [](const SaveEntries& s1, const SaveEntries& s2) {
        EXPECT_GT(Changed(s1, s2, "strat_game", "*researchManager:CResearchManager/researches[*]:CResearch/progress"),
                  0)
            << "research went on";
        EXPECT_GT(Changed(s1, s2, "strat_game", "*manufactureManager:CManufactureManager/*"), 0)
            << "the workshops worked";
        constexpr const char* kDefenders = "*:CMission/(int&)defender";
        EXPECT_GT(Count(s2, "strat_game", kDefenders, "INT 3"), Count(s1, "strat_game", kDefenders, "INT 3"))
            << "a mission against the rebels was drawn";
        EXPECT_GT(Changed(s1, s2, "random", "*GameRandom/database"), 0) << "the rules' generator drew";
    });
}

}  // namespace newprocesstest
