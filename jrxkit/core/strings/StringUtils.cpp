/*
 * Formats, localises, encodes, quotes and splits strings. FormatStdString walks its format one
 * character at a time, collects the options of a conversion in an SSpec and hands the letter to
 * Convert, which takes the matching argument and appends its text. Numbers are printed through a
 * small printf format built from the SSpec, while quoted text and base64 go through QuoteString
 * and AppendBase64, which can also be called directly. The one state kept between calls is the
 * pack pointer that LocalizeString reads.
 */
#include "jrxkit/core/strings/StringUtils.h"

#include "tvk/codec/Base64.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Not owned: the pointer is stored and passed on here but never deleted, so whoever registers a
// pack has to set null before destroying it.
LocalizationPack* localizationPack = nullptr;

struct SSpec {
    char pad = ' ';
    int width = 0;
    int precision = -1;
    bool precisionMode = false;
};

// Numbers go through a 64-character buffer, of which at most 63 characters
// are kept, as the formatter of the string classes does.
void AppendPrinted(std::string& result, const char* format, ...)
{
    char printed[64];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the whole text would have had: a width of 100 gives 100 here,
    // so the append has to be capped at the 63 characters really stored.
    const int length = std::vsnprintf(printed, sizeof(printed), format, args);
    va_end(args);
    if (length > 0) result.append(printed, std::min<size_t>(static_cast<size_t>(length), sizeof(printed) - 1));
}

void AppendInt(std::string& result, const SSpec& spec, int value)
{
    if (spec.width <= 0) {
        AppendPrinted(result, "%d", value);
        return;
    }
    char format[32];
    std::snprintf(format, sizeof(format), "%%%c%i%c", spec.pad, spec.width, 'd');
    AppendPrinted(result, format, value);
}

void AppendDouble(std::string& result, const SSpec& spec, char letter, double value)
{
    char format[32];
    // The pad character is not used for doubles. Width 0 builds "%0f", in which printf sees a flag
    // and no width, so the number prints as with "%f".
    if (spec.precision < 0)
        std::snprintf(format, sizeof(format), "%%%i%c", spec.width, letter);
    else
        std::snprintf(format, sizeof(format), "%%%i.%i%c", spec.width, spec.precision, letter);
    AppendPrinted(result, format, value);
}

// Runs the conversion `letter` with its arguments; false for a letter that is
// not a conversion.
bool Convert(std::string& result, const SSpec& spec, char letter, va_list& args)
{
    // The argument list comes by reference so that each va_arg also moves the caller's list on, to
    // the argument of the next conversion.
    switch (letter) {
    case 'd': AppendInt(result, spec, va_arg(args, int)); return true;
    case 'f':
    case 'g': AppendDouble(result, spec, letter, va_arg(args, double)); return true;
    case 's':
    case 'q': {
        const char* text = va_arg(args, const char*);
        std::string piece = text ? text : "";
        if (letter == 'q') QuoteString(piece);
        result += piece;
        return true;
    }
    case 'S':
    case 'Q': {
        const std::string* text = va_arg(args, const std::string*);
        std::string piece = text ? *text : std::string();
        if (letter == 'Q') QuoteString(piece);
        result += piece;
        return true;
    }
    case 'm': {
        // Both arguments are taken before they are checked; leaving one unread would shift the
        // later conversions to the wrong arguments.
        const void* data = va_arg(args, const void*);
        const int count = va_arg(args, int);
        if (data && count > 0) AppendBase64(result, data, static_cast<size_t>(count));
        return true;
    }
    default: return false;
    }
}

// Reads the run of digits at `p` into `value`; returns the first character
// after it.
const char* ReadNumber(const char* p, int& value)
{
    value = 0;
    while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
    return p;
}

}  // namespace

namespace jrx {

int FormatStdString(std::string& result, const char* format, ...)
{
    // Cleared before any argument is read, so no argument may point into `result`.
    result.clear();
    if (format == nullptr) return -1;
    va_list args;
    va_start(args, format);
    bool inSpec = false;
    SSpec spec;
    int status = 0;
    for (const char* p = format; *p && status == 0;) {
        const char c = *p;
        if (!inSpec) {
            if (c == '%') {
                inSpec = true;
                spec = SSpec();
            } else {
                result.push_back(c);
            }
            ++p;
            continue;
        }
        if (c == '%') {
            result.push_back('%');
            inSpec = false;
        } else if (c == '.') {
            // A point without digits after it leaves the precision at -1, so "%.f" prints printf's
            // default six decimals.
            spec.precisionMode = true;
        } else if (c == '0') {
            if (spec.precisionMode)
                spec.precision = 0;
            else
                spec.pad = '0';
        } else if (c == ' ') {
            spec.pad = ' ';
        } else if (c >= '1' && c <= '9') {
            // ReadNumber already returns the character after the digits, so the step at the end of
            // the loop must be skipped. In "%8.3f" the 8 goes to the width and, after the point,
            // the 3 to the precision.
            p = ReadNumber(p, spec.precisionMode ? spec.precision : spec.width);
            continue;
        } else if (Convert(result, spec, c, args)) {
            inSpec = false;
        } else {
            status = -1;
        }
        ++p;
    }
    va_end(args);
    return status;
}

tvk::CMLString LocalizeString(const std::string& key, const std::string& package)
{
    tvk::CMLString text(key.c_str());
    text.Localize(package.c_str(), localizationPack, false);
    return text;
}

void SetLocalizationPack(LocalizationPack* pack) { localizationPack = pack; }

}  // namespace jrx

void AppendBase64(std::string& text, const void* data, size_t size)
{
    // The zero character that used to follow the digits is left out: inside
    // a std::string it would hide everything appended after it from readers
    // of c_str() and put a NUL byte into written text.
    static const tvk::CBase64 codec;
    const size_t start = text.size();
    text.resize(start + tvk::CBase64::EncodedLength(size));
    // The text was grown to the computed length first and is then cut to what Encode wrote; a
    // count of zero or less brings back the old length.
    const int written = codec.Encode(data, size, text.data() + start, static_cast<int>(text.size() - start));
    text.resize(start + static_cast<size_t>(written > 0 ? written : 0));
}

void QuoteString(std::string& text)
{
    if (text.empty()) return;
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    text.swap(quoted);
}

void SplitString(const tvk::CString& text, const char* separator, std::vector<tvk::CString>& list)
{
    const std::string_view whole(text.CStr());
    if (whole.empty()) return;
    const size_t sepLength = separator ? std::strlen(separator) : 0;
    if (sepLength == 0 || sepLength > whole.size()) {
        list.emplace_back(text);
        return;
    }
    // With the separator "," the text ",a,,b," gives "", "a", "" and "b": the last match moves pos
    // to 6, the length of the text, and the loop ends without an empty last piece.
    size_t pos = 0;
    while (pos < whole.size()) {
        const size_t found = whole.find(separator, pos, sepLength);
        if (found == std::string_view::npos) {
            list.emplace_back(std::string(whole.substr(pos)).c_str());
            return;
        }
        list.emplace_back(std::string(whole.substr(pos, found - pos)).c_str());
        pos = found + sepLength;
    }
}
