#pragma once
// A test's hold on a running game's screen: a script of steps run one per
// frame of the program (inside modal loops too, from a GUI timer), input
// posted to the main window as the window system delivers it, and frames
// saved with DesktopWnd::SaveScreenshot (format 1) at the end of the frame
// that asked for them, read back for pixel checks inside named controls and
// kept in the tests' output folder under the name given.
//
// A step waits while its condition does not hold; then its action runs
// (which may start a modal loop: the following steps run inside it). A
// step waiting longer than its frames (kStuckFrames unless named with
// more) fails the test naming its step, keeps that frame as
// "stuck_<step>.tga" and quits the game.
// The script ends with the quit command the test adds last. Main thread
// only; one per run.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VyxLib/tests/support/ScreenAudit.h"
#include "VyxLib/tests/support/ScreenFrame.h"

class CGameWndManager;
class CGUIDrawable;
class CGUIWnd;

namespace gametest {

using SPixel = wndtest::SPixel;

// The tests' output folder in the build tree: kept frames, and seeds the
// fuzz targets take from a played game ("fuzz-seeds/<target>/").
std::filesystem::path TestOutputFolder();

// A frame as SaveScreenshot keeps it.
using SScreenshot = wndtest::SScreenFrame;

// The text a control draws: its wide text, ASCII narrowed ("" for null).
std::string DrawnText(const CGUIDrawable* control);
// What a control localised in `section` draws for `key` in the running
// game: the pack's text, narrowed as DrawnText narrows; the key itself when
// the pack lacks it.
std::string LocalisedText(const CGameWndManager& manager, const char* section, const char* key);

class CGameScreen {
public:
    static constexpr int kStuckFrames = 600;
    // Colours read back may differ from the ones drawn by a rounding step.
    static constexpr int kTolerance = 4;

    ~CGameScreen();
    // Installs the script's timer and the frame hook on a started game; from
    // then on only the script moves the mouse.
    void Start(CGameWndManager& manager);

    // ---- Script ----
    // The steps added from here on belong to the step `name`, which may
    // wait up to `frames` frames for each of its conditions.
    void Step(std::string name, int frames = kStuckFrames);
    void Then(std::function<void()> action) { WaitFor({}, std::move(action)); }
    void WaitFor(std::function<bool()> condition, std::function<void()> action = {});
    // The frame of this step is saved at its end as `name`.
    void Shoot(const std::string& name);
    // Inside a step's action: the next frame swapped is saved as `name`,
    // also one the action draws itself (a loading screen's progress report).
    void ShootNextFrame(const std::string& name) { pendingShot = name; }
    // Waits for the shot, then `check` gets it.
    void Check(const std::string& name, std::function<void(const SScreenshot&)> check);
    // The frame of this step is saved as `name` and the screen audit runs
    // on it as it is swapped, over every shown window; each finding the
    // expected list does not hold fails the test.
    void Audit(const std::string& name);
    // Inside a step's action: the same for the next frame swapped, or with
    // `when` the next one swapped while it holds (a loading screen draws
    // its own frames while the script waits).
    void AuditNextFrame(const std::string& name, std::function<bool()> when = {});
    // The 3D marks a player must click are drawn: a frame as it is, then
    // one drawn after `hide`, which `show` undoes; each point `marks` names
    // (GUI units, taken with the first frame) must differ between them.
    void AuditMarks(const std::string& name, std::function<std::vector<wndtest::SScreenMark>()> marks,
                    std::function<void()> hide, std::function<void()> show);
    // The frames audited so far.
    int GetAuditedFrames() const { return auditedFrames; }
    // Posts the quit command: the last step.
    void Quit();
    // Inside a step's action: the quit command now, the rest of the script left.
    void QuitNow();
    // A left click on the centre of the control `control` answers when the
    // step runs: the pointer moved there, the button pressed once the
    // manager's cursor has arrived, released on the next step.
    void Click(std::function<const CGUIWnd*()> control);
    // The same click on the control `name` of `window()` once it is shown,
    // enabled and has stood at one place for `restFrames` frames (sliding
    // panels move their controls).
    void ClickAtRest(std::function<const CGUIWnd*()> window, const char* name, int restFrames = 5);

