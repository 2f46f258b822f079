#pragma once
// A strategic game on stand-in members, on a plain-folder file system whose
// strategic scripts define the seven script functions; each of them loads
// "Record/<name>.lua", which the file system notes in the fixture's call
// list as "script.<name>", so script calls and shell calls share one order.
// Reports of the script runtime and the game's boxes, commands and progress
// reports are recorded instead of shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratShell.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace strat_test {

class RecordingFileSystem : public tvk::CVirtualFileSystem {
public:
    int Open(const char* path, int mode, int useHash = 1) override;

    std::vector<std::string>* calls = nullptr;
};

class FakeShell : public IStratShell {
public:
    int MessageBox(unsigned flags, int dialogKind, const char* captionId, const char* textId) override;
    // Noted as "box <flags> <kind> text <caption> / <text>" (plain parts); answers `textBoxAnswer`.
    int MessageBoxText(unsigned flags, int dialogKind, const tvk::CMLString& caption,
                       const tvk::CMLString& text) override;
    void PostCommand(int command, int parameter) override;
    // Noted as "app.Command <command> <a> <b>".
    void RunCommand(int command, int a, int b) override;
    void ReportProgress(bool start, int percent, const char* textId) override;
    void RefreshLayout() override;
    void RefreshBaseWindow() override;
    bool CanShowTutorial() override { return tutorialWindowFree; }
    bool IsTutorialDue(int, int) override { return tutorialDue; }
    void ShowTutorial(int tutorialRow, int once) override;
    bool IsTutorialShown() override { return tutorialShown; }
    int GetManagementWndState() override { return managementWndState; }
    bool IsGeosphereWndShown() override { return geosphereWndShown; }
    void DuckMusic() override { calls->push_back("music duck"); }
    void RestoreMusic() override { calls->push_back("music restore"); }

    std::vector<std::string>* calls = nullptr;
    // Runs while a box is open (the modal loop's frames).
    std::function<void()> whileBoxOpen;
    bool tutorialWindowFree = true;
    bool tutorialDue = true;
    int textBoxAnswer = 1;
    bool tutorialShown = false;
    int managementWndState = 0;
    bool geosphereWndShown = false;
};

// The tutorial pages ShowTutorial noted in `calls` ("tutorial <page> ..."),
// oldest first; `calls` is emptied.
std::vector<int> TakeTutorialPages(std::vector<std::string>& calls);

class StratGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a fixture file of the test folder (tvk::test::WriteFixtureOnce).
    void Write(const std::string& path, const std::string& text);
    // The calls noted since the last Take, and forgets them.
    std::vector<std::string> Take();
    // Runs Lua source in the strategic scripts' state.
    void Run(const std::string& source);

    RecordingFileSystem files;
    FakeShell shell;
    std::vector<std::string> calls;
    std::vector<std::string> reports;
    float savedSpeeds[3] = {};
    float savedMaxGameDays = 0.0f;
};

}  // namespace strat_test
