/*
 * Arranges item controls in a column or row inside a child scroll panel and shifts them by the
 * position of a child scroll bar. The panel holds the items and the templates they are cloned
 * from; the list keeps plain pointers to both parts, which are read from the file, found by name
 * or created in PostLoad. After a change of items or size UpdateScrollBar must run first, as it
 * measures contentSize and visibleSize, and then LayoutItems, which turns the bar's fraction into
 * pixels. The selection is held twice, as the panel's active child and as selectedIndex, which
 * SelectItem and OnPanelSelection bring into step.
 */
#include "jrxkit/gui/controls/GUIListBox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kListBoxClassName[] = "CGUIListBox";
// The handler table and BindParts recognise the parts by these names, so a part must carry its
// name for its notifications to reach the list.
const char kScrollBarName[] = "_ScrollBar";
const char kPanelName[] = "_ScrollPanel";
constexpr int kMinimumSize = 30;
// Independent bits of the dummy style: 5 asks for both frame and fill, 4 for the fill alone.
// kNoDummyStyle is tested before the bits are looked at.
constexpr int kFrameBit = 1;
constexpr int kFillBit = 4;

float Clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }

}  // namespace

// The panel and the bar are not made here. Until PostLoad or CreateDefaultParts runs, a list built
// in code has no parts and AddItem returns null.
CGUIListBox::CGUIListBox(CGUIWnd* parent) : CGUIControl(parent)
{
    SetMinSize(kMinimumSize, kMinimumSize);
    RegisterHandlers();
    RegisterProperties();
}

// The part pointers are deliberately not copied, as they would point at the other list's children;
// BindParts looks for this list's own by name. Handlers and descriptors hold a pointer to their
// list, so they are registered afresh.
CGUIListBox::CGUIListBox(const CGUIListBox& other)
    : CGUIControl(other),
      orientation(other.orientation),
      scrollBarHides(other.scrollBarHides),
      autoScrollOnDrag(other.autoScrollOnDrag),
      autoScrollZone(other.autoScrollZone)
{
    BindParts();
    RegisterHandlers();
    RegisterProperties();
}

CGUIListBox::~CGUIListBox()
{
    DeleteHandlers();
    DeletePropertyDescs();
}

void CGUIListBox::GetClassName(tvk::CString& name) const { name = kListBoxClassName; }

bool CGUIListBox::IsClass(const char* name) const { return tvk::IsName(name, kListBoxClassName); }

bool CGUIListBox::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kListBoxClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIListBox::Clone() const { return new CGUIListBox(*this); }

void CGUIListBox::RegisterProperties()
{
    SGUIPropertyAccess access;
    access.setBool = [](CGUIWnd& w, bool on) { static_cast<CGUIListBox&>(w).SetScrollBarHides(on); };
    access.getBool = [](CGUIWnd& w) { return static_cast<CGUIListBox&>(w).GetScrollBarHides(); };
    ownProperties.clear();
    ownProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "ScrollbarAutoHides", ptBool, access));
}

void CGUIListBox::DeletePropertyDescs()
{
    for (auto& desc : ownProperties) desc.reset();
}

