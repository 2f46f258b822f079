#include "jrxkit/gui/richtext/RichTextRun.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/richtext/FontTableCache.h"
#include "jrxkit/gui/richtext/RichTextMarkup.h"

namespace {

int ClampInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Stores both coordinates with one store: the parent reads the point whole
// straight after, and a load spanning two stores still in flight waits for
// both to reach the cache.
void StoreWhole(SRichTextPoint& to, SRichTextPoint value)
{
    static_assert(sizeof(SRichTextPoint) == sizeof(uint64_t));
    // x is the half at the lower address.
    constexpr int xShift = std::endian::native == std::endian::little ? 0 : 32;
    const uint64_t both = uint64_t(uint32_t(value.x)) << xShift | uint64_t(uint32_t(value.y)) << (32 - xShift);
    to = std::bit_cast<SRichTextPoint>(both);
}

// Codes below this take their metrics from a font's step table (Latin-1: the
// bulk of most texts); the rest ask the font.
constexpr int kTableCodes = 256;

// A character's advance and pen step (bitmap left bearing plus advance) in
// pixels.
struct SStep {
    int64_t advance = 0;
    int64_t pen = 0;
};

SStep StepOf(const Font* font, char16_t unit)
{
    if (!font) return {};
    const Glyph& glyph = font->GlyphOf(unit);
    const int advance = glyph.advanceX >> 6;
    return {advance, glyph.bitmapLeft + advance};
}

// Latin-1 text, blanks included, is summed a block of units at a time
// without looking at its words: each unit's advance, pen step and whether it
// is a blank packed into one value, so that one add per unit sums all three.
// Signed fields, low to high: blanks (16 bits), pen steps (24), advances
// (24). They hold the sums of up to kPackedUnits units exactly when no step
// is larger than kPackedStep.
constexpr int kPackedBlock = 8;
constexpr int kPackedUnits = 256;
constexpr int kPenShift = 16;
constexpr int kAdvanceShift = 40;
constexpr int64_t kPackedStep = (int64_t(1) << 23) / kPackedUnits - 1;

struct SPackedSum {
    int64_t advance, pen, blanks;
};

SPackedSum Unpack(int64_t sum)
{
    const int64_t blanks = sum & 0xffff;
    const int64_t rest = (sum - blanks) >> kPenShift;
    const int64_t pen = int64_t(uint64_t(rest) << (64 - 24)) >> (64 - 24);
    return {(rest - pen) >> (kAdvanceShift - kPenShift), pen, blanks};
}

// The packed sum below which the advances add up to at most `room`: the
// lower fields never reach half a unit of the advance field.
int64_t PackedLimit(int64_t room)
{
    if (room < 0) return INT64_MIN;
    if (room >= kPackedStep * kPackedUnits) return INT64_MAX;
    return (room << kAdvanceShift) + (int64_t(1) << (kAdvanceShift - 1));
}

// Whether every unit of the block at `at` is a blank or a Latin-1 character
// beyond it: those the packed steps hold.
bool PackedBlock(const char16_t* at)
{
#if defined(__SSE2__)
    // Shifted by 0x7fe0 (wrapping), the units held become the lowest signed
    // values, -0x8000 to -0x8000 + 0xdf, and every other unit compares
    // greater: one compare tests both ends of the range.
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i shifted = _mm_add_epi16(units, _mm_set1_epi16(0x8000 - 0x20));
    const __m128i beyond = _mm_cmpgt_epi16(shifted, _mm_set1_epi16(int16_t(0x8000 + kTableCodes - 1 - 0x20)));
    return _mm_movemask_epi8(beyond) == 0;
#else
    bool all = true;
    for (int k = 0; k < kPackedBlock; ++k) all &= unsigned(at[k]) - 0x20u < unsigned(kTableCodes - 0x20);
    return all;
#endif
}

// The steps of a font's codes below kTableCodes, widened once, so that laying
// out a character is a load and an add instead of the walk from code to
// glyph. Kept per font while its glyphs stay as they are.
struct SStepTable {
    const Font* font = nullptr;
    uint64_t generation = 0;
    int64_t advances[kTableCodes] = {};
    int64_t pens[kTableCodes] = {};
    int64_t packed[kTableCodes] = {};  // from the blank on (see Unpack)
    // No word character moves the pen back: a word whose advances fit as a
    // sum fits character by character.
    bool rising = true;
    // The blank and the word characters move the pen on by less than
    // kPackedStep: their packed sums fit when the last one does. Off without
    // a font, where the blank packs as nothing.
    bool packs = false;

