#include "VyxLib/database/CheckedFormat.h"

#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "VyxLib/windows/WindowContentObserver.h"
#include "tvk/report/LogFacility.h"

namespace db {
namespace {

// One conversion of a format, as parsed.
struct SFormatConversion {
    size_t begin = 0;  // position of its '%'
    size_t end = 0;    // one past its conversion letter
    std::string flags;
    int width = -1;
    int precision = -1;
    char letter = 0;  // kCountChoice for a choice of words by a count
    // A choice's two forms: [oneBegin, separator) and (separator, end - 1).
    size_t separator = 0;
};

// "%[one|other]": the word that follows a count, chosen by the number the
// last whole-number conversion before it wrote.
constexpr char kCountChoice = '[';

bool IsFlag(char16_t c) { return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0'; }

SFormatValue::EKind LetterKind(char letter)
{
    return letter == 'd' || letter == 'i' ? SFormatValue::kInt
           : letter == 's'                ? SFormatValue::kText
                                          : SFormatValue::kReal;
}

// Reads the digits at `pos` into `value`; false for a number above the limit.
bool ReadNumber(std::u16string_view text, size_t& pos, int& value)
{
    value = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        value = value * 10 + (text[pos] - u'0');
        if (value > kMaxFormatField) return false;
    }
    return true;
}

// Parses the conversion starting at text[pos] == '%'; false when it is not one that is accepted.
bool ParseConversion(std::u16string_view text, size_t pos, SFormatConversion& conversion)
{
    conversion = SFormatConversion{};
    conversion.begin = pos++;
    for (; pos < text.size() && IsFlag(text[pos]); ++pos) conversion.flags.push_back(static_cast<char>(text[pos]));
    if (pos < text.size() && text[pos] >= u'1' && text[pos] <= u'9' && !ReadNumber(text, pos, conversion.width))
        return false;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        if (!ReadNumber(text, pos, conversion.precision)) return false;
    }
    if (pos >= text.size()) return false;
    const char16_t letter = text[pos];
    if (letter != u'd' && letter != u'i' && letter != u's' && letter != u'f' && letter != u'g' && letter != u'e')
        return false;
    conversion.letter = static_cast<char>(letter);
    conversion.end = pos + 1;
    return true;
}

// Parses the choice "%[one|other]" at text[pos] == '%'; false unless it has
// exactly one "|" and its forms hold no "%" and no "[".
bool ParseCountChoice(std::u16string_view text, size_t pos, SFormatConversion& conversion)
{
    conversion = SFormatConversion{};
    conversion.begin = pos;
    conversion.letter = kCountChoice;
    for (pos += 2; pos < text.size() && text[pos] != u']'; ++pos) {
        if (text[pos] == u'%' || text[pos] == u'[') return false;
        if (text[pos] != u'|') continue;
        if (conversion.separator) return false;
        conversion.separator = pos;
    }
    if (pos >= text.size() || !conversion.separator) return false;
    conversion.end = pos + 1;
    return true;
}

// Splits `text` into its conversions; false when one is not accepted. "%%" is no conversion.
bool ParseFormat(std::u16string_view text, std::vector<SFormatConversion>& conversions)
{
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != u'%') continue;
        if (pos + 1 < text.size() && text[pos + 1] == u'%') {
            ++pos;
            continue;
        }
        SFormatConversion conversion;
        const bool choice = pos + 1 < text.size() && text[pos + 1] == u'[';
        if (!(choice ? ParseCountChoice(text, pos, conversion) : ParseConversion(text, pos, conversion))) return false;
        conversions.push_back(conversion);
        pos = conversion.end - 1;
    }
    return true;
}

void AppendNarrow(std::u16string& out, const char* text)
{
    for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
}

// A number through the C formatter; the spec holds only checked flags, a
// width and precision of at most kMaxFormatField, and a letter matching the value.
void AppendNumber(std::u16string& out, const SFormatConversion& conversion, const SFormatValue& value)
{
    std::string spec = "%" + conversion.flags;
    if (conversion.width >= 0) spec += std::to_string(conversion.width);
    if (conversion.precision >= 0) spec += "." + std::to_string(conversion.precision);
    spec += conversion.letter == 'i' ? 'd' : conversion.letter;
    // Large enough for any double in %f with the widest field and precision.
    char buffer[512];
    if (value.kind == SFormatValue::kInt)
        std::snprintf(buffer, sizeof(buffer), spec.c_str(), value.integer);
    else
        std::snprintf(buffer, sizeof(buffer), spec.c_str(), value.real);
    AppendNarrow(out, buffer);
}