GUIPropertyList& CGUIListBox::ListProperties(GUIPropertyList& list)
{
    ListIn(ownProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUIListBox::FindPropertyDesc(const tvk::CString& name) const
{
    if (const CGUIPropertyDesc* desc = FindIn(ownProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}

// Parts added by code rather than read are found by their names too.
void CGUIListBox::BindParts()
{
    // A part already bound is kept. A child with the right name is taken only if its kind matches,
    // because the casts below are unchecked.
    CGUIHierarchyObject* bar = scrollBar ? nullptr : FindChild(kScrollBarName);
    CGUIHierarchyObject* panel = itemPanel ? nullptr : FindChild(kPanelName);
    if (bar && bar->IsKindOf("CGUIScrollBar")) scrollBar = static_cast<CGUIScrollBar*>(bar);
    if (panel && panel->IsKindOf("CGUIScrollPanel")) itemPanel = static_cast<CGUIScrollPanel*>(panel);
}

// Handlers -----------------------------------------------------------------------

void CGUIListBox::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CGUIListBox::RegisterHandlers()
{
    handlers.Add(this, &CGUIListBox::OnScrollBarMoved, gnSelectionChanged, kScrollBarName);
    handlers.Add(this, &CGUIListBox::OnPanelSelection, gnSelectionChanged, kPanelName);
}

bool CGUIListBox::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

int CGUIListBox::OnScrollBarMoved(CGUICmdTarget*)
{
    // Moving the bar changes neither the content nor the visible size, so the items are placed
    // again without measuring.
    LayoutItems();
    return 1;
}

int CGUIListBox::OnPanelSelection(CGUICmdTarget* sender)
{
    if (!itemPanel) return 1;
    // The old index must still be in selectedIndex here, as it names the item to unmark. The
    // notification then goes to the parent under the list's own name, once the new index is
    // stored.
    MoveSelectedMark(selectedIndex);
    selectedIndex = itemPanel->GetActiveChild();
    NotifyParent(GetName(), gnSelectionChanged, sender);
    return 1;
}

// Items --------------------------------------------------------------------------------

CGUIControl* CGUIListBox::CloneTemplate(const char* name) const
{
    // Gives null without a panel or for an unknown name. The clone belongs to the caller until it
    // is added to the panel.
    const CGUIControl* found = itemPanel ? itemPanel->FindTemplate(name) : nullptr;
    return found ? found->Clone() : nullptr;
}

void CGUIListBox::AdoptLook(CGUIControl& item)
{
    // The templates lie outside the window's tree while its file is read,
    // so a row takes the look of the list it joins only here: the list's
    // face colours, and below them the text colour that reads on them.
    item.InheritLookRecursive();
}

CGUIControl* CGUIListBox::AddItem(const char* templateName, bool relayout)
{
    CGUIControl* item = CloneTemplate(templateName);
    if (!item) return nullptr;
    // Empties the caption so that the template's own text does not show in the new item.
    item->SetCaption(tvk::CMLString(""), false);
    // The panel needs no test here: CloneTemplate returns an item only when there is one.
    itemPanel->AddChild(item, true);
    AdoptLook(*item);
    // Passing false lets a caller add many items and lay them out once at the end.
    if (relayout) {
        UpdateScrollBar();
        LayoutItems();
    }
    return item;
}

CGUIControl* CGUIListBox::AddNamedItem(const char* templateName, const char* itemName, const char* text)
{
    return InsertItem(templateName, itemName, text, true, false, -1);
}

CGUIControl* CGUIListBox::InsertItem(const char* templateName, const char* itemName, const char* text, bool relayout,
                                     bool localise, int index)
{
    CGUIControl* item = CloneTemplate(templateName);
    if (!item) return nullptr;
    item->SetName(itemName ? itemName : "");
    item->SetCaption(tvk::CMLString(text ? text : ""), localise);
    // An index outside the present items appends. With 3 items, 0 to 2 insert before that item,
    // while 3 or -1 adds at the end.
    if (index >= 0 && index < GetItemCount())
        itemPanel->InsertChild(index, item, true);
    else
        itemPanel->AddChild(item, true);
    AdoptLook(*item);
    if (relayout) {
        UpdateScrollBar();
        LayoutItems();
    }
    return item;
}

void CGUIListBox::RemoveItem(int index)
{
    CGUIControl* item = GetItem(index);
    if (!item) return;
    // The selection is dropped when its item goes, so that the index does not pass to the item
    // that moves up.
    if (index == selectedIndex) selectedIndex = -1;
    // Opened before the removal so that the scroll offset is saved while the item still counts.
    BeginUpdate();
    itemPanel->RemoveChild(item);
    EndUpdate();
    // RemoveChild only detaches the item, so it is deleted here, after the layout no longer
    // reaches it.
    delete item;
}

void CGUIListBox::Clear()
{
    if (itemPanel) itemPanel->DeleteChildren();
    selectedIndex = -1;
    // Returns the bar to the start before measuring, so the next items added begin at the top.
    ApplyFraction(0);
    UpdateScrollBar();
    LayoutItems();
}

CGUIControl* CGUIListBox::GetItem(int index) const
{
    // Callers such as MoveSelectedMark and SelectAndShow pass -1 for no item and test the result
    // for null.
    return itemPanel ? static_cast<CGUIControl*>(itemPanel->GetChild(index)) : nullptr;
}

int CGUIListBox::GetItemCount() const { return itemPanel ? itemPanel->GetChildCount() : 0; }

int CGUIListBox::ExtentOf(const CGUIDrawable& item) const
{
    return orientation == oVertical ? item.GetHeight() : item.GetWidth();
}

bool CGUIListBox::IsVisibleItem(int index) const
{
    const CGUIControl* item = GetItem(index);
    return item && !item->IsHidden();
}

// There are three kinds of result: -1 outside the panel, an item's index on a visible item, and
// the item count inside the panel but on no item.
int CGUIListBox::ItemIndexAt(int x, int y) const
{
    if (!itemPanel) return -1;
    int panelX = 0, panelY = 0;
    itemPanel->GetAbsolutePosition(panelX, panelY);
    const int px = x - panelX, py = y - panelY;
    if (px < 0 || py < 0 || px >= itemPanel->GetWidth() || py >= itemPanel->GetHeight()) return -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!IsVisibleItem(i)) continue;
        const CGUIControl* item = GetItem(i);
        const int left = item->GetPosX(), top = item->GetPosY();
        // The near edge is excluded and the far edge included, so neighbours do not overlap. With
        // items 20 high from 0, y 20 belongs to the first and y 21 to the second.
        if (px > left && px <= left + item->GetWidth() && py > top && py <= top + item->GetHeight()) return i;
    }
    return GetItemCount();
}

// Selection -----------------------------------------------------------------------------------

void CGUIListBox::MoveSelectedMark(int oldIndex)
{
    // The old mark is cleared before the new one is set, so choosing the same item again leaves it
    // marked.
    if (CGUIControl* old = GetItem(oldIndex)) old->SetSelected(false);
    if (!itemPanel) return;
    if (CGUIControl* active = GetItem(itemPanel->GetActiveChild())) active->SetSelected(true);
}

void CGUIListBox::SelectItem(int index, bool notify)
{
    if (!itemPanel) return;
    // Kept aside because a notification from the panel can run OnPanelSelection, which changes
    // selectedIndex before the mark is moved.
    const int old = selectedIndex;
    if (index == -1) {
        itemPanel->Deactivate(notify);
    } else {
        CGUIControl* item = GetItem(index);
        // An index with no item leaves the present selection alone; -1 is the way to clear it.
        if (!item) return;
        itemPanel->SetActiveChild(item, notify);
    }
    // Must follow the change in the panel, since MoveSelectedMark reads the panel's active child
    // to find the item to mark.
    MoveSelectedMark(old);
    selectedIndex = index;
}

void CGUIListBox::SelectItemControl(const CGUIControl* item, bool notify)
{
    // Accepts direct children of the panel only, because GetIndexInParent means an item index only
    // for those.
    if (item && itemPanel && item->GetParent() == itemPanel) SelectItem(item->GetIndexInParent(), notify);
}

int CGUIListBox::GetSelectedIndex()
{
    // Items can leave the panel without passing through the list, so an index past the end is
    // dropped when asked for. That is why this getter is not const.
    if (selectedIndex >= GetItemCount()) selectedIndex = -1;
    return selectedIndex;
}

CGUIControl* CGUIListBox::GetSelectedItem() { return GetItem(GetSelectedIndex()); }

int CGUIListBox::PreviousTarget(int selected) const
{
    // Without a selection there is nothing before it. NextTarget differs: from -1 it starts at 0
    // and finds the first visible item.
    if (selected < 0) return -1;
    for (int i = std::min(selected, GetItemCount()) - 1; i >= 0; --i)
        if (IsVisibleItem(i)) return i;
    return -1;
}

int CGUIListBox::NextTarget(int selected) const
{
    for (int i = selected + 1; i < GetItemCount(); ++i)
        if (IsVisibleItem(i)) return i;
    return -1;
}

// Walks from `start` by `step` over the visible items until their extents
// reach the visible size; the last one walked when the list ends first.
int CGUIListBox::PageTarget(int start, int step) const
{
    // With items 20 high and a visible size of 50, a walk down from item 3 sums 20, 40 and 60 and
    // stops at item 5. If no visible item is met the result is -1.
    int sum = 0, last = -1;
    for (int i = start; i >= 0 && i < GetItemCount(); i += step) {
        if (!IsVisibleItem(i)) continue;
        last = i;
        sum += ExtentOf(*GetItem(i));
        if (sum >= visibleSize) return i;
    }
    return last;
}

CGUIControl* CGUIListBox::SelectAndShow(int target, bool notify)
{
    CGUIControl* item = GetItem(target);
    if (!item) return nullptr;
    SelectItem(target, notify);
    // Passing false scrolls just far enough to bring the item into view.
    ScrollToItem(item, false);
    return item;
}

CGUIControl* CGUIListBox::SelectPrevious(bool notify)
{
    return SelectAndShow(PreviousTarget(GetSelectedIndex()), notify);
}

CGUIControl* CGUIListBox::SelectNext(bool notify) { return SelectAndShow(NextTarget(GetSelectedIndex()), notify); }

CGUIControl* CGUIListBox::SelectPageUp(bool notify)
{
    const int selected = GetSelectedIndex();
    // Starts at the item before the selected one. Without a selection the start is -2, the walk
    // ends at once and nothing is selected; SelectPageDown starts at item 0 instead.
    return SelectAndShow(PageTarget(std::min(selected, GetItemCount()) - 1, -1), notify);
}

CGUIControl* CGUIListBox::SelectPageDown(bool notify)
{
    return SelectAndShow(PageTarget(GetSelectedIndex() + 1, 1), notify);
}

// Scrolling and layout -----------------------------------------------------------------------------

float CGUIListBox::GetScrollFraction() const { return scrollBar ? scrollBar->GetPosition() : 0.0f; }

void CGUIListBox::ApplyFraction(float fraction)
{
    if (!scrollBar) return;
    scrollBar->SetPosition(fraction);
    // Reads the position back from the bar, so the drag origin matches what the bar holds rather
    // than what was asked for.
    scrollBar->SetDragOrigin(scrollBar->GetPosition());
}

void CGUIListBox::SetScrollFraction(float fraction)
{
    // Set before measuring, so that UpdateScrollBar can still put a list that fits back to 0.
    ApplyFraction(fraction);
    UpdateScrollBar();
    LayoutItems();
}

void CGUIListBox::SetLineStepPixels(int pixels)
{
    // The bar counts in fractions of the range: 15 pixels over a range of 300 is a step of 0.05. A
    // range of 0 is skipped to avoid the division. The step holds until UpdateScrollBar next
    // computes one.
    if (scrollBar && ScrollRange() != 0) scrollBar->SetLineStep(float(pixels) / float(ScrollRange()));
}

void CGUIListBox::UpdateScrollBar()
{
    if (!itemPanel || !scrollBar) return;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    itemPanel->GetClippingArea(clipX, clipY, clipW, clipH);
    visibleSize = orientation == oVertical ? clipH : clipW;
    contentSize = 0;
    // Hidden items take no room, here as in LayoutItems; the two sums must agree for the end of
    // the list to be reachable.
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsVisibleItem(i)) contentSize += ExtentOf(*GetItem(i));
    const bool fits = contentSize <= visibleSize;
    scrollBar->SetLocked(fits);
    // Shown again on each pass, so a bar hidden earlier returns once the content has outgrown the
    // view.
    scrollBar->Show();
    // A list that fits has no range to scroll: a position kept from before
    // (a log sent to its end) would push its rows down by the room left.
    if (fits) scrollBar->SetPosition(0);
    if (scrollBarHides && fits) {
        scrollBar->Hide();
        return;
    }
    // The slider covers the visible share: 200 of 500 gives 0.4. An empty list gets a full slider
    // instead of a division by zero.
    scrollBar->SetSliderSize(contentSize == 0 ? 1.0f : float(visibleSize) / float(contentSize));
    const bool scrolls = contentSize > visibleSize && contentSize != 0;
    const float range = float(ScrollRange());
    const int count = GetItemCount();
    // One line is the average extent per item. Content of 500 in 25 items over a range of 300
    // gives 20 / 300, about 0.067, and a page of 200 gives about 0.667. When the list scrolls it
    // has a visible item, so count is not 0.
    scrollBar->SetLineStep(scrolls ? float(contentSize) / float(count) / range : 0.0f);
    scrollBar->SetPageStep(scrolls && count > 0 ? float(visibleSize) / range : 0.0f);
    MarkLookChanged();
}

void CGUIListBox::LayoutItems()
{
    if (!itemPanel) return;
    // The fraction becomes whole pixels: 0.5 of a range of 300 moves the items back by 150.
    // Without a bar the fraction is 0.
    const int offset = int(GetScrollFraction() * float(ScrollRange()));
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    GetClippingArea(clipX, clipY, clipW, clipH);
    int sum = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!IsVisibleItem(i)) continue;
        CGUIControl* item = GetItem(i);
        // Only the position along the list is set; the other coordinate stays as the item has it.
        if (orientation == oVertical)
            item->SetPosY(clipY - offset + sum);
        else
            item->SetPosX(clipX - offset + sum);
        sum += ExtentOf(*item);
    }
    MarkLookChanged();
}

