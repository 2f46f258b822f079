#pragma once
// CRichTextRoot: the document of a rich text, owned by the GUI text. It holds
// the whole source text and one top-level block.
//
// Use: create; SetWidth; SetRenderer; SetText(the mark-up); SetStyle(font,
// colour, alignment, empty properties, style bits 1); SetAlignment(3) for
// justified text; Parse; Layout(noWrap); Draw(model, 0, 0); delete.
#include "jrxkit/gui/richtext/RichTextBlock.h"

class CRichTextRoot : public CRichTextBlock {
public:
    CRichTextRoot() : CRichTextBlock(rkRoot) {}

    // The mark-up to parse: `count` units of `units` are copied (embedded
    // zeros kept); none when `units` is null or `count` not positive. The
    // tree parsed before stays as it is.
    void SetText(const char16_t* units, int count);
    // Parses the root's text into one top-level block (with `plain`, the
    // whole text as one run without its line ends) and computes the
    // columns of every table row. The units consumed, or a negative number
    // when the root has no text or the mark-up is malformed (the root then
    // has no children).
    int Parse(bool plain);
    // Lays out each child in turn; the height is the sum of theirs.
    bool Layout(bool noWrap) override;
    // Clears `out`, then appends the mark-up of the whole tree.
    bool Write(std::u16string& out) const override;
};
