#pragma once
// CRichTextRun: one run of characters in one style. Layout breaks it into
// lines for its width (after the element before it, see Layout); drawing
// turns every line's characters into quads of one textured mesh in the
// run's font and colour, added to the owner's model.
#include <cstdint>
#include <vector>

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
    // A run parsed into a tree, inheriting from `from` (its parent to be).
    explicit CRichTextRun(const CRichTextElement& from) : CRichTextElement(rkRun, from) {}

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

    using LineList = std::vector<SLine>;
    const LineList& GetLines() const { return lines; }

private:
    struct SLayoutState;

    FontManager* Fonts() const;
    // The run's font; null without a renderer or for an unknown font.
    const Font* RunFont() const;
    // Lays out character `i` of the `count` the run has: answers the
    // character to lay out next (an earlier one when a line breaks before
    // the word in progress).
    int TakeChar(SLayoutState& state, int i, int count);
    // Adds the word from the last blank (or the line's start) up to
    // character `last` to the line in progress; `edge` counts its gap twice.
    static void RecordWord(SLayoutState& state, int last, bool edge);
    void NextLineY(SLayoutState& state) const;
    // Adds the line in progress to the lines and starts the next.
    void OpenLine(SLayoutState& state, int start, bool byBreak);
    // Starts the line in progress afresh.
    static void StartLine(SLayoutState& state, int start, bool byBreak);
    void FinishLayout(SLayoutState& state);
    // The pen offset of line `line` (centring or right alignment), where a
    // blank steps the pen by `blankStep`.
    float LineOffset(const SLine& line, int blankStep) const;

    LineList lines;
};
