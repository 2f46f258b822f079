#pragma once
// CRichTextBlock: the container of a tag, and the base of the root, tables,
// rows and cells. It parses the mark-up of its content into child elements,
// stacks them in layout, draws them and writes them back.
//
// The language: text runs and tags in "<" ">". Tag names match without regard
// to case, by prefix, on the low byte of each unit, in this order: FONT name
// (the font of that name, 0 when none), COLOR RRGGBB (six alphanumerics,
// other characters skipped, e.g. "#FF8000"), B, I, U (style bits 2, 4, 8:
// bold and italic variants of the font, red), TABLE [WIDTH=n], CENTRE, LEFT,
// RIGHT (alignment centre, unchanged, right), PROPERTIES text, LOC anything.
// B, I, U, CENTRE, LEFT and RIGHT have fixed lengths: their content starts
// 3, 3, 3, 8, 6 and 7 units after the "<", whatever follows the name. A
// tag of no known name is a plain container whose content starts right
// after the "<" (its name shows as text). "<" followed by "/" closes the
// element being parsed, whatever the name; at the top level it ends the
// parse. "<BR>" is a line break inside a run. In a run a backslash makes the
// next character literal, and every run of blanks, tabs and line ends
// becomes one blank; carriage returns and line feeds before each run or tag
// are skipped. Tables: TABLE, then rows "<TR>", each holding cells "<TD>" or
// "<TD WIDTH=n>" with ordinary mark-up, each closed by a closing tag.
//
// Failures (the whole parse fails): a FONT, COLOR, PROPERTIES, LOC or TABLE
// WIDTH tag without ">", a COLOR value of other than six alphanumerics, a
// table without "<" after its tag, a row token other than "<TR>", a cell
// token other than a TD tag, tags nested deeper than 64.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jrxkit/gui/richtext/RichTextElement.h"

class CRichTextDrawing;

class CRichTextBlock : public CRichTextElement {
public:
    struct SChild {
        float x = 0, y = 0;  // offset from the parent
        std::unique_ptr<CRichTextElement> element;
    };

    explicit CRichTextBlock(int kind = rkBlock) : CRichTextElement(kind) {}
    // A block parsed into a tree: inherits from `from`, its parent to be.
    CRichTextBlock(int kind, const CRichTextElement& from) : CRichTextElement(kind, from) {}

    // Stores the width unless the block has a fixed width, then passes its
    // own width to every child.
    void SetWidth(unsigned value) override;
    void SetStyleBits(int bits) override;
    const CRichTextElement* GetPreviousElement(int index) const override;
    bool Layout(bool noWrap) override;
    void Finish() override;
    bool Draw(jrx::DummyModel& model, float x, float y) override;
    // The same, with what the tree's runs share (see CRichTextDrawing).
    bool Draw(CRichTextDrawing& drawing, float x, float y);
    const CRichTextElement* FindProperties(const tvk::CWString& properties) const override;
    bool Write(std::u16string& out) const override;

    // Parses the content of the block from `start` of `src` (the root's
    // text) up to and including its closing tag or the end of the text,
    // replacing the children. With `plain` every unit but carriage returns
    // and line feeds becomes one run. The units consumed, or -1 on failure.
    // `depth` counts the tags around the block. Line ends before each run
    // or tag are skipped (all whitespace in tables and rows).
    virtual int ParseContent(std::u16string_view src, size_t start, bool plain, int depth);

    size_t GetChildCount() const { return children.size(); }
    const SChild& GetChild(size_t index) const { return children[index]; }
    // Appends `element`, made this block's child, at offset (x, y).
    CRichTextElement* AddChild(std::unique_ptr<CRichTextElement> element, float x = 0, float y = 0);

protected:
    // A new element for the tree with the renderer, style, width, text
    // length and in-cell flag of this block; `args` come before the parent
    // in T's constructor.
    template <typename T, typename... Args>
    std::unique_ptr<T> MakeChild(Args&&... args) const
    {
        return std::make_unique<T>(std::forward<Args>(args)..., *this);
    }
    // The units consumed by the tag at `pos`, or -1.
    int ParseTag(std::u16string_view src, size_t pos, int depth);
    // The end of the run at `pos`; its characters go into a new child run.
    size_t ParseRun(std::u16string_view src, size_t pos);
    // All units from `start` on but carriage returns and line feeds as one run.
    void ParsePlain(std::u16string_view src, size_t start);
    // Reads the attribute part of a tag of `kind` whose name ends at `pos`
    // into `child`: the position where its content starts, or npos.
    size_t ReadAttributes(std::u16string_view src, size_t pos, CRichTextBlock& child) const;
    // The opening and closing mark-up of the block itself.
    virtual void WriteOpening(std::u16string& out) const;
    virtual void WriteClosing(std::u16string& out) const;

    std::vector<SChild> children;
};