    // ---- Input, posted to the main window ----
    void PostMouseTo(int guiX, int guiY);
    // The left button pressed (or released) at a GUI point.
    void PostLeftButton(bool down, int guiX, int guiY);
    // A move there, a left press and its release, taken in one frame.
    void PostClick(int guiX, int guiY);
    // The same with the right button.
    void PostRightClick(int guiX, int guiY);
    // The wheel turned by `notches` (forward positive) with the pointer at
    // a GUI point.
    void PostWheel(int notches, int guiX, int guiY);
    void PostKey(int key);
    // A key held from PostKeyDown to PostKeyUp.
    void PostKeyDown(int key);
    void PostKeyUp(int key);
    // A letter, digit, "?" or "_" typed on its key. Characters collect
    // into the key-down before them: post one character a step.
    void PostCharacter(char c);

    // ---- Pixels inside a control (GUI units, its absolute rectangle
    // shrunk by `inset` units on each side) ----
    // The share of the pixels within kTolerance of `colour`.
    double ShareNear(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour, int inset = 0) const;
    // The number of pixels farther than kTolerance from `colour`.
    int CountApart(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour, int inset = 0) const;
    // The number of pixels within kTolerance of `colour`.
    int CountNear(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour, int inset = 0) const;
    // The number of pixels farther than kTolerance from `colour` inside the
    // GUI rectangle {x, y, width, height}.
    int CountApartIn(const SScreenshot& shot, const std::array<int, 4>& guiRect, const SPixel& colour) const;
    // Per window row of the control, top first, the pixels within
    // kTolerance of `colour`.
    std::vector<int> RowProfile(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour) const;
    // The same for pixels of a kind rather than of one colour (a painted
    // surface's shades): per row, top first, the pixels `kind` accepts.
    using PixelKind = std::function<bool(const SPixel&)>;
    std::vector<int> RowProfileOf(const SScreenshot& shot, const CGUIWnd& control, const PixelKind& kind) const;
    // The share of the control's pixels `kind` accepts.
    double ShareOf(const SScreenshot& shot, const CGUIWnd& control, const PixelKind& kind) const;
    // The GUI point at the centre of the pixels within kTolerance of
    // `colour` inside the control, and their number; a count of 0 when none
    // is drawn there.
    std::array<int, 3> CentreNear(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour) const;
    // The GUI points of those pixels, top row first.
    std::vector<std::array<int, 2>> PointsNear(const SScreenshot& shot, const CGUIWnd& control,
                                               const SPixel& colour) const;
    // The GUI points of the control's pixels `kind` accepts, top row first.
    std::vector<std::array<int, 2>> PointsOf(const SScreenshot& shot, const CGUIWnd& control,
                                             const std::function<bool(const SPixel&)>& kind) const;
    // Check box `box` with a caption beside its square box (the look draws
    // it at the left, as wide as the control is high): empty when the
    // caption starts right of the box and letters of its colour are drawn there,
    // else what is wrong.
    std::string CaptionBesideBox(const SScreenshot& shot, const CGUIWnd& box) const;
    // The number of pixels of the control farther than kTolerance apart
    // between two frames (-1 for frames of different sizes).
    int CountChanged(const SScreenshot& first, const SScreenshot& second, const CGUIWnd& control, int inset = 0) const;

    CGameWndManager* GetManager() const { return manager; }

private:
    struct SStep {
        std::function<bool()> condition;
        std::function<void()> action;
        std::string name;
        int frames = kStuckFrames;
    };
    // Fails the waiting step and quits once its frame is kept.
    void FailStuck(const SStep& step);
    // The audit of the frame `shot` just saved as `name`.
    void AuditShot(const std::string& name, const SScreenshot& shot);
    void OnFrame();
    void OnSwap();
    // Posts a mouse message at a GUI point.
    void PostMouse(uint32_t message, int buttons, int guiX, int guiY);
    // The window rectangle {x, y, width, height} of a control, clipped to the frame.
    std::array<int, 4> WindowRect(const SScreenshot& shot, const CGUIWnd& control, int inset) const;
    std::array<int, 4> WindowRect(const SScreenshot& shot, const std::array<int, 4>& guiRect) const;
    static std::vector<int> RowProfileInside(const SScreenshot& shot, const std::array<int, 4>& rect,
                                             const SPixel& colour);

    CGameWndManager* manager = nullptr;
    std::vector<SStep> steps;
    size_t next = 0;
    int waitingFrames = 0;
    bool quitting = false;
    bool failing = false;
    std::string stepName;
    int stepFrames = kStuckFrames;
    std::string pendingShot;
    std::function<bool()> shotWhen;
    bool pendingAudit = false;
    int auditedFrames = 0;
    std::map<std::string, SScreenshot> shots;
};

// A step of the script that lets `count` frames pass.
void Frames(CGameScreen& screen, int count);

}  // namespace gametest
