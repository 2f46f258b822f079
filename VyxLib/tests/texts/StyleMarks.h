#pragma once
// Composed texts read without the style set's colour and font marks: what
// tests of a text's words and lines compare, the marks being checked by
// tests of their own.
#include <algorithm>
#include <string>
#include <vector>

#include "VyxLib/texts/RichTextStyle.h"
#include "tvk/strings/MLString.h"

namespace texttest {

template <typename Char>
std::basic_string<Char> WithoutStyleMarks(std::basic_string<Char> text)
{
    const CRichTextStyle style;
    std::vector<std::basic_string<Char>> marks;
    for (const tvk::CHappyString* piece :
         {&style.orangeBoldOpen, &style.orangeBoldClose, &style.greenOpen, &style.greenClose,
          &style.lightBlueItalicOpen, &style.lightBlueItalicClose, &style.yellowOpen, &style.yellowClose,
          &style.mintOpen, &style.mintClose})
        marks.emplace_back(piece->CStr(), piece->CStr() + piece->GetLength());
    // The longer first: a close that ends in another's close goes whole.
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::basic_string<Char>& mark : marks)
        for (size_t at = text.find(mark); at != std::basic_string<Char>::npos; at = text.find(mark, at))
            text.erase(at, mark.size());
    return text;
}

// The wide part of a composed text without the marks.
inline std::u16string Words(const tvk::CMLString& text)
{
    return WithoutStyleMarks<char16_t>(text.GetWide().GetText() ? text.GetWide().GetText() : u"");
}

}  // namespace texttest
