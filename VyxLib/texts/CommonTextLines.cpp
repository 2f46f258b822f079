#include "VyxLib/texts/CommonTextLines.h"

#include <climits>
#include <cmath>

#include "jrxkit/core/strings/StringUtils.h"

namespace texts {

namespace {

void AppendUnits(std::u16string& target, const tvk::CWString& text)
{
    if (text.GetText()) target.append(text.GetText(), text.GetLength());
}

}  // namespace

int TruncatedInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

CTextBuilder::CTextBuilder(const tvk::CMLString& start) { Text(start); }

CTextBuilder& CTextBuilder::Line(const char* key) { return Text(jrx::LocalizeString(key, kCommonPackage)); }

CTextBuilder& CTextBuilder::Formatted(const char* key, const std::vector<db::SFormatValue>& values)
{
    plain.append(key);
    const tvk::CMLString format = jrx::LocalizeString(key, kCommonPackage);
    const tvk::CWString& units = format.GetWide();
    db::AppendFormatChecked(wide, units.GetText() ? std::u16string_view(units.GetText(), units.GetLength()) : u"",
                            values, key);
    return *this;
}

CTextBuilder& CTextBuilder::Break()
{
    plain.append("<BR>");
    wide.append(u"<BR>");
    return *this;
}

CTextBuilder& CTextBuilder::Text(const tvk::CMLString& text)
{
    plain.append(text.CStr());
    AppendUnits(wide, text.GetWide());
    return *this;
}

CTextBuilder& CTextBuilder::Wide(const tvk::CWString& text)
{
    AppendUnits(wide, text);
    return *this;
}

const tvk::CMLString& CTextBuilder::Finish(tvk::CMLString& text) const
{
    text = tvk::CMLString(plain.c_str());
    text.SetWide(tvk::CWString(wide.c_str()));
    return text;
}

}  // namespace texts
