/*
 * Runs a hint from request to dismissal: ShowTutorial checks the row, marks it, lays it out
 * through Arrange and blocks in DoModal until Close calls EndModal. The check box writes the
 * program-wide tutorial setting at once, and Close reads it back to decide whether the queue is
 * dropped. The controls are bound once, after the window file has been read, and the layout works
 * on those pointers.
 */
#include "VyxLib/windows/TutorialWnd.h"

#include <cstring>

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kTutorialWndClassName = "CTutorialWnd";
constexpr const char* kArrowNames[4] = {"ControlArrow1", "ControlArrow2", "ControlArrow3", "ControlArrow4"};

// Null without a table or entry. CanShowTutorial turns that into a refusal, while Arrange
// dereferences the result and so relies on that check having passed first.
const SubTutorialWindow* Row(int row)
{
    const CTutorialWindowList* table = GetTutorialWindowList();
    return table ? table->GetItem(row) : nullptr;
}

bool IsRightCorner(int corner) { return corner == CTutorialWnd::cTopRight || corner == CTutorialWnd::cBottomRight; }

bool IsBottomCorner(int corner) { return corner == CTutorialWnd::cBottomLeft || corner == CTutorialWnd::cBottomRight; }

}  // namespace

CTutorialWnd::CTutorialWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    // Set between the load and PostLoad: the hook run during the read returns early, and the one
    // run by PostLoad finds the real controls.
    fileRead = true;
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    Hide();
}

// A virtual call from a destructor runs this class's own version, so a derived class's
// DeleteHandlers is not reached from here.
CTutorialWnd::~CTutorialWnd() { DeleteHandlers(); }

void CTutorialWnd::GetClassName(tvk::CString& name) const { name = kTutorialWndClassName; }

bool CTutorialWnd::IsClass(const char* name) const { return name && std::strcmp(name, kTutorialWndClassName) == 0; }

bool CTutorialWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CTutorialWnd::RegisterHandlers()
{
    handlers.Add(this, &CTutorialWnd::OnHideChanged, gnCheckBoxClicked, "CheckboxHide");
    handlers.Add(this, &CTutorialWnd::OnOk, gnButtonClicked, "ButtonOk");
}

void CTutorialWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CTutorialWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CTutorialWnd::PostLoadHook()
{
    // The window file's DUMMY_STYLE runs the post-load step while the file
    // is read, before its controls exist: placeholders bound then would
    // shadow them, and the hints would fill hidden controls.
    if (!fileRead) return;
    container = GetControl(this, "ContainerTutorial");
    for (int index = 0; index < 4; ++index) arrows[index] = GetControl(container, kArrowNames[index]);
    titleControl = GetControl(this, "ControlTutorialTitle");
    textControl = GetControl(this, "ControlTutorialText");
    hideCheckBox = GetCheckBox(this, "CheckboxHide");
    SetAlwaysOnTop(true);
}

CGUIControl* CTutorialWnd::GetArrow(int corner) const
{
    // The corners count from 1 and the array from 0: corner 3 reads arrows[2], which holds
    // "ControlArrow3". Any corner outside 1 to 4 gives null.
    return corner >= cTopLeft && corner <= cBottomRight ? arrows[corner - cTopLeft] : nullptr;
}

void CTutorialWnd::Show()
{
    CGUIWnd::Show();
    if (CGUIWndManager* manager = GetManager()) manager->BringToFront(this);
}

int CTutorialWnd::OnKeyDown(int key, int, int)
{
    if (key != plat::VK_ESCAPE) return 1;
    Close();
    return 0;
}

int CTutorialWnd::OnHideChanged(CGUICmdTarget*)
{
    // A ticked box means no tutorials, hence the negation. The setting changes on the click, not
    // on closing, so Close already sees the new value.
    if (hideCheckBox) CTutorialWindowList::SetTutorialsEnabled(!hideCheckBox->IsChecked());
    return 1;
}

int CTutorialWnd::OnOk(CGUICmdTarget*)
{
    Close();
    return 1;
}

