#pragma once
// The whole program run by a test under the display, as a player starts it:
// windowed, without the intro, at 1024 x 768, from a run folder of links to
// the packed content (GameData.vfs, GameData.ht and the localisation pack of
// the build) in a temporary folder, with XDG_DATA_HOME below that folder, so
// that a run from elsewhere writes its root there. Message boxes are off and
// sound goes to the null device. Every run plays on the fixed frame clock
// from a fixed seed (kFixedPlay), so what a test sees does not hang on the
// machine's speed or load: its waits count frames, and every frame is the
// same stretch of game time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tvk/tests/vfs/VfsTestSupport.h"

class CGameWndManager;

namespace gametest {

class CGameScreen;

// A display size a screen test starts the program at; its name names the
// test's case and its frames.
struct SDisplaySize {
    const char* name;
    int width, height;
};
void PrintTo(const SDisplaySize& display, std::ostream* out);
// 16:9, 16:10, 4:3 and 5:4: the sizes players' displays have.
inline constexpr SDisplaySize kPlayersDisplaySizes[] = {
    {"1920x1080", 1920, 1080}, {"1280x800", 1280, 800}, {"1024x768", 1024, 768}, {"1280x1024", 1280, 1024}};
// The case name of a test run at a display size.
std::string DisplaySizeName(const testing::TestParamInfo<SDisplaySize>& info);

class CGameRunTest : public vfstest::TempDirTest {
protected:
    static constexpr const char* kArguments =
        "--option fullscreen=false --option nointro=true --option resolution=1024";
    // Added to every run's command line. A frame of 200 ms lets a battle
    // run the most ticks a frame may run at its two faster speeds (four
    // tick lengths times the speed factor) and the globe its most game time
    // a call, so a test reaches its conditions in the fewest frames.
    static constexpr const char* kFixedPlay = "--option fixed_frame_ms=200 --option seed=3";
    // The command line of a run with the program started, windowed, at a
    // display's size (given alone: the option "resolution" would override it).
    static std::string ArgumentsAtSize(int width, int height);

    void SetUp() override;
    void TearDown() override;

    // Runs the game from the working folder `from`; `beforeRun` acts on the
    // started game just before its loop. Answers the exit code.
    int Run(const std::filesystem::path& from, std::function<void(CGameWndManager&)> beforeRun);
    // Runs the game from the run folder with the script of `screen` on a new
    // profile "Tester" and a new campaign started from the main menu without
    // its opening battle, so the script begins on the globe; `beforeRun`
    // acts on the started game first. Answers the exit code.
    int PlayANewCampaign(CGameScreen& screen, std::function<void(CGameWndManager&)> beforeRun);
    // Runs the game from the run folder with the script of `screen` on a new
    // profile "Ann"; `manager` is the started game. Answers the exit code.
    int PlayOnANewProfile(CGameScreen& screen, CGameWndManager*& manager);

    std::filesystem::path run;
    // The command line of the next Run.
    std::string arguments = kArguments;
    // False for a run that looks at windows rather than at the hints over
    // them: the profile's tutorials are switched off as the game starts.
    bool tutorials = true;
    int32_t firstState = -1;  // the state machine's after the first command

private:
    std::string savedXdg;
    bool hadXdg = false;
};

// The program started, windowed, at the display size of the test's
// parameter.
class CGameRunAtSizeTest : public CGameRunTest, public testing::WithParamInterface<SDisplaySize> {
protected:
    void SetUp() override;
};

}  // namespace gametest
