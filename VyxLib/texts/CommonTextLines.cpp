#include "VyxLib/texts/CommonTextLines.h"

#include <climits>
#include <cmath>

#include "jrxkit/core/strings/StringUtils.h"

namespace texts {

int TruncatedInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

void AppendLine(tvk::CMLString& text, const char* key) { text.Append(jrx::LocalizeString(key, kCommonPackage)); }

void AppendFormatted(tvk::CMLString& text, const char* key, const std::vector<db::SFormatValue>& values)
{
    tvk::CMLString line = jrx::LocalizeString(key, kCommonPackage);
    line.SetWide(db::FormatChecked(line.GetWide(), values, key));
    text.Append(line);
}

void AppendBreak(tvk::CMLString& text)
{
    static const tvk::CMLString kBreak = tvk::CMLString("<BR>").WidenPlain();
    text.Append(kBreak);
}

void AppendWide(tvk::CMLString& text, const tvk::CWString& wide) { text.GetWide().AppendString(wide); }

}  // namespace texts
