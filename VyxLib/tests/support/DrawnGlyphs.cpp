/*
 * Lays out a plain caption again with the font's own metrics, giving one ink box per visible
 * character, and can print the text with chosen boxes marked. Each box keeps its character's index
 * in the drawn text, which is how the marking finds its place again.
 */
#include "VyxLib/tests/support/DrawnGlyphs.h"

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/Font.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/text/GUIText.h"

namespace wndtest {

namespace {

// What the renderer draws of the caption: the shown part of a scrollable
// text, else the whole wide text.
std::u16string ShownText(const CGUIDrawable& d)
{
    CGUIText& text = d.GetText();
    const tvk::CWString& wide = text.IsScrollable() ? text.GetDisplayedText().GetWide() : text.GetCaption().GetWide();
    return std::u16string(wide.CStr(), size_t(wide.GetLength()));
}

}  // namespace

std::vector<SGlyphBox> DrawnGlyphs(const CGUIDrawable& d)
{
    std::vector<SGlyphBox> boxes;
    const CGUIText& text = d.GetText();
    const DesktopWnd* desktop = d.GetDesktop();
    const FontManager* fonts = desktop ? desktop->GetFontManager() : nullptr;
    const Font* font = fonts ? fonts->GetFont(d.GetFontId()) : nullptr;
    if (!font || text.IsHypertext()) return boxes;
    int x = 0, y = 0;
    d.GetAbsolutePosition(x, y);
    const float left = float(x + text.GetX());
    float pen = left, line = float(y + text.GetY());
    const std::u16string shown = ShownText(d);
    for (size_t i = 0; i < shown.size(); ++i) {
        const char16_t code = shown[i];
        // Skipped without moving the pen, yet it still counts in the index.
        if (code == u'\r') continue;
        if (code == u'\n') {
            pen = left;
            line += float(font->GetLineHeight());
            continue;
        }
        const Glyph& glyph = font->GlyphOf(code);
        // A blank gets no box, but the pen below still advances past it.
        if (glyph.width > 0 && glyph.rows > 0 && code != u' ') {
            const float inkLeft = pen + float(glyph.bitmapLeft);
            const float inkTop = line + float(font->GetAscender() - glyph.bitmapTop);
            boxes.push_back({int(i), code, inkLeft, inkTop, inkLeft + float(glyph.width), inkTop + float(glyph.rows)});
        }
        // The measure's pen: the advance and, kerning on, the pair's kerning.
        pen += float(font->GetSteps(code).advance);
        if (i + 1 < shown.size() && font->IsKerningEnabled()) pen += float(font->GetKerning(code, shown[i + 1], false));
    }
    return boxes;
}

std::string MarkGlyphs(const std::u16string& text, const std::vector<SGlyphBox>& marked)
{
    std::string marks;
    // Exactly one byte per code unit keeps positions equal to the box indices, so "No" with a box
    // of index 1 becomes "N_".
    for (const char16_t unit : text) marks += unit < 0x80 ? char(unit) : '?';
    for (const SGlyphBox& box : marked)
        if (box.index >= 0 && size_t(box.index) < marks.size()) marks[size_t(box.index)] = '_';
    return marks;
}

}  // namespace wndtest
