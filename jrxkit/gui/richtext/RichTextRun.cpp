#include "jrxkit/gui/richtext/RichTextRun.h"

#include <algorithm>
#include <climits>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/richtext/RichTextMarkup.h"

namespace {

int ClampInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

struct CRichTextRun::SLayoutState {
    const Font* font = nullptr;
    int lineHeight = 0;
    int64_t full = 0;   // the run's width
    int64_t avail = 0;  // the width the current line may fill
    int64_t used = 0;   // advances since the line's start (W)
    int lastBlank = -1;
    // Pen steps of the non-blank characters taken since the last recorded
    // word: summed while the advances are, so recording a word never reads
    // its characters again.
    int64_t wordGlyphs = 0;
    int64_t y = 0;
};

FontManager* CRichTextRun::Fonts() const { return renderer ? renderer->GetFontManager() : nullptr; }

const Font* CRichTextRun::RunFont() const
{
    const FontManager* fonts = Fonts();
    return fonts ? fonts->GetFont(style.font) : nullptr;
}

int CRichTextRun::Advance(const Font* font, char16_t unit) { return font ? font->GlyphOf(unit).advanceX >> 6 : 0; }

int CRichTextRun::PenStep(const Font* font, char16_t unit)
{
    if (!font) return 0;
    const Glyph& glyph = font->GlyphOf(unit);
    return glyph.bitmapLeft + (glyph.advanceX >> 6);
}

int CRichTextRun::AddFittingChars(SLayoutState& state, int i) const
{
    const char16_t* units = text.GetText();
    if (!state.font) return WordEnd(i);  // every advance is 0: the whole word fits
    const Font::SGlyphTable font = state.font->GetGlyphTable();
    const int count = textLength;
    int64_t used = state.used;
    int64_t glyphs = state.wordGlyphs;
    const int64_t avail = state.avail;
    for (; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit <= u' ' && richtext::IsWhitespace(unit)) break;
        const Glyph& glyph = font.Of(unit);
        const int advance = glyph.advanceX >> 6;
        const int64_t next = used + advance;
        if (next > avail) break;
        used = next;
        glyphs += glyph.bitmapLeft + advance;
    }
    state.used = used;
    state.wordGlyphs = glyphs;
    return i;
}

int CRichTextRun::WordEnd(int i) const
{
    const char16_t* units = text.GetText();
    while (i < textLength && !richtext::IsWhitespace(units[i])) ++i;
    return i;
}

void CRichTextRun::RecordWord(SLayoutState& state, int last, bool edge)
{
    SLine& line = lines.back();
    const int from = state.lastBlank >= 0 ? state.lastBlank + 1 : line.start;
    line.glyphWidth += state.wordGlyphs;
    state.wordGlyphs = 0;
    line.count += std::max(last - from + 1, 0);
    line.gaps += edge ? 2 : 1;
}

void CRichTextRun::NextLineY(SLayoutState& state)
{
    // Leaving a line that continued another element's: the next line goes
    // below that line, whose height is the position's y.
    if (state.avail < state.full) {
        state.y = position.y;
        state.avail = state.full;
    } else {
        state.y += state.lineHeight;
    }
}

void CRichTextRun::OpenLine(SLayoutState& state, int start, bool byBreak)
{
    SLine line;
    line.x = float(state.full - state.avail);
    line.y = float(state.y);
    line.start = start;
    line.lineWidth = state.avail;
    line.endedByBreak = byBreak ? 1 : 0;
    lines.push_back(line);
    state.used = 0;
    state.lastBlank = -1;
    state.wordGlyphs = 0;
}

bool CRichTextRun::Layout(bool noWrap)
{
    lines.clear();
    const int count = textLength;
    if (noWrap) {
        SLine line;
        line.count = count;
        lines.push_back(line);
        return true;
    }
    SLayoutState state;
    state.font = RunFont();
    state.lineHeight = LineHeight();
    state.full = width;
    height = 0;
    if (position.y >= state.lineHeight) {
        state.avail = std::max<int64_t>(state.full - position.x, 0);
        OpenLine(state, 0, false);
        lines.back().x = float(position.x);
    } else {
        state.avail = state.full;
        state.y = position.y;
        OpenLine(state, 0, false);
    }
    const char16_t* units = text.GetText();
    for (int i = 0; i < count;) {
        i = AddFittingChars(state, i);
        if (i >= count) break;
        const char16_t unit = units[i];
        state.used += Advance(state.font, unit);
        const bool edge = i == 0 || i == count - 1;
        const bool space = richtext::IsWhitespace(unit);
        // The whitespace ends the word it is recorded with; a blank has no
        // glyph width.
        if (space && unit != u' ') state.wordGlyphs += PenStep(state.font, unit);
        if (state.used <= state.avail) {
            if (space) {
                RecordWord(state, i, edge);
                if (unit == u'\n') {
                    lines.back().lineWidth = state.used;
                    NextLineY(state);
                    OpenLine(state, i + 1, true);
                } else {
                    state.lastBlank = i;
                }
            }
            ++i;
        } else if (space) {
            NextLineY(state);
            RecordWord(state, i, edge);
            OpenLine(state, i + 1, false);
            ++i;
        } else if (state.lastBlank < 0 && state.avail >= state.full) {
            // A word wider than the whole width stays alone on its line.
            state.wordGlyphs += PenStep(state.font, unit);
            ++i;
        } else if (state.lastBlank < 0) {
            // The word does not fit after the element before: it starts a
            // full line of its own.
            const int start = lines.back().start;
            state.avail = state.full;
            state.y = position.y;
            lines.pop_back();
            OpenLine(state, start, false);
            i = start;
        } else {
            i = state.lastBlank + 1;
            NextLineY(state);
            OpenLine(state, i, false);
        }
    }
    FinishLayout(state);
    return true;
}

void CRichTextRun::FinishLayout(SLayoutState& state)
{
    const int count = textLength;
    const char16_t* units = text.GetText();
    const bool endsBlank = count > 0 && units[count - 1] == u' ';
    const bool startsBlank = count > 0 && units[0] == u' ';
    RecordWord(state, count - 1, endsBlank || (startsBlank && lines.size() == 1));
    const int lineHeight = state.lineHeight;
    height = ClampInt(state.y);
    SLine& last = lines.back();
    const bool aligned = style.alignment == raCentre || style.alignment == raRight;
    if (!aligned || (inCell && lines.size() == 1)) {
        size = {ClampInt(int64_t(last.x) + state.used), lineHeight};
        last.lineWidth = state.used;
    } else {
        height = ClampInt(int64_t(height) + lineHeight);
        size = {ClampInt(state.full), lineHeight};
        last.lineWidth = state.full;
    }
    if (last.count == 0 && !last.endedByBreak) {
        lines.pop_back();
        if (!lines.empty() && int64_t(height) >= int64_t(lineHeight) * int64_t(lines.size())) height -= lineHeight;
    }
    // Only a run that ends with its line break leaves the next element at
    // the start of a new line; text after the break keeps its pen.
    if (!lines.empty() && lines.back().endedByBreak && lines.back().count == 0 && count > 1) size = {};
}

bool CRichTextRun::Write(std::u16string& out) const
{
    const char16_t* units = text.GetText();
    for (int i = 0; i < textLength; ++i) {
        if (units[i] == u'\n')
            out.append(u"<BR>");
        else
            out.push_back(units[i]);
    }
    return true;
}