    // The packed steps of the kPackedBlock units at `at`, all held.
    int64_t SumBlock(const char16_t* at) const
    {
        int64_t sum = 0;
        for (int k = 0; k < kPackedBlock; ++k) sum += packed[at[k]];
        return sum;
    }

    // Adds the packed steps of whole blocks from `at` while every unit is
    // one they hold and the sum stays below `limit`, up to kPackedUnits
    // units; answers where the blocks end.
    const char16_t* SumBlocks(const char16_t* at, const char16_t* end, int64_t limit, int64_t& sum) const
    {
        const char16_t* const last = at + std::min<ptrdiff_t>(end - at, kPackedUnits);
        while (last - at >= kPackedBlock && PackedBlock(at)) {
            const int64_t block = SumBlock(at);
            if (sum + block >= limit) break;
            sum += block;
            at += kPackedBlock;
        }
        return at;
    }

    // Word characters the table holds: neither whitespace nor control codes.
    static bool Holds(char16_t unit) { return unsigned(unit) - 0x21u < unsigned(kTableCodes - 0x21); }
    // Adds the steps of the word characters from `at` on, up to `end` when
    // `checkEnd` (else up to the first other unit); answers where they end.
    template <bool checkEnd>
    const char16_t* SumWord(const char16_t* at, const char16_t* end, int64_t& advance, int64_t& pen) const
    {
        for (; (!checkEnd || at != end) && Holds(*at); ++at) {
            advance += advances[*at];
            pen += pens[*at];
        }
        return at;
    }

    void Build(const Font& of)
    {
        font = &of;
        generation = of.GetGlyphGeneration();
        rising = true;
        packs = true;
        for (int code = 0; code < kTableCodes; ++code) {
            const SStep step = StepOf(&of, char16_t(code));
            advances[code] = step.advance;
            pens[code] = step.pen;
            if (Holds(char16_t(code)) && step.advance < 0) rising = false;
            if (code < u' ') continue;
            const bool blank = code == u' ';
            // A blank has no glyph width.
            const int64_t pen = blank ? 0 : step.pen;
            packs &= step.advance >= 0 && step.advance <= kPackedStep && std::abs(pen) <= kPackedStep;
            packed[code] =
                int64_t(uint64_t(step.advance) << kAdvanceShift) + int64_t(uint64_t(pen) << kPenShift) + int64_t(blank);
        }
    }
};

// The packed steps of all `count` units at `units` (at most kPackedUnits);
// false at the first unit they do not hold.
bool SumPackedRun(const SStepTable& steps, const char16_t* units, int count, int64_t& sum)
{
    const char16_t* at = units;
    const char16_t* const end = units + count;
    for (; end - at >= kPackedBlock; at += kPackedBlock) {
        if (!PackedBlock(at)) return false;
        sum += steps.SumBlock(at);
    }
    // The last units: the block ending with them, when the run has one,
    // tests them at once.
    if (at != end && count >= kPackedBlock && !PackedBlock(end - kPackedBlock)) return false;
    for (; at != end; ++at) {
        if (count < kPackedBlock && unsigned(*at) - 0x20u >= unsigned(kTableCodes - 0x20)) return false;
        sum += steps.packed[*at];
    }
    return true;
}

// Without a font every step is 0.
const SStepTable& StepTableOf(const Font* font)
{
    static const SStepTable none;
    return font ? FontTableOf<SStepTable>(*font) : none;
}

}  // namespace

