/*
 * Builds a running GUI around a desktop window and feeds it input, frames and modal answers. Input
 * by name goes through Target to a usable control, then to its centre, and from there into the
 * desktop's handlers. While a modal loop runs, the test's own code is blocked inside the call that
 * opened it, so a timer on a hidden window supplies the queued answers. The constructor's order
 * matters: the file system, the application clock and the desktop are in place before the manager
 * is initialised and started.
 */
#include "VyxLib/tests/support/WindowHarness.h"

#include <gtest/gtest.h>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace wndtest {

namespace {

constexpr int kDragSteps = 8;

// Climbs from the control to its top-level window and fails at the first hidden or disabled node.
// Running out of parents also gives false, because the cast of a null node is null.
bool IsShownAndEnabled(const CGUIWnd& control)
{
    for (const CGUIHierarchyObject* node = &control;; node = node->GetParent()) {
        const auto* target = dynamic_cast<const CGUICmdTarget*>(node);
        if (!target || target->IsHidden() || target->IsDisabled()) return false;
        if (node->IsTopLevel()) return true;
    }
}

}  // namespace

std::string ShownText(const tvk::CMLString& text)
{
    std::string narrow;
    // The cast keeps one byte of each character, so only ASCII text comes out readable.
    for (const char16_t* wide = text.GetWide().GetText(); wide && *wide; ++wide) narrow += char(*wide);
    return narrow;
}

std::string ShownText(const CGUIWnd* control) { return control ? ShownText(control->GetCaption()) : std::string(); }

CWindowHarness::CWindowHarness(CVyxBasicWndManager* given)
{
    // Messages and key states outlive a harness, so whatever an earlier test left is dropped
    // before this one starts.
    plat::ClearMessageQueue();
    plat::ClearKeyStates();
    // The final 0 keeps a driver already chosen in the environment; otherwise OpenAL Soft plays to
    // its null output.
    setenv("ALSOFT_DRIVERS", "null", 0);
    archive = std::make_unique<tvk::CFatVirtualFileSystem>(VYX_GAME_DATA, tvk::afRead);
    EXPECT_TRUE(archive->IsOpen()) << VYX_GAME_DATA;
    // The global file system is a plain pointer into the archive member, so the destructor has to
    // clear it before that member goes.
    tvk::SetGlobalFileSystem(archive.get());
    app.SetAnyVisible();
    config.AddOrSetBool("nosound", true);
    manager = given ? given : new CVyxBasicWndManager("", "");
    // A manager made before the harness (a test fixture's member) took the
    // clock of whatever application existed then, or none: its timers would
    // never run. Every manager runs in this application's GUI clock.
    manager->SetClock(&app.GetGuiTimers());
    desktop = std::make_unique<DesktopWnd>(manager, VYX_LOCALIZATION_PACK, nullptr, 0, 0, kGuiWidth, kGuiHeight);
    EXPECT_NE(desktop->GetLocalizationPack(), nullptr) << VYX_LOCALIZATION_PACK;
    // As the program's main desktop window does: texts localised against a
    // pack look their keys up in it, whichever test ran before.
    LocalizationPack::InstallLookup();
    manager->BindConfiguration(&config);
    manager->Init(desktop.get(), &config);
    manager->SetFrameLimit(0);
    // The game's manager answers 1 when its control group became active.
    const int initialized = manager->Initialize();
    EXPECT_TRUE(initialized == 0 || (given && initialized == 1)) << initialized;
    EXPECT_EQ(manager->Start(), 0);
    // This window exists to carry the frame timer. Being hidden, it is passed over by Find and
    // Target and cannot be hit by name.
    driver = new CGUIWnd(desktop.get());
    driver->SetName("HarnessDriver");
    driver->SetRect(0, 0, 1, 1);
    manager->RegisterWindow(driver);
    driver->Hide();
    driver->AddTimer(1, "HarnessFrames", [this](CGUICmdTarget*, int) { OnFrameTimer(); });
    manager->OnEvent(geInputMarker, 0, 0, 0, 0, 1);
}

