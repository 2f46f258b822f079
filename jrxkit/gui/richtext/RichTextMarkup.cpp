#include "jrxkit/gui/richtext/RichTextMarkup.h"

#include <climits>
#include <cstdlib>

#include "jrxkit/gui/richtext/RichTextElement.h"

namespace richtext {

namespace {

// The language's tags in matching order: "B" before "BR"-like names is
// harmless because "<BR>" never reaches tag matching.
const STag kTags[] = {
    {"FONT", rkFont, 0, 0},      {"COLOR", rkColor, 0, 0},
    {"B", rkStyle, rsBold, 3},   {"I", rkStyle, rsItalic, 3},
    {"U", rkStyle, rsMarked, 3}, {"TABLE", rkTable, 0, 0},
    {"CENTRE", rkCentre, 0, 8},  {"LEFT", rkLeft, 0, 6},
    {"RIGHT", rkRight, 0, 7},    {"PROPERTIES", rkProperties, 0, 0},
    {"LOC", rkLoc, 0, 0},
};

// ASCII only, as the names are: no call into the C locale per unit.
char UpperLowByte(char16_t unit)
{
    const char low = char(unit & 0xFF);
    return low >= 'a' && low <= 'z' ? char(low - ('a' - 'A')) : low;
}

}  // namespace

bool MatchesNoCase(Source src, size_t pos, const char* word)
{
    for (; *word; ++word, ++pos)
        if (pos >= src.size() || UpperLowByte(src[pos]) != *word) return false;
    return true;
}

const STag* MatchTag(Source src, size_t pos)
{
    for (const STag& tag : kTags)
        if (MatchesNoCase(src, pos + 1, tag.name)) return &tag;
    return nullptr;
}

bool IsBreak(Source src, size_t pos)
{
    return pos < src.size() && src[pos] == u'<' && MatchesNoCase(src, pos + 1, "BR>");
}

bool IsClosingTag(Source src, size_t pos) { return pos + 1 < src.size() && src[pos] == u'<' && src[pos + 1] == u'/'; }

size_t FindClose(Source src, size_t pos) { return pos < src.size() ? src.find(u'>', pos) : Source::npos; }

size_t EndOfTag(Source src, size_t pos)
{
    const size_t close = FindClose(src, pos);
    return close == Source::npos ? src.size() : close + 1;
}

size_t SkipWhitespace(Source src, size_t pos)
{
    while (pos < src.size() && IsWhitespace(src[pos])) ++pos;
    return pos;
}

size_t SkipLineEnds(Source src, size_t pos)
{
    while (pos < src.size() && (src[pos] == u'\r' || src[pos] == u'\n')) ++pos;
    return pos;
}

size_t SkipBlanks(Source src, size_t pos)
{
    while (pos < src.size() && src[pos] == u' ') ++pos;
    return pos;
}

std::string Narrow(Source src, size_t from, size_t to)
{
    std::string narrow;
    for (size_t i = from; i < to && i < src.size(); ++i) narrow.push_back(char(src[i] & 0xFF));
    return narrow;
}

bool ReadInteger(Source src, size_t from, size_t to, int& value)
{
    const std::string digits = Narrow(src, from, to);
    char* end = nullptr;
    const long long read = std::strtoll(digits.c_str(), &end, 0);
    if (end == digits.c_str()) return false;
    value = read < INT_MIN ? INT_MIN : read > INT_MAX ? INT_MAX : int(read);
    return true;
}

}  // namespace richtext