struct CRichTextRun::SLayoutState {
    SLayoutState(const Font* font, const SStepTable& steps, int lineHeight, int64_t full)
        : font(font), steps(steps), lineHeight(lineHeight), full(full)
    {}

    const Font* const font;
    const SStepTable& steps;  // of the font
    const int lineHeight;
    const int64_t full;  // the run's width
    int64_t avail = 0;   // the width the current line may fill
    int64_t used = 0;    // advances since the line's start (W)
    int lastBlank = -1;
    // Pen steps of the non-blank characters taken since the last recorded
    // word: summed while the advances are, so recording a word never reads
    // its characters again.
    int64_t wordGlyphs = 0;
    int64_t y = 0;
    // The line in progress, field by field and in another order than SLine:
    // it joins the run's lines once the next one opens, or at the end unless
    // it stayed empty. Copied as a whole, or two neighbours updated as one,
    // right after the loop stored them one by one, the wide loads would wait
    // for those stores to reach the cache (about as long as a short run
    // takes to lay out).
    int64_t glyphWidth = 0;  // SLine::glyphWidth
    int count = 0;           // SLine::count
    float lineY = 0;         // SLine::y
    int64_t lineWidth = 0;   // SLine::lineWidth
    int gaps = -1;           // SLine::gaps
    float lineX = 0;         // SLine::x
    int start = 0;           // SLine::start
    bool byBreak = false;    // SLine::endedByBreak

    // The steps of any character: from the table when it holds them.
    SStep StepOf(char16_t unit) const
    {
        return unit < kTableCodes ? SStep{steps.advances[unit], steps.pens[unit]} : ::StepOf(font, unit);
    }

    // Adds the line in progress to `lines`.
    [[gnu::always_inline]] void AddTo(LineList& lines) const
    {
        SLine& line = lines.Append();
        line.x = lineX;
        line.y = lineY;
        line.start = start;
        line.count = count;
        line.gaps = gaps;
        line.lineWidth = lineWidth;
        line.glyphWidth = glyphWidth;
        line.endedByBreak = byBreak ? 1 : 0;
    }
};

FontManager* CRichTextRun::Fonts() const { return renderer ? renderer->GetFontManager() : nullptr; }

const Font* CRichTextRun::RunFont() const
{
    const FontManager* fonts = Fonts();
    return fonts ? fonts->GetFont(style.font) : nullptr;
}

int CRichTextRun::PenStep(const Font* font, char16_t unit)
{
    if (!font) return 0;
    const Glyph& glyph = font->GlyphOf(unit);
    return glyph.bitmapLeft + (glyph.advanceX >> 6);
}