// The desktop goes first, while the archive is still the global file system and the application
// and configuration members are still alive. An answer left in the queue fails the test, since it
// means that an expected modal run did not happen.
CWindowHarness::~CWindowHarness()
{
    EXPECT_TRUE(answers.empty()) << answers.size() << " modal answers were never used";
    desktop.reset();
    plat::ClearMessageQueue();
    tvk::SetGlobalFileSystem(nullptr);
}

CGUIWnd* CWindowHarness::Find(const char* name) const
{
    for (int index = 0; index < manager->GetWindowCount(); ++index) {
        CGUIWnd* window = manager->GetWindow(index);
        // Only the registered window is tested for being shown; the control returned may itself be
        // hidden or disabled, which is what Target adds a check for.
        if (!window || window->IsHidden()) continue;
        if (window->GetName() == name) return window;
        if (auto* found = dynamic_cast<CGUIWnd*>(window->FindChildRecursive(name))) return found;
    }
    return nullptr;
}

CGUIWnd* CWindowHarness::Target(const char* name) const
{
    // A hidden control may share its name with a shown one further on: the
    // shown windows are searched in order, each for a usable control.
    for (int index = 0; index < manager->GetWindowCount(); ++index) {
        CGUIWnd* window = manager->GetWindow(index);
        if (!window || window->IsHidden()) continue;
        // Each window offers one candidate, the window itself or its first match below; if that
        // one is not usable, the search goes on with the next window.
        auto* found = window->GetName() == name ? window : dynamic_cast<CGUIWnd*>(window->FindChildRecursive(name));
        if (found && IsShownAndEnabled(*found)) return found;
    }
    ADD_FAILURE() << "no visible, enabled control named \"" << name << "\"";
    return nullptr;
}

std::string CWindowHarness::LocalisedText(const char* section, const char* key) const
{
    tvk::CMLString text(key);
    text.Localize(section, desktop->GetLocalizationPack(), false);
    return ShownText(text);
}

void CWindowHarness::CentreOf(const CGUIWnd& control, int& x, int& y)
{
    // Halves round down: a control 25 wide at x 100 is hit at 112.
    x = control.GetAbsoluteX() + control.GetWidth() / 2;
    y = control.GetAbsoluteY() + control.GetHeight() / 2;
}

void CWindowHarness::MouseTo(int x, int y)
{
    manager->OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    // The handler takes a movement, not a position: with the cursor at 300, going to 420 sends
    // 120.
    desktop->OnMouseMove(x - manager->GetCursorX(), y - manager->GetCursorY(), 0);
}

bool CWindowHarness::PressAt(const char* name, bool rightButton, int presses)
{
    const CGUIWnd* control = Target(name);
    if (!control) return false;
    int x = 0, y = 0;
    CentreOf(*control, x, y);
    PressAtPoint(x, y, rightButton, presses);
    return true;
}

void CWindowHarness::PressAtPoint(int x, int y, bool rightButton, int presses)
{
    MouseTo(x, y);
    // No frame is stepped between presses, so StepFrames does not move the GUI time between the
    // two halves of a double click.
    for (int press = 0; press < presses; ++press) {
        manager->OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        if (rightButton) {
            desktop->OnRButtonDown(plat::MK_RBUTTON);
            desktop->OnRButtonUp(0);
        } else {
            desktop->OnLButtonDown(plat::MK_LBUTTON);
            desktop->OnLButtonUp(0);
        }
    }
}

void CWindowHarness::DoubleClickAt(int x, int y) { PressAtPoint(x, y, false, 2); }

bool CWindowHarness::Click(const char* name) { return PressAt(name, false, 1); }

bool CWindowHarness::DoubleClick(const char* name) { return PressAt(name, false, 2); }

bool CWindowHarness::RightClick(const char* name) { return PressAt(name, true, 1); }

bool CWindowHarness::Wheel(const char* name, int notches)
{
    const CGUIWnd* control = Target(name);
    if (!control) return false;
    int x = 0, y = 0;
    CentreOf(*control, x, y);
    MouseTo(x, y);
    desktop->OnMouseWheel(notches, 0);
    return true;
}

