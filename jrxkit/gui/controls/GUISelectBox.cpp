/*
 * Implements a drop-down choice: a face button that shows the chosen item and a list that opens
 * while the face is pressed. Pressing the face raises the overflow count and shows the list; a
 * click on an item travels from the list's OnNotify to OnListSelect, which replaces the face by a
 * clone of the item, closes the list and tells the parent. The list and the face are ordinary
 * children bound by fixed names, and the event handlers match on the same names, so both must keep
 * them. Opening and closing must stay paired, because overflowRaised records whether this object
 * still has a count to give back.
 */
#include "jrxkit/gui/controls/GUISelectBox.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kSelectBoxClassName[] = "CGUISelectBox";
const char kListClassName[] = "CGUISBList";
const char kListName[] = "_List";
const char kSelectPopUpName[] = "_PopUpButton";
const char kTopDown[] = "TOP_DOWN";
const char kBottomUp[] = "BOTTOM_UP";

using PropertyList = std::vector<std::unique_ptr<CGUIPropertyDesc>>;

SGUIPropertyAccess Orientation()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { static_cast<CGUISBList&>(w).SetOrientation(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(static_cast<CGUISBList&>(w).GetOrientation()); };
    return access;
}

SGUIPropertyAccess PopUpX()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { static_cast<CGUISelectBox&>(w).SetPopUpX(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(static_cast<CGUISelectBox&>(w).GetPopUpX()); };
    return access;
}

SGUIPropertyAccess PopUpY()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { static_cast<CGUISelectBox&>(w).SetPopUpY(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(static_cast<CGUISelectBox&>(w).GetPopUpY()); };
    return access;
}

// Destroys the descriptors but keeps the empty slots; RegisterProperties clears the list before it
// fills it again.
void DeleteDescs(PropertyList& list)
{
    for (auto& desc : list) desc.reset();
}

// The kind is checked before the static cast, so null and objects that are no buttons both give
// null.
CGUIButton* AsButton(CGUIHierarchyObject* object)
{
    return object && object->IsKindOf("CGUIButton") ? static_cast<CGUIButton*>(object) : nullptr;
}

}  // namespace

// List ---------------------------------------------------------------------------

CGUISBList::CGUISBList(CGUIWnd* parent) : CGUIControlPanel(parent)
{
    SetTypeContainer();
    RegisterProperties();
}

CGUISBList::CGUISBList(const CGUISBList& other) : CGUIControlPanel(other), orientation(other.orientation)
{
    // A descriptor is bound to one window, so the copy makes its own instead of sharing those of
    // the source.
    RegisterProperties();
}

CGUISBList::~CGUISBList() { DeletePropertyDescs(); }

void CGUISBList::RegisterProperties()
{
    ownProperties.clear();
    ownProperties.push_back(
        std::make_unique<CGUIPropertyDesc>(this, "Orientation", ptEnum, Orientation(), "TopDown BottomUp"));
}

void CGUISBList::DeletePropertyDescs() { DeleteDescs(ownProperties); }

GUIPropertyList& CGUISBList::ListProperties(GUIPropertyList& list)
{
    ListIn(ownProperties, list);
    return CGUIControlPanel::ListProperties(list);
}

const CGUIPropertyDesc* CGUISBList::FindPropertyDesc(const tvk::CString& name) const
{
    if (const CGUIPropertyDesc* desc = FindIn(ownProperties, name)) return desc;
    return CGUIControlPanel::FindPropertyDesc(name);
}

void CGUISBList::GetClassName(tvk::CString& name) const { name = kListClassName; }

bool CGUISBList::IsClass(const char* name) const { return tvk::IsName(name, kListClassName); }

bool CGUISBList::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControlPanel") || tvk::IsName(name, kListClassName) || CGUIControlPanel::IsKindOf(name);
}

CGUIControl* CGUISBList::Clone() const { return new CGUISBList(*this); }

// Stacks the items without gaps from the list's origin. Heights 20 and 30 give positions 0 and 20
// top-down, but -20 and -50 bottom-up, where the sum grows before the item is placed because the
// position is its upper edge. Any orientation other than oTopDown counts as bottom-up.
void CGUISBList::LayoutList()
{
    int sum = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* item = ChildDrawable(i);
        if (orientation == oTopDown) {
            item->SetPosY(sum);
            sum += item->GetHeight();
        } else {
            sum += item->GetHeight();
            item->SetPosY(-sum);
        }
    }
}

// Only button clicks of a loaded list are passed on, as a selection change with the clicked item
// still as sender; the select box needs that sender to find the item. Everything else stops here
// as not handled.
bool CGUISBList::OnNotify(const tvk::CString&, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised() || code != gnButtonClicked) return false;
    return NotifyParent(GetName(), gnSelectionChanged, sender);
}

