/*
 * Drives the running game by a script of steps and reads back the frames it draws. Steps are
 * queued with WaitFor and the helpers built on it, then OnFrame runs them in order, at most one a
 * call, each once its condition holds. Actions post input to the desktop window's message queue or
 * ask for a picture, which OnSwap takes from the finished frame and files in `shots` under its
 * name. The remaining methods measure such pictures, turning GUI positions into window pixels and
 * back. Start must come before anything that uses the manager, though steps may be queued earlier.
 */
#include "app/tests/support/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "VyxLib/tests/support/ScreenAudit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/tests/support/ExpectedFindings.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace fs = std::filesystem;

namespace gametest {

fs::path TestOutputFolder() { return VYX_TEST_OUTPUT; }

namespace {

std::string Narrowed(const tvk::CWString& wide)
{
    std::string narrow;
    // Each UTF-16 unit is cut to one char: plain ASCII survives, while U+0142 would come out as
    // 0x42, the letter B.
    for (const char16_t* unit = wide.CStr(); unit && *unit; ++unit) narrow += char(*unit);
    return narrow;
}

}  // namespace

std::string DrawnText(const CGUIDrawable* control) { return control ? Narrowed(control->GetCaption().GetWide()) : ""; }

std::string LocalisedText(const CGameWndManager& manager, const char* section, const char* key)
{
    tvk::CMLString text(key);
    text.Localize(section, manager.GetDesktop()->GetLocalizationPack(), false);
    return Narrowed(text.GetWide());
}

namespace {

// A pixel this near a caption's colour (each channel) is of its letters;
// a caption shows more such pixels than kMinInk.
constexpr int kLetterReach = 48;
constexpr int kMinInk = 3;

bool IsNear(const SPixel& a, const SPixel& b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[size_t(c)] - b[size_t(c)]) > CGameScreen::kTolerance) return false;
    return true;
}

}  // namespace

// The switch is the platform layer's and outlives this object, so it has to be turned back here.
CGameScreen::~CGameScreen() { plat::SetSystemMouseIgnored(false); }

void CGameScreen::Start(CGameWndManager& game)
{
    manager = &game;
    // Tests share one display: a window of another test mapped over this one
    // would move the cursor between the script's move and its press.
    plat::SetSystemMouseIgnored(true);
    manager->AddTimer(
        1, nullptr, [this](CGUICmdTarget*, int) { OnFrame(); }, "GameScreen", true);
    // OnSwap presents the frame itself, after it has had the chance to save it.
    manager->SetFrameCalls({{}, {}, [this] { OnSwap(); }});
}

void CGameScreen::Step(std::string name, int frames)
{
    // Holds for all steps queued from now on, until the next call. A helper such as Click queues
    // several steps, and each gets the full number of frames.
    stepName = std::move(name);
    stepFrames = frames;
}

void CGameScreen::WaitFor(std::function<bool()> condition, std::function<void()> action)
{
    steps.push_back({std::move(condition), std::move(action), stepName, stepFrames});
}

void CGameScreen::Shoot(const std::string& name)
{
    // The step only asks for the picture. It exists after a later OnSwap, so a script reads it
    // through Check, which waits for it.
    Then([this, name] { ShootNextFrame(name); });
}

void CGameScreen::Audit(const std::string& name)
{
    Then([this, name] { AuditNextFrame(name); });
}

void CGameScreen::AuditNextFrame(const std::string& name, std::function<bool()> when)
{
    ShootNextFrame(name);
    // OnSwap tries this condition at each swap and takes the first frame on which it holds. An
    // empty one takes the next frame.
    shotWhen = std::move(when);
    pendingAudit = true;
}