[[gnu::always_inline]] inline int CRichTextRun::AddFittingChars(SLayoutState& state, int i)
{
    const char16_t* const units = text.GetText();
    const SStepTable& table = state.steps;
    const int64_t avail = state.avail;
    // A word's sum stands for its characters only when none moves the pen
    // back (see SStepTable::rising); otherwise every character is tested.
    const int64_t wholeAvail = table.rising ? avail : INT64_MIN;
    const int64_t blankAdvance = table.advances[u' '];
    int64_t used = state.used;
    int64_t glyphs = state.wordGlyphs;
    // The line's word fields stay in registers until the loop leaves.
    int64_t glyphWidth = state.glyphWidth;
    int blanks = 0;
    const char16_t* at = units + i;
    const char16_t* const end = units + textLength;
    // Where the word in progress began (see RecordWord); past the last
    // blank. Never beyond `at`: lines open and blanks are recorded behind the
    // characters laid out.
    const char16_t* const firstWord = units + (state.lastBlank >= 0 ? state.lastBlank + 1 : state.start);
    const char16_t* word = firstWord;
    // The unit after the run (its terminator, unless the run was given a
    // shorter length) ends any word: the word loop then needs no test for
    // the end.
    const bool stops = !SStepTable::Holds(*end);
    while (table.packs) {
        const char16_t* const from = at;
        int64_t sum = 0;
        at = table.SumBlocks(at, end, PackedLimit(avail - used), sum);
        if (at == from) break;
        const SPackedSum steps = Unpack(sum);
        used += steps.advance;
        if (steps.blanks == 0) {
            glyphs += steps.pen;
        } else {
            // The blocks' last blank ended the last word they recorded.
            const char16_t* after = at;
            int64_t trailing = 0;
            while (after[-1] != u' ') trailing += table.pens[*--after];
            glyphWidth += glyphs + steps.pen - trailing;
            glyphs = trailing;
            blanks += int(steps.blanks);
            word = after;
        }
        if (at - from < kPackedUnits) break;
    }
    while (at != end) {
        // The table's characters of a word are summed first: most words fit
        // whole, and then no character needs its own width test.
        int64_t wordAdvance = 0;
        int64_t wordPen = 0;
        const char16_t* const wordEnd = stops ? table.SumWord<false>(at, end, wordAdvance, wordPen)
                                              : table.SumWord<true>(at, end, wordAdvance, wordPen);
        if (used + wordAdvance <= wholeAvail) {
            used += wordAdvance;
            glyphs += wordPen;
            at = wordEnd;
        } else {
            for (; at != wordEnd; ++at) {
                const int64_t next = used + table.advances[*at];
                if (next > avail) break;
                used = next;
                glyphs += table.pens[*at];
            }
            if (at != wordEnd) break;
        }
        if (at == end) break;
        const char16_t unit = *at;
        if (unit == u' ') {
            // A blank that fits ends its word (as RecordWord does).
            const int64_t next = used + blankAdvance;
            if (next > avail) break;
            used = next;
            glyphWidth += glyphs;
            glyphs = 0;
            ++blanks;
            word = ++at;
            continue;
        }
        if (richtext::IsWhitespace(unit)) break;
        // Control characters and codes beyond the table, one at a time.
        const SStep step = state.StepOf(unit);
        const int64_t next = used + step.advance;
        if (next > avail) break;
        used = next;
        glyphs += step.pen;
        ++at;
    }
    // The recorded words follow each other from the first.
    state.count += int(word - firstWord);
    state.glyphWidth = glyphWidth;
    state.used = used;
    state.wordGlyphs = glyphs;
    if (blanks > 0) {
        // Every recorded blank is a gap; a blank at either end of the run
        // counts once more, a run of one blank once in all.
        const bool first = i == 0 && units[0] == u' ';
        const bool last = word == end;
        state.gaps += blanks + (first && last && textLength == 1 ? 1 : int(first) + int(last));
        state.lastBlank = int(word - units) - 1;
    }
    return int(at - units);
}

[[gnu::always_inline]] inline void CRichTextRun::RecordWord(SLayoutState& state, int last, bool edge)
{
    const int from = state.lastBlank >= 0 ? state.lastBlank + 1 : state.start;
    state.glyphWidth += state.wordGlyphs;
    state.wordGlyphs = 0;
    state.count += std::max(last - from + 1, 0);
    state.gaps += edge ? 2 : 1;
}

[[gnu::always_inline]] inline void CRichTextRun::NextLineY(SLayoutState& state)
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

[[gnu::always_inline]] inline void CRichTextRun::OpenLine(SLayoutState& state, int start, bool byBreak)
{
    state.AddTo(lines);
    StartLine(state, start, byBreak);
}

[[gnu::always_inline]] inline void CRichTextRun::StartLine(SLayoutState& state, int start, bool byBreak)
{
    state.lineX = float(state.full - state.avail);
    state.lineY = float(state.y);
    state.start = start;
    state.count = 0;
    state.gaps = -1;
    state.lineWidth = state.avail;
    state.glyphWidth = 0;
    state.byBreak = byBreak;
    state.used = 0;
    state.lastBlank = -1;
    state.wordGlyphs = 0;
}

