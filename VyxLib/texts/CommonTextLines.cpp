#include "VyxLib/texts/CommonTextLines.h"

#include "jrxkit/core/strings/StringUtils.h"

namespace texts {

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
