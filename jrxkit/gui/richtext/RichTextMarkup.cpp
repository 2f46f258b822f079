#include "jrxkit/gui/richtext/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "jrxkit/gui/richtext/RichTextElement.h"

namespace richtext {

namespace {

constexpr STag Tag(const char* name, int kind, int styleBit, int fixedLength)
{
    return {name, kind, styleBit, fixedLength, int(std::char_traits<char>::length(name))};
}

// The language's tags by first letter; names of one letter in matching
// order ("B" before "BR"-like names is harmless because "<BR>" never reaches
// tag matching). Names of other letters never compete.
constexpr STag kTags[] = {
    Tag("B", rkStyle, rsBold, 3), Tag("COLOR", rkColor, 0, 0),           Tag("CENTRE", rkCentre, 0, 8),
    Tag("FONT", rkFont, 0, 0),    Tag("I", rkStyle, rsItalic, 3),        Tag("LEFT", rkLeft, 0, 6),
    Tag("LOC", rkLoc, 0, 0),      Tag("PROPERTIES", rkProperties, 0, 0), Tag("RIGHT", rkRight, 0, 7),
    Tag("TABLE", rkTable, 0, 0),  Tag("U", rkStyle, rsMarked, 3),
};

// For each letter A to Z, the tags whose names start with it.
struct SLetterTags {
    uint8_t begin = 0, end = 0;
};
constexpr std::array<SLetterTags, 26> kByLetter = [] {
    std::array<SLetterTags, 26> letters{};
    for (size_t i = 0; i < std::size(kTags); ++i) {
        SLetterTags& letter = letters[size_t(kTags[i].name[0] - 'A')];
        if (letter.begin == letter.end) letter.begin = uint8_t(i);
        letter.end = uint8_t(i + 1);
    }
    return letters;
}();

// Each tag's name after its first letter, as words to compare.
constexpr std::array<SWordNoCase, std::size(kTags)> kNameRests = [] {
    std::array<SWordNoCase, std::size(kTags)> rests{};
    for (size_t i = 0; i < std::size(kTags); ++i) rests[i] = WordNoCase(kTags[i].name + 1);
    return rests;
}();

}  // namespace

const STag* MatchTag(Source src, size_t pos)
{
    if (pos + 1 >= src.size()) return nullptr;
    // Only the names of the first letter are compared.
    const char first = UpperLowByte(src[pos + 1]);
    if (first < 'A' || first > 'Z') return nullptr;
    const SLetterTags letter = kByLetter[size_t(first - 'A')];
    for (size_t i = letter.begin; i < letter.end; ++i)
        if (MatchesNoCase(src, pos + 2, kNameRests[i])) return &kTags[i];
    return nullptr;
}

std::string Narrow(Source src, size_t from, size_t to)
{
    std::string narrow;
    for (size_t i = from; i < to && i < src.size(); ++i) narrow.push_back(char(src[i] & 0xFF));
    return narrow;
}

bool ReadInteger(Source src, size_t from, size_t to, int& value)
{
    // Plain decimal numbers, all a width mostly is, are read here; what
    // else "%i" reads (blanks, signs, octal, hexadecimal, overflow) goes the
    // long way.
    constexpr size_t kMaxPlainDigits = 9;
    to = std::min(to, src.size());
    const auto isDigit = [&](size_t i) { return (src[i] & 0xFF) >= '0' && (src[i] & 0xFF) <= '9'; };
    size_t stop = from;
    int plain = 0;
    while (stop < to && stop - from < kMaxPlainDigits && isDigit(stop))
        plain = plain * 10 + ((src[stop++] & 0xFF) - '0');
    if (stop > from && (src[from] & 0xFF) != '0' && (stop == to || !isDigit(stop))) {
        value = plain;
        return true;
    }
    const std::string digits = Narrow(src, from, to);
    char* end = nullptr;
    const long long read = std::strtoll(digits.c_str(), &end, 0);
    if (end == digits.c_str()) return false;
    value = read < INT_MIN ? INT_MIN : read > INT_MAX ? INT_MAX : int(read);
    return true;
}

}  // namespace richtext
