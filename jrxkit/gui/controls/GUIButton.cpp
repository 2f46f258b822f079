// The button's states: press and release, the auto-repeat timers, the
// sounds, the visual state and the mouse input that drives them.
#include "jrxkit/gui/controls/GUIButton.h"

#include <cstring>

#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kButtonClassName[] = "CGUIButton";
const char kFirstTimerName[] = "ButtonAutoRepeat system timer (first)";
const char kRepeatTimerName[] = "ButtonAutoRepeat system timer (next)";

}  // namespace

CGUIButton::CGUIButton(CGUIWnd* parent) : CGUIControl(parent) { RegisterProperties(); }

CGUIButton::CGUIButton(const CGUIButton& other)
    : CGUIControl(other),
      pressed(other.pressed),
      flat(other.flat),
      bevelWhenPressed(other.bevelWhenPressed),
      notifyOnReenter(other.notifyOnReenter),
      notifyOnLeave(other.notifyOnLeave),
      focusFrame(other.focusFrame),
      firstDelay(other.firstDelay),
      repeatPeriod(other.repeatPeriod)
{
    SetClickSound(other.clickSound.fileName);
    SetPressSound(other.pressSound.fileName);
    MarkLookChanged();
    RegisterProperties();
}

CGUIButton::~CGUIButton()
{
    CNewSoundEngine* engine = GetSoundEngine();
    ReleaseGUISound(clickSound, engine);
    ReleaseGUISound(pressSound, engine);
}

void CGUIButton::GetClassName(tvk::CString& name) const { name = kButtonClassName; }

bool CGUIButton::IsClass(const char* name) const { return tvk::IsName(name, kButtonClassName); }

bool CGUIButton::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kButtonClassName) || tvk::IsName(name, "CGUIControl") || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIButton::Clone() const { return new CGUIButton(*this); }

// States ----------------------------------------------------------------------

void CGUIButton::Press()
{
    StartAutoRepeat();
    pressed = true;
    PlayPressSound();
    Refresh();
}

void CGUIButton::Release()
{
    StopAutoRepeat();
    pressed = false;
    Refresh();
}

void CGUIButton::Click(CGUICmdTarget* sender) { NotifyParent(GetName(), gnButtonClicked, sender); }

void CGUIButton::SetAutoRepeat(int firstDelayMs, int periodMs)
{
    firstDelay = firstDelayMs;
    repeatPeriod = periodMs;
}

void CGUIButton::SetClickSound(const tvk::CString& fileName) { SetSoundFile(clickSound, fileName); }

void CGUIButton::SetPressSound(const tvk::CString& fileName) { SetSoundFile(pressSound, fileName); }

void CGUIButton::SetFlat(bool on)
{
    flat = on;
    MarkLookChanged();
}

void CGUIButton::SetBevelWhenPressed(bool on)
{
    bevelWhenPressed = on;
    MarkLookChanged();
}

void CGUIButton::SetFocusFrame(bool on)
{
    focusFrame = on;
    MarkLookChanged();
}

void CGUIButton::OnHide()
{
    CGUIControl::OnHide();
    StopAutoRepeat();
    pressed = false;
    Refresh();
}

// Auto-repeat -------------------------------------------------------------------

void CGUIButton::StartAutoRepeat()
{
    // With a first delay the repeat timer waits for the first timer.
    if (firstDelay != 0 && firstTimer == -1 && repeatTimer == -1)
        firstTimer = AddTimerOnce(firstDelay, kFirstTimerName, [](CGUICmdTarget* owner, int) {
            static_cast<CGUIButton*>(owner)->OnFirstDelayElapsed();
        });
    if (repeatPeriod != 0 && firstTimer == -1 && repeatTimer == -1) StartRepeatTimer();
}

void CGUIButton::StartRepeatTimer()
{
    repeatTimer = AddTimer(repeatPeriod, kRepeatTimerName,
                           [](CGUICmdTarget* owner, int) { static_cast<CGUIButton*>(owner)->OnRepeatTick(); });
}

void CGUIButton::OnFirstDelayElapsed()
{
    // The one-shot timer goes by itself once it has run.
    firstTimer = -1;
    if (ReleasedUnseen()) return;
    if (repeatPeriod != 0 && repeatTimer == -1) StartRepeatTimer();
    // The click comes last: its handler may delete the button.
    Click(this);
}

void CGUIButton::OnRepeatTick()
{
    if (!ReleasedUnseen()) Click(this);
}

// Hiding an ancestor does not reach the button, and a hidden subtree gets
// no release: a held button found out of sight lets go instead of clicking
// on unseen.
bool CGUIButton::ReleasedUnseen()
{
    for (const CGUIHierarchyObject* node = this; node; node = node->GetParent()) {
        if (static_cast<const CGUICmdTarget*>(node)->IsHidden()) {
            Release();
            return true;
        }
        if (node->IsTopLevel()) break;
    }
    return false;
}

void CGUIButton::StopAutoRepeat()
{
    if (firstTimer != -1) KillTimer(firstTimer);
    if (repeatTimer != -1) KillTimer(repeatTimer);
    firstTimer = -1;
    repeatTimer = -1;
}

// Sounds --------------------------------------------------------------------------

void CGUIButton::PlaySound(const SGUISound& sound) const
{
    if (const CGUIWndManager* manager = GetManager())
        PlayGUISound(sound, manager->GetSoundEngine(), manager->GetGUISoundSource());
}

void CGUIButton::PlayPressSound() const { PlaySound(pressSound); }

void CGUIButton::PlayClickSound() const { PlaySound(clickSound); }

// Visual state ----------------------------------------------------------------------

int CGUIButton::RestingState() const
{
    static constexpr int kStates[2][2][2] = {
        {{vsDefault, vsChecked}, {vsActive, vsCheckedActive}},
        {{vsFocused, vsCheckedFocused}, {vsFocusedActive, vsCheckedFocusedActive}},
    };
    return kStates[IsMouseOverSet() ? 1 : 0][IsActive() ? 1 : 0][IsSelected() ? 1 : 0];
}

void CGUIButton::Refresh()
{
    if (IsDisabled())
        SetVisualState(vsDisabled);
    else
        SetVisualState(pressed ? vsPressed : RestingState());
}

// Input ---------------------------------------------------------------------------------

void CGUIButton::OnLeftPress(int, int)
{
    Press();
    NotifyOwn(gnButtonPressed);
}

// The second press of a quick pair presses the button like the first.
void CGUIButton::OnLeftDouble(int x, int y) { OnLeftPress(x, y); }

void CGUIButton::OnHover(int, int, bool inside)
{
    if (inside) {
        if (pressed) return;
        Press();
        if (notifyOnReenter) NotifyOwn(gnButtonPressed);
    } else if (pressed) {
        Release();
        if (notifyOnLeave) NotifyOwn(gnButtonPressCancelled);
    }
}

void CGUIButton::OnLeftRelease(int, int)
{
    if (!pressed) return;
    Release();
    NotifyOwn(gnButtonClicked);
    PlayClickSound();
}

// The press ended: a release over the button follows as OnLeftRelease; one
// elsewhere that no move reported before must not leave the button down
// (its auto-repeat would click on and on).
void CGUIButton::OnLeftDragEnd()
{
    CGUIControl::OnLeftDragEnd();
    if (pressed && !HitTest(GetMouseX(), GetMouseY(), true)) Release();
}