void AppendText(std::u16string& out, const SFormatConversion& conversion, const char16_t* text)
{
    std::u16string_view value = text ? text : u"";
    if (conversion.precision >= 0 && value.size() > static_cast<size_t>(conversion.precision))
        value = value.substr(0, static_cast<size_t>(conversion.precision));
    const size_t padding =
        conversion.width > static_cast<int>(value.size()) ? static_cast<size_t>(conversion.width) - value.size() : 0;
    const bool left = conversion.flags.find('-') != std::string::npos;
    if (!left) out.append(padding, u' ');
    out += value;
    if (left) out.append(padding, u' ');
}

// Text between conversions, where "%%" gives one "%".
void AppendLiteral(std::u16string& out, std::u16string_view text)
{
    for (size_t pos = 0; pos < text.size();) {
        const size_t percent = text.find(u'%', pos);
        const size_t end = percent == std::u16string_view::npos ? text.size() : percent + 1;
        out.append(text.substr(pos, end - pos));
        pos = percent == std::u16string_view::npos ? end : end + 1;
    }
}

void ReportOnce(const char* key)
{
    static std::set<std::string> reported;
    const std::string name = key ? key : "";
    if (!reported.insert(name).second) return;
    const tvk::LogFacility* facility = tvk::LogFacility::GetInstance();
    if (facility && facility->GetLog())
        facility->GetLog()->Printf("text \"%s\": its format does not match its values; shown as written\n",
                                   name.c_str());
    else
        std::fprintf(stderr, "text \"%s\": its format does not match its values; shown as written\n", name.c_str());
}

bool Matches(const std::vector<SFormatConversion>& conversions, const std::vector<SFormatValue>& values)
{
    auto value = values.begin();
    bool counted = false;
    for (const SFormatConversion& conversion : conversions) {
        if (conversion.letter == kCountChoice) {
            // A choice without a count before it has nothing to follow.
            if (!counted) return false;
            continue;
        }
        if (value == values.end()) return false;
        counted = counted || value->kind == SFormatValue::kInt;
        if (LetterKind(conversion.letter) != value->kind) return false;
        // A text takes only "-", a whole number no "#": the C formatter
        // gives the others no meaning there.
        if (value->kind == SFormatValue::kText && conversion.flags.find_first_not_of('-') != std::string::npos)
            return false;
        if (value->kind == SFormatValue::kInt && conversion.flags.find('#') != std::string::npos) return false;
        ++value;
    }
    return value == values.end();
}

// English takes the first form for one and minus one, the second for every
// other number.
void AppendCountChoice(std::u16string& out, std::u16string_view format, const SFormatConversion& choice, int count)
{
    const size_t formBegin = count == 1 || count == -1 ? choice.begin + 2 : choice.separator + 1;
    const size_t formEnd = count == 1 || count == -1 ? choice.separator : choice.end - 1;
    out.append(format.substr(formBegin, formEnd - formBegin));
}

}  // namespace

void AppendFormatChecked(std::u16string& out, std::u16string_view format, const std::vector<SFormatValue>& values,
                         const char* key)
{
    std::vector<SFormatConversion> conversions;
    if (!ParseFormat(format, conversions) || !Matches(conversions, values)) {
        ReportOnce(key);
        if (WindowContentObserver* observer = WindowContentObserver::Get())
            observer->OnFormatMismatch(key ? key : "", tvk::CWString(std::u16string(format).c_str()), values);
        out += format;
        return;
    }
    size_t pos = 0;
    auto value = values.begin();
    int count = 0;
    for (const SFormatConversion& conversion : conversions) {
        AppendLiteral(out, format.substr(pos, conversion.begin - pos));
        pos = conversion.end;
        if (conversion.letter == kCountChoice) {
            AppendCountChoice(out, format, conversion, count);
            continue;
        }
        if (value->kind == SFormatValue::kInt) count = value->integer;
        if (value->kind == SFormatValue::kText)
            AppendText(out, conversion, value->text);
        else
            AppendNumber(out, conversion, *value);
        ++value;
    }
    AppendLiteral(out, format.substr(pos));
}

tvk::CWString FormatChecked(const tvk::CWString& format, const std::vector<SFormatValue>& values, const char* key)
{
    std::u16string out;
    AppendFormatChecked(out, format.GetText() ? std::u16string_view(format.GetText(), format.GetLength()) : u"", values,
                        key);
    return tvk::CWString(out.c_str());
}

}  // namespace db
