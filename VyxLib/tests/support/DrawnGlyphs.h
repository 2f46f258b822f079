#pragma once
// The glyphs of a drawable's plain caption where the GUI lays them out:
// each character's ink box (its bitmap at the pen the text's measure
// gives), in absolute GUI units. The pen runs as the text is measured
// (advances and the font's kerning), so a glyph the renderer leaves out or
// draws elsewhere still has the box the text was laid out for. Lines break
// at "\n"; a scrollable text lays out the part it shows. Hypertext and a
// text without a font give no glyphs. Main thread.
#include <string>
#include <vector>

class CGUIDrawable;

namespace wndtest {

struct SGlyphBox {
    // The character's index in the drawn text and its code unit.
    int index = 0;
    char16_t code = 0;
    // Ink box: [left, right) x [top, bottom), GUI units.
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The boxes of the characters that put ink down (blanks and empty glyphs
// have none).
std::vector<SGlyphBox> DrawnGlyphs(const CGUIDrawable& d);

// `text` as 8-bit text (other characters as "?") with the characters of
// `marked` shown as "_": "N__ ____" for a caption of which only the first
// letter is drawn.
std::string MarkGlyphs(const std::u16string& text, const std::vector<SGlyphBox>& marked);

}  // namespace wndtest
