#pragma once
// Scanning helpers of the rich-text parser, private to jrxkit/gui/richtext/.
// Every helper takes the whole source text and a position, reads nothing
// outside the text and answers positions not beyond its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// Up to four units compared at once, as MatchesNoCase compares them: the
// units at a position read as one 64-bit word (unit i in bits 16i to 16i+15),
// masked and compared with the word's bits. A letter of the word matches a
// unit whose low byte is that letter in either case, any other character a
// unit whose low byte is that character.
struct SFourUnits {
    uint64_t mask = 0, bits = 0;
};
constexpr SFourUnits FourUnitsNoCase(const char* word)
{
    SFourUnits four;
    for (int i = 0; i < 4 && word[i]; ++i) {
        const bool letter = word[i] >= 'A' && word[i] <= 'Z';
        four.mask |= uint64_t(letter ? 0xDF : 0xFF) << (16 * i);
        four.bits |= uint64_t(uint8_t(word[i])) << (16 * i);
    }
    return four;
}
// The four units at `at`; the caller knows they are in the text.
inline uint64_t FourUnitsAt(const char16_t* at)
{
    uint64_t units;
    std::memcpy(&units, at, sizeof(units));
    return units;
}
inline bool Matches(uint64_t units, SFourUnits four) { return (units & four.mask) == four.bits; }

// A word of up to twelve characters (upper-case ASCII) compared as
// MatchesNoCase compares it, four units at a time where the text has room.
struct SWordNoCase {
    const char* text;
    size_t length = 0;
    SFourUnits fours[3];
};
constexpr SWordNoCase WordNoCase(const char* text)
{
    SWordNoCase word{text, 0, {}};
    while (text[word.length]) ++word.length;
    for (size_t i = 0; i < word.length; i += 4) word.fours[i / 4] = FourUnitsNoCase(text + i);
    return word;
}
inline bool MatchesNoCase(Source src, size_t pos, const SWordNoCase& word)
{
    const size_t fours = (word.length + 3) / 4;
    // Near the text's end the units are compared one by one.
    if (pos > src.size() || src.size() - pos < 4 * fours) return MatchesNoCase(src, pos, word.text);
    for (size_t i = 0; i < fours; ++i)
        if (!Matches(FourUnitsAt(src.data() + pos + 4 * i), word.fours[i])) return false;
    return true;
}

// "<BR>" in any case: asked at the end of every run and before every tag.
inline bool IsBreak(Source src, size_t pos)
{
    // The "<" as a whole unit, the rest by their low bytes.
    constexpr SFourUnits kBreak = [] {
        SFourUnits four = FourUnitsNoCase("<BR>");
        four.mask |= 0xFF00;
        return four;
    }();
    return pos + 3 < src.size() && Matches(FourUnitsAt(src.data() + pos), kBreak);
}
// "<" followed by "/".
inline bool IsClosingTag(Source src, size_t pos)
{
    return pos + 1 < src.size() && src[pos] == u'<' && src[pos + 1] == u'/';
}
// The position of the first ">" from `pos` on; npos when none.
inline size_t FindClose(Source src, size_t pos) { return src.find(u'>', pos); }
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
