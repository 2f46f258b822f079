#pragma once
// CGUIWnd: the class of every window and, through CGUIControl, of every
// control. So far the least the window tree needs: the class name and kind
// test, the size limits and starting visual state, the tooltip string, the
// copy used for cloning (children cloned one by one) and the property
// registration hook. Window files, localisation, the resize layout,
// docking, sounds and the modal loop complete this class in place.
// A window deletes its children. Main thread only.
#include "jrxkit/gui/base/GUIDrawable.h"

class CGUIWnd : public CGUIDrawable {
public:
    // Minimum size 50 x 50, maximum 4096 x 4096, visual state 0; registers
    // the window's properties.
    explicit CGUIWnd(DesktopWnd* desktop);
    // The drawable part copied; each child that is a control is cloned and
    // attached in child order.
    CGUIWnd(const CGUIWnd& other);
    ~CGUIWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The window's property table; none registered yet.
    void RegisterProperties() override {}

    tvk::CMLString* GetTooltip() override { return &tooltip; }
    void SetTooltip(const tvk::CMLString& text) { tooltip = text; }

private:
    tvk::CMLString tooltip;
};
