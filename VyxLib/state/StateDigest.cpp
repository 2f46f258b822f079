/*
 * Builds a text with one line per value, each name preceded by the prefix of the open scopes.
 * Enter and Leave must pair up around the Add calls, which all end in Line. The finished text can
 * be hashed for a quick check, or two texts compared to find the first line that differs.
 */
#include "VyxLib/state/StateDigest.h"

#include <charconv>
#include <system_error>

namespace {

// The result points into the caller's buffer, which must outlive it. For floating-point values
// to_chars gives the shortest text that reads back as the same value.
template <typename T>
std::string_view Format(char (&buffer)[64], T value)
{
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)) : "?";
}

std::string_view LineAt(const std::string& text, size_t at)
{
    if (at >= text.size()) return {};
    // At 0 there is no earlier character to search from; when no newline is found, npos + 1 wraps
    // to 0, the start of the text.
    const size_t begin = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    const size_t end = text.find('\n', begin);
    return std::string_view(text).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

void StateDigest::Enter(std::string_view name)
{
    // Remembers the length before the scope's name, so Leave can cut back to it. Enter("unit", 3)
    // and then Add("hp", 10.0f) writes "unit[3].hp 10".
    marks.push_back(prefix.size());
    prefix.append(name);
    prefix.push_back('.');
}

void StateDigest::Enter(std::string_view name, int64_t index)
{
    char buffer[64];
    marks.push_back(prefix.size());
    prefix.append(name);
    prefix.push_back('[');
    prefix.append(Format(buffer, index));
    prefix.append("].");
}

void StateDigest::Leave()
{
    if (marks.empty()) return;
    prefix.resize(marks.back());
    marks.pop_back();
}

void StateDigest::Line(std::string_view name, std::string_view value)
{
    text.append(prefix);
    text.append(name);
    text.push_back(' ');
    text.append(value);
    text.push_back('\n');
}

void StateDigest::Add(std::string_view name, int64_t value)
{
    char buffer[64];
    Line(name, Format(buffer, value));
}

void StateDigest::Add(std::string_view name, uint64_t value)
{
    char buffer[64];
    Line(name, Format(buffer, value));
}

// Kept apart from double because widening would lengthen the text: 0.1f prints as 0.1 here.
void StateDigest::Add(std::string_view name, float value)
{
    char buffer[64];
    Line(name, Format(buffer, value));
}

void StateDigest::Add(std::string_view name, double value)
{
    char buffer[64];
    Line(name, Format(buffer, value));
}

void StateDigest::Add(std::string_view name, std::string_view value)
{
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted.push_back('"');
    // A newline inside the value would break the rule of one line per value.
    for (const char c : value) quoted.push_back(c == '\n' ? ' ' : c);
    quoted.push_back('"');
    Line(name, quoted);
}

uint64_t StateDigest::Hash() const
{
    // 64-bit FNV-1a; the cast below keeps bytes above 127 from being sign-extended where char is
    // signed.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string FirstDifference(const std::string& first, const std::string& second)
{
    if (first == second) return {};
    size_t at = 0;
    int line = 1;
    while (at < first.size() && at < second.size() && first[at] == second[at]) {
        if (first[at] == '\n') ++line;
        ++at;
    }
    // Back to the start of the line that differs.
    if (at > 0 && at <= first.size() && at <= second.size() && first[at - 1] != '\n') {
        // Needed when one text ends inside a line: for "hp 1" and "hp 12" the scan stops at 4,
        // past the end of the first, where LineAt would return nothing.
        const size_t begin = first.rfind('\n', at - 1);
        at = begin == std::string::npos ? 0 : begin + 1;
    }
    std::string report = "line " + std::to_string(line) + ": \"";
    report.append(LineAt(first, at));
    report.append("\" became \"");
    report.append(LineAt(second, at));
    report.push_back('"');
    return report;
}
