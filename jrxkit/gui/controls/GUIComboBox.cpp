/*
 * Runs a drop-down selector out of three child controls and the notifications they send. OnNotify
 * looks up the child's name and the code in the handler table: a press on the button, or a click
 * on the face, toggles the list, and a selection change in the list closes it and goes through
 * SelectItem. SelectItem replaces the face with a clone of the chosen item and tells the parent.
 * On loading, PostLoad creates missing parts, restores the stored index and then lays everything
 * out. Two flags record which overflow counts this object has raised, so that closing, removal of
 * children and destruction lower each of them once.
 */
#include "jrxkit/gui/controls/GUIComboBox.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/CopiedChild.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kComboBoxClassName[] = "CGUIComboBox";
const char kTextComboBoxClassName[] = "CGUITextComboBox";
// The three child names are also handler keys: RegisterHandlers binds to them, and ReadControl
// recognises the pop-up button by its name. A child under another name is not heard by these
// handlers.
const char kListBoxName[] = "_ListBox";
const char kComboPopUpName[] = "_PopUpButton";
const char kCopyName[] = "_SelectedItem";
const char kArrowText[] = "v";
constexpr int kArrowTextY = 2;

// A null part is skipped, so callers may pass a FindChild result directly. A part that exists must
// really be a CGUIDrawable, as the cast is unchecked.
void SetPartRect(CGUIHierarchyObject* part, int x, int y, int w, int h)
{
    if (part) static_cast<CGUIDrawable*>(part)->SetRect(x, y, w, h);
}

}  // namespace

CGUIComboBox::CGUIComboBox(CGUIWnd* parent) : CGUIControl(parent) { RegisterHandlers(); }

CGUIComboBox::CGUIComboBox(const CGUIComboBox& other)
    : CGUIControl(other), listBoxHeight(other.listBoxHeight), buttonWidth(other.buttonWidth)
{
    // Children sit at the same indices as in the source; the list box may
    // carry any name.
    listBox = CopiedChild<CGUIListBox>(*this, other.listBox, "CGUIListBox");
    popUpButton = CopiedChild<CGUIButton>(*this, other.popUpButton, "CGUIButton");
    // The copied face would stay as a second, unowned face: it is made
    // again from the copied list.
    if (CGUIControl* copiedFace = CopiedChild<CGUIControl>(*this, other.selectedCopy, "CGUIControl")) {
        // The copied face is detached before it is deleted, so the child list keeps no pointer to
        // it. selectedCopy is still null here and needs no reset.
        CGUIControl::RemoveChild(copiedFace);
        delete copiedFace;
    }
    // When the list has no item at that index, selectedIndex keeps its initial -1 and the copy
    // starts without a face.
    if (other.selectedIndex >= 0 && listBox && listBox->GetItem(other.selectedIndex))
        MakeCopy(other.selectedIndex, listBox->GetItem(other.selectedIndex));
    // The handler table is not taken over from the source; it starts empty and is filled for this
    // object. Both overflow flags likewise start false.
    RegisterHandlers();
}

// The counts are lowered before the base destructor runs, while listBox and its scroll bar can
// still be reached. LowerOverflow is called directly because HideList would skip it for a list
// that is already hidden.
CGUIComboBox::~CGUIComboBox()
{
    if (HasFocus()) SetFocus(false);
    LowerOverflow();
    LowerScrollBarOverflow();
    DeleteHandlers();
}

void CGUIComboBox::GetClassName(tvk::CString& name) const { name = kComboBoxClassName; }

bool CGUIComboBox::IsClass(const char* name) const { return tvk::IsName(name, kComboBoxClassName); }

bool CGUIComboBox::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kComboBoxClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIComboBox::Clone() const { return new CGUIComboBox(*this); }

// Handlers ---------------------------------------------------------------------------

void CGUIComboBox::DeleteHandlers() { handlers.DeleteEventHandlers(); }

