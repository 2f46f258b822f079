#pragma once
// CResizableDlgWnd: a modal dialog built from a window file whose height
// follows its body text. The body goes on a label the subclass names
// (bodyLabel); when the label's text is laid out as a model the dialog grows
// or shrinks, by the layout-aware resize, until the label is as high as the
// text, never below minBodyHeight; anchored children (the buttons below the
// label) follow. The dialog keeps the position its window file gives: the
// position a run asks for is not used. Main thread only.
#include <cstdint>

#include "jrxkit/gui/controls/GUIDialogWnd.h"

class CResizableDlgWnd : public CGUIDialogWnd {
public:
    // The engine dialog read from `fileName` (with the standard handlers);
    // no body label yet, minimum body height 0.
    CResizableDlgWnd(const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The engine show, then the default mouse cursor.
    void Show() override;
    // Both texts localised when they have no wide form yet (the 8-bit text
    // is the key in this dialog's section); the body on the body label, the
    // dialog resized to it, the caption on "_Caption". x and y are unused.
    void SetTexts(int x, int y, const tvk::CMLString& caption, const tvk::CMLString& body) override;

    CGUIDrawable* GetBodyLabel() const { return bodyLabel; }
    int GetMinBodyHeight() const { return minBodyHeight; }

protected:
    // Fits the dialog's height to the body label's laid-out text.
    void FitToBody();

    int32_t minBodyHeight = 0;
    CGUIDrawable* bodyLabel = nullptr;
};