void CGUISBList::Show()
{
    // Buttons are let go before the list appears, so that none shows a pressed look left from the
    // last time it was open.
    for (int i = 0; i < GetChildCount(); ++i)
        if (CGUIButton* item = AsButton(GetChild(i))) item->Release();
    CGUIControlPanel::Show();
}

int CGUISBList::ReadProperty(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkORIENTATION) {
        stream.UnreadToken();
        return CGUIControlPanel::ReadProperty(stream);
    }
    const char* text = stream.ReadString();
    if (!text) return 0;
    // A word that is neither orientation leaves the old value and still counts as read; only a
    // missing string answers 0.
    if (tvk::IsName(text, kTopDown)) orientation = oTopDown;
    if (tvk::IsName(text, kBottomUp)) orientation = oBottomUp;
    return 1;
}

void CGUISBList::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkSBLIST); }

int CGUISBList::WriteProperties(jrx::CSaveStream& stream)
{
    // Brings any other value to oBottomUp, which is how LayoutList already treats it, so the saved
    // word matches the layout.
    if (orientation != oTopDown) orientation = oBottomUp;
    stream.WriteKeywordStringLine(gkORIENTATION, orientation == oBottomUp ? kBottomUp : kTopDown);
    return CGUIControlPanel::WriteProperties(stream);
}

// Select box ---------------------------------------------------------------------

CGUISelectBox::CGUISelectBox(CGUIWnd* parent) : CGUIControl(parent)
{
    RegisterHandlers();
    RegisterProperties();
}

CGUISelectBox::CGUISelectBox(const CGUISelectBox& other)
    : CGUIControl(other), popUpX(other.popUpX), popUpY(other.popUpY)
{
    // The copy must point to its own children, so the list and the face are looked up by name
    // instead of copied from the source.
    BindChildren();
    RegisterHandlers();
}

CGUISelectBox::~CGUISelectBox()
{
    // Focus and the raised overflow count are given back while the object is still whole; a box
    // destroyed with its list open would otherwise leave the count raised.
    if (HasFocus()) SetFocus(false);
    LowerOverflow();
    DeleteHandlers();
    DeletePropertyDescs();
}

void CGUISelectBox::GetClassName(tvk::CString& name) const { name = kSelectBoxClassName; }

bool CGUISelectBox::IsClass(const char* name) const { return tvk::IsName(name, kSelectBoxClassName); }

bool CGUISelectBox::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kSelectBoxClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUISelectBox::Clone() const { return new CGUISelectBox(*this); }

void CGUISelectBox::RegisterProperties()
{
    ownProperties.clear();
    ownProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "PopUpButtonPosX", ptInteger, PopUpX()));
    ownProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "PopUpButtonPosY", ptInteger, PopUpY()));
}

void CGUISelectBox::DeletePropertyDescs() { DeleteDescs(ownProperties); }