void CGameScreen::AuditMarks(const std::string& name, std::function<std::vector<wndtest::SScreenMark>()> marks,
                             std::function<void()> hide, std::function<void()> show)
{
    // Shared by the first and the last step: the marks are known only when the first one runs,
    // long after this function has returned.
    auto points = std::make_shared<std::vector<wndtest::SScreenMark>>();
    Then([this, name, marks, points] {
        // Window pixels of the frames, from the GUI points.
        *points = marks();
        const DesktopWnd& desktop = *manager->GetDesktop();
        // Converted as the first picture is asked for, so the positions belong to the view that
        // picture shows.
        for (wndtest::SScreenMark& mark : *points)
            mark = {mark.name, desktop.GuiToWindowX(float(mark.x)), desktop.GuiToWindowY(float(mark.y))};
        ShootNextFrame(name + "_with");
    });
    // The marks may be hidden only once the first picture is filed, or both pictures would lack
    // them.
    WaitFor([this, name] { return shots.count(name + "_with") != 0; },
            [this, name, hide] {
                hide();
                ShootNextFrame(name + "_without");
            });
    WaitFor([this, name] { return shots.count(name + "_without") != 0; },
            [this, name, show, points] {
                // The marks come back before the comparison, whatever it finds.
                show();
                // Without this an empty list would pass with nothing compared.
                EXPECT_FALSE(points->empty()) << name << ": no mark to check";
                for (const wndtest::SFinding& finding : wndtest::CScreenAudit::AuditMarks(
                         name, *points, shots.at(name + "_with"), shots.at(name + "_without")))
                    if (!IsExpectedFinding(finding)) ADD_FAILURE() << finding.Describe();
            });
}

void CGameScreen::AuditShot(const std::string& name, const SScreenshot& shot)
{
    ++auditedFrames;
    // The audit takes the manager as well as the picture, so it has to run while the windows still
    // stand as they were drawn. OnSwap calls it for that reason before the swap.
    for (const wndtest::SFinding& finding : wndtest::CScreenAudit(*manager).Audit(shot))
        if (!IsExpectedFinding(finding)) ADD_FAILURE() << "frame " << name << ": " << finding.Describe();
}

void CGameScreen::Check(const std::string& name, std::function<void(const SScreenshot&)> check)
{
    // The name alone is looked up, so reusing one finds the earlier picture at once. A picture
    // that failed is filed with width 0: the wait ends and the check is skipped, as OnSwap has
    // already reported it.
    WaitFor([this, name] { return shots.count(name) != 0; },
            [this, name, check] {
                const SScreenshot& shot = shots.at(name);
                if (shot.width > 0) check(shot);
            });
}

void CGameScreen::Quit()
{
    Then([this] { QuitNow(); });
}

void CGameScreen::QuitNow()
{
    // Stops OnFrame from running further steps while the command is on its way.
    quitting = true;
    manager->GetDesktop()->PostCommand(1, nullptr);
}

void CGameScreen::Click(std::function<const CGUIWnd*()> control)
{
    // The centre, taken when the first step runs.
    auto at = std::make_shared<std::array<int, 2>>();
    // The control is looked up when the step runs, so it need not exist when the click is queued.
    Then([this, control, at] {
        const CGUIWnd* target = control();
        ASSERT_NE(target, nullptr) << "the control to click";
        *at = {target->GetAbsoluteX() + target->GetWidth() / 2, target->GetAbsoluteY() + target->GetHeight() / 2};
        PostMouseTo((*at)[0], (*at)[1]);
    });
    WaitFor(
        [this, at] {
            // The position goes from GUI units to whole window pixels and back, which can shift it
            // by a unit. Waiting for an exact match could last forever.
            return std::abs(manager->GetCursorX() - (*at)[0]) <= 1 && std::abs(manager->GetCursorY() - (*at)[1]) <= 1;
        },
        [this, at] { PostMouse(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, (*at)[0], (*at)[1]); });
    // A step of its own, so the game gets a frame between press and release.
    Then([this, at] { PostMouse(plat::WM_LBUTTONUP, 0, (*at)[0], (*at)[1]); });
}