[[gnu::always_inline]] inline void CRichTextRun::FinishLayout(SLayoutState& state)
{
    const int count = textLength;
    const char16_t* units = text.GetText();
    const bool endsBlank = count > 0 && units[count - 1] == u' ';
    const bool startsBlank = count > 0 && units[0] == u' ';
    // The line in progress is the run's only one while none has joined yet.
    const bool single = lines.empty();
    RecordWord(state, count - 1, endsBlank || (startsBlank && single));
    const int lineHeight = state.lineHeight;
    height = ClampInt(state.y);
    const bool aligned = style.alignment == raCentre || style.alignment == raRight;
    SRichTextPoint end;
    if (!aligned || (inCell && single)) {
        end = {ClampInt(int64_t(state.lineX) + state.used), lineHeight};
        state.lineWidth = state.used;
    } else {
        height = ClampInt(int64_t(height) + lineHeight);
        end = {ClampInt(state.full), lineHeight};
        state.lineWidth = state.full;
    }
    // Whether the last line is an empty one opened by a line break.
    bool breakLast = state.count == 0 && state.byBreak;
    if (state.count == 0 && !state.byBreak) {
        if (!single && int64_t(height) >= int64_t(lineHeight) * int64_t(lines.size())) height -= lineHeight;
        breakLast = !single && lines.back().endedByBreak && lines.back().count == 0;
    } else {
        state.AddTo(lines);
    }
    // Only a run that ends with its line break leaves the next element at
    // the start of a new line; text after the break keeps its pen.
    if (breakLast && count > 1) end = {};
    StoreWhole(size, end);
}

// Runs of Latin-1 characters and blanks, the bulk of most texts, are laid
// out from the packed sums of their steps: whole blocks up to the unit that
// overflows a line, and the line then breaks at that unit when it is a blank,
// else after the last blank before it. The fields are those the word by word
// layout gives such runs.
struct CRichTextRun::SPackedLines {
    CRichTextRun& run;
    const SStepTable& steps;
    const int lineHeight;
    const int64_t full;
    // The run ends with a line break, which the packed sums leave out.
    const bool endsBreak;

    // Lays out the run, `total` the packed sum of all its units but a closing
    // line break, from the line in progress on, `avail` its room. False,
    // with lines perhaps added, for what is left to the word by word layout:
    // a line with no blank to break at, a break after the run's last unit,
    // or a closing line break that overflows its line.
    bool LayOut(int64_t total, bool continues, int64_t avail) const
    {
        const int64_t y = continues ? 0 : run.position.y;
        const float x = continues ? float(run.position.x) : float(full - avail);
        if (total < PackedLimit(avail)) return Finish(x, y, 0, total, avail);
        return Break(total, x, y, avail);
    }

    // The same for a run that overflows the line in progress.
    [[gnu::noinline]] bool Break(int64_t total, float x, int64_t y, int64_t avail) const
    {
        const char16_t* const units = run.text.GetText();
        const int count = run.textLength;
        const char16_t* const packedEnd = units + count - int(endsBreak);
        int start = 0;
        int64_t done = 0;  // the packed sum of the lines laid out
        for (int64_t limit = PackedLimit(avail); total - done >= limit; limit = PackedLimit(avail)) {
            const char16_t* const from = units + start;
            int64_t kept = 0;
            const char16_t* const over = FirstOver(from, packedEnd, limit, kept);
            // The line takes the blank that overflows it, or ends after
            // the last blank before the unit that does.
            const bool blankOver = *over == u' ';
            const char16_t* next = over;
            if (blankOver) {
                kept += steps.packed[u' '];
                ++next;
            } else {
                while (next != from && next[-1] != u' ') kept -= steps.packed[*--next];
                if (next == from) return false;
            }
            if (next == units + count) return false;
            const SPackedSum line = Unpack(kept);
            // Blanks recorded before the one that overflows, the first
            // once more when it starts the run; the one that overflows
            // twice at the run's start (never at its end, see above).
            const int recorded = int(line.blanks) - int(blankOver);
            const bool first = start == 0 && units[0] == u' ';
            const int overGaps = blankOver ? (over == units ? 2 : 1) : 0;
            AddLine(x, y, start, int(next - from), (recorded > 0 ? recorded + int(first) : 0) - 1 + overGaps, avail,
                    line.pen);
            NextLine(x, y, avail);
            start = int(next - units);
            done += kept;
        }
        return Finish(x, y, start, total - done, avail);
    }

