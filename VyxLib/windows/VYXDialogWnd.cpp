/*
 * Serves many kinds of question from one window file that holds every button and icon. SetButtons
 * clears the result and shows the controls its flags name; a click or key then reaches a handler
 * that records the answer and ends the dialog. The game's own answers pass through EndWith, while
 * Cancel, Yes and No use the engine dialog's handlers. The vd flags serve both to request controls
 * and to report results.
 */
#include "VyxLib/windows/VYXDialogWnd.h"

#include <cstring>
#include <vector>

#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/report/LogFacility.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kVYXDialogWndClassName = "CVYXDialogWnd";
constexpr int kMaxHeight = 1000;
constexpr const char* kBodyLabel = "LabelBodyText";
constexpr const char* kIconLabel = "LabelIcon";
constexpr const char* kDoNotShowAgain = "CheckboxDoNotShowAgain";

struct SNamedFlag {
    int flag;
    const char* name;
};

// The buttons in the order a run shows or hides them.
constexpr SNamedFlag kButtons[] = {
    {vdOk, "ButtonOk"},
    {vdCancel, "ButtonCancel"},
    {vdYes, "ButtonYes"},
    {vdNo, "ButtonNo"},
    {vdConfirm, "ButtonConfirm"},
    {vdChangeAnyways, "ButtonChangeAnyways"},
    {vdUnassignOld, "ButtonUnassignOld"},
};

// The icons, children of "LabelIcon".
constexpr SNamedFlag kIcons[] = {{vdIconAlert, "IconAlert"}, {vdIconBan, "IconBan"}, {vdIconEvent, "IconEvent"}};

}  // namespace

CVYXDialogWnd::CVYXDialogWnd(const char* fileName, DesktopWnd* desktop) : CResizableDlgWnd(fileName, desktop)
{
    // The engine dialog registered its standard table while it was built;
    // the game table is this dialog's own.
    RegisterHandlers();
    CheckControls(fileName);
    bodyLabel = FindControl(this, kBodyLabel);
    iconLabel = FindControl(this, kIconLabel);
    doNotShowAgain = dynamic_cast<CGUICheckBox*>(FindControl(this, kDoNotShowAgain));
    // The size read from the file becomes the minimum. Minimum and maximum share one width, so
    // only the height can vary, up to kMaxHeight.
    SetMinSize(GetWidth(), GetHeight());
    SetMaxSize(GetWidth(), kMaxHeight);
    if (bodyLabel) minBodyHeight = bodyLabel->GetHeight();
}

CVYXDialogWnd::~CVYXDialogWnd() { gameHandlers.DeleteEventHandlers(); }

// Reports each control that is not found instead of stopping at the first, so one run names them
// all. The constructor goes on either way, which is why later code tests its control pointers.
void CVYXDialogWnd::CheckControls(const char* fileName)
{
    std::vector<const char*> required = {kBodyLabel, kDoNotShowAgain};
    for (const SNamedFlag& button : kButtons) required.push_back(button.name);
    for (const char* name : required) {
        if (FindControl(this, name)) continue;
        complete = false;
        TVK_REPORT("%s: the dialog's control \"%s\" is missing", fileName ? fileName : "", name);
    }
    // The icons are looked up inside this label, so without it there is nothing to search and the
    // check ends here.
    CGUIWnd* icons = FindControl(this, kIconLabel);
    if (!icons) {
        complete = false;
        TVK_REPORT("%s: the dialog's control \"%s\" is missing", fileName ? fileName : "", kIconLabel);
        return;
    }
    for (const SNamedFlag& icon : kIcons) {
        if (FindControl(icons, icon.name)) continue;
        complete = false;
        TVK_REPORT("%s: the dialog's control \"%s\" is missing", fileName ? fileName : "", icon.name);
    }
}

void CVYXDialogWnd::GetClassName(tvk::CString& name) const { name = kVYXDialogWndClassName; }

bool CVYXDialogWnd::IsClass(const char* name) const { return name && std::strcmp(name, kVYXDialogWndClassName) == 0; }

bool CVYXDialogWnd::IsKindOf(const char* name) const { return IsClass(name) || CResizableDlgWnd::IsKindOf(name); }

void CVYXDialogWnd::RegisterHandlers()
{
    gameHandlers.Add(this, &CVYXDialogWnd::OnOk, gnButtonClicked, "ButtonOk");
    // The base pointer matches the class of the member functions registered with it below.
    CGUIDialogWnd* engineDialog = this;
    gameHandlers.Add(engineDialog, &CGUIDialogWnd::OnCancel, gnButtonClicked, "ButtonCancel");
    gameHandlers.Add(engineDialog, &CGUIDialogWnd::OnYes, gnButtonClicked, "ButtonYes");
    gameHandlers.Add(engineDialog, &CGUIDialogWnd::OnNo, gnButtonClicked, "ButtonNo");
    gameHandlers.Add(this, &CVYXDialogWnd::OnConfirm, gnButtonClicked, "ButtonConfirm");
    gameHandlers.Add(this, &CVYXDialogWnd::OnChangeAnyways, gnButtonClicked, "ButtonChangeAnyways");
    gameHandlers.Add(this, &CVYXDialogWnd::OnUnassignOld, gnButtonClicked, "ButtonUnassignOld");
}