void CGameScreen::ClickAtRest(std::function<const CGUIWnd*()> window, const char* name, int restFrames)
{
    // Holds the last x and y seen and the number of calls the control has stood there.
    auto rest = std::make_shared<std::array<int, 3>>(std::array<int, 3>{-1, -1, 0});
    WaitFor([window, name, rest, restFrames] {
        const CGUIWnd* control = window() ? FindControl(window(), name) : nullptr;
        if (!control || window()->IsHidden() || control->IsHidden() || control->IsDisabled()) return false;
        const std::array<int, 2> at = {control->GetAbsoluteX(), control->GetAbsoluteY()};
        if (at[0] != (*rest)[0] || at[1] != (*rest)[1]) *rest = {at[0], at[1], 0};
        // With restFrames 3 the fourth call in the same place passes, as the first sighting
        // already counts as 1. A move starts the count again, so a window sliding in is not
        // clicked on its way.
        return ++(*rest)[2] > restFrames;
    });
    Click([window, name] { return FindControl(window(), name); });
}

void CGameScreen::PostMouse(uint32_t message, int buttons, int guiX, int guiY)
{
    const DesktopWnd& desktop = *manager->GetDesktop();
    // The conversion takes a rectangle as position and size, so a point goes in with size 0.
    const int gui[4] = {guiX, guiY, 0, 0};
    int window[4] = {};
    desktop.GuiRectToWindow(gui, window, false);
    plat::PostMessage(desktop.GetHandle(), message, plat::WPARAM(buttons), plat::MakeLParam(window[0], window[1]));
}

void CGameScreen::PostMouseTo(int guiX, int guiY) { PostMouse(plat::WM_MOUSEMOVE, 0, guiX, guiY); }

void CGameScreen::PostWheel(int notches, int guiX, int guiY)
{
    PostMouseTo(guiX, guiY);
    // The turn travels as a signed 16-bit number in the upper half of the parameter. If a notch is
    // 120 units, -1 becomes 0xFF88 and is sent as 0xFF880000. Going through uint16_t keeps the
    // sign from spilling over the other bits.
    const auto delta = uint16_t(int16_t(notches * plat::WHEEL_DELTA));
    PostMouse(plat::WM_MOUSEWHEEL, int(uint32_t(delta) << 16), guiX, guiY);
}

void CGameScreen::PostLeftButton(bool down, int guiX, int guiY)
{
    if (down)
        PostMouse(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, guiX, guiY);
    else
        PostMouse(plat::WM_LBUTTONUP, 0, guiX, guiY);
}

void CGameScreen::PostClick(int guiX, int guiY)
{
    // Unlike Click, this posts everything at once and does not wait for the cursor. The order in
    // the queue still puts the move before the press.
    PostMouseTo(guiX, guiY);
    PostLeftButton(true, guiX, guiY);
    PostLeftButton(false, guiX, guiY);
}

void CGameScreen::PostRightClick(int guiX, int guiY)
{
    PostMouseTo(guiX, guiY);
    PostMouse(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, guiX, guiY);
    PostMouse(plat::WM_RBUTTONUP, 0, guiX, guiY);
}

void CGameScreen::PostKey(int key)
{
    PostKeyDown(key);
    PostKeyUp(key);
}

void CGameScreen::PostCharacter(char c)
{
    // The key that types it on a US keyboard: its key-down collects the
    // character that follows it in the queue.
    constexpr int kSlashKey = 0xBF, kMinusKey = 0xBD;
    // Letters and digits have their upper-case ASCII code as key code, so 'a' goes out as key
    // 0x41. A character other than these and '?' uses the minus key, while the message below still
    // carries the character itself.
    const int key = std::isalnum(uint8_t(c)) ? std::toupper(uint8_t(c)) : c == '?' ? kSlashKey : kMinusKey;
    PostKeyDown(key);
    plat::PostMessage(manager->GetDesktop()->GetHandle(), plat::WM_CHAR, plat::WPARAM(uint8_t(c)), 1);
    PostKeyUp(key);
}

