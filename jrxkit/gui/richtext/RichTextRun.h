#pragma once
// CRichTextRun: one run of characters in one style. Layout breaks it into
// lines for its width (after the element before it, see Layout); drawing
// turns every line's characters into quads of one textured mesh in the
// run's font and colour, added to the owner's model.
#include <cstdint>

#include "jrxkit/gui/richtext/InlineList.h"
#include "jrxkit/gui/richtext/RichTextArena.h"
#include "jrxkit/gui/richtext/RichTextElement.h"

class CRichTextDrawing;
class Font;
class FontManager;

class CRichTextRun : public CRichTextElement {
public:
    // The characters of one mesh: 16-bit indices address 65,536 vertices.
    static constexpr int kMaxMeshChars = 16384;

    // One laid-out line.
    struct SLine {
        float x = 0, y = 0;        // origin relative to the run
        int start = 0;             // first character
        int count = 0;             // characters, the blanks and line break included
        int gaps = -1;             // blanks between words
        uint8_t endedByBreak = 0;  // opened by a line break character
        int64_t lineWidth = 0;     // the width the line may fill, or uses (see Layout)
        int64_t glyphWidth = 0;    // pen steps of the line's non-blank characters
    };

    CRichTextRun() : CRichTextElement(rkRun) {}
    // A run parsed into a tree in `arena`, inheriting from `from` (its
    // parent to be): lines past the inline room go to the arena too, so
    // that the run holds nothing the arena does not free.
    CRichTextRun(const CRichTextElement& from, CRichTextArena* arena)
        : CRichTextElement(rkRun, from), lines(SRichTextAllocator<SLine>(arena))
    {}

    // Breaks the characters into lines. With `noWrap` one line of them all
    // (size and height stay 0). Otherwise, with L the font's line height:
    // a position y of at least L continues the line in progress at the
    // position's x, and the next line goes at the position's y; below L the
    // run starts a new line at that y. Lines break at the last blank before
    // the width is exceeded and at every line break; a word wider than the
    // whole width stays alone on its line. The size becomes where the last
    // line ends, (0, 0) after a closing line break; the height the last
    // line's y. Centred and right-aligned runs fill the width with their
    // last line and count it in the height.
    bool Layout(bool noWrap) override;
    // One mesh (positions x, y, z and texture coordinates u, v; four
    // vertices and six 16-bit indices a character) per 16,384 characters,
    // added to `model` with the material of the run's font in its colour.
    // Nothing for a run without characters; false when the model has no
    // mesh manager.
    bool Draw(jrx::DummyModel& model, float x, float y) override;
    // The same, with what the tree's other runs share (see CRichTextDrawing).
    bool Draw(CRichTextDrawing& drawing, float x, float y);
    // The characters, each line break as "<BR>"; nothing escaped.
    bool Write(std::u16string& out) const override;

    // Room for three lines inline: most runs take one or two, a run ended by
    // a line break one more. More go to the tree's arena.
    using LineList = CInlineList<SLine, 3, SRichTextAllocator<SLine>>;
    const LineList& GetLines() const { return lines; }

    // The pen step (bitmap left bearing plus advance) of a character of
    // `font` (0 when null).
    static int PenStep(const Font* font, char16_t unit);

private:
    struct SLayoutState;
    struct SPackedLines;

    FontManager* Fonts() const;
    // The run's font; null without a renderer or for an unknown font.
    const Font* RunFont() const;
    // Adds the advances of the characters from `i` on that do not overflow
    // the line, and records the words their blanks end, the bulk of every
    // run, in a tight loop; answers the first character left for the full
    // rules (other whitespace, a character that overflows).
    int AddFittingChars(SLayoutState& state, int i);
    void RecordWord(SLayoutState& state, int last, bool edge);
    void NextLineY(SLayoutState& state);
    // Adds the line in progress to the lines and starts the next.
    void OpenLine(SLayoutState& state, int start, bool byBreak);
    // Starts the line in progress afresh.
    void StartLine(SLayoutState& state, int start, bool byBreak);
    void FinishLayout(SLayoutState& state);
    // Lays out, line by line and word by word, the runs the packed sums do
    // not serve: long ones, ones with characters beyond Latin-1, control
    // codes or whitespace other than blanks and a closing line break, and
    // ones with a line that has no blank to break at.
    [[gnu::noinline]] void LayoutLines(const SLayoutState& setup);
    // The pen offset of line `line` (centring or right alignment), where a
    // blank steps the pen by `blankStep`.
    float LineOffset(const SLine& line, int blankStep) const;

    LineList lines;
};