void CGUIListBox::BeginUpdate()
{
    // Only the outermost bracket saves, so nested ones do not replace the state with a
    // half-changed one.
    if (updateNesting++ > 0) return;
    savedContentSize = contentSize;
    savedFraction = GetScrollFraction();
}

void CGUIListBox::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored, and an inner one just lowers the count.
    if (updateNesting <= 0 || --updateNesting > 0) return;
    // The offset in pixels held when the bracket opened, over the range as
    // last computed.
    float fraction = 0;
    if (contentSize > visibleSize)
        fraction = Clamp01(float(savedContentSize - visibleSize) * savedFraction / float(ScrollRange()));
    ApplyFraction(fraction);
    UpdateScrollBar();
    LayoutItems();
}

void CGUIListBox::UpdateLayout(bool keep, bool followEnd)
{
    // Without keep the list goes back to its start.
    if (!keep) {
        SetScrollFraction(0);
        return;
    }
    const float old = GetScrollFraction();
    // Taken before UpdateScrollBar, which changes the range. 150 pixels kept over a new range of
    // 600 give 0.25, and over a range of 100 they are clamped to 1.
    const float pixels = float(ScrollRange()) * old;
    UpdateScrollBar();
    LayoutItems();
    // The end is followed only if the bar stood exactly at 1 before the change, so a user who has
    // scrolled back is not pulled down.
    if (followEnd && old == 1.0f) {
        SetScrollFraction(1);
        return;
    }
    SetScrollFraction(ScrollRange() > 0 ? Clamp01(pixels / float(ScrollRange())) : 0.0f);
}

