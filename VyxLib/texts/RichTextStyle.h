#pragma once
// CRichTextStyle: the mark-up pieces every writer of run-time information
// texts (the strategic windows' texts) puts around what it emphasises, so
// that names, values and notes look the same wherever they are written. The
// texts are the engine's rich-text mark-up; the writers decide what each
// pair marks. The four numbers travel with the style to the writers that
// read them.
#include <cstdint>
#include <string>

#include "tvk/happystring.h"
#include "tvk/strings/WString.h"

class CRichTextStyle {
public:
    int32_t values[4] = {0, 120, 30, 60};
    tvk::CHappyString orangeBoldOpen = "<COLOR #FF9933><B>";
    tvk::CHappyString orangeBoldClose = "</B></COLOR>";
    tvk::CHappyString greenOpen = "<COLOR #00FF33>";
    tvk::CHappyString greenClose = "</COLOR>";
    tvk::CHappyString lightBlueItalicOpen = "<COLOR #66CCFF><I>";
    tvk::CHappyString lightBlueItalicClose = "</I></COLOR>";
    tvk::CHappyString yellowOpen = "<COLOR #FFFF00>";
    tvk::CHappyString yellowClose = "</COLOR>";
    tvk::CHappyString listSeparator = ", ";
    tvk::CHappyString mintOpen = "<COLOR #66FFBA>";
    tvk::CHappyString mintClose = "</COLOR>";
    // The angle brackets escaped, for a literal "<" or ">" in the text.
    tvk::CHappyString lessThan = "\\<";
    tvk::CHappyString greaterThan = "\\>";
};

// The line break of the rich-text mark-up, which ends every line of a
// composed text; lists held in one localised text are split at it.
inline constexpr char kRichTextLineBreak[] = "<BR>";
inline constexpr char16_t kRichTextLineBreakWide[] = u"<BR>";

// Appends a piece of the style (ASCII mark-up) to a composed wide text.
void AppendRichTextPiece(std::u16string& text, const tvk::CHappyString& piece);
void AppendRichTextPiece(tvk::CWString& text, const tvk::CHappyString& piece);

// The text being written with its style. The writers append to `text`; the
// caller widens the finished text and puts it on a control unlocalised.
class CRichTextBuilder {
public:
    CRichTextBuilder() = default;
    // Null: the default style.
    explicit CRichTextBuilder(const CRichTextStyle* givenStyle)
    {
        if (givenStyle) style = *givenStyle;
    }

    tvk::CHappyString text;
    int32_t counters[2] = {0, 0};
    CRichTextStyle style;
    int32_t extra[2] = {0, 0};
};

// The bit of a map cell's ground material (low 15 bits of its 16-bit code)
// handed with the attack of a device going off: 1 << (code + 4) for codes 1
// to 12 (32 up to 65536), 0 for any other code.
int32_t GroundMaterialBit(uint16_t materialCode);
