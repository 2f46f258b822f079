/*
 * Copies a text in one pass, with a flag marking line starts so that blanks inside a line survive.
 */
#include "TactGameLib/tests/units/RecordText.h"

namespace recordtest {

std::string Lines(const std::string& text)
{
    std::string lines;
    bool lineStart = true;
    for (const char c : text) {
        if (c == '\r') continue;
        if (lineStart && (c == ' ' || c == '\t')) continue;
        lines += c;
        lineStart = c == '\n';
    }
    return lines;
}

}  // namespace recordtest