bool CGUIListBox::ScrollToItem(const CGUIControl* item, bool toTop)
{
    // With nothing to scroll this succeeds at once, without looking whether the item is in the
    // list.
    if (contentSize <= visibleSize) return true;
    int sum = 0, index = 0;
    // Adds up the visible extents before the item, which gives its offset from the start of the
    // content.
    for (; index < GetItemCount(); ++index) {
        const CGUIControl* candidate = GetItem(index);
        if (candidate == item) break;
        if (!candidate->IsHidden()) sum += ExtentOf(*candidate);
    }
    // Past this point the item was found in the list, so it can be used below without a null test.
    if (index == GetItemCount()) return false;
    const float range = float(ScrollRange());
    const float current = GetScrollFraction() * range;
    const int extent = ExtentOf(*item);
    float fraction = 0;
    // An item above the view goes to the top edge, one in view stays, and one below goes to the
    // bottom edge. With view 200, range 300 and offset 100, an item at 280 of extent 40 ends at
    // 320, so the fraction is 120 / 300 = 0.4.
    if (toTop || float(sum) < current)
        fraction = float(sum) / range;
    else if (float(sum + extent) < current + float(visibleSize))
        return true;
    else
        fraction = float(sum + extent - visibleSize) / range;
    SetScrollFraction(Clamp01(fraction));
    return true;
}

