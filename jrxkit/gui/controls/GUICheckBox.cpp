// The check box: its checked state, input, visual state and window-file
// form.
#include "jrxkit/gui/controls/GUICheckBox.h"

#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kCheckBoxClassName[] = "CGUICheckBox";

}  // namespace

CGUICheckBox::CGUICheckBox(CGUIWnd* parent) : CGUIButton(parent) {}

CGUICheckBox::~CGUICheckBox() = default;

void CGUICheckBox::GetClassName(tvk::CString& name) const { name = kCheckBoxClassName; }

bool CGUICheckBox::IsClass(const char* name) const { return tvk::IsName(name, kCheckBoxClassName); }

bool CGUICheckBox::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIButton") || tvk::IsName(name, kCheckBoxClassName) || CGUIButton::IsKindOf(name);
}

CGUIControl* CGUICheckBox::Clone() const { return new CGUICheckBox(*this); }

// Stands in for CGUIButton::Press rather than calling it, because that would start the repeat
// timers. The inherited OnHover calls this too when the held mouse comes back.
void CGUICheckBox::Press()
{
    SetPressed(true);
    Refresh();
    PlayPressSound();
}

void CGUICheckBox::Release()
{
    SetPressed(false);
    Refresh();
}

void CGUICheckBox::Check(bool notify)
{
    if (checked) return;
    // The flag changes before the notification, so a handler already sees the new state, and a
    // handler that calls Check again returns at once.
    checked = true;
    if (notify) NotifyOwn(gnCheckBoxChecked);
    Refresh();
}

void CGUICheckBox::Uncheck(bool notify)
{
    if (!checked) return;
    checked = false;
    if (notify) NotifyOwn(gnCheckBoxUnchecked);
    Refresh();
}

void CGUICheckBox::SetChecked(bool on, bool notify)
{
    if (on)
        Check(notify);
    else
        Uncheck(notify);
}

void CGUICheckBox::SetRadioMark(bool on)
{
    if (radioMark == on) return;
    radioMark = on;
    MarkLookChanged();
}

void CGUICheckBox::Refresh()
{
    // Disabled wins over pressed, and pressed over checked. RestingState goes by IsSelected, not
    // by this flag, so the checked resting states are chosen here: checked, under the mouse and
    // not active gives vsCheckedFocused.
    if (IsDisabled())
        SetVisualState(checked ? vsCheckedDisabled : vsDisabled);
    else if (IsPressed())
        SetVisualState(checked ? vsCheckedPressed : vsPressed);
    else if (checked)
        SetVisualState(IsMouseOverSet() ? (IsActive() ? vsCheckedFocusedActive : vsCheckedFocused)
                                        : (IsActive() ? vsCheckedActive : vsChecked));
    else
        SetVisualState(RestingState());
}

void CGUICheckBox::OnLeftPress(int, int)
{
    Press();
    NotifyOwn(gnCheckBoxPressed);
}

void CGUICheckBox::OnLeftRelease(int, int)
{
    // Dragging off has already released the box through OnHover, so a release after that toggles
    // nothing.
    if (!IsPressed()) return;
    if (checked)
        Uncheck(true);
    else
        Check(true);
    // Toggling comes before the release, so the box still counts as pressed while 10 or 11 is
    // handled. An unchecked box sends 10, shows vsCheckedPressed, returns to a resting state and
    // then sends 8.
    Release();
    NotifyOwn(gnCheckBoxClicked);
    PlayClickSound();
}

int CGUICheckBox::ReadProperty(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() == gkCHECKED) {
        // Loading a window sets the state without notifying the parent.
        Check(false);
        return 1;
    }
    stream.UnreadToken();
    return CGUIButton::ReadProperty(stream);
}

void CGUICheckBox::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkCHECKBOX); }

int CGUICheckBox::WriteProperties(jrx::CSaveStream& stream)
{
    // An unchecked box writes nothing here, and the radio mark is not saved.
    if (checked) stream.WriteKeywordLine(gkCHECKED);
    return CGUIButton::WriteProperties(stream);
}

CMemoryStats& CGUICheckBox::ReportMemory(CMemoryStats& stats) const
{
    CGUIButton::ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUICheckBox) - sizeof(CGUIButton)), "GUICheckBox");
    return stats;
}