// Each handler is keyed by a notification code and a child name. One use of the button can
// therefore send two: the press toggles the list, the click then makes the list the active child,
// and a cancelled press closes the list.
void CGUIComboBox::RegisterHandlers()
{
    handlers.Add(this, &CGUIComboBox::OnListSelChange, gnSelectionChanged, kListBoxName);
    handlers.Add(this, &CGUIComboBox::OnButtonPressed, gnButtonPressed, kComboPopUpName);
    handlers.Add(this, &CGUIComboBox::OnButtonClicked, gnButtonClicked, kComboPopUpName);
    handlers.Add(this, &CGUIComboBox::OnButtonLeft, gnButtonPressCancelled, kComboPopUpName);
    handlers.Add(this, &CGUIComboBox::OnSelectedItemClicked, gnButtonClicked, kCopyName);
    handlers.Add(this, &CGUIComboBox::OnListDeactivated, gnDeactivated, kListBoxName);
}

bool CGUIComboBox::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

int CGUIComboBox::OnListSelChange(CGUICmdTarget*)
{
    // Closing comes first, so focus and overflow count are already dropped when SelectItem
    // notifies the parent. A null item from the list leaves the combo box with no selection.
    HideList();
    if (!listBox) return 1;
    const int index = listBox->GetSelectedIndex();
    SelectItem(index, listBox->GetItem(index));
    return 1;
}

int CGUIComboBox::OnButtonPressed(CGUICmdTarget*)
{
    if (IsListShown())
        HideList();
    else
        ShowList();
    return 1;
}

// The child that was active is deactivated before the list box takes its place. The list's
// visibility is not touched here; the press has already decided it.
int CGUIComboBox::OnButtonClicked(CGUICmdTarget*)
{
    if (CGUICmdTarget* active = ChildTarget(GetActiveChild())) active->Deactivate(true);
    if (popUpButton) popUpButton->Release();
    if (listBox) SetActiveChild(listBox, true);
    return 1;
}

int CGUIComboBox::OnButtonLeft(CGUICmdTarget*)
{
    HideList();
    return 1;
}

// The face works as a second pop-up button, but toggles the list on its click and not on its
// press.
int CGUIComboBox::OnSelectedItemClicked(CGUICmdTarget* sender) { return OnButtonPressed(sender); }

int CGUIComboBox::OnListDeactivated(CGUICmdTarget*) { return 1; }

// Opening and closing ---------------------------------------------------------------------

bool CGUIComboBox::IsListShown() const { return listBox && !listBox->IsHidden(); }

void CGUIComboBox::ShowList()
{
    if (!listBox || !listBox->IsHidden()) return;
    listBox->Show();
    SetFocus(true);
    // The flag can still be set while the list is hidden, because LayoutParts hides the list
    // without lowering the count. Raising it again here would leave one raise that LowerOverflow
    // never takes back.
    if (!overflowRaised) listBox->ChangeOverflowCount(true);
    overflowRaised = true;
}

// Hiding the list comes before the focus change: IsListShown is then false, so a nested HideList
// returns at once. On a closed list neither focus nor count is touched.
void CGUIComboBox::HideList()
{
    if (!IsListShown()) return;
    listBox->Hide();
    SetFocus(false);
    LowerOverflow();
}

// Only what this object raised is lowered, once: a copy of an open combo
// box starts with its list shown but has raised nothing.
void CGUIComboBox::LowerOverflow()
{
    if (!overflowRaised) return;
    overflowRaised = false;
    if (listBox) listBox->ChangeOverflowCount(false);
}

// Counterpart of the raise in LayoutScrollBar. It must run while listBox is still set, since the
// bar is reached through it; the flag is cleared even when no bar is found.
void CGUIComboBox::LowerScrollBarOverflow()
{
    if (!scrollBarRaised) return;
    scrollBarRaised = false;
    if (CGUIScrollBar* bar = listBox ? listBox->GetScrollBar() : nullptr) bar->ChangeOverflowCount(false);
}

bool CGUIComboBox::PointerOverControlOrList()
{
    const int x = GetMouseX(), y = GetMouseY();
    // The base HitTest is named explicitly because this class's own one answers for the list alone
    // while it is open. With that one, a pointer resting on the face or the button would count as
    // outside and close the list.
    return CGUIControl::HitTest(x, y, false) || (listBox && listBox->HitTest(x, y, true));
}

