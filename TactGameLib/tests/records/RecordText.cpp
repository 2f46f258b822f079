/*
 * Edits and counts text by plain search, without parsing the record. The edits return a new string
 * and leave the caller's text as it was.
 */
#include "TactGameLib/tests/records/RecordText.h"

namespace recordtest {

std::string WithoutLine(const std::string& text, std::string_view start, int n)
{
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        const size_t first = text.find_first_not_of(' ', begin);
        // The && chain lowers `n` only on lines that match, so other lines are not counted.
        if (first < end && std::string_view(text).substr(first, start.size()) == start && n-- == 0)
            return text.substr(0, begin) + text.substr(end);
        begin = end;
    }
    return text;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    const size_t at = text.find(from);
    // A missing `from` fails the running test, yet the text still comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

int CountOf(std::string_view text, std::string_view part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace recordtest
