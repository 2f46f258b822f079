#pragma once
// Rich text: GUI texts flagged as hypertext carry a small mark-up language,
// parsed into a tree of elements, laid out for a width and turned into one
// text mesh per run. This header holds what every element shares: the kinds,
// the style block, the layout fields and the operations the tree is driven
// by. The language itself is described in RichTextBlock.h, layout in
// RichTextRun.h.
//
// Units: pixels, x to the right and y downwards, relative to the owner's
// text origin. Positions and sizes are whole pixels, child offsets floats.
// An element owns its characters and its children (a run its lines); its
// parent and renderer are borrowed. A tree is built, laid out, drawn into a
// model and deleted in one go by its owner.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "tvk/strings/WString.h"

class TextRenderer;

namespace jrx {
class DummyModel;
}  // namespace jrx

enum ERichTextKind {
    rkPlain = 0,  // a tag of no known name: a plain container
    rkRoot = 1,
    rkBlock = 2,  // the top-level block and cell contents
    rkRun = 3,
    rkFont = 4,
    rkColor = 5,
    rkStyle = 6,  // B, I and U
    rkTable = 7,
    rkRow = 8,
    rkCell = 9,
    rkCentre = 10,
    rkLeft = 11,
    rkRight = 12,
    rkProperties = 13,
    rkLoc = 14,
};

enum ERichTextAlignment { raLeft = 0, raCentre = 1, raRight = 2, raJustified = 3 };

// Style bits: 1 plain (every root), 2 bold, 4 italic, 8 marked (red).
enum ERichTextStyleBit { rsPlain = 1, rsBold = 2, rsItalic = 4, rsMarked = 8 };

struct SRichTextStyle {
    int font = 0;  // index of the renderer's font manager
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    int alignment = raLeft;
    int styleBits = rsPlain;
    tvk::CWString properties;  // the text of a PROPERTIES block
};

struct SRichTextPoint {
    int x = 0, y = 0;
};

class CRichTextElement {
public:
    explicit CRichTextElement(int kind) : kind(kind) {}
    // A new element without children that takes renderer, style, width,
    // text length and in-cell flag from `from`, its parent to be.
    CRichTextElement(int kind, const CRichTextElement& from)
        : width(from.width),
          textLength(from.textLength),
          renderer(from.renderer),
          inCell(from.inCell),
          kind(kind),
          style(from.style)
    {}
    virtual ~CRichTextElement() = default;
    CRichTextElement(const CRichTextElement&) = delete;
    CRichTextElement& operator=(const CRichTextElement&) = delete;

    // A copy of the element's own text, its first `GetTextLength()` units
    // (embedded zeros kept).
    tvk::CWString GetText() const;
    // Copies `count` units at `units` as the element's text and its text
    // length; no text and length 0 when `units` is null or `count` not
    // positive.
    void SetUnits(const char16_t* units, int count);
    // Makes `units` the element's text and sets the text length to its size.
    void SetUnits(std::u16string units);
    // The width available to the element (see the classes for what they
    // pass on to their children).
    virtual void SetWidth(unsigned value) { width = value; }
    unsigned GetWidth() const { return width; }
    // The vertical offset of the element's last line from its top, after
    // layout.
    int GetHeight() const { return height; }
    // The pen where the element begins: y at least the line height of the
    // element's font continues the line in progress at x, y below it starts
    // a new line at vertical offset y.
    void SetPosition(int x, int y) { position = {x, y}; }
    SRichTextPoint GetPosition() const { return position; }
    // The pen offset where the element ends: (0, 0) after a line break.
    SRichTextPoint GetSize() const { return size; }
    void SetRestart(bool on) { restart = on ? 1 : 0; }
    bool GetRestart() const { return restart != 0; }
    void SetRenderer(TextRenderer* value) { renderer = value; }
    TextRenderer* GetRenderer() const { return renderer; }
    virtual void SetStyle(const SRichTextStyle& value) { style = value; }
    const SRichTextStyle& GetStyle() const { return style; }
    void SetParent(CRichTextElement* value) { parent = value; }
    CRichTextElement* GetParent() const { return parent; }
    void SetAlignment(int value) { style.alignment = value; }
    int GetKind() const { return kind; }
    void SetTextLength(int value) { textLength = value; }
    int GetTextLength() const { return textLength; }
    void SetFixedWidth(bool on) { fixedWidth = on ? 1 : 0; }
    bool HasFixedWidth() const { return fixedWidth != 0; }
    void SetInCell(bool on) { inCell = on ? 1 : 0; }
    bool IsInCell() const { return inCell != 0; }
    // Blocks store and apply the bits (bold and italic variants of the
    // font, red for bit 8); runs ignore them.
    virtual void SetStyleBits(int bits) { (void)bits; }

    // For index > 0 the child before it, for 0 the last child; without
    // children the parent's answer for 0. Runs answer null.
    virtual const CRichTextElement* GetPreviousElement(int index) const;
    // Lays the element out for its width; `noWrap` keeps every run on one
    // line. False when a child fails.
    virtual bool Layout(bool noWrap) = 0;
    // The pass after parsing: rows compute their columns.
    virtual void Finish() {}
    // Adds the element's meshes at offset (x, y) to `model`; false when a
    // child fails.
    virtual bool Draw(jrx::DummyModel& model, float x, float y) = 0;
    // The first PROPERTIES block (in tree order) whose non-empty property
    // text equals `properties`; null when none.
    virtual const CRichTextElement* FindProperties(const tvk::CWString& properties) const;
    // Appends the element's mark-up, its subtree's and its closing text to
    // `out`; false as soon as a child fails.
    virtual bool Write(std::u16string& out) const = 0;

protected:
    // Font queries of the renderer: 0 without one.
    int LineHeight() const;

    // The units of the text that the text length covers.
    std::u16string_view Units() const { return std::u16string_view(text).substr(0, size_t(std::max(textLength, 0))); }

    std::u16string text;  // the root's source text or a run's characters
    unsigned width = 0;
    int textLength = 0;
    TextRenderer* renderer = nullptr;
    int height = 0;
    SRichTextPoint position;
    SRichTextPoint size;
    uint8_t restart = 0;
    uint8_t fixedWidth = 0;
    uint8_t inCell = 0;
    int kind;
    SRichTextStyle style;
    CRichTextElement* parent = nullptr;
};

// Appends 8-bit text to a UTF-16 string, each byte one unit.
void AppendWidened(std::u16string& out, const std::string& narrow);