void CTutorialWnd::Close()
{
    if (TutorialManager* tutorials = GetTutorialManager()) {
        // The queue is dropped only when tutorials are off by now, whether the hint is closed by
        // Ok or Escape.
        if (!CTutorialWindowList::AreTutorialsEnabled()) tutorials->Clear(true);
        const CGUIWndManager* manager = GetManager();
        // Stamped with the GUI time of the closing rather than of the showing; 0 stands in when
        // there is no GUI manager.
        tutorials->referenceTime = manager ? int(manager->GetGuiTime()) : 0;
    }
    EndModal();
}

bool CTutorialWnd::CanShowTutorial(int row, bool skipIfProcessed) const
{
    const SubTutorialWindow* entry = Row(row);
    if (!entry || (skipIfProcessed && entry->processed)) return false;
    const CGUIWndManager* manager = GetManager();
    // Without a GUI manager no dialog counts as running, so only the tutorial setting decides.
    return CTutorialWindowList::AreTutorialsEnabled() && !(manager && manager->IsDialogRunning());
}

void CTutorialWnd::ShowTutorial(int row, bool skipIfProcessed, bool placeAtPoint, int x, int y)
{
    if (!CanShowTutorial(row, skipIfProcessed)) return;
    // The unchecked index relies on CanShowTutorial having found the row. Marking comes before
    // DoModal, which blocks, so a request for the same row with skipIfProcessed is refused even
    // while the hint is open.
    GetTutorialWindowList()->list[size_t(row)].SetProcessed(true);
    // CanShowTutorial has just required tutorials to be on, so the box starts unticked whatever it
    // showed last time.
    if (hideCheckBox) hideCheckBox->SetChecked(!CTutorialWindowList::AreTutorialsEnabled(), false);
    Arrange(row, placeAtPoint, x, y);
    DoModal();
}

void CTutorialWnd::Arrange(int row, bool placeAtPoint, int x, int y)
{
    const SubTutorialWindow& entry = *Row(row);
    if (!container || !textControl) return;
    if (titleControl) titleControl->SetCaption(entry.title, false);
    textControl->SetCaption(entry.text, false);
    textControl->GetText().UpdateLayout();
    int widthDelta = 0;
    // Measured only after UpdateLayout, so that the height is that of the new text. A text 90
    // units high in a control of 60 gives a delta of 30; one of 40 gives -20 and shrinks the
    // layout.
    int heightDelta = textControl->GetText().GetTextHeight() - textControl->GetHeight();
    container->ResizeLayout(0, 0, widthDelta, heightDelta, true);

    int corner = entry.arrowdirectiontype;
    int pointX = entry.arrowx, pointY = entry.arrowy;
    if (placeAtPoint) {
        // In a window of 1000 by 800 the point (700, 100) lies right and not bottom, which gives
        // cTopRight. A point exactly on a middle line counts as left or top.
        const bool right = x > GetWidth() / 2;
        const bool bottom = y > GetHeight() / 2;
        corner = bottom ? (right ? cBottomRight : cBottomLeft) : (right ? cTopRight : cTopLeft);
        pointX = x, pointY = y;
    }
    // The other arrows are hidden each time, since the last hint may have used another corner.
    // With isarrowvisible off all of them are hidden, yet the corner still decides the placement
    // below.
    for (int arrow = cTopLeft; arrow <= cBottomRight; ++arrow) {
        CGUIControl* control = GetArrow(arrow);
        if (!control) continue;
        if (entry.isarrowvisible && arrow == corner)
            control->Show();
        else
            control->Hide();
    }
    // Uses the size after ResizeLayout. A container of 300 by 120 with its bottom right corner on
    // (700, 500) goes to (400, 380); with the top left corner it goes to the point itself.
    container->SetPos(pointX - (IsRightCorner(corner) ? container->GetWidth() : 0),
                      pointY - (IsBottomCorner(corner) ? container->GetHeight() : 0));
}

void CTutorialWnd::ShowTutorialById(int id, bool skipIfProcessed, bool placeAtPoint, int x, int y)
{
    const CTutorialWindowList* table = GetTutorialWindowList();
    const int row = table ? table->GetRowOfId(id) : -1;
    if (row >= 0) ShowTutorial(row, skipIfProcessed, placeAtPoint, x, y);
}
