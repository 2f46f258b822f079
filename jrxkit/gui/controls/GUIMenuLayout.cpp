// The layout of a menu: separators that separate nothing are hidden, items
// are placed in a row or a column and sized from their texts, the menu
// grows around them and a submenu is placed beside or below its item,
// kept on the screen.
#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"

namespace {

constexpr int kMargin = 4;
// In a column the text starts this far from the item's left edge. As the item is 40 wider than the
// widest content, 17 pixels stay free on the right.
constexpr int kCheckRoom = 23;
constexpr int kSeparatorHeight = 7;

// The shortcut label's text width when the item shows its shortcut, else
// -1 (no label).
int LabelWidth(const CGUIMenuItem& item)
{
    const CGUIWnd* label = item.GetShortcutLabel();
    // Callers test for >= 0, so a shown label with an empty text still gets its 15 pixels of gap.
    return item.ShowsShortcut() && label ? label->GetTextWidth() : -1;
}

int LineHeight(const CGUIMenuItem& item) { return item.GetTextHeight(); }

// Before localisation a caption has only its 8-bit key.
bool HasText(const CGUIMenuItem& item)
{
    const tvk::CMLString& caption = item.GetCaption();
    return caption.GetWide().GetLength() > 0 || caption.GetPlain().GetLength() > 0;
}

void PlaceLabelText(CGUIMenuItem& item, int x, int y)
{
    CGUIWnd* label = item.GetShortcutLabel();
    if (!label) return;
    // The item's size is copied at this moment, so callers set the item's width and height first.
    label->SetRect(0, 0, item.GetWidth(), item.GetHeight());
    label->SetTextPos(x, y);
}

int NonNegative(int value) { return value > 0 ? value : 0; }

}  // namespace

void CGUIMenu::InitLayout()
{
    // Separators are settled before the layout, because Relayout skips hidden items and takes the
    // menu's size from the last visible one.
    NormalizeSeparators(false);
    Relayout(false);
    CloseSubmenus();
    for (int i = 0; i < GetItemCount(); ++i)
        if (CGUIMenuItem* item = GetItem(i)) item->InitItem();
}

void CGUIMenu::LayoutAfterRead()
{
    // A menu of type mtSub is left as read: neither its separators nor its sizes change here.
    if (menuType != mtSub) InitLayout();
}

void CGUIMenu::UpdateLayout(bool recursive)
{
    NormalizeSeparators(recursive);
    Relayout(recursive);
}

void CGUIMenu::NormalizeSeparators(bool recursive)
{
    // The last untitled separator that has an item before it and still waits for one after it. In
    // the row A, s1, s2, B, s3 both s1 and s2 are hidden in turn, B shows s2 again, and s3 stays
    // hidden because no item follows.
    CGUIMenuItem* remembered = nullptr;
    bool itemBefore = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        CGUIMenuItem* item = GetItem(i);
        if (!item) continue;
        if (!item->IsSeparator()) {
            if (item->IsHidden()) continue;
            if (remembered) remembered->Show();
            remembered = nullptr;
            itemBefore = true;
            continue;
        }
        // It neither counts as an item nor ends a run: a plain separator in front of it still
        // shows once a visible item follows.
        if (HasText(*item)) continue;  // a titled separator always shows
        // Of a run of separators between items only the last may show.
        if (remembered) remembered->Hide();
        // Hidden until a later item proves it useful. One with no visible item before it is not
        // remembered and so stays hidden.
        item->Hide();
        if (itemBefore) remembered = item;
    }
    if (!recursive) return;
    for (int i = 0; i < GetItemCount(); ++i)
        if (CGUIMenuItem* item = GetItem(i))
            if (CGUIMenu* submenu = item->GetSubmenu()) submenu->NormalizeSeparators(true);
}

void CGUIMenu::Relayout(bool recursive)
{
    // This menu comes before its submenus, since PlaceSubmenu takes a submenu's offset from the
    // width or height its parent item has by then.
    if (layout.vertical)
        LayOutVertically();
    else
        LayOutHorizontally();
    if (!recursive) return;
    for (int i = 0; i < GetItemCount(); ++i)
        if (CGUIMenuItem* item = GetItem(i))
            if (CGUIMenu* submenu = item->GetSubmenu()) submenu->Relayout(true);
}

