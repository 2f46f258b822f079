#pragma once
// How game windows and game controls reach the controls of their window
// files: by exact name (byte for byte) among the descendants of a window,
// shallow before deep (the window's direct children in child order, then
// each child's subtree in order; the window's own name is never compared).
//
// A lookup of a missing control does not fail: it appends a hidden
// placeholder of the requested class, named as asked, as the window's last
// child, and every later lookup of that name finds it. Window code written
// against a richer window file so keeps running against a poorer one, with
// nothing drawn and no input for the missing parts. A name that is taken by
// a control of another class gives null from the kind-tested getters (and
// makes no placeholder); callers then skip that control's work.
//
// Each call walks the window's subtree: windows look their controls up once
// after loading and keep the pointers. Nothing here keeps state or reports
// anything; a test may install a WindowContentObserver to hear of the
// placeholders and kind mismatches. Main thread only.
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIButton;
class CGUICheckBox;
class CGUIControl;
class CGUIDrawable;
class CGUIEdit;
class CGUIListBox;
class CGUIRadioButton;
class CGUIScrollBar;
class CGUISelectBox;
class CGUIStackedBar;
class CGUITabSheet;
class CGUIToolControl;

// The first descendant of `window` named `name`, or null (also for a null
// window or name). Never creates anything.
CGUIWnd* FindControl(const CGUIWnd* window, const char* name);

// The first descendant named `name` of `window` whatever its class; when
// there is none, a new hidden control of class TControl named `name`,
// appended as the window's last child (its post-load step run). Null for a
// null window or name. Both templates exist for the eleven classes below.
template <class TControl>
CGUIWnd* FindOrCreate(CGUIWnd* window, const char* name);

// FindOrCreate<TControl> when the result is of kind `kindName`, else null
// (null also for a null window, name or kind name).
template <class TControl>
TControl* GetControlOfKind(CGUIWnd* window, const char* name, const char* kindName);

CGUIWnd* FindOrCreateControl(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateButton(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateCheckBox(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateRadioButton(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateListBox(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateSelectBox(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateScrollBar(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateEdit(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateTabSheet(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateToolControl(CGUIWnd* window, const char* name);
CGUIWnd* FindOrCreateStackedBar(CGUIWnd* window, const char* name);

// The getters window code calls: the control named `name` of that class
// (or a kind derived from it), a hidden placeholder when the name is
// missing, null when the name belongs to a control of another class.
CGUIControl* GetControl(CGUIWnd* window, const char* name);
CGUIButton* GetButton(CGUIWnd* window, const char* name);
CGUICheckBox* GetCheckBox(CGUIWnd* window, const char* name);
CGUIRadioButton* GetRadioButton(CGUIWnd* window, const char* name);
CGUIListBox* GetListBox(CGUIWnd* window, const char* name);
CGUISelectBox* GetSelectBox(CGUIWnd* window, const char* name);
CGUIScrollBar* GetScrollBar(CGUIWnd* window, const char* name);
CGUIEdit* GetEdit(CGUIWnd* window, const char* name);
CGUITabSheet* GetTabSheet(CGUIWnd* window, const char* name);
CGUIToolControl* GetToolControl(CGUIWnd* window, const char* name);
CGUIStackedBar* GetStackedBar(CGUIWnd* window, const char* name);

// The control's text becomes the decimal digits of `value` ("-7" for -7),
// shown as written. Nothing for a null control.
void SetControlNumber(CGUIDrawable* control, int value);
// The control's text becomes `text`, shown as written and never taken for a
// key of the localisation pack. Nothing for a null control.
void SetControlPlainText(CGUIDrawable* control, const char* text);
