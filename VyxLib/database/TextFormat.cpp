/*
 * Fills the "%s" and "%d" conversions of a text from a list of arguments. FormatArguments walks
 * from one "%" to the next, lets ReadConversion measure what stands there and FormatInt write the
 * integers, and copies the stretches between conversions unchanged. ReadConversion and FormatInt
 * share the small STextConversion result and keep no other state.
 */
#include "VyxLib/database/TextFormat.h"

#include <algorithm>
#include <string>

namespace {

struct STextConversion {
    size_t length = 0;  // units from "%" to the conversion letter; 0 when the text there is no conversion
    char16_t letter = 0;
    bool leftJustified = false;
    bool zeroFilled = false;
    int width = 0;
};

// "%s", or "%d" with its flags and width.
STextConversion ReadConversion(const char16_t* text)
{
    // Reading past the "%" needs no length check: the text ends in a null unit, which matches no
    // flag, digit or letter. A lone "%" at the end therefore gives length 0.
    STextConversion conversion;
    if (text[1] == u's') {
        conversion.length = 2;
        conversion.letter = u's';
        return conversion;
    }
    size_t at = 1;  // past the "%"
    for (; text[at] == u'-' || text[at] == u'0'; ++at) {
        if (text[at] == u'-')
            conversion.leftJustified = true;
        else
            conversion.zeroFilled = true;
    }
    for (; text[at] >= u'0' && text[at] <= u'9'; ++at)
        conversion.width = std::min(conversion.width * 10 + (text[at] - u'0'), db::kMaxFormatWidth);
    if (text[at] == u'd') {
        conversion.length = at + 1;
        conversion.letter = u'd';
    }
    return conversion;
}

std::u16string FormatInt(int value, const STextConversion& conversion)
{
    // Widened before negation, because the lowest int has no positive int counterpart.
    const std::string digits = std::to_string(static_cast<long long>(value) < 0 ? -static_cast<long long>(value)
                                                                                : static_cast<long long>(value));
    const std::u16string sign = value < 0 ? u"-" : u"";
    const size_t used = sign.size() + digits.size();
    const size_t pad = static_cast<size_t>(conversion.width) > used ? static_cast<size_t>(conversion.width) - used : 0;
    std::u16string number(digits.begin(), digits.end());
    // "-" wins over "0". For -42, "%05d" gives "-0042", with the zeros after the sign, and "%-05d"
    // gives "-42" and two spaces.
    if (conversion.leftJustified) return sign + number + std::u16string(pad, u' ');
    if (conversion.zeroFilled) return sign + std::u16string(pad, u'0') + number;
    return std::u16string(pad, u' ') + sign + number;
}

}  // namespace

tvk::CWString db::FormatArguments(const tvk::CWString& format, std::span<const SFormatArgument> arguments)
{
    const std::u16string text = format.CStr();
    std::u16string result;
    size_t next = 0;    // the next unused argument
    size_t copied = 0;  // text before this is in result
    for (size_t at = text.find(u'%'); at != std::u16string::npos; at = text.find(u'%', at + 1)) {
        if (text[at + 1] == u'%') {  // one "%", and its second "%" starts nothing
            result += text.substr(copied, at + 1 - copied);
            copied = at + 2;
            ++at;
            continue;
        }
        // Goes on instead of stopping, since a later "%%" must still become one "%".
        if (next == arguments.size()) continue;
        const STextConversion conversion = ReadConversion(text.c_str() + at);
        if (conversion.length == 0) continue;
        const SFormatArgument& argument = arguments[next];
        const bool isText = argument.text != nullptr;
        // A mismatch uses up no argument: "%s %d" with the single integer 7 gives "%s 7".
        if (isText != (conversion.letter == u's')) continue;
        result += text.substr(copied, at - copied);
        result += isText ? std::u16string(argument.text) : FormatInt(argument.value, conversion);
        copied = at + conversion.length;
        // The search resumes at at + 1, the first unit after the conversion, so a "%" inside an
        // inserted text is never read as a conversion.
        at = copied - 1;
        ++next;
    }
    result += text.substr(copied);
    return tvk::CWString(result.c_str());
}

tvk::CWString db::FormatFirstInt(const tvk::CWString& format, int value)
{
    const SFormatArgument argument{nullptr, value};
    return FormatArguments(format, {&argument, 1});
}
