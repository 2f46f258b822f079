#pragma once
// Building rich texts line by line from the localisation package "Common":
// a line's plain part is its key and its wide part the localised text, used
// as a format when the line has values. Localised formats are data (mods,
// packs), so they go through the checked formatter: one that does not take
// the values given is shown as its text, unformatted.
#include <string>
#include <vector>

#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/texts/RichTextStyle.h"
#include "tvk/strings/MLString.h"

namespace texts {

// The package every line of these texts comes from.
constexpr const char* kCommonPackage = "Common";

// `value` without its fraction; values no int holds end at its limits, NaN
// at 0 (numbers in these texts may come from saves).
int TruncatedInt(double value);

// What a composed text emphasises. Each kind wears one pair of the style
// set wherever it is written: the subject of a text and the headings of its
// parts orange bold, a thing named in it green, a warning yellow, a remark
// light-blue italic.
enum class ETextMark { kHeading, kName, kWarning, kNote };

// The pieces of `style` that open and close `mark`.
const tvk::CHappyString& MarkOpen(const CRichTextStyle& style, ETextMark mark);
const tvk::CHappyString& MarkClose(const CRichTextStyle& style, ETextMark mark);

// Collects the plain and wide parts of a text and hands them over at once,
// so a text of many lines is not copied again for every line.
class CTextBuilder {
public:
    CTextBuilder() = default;
    // Continues `start`.
    explicit CTextBuilder(const tvk::CMLString& start);

    // The localised text of `key`.
    CTextBuilder& Line(const char* key);
    // The localised text of `key` formatted with `values`.
    CTextBuilder& Formatted(const char* key, const std::vector<db::SFormatValue>& values);
    // The rich-text line break.
    CTextBuilder& Break();
    // What is appended from Open to Close wears the style's `mark`.
    CTextBuilder& Open(ETextMark mark);
    CTextBuilder& Close(ETextMark mark);
    // The plain and wide parts of a text (a localised name).
    CTextBuilder& Text(const tvk::CMLString& text);
    // A text shown as it is.
    CTextBuilder& Wide(const tvk::CWString& wide);
    // `text` becomes the collected plain and wide parts (no encoded part); returns it.
    const tvk::CMLString& Finish(tvk::CMLString& text) const;

private:
    // Appends a piece of the style to both parts.
    CTextBuilder& Markup(const tvk::CHappyString& piece);

    CRichTextStyle style;
    std::string plain;
    std::u16string wide;
};

}  // namespace texts