    // The first unit from `from` whose step takes the packed sum to `limit`
    // (the units up to `end` do); `sum` the packed steps before it.
    const char16_t* FirstOver(const char16_t* from, const char16_t* end, int64_t limit, int64_t& sum) const
    {
        const char16_t* at = from;
        for (; end - at >= kPackedBlock; at += kPackedBlock) {
            const int64_t block = steps.SumBlock(at);
            if (sum + block >= limit) break;
            sum += block;
        }
        while (sum + steps.packed[*at] < limit) sum += steps.packed[*at++];
        return at;
    }

    // The line after a full one: below the line the run continued, or the
    // run's own last one.
    void NextLine(float& x, int64_t& y, int64_t& avail) const
    {
        if (avail < full) {
            y = run.position.y;
            avail = full;
        } else {
            y += lineHeight;
        }
        x = float(full - avail);
    }

    SLine& AddLine(float x, int64_t y, int start, int count, int gaps, int64_t lineWidth, int64_t glyphWidth) const
    {
        SLine& line = run.lines.Append();
        line.x = x;
        line.y = float(y);
        line.start = start;
        line.count = count;
        line.gaps = gaps;
        line.lineWidth = lineWidth;
        line.glyphWidth = glyphWidth;
        line.endedByBreak = 0;
        return line;
    }

    // The last line, from `start` to the run's end (`rest` the packed sum of
    // its units), as FinishLayout ends it.
    bool Finish(float x, int64_t y, int start, int64_t rest, int64_t avail) const
    {
        const SPackedSum last = Unpack(rest);
        if (endsBreak) return FinishBreak(x, y, start, last, avail);
        const char16_t* const units = run.text.GetText();
        const int count = run.textLength;
        const bool single = start == 0;
        const bool startsBlank = units[0] == u' ';
        const bool endsBlank = units[count - 1] == u' ';
        // A blank at either end of the run counts once more, a run of one
        // blank once in all; the run's end once more again when a blank.
        const bool first = single && startsBlank;
        const int edges = first && endsBlank && count == 1 ? 1 : int(first) + int(endsBlank);
        const int gaps = (last.blanks > 0 ? int(last.blanks) + edges : 0) - 1 + (endsBlank || first ? 2 : 1);
        SLine& line = AddLine(x, y, start, count - start, gaps, last.advance, last.pen);
        run.height = ClampInt(y);
        const bool aligned = run.style.alignment == raCentre || run.style.alignment == raRight;
        if (!aligned || (run.inCell && single)) {
            StoreWhole(run.size, {ClampInt(int64_t(x) + last.advance), lineHeight});
        } else {
            run.height = ClampInt(int64_t(run.height) + lineHeight);
            line.lineWidth = full;
            StoreWhole(run.size, {ClampInt(full), lineHeight});
        }
        return true;
    }