void CGameScreen::PostKeyDown(int key)
{
    plat::PostMessage(manager->GetDesktop()->GetHandle(), plat::WM_KEYDOWN, plat::WPARAM(key), 1);
}

void CGameScreen::PostKeyUp(int key)
{
    // Beside the repeat count of 1, a key-up message says that the key was down before and is now
    // being released.
    plat::PostMessage(manager->GetDesktop()->GetHandle(), plat::WM_KEYUP, plat::WPARAM(key),
                      1 | plat::KEY_PREVIOUS_BIT | plat::KEY_RELEASE_BIT);
}

void CGameScreen::FailStuck(const SStep& step)
{
    // The step has not been counted off yet, so `next` is still its own place in the script.
    const std::string name = step.name.empty() ? std::to_string(next) : step.name;
    ADD_FAILURE() << "step \"" << name << "\" (script line " << next << ") still waits after " << step.frames
                  << " frames";
    std::string file = "stuck_" + name;
    // Makes a plain file name of the step's: "stuck_new game" becomes "stuck_new_game".
    std::replace_if(
        file.begin(), file.end(), [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
    // Ends the script. OnFrame quits the game once the picture asked for here has been taken.
    failing = true;
    ShootNextFrame(file);
}

void CGameScreen::OnFrame()
{
    // A stuck step's frame is kept before the game quits.
    if (failing && pendingShot.empty() && !quitting) {
        quitting = true;
        manager->GetDesktop()->PostCommand(1, nullptr);
    }
    // When the steps run out the game simply goes on: a script has to end with Quit or QuitNow.
    if (quitting || failing || next >= steps.size()) return;
    // A copy, because an action may queue further steps, and growing the list could move the one
    // being run.
    const SStep step = steps[next];
    if (step.condition && !step.condition()) {
        // A step with a limit of 3 frames fails on the fourth call that finds its condition false.
        if (++waitingFrames > step.frames) FailStuck(step);
        return;
    }
    waitingFrames = 0;
    // Counted off before the action runs, so steps in a row fall on separate calls.
    ++next;
    // A failure inside the action names its step.
    SCOPED_TRACE(step.name.empty() ? std::string() : "step \"" + step.name + "\"");
    if (step.action) step.action();
}

// The frame is complete in the back buffer until the swap.
void CGameScreen::OnSwap()
{
    DesktopWnd& desktop = *manager->GetDesktop();
    // While shotWhen says no, the request stays pending and is tried again at the next swap.
    if (!pendingShot.empty() && (!shotWhen || shotWhen())) {
        SScreenshot shot;
        std::string path;
        if (desktop.SaveScreenshot(1, &path) == 0 && shot.Read(path)) {
            fs::create_directories(TestOutputFolder());
            fs::copy_file(path, TestOutputFolder() / (pendingShot + ".tga"), fs::copy_options::overwrite_existing);
        } else {
            ADD_FAILURE() << "the frame " << pendingShot << " could not be saved and read back";
            // Width 0 marks the failed picture for the audit below and for Check.
            shot = {};
        }
        // Must come before the picture is moved into `shots`.
        if (pendingAudit && shot.width > 0) AuditShot(pendingShot, shot);
        shots[pendingShot] = std::move(shot);
        // Clearing the request lets a failing script go on to quit and keeps the next swap from
        // saving again.
        pendingShot.clear();
        shotWhen = {};
        pendingAudit = false;
    }
    // Runs on every call, with or without a picture, or the frame would never reach the display.
    plat::SwapBuffers(desktop.GetHandle());
}

std::array<int, 4> CGameScreen::WindowRect(const SScreenshot& shot, const CGUIWnd& control, int inset) const
{
    return WindowRect(shot, {control.GetAbsoluteX() + inset, control.GetAbsoluteY() + inset,
                             control.GetWidth() - 2 * inset, control.GetHeight() - 2 * inset});
}

std::array<int, 4> CGameScreen::WindowRect(const SScreenshot& shot, const std::array<int, 4>& guiRect) const
{
    const int gui[4] = {guiRect[0], guiRect[1], guiRect[2], guiRect[3]};
    int window[4] = {};
    manager->GetDesktop()->GuiRectToWindow(gui, window, false);
    // Only the part inside the picture remains, so the pixel loops never read past it. In a
    // picture 1024 wide, a rectangle from 1000 with width 50 becomes 24 wide, and one wholly
    // outside gets size 0.
    const int left = std::clamp(window[0], 0, shot.width), top = std::clamp(window[1], 0, shot.height);
    const int right = std::clamp(window[0] + window[2], 0, shot.width);
    const int bottom = std::clamp(window[1] + window[3], 0, shot.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

double CGameScreen::ShareNear(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour, int inset) const
{
    const std::array<int, 4> rect = WindowRect(shot, control, inset);
    const int all = rect[2] * rect[3];
    // Nothing of the control is in the picture, and dividing by its area would be by zero.
    if (all == 0) return 0.0;
    return 1.0 - double(CountApart(shot, control, colour, inset)) / double(all);
}

int CGameScreen::CountApart(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour, int inset) const
{
    const std::array<int, 4> rect = WindowRect(shot, control, inset);
    return rect[2] * rect[3] - CountNear(shot, control, colour, inset);
}

int CGameScreen::CountNear(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour, int inset) const
{
    int count = 0;
    for (const int row : RowProfileInside(shot, WindowRect(shot, control, inset), colour)) count += row;
    return count;
}

std::string CGameScreen::CaptionBesideBox(const SScreenshot& shot, const CGUIWnd& box) const
{
    const std::string name = box.GetName().CStr();
    const CGUIText& text = box.GetText();
    // The box is taken as a square at the control's left, as wide as the smaller side.
    const int side = std::min(box.GetWidth(), box.GetHeight());
    if (text.GetTextWidth() <= 0) return name + ": no caption";
    if (text.GetX() < side)
        return name + ": its caption starts at " + std::to_string(text.GetX()) + ", inside its box of " +
               std::to_string(side);
    // The height is cut at the control's lower edge, so pixels below it are not taken for letters.
    const std::array<int, 4> rect =
        WindowRect(shot, {box.GetAbsoluteX() + text.GetX(), box.GetAbsoluteY() + text.GetY(), text.GetTextWidth(),
                          std::min(text.GetTextHeight(), box.GetHeight() - text.GetY())});
    // Letters of the caption's colour, whatever the face behind them.
    const CGUIText::SStateColor& c = text.GetStateColor(box.GetVisualState());
    const SPixel colour = {c.r, c.g, c.b};
    int ink = 0;
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y)
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x) {
            const SPixel p = shot.At(x, y);
            // Each pixel within reach adds one, and the caption passes from four of them.
            ink += std::max({std::abs(p[0] - colour[0]), std::abs(p[1] - colour[1]), std::abs(p[2] - colour[2])}) <
                   kLetterReach;
        }
    return ink > kMinInk ? std::string() : name + ": no letters drawn beside its box";
}

int CGameScreen::CountApartIn(const SScreenshot& shot, const std::array<int, 4>& guiRect, const SPixel& colour) const
{
    const std::array<int, 4> rect = WindowRect(shot, guiRect);
    int near = 0;
    for (const int row : RowProfileInside(shot, rect, colour)) near += row;
    return rect[2] * rect[3] - near;
}

std::vector<std::array<int, 2>> CGameScreen::PointsNear(const SScreenshot& shot, const CGUIWnd& control,
                                                        const SPixel& colour) const
{
    return PointsOf(shot, control, [&colour](const SPixel& pixel) { return IsNear(pixel, colour); });
}

std::vector<std::array<int, 2>> CGameScreen::PointsOf(const SScreenshot& shot, const CGUIWnd& control,
                                                      const std::function<bool(const SPixel&)>& kind) const
{
    const std::array<int, 4> rect = WindowRect(shot, control, 0);
    const DesktopWnd& desktop = *manager->GetDesktop();
    std::vector<std::array<int, 2>> points;
    // The predicate sees each pixel once, row by row from the top. One entry is added per matching
    // pixel, so on a display with several pixels to a GUI unit the same point appears repeatedly.
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y)
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x)
            if (kind(shot.At(x, y)))
                points.push_back({desktop.WindowToGuiX(float(x) + 0.5f), desktop.WindowToGuiY(float(y) + 0.5f)});
    return points;
}