bool CWindowHarness::Drag(const char* from, const char* to)
{
    const CGUIWnd* source = Target(from);
    const CGUIWnd* target = Target(to);
    // Both ends are resolved before the button goes down, so a missing target never leaves it
    // held.
    if (!source || !target) return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CentreOf(*source, x0, y0);
    CentreOf(*target, x1, y1);
    MouseTo(x0, y0);
    desktop->OnLButtonDown(plat::MK_LBUTTON);
    // Multiplying before dividing makes the last step land exactly on the target: from 100 to 185
    // the steps go 110, 121, 131 and so on to 185.
    for (int step = 1; step <= kDragSteps; ++step)
        MouseTo(x0 + (x1 - x0) * step / kDragSteps, y0 + (y1 - y0) * step / kDragSteps);
    desktop->OnLButtonUp(0);
    return true;
}

void CWindowHarness::Key(int key, char16_t character)
{
    manager->OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    // The character travels in the bits above the key code: key 0x41 typing 'a' (0x61) is sent as
    // 0x610041.
    desktop->OnKeyDown(plat::WPARAM(character) << 16 | plat::WPARAM(key), 1, 0);
    desktop->OnKeyUp(plat::WPARAM(key));
}

void CWindowHarness::Type(const std::u16string& text)
{
    for (const char16_t character : text) {
        // Only a to z are mapped, so 'c' presses key 67 and still types 'c'; other characters use
        // their own code as the key.
        const int key = character >= u'a' && character <= u'z' ? int(character - u'a' + u'A') : int(character);
        Key(key, character);
    }
}

void CWindowHarness::StepFrames(int frames)
{
    // Messages are pumped and the time moved before the passes, so each pass sees the new time;
    // three frames add 60 ms.
    for (int frame = 0; frame < frames; ++frame) {
        app.PumpMessage();
        manager->AdvanceGuiTime(kFrameMs);
        manager->IdlePass();
        manager->UpdatePass();
        manager->ExtraPass();
    }
}

std::vector<SGUICommand> CWindowHarness::TakeCommands()
{
    std::vector<SGUICommand> taken;
    CGUICommandQueue& queue = manager->GetCommandQueue();
    while (const SGUICommand* front = queue.Front()) {
        // The command is copied out first because the pointer refers to the queue's own element,
        // which PopFront removes.
        taken.push_back(*front);
        queue.PopFront();
    }
    return taken;
}

void CWindowHarness::AnswerWith(std::function<void()> step) { answers.push_back(std::move(step)); }

void CWindowHarness::AnswerWithKey(int key, char16_t character)
{
    AnswerWith([this, key, character] { Key(key, character); });
}

void CWindowHarness::AnswerWithClick(const char* name)
{
    // The name is copied because the click runs later, when the caller's buffer may be gone.
    const std::string control = name;
    AnswerWith([this, control] { Click(control.c_str()); });
}

// Two kinds of run count: a dialog run by the manager, and a registered window running its own
// loop.
bool CWindowHarness::IsModalRunning() const
{
    if (manager->IsDialogRunning()) return true;
    for (int index = 0; index < manager->GetWindowCount(); ++index) {
        const CGUIWnd* window = manager->GetWindow(index);
        if (window && window->IsModalRunning()) return true;
    }
    return false;
}

// Uses at most one answer per tick, and none while no modal run is active. The stuck count starts
// again whenever an answer is given or no modal run is found.
void CWindowHarness::OnFrameTimer()
{
    if (!IsModalRunning()) {
        framesWithoutAnswer = 0;
        return;
    }
    if (!answers.empty()) {
        framesWithoutAnswer = 0;
        // The answer leaves the queue before it runs. It may open another modal loop, which calls
        // this method again and must find the next answer at the front, not the same one.
        const std::function<void()> answer = std::move(answers.front());
        answers.pop_front();
        answer();
        return;
    }
    // Comparing for equality reports a stuck run once, on the 300th tick in a row without an
    // answer, and posts a single quit message.
    if (++framesWithoutAnswer == kStuckFrames) {
        ADD_FAILURE() << "a modal run waits for an answer the test did not give";
        plat::PostMessage(nullptr, kQuitRunMessage, 0, 0);
    }
}

}  // namespace wndtest