void CGUIMenu::LayOutHorizontally()
{
    const CGUIMenuItem* previous = nullptr;
    for (int i = 0; i < GetItemCount(); ++i) {
        CGUIMenuItem* item = GetItem(i);
        if (!item || item->IsHidden()) continue;
        const int labelWidth = LabelWidth(*item), lineHeight = LineHeight(*item);
        const int textWidth = item->GetTextWidth();
        // The previous item already has its final width here, so items join without a gap: one at
        // 4 that is 50 wide puts the next at 54.
        if (layout.autoButtonPosition)
            item->SetPos(previous ? previous->GetPosX() + previous->GetWidth() : kMargin, kMargin);
        if (layout.autoButtonHeight) item->SetHeight(lineHeight + 4, false);
        if (layout.autoButtonWidth) item->SetWidth(textWidth + (labelWidth >= 0 ? labelWidth + 15 : 0) + 6, false);
        if (layout.autoTextPosition) {
            // With an automatic height the item is 4 higher than its line, which gives y = 4 / 2 -
            // 1 = 1. A line too high for the item starts at 0, not above it.
            const int y = NonNegative((item->GetHeight() - lineHeight) / 2 - 1);
            item->SetTextPos(NonNegative((item->GetWidth() - textWidth) / 2), y);
            if (labelWidth >= 0) PlaceLabelText(*item, item->GetWidth() - labelWidth - 3, y);
        }
        previous = item;
    }
    // Without a visible item a row keeps its old size, while a column shrinks to 0.
    if (!previous) return;
    if (layout.autoMenuWidth) SetWidth(previous->GetPosX() + previous->GetWidth() + kMargin, false);
    if (layout.autoMenuHeight) SetHeight(previous->GetPosY() + previous->GetHeight() + kMargin, false);
}

void CGUIMenu::LayOutVertically()
{
    // Two passes are needed: the first stacks the items and finds the widest content, the second
    // gives them their common width and can only then align the shortcut labels on the right.
    const CGUIMenuItem* previous = nullptr;
    int widest = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CGUIMenuItem* item = GetItem(i);
        if (!item || item->IsHidden()) continue;
        const int labelWidth = LabelWidth(*item), lineHeight = LineHeight(*item);
        if (layout.autoButtonPosition)
            item->SetPos(kMargin, previous ? previous->GetPosY() + previous->GetHeight() : kMargin);
        if (layout.autoButtonHeight) item->SetHeight(lineHeight + 4, false);
        if (layout.autoButtonWidth && layout.autoMenuWidth)
            widest = std::max(widest, item->GetTextWidth() + (labelWidth >= 0 ? labelWidth + 15 : 0));
        if (layout.autoTextPosition) item->SetTextPos(kCheckRoom, NonNegative((item->GetHeight() - lineHeight) / 2));
        // Applies even without autoButtonHeight, and before the next item takes its position from
        // this one.
        if (item->IsSeparator() && !HasText(*item)) item->SetHeight(kSeparatorHeight, false);
        previous = item;
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        CGUIMenuItem* item = GetItem(i);
        if (!item || item->IsHidden()) continue;
        // In a menu of fixed width the items fill it less a margin of 4 on both sides: 200 gives
        // 192.
        if (layout.autoButtonWidth) item->SetWidth(layout.autoMenuWidth ? widest + 40 : GetWidth() - 8, false);
        const int labelWidth = LabelWidth(*item);
        // With text 60 and label 30 the widest content is 105 and the item 145. The text spans 23
        // to 83 and the label starts at 145 - 30 - 17 = 98, which leaves the gap of 15.
        if (layout.autoTextPosition && labelWidth >= 0)
            PlaceLabelText(*item, item->GetWidth() - labelWidth - 17,
                           NonNegative((item->GetHeight() - LineHeight(*item)) / 2 - 1));
    }
    if (layout.autoMenuWidth) SetWidth(previous ? previous->GetPosX() + previous->GetWidth() + kMargin : 0, false);
    if (layout.autoMenuHeight) SetHeight(previous ? previous->GetPosY() + previous->GetHeight() + kMargin : 0, false);
    // Comes last because the clamping needs the menu's new width and height.
    if (menuType == mtSub && layout.autoMenuPosition) PlaceSubmenu(true);
}

void CGUIMenu::SetPosition(int x, int y, bool clamp)
{
    const DesktopWnd* desktop = GetDesktop();
    const auto* parent = dynamic_cast<const CGUIDrawable*>(GetParent());
    if (clamp && layout.vertical && desktop) {
        // x and y count from the parent, so its absolute position is added before comparing with
        // the screen.
        const int parentX = parent ? parent->GetAbsoluteX() : 0, parentY = parent ? parent->GetAbsoluteY() : 0;
        const int screenWidth = desktop->GetGuiWidth(), screenHeight = desktop->GetGuiHeight();
        // A submenu that would pass the right edge flips to the left, its right side meeting the
        // parent's left side. Other menus are pushed back just far enough.
        if (x + parentX + GetWidth() > screenWidth)
            x = menuType == mtSub ? -GetWidth() : screenWidth - GetWidth() - parentX;
        if (y + parentY + GetHeight() > screenHeight) y = screenHeight - GetHeight() - parentY;
    }
    SetPos(x, y);
}

void CGUIMenu::PlaceSubmenu(bool clamp)
{
    if (menuType != mtSub || !layout.autoMenuPosition) return;
    const CGUIMenuItem* item = GetParentItem();
    const CGUIMenu* menu = item ? item->GetMenu() : nullptr;
    if (!menu) return;
    // The offsets are the item's own size, so the parent menu has to be laid out before.
    if (menu->Layout().vertical)
        SetPosition(item->GetWidth(), 0, clamp);
    else
        SetPosition(0, item->GetHeight(), clamp);
}