std::array<int, 3> CGameScreen::CentreNear(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour) const
{
    const std::vector<std::array<int, 2>> points = PointsNear(shot, control, colour);
    // The third value is the number of pixels, so 0 there tells "none found" from a centre at (0,
    // 0).
    if (points.empty()) return {0, 0, 0};
    long sumX = 0, sumY = 0;
    for (const std::array<int, 2>& point : points) {
        sumX += point[0];
        sumY += point[1];
    }
    const long count = long(points.size());
    // The mean of the matching pixels, cut to whole units. Scattered pixels pull it away from the
    // main patch.
    return {int(sumX / count), int(sumY / count), int(count)};
}

std::vector<int> CGameScreen::RowProfile(const SScreenshot& shot, const CGUIWnd& control, const SPixel& colour) const
{
    return RowProfileInside(shot, WindowRect(shot, control, 0), colour);
}

std::vector<int> CGameScreen::RowProfileInside(const SScreenshot& shot, const std::array<int, 4>& rect,
                                               const SPixel& colour)
{
    // One count per row of the rectangle, top row first. An empty rectangle gives no rows.
    std::vector<int> rows;
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y) {
        int count = 0;
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x) count += IsNear(shot.At(x, y), colour);
        rows.push_back(count);
    }
    return rows;
}

