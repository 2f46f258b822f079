#include "jrxkit/gui/richtext/RichTextRun.h"

#include <algorithm>
#include <climits>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/richtext/RichTextMarkup.h"

namespace {

int ClampInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// What the layout of one run keeps while it walks the characters.
struct CRichTextRun::SLayoutState {
    const Font* font = nullptr;  // null: every step is 0
    int lineHeight = 0;
    int64_t full = 0;    // the run's width
    int64_t avail = 0;   // the width the line in progress may fill
    int64_t used = 0;    // advances since the line's start (W)
    int lastBlank = -1;  // the last whitespace that fitted on the line
    // Pen steps of the non-blank characters since the last recorded word.
    int64_t wordGlyphs = 0;
    int64_t y = 0;
    // The line in progress: it joins the lines once the next one opens, or
    // at the end unless it stayed empty.
    SLine line;
};

FontManager* CRichTextRun::Fonts() const { return renderer ? renderer->GetFontManager() : nullptr; }

const Font* CRichTextRun::RunFont() const
{
    const FontManager* fonts = Fonts();
    return fonts ? fonts->GetFont(style.font) : nullptr;
}

bool CRichTextRun::Layout(bool noWrap)
{
    lines.clear();
    const int count = int(Units().size());
    if (noWrap) {
        SLine line;
        line.count = count;
        lines.push_back(line);
        return true;
    }
    SLayoutState state;
    state.font = RunFont();
    // A known font answers for the renderer without the lookup again.
    state.lineHeight = state.font ? state.font->GetLineHeight() : LineHeight();
    state.full = width;
    height = 0;
    if (position.y >= state.lineHeight) {
        // The run continues the line in progress at the position's x.
        state.avail = std::max<int64_t>(state.full - position.x, 0);
        StartLine(state, 0, false);
        state.line.x = float(position.x);
    } else {
        state.avail = state.full;
        state.y = position.y;
        StartLine(state, 0, false);
    }
    for (int i = 0; i < count;) i = TakeChar(state, i, count);
    FinishLayout(state);
    return true;
}

int CRichTextRun::TakeChar(SLayoutState& state, int i, int count)
{
    const char16_t unit = text[size_t(i)];
    const Font::SSteps step = state.font ? state.font->GetSteps(unit) : Font::SSteps{};
    state.used += step.advance;
    const bool edge = i == 0 || i == count - 1;
    const bool space = richtext::IsWhitespace(unit);
    // A blank has no glyph width; other whitespace ends its word with its
    // pen step counted.
    if (unit != u' ') state.wordGlyphs += step.pen;
    if (state.used <= state.avail) {
        if (space) {
            RecordWord(state, i, edge);
            if (unit == u'\n') {
                state.line.lineWidth = state.used;
                NextLineY(state);
                OpenLine(state, i + 1, true);
            } else {
                state.lastBlank = i;
            }
        }
        return i + 1;
    }
    if (space) {
        NextLineY(state);
        RecordWord(state, i, edge);
        OpenLine(state, i + 1, false);
        return i + 1;
    }
    // A word wider than the whole width stays alone on its line.
    if (state.lastBlank < 0 && state.avail >= state.full) return i + 1;
    if (state.lastBlank < 0) {
        // The word does not fit after the element before: it starts a full
        // line of its own.
        const int start = state.line.start;
        state.avail = state.full;
        state.y = position.y;
        StartLine(state, start, false);
        return start;
    }
    // The line breaks after its last blank.
    NextLineY(state);
    OpenLine(state, state.lastBlank + 1, false);
    return state.line.start;
}

void CRichTextRun::RecordWord(SLayoutState& state, int last, bool edge)
{
    const int from = state.lastBlank >= 0 ? state.lastBlank + 1 : state.line.start;
    state.line.glyphWidth += state.wordGlyphs;
    state.wordGlyphs = 0;
    state.line.count += std::max(last - from + 1, 0);
    state.line.gaps += edge ? 2 : 1;
}

void CRichTextRun::NextLineY(SLayoutState& state) const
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
    lines.push_back(state.line);
    StartLine(state, start, byBreak);
}

void CRichTextRun::StartLine(SLayoutState& state, int start, bool byBreak)
{
    SLine& line = state.line;
    line.x = float(state.full - state.avail);
    line.y = float(state.y);
    line.start = start;
    line.count = 0;
    line.gaps = -1;
    line.lineWidth = state.avail;
    line.glyphWidth = 0;
    line.endedByBreak = byBreak ? 1 : 0;
    state.used = 0;
    state.lastBlank = -1;
    state.wordGlyphs = 0;
}

void CRichTextRun::FinishLayout(SLayoutState& state)
{
    const int count = int(Units().size());
    const bool endsBlank = count > 0 && text[size_t(count) - 1] == u' ';
    const bool startsBlank = count > 0 && text[0] == u' ';
    // The line in progress is the run's only one while none has joined yet.
    const bool single = lines.empty();
    RecordWord(state, count - 1, endsBlank || (startsBlank && single));
    SLine& last = state.line;
    height = ClampInt(state.y);
    const bool aligned = style.alignment == raCentre || style.alignment == raRight;
    if (!aligned || (inCell && single)) {
        size = {ClampInt(int64_t(last.x) + state.used), state.lineHeight};
        last.lineWidth = state.used;
    } else {
        height = ClampInt(int64_t(height) + state.lineHeight);
        size = {ClampInt(state.full), state.lineHeight};
        last.lineWidth = state.full;
    }
    // Whether the last line is an empty one opened by a line break.
    bool breakLast = last.count == 0 && last.endedByBreak;
    if (last.count == 0 && !last.endedByBreak) {
        if (!single && int64_t(height) >= int64_t(state.lineHeight) * int64_t(lines.size())) height -= state.lineHeight;
        breakLast = !single && lines.back().endedByBreak && lines.back().count == 0;
    } else {
        lines.push_back(last);
    }
    // Only a run that ends with its line break leaves the next element at
    // the start of a new line; text after the break keeps its pen.
    if (breakLast && count > 1) size = {};
}

bool CRichTextRun::Write(std::u16string& out) const
{
    for (const char16_t unit : Units()) {
        if (unit == u'\n')
            out.append(u"<BR>");
        else
            out.push_back(unit);
    }
    return true;
}
