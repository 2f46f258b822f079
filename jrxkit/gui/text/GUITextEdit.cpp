// The caret, scrolling and editing of a text (edit fields and scrollable
// captions).
#include <algorithm>
#include <string>

#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

// Gives a detached copy with its length taken from the string. The editing methods change such a
// copy and write it back whole with SetWideOf.
std::u16string WideOf(const tvk::CMLString& text)
{
    const tvk::CWString& wide = text.GetWide();
    return std::u16string(wide.CStr(), wide.GetLength());
}

// In place: the length is known, so the text is not measured again.
void SetWideOf(tvk::CMLString& text, const std::u16string& units)
{
    text.GetWide().AssignN(units.data(), units.size());
}

}  // namespace

int CGUIText::MeasureRange(int first, int end) const
{
    return MeasureRange(first, end, int(caption.GetWide().GetLength()));
}

// Width in the text's font of the units from `first` up to but not including `end`; an `end` below
// `first` means up to the end of the text, so (0, -1) measures all of it. Both are clamped: with
// length 5, (3, 9) measures two units. `length` must be the caption's current length. Without
// fonts the width is 0.
int CGUIText::MeasureRange(int first, int end, int length) const
{
    const FontManager* fonts = Fonts();
    if (!fonts) return 0;
    const tvk::CWString& wide = caption.GetWide();
    const int start = std::clamp(first, 0, length);
    const int stop = end < first ? length : std::clamp(end, start, length);
    // Measured from its first unit: the font then never walks the text
    // before it, which keeps a key typed into a long scrolled text cheap.
    return fonts->GetTextWidthRange(font, wide.CStr() + start, 0, stop - start);
}

int CGUIText::GetCaretX() const { return MeasureRange(scrollOffset, scrollOffset + caretOffset); }

std::u16string CGUIText::Substring(int start, int count) const
{
    const std::u16string wide = WideOf(caption);
    start = std::max(start, 0);
    // This test must come before substr, which throws for a start beyond the end.
    if (size_t(start) >= wide.size()) return {};
    return wide.substr(size_t(start), count < 0 ? std::u16string::npos : size_t(count));
}

void CGUIText::UpdateScroll() { UpdateScroll(int(caption.GetWide().GetLength())); }

// The caret is kept as an offset from the first visible unit, its position in the text being
// scrollOffset + caretOffset. Callers move caretOffset freely, even below 0, and this shifts the
// view until the caret fits. With a limit of 50, units 10 wide and the caret at 7, scrollOffset
// rises from 0 to 2 and caretOffset becomes 5.
void CGUIText::UpdateScroll(int length)
{
    if (scrollable) {
        if (caretOffset < 0) {
            // The caret went left of the view, so the view follows: scroll 10 with offset -3
            // becomes scroll 7 with offset 0.
            scrollOffset = std::max(0, scrollOffset + caretOffset);
            caretOffset = 0;
        }
        // Taken before the loop, which changes scrollOffset while the caret must stay where it is
        // in the text.
        const int caret = scrollOffset + caretOffset;
        const int oldScroll = scrollOffset;
        // A text without a width limit never scrolls.
        while (widthLimit >= 0 && scrollOffset < caret && MeasureRange(scrollOffset, caret, length) > widthLimit)
            ++scrollOffset;
        caretOffset = caret - scrollOffset;
        // A caret move inside the view keeps the fitted string. Only length and scroll are
        // compared, so edits raise the flag themselves.
        if (length != lastLength || scrollOffset != oldScroll) displayDirty = true;
        lastLength = length;
    }
    MarkLayoutDirty();
    if (owner) owner->Refresh();
}

// The position is clamped to 0..length and may lie left of the view; the resulting negative offset
// makes a scrollable text scroll back.
void CGUIText::SetCaret(int position)
{
    const int length = int(caption.GetWide().GetLength());
    const int caret = position > 0 ? std::min(position, length) : 0;
    caretOffset = caret - scrollOffset;
    UpdateScroll(length);
}