void CGUIComboBox::OnMouseLeave() { HideList(); }

void CGUIComboBox::OnMouseMove(int dx, int dy)
{
    CGUIControl::OnMouseMove(dx, dy);
    if (IsListShown() && !PointerOverControlOrList()) OnMouseLeave();
}

void CGUIComboBox::Deactivate(bool notify)
{
    HideList();
    CGUIControl::Deactivate(notify);
}

void CGUIComboBox::OnLeftRelease(int x, int y)
{
    if (!listBox || !listBox->HitTest(x, y, true)) return;
    CGUIDrawable* bar = listBox->GetScrollBar();
    // A release on the scroll bar leaves the list open, so that the user can go on scrolling.
    if (bar && bar->HitTest(x, y, true)) return;
    const int index = listBox->GetSelectedIndex();
    // With no selected item in the list, the release closes it and the combo box keeps its present
    // choice.
    if (index >= 0) SelectItem(index, listBox->GetItem(index));
    HideList();
}

bool CGUIComboBox::HitTest(int x, int y, bool withOverflow)
{
    if (IsListShown()) return listBox->HitTest(x, y, withOverflow);
    return CGUIControl::HitTest(x, y, withOverflow);
}

// Selection ---------------------------------------------------------------------------------

int CGUIComboBox::ButtonSide() const { return buttonWidth != 0 ? buttonWidth : GetHeight(); }

void CGUIComboBox::ClearSelection()
{
    if (selectedCopy) {
        // RemoveChild resets selectedCopy itself, so the pointer is kept in a local for the
        // delete. The list item is looked up before selectedIndex becomes -1. Without a face no
        // item is deactivated, as with an index that was just loaded.
        CGUIControl* copy = selectedCopy;
        selectedCopy = nullptr;
        RemoveChild(copy);
        delete copy;
        if (CGUIControl* old = listBox ? listBox->GetItem(selectedIndex) : nullptr) old->Deactivate(true);
    }
    selectedIndex = -1;
}

// Needs a non-null item and no existing face: an earlier selectedCopy would be overwritten and
// stay behind as a child. SelectItem clears it first, and the copy constructor starts without one.
void CGUIComboBox::MakeCopy(int index, const CGUIControl* item)
{
    selectedIndex = index;
    CGUIControl* copy = item->Clone();
    // The clone must be renamed, or its clicks would not reach OnSelectedItemClicked.
    copy->SetName(kCopyName);
    copy->SetPos(0, 0);
    // The face ends where the button begins: a width of 120 and a button of 16 leave 104. It keeps
    // the item's own height, but is clipped to the height of the control.
    const int width = GetWidth() - ButtonSide();
    copy->SetClippingArea(0, 0, width, GetHeight());
    copy->SetClippingAreaEnabled(true);
    copy->Resize(width, copy->GetHeight(), true);
    copy->SetSelected(false);
    selectedCopy = copy;
    AddChild(copy, true);
}

void CGUIComboBox::SelectItem(int index, CGUIControl* item)
{
    // This deletes the current face, so `item` must be an item of the list and never selectedCopy.
    // The index is passed by value and survives the reset of selectedIndex.
    ClearSelection();
    if (item) MakeCopy(index, item);
    NotifyParent(GetName(), gnSelectionChanged, this);
}

// Layout ----------------------------------------------------------------------------------------