std::vector<int> CGameScreen::RowProfileOf(const SScreenshot& shot, const CGUIWnd& control, const PixelKind& kind) const
{
    const std::array<int, 4> rect = WindowRect(shot, control, 0);
    std::vector<int> rows;
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y) {
        int count = 0;
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x) count += kind(shot.At(x, y));
        rows.push_back(count);
    }
    return rows;
}

double CGameScreen::ShareOf(const SScreenshot& shot, const CGUIWnd& control, const PixelKind& kind) const
{
    const std::array<int, 4> rect = WindowRect(shot, control, 0);
    // As in ShareNear, a control outside the picture has a share of 0.
    if (rect[2] * rect[3] == 0) return 0.0;
    int count = 0;
    for (const int row : RowProfileOf(shot, control, kind)) count += row;
    return double(count) / double(rect[2] * rect[3]);
}

int CGameScreen::CountChanged(const SScreenshot& first, const SScreenshot& second, const CGUIWnd& control,
                              int inset) const
{
    // Pictures of different sizes cannot be compared pixel by pixel. -1 keeps that apart from 0,
    // which means nothing changed.
    if (first.width != second.width || first.height != second.height) return -1;
    // The control's present place is used for both pictures, so it should not have moved between
    // them.
    const std::array<int, 4> rect = WindowRect(first, control, inset);
    int count = 0;
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y)
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x) count += !IsNear(first.At(x, y), second.At(x, y));
    return count;
}

void Frames(CGameScreen& screen, int count)
{
    // Shared, because OnFrame copies the step on every call and a counter held by value would
    // start again each time.
    auto frames = std::make_shared<int>(0);
    // With a count of 2 the third call passes. The condition is false `count` times, so the
    // current step limit must be at least that large or the step is reported as stuck.
    screen.WaitFor([frames, count] { return ++*frames > count; });
}

}  // namespace gametest