GUIPropertyList& CGUISelectBox::ListProperties(GUIPropertyList& list)
{
    ListIn(ownProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUISelectBox::FindPropertyDesc(const tvk::CString& name) const
{
    if (const CGUIPropertyDesc* desc = FindIn(ownProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}

// A child with the right name but the wrong kind is treated as missing, which keeps the casts
// valid. The chosen item has no fixed name to search for, so it is forgotten.
void CGUISelectBox::BindChildren()
{
    CGUIHierarchyObject* found = FindChild(kListName);
    list = found && found->IsKindOf(kListClassName) ? static_cast<CGUISBList*>(found) : nullptr;
    found = FindChild(kSelectPopUpName);
    popUpButton = found && found->IsKindOf("CGUIControl") ? static_cast<CGUIControl*>(found) : nullptr;
    chosenItem = nullptr;
}

// Handlers -------------------------------------------------------------------------

void CGUISelectBox::DeleteHandlers() { handlers.DeleteEventHandlers(); }

// A press on the face opens the list, a cancelled press closes it, and a completed click leaves it
// open and makes it the active child. The entries name the face, not a particular object, so they
// keep working when MakeFace replaces it.
void CGUISelectBox::RegisterHandlers()
{
    handlers.Add(this, &CGUISelectBox::OnListSelect, gnSelectionChanged, kListName);
    handlers.Add(this, &CGUISelectBox::ShowList, gnButtonPressed, kSelectPopUpName);
    handlers.Add(this, &CGUISelectBox::OnPopUpClicked, gnButtonClicked, kSelectPopUpName);
    handlers.Add(this, &CGUISelectBox::HideList, gnButtonPressCancelled, kSelectPopUpName);
}

bool CGUISelectBox::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

int CGUISelectBox::ShowList(CGUICmdTarget*)
{
    if (!list || !list->IsHidden()) return 1;
    list->Show();
    SetFocus(true);
    // The flag prevents a second raise, so that the single lowering in LowerOverflow balances it.
    if (!overflowRaised) ChangeOverflowCount(true);
    overflowRaised = true;
    // Must follow the change of the count, which UpdateNeverClip reads to decide whether the parts
    // may be clipped.
    UpdateNeverClip();
    return 1;
}

// Needs a bound list; callers check IsListShown first. Hiding comes first, so a HideList entered
// again during the later steps finds nothing to close. The clip flags come last because they
// depend on the lowered count.
void CGUISelectBox::CloseList()
{
    list->Hide();
    SetFocus(false);
    LowerOverflow();
    UpdateNeverClip();
}

// A clone of an open select box starts with its list shown but has raised
// nothing: only what this object raised is lowered, once.
void CGUISelectBox::LowerOverflow()
{
    if (!overflowRaised) return;
    overflowRaised = false;
    ChangeOverflowCount(false);
}

int CGUISelectBox::HideList(CGUICmdTarget*)
{
    if (IsListShown()) CloseList();
    return 1;
}

void CGUISelectBox::OnMouseLeave() { HideList(nullptr); }

void CGUISelectBox::OnMouseMove(int dx, int dy)
{
    CGUIControl::OnMouseMove(dx, dy);
    if (!IsListShown()) return;
    const int x = GetMouseX(), y = GetMouseY();
    // The base hit test is called by name because this class's own HitTest asks only the list
    // while it is open, and would miss a pointer still over the face. The list closes once the
    // pointer has left both areas.
    if (!CGUIControl::HitTest(x, y, false) && !list->HitTest(x, y, true)) HideList(nullptr);
}

void CGUISelectBox::Deactivate(bool notify)
{
    HideList(nullptr);
    CGUIControl::Deactivate(notify);
}

int CGUISelectBox::OnPopUpClicked(CGUICmdTarget*)
{
    if (!list) return 1;
    // The child active so far is deactivated and the face let go before the list takes over as
    // active child.
    if (CGUICmdTarget* active = ChildTarget(GetActiveChild())) {
        active->Deactivate(true);
        if (CGUIButton* face = AsButton(popUpButton)) face->Release();
    }
    SetActiveChild(list, true);
    return 1;
}

int CGUISelectBox::OnListSelect(CGUICmdTarget* sender)
{
    if (!list || !sender) return 1;
    // The sender only supplies an index; the item is then taken from the list itself, and a child
    // that is no control is ignored.
    auto* item =
        dynamic_cast<CGUIControl*>(list->GetChild(static_cast<CGUIHierarchyObject*>(sender)->GetIndexInParent()));
    if (!item) return 1;
    // The new face and the choice are set before CloseList, so that its UpdateNeverClip also
    // resets the face just cloned from an item of the open list. The parent is told last and finds
    // the list closed and the choice in place.
    MakeFace(item, true);
    chosenItem = item;
    if (IsListShown()) CloseList();
    NotifyParent(GetName(), gnSelectionChanged, this);
    return 1;
}

void CGUISelectBox::UpdateNeverClip()
{
    const bool open = GetOverflowCount() > 0;
    if (popUpButton) popUpButton->SetNeverClip(open);
    if (chosenItem) chosenItem->SetNeverClip(open);
    if (!list) return;
    for (int i = 0; i < list->GetChildCount(); ++i) static_cast<CGUIDrawable*>(list->GetChild(i))->SetNeverClip(open);
}

// Items ---------------------------------------------------------------------------------

void CGUISelectBox::DeleteFace()
{
    if (!popUpButton) return;
    CGUIControl* face = popUpButton;
    // The reference is dropped before the face is detached and deleted, so nothing called in
    // between can reach it through popUpButton. RemoveChild does not delete, hence the explicit
    // delete.
    popUpButton = nullptr;
    RemoveChild(face);
    delete face;
}

// The face is a clone, so the item itself stays in the list. It takes the fixed face name, without
// which the handlers and BindChildren would not find it, and the configured position instead of
// the item's place in the list. A null item just removes the old face.
void CGUISelectBox::MakeFace(const CGUIControl* item, bool clearNotifyOnLeave)
{
    DeleteFace();
    if (!item) return;
    CGUIControl* face = item->Clone();
    face->SetName(kSelectPopUpName);
    face->SetPos(popUpX, popUpY);
    if (CGUIButton* button = AsButton(face); button && clearNotifyOnLeave) button->SetNotifyOnLeave(false);
    popUpButton = face;
    AddChild(face, true);
}

// Clones the named template, adds it to the list and makes it the current choice, so after several
// calls the last item added is the one shown. Null when there is no list or no such template.
CGUIControl* CGUISelectBox::AddItem(const char* templateName, bool relayout)
{
    const CGUIControl* found = list ? list->FindTemplate(templateName) : nullptr;
    if (!found) return nullptr;
    CGUIControl* item = found->Clone();
    // UpdateNeverClip runs when the list opens or closes; an item added in between has to take the
    // current state here.
    item->SetNeverClip(GetOverflowCount() > 0);
    list->AddChild(item, true);
    SelectItemControl(item);
    if (relayout) LayoutList();
    return item;
}

// The choice made by code: unlike OnListSelect it leaves an open list open and does not notify the
// parent. A null item keeps the current choice.
void CGUISelectBox::SelectItemControl(CGUIControl* item)
{
    if (!item) return;
    MakeFace(item, false);
    chosenItem = item;
    LayoutList();
}

void CGUISelectBox::SelectItem(int index)
{
    if (list) SelectItemControl(dynamic_cast<CGUIControl*>(list->GetChild(index)));
}

void CGUISelectBox::Clear()
{
    // The items go but the list stays bound. The choice is reset as well, since it may point to an
    // item just deleted.
    if (list) list->DeleteChildren();
    DeleteFace();
    chosenItem = nullptr;
}

void CGUISelectBox::LayoutList()
{
    if (list) list->LayoutList();
}

// Input --------------------------------------------------------------------------------------

bool CGUISelectBox::HitTest(int x, int y, bool withOverflow)
{
    // While open, only the list answers, so a point over the face alone is no hit.
    if (IsListShown()) return list->HitTest(x, y, withOverflow);
    return CGUIControl::HitTest(x, y, withOverflow);
}

// Loading ---------------------------------------------------------------------------------------

void CGUISelectBox::PostLoad()
{
    if (!list) return;
    CGUIControl* first = list->GetChildCount() > 0 ? list->GetTemplate(0) : nullptr;
    // In a box just read the list is child 0 and there is no child 1, so a face is made from the
    // first template. A box that already has its face as child 1 keeps it.
    if (first && !tvk::IsName(GetChild(1) ? GetChild(1)->GetName().CStr() : "", kSelectPopUpName)) {
        MakeFace(first, true);
        chosenItem = first;
    }
    // The layout and any new face are ready before the base post-load runs.
    LayoutList();
    CGUIControl::PostLoad();
}

int CGUISelectBox::ReadControl(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkSBLIST) return -1;
    auto read = std::make_unique<CGUISBList>(this);
    if (read->Read(stream) == -1) return -1;
    // Set after the read, so the fixed name wins over one from the file and the handlers and
    // BindChildren find the list.
    read->SetName(kListName);
    // A repeated block replaces the reference; the earlier list stays a
    // plain child.
    list = read.release();
    AddChild(list, true);
    // The list starts closed; ShowList acts only on a hidden one.
    list->Hide();
    return 1;
}

int CGUISelectBox::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    if (keyword != gkPUB_POSX && keyword != gkPUB_POSY) {
        stream.UnreadToken();
        return CGUIControl::ReadProperty(stream);
    }
    bool failed = false;
    const int value = stream.ReadInt(&failed);
    // A failed read keeps the old coordinate.
    if (failed) return 0;
    (keyword == gkPUB_POSX ? popUpX : popUpY) = value;
    return 1;
}

void CGUISelectBox::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkSELECTBOX); }

int CGUISelectBox::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordIntLine(gkPUB_POSX, popUpX);
    stream.WriteKeywordIntLine(gkPUB_POSY, popUpY);
    return CGUIControl::WriteProperties(stream);
}

int CGUISelectBox::WriteControls(jrx::CSaveStream& stream)
{
    // The face is not saved: PostLoad makes it again from the first template.
    if (list) list->Write(stream);
    return 0;
}

CMemoryStats& CGUISelectBox::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    if (list) list->ReportMemory(stats);
    return stats;
}

CGUIHierarchyObject* CGUISelectBox::RemoveChild(CGUIHierarchyObject* child)
{
    if (child && child == list) {
        // Closing needs the list, so it comes before the reference is dropped; otherwise focus and
        // the overflow count would stay as they were while open.
        if (IsListShown()) CloseList();
        list = nullptr;
    }
    if (child && child == popUpButton) popUpButton = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUISelectBox::DeleteChildren()
{
    // The list is closed while it still exists, then the references are cleared before the base
    // deletes what they point to.
    if (IsListShown()) CloseList();
    list = nullptr;
    popUpButton = nullptr;
    chosenItem = nullptr;
    CGUIControl::DeleteChildren();
}
