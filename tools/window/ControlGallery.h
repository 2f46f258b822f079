#pragma once
// The window program's control gallery: a window file with one control of
// each kind of the toolkit, made to work together. Its timer advances the
// progress bar while the check box is on, the auto-repeat button steps it,
// the radio group chooses the stacked bar's split and the dragging edge
// resizes the window. Its menu's "About" and the "Ask" button show message
// dialogs; the label "Answer" shows the bits of the button that closed the
// question. "Rename" asks for a name with the input box and the label
// "Name" shows it once confirmed. The second page holds a small tree. Tool
// windows come from the gallery's own keyword "TOOL_WND", as game windows
// make them.
#include <string>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

class CGUIProgressBar;
class CGUIStackedBar;
class CGUITextTreeView;

// The gallery's tool window: written back under the keyword it was read
// with.
class CGalleryToolWnd : public CGUIToolControl {
public:
    using CGUIToolControl::CGUIToolControl;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
};

class CControlGalleryWnd : public CGUIWnd {
public:
    // The window file in the game data.
    static constexpr const char* kFileName = "Interface/Configs/Tools/ControlGalleryWnd.txt";

    explicit CControlGalleryWnd(DesktopWnd* desktop);

    // "TOOL_WND" makes a tool window; other keywords are the reader's.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Finds the bars the handlers drive and shows the first split.
    void PostLoad() override;

private:
    int StepProgress(int percent);
    int OnTimerTick(CGUICmdTarget*);
    int OnStepClicked(CGUICmdTarget*);
    int OnRunningChecked(CGUICmdTarget*);
    int OnRunningUnchecked(CGUICmdTarget*);
    int OnSplitChanged(CGUICmdTarget* group);
    int OnAskClicked(CGUICmdTarget*);
    int OnAboutClicked(CGUICmdTarget*);
    int OnRenameClicked(CGUICmdTarget*);
    void ShowSplit(int index);
    static void FillTree(CGUITextTreeView& tree);

    CGUIEventHandlerTable handlers;
    CGUIProgressBar* progress = nullptr;
    CGUIStackedBar* stacked = nullptr;
    CGUIWnd* timer = nullptr;
    CGUIWnd* answer = nullptr;
    CGUIWnd* nameLabel = nullptr;
    std::u16string name = u"gallery";
};

// The gallery read from its window file, movable by its caption; null when
// the file does not read. The caller registers it with the window manager.
CGUIWnd* CreateControlGallery(DesktopWnd* desktop);