// Empties both tables, the game's and the engine's; the destructor above clears just the game
// table.
void CVYXDialogWnd::DeleteHandlers()
{
    gameHandlers.DeleteEventHandlers();
    CResizableDlgWnd::DeleteHandlers();
}

bool CVYXDialogWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Only the game table is asked, so a click arriving here acts through an entry made in
    // RegisterHandlers.
    return gameHandlers.Dispatch(*this, name, code, sender);
}

int CVYXDialogWnd::EndWith(int bit)
{
    // The answer is recorded before EndDialog, which adds the check box's bit and then closes
    // through the base class.
    AddResult(bit);
    EndDialog();
    return 1;
}

int CVYXDialogWnd::OnOk(CGUICmdTarget*) { return EndWith(vdOk); }
int CVYXDialogWnd::OnConfirm(CGUICmdTarget*) { return EndWith(vdConfirm); }
int CVYXDialogWnd::OnChangeAnyways(CGUICmdTarget*) { return EndWith(vdChangeAnyways); }
int CVYXDialogWnd::OnUnassignOld(CGUICmdTarget*) { return EndWith(vdUnassignOld); }

void CVYXDialogWnd::EndDialog()
{
    // A hidden box is ignored because SetButtons resets the tick only when it offers the box, so a
    // tick from an earlier run may still be there.
    if (doNotShowAgain && !doNotShowAgain->IsHidden() && doNotShowAgain->IsChecked()) AddResult(vdDoNotShowAgain);
    CResizableDlgWnd::EndDialog();
}

// Lets OnKeyDown press only what the player could click: a hidden or disabled button counts as
// absent, and the next choice is tried.
CGUIWnd* CVYXDialogWnd::AvailableButton(const char* name) const
{
    CGUIWnd* button = FindControl(this, name);
    return button && !button->IsHidden() && !button->IsDisabled() ? button : nullptr;
}

// The first available button in each chain wins. With Yes, No and Cancel shown, Return answers Yes
// and Escape answers Cancel, leaving No to the N key; without Cancel, Escape answers No.
// ButtonChangeAnyways and ButtonUnassignOld have no key.
int CVYXDialogWnd::OnKeyDown(int key, int, int)
{
    CGUIWnd* button = nullptr;
    switch (key) {
    case plat::VK_RETURN:
        if ((button = AvailableButton("ButtonYes")))
            OnYes(button);
        else if ((button = AvailableButton("ButtonOk")))
            OnOk(button);
        else if ((button = AvailableButton("ButtonConfirm")))
            OnConfirm(button);
        break;
    case plat::VK_ESCAPE:
        if ((button = AvailableButton("ButtonCancel")))
            OnCancel(button);
        else if ((button = AvailableButton("ButtonNo")))
            OnNo(button);
        break;
    // Virtual key codes of letters equal their capital characters, so this matches with or without
    // Shift.
    case 'N':
        if ((button = AvailableButton("ButtonNo"))) OnNo(button);
        break;
    case 'Y':
        if ((button = AvailableButton("ButtonYes"))) OnYes(button);
        break;
    default: break;
    }
    // The answer is 0 for every key, including those that pressed no button.
    return 0;
}

int CVYXDialogWnd::SetButtons(int flags)
{
    // Clears the bits of an earlier run, which would otherwise mix with the new answer.
    ClearResult();
    if (doNotShowAgain) {
        ShowControl(doNotShowAgain, (flags & vdDoNotShowAgain) != 0);
        // The box starts unticked each time it is offered, so an old tick is not taken for a new
        // choice.
        if (flags & vdDoNotShowAgain) doNotShowAgain->SetChecked(false, true);
    }
    // Each button is set one way or the other, so nothing stays visible from the last run. Flags
    // vdYes | vdNo | vdIconAlert show two buttons and one icon and hide the other five buttons,
    // two icons and the check box.
    for (const SNamedFlag& button : kButtons) ShowControl(FindControl(this, button.name), (flags & button.flag) != 0);
    for (const SNamedFlag& icon : kIcons) ShowControl(FindControl(iconLabel, icon.name), (flags & icon.flag) != 0);
    if (flags & vdCloseOutside) SetClosesOnMouseLeave(true);
    return flags;
}