    // The same when the run ends with its line break: that line, then the
    // empty one the break opens.
    [[gnu::noinline]] bool FinishBreak(float x, int64_t y, int start, const SPackedSum& last, int64_t avail) const
    {
        const int64_t used = last.advance + steps.advances[u'\n'];
        if (used > avail) return false;
        const char16_t* const units = run.text.GetText();
        const int count = run.textLength;
        const bool first = start == 0 && units[0] == u' ';
        // The break counts as the run's end.
        const int gaps = (last.blanks > 0 ? int(last.blanks) + int(first) : 0) + 1;
        AddLine(x, y, start, count - start, gaps, used, last.pen + steps.pens[u'\n']);
        NextLine(x, y, avail);
        SLine& line = AddLine(x, y, count, 0, 0, 0, 0);
        line.endedByBreak = 1;
        run.height = ClampInt(y);
        SRichTextPoint end = {ClampInt(int64_t(x)), lineHeight};
        if (run.style.alignment == raCentre || run.style.alignment == raRight) {
            run.height = ClampInt(int64_t(run.height) + lineHeight);
            line.lineWidth = full;
            end = {ClampInt(full), lineHeight};
        }
        // The next element starts a new line, unless the break is all the
        // run holds.
        if (count > 1) end = {};
        StoreWhole(run.size, end);
        return true;
    }
};

bool CRichTextRun::Layout(bool noWrap)
{
    const int count = textLength;
    if (noWrap) {
        lines.clear();
        SLine line;
        line.count = count;
        lines.push_back(line);
        return true;
    }
    const Font* const font = RunFont();
    // A known font answers for the renderer without the lookup again.
    const int lineHeight = font ? font->GetLineHeight() : LineHeight();
    height = 0;
    // Most runs are Latin-1 words and blanks: their lines follow from the
    // packed sums of their steps (see SPackedLines), with no word looked at.
    const SStepTable& steps = StepTableOf(font);
    // Emptied after the lookups: they store pointers the compiler cannot
    // tell apart from the list's, and the first line then goes straight to
    // the list's own room.
    lines.clear();
    const bool continues = position.y >= lineHeight;
    const int64_t full = width;
    const int64_t avail = continues ? std::max<int64_t>(full - position.x, 0) : full;
    const bool endsBreak = count > 0 && text.GetText()[count - 1] == u'\n';
    int64_t sum = 0;
    if (count == 0 || count > kPackedUnits || !steps.packs ||
        !SumPackedRun(steps, text.GetText(), count - int(endsBreak), sum) ||
        !SPackedLines{*this, steps, lineHeight, full, endsBreak}.LayOut(sum, continues, avail)) {
        lines.clear();
        SLayoutState state(font, steps, lineHeight, full);
        LayoutLines(state);
    }
    return true;
}

void CRichTextRun::LayoutLines(const SLayoutState& setup)
{
    // A copy of its own the compiler may keep in registers.
    SLayoutState state = setup;
    const int count = textLength;
    if (position.y >= state.lineHeight) {
        state.avail = std::max<int64_t>(state.full - position.x, 0);
        StartLine(state, 0, false);
        state.lineX = float(position.x);
    } else {
        state.avail = state.full;
        state.y = position.y;
        StartLine(state, 0, false);
    }
    const char16_t* units = text.GetText();
    for (int i = 0; i < count;) {
        i = AddFittingChars(state, i);
        if (i >= count) break;
        const char16_t unit = units[i];
        const SStep step = state.StepOf(unit);
        state.used += step.advance;
        const bool edge = i == 0 || i == count - 1;
        const bool space = richtext::IsWhitespace(unit);
        // The whitespace ends the word it is recorded with; a blank has no
        // glyph width.
        if (space && unit != u' ') state.wordGlyphs += step.pen;
        if (state.used <= state.avail) {
            if (space) {
                RecordWord(state, i, edge);
                if (unit == u'\n') {
                    state.lineWidth = state.used;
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
            state.wordGlyphs += step.pen;
            ++i;
        } else if (state.lastBlank < 0) {
            // The word does not fit after the element before: it starts a
            // full line of its own.
            const int start = state.start;
            state.avail = state.full;
            state.y = position.y;
            StartLine(state, start, false);
            i = start;
        } else {
            i = state.lastBlank + 1;
            NextLineY(state);
            OpenLine(state, i, false);
        }
    }
    FinishLayout(state);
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