void CGUIComboBox::LayoutParts()
{
    if (!listBox || !popUpButton) return;
    // Without a face the first item is chosen, so a layout can change the selection and notify the
    // parent. A combo box loaded with index -1 and a filled list therefore ends up at index 0.
    if (!selectedCopy && listBox->GetItemCount() > 0) SelectItem(0, listBox->GetItem(0));
    const int w = GetWidth(), h = GetHeight();
    int side = ButtonSide();
    popUpButton->SetRect(w - side, 0, side, h);
    popUpButton->SetTextAlignment(CGUIText::taCentered);
    popUpButton->SetTextY(kArrowTextY);
    popUpButton->SetCaption(tvk::CMLString(kArrowText), true);

    listBox->UpdateScrollBar();
    listBox->LayoutItems();
    listBox->Hide();
    listBox->SetPos(0, h);
    listBox->Resize(w, listBox->GetHeight(), true);
    const int content = listBox->GetContentSize();
    // A listBoxHeight of 0 sets no limit. With a limit of 100, content of 180 gives a list 100
    // high with a bar, while content of 60 gives a list 60 high without one. In the second case
    // `side` becomes 0 and the item panel gets the full width.
    const bool needsBar = listBoxHeight != 0 && listBoxHeight < content;
    const int listHeight = needsBar ? listBoxHeight : content;
    if (!needsBar) side = 0;
    listBox->SetHeight(listHeight, true);
    const int listWidth = listBox->GetWidth();
    if (CGUIScrollPanel* panel = listBox->GetItemPanel()) {
        panel->SetRect(0, 0, listWidth - side, listHeight);
        panel->SetClippingArea(0, 0, listWidth - side, listHeight);
        panel->SetClippingAreaEnabled(true);
    }
    CGUIScrollBar* bar = listBox->GetScrollBar();
    if (!bar) return;
    if (!needsBar) {
        bar->Hide();
        return;
    }
    LayoutScrollBar(listWidth, listHeight, side);
    listBox->UpdateScrollBar();
}

// LayoutParts has checked that the list box and its bar exist. With a list 120 wide and 100 high
// and a side of 16, the bar stands at x 104, its buttons at y 0 and 84, and the slider gets the 68
// between them.
void CGUIComboBox::LayoutScrollBar(int listWidth, int listHeight, int side)
{
    CGUIScrollBar* bar = listBox->GetScrollBar();
    bar->SetOrientation(1);
    bar->SetRect(listWidth - side, 0, side, listHeight);
    // Repeated layouts must raise the count once only, since LowerScrollBarOverflow lowers it
    // once.
    if (!scrollBarRaised) bar->ChangeOverflowCount(true);
    scrollBarRaised = true;
    SetPartRect(bar->FindChild("_ScrollButton0"), 0, 0, side, side);
    SetPartRect(bar->FindChild("_ScrollButton1"), 0, listHeight - side, side, side);
    SetPartRect(bar->FindChild("_Slider"), 0, side, side, listHeight - 2 * side);
    bar->SetScrollAreaLength(listHeight - 2 * side);
    const char* const pages[] = {"_PageButton0", "_PageButton1"};
    for (int i = 0; i < 2; ++i)
        if (auto* page = static_cast<CGUICmdTarget*>(bar->FindChild(pages[i]))) {
            // The page buttons get no height and are hidden, so they take no room from the slider.
            SetPartRect(page, 0, i == 0 ? side : listHeight - side, side, 0);
            page->Hide();
        }
}

// Loading ------------------------------------------------------------------------------------------

void CGUIComboBox::CreateDefaultParts()
{
    if (!listBox) {
        auto* list = new CGUIListBox(this);
        list->SetName(kListBoxName);
        listBox = list;
        AddChild(list, true);
    }
    if (!popUpButton) {
        auto* button = new CGUIButton(this);
        button->SetName(kComboPopUpName);
        popUpButton = button;
        AddChild(button, true);
    }
}

// selectedIndex holds the value from the file at this point. The parts must exist before it is
// checked against the item count, and the layout comes last because it may pick item 0 when no
// face was made.
void CGUIComboBox::PostLoad()
{
    CGUIControl::PostLoad();
    CreateDefaultParts();
    // Taken as unsigned, -1 never matches.
    if (unsigned(selectedIndex) < unsigned(listBox->GetItemCount()))
        SelectItem(selectedIndex, listBox->GetItem(selectedIndex));
    else
        ClearSelection();
    listBox->Hide();
    LayoutParts();
}

