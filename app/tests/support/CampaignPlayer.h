#pragma once
// The words of a screen script for a player's acts in a campaign played
// through the running program (clicks on named controls once they rest,
// typing, waiting for states and frames, frames kept as "e2e_<name>"), the
// way from the logos into the opening battle and on to the globe, and the
// fixture that runs the game windowed with its intro from a folder that is
// not the run folder. The script reads the game's model but never moves it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"

class CGameWndManager;
class CGUIWnd;

namespace gametest {

constexpr const char* kPlayer = "Ann";

// Windowed at 1024, with the intro, started from the folder "elsewhere"
// with the root below the test's folder.
class CCampaignRunTest : public CGameRunTest {
protected:
    void SetUp() override;
    std::filesystem::path Root() const { return dir / "xdg/vyx"; }
    // The game from "elsewhere" with the script of `screen`; the exit code.
    int Play(CGameScreen& screen, CGameWndManager*& manager);
};

class CPlayer {
public:
    static constexpr int kRetryFrames = 20;
    static constexpr int kRestFrames = 5;

    CPlayer(CGameScreen& screen, CGameWndManager*& manager) : screen(screen), manager(manager) {}

    int32_t State() const;
    void WaitForState(int32_t state);
    // A click on the control `name` of the window `window()` once it is
    // shown, enabled and at rest (sliding panels move their controls).
    void Click(std::function<CGUIWnd*()> window, const char* name);
    // Clicks on the control `name` every few frames until `done` holds: a
    // game that refuses the act for a while (a message playing) takes it later.
    void ClickUntil(std::function<CGUIWnd*()> window, const char* name, std::function<bool()> done);
    void Type(const std::string& text);
    void Frames(int count);
    // One look at a globe left to run, as a player who sends no squad: a
    // dialog the game shows is confirmed, and the fastest speed is set
    // again whenever the game stopped itself or another speed is set.
    void KeepTheGlobeAtTheFastestSpeed();
    // Clicks on the globe's fastest speed every few frames until `done`
    // holds. A box the game puts up meanwhile (a station's order that a
    // battle on its land gives up while the squad flies there) is answered
    // by a click on its drawn answer button, its texts told on the log.
    void RunTheGlobeUntil(std::function<bool()> done);
    // The frame kept as "e2e_<name>", the control `control` of `window()`
    // (the window itself for null) drawn in it.
    void Keep(const std::string& name, std::function<CGUIWnd*()> window, const char* control);

    CGameScreen& screen;
    CGameWndManager*& manager;
};

// The game's message box (the strategic game's boxes and the end's), null
// while it is not shown.
CGUIWnd* GameBox(CGameWndManager& manager);
// The shown button of the game's message box that answers it (its Yes or
// its OK), null when none is shown.
const CGUIWnd* GameBoxAnswer(CGameWndManager& manager);

// The row of the load window's list that shows the save `name`, or null.
CGUIWnd* LoadWindowRow(const CGUIWnd* window, const char* name);

// The strategic clock in game seconds.
int32_t Now();
// A game day in the seconds Now() counts.
constexpr int32_t kSecondsPerDay = 24 * 3600;

// Logos, the main menu and the new game window (tutorials on or off), up
// to the opening battle with its objectives (and tutorial pages) closed.
void ScriptTheWayIntoTheOpeningBattle(CPlayer& player, bool tutorials);
// The way into the opening battle with tutorials off, the battle won by
// orders, up to the globe.
void ScriptTheNewCampaign(CPlayer& player);
// Steps: on the globe, the campaign's opening meeting over and no message
// playing.
void ScriptTheOpeningMeetingEnded(CPlayer& player);

}  // namespace gametest
