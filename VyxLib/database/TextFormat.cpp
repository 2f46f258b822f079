#include "VyxLib/database/TextFormat.h"

#include <algorithm>
#include <string>

namespace {

struct SIntConversion {
    size_t length = 0;  // units from "%" to "d"; 0 when the text there is no integer conversion
    bool leftJustified = false;
    bool zeroFilled = false;
    int width = 0;
};

SIntConversion ReadIntConversion(const char16_t* text)
{
    SIntConversion conversion;
    size_t at = 1;  // past the "%"
    for (; text[at] == u'-' || text[at] == u'0'; ++at) {
        if (text[at] == u'-')
            conversion.leftJustified = true;
        else
            conversion.zeroFilled = true;
    }
    for (; text[at] >= u'0' && text[at] <= u'9'; ++at)
        conversion.width = std::min(conversion.width * 10 + (text[at] - u'0'), db::kMaxFormatWidth);
    if (text[at] == u'd') conversion.length = at + 1;
    return conversion;
}

std::u16string FormatInt(int value, const SIntConversion& conversion)
{
    const std::string digits = std::to_string(static_cast<long long>(value) < 0 ? -static_cast<long long>(value)
                                                                                : static_cast<long long>(value));
    const std::u16string sign = value < 0 ? u"-" : u"";
    const size_t used = sign.size() + digits.size();
    const size_t pad = static_cast<size_t>(conversion.width) > used ? static_cast<size_t>(conversion.width) - used : 0;
    std::u16string number(digits.begin(), digits.end());
    if (conversion.leftJustified) return sign + number + std::u16string(pad, u' ');
    if (conversion.zeroFilled) return sign + std::u16string(pad, u'0') + number;
    return std::u16string(pad, u' ') + sign + number;
}

}  // namespace

tvk::CWString db::FormatFirstInt(const tvk::CWString& format, int value)
{
    const std::u16string text = format.CStr();
    for (size_t at = text.find(u'%'); at != std::u16string::npos; at = text.find(u'%', at + 1)) {
        if (text[at + 1] == u'%') {  // "%%" stays as written, and its second "%" starts nothing
            ++at;
            continue;
        }
        const SIntConversion conversion = ReadIntConversion(text.c_str() + at);
        if (conversion.length == 0) continue;
        const std::u16string result =
            text.substr(0, at) + FormatInt(value, conversion) + text.substr(at + conversion.length);
        return tvk::CWString(result.c_str());
    }
    return format;
}