int CGUIComboBox::ReadControl(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    if (keyword == gkLISTBOX) {
        // The unique_ptr frees the new control when its Read fails. After a good read it is
        // released, and the control is handed over as a child.
        auto list = std::make_unique<CGUIListBox>(this);
        if (list->Read(stream) == -1) return -1;
        listBox = list.release();
        AddChild(listBox, true);
        listBox->Hide();
        return 1;
    }
    if (keyword != gkBUTTON) return -1;
    auto button = std::make_unique<CGUIButton>(this);
    if (button->Read(stream) == -1) return -1;
    CGUIButton* attached = button.release();
    AddChild(attached, true);
    // Buttons with other names stay ordinary children.
    if (tvk::IsName(attached->GetName().CStr(), kComboPopUpName)) {
        popUpButton = attached;
        popUpButton->SetNotifyOnLeave(false);
    }
    return 1;
}

int CGUIComboBox::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    int32_t* const target = keyword == gkLISTBOX_HEIGHT       ? &listBoxHeight
                            : keyword == gkBUTTON_WIDTH       ? &buttonWidth
                            : keyword == gkSELECTED_ITEMINDEX ? &selectedIndex
                                                              : nullptr;
    if (!target) {
        // A keyword that is not one of these three is put back, so that the base class can read it
        // again from the stream.
        stream.UnreadToken();
        return CGUIControl::ReadProperty(stream);
    }
    bool failed = false;
    const int value = stream.ReadInt(&failed);
    // The member is assigned only after a good read, so a failed one leaves the earlier value in
    // place.
    if (failed) return 0;
    *target = value;
    return 1;
}

void CGUIComboBox::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkCOMBOBOX); }

int CGUIComboBox::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordIntLine(gkLISTBOX_HEIGHT, listBoxHeight);
    stream.WriteKeywordIntLine(gkBUTTON_WIDTH, buttonWidth);
    stream.WriteKeywordIntLine(gkSELECTED_ITEMINDEX, selectedIndex);
    return CGUIControl::WriteProperties(stream);
}

int CGUIComboBox::WriteControls(jrx::CSaveStream& stream)
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (GetChild(i) != selectedCopy) static_cast<CGUIWnd*>(GetChild(i))->Write(stream);
    return 0;
}

CMemoryStats& CGUIComboBox::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    // Only the bytes this class adds are counted here, as the base call has reported its own part.
    stats.Add(int32_t(sizeof(CGUIComboBox) - sizeof(CGUIControl)), "GUIComboBox");
    if (listBox) listBox->ReportMemory(stats);
    if (selectedCopy) selectedCopy->ReportMemory(stats);
    if (popUpButton) popUpButton->ReportMemory(stats);
    return stats;
}

CGUIHierarchyObject* CGUIComboBox::RemoveChild(CGUIHierarchyObject* child)
{
    // Focus and counts are given back before listBox is cleared, since both helpers work through
    // that pointer. The null test keeps a null child from matching a member that is not set.
    if (child && child == listBox) {
        HideList();
        LowerScrollBarOverflow();
        listBox = nullptr;
    }
    if (child && child == popUpButton) popUpButton = nullptr;
    if (child && child == selectedCopy) selectedCopy = nullptr;
    return CGUIControl::RemoveChild(child);
}

// The members are cleared before the base deletes the children, so none of them is left pointing
// at a deleted control.
void CGUIComboBox::DeleteChildren()
{
    HideList();
    LowerScrollBarOverflow();
    listBox = nullptr;
    popUpButton = nullptr;
    selectedCopy = nullptr;
    CGUIControl::DeleteChildren();
}

// Text combo box -------------------------------------------------------------------------------------

void CGUITextComboBox::GetClassName(tvk::CString& name) const { name = kTextComboBoxClassName; }

bool CGUITextComboBox::IsClass(const char* name) const { return tvk::IsName(name, kTextComboBoxClassName); }

bool CGUITextComboBox::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kComboBoxClassName) || tvk::IsName(name, kTextComboBoxClassName) ||
           CGUIComboBox::IsKindOf(name);
}

// The keyword decides the class on loading: the control factories make a CGUITextComboBox for this
// one.
void CGUITextComboBox::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTEXT_COMBOBOX); }