bool CGUIText::InsertChar(char16_t unit)
{
    std::u16string wide = WideOf(caption);
    if (!scrollable && widthLimit >= 0) {
        const FontManager* fonts = Fonts();
        const char16_t single[2] = {unit, 0};
        const int width = fonts ? fonts->GetTextWidthRange(font, single, 0, 1) : 0;
        // A text that cannot scroll refuses a unit that would bring it to the limit: 90 plus 10
        // with a limit of 100 is refused, since reaching it already counts as full.
        if (width + MeasureRange(0, -1) >= widthLimit) return false;
    }
    const size_t caret = std::min(size_t(std::max(GetCaret(), 0)), wide.size());
    wide.insert(caret, 1, unit);
    // The caption must hold the new text before UpdateScroll runs, because that measures the
    // caption against the length passed in.
    SetWideOf(caption, wide);
    displayDirty = true;
    caretOffset = int(caret) + 1 - scrollOffset;
    UpdateScroll(int(wide.size()));
    return true;
}

// Stops at the first refused unit and answers how many went in; those stay. A null text inserts
// nothing.
int CGUIText::InsertString(const char16_t* text)
{
    int count = 0;
    for (; text && text[count]; ++count)
        if (!InsertChar(text[count])) break;
    return count;
}

void CGUIText::Backspace()
{
    const int caret = GetCaret();
    if (caret <= 0) return;
    std::u16string wide = WideOf(caption);
    if (size_t(caret) > wide.size()) return;
    wide.erase(size_t(caret) - 1, 1);
    SetWideOf(caption, wide);
    displayDirty = true;
    // This may give -1 when the caret stood at the left edge of a scrolled view; UpdateScroll then
    // scrolls back by one unit.
    --caretOffset;
    UpdateScroll();
}

void CGUIText::Delete()
{
    const int caret = GetCaret();
    std::u16string wide = WideOf(caption);
    // At the end of the text there is nothing behind the caret to remove. Otherwise the caret
    // keeps its position and the text closes up to it.
    if (caret < 0 || size_t(caret) >= wide.size()) return;
    wide.erase(size_t(caret), 1);
    SetWideOf(caption, wide);
    displayDirty = true;
    UpdateScroll();
}

// The ends may come in either order, and a negative `q` means up to the end. In a text of 10
// units, (7, 3) removes units 3 to 6 and (4, -1) removes 4 to 9. The caret ends where the gap was.
void CGUIText::DeleteRange(int p, int q)
{
    std::u16string wide = WideOf(caption);
    const int length = int(wide.size());
    const int from = std::clamp(q < 0 ? p : std::min(p, q), 0, length);
    const int to = q < 0 ? length : std::clamp(std::max(p, q), 0, length);
    if (to > from) wide.erase(size_t(from), size_t(to - from));
    SetWideOf(caption, wide);
    displayDirty = true;
    SetCaret(from);
}

void CGUIText::CaretToEnd() { SetCaret(int(caption.GetWide().GetLength())); }

void CGUIText::CaretHome()
{
    scrollOffset = 0;
    caretOffset = 0;
    UpdateScroll();
}

void CGUIText::CaretRight()
{
    if (GetCaret() >= int(caption.GetWide().GetLength())) return;
    ++caretOffset;
    UpdateScroll();
}

void CGUIText::CaretLeft()
{
    if (GetCaret() <= 0) return;
    --caretOffset;
    UpdateScroll();
}

// Answers the caption itself or the cached fitted string, refitted only when marked dirty. The
// reference points into this object, so a later edit or refit changes what it shows.
const tvk::CMLString& CGUIText::GetDisplayedText()
{
    if (!scrollable) return caption;
    if (displayDirty || !displayed) FitDisplayed();
    return *displayed;
}

void CGUIText::FitDisplayed()
{
    displayDirty = false;
    if (!displayed) displayed = std::make_unique<tvk::CMLString>();
    const std::u16string wide = WideOf(caption);
    if (widthLimit < 0 || (scrollOffset == 0 && MeasureRange(0, -1) <= widthLimit)) {
        *displayed = caption;
        return;
    }
    // The offset is clamped because the caption can have become shorter since the last scroll. If
    // not even the first unit fits the limit, the displayed string comes out empty.
    const size_t start = std::min(size_t(std::max(scrollOffset, 0)), wide.size());
    size_t end = start;
    // Characters go in while their widths summed one by one fit, then while
    // the measured run (with kerning) stays below the limit; the tail is
    // trimmed until the measured run fits.
    for (int sum = 0; end < wide.size(); ++end) {
        const int width = MeasureRange(int(end), int(end) + 1);
        if (sum + width > widthLimit) break;
        sum += width;
    }
    while (end < wide.size() && MeasureRange(int(start), int(end) + 1) < widthLimit) ++end;
    while (end > start && MeasureRange(int(start), int(end)) > widthLimit) --end;
    SetWideOf(*displayed, wide.substr(start, end - start));
}