// Input ----------------------------------------------------------------------------------------------------

int CGUIListBox::OnWheelInside(int delta)
{
    if (!scrollBar) return 1;
    // Only the low 16 bits count, read as signed, so 65416 is a turn of -120.
    if (int16_t(delta) > 0)
        scrollBar->OnLineUp();
    else if (int16_t(delta) < 0)
        scrollBar->OnLineDown();
    return 0;
}

int CGUIListBox::OnWheel(int delta) { return OnWheelInside(delta); }

void CGUIListBox::SetAutoScrollOnDrag(bool on)
{
    autoScrollOnDrag = on;
    updateHook = on ? 1 : 0;
}

// Returns the signed distance to the near edge, negative at the start and positive at the end. For
// a panel from 100 to 300 and a zone of 20, the mouse at 110 gives -10, at 290 gives 10 and at 200
// gives 0. The caller must have checked that the panel exists.
int CGUIListBox::AutoScrollDistance() const
{
    int left = 0, top = 0;
    itemPanel->GetAbsolutePosition(left, top);
    const bool vertical = orientation == oVertical;
    const int start = vertical ? top : left;
    const int end = start + (vertical ? itemPanel->GetHeight() : itemPanel->GetWidth());
    const int p = vertical ? GetMouseY() : GetMouseX();
    if (start <= p && p - start <= autoScrollZone) return start - p;
    if (p <= end && end - p <= autoScrollZone) return end - p;
    return 0;
}

