/*
 * Backs a test game with a recording file system and shell, so that script loads and the shell's
 * actions become lines of one call list in the order they happen. SetUp installs the file system,
 * writes the scripts, points both recorders at the list and hooks the script runtime's reports.
 * TearDown puts back the speed and day limits it saved and takes out the hook, the shell and the
 * file system. A test reads the list with Take, which empties it, so that each check sees just the
 * calls since the last one.
 */
#include "StratGameLib/tests/StratGameFixture.h"

#include <cstring>

#include "StratGameLib/script/StratScripts.h"
#include "tvk/strings/MLString.h"
#include "VyxLib/database/GameConstants.h"
#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"
#include "tvk/tests/FixtureFile.h"

namespace strat_test {
namespace {

const char* const kRecordFolder = "Record/";
const char* const kScriptFunctions[] = {"Include", "BaseInit", "NewGame", "Tick", "SaveStratGameState",
                                        "Autorun", "Shutdown"};

// Each function loads its own record file when it is called: for "Tick" the text is "function
// Tick() record('Tick') end", which opens Record/Tick.lua.
std::string IncludeScript()
{
    std::string text = "local function record(name) Strat.ScriptLoad('Record/' .. name .. '.lua') end\n";
    for (const char* name : kScriptFunctions)
        text += std::string("function ") + name + "() record('" + name + "') end\n";
    return text;
}

}  // namespace

int RecordingFileSystem::Open(const char* path, int mode, int useHash)
{
    const std::string name(path);
    if (name.rfind(kRecordFolder, 0) == 0) {
        // The name lies between the folder and the last dot: in "Record/Tick.lua" the folder takes
        // 7 characters and the dot is at 11, which leaves the 4 of "Tick".
        const std::string function =
            name.substr(std::strlen(kRecordFolder), name.rfind('.') - std::strlen(kRecordFolder));
        // The list pointer is null until SetUp has written the files, so nothing is noted before
        // that.
        if (calls) calls->push_back("script." + function);
    }
    return CVirtualFileSystem::Open(path, mode, useHash);
}

int FakeShell::MessageBox(unsigned flags, int dialogKind, const char* captionId, const char* textId)
{
    calls->push_back("box " + std::to_string(flags) + " " + std::to_string(dialogKind) + " " + captionId + " " +
                     textId);
    // Whatever the callback records lands between the box line and "box closed", which lets a test
    // see what ran while the box was open.
    if (whileBoxOpen) whileBoxOpen();
    calls->push_back("box closed");
    return 1;
}

int FakeShell::MessageBoxText(unsigned flags, int dialogKind, const tvk::CMLString& caption, const tvk::CMLString& text)
{
    calls->push_back("box " + std::to_string(flags) + " " + std::to_string(dialogKind) + " text " + caption.CStr() +
                     " / " + text.CStr());
    return textBoxAnswer;
}

void FakeShell::PostCommand(int command, int parameter)
{
    calls->push_back("command " + std::to_string(command) + " " + std::to_string(parameter));
}

void FakeShell::RunCommand(int command, int a, int b)
{
    calls->push_back("app.Command " + std::to_string(command) + " " + std::to_string(a) + " " + std::to_string(b));
}

void FakeShell::ReportProgress(bool start, int percent, const char* textId)
{
    calls->push_back(std::string(start ? "progress start " : "progress end ") + std::to_string(percent) + " " + textId);
}

void FakeShell::RefreshLayout() { calls->push_back("layout"); }

void FakeShell::RefreshBaseWindow() { calls->push_back("base window"); }

void FakeShell::ShowTutorial(int tutorialRow, int once)
{
    calls->push_back("tutorial " + std::to_string(tutorialRow) + " " + std::to_string(once));
}

std::vector<int> TakeTutorialPages(std::vector<std::string>& calls)
{
    std::vector<int> pages;
    // Only lines that begin with the nine characters "tutorial " count; stoi stops at the next
    // space, so "tutorial 12 1" gives 12.
    for (const std::string& call : calls)
        if (call.rfind("tutorial ", 0) == 0) pages.push_back(std::stoi(call.substr(9)));
    // The other calls are dropped too, not just the tutorial ones.
    calls.clear();
    return pages;
}

void StratGameTest::SetUp()
{
    tvk::SetGlobalFileSystem(&files);
    Write(kStratIncludeScript, IncludeScript());
    for (const char* name : kScriptFunctions) Write(std::string(kRecordFolder) + name + ".lua", "");
    // A game without a planet reads a route graph of one node rather than generating the full one.
    Write(CGeoReCoGon::kFile,
          "CGeoReCoGon RECORD nodes ARRAY 1 SRCGNode RECORD END_OF_SRCGNode END_OF_nodes "
          "END_OF_CGeoReCoGon\n");
    shell.calls = &calls;
    files.calls = &calls;
    SetStratShell(&shell);
    lua_utils::set_assertion_dialog_hook([this](const std::string&, const std::string& text) {
        reports.push_back(text);
        return 2;
    });
    // These globals outlive the test, so they are saved before anything here or in a test changes
    // them.
    savedSpeeds[0] = GameSpeed1;
    savedSpeeds[1] = GameSpeed2;
    savedSpeeds[2] = GameSpeed3;
    savedMaxGameDays = MaxGameDays;
    MaxGameDays = 1000.0f;
}

void StratGameTest::TearDown()
{
    GameSpeed1 = savedSpeeds[0];
    GameSpeed2 = savedSpeeds[1];
    GameSpeed3 = savedSpeeds[2];
    MaxGameDays = savedMaxGameDays;
    // The hook captures this fixture and must not outlive it.
    lua_utils::set_assertion_dialog_hook(nullptr);
    SetStratShell(nullptr);
    tvk::SetGlobalFileSystem(nullptr);
}

void StratGameTest::Write(const std::string& path, const std::string& text)
{
    tvk::test::WriteFixtureOnce(files, path, text);
}

std::vector<std::string> StratGameTest::Take()
{
    std::vector<std::string> taken;
    // The recorders point at the member itself, so it is emptied by the swap and stays in place.
    taken.swap(calls);
    return taken;
}

// A failed assertion leaves only this helper; the calling test goes on.
void StratGameTest::Run(const std::string& source) { ASSERT_EQ(lua_utils::eval(source), 0) << source; }

}  // namespace strat_test
