#pragma once
// Scanning helpers of the rich-text parser, private to jrxkit/gui/richtext/.
// Every helper takes the whole source text and a position, reads nothing
// outside the text and answers positions not beyond its end.
#include <cstddef>
#include <string>
#include <string_view>

namespace richtext {

using Source = std::u16string_view;

// Tags nested deeper than this fail the parse: texts come from archives and
// from the network, and the parser recurses per tag.
constexpr int kMaxDepth = 64;

struct STag {
    const char* name;
    int kind;         // ERichTextKind
    int styleBit;     // 2, 4, 8 for B, I, U, else 0
    int fixedLength;  // content starts this far after "<"; 0: after the attribute part's ">"
    int nameLength;
};

// The known tag whose name starts the text after the "<" at `pos` (by
// prefix, without regard to case, on each unit's low byte, first match in
// the language's order); null for an unknown name.
const STag* MatchTag(Source src, size_t pos);
// ASCII only, as the names are: no call into the C locale per unit.
inline char UpperLowByte(char16_t unit)
{
    const char low = char(unit & 0xFF);
    return low >= 'a' && low <= 'z' ? char(low - ('a' - 'A')) : low;
}
// Whether `word` (upper-case ASCII) follows at `pos`, compared as MatchTag does.
inline bool MatchesNoCase(Source src, size_t pos, const char* word)
{
    for (; *word; ++word, ++pos)
        if (pos >= src.size() || UpperLowByte(src[pos]) != *word) return false;
    return true;
}
// "<BR>" in any case.
inline bool IsBreak(Source src, size_t pos)
{
    return pos + 3 < src.size() && src[pos] == u'<' && MatchesNoCase(src, pos + 1, "BR>");
}
// "<" followed by "/".
inline bool IsClosingTag(Source src, size_t pos)
{
    return pos + 1 < src.size() && src[pos] == u'<' && src[pos + 1] == u'/';
}
// The position of the first ">" from `pos` on; npos when none.
inline size_t FindClose(Source src, size_t pos)
{
    for (; pos < src.size(); ++pos)
        if (src[pos] == u'>') return pos;
    return Source::npos;
}
// The position after the ">" that ends the tag at `pos`, or the text's end.
inline size_t EndOfTag(Source src, size_t pos)
{
    const size_t close = FindClose(src, pos);
    return close == Source::npos ? src.size() : close + 1;
}

// Blank, tab, carriage return, line feed; inline: asked for every character.
inline bool IsWhitespace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }
inline size_t SkipWhitespace(Source src, size_t pos)
{
    while (pos < src.size() && IsWhitespace(src[pos])) ++pos;
    return pos;
}
inline size_t SkipLineEnds(Source src, size_t pos)
{
    while (pos < src.size() && (src[pos] == u'\r' || src[pos] == u'\n')) ++pos;
    return pos;
}
inline size_t SkipBlanks(Source src, size_t pos)
{
    while (pos < src.size() && src[pos] == u' ') ++pos;
    return pos;
}

// The low bytes of src[from..to).
std::string Narrow(Source src, size_t from, size_t to);
// src[from..to) read as the C conversion "%i" (0x hexadecimal, leading 0
// octal, leading blanks and a sign allowed), clamped to the int range; false
// when no number starts there.
bool ReadInteger(Source src, size_t from, size_t to, int& value);

}  // namespace richtext
