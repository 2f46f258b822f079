/*
 * Formats printf-like text for narrow and UTF-16 strings with one template. Run feeds the format
 * to Handle a character at a time; Handle collects pad, width and precision between a % and its
 * conversion letter, and Convert then takes the arguments and appends the result. The flags
 * inSpec, precisionMode and escape carry the state from one character to the next, so the order of
 * the tests in Handle matters. A negative result stops the run and leaves the text produced so
 * far.
 */
#include "tvk/strings/Formatter.h"

#include <climits>
#include <cstdio>

#include "tvk/happystring.h"
#include "tvk/strings/String.h"
#include "tvk/strings/TextBuffer.h"
#include "tvk/strings/WString.h"

namespace tvk {
namespace {

template <typename Char>
void AppendNarrow(std::basic_string<Char>& out, const char* text, size_t length)
{
    // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9 in UTF-16 text; a signed
    // char would widen it to 0xFFE9.
    for (size_t i = 0; i < length; ++i) out.push_back(static_cast<unsigned char>(text[i]));
}

// Prints one number the way the C library does, cut to 63 characters.
template <typename Char, typename Value>
void AppendNumber(std::basic_string<Char>& out, const char* spec, Value value)
{
    char printed[64];
    const int length = std::snprintf(printed, sizeof(printed), spec, value);
    // snprintf returns the length it wanted, not what it stored: at width 80 it returns 80, of
    // which 63 characters are in the buffer.
    if (length > 0) AppendNarrow(out, printed, length > 63 ? 63 : static_cast<size_t>(length));
}

template <typename Char, typename Object>
class CFormatter {
public:
    // Works on a copy, so the caller's va_list still needs its own va_end.
    CFormatter(std::basic_string<Char>& out, va_list args) : out(out) { va_copy(this->args, args); }
    ~CFormatter() { va_end(args); }

    int Run(const Char* format)
    {
        out.clear();
        for (const Char* c = format; *c; ++c) {
            const int result = Handle(c);
            if (result < 0) return -1;
        }
        return 0;
    }

private:
    static bool IsConversion(Char c)
    {
        return c == 'd' || c == 'f' || c == 'g' || c == 's' || c == 'q' || c == 'S' || c == 'Q' || c == 'm' || c == 'M';
    }

    // Handles the character at `c` (advancing it over a run of digits).
    int Handle(const Char*& c)
    {
        const Char ch = *c;
        if (ch == '%') {
            if (!inSpec) {
                // The pad character is not reset here: "%05d %3d" with 7 and 7 gives "00007 007".
                // A blank flag, as in "% 3d", brings blanks back.
                width = 0;
                precision = -1;
                precisionMode = false;
            }
            inSpec = !inSpec;
            if (!inSpec) Plain(ch);
        } else if (ch == '.') {
            precisionMode = inSpec;
            Plain(ch);
        } else if (ch == '0' && inSpec) {
            // A leading zero comes here; one that follows a digit from 1 to 9, as in "%10d", is
            // taken by the digit loop below.
            if (precisionMode)
                precision = 0;
            else
                pad = '0';
        } else if (ch == ' ') {
            if (inSpec && !precisionMode)
                pad = ' ';
            else
                Plain(ch);
        } else if (IsConversion(ch) && inSpec) {
            inSpec = false;
            precisionMode = false;
            Convert(static_cast<char>(ch));
        } else if (ch == '\\') {
            escape = !escape;
        } else if (ch >= '1' && ch <= '9' && inSpec) {
            int value = 0;
            // A value too large to take another digit is set to 214,748,364 instead of
            // overflowing.
            for (; *c >= '0' && *c <= '9'; ++c)
                value = value > INT_MAX / 10 - 1 ? INT_MAX / 10 : value * 10 + (*c - '0');
            // The loop ends past the digits; one step back lets the ++c in Run land on the
            // character after them.
            --c;
            (precisionMode ? precision : width) = value;
        } else if (inSpec) {
            return -1;
        } else if (escape && ch != '0' && ch != ' ' && !IsConversion(ch)) {
            return -1;
        } else {
            Plain(ch);
        }
        return 0;
    }

    // A character is appended only outside a conversion and an escape.
    void Plain(Char ch)
    {
        if (!escape && !inSpec && !precisionMode) out.push_back(ch);
    }

    void Convert(char conversion)
    {
        char spec[32];
        switch (conversion) {
        case 'd':
            // The precision plays no part: "%.3d" of 7 gives "7".
            if (width <= 0)
                std::snprintf(spec, sizeof(spec), "%%d");
            else
                std::snprintf(spec, sizeof(spec), "%%%c%dd", pad, width);
            AppendNumber(out, spec, va_arg(args, int));
            break;
        case 'f':
        case 'g':
            // The pad character isn't used for these: "%08.2f" of 3.5 is filled with blanks.
            if (precision < 0)
                std::snprintf(spec, sizeof(spec), "%%%d%c", width, conversion);
            else
                std::snprintf(spec, sizeof(spec), "%%%d.%d%c", width, precision, conversion);
            AppendNumber(out, spec, va_arg(args, double));
            break;
        case 's':
        case 'q': {
            const Char* text = va_arg(args, const Char*);
            AppendText(text, conversion == 'q');
            break;
        }
        case 'S':
        case 'Q': {
            const Object* object = va_arg(args, const Object*);
            AppendText(object ? object->GetText() : nullptr, conversion == 'Q');
            break;
        }
        case 'm': {
            const void* data = va_arg(args, const void*);
            const int count = va_arg(args, int);
            // Both arguments are taken before this test, so a null pointer doesn't shift the ones
            // that follow.
            if (data && count > 0) detail::AppendBase64Text(out, data, static_cast<size_t>(count));
            break;
        }
        default:  // 'M' produces nothing
            break;
        }
    }

    // A null text is the empty text; quoted, it gives two double quotes.
    void AppendText(const Char* text, bool quoted)
    {
        const size_t length = detail::TextLength(text);
        if (quoted)
            detail::AppendQuoted(out, text, length);
        else if (text)
            out.append(text, length);
    }

    std::basic_string<Char>& out;
    va_list args;
    bool inSpec = false;
    bool precisionMode = false;
    bool escape = false;
    char pad = ' ';
    int width = 0;
    int precision = -1;
};

}  // namespace

int FormatText(std::string& out, const char* format, const CString*, va_list args)
{
    return CFormatter<char, CString>(out, args).Run(format);
}

int FormatText(std::u16string& out, const char16_t* format, const CWString*, va_list args)
{
    return CFormatter<char16_t, CWString>(out, args).Run(format);
}

// Shares its character type with the CString overload; the tag parameter is what tells the two
// apart.
int FormatText(std::string& out, const char* format, const CHappyString*, va_list args)
{
    return CFormatter<char, CHappyString>(out, args).Run(format);
}

}  // namespace tvk