void CGUIListBox::UpdateHook()
{
    if (!itemPanel || !scrollBar) return;
    const int distance = GetDraggedControl() ? AutoScrollDistance() : 0;
    if (distance == 0 || autoScrollZone <= 0) {
        // Leaving the zone or ending the drag disarms the timer, so the next entry waits the full
        // delay again. Ruling out a zone of 0 here also protects the division below.
        nextAutoScroll = 0;
        return;
    }
    const uint32_t now = GetGuiTime();
    // Zero means not armed: the first pass inside the zone sets the time and does not scroll yet.
    if (nextAutoScroll == 0) {
        nextAutoScroll = now + kAutoScrollDelay;
        return;
    }
    if (now < nextAutoScroll) return;
    // Scrolling is faster near the edge. With a zone of 20, distance 4 waits 180 and distance 20
    // waits 500.
    nextAutoScroll = now + 100 + uint32_t(400 * std::abs(distance) / autoScrollZone);
    if (distance < 0)
        scrollBar->OnLineUp();
    else
        scrollBar->OnLineDown();
}

// Drawing --------------------------------------------------------------------------------------------------

CGUIDrawable::EFace CGUIListBox::GetFaceColour(float rgb[3]) const
{
    const int type = GetControlType();
    const int style = GetDummyStyle();
    // The same conditions as for the fill in BuildFallbackLook, so a colour is reported only where
    // that colour is painted.
    if ((type != ctControl && type != ctCustomControl) || style == CGUIDrawable::kNoDummyStyle || !(style & kFillBit))
        return EFace::kNone;
    GetSystemColor(scWindow, rgb);
    return EFace::kColour;
}

void CGUIListBox::BuildFallbackLook(jrx::Canvas& canvas) const
{
    // Cleared and uploaded even when nothing is drawn, so an earlier look does not stay on the
    // canvas.
    canvas.Clear();
    const int type = GetControlType();
    const bool drawn = type == ctControl || type == ctCustomControl;
    const int style = GetDummyStyle();
    if (drawn && style != CGUIDrawable::kNoDummyStyle) {
        const float w = float(GetWidth()), h = float(GetHeight());
        if (style & kFillBit) {
            float window[3];
            GetSystemColor(scWindow, window);
            canvas.SetColor({window[0], window[1], window[2]});
            canvas.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
        }
        // The frame shows activation, so an inactive list has none even with its bit set.
        if ((style & kFrameBit) && IsActive()) {
            const jrx::Canvas::SColor black{0, 0, 0};
            canvas.AddFrame(0, w - 1, 0, h - 1, 0.5f, black, black);
        }
    }
    canvas.Upload();
}

// Parts, resizing and loading ----------------------------------------------------------------------------

void CGUIListBox::CreateDefaultParts()
{
    // Binding first keeps a part that was read or added earlier from being created a second time.
    BindParts();
    if (!itemPanel) {
        auto* panel = new CGUIScrollPanel(this);
        panel->SetName(kPanelName);
        // A part made here has not been read from a file, so its PostLoad is called by hand.
        panel->PostLoad();
        itemPanel = panel;
        AddChild(panel, false);
    }
    if (!scrollBar) {
        auto* bar = new CGUIScrollBar(this);
        bar->SetName(kScrollBarName);
        bar->PostLoad();
        scrollBar = bar;
        AddChild(bar, false);
    }
}

void CGUIListBox::PostLoad()
{
    CGUIControl::PostLoad();
    CreateDefaultParts();
    // Carries out a request that SetAutoResize held back during loading, now that both parts exist
    // to receive it.
    if (autoResizePending) SetAutoResize(true, true);
    autoResizePending = false;
    for (int i = 0; i < GetItemCount(); ++i) GetItem(i)->SetRootForGraphics(true);
    for (int i = 0; i < itemPanel->GetTemplateCount(); ++i) itemPanel->GetTemplate(i)->SetRootForGraphics(true);
    UpdateScrollBar();
    LayoutItems();
}

