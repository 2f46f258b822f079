/*
 * Builds a rich text in two buffers, plain and wide, through calls that return the builder and so
 * can be chained. Breaks, style pieces and texts go into both buffers, while Wide adds to the wide
 * one alone. Finish copies both into the caller's text and leaves the builder unchanged, so more
 * can be appended and finished again.
 */
#include "VyxLib/texts/CommonTextLines.h"

#include <climits>
#include <cmath>

#include "jrxkit/core/strings/StringUtils.h"

namespace texts {

namespace {

void AppendUnits(std::u16string& target, const tvk::CWString& text)
{
    // Appends by length, not up to a terminator; a text without a buffer adds nothing.
    if (text.GetText()) target.append(text.GetText(), text.GetLength());
}

}  // namespace

int TruncatedInt(double value)
{
    // NaN has to go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it. Otherwise 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

const tvk::CHappyString& MarkOpen(const CRichTextStyle& style, ETextMark mark)
{
    switch (mark) {
    case ETextMark::kHeading: return style.orangeBoldOpen;
    case ETextMark::kName: return style.greenOpen;
    case ETextMark::kWarning: return style.yellowOpen;
    // Notes share the final return with values outside the enum. MarkClose must pair its cases the
    // same way, or tags would not match.
    case ETextMark::kNote: break;
    }
    return style.lightBlueItalicOpen;
}

const tvk::CHappyString& MarkClose(const CRichTextStyle& style, ETextMark mark)
{
    switch (mark) {
    case ETextMark::kHeading: return style.orangeBoldClose;
    case ETextMark::kName: return style.greenClose;
    case ETextMark::kWarning: return style.yellowClose;
    case ETextMark::kNote: break;
    }
    return style.lightBlueItalicClose;
}

CTextBuilder::CTextBuilder(const tvk::CMLString& start) { Text(start); }

CTextBuilder& CTextBuilder::Line(const char* key) { return Text(jrx::LocalizeString(key, kCommonPackage)); }

CTextBuilder& CTextBuilder::Formatted(const char* key, const std::vector<db::SFormatValue>& values)
{
    // The plain part gets the bare key; the values show up only in the wide part.
    plain.append(key);
    const tvk::CMLString format = jrx::LocalizeString(key, kCommonPackage);
    const tvk::CWString& units = format.GetWide();
    db::AppendFormatChecked(wide, units.GetText() ? std::u16string_view(units.GetText(), units.GetLength()) : u"",
                            values, key);
    return *this;
}

CTextBuilder& CTextBuilder::Break()
{
    plain.append(kRichTextLineBreak);
    wide.append(kRichTextLineBreakWide);
    return *this;
}

CTextBuilder& CTextBuilder::Open(ETextMark mark) { return Markup(MarkOpen(style, mark)); }

CTextBuilder& CTextBuilder::Close(ETextMark mark) { return Markup(MarkClose(style, mark)); }

CTextBuilder& CTextBuilder::Markup(const tvk::CHappyString& piece)
{
    if (piece.CStr()) plain.append(piece.CStr());
    AppendRichTextPiece(wide, piece);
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
    // Replaces all that `text` held, so the wide part must be set after it.
    text = tvk::CMLString(plain.c_str());
    text.SetWide(tvk::CWString(wide.c_str()));
    return text;
}

}  // namespace texts
