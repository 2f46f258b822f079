/*
 * Looks up the controls of a window by name and sets plain captions on them. A missing control is
 * replaced by a hidden placeholder of the requested class, so callers can go on working with it,
 * while a control of another kind gives null. The observer, when there is one, hears of both
 * cases.
 */
#include "VyxLib/windows/ControlLookup.h"

#include <cstdio>

#include "VyxLib/windows/WindowContentObserver.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

CGUIWnd* FindControl(const CGUIWnd* window, const char* name)
{
    if (!window || !name) return nullptr;
    return dynamic_cast<CGUIWnd*>(window->FindChildRecursive(name));
}

template <class TControl>
CGUIWnd* FindOrCreate(CGUIWnd* window, const char* name)
{
    if (!window || !name) return nullptr;
    if (CGUIWnd* found = FindControl(window, name)) return found;
    // Named and hidden before it joins the window, so it is not seen and a later lookup of the
    // same name finds it instead of adding another.
    auto* placeholder = new TControl(window);
    placeholder->SetName(name);
    placeholder->Hide();
    window->AddChild(placeholder, true);
    if (WindowContentObserver* observer = WindowContentObserver::Get()) observer->OnPlaceholder(*window, name);
    return placeholder;
}

template <class TControl>
TControl* GetControlOfKind(CGUIWnd* window, const char* name, const char* kindName)
{
    if (!window || !name || !kindName) return nullptr;
    CGUIWnd* found = FindOrCreate<TControl>(window, name);
    // The kind test is what makes the static_cast valid, so `kindName` must name TControl itself;
    // the macro below ensures this by passing #Class. A control of another kind is left in place,
    // not replaced.
    if (found && found->IsKindOf(kindName)) return static_cast<TControl*>(found);
    if (WindowContentObserver* observer = WindowContentObserver::Get())
        observer->OnKindMismatch(*window, name, kindName);
    return nullptr;
}

// One line a class: the find-or-create member and the kind-tested getter.
#define VYX_CONTROL_LOOKUP(Class, Suffix)                                                                          \
    template CGUIWnd* FindOrCreate<Class>(CGUIWnd*, const char*);                                                  \
    template Class* GetControlOfKind<Class>(CGUIWnd*, const char*, const char*);                                   \
    CGUIWnd* FindOrCreate##Suffix(CGUIWnd* window, const char* name) { return FindOrCreate<Class>(window, name); } \
    Class* Get##Suffix(CGUIWnd* window, const char* name) { return GetControlOfKind<Class>(window, name, #Class); }

// The explicit instantiations let other source files link to templates defined only here. The
// Button line, for example, yields FindOrCreateButton and GetButton.
VYX_CONTROL_LOOKUP(CGUIControl, Control)
VYX_CONTROL_LOOKUP(CGUIButton, Button)
VYX_CONTROL_LOOKUP(CGUICheckBox, CheckBox)
VYX_CONTROL_LOOKUP(CGUIRadioButton, RadioButton)
VYX_CONTROL_LOOKUP(CGUIListBox, ListBox)
VYX_CONTROL_LOOKUP(CGUISelectBox, SelectBox)
VYX_CONTROL_LOOKUP(CGUIScrollBar, ScrollBar)
VYX_CONTROL_LOOKUP(CGUIEdit, Edit)
VYX_CONTROL_LOOKUP(CGUITabSheet, TabSheet)
VYX_CONTROL_LOOKUP(CGUIToolControl, ToolControl)
VYX_CONTROL_LOOKUP(CGUIStackedBar, StackedBar)

#undef VYX_CONTROL_LOOKUP

void SetControlNumber(CGUIDrawable* control, int value)
{
    // The longest int, -2147483648, needs 11 characters and the terminator, so 16 is enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    SetControlPlainText(control, digits);
}

void SetControlPlainText(CGUIDrawable* control, const char* text)
{
    if (!control) return;
    tvk::CMLString shown(text);
    shown.WidenPlain();
    // Set before the caption, which also passes false, so text that looks like a localisation key
    // is shown as written.
    control->SetNoLocalize(1);
    control->SetCaption(shown, false);
}