bool CGUIListBox::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    int widthDelta = dw, heightDelta = dh;
    if (DragResize(dx, dy, widthDelta, heightDelta, start)) return true;
    if (itemPanel && itemPanel->GetAutoResize()) itemPanel->ResizeBy(0, 0, widthDelta, heightDelta, start);
    if (scrollBar && scrollBar->GetAutoResize()) {
        // A vertical bar moves with the right edge and grows in height; a horizontal one moves
        // with the bottom edge and grows in width. When the list grows by 30 by 10, the vertical
        // bar shifts 30 and becomes 10 taller.
        if (orientation == oVertical)
            scrollBar->ResizeBy(widthDelta, 0, 0, heightDelta, start);
        else
            scrollBar->ResizeBy(0, heightDelta, widthDelta, 0, start);
    }
    UpdateScrollBar();
    LayoutItems();
    return false;
}

void CGUIListBox::SetAutoResize(bool on, bool recursive)
{
    // While the file is read the parts may not be there yet, so the wish is stored and PostLoad
    // applies it.
    if (loading) {
        autoResizePending = on;
        return;
    }
    CGUIControl::SetAutoResize(on, recursive);
    if (!recursive) return;
    if (itemPanel) itemPanel->SetAutoResize(on, recursive);
    if (scrollBar) scrollBar->SetAutoResize(on, recursive);
}

int CGUIListBox::Read(jrx::CLoadStream& stream)
{
    loading = true;
    autoResizePending = false;
    const int result = CGUIControl::Read(stream);
    loading = false;
    return result;
}

int CGUIListBox::ReadControl(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    std::unique_ptr<CGUIControl> part;
    if (keyword == gkSCROLLPANEL)
        part = std::make_unique<CGUIScrollPanel>(this);
    else if (keyword == gkSCROLLBAR)
        part = std::make_unique<CGUIScrollBar>(this);
    if (!part) {
        stream.UnreadToken();
        return CGUIControl::ReadControl(stream);
    }
    // On a failed read the unique_ptr frees the half-read part, and the list's pointers stay as
    // they were.
    if (part->Read(stream) == -1) return -1;
    // A repeated block takes over the reference; the earlier part stays an
    // ordinary child.
    CGUIControl* attached = part.release();
    if (keyword == gkSCROLLPANEL) {
        // The fixed name replaces one from the file, because the handler table matches by it.
        attached->SetName(kPanelName);
        itemPanel = static_cast<CGUIScrollPanel*>(attached);
    } else {
        attached->SetName(kScrollBarName);
        scrollBar = static_cast<CGUIScrollBar*>(attached);
    }
    AddChild(attached, true);
    return 1;
}

int CGUIListBox::ReadProperty(jrx::CLoadStream& stream)
{
    switch (stream.ReadKeyword()) {
    case gkHORIZONTAL: orientation = oHorizontal; return 1;
    case gkVERTICAL: orientation = oVertical; return 1;
    // The keyword stands alone without a value: its presence means true, which is why
    // WriteProperties leaves it out when the flag is off.
    case gkSCROLLBAR_HIDES_WHEN_NOT_NEEDED: scrollBarHides = true; return 1;
    default: stream.UnreadToken(); return CGUIControl::ReadProperty(stream);
    }
}

void CGUIListBox::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkLISTBOX); }

int CGUIListBox::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordLine(orientation == oHorizontal ? gkHORIZONTAL : gkVERTICAL);
    if (scrollBarHides) stream.WriteKeywordLine(gkSCROLLBAR_HIDES_WHEN_NOT_NEEDED);
    return CGUIControl::WriteProperties(stream);
}

CMemoryStats& CGUIListBox::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    if (scrollBar) scrollBar->ReportMemory(stats);
    if (itemPanel) itemPanel->ReportMemory(stats);
    // The parts have reported their own rows above, so only the list's additions to its base and
    // its descriptors are counted here.
    const size_t own = sizeof(CGUIListBox) - sizeof(CGUIControl) + ownProperties.size() * sizeof(CGUIPropertyDesc);
    stats.Add(int32_t(own), "GUIListBox");
    return stats;
}

CGUIHierarchyObject* CGUIListBox::RemoveChild(CGUIHierarchyObject* child)
{
    // The pointer is dropped before the part leaves, so later calls see a list without that part
    // instead of using a control it no longer holds.
    if (child && child == scrollBar) scrollBar = nullptr;
    if (child && child == itemPanel) itemPanel = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUIListBox::DeleteChildren()
{
    // Both parts are children and go with the rest, so the pointers are cleared before the base
    // deletes them.
    scrollBar = nullptr;
    itemPanel = nullptr;
    CGUIControl::DeleteChildren();
}
