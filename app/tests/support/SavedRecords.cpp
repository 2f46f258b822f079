/*
 * Flattens the text of a save into pairs of path and value and compares two saves path by path.
 * ReadRecordValues cuts the text into lines and feeds them to CReader, which keeps a stack of open
 * parts to build the paths. CompareEntry reads both texts, replaces values that only need to keep
 * their order by ranks, and reports each difference that CAcceptance does not excuse. Reading
 * faults are reported as differences too.
 */
#include "app/tests/support/SavedRecords.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace gametest {

namespace {

// The words of a line; a quoted word keeps its quotes and escapes.
std::vector<std::string> WordsOf(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, escaped = false;
    for (const char c : line) {
        // Blanks inside quotes do not split, and an escaped quote does not end the word: "a \" b"
        // with its quotes is one word.
        if (quoted) {
            word += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
            word += c;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) words.push_back(std::move(word));
            // The moved-from string has no guaranteed content, so it is emptied before the next
            // word.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Takes off the outer quotes only; escapes inside stay as written, and a single quote character is
// too short to count as a quoted word.
std::string Unquoted(const std::string& word)
{
    return word.size() >= 2 && word.front() == '"' && word.back() == '"' ? word.substr(1, word.size() - 2) : word;
}

bool IsContainerWord(const std::string& word) { return word == "ARRAY" || word == "PARRAY" || word == "SET"; }

// A record, container or keyword block whose end has not come yet.
struct SOpen {
    std::string closer;  // what follows "END_OF_"
    // The path as Unique returned it, so children of a repeated part do not mix with those of the
    // first one.
    std::string path;
    bool container = false;
    // The index the next child of a container gets.
    int elements = 0;
};

// Builds the values from lines given in the text's order. `closed` has to be filled before the
// first Line, and End comes after the last one to find a part left open.
class CReader {
public:
    std::vector<SRecordValue> values;
    std::string fault;

    // The words that some "END_OF_" line of the text closes: a line that
    // starts with one of them opens a keyword block (its other words, a
    // count, are its value).
    std::unordered_set<std::string> closed;

    // The tests go from the most specific form to the plainest: an end, a record, a container, a
    // keyword block, an element, a field. A plain line is taken for a field only when none of the
    // others fits.
    void Line(std::string_view text, int number)
    {
        const std::vector<std::string> words = WordsOf(text);
        if (words.empty() || text.find("#!") == text.find_first_not_of(" \t")) return;
        const std::string first = Unquoted(words[0]);
        // A configuration block's end repeats its name ("END_OF_STRUCT \"x\"").
        if (first.rfind("END_OF_", 0) == 0 && words.size() <= 2) return Close(first.substr(7), number);
        // The class stands before RECORD and is also the word that closes the part. Inside
        // "unit:CUnit" the line "pos CPos RECORD" opens "unit:CUnit/pos:CPos"; without a name, in
        // a container, the path ends in its index and class, as in "[0]:CPos".
        if (words.back() == "RECORD" && words.size() >= 2)
            return Open(Unquoted(words[words.size() - 2]), words.size() >= 3 ? first : "", false, number);
        if (words.size() >= 2 && IsContainerWord(words[words.size() - 2])) {
            const std::string name = words.size() >= 3 ? first : "";
            Open(name, name, true, number);
            // The word after the container word is kept under "#", so a changed size shows up as a
            // difference: "items ARRAY 2" gives "items#" = "2", and its elements follow as
            // "items[0]" and "items[1]".
            Add(open.back().path + "#", words.back(), number);
            return;
        }
        if (closed.count(first)) {
            // A configuration block is told by its quoted name; a keyword
            // block's count is its value.
            const bool named = words.size() == 2 && words[1].front() == '"';
            // A named block keeps its name in the path, so STRUCT "x" and STRUCT "y" side by side
            // stay apart. It is still closed by the bare keyword.
            Open(first, named ? Joined(words, 0) : first, false, number);
            if (!named && words.size() > 1) Add(open.back().path + "#", Joined(words, 1), number);
            return;
        }
        // In a container the whole line is the value, as an element has no name. Elsewhere "HP INT
        // 5" becomes "HP" = "INT 5".
        if (InContainer()) return Add(Child(""), Joined(words, 0), number);
        Add(Child(first), Joined(words, 1), number);
    }

    void End()
    {
        // Only the innermost open part is named, and a fault found earlier is kept.
        if (!open.empty() && fault.empty())
            fault = "\"" + open.back().closer + "\" from line " + std::to_string(openedAt.back()) + " is never closed";
    }

private:
    bool InContainer() const { return !open.empty() && open.back().container; }

    // The path of a child of the innermost open part: an element by its
    // index, a field by its name.
    std::string Child(const std::string& name)
    {
        std::string parent = open.empty() ? std::string() : open.back().path;
        // Each call uses up an index, so Child may be called only once for an element.
        if (InContainer()) return parent + "[" + std::to_string(open.back().elements++) + "]";
        return parent.empty() ? name : parent + "/" + name;
    }

    // A class, a container's name or a keyword opens a part; a record's
    // path names its field (or index) and its class.
    void Open(const std::string& closer, const std::string& name, bool container, int number)
    {
        // The path is built before the push, while the top of the stack is still the parent.
        std::string path = Child(name);
        if (!container && closer != name) path += ":" + closer;
        open.push_back({closer, Unique(path), container, 0});
        openedAt.push_back(number);
    }

    void Close(const std::string& closer, int number)
    {
        // Searches from the innermost part outwards. A match closes that part with all that is
        // still open inside it; without one the stack stays as it is and reading goes on.
        size_t depth = open.size();
        while (depth > 0 && open[depth - 1].closer != closer) --depth;
        if (depth == 0) {
            if (fault.empty()) fault = "line " + std::to_string(number) + " ends \"" + closer + "\", which is not open";
            return;
        }
        open.resize(depth - 1);
        openedAt.resize(depth - 1);
    }

    void Add(const std::string& path, std::string value, int number)
    {
        // The line number is carried along only for the messages; the comparison goes by path.
        values.push_back({Unique(path), std::move(value), number});
    }

    // A path met again (a keyword block repeated inside another) is told
    // apart by its count.
    std::string Unique(const std::string& path)
    {
        // Counted by the path before any suffix: the first "A" stays "A", the next ones become
        // "A@2" and "A@3". This keeps paths usable as map keys.
        const int seen = occurrences[path]++;
        return seen == 0 ? path : path + "@" + std::to_string(seen + 1);
    }

    static std::string Joined(const std::vector<std::string>& words, size_t from)
    {
        std::string text;
        for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
        return text;
    }

    std::vector<SOpen> open;
    std::vector<int> openedAt;
    std::unordered_map<std::string, int> occurrences;
};

// The number a value ends with ("INT 5", "FLT -0.5"), or 0.
double NumberOf(const std::string& value)
{
    const size_t start = value.find_last_of(' ') == std::string::npos ? 0 : value.find_last_of(' ') + 1;
    char* end = nullptr;
    const double number = std::strtod(value.c_str() + start, &end);
    // The whole last word has to be a number; "INT 5x" gives 0.
    return end && *end == '\0' ? number : 0.0;
}

// Two writings of one value: the same text, or numbers written alike but
// for the sign of a zero ("-0" and "0" are one number).
bool SameValue(const std::string& a, const std::string& b)
{
    if (a == b) return true;
    const std::vector<std::string> wordsA = WordsOf(a), wordsB = WordsOf(b);
    if (wordsA.size() != wordsB.size()) return false;
    for (size_t i = 0; i < wordsA.size(); ++i) {
        if (wordsA[i] == wordsB[i]) continue;
        char* endA = nullptr;
        char* endB = nullptr;
        const double x = std::strtod(wordsA[i].c_str(), &endA), y = std::strtod(wordsB[i].c_str(), &endB);
        // Both words have to be numbers to their last character, so differing quoted texts fail
        // here. The numbers are compared without tolerance: "1.0" equals "1", but "0.1" does not
        // equal "0.1001".
        if (*endA != '\0' || *endB != '\0' || x != y) return false;
    }
    return true;
}

using ValueMap = std::unordered_map<std::string, const SRecordValue*>;

ValueMap ByPath(const std::vector<SRecordValue>& values)
{
    // The map points into `values`, so the vector has to outlive it and must not grow meanwhile.
    ValueMap map;
    for (const SRecordValue& value : values) map.emplace(value.path, &value);
    return map;
}

// The path of the record `path` lies in that `pattern` names: the shortest
// start of `path` up to a record's class that matches it, or "".
std::string FlaggedRecordOf(const std::string& path, const char* pattern)
{
    // Only starts that end before a "/" are tried: for "a:A/b:B/hp" these are "a:A" and then
    // "a:A/b:B", never the full path.
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1))
        if (PathMatches(path.substr(0, end), pattern)) return path.substr(0, end);
    return {};
}

// Decides whether a difference at a path is excused, either by a pattern for the path itself or by
// a flag in a record around it. It holds references only, so the list and both maps have to
// outlive it.
class CAcceptance {
public:
    CAcceptance(const std::string& entry, const std::vector<SAcceptedDifference>& accepted, const ValueMap& before,
                const ValueMap& after)
        : entry(entry), accepted(accepted), before(before), after(after)
    {}

    bool operator()(const std::string& path) const
    {
        for (const SAcceptedDifference& difference : accepted) {
            // Values of kSameOrder are ranks by now, and a rank that differs is a real difference.
            if (entry != difference.entry || difference.kind == SAcceptedDifference::kSameOrder) continue;
            if (difference.kind == SAcceptedDifference::kAnyValue) {
                if (PathMatches(path, difference.pattern)) return true;
                continue;
            }
            const std::string record = FlaggedRecordOf(path, difference.pattern);
            // The flag may stand in either save, so a record flagged in just one of them is
            // excused as well.
            if (!record.empty() && (Flagged(before, record, difference) || Flagged(after, record, difference)))
                return true;
        }
        return false;
    }

private:
    static bool Flagged(const ValueMap& values, const std::string& record, const SAcceptedDifference& difference)
    {
        const auto found = values.find(record + "/" + difference.flag);
        // The flag's value is compared as text, type word included: "INT 1" does not match a
        // flagValue of "1".
        return found != values.end() && found->second->value == difference.flagValue;
    }

    const std::string& entry;
    const std::vector<SAcceptedDifference>& accepted;
    const ValueMap& before;
    const ValueMap& after;
};

// The values of a kSameOrder pattern become their ranks.
void RankOrderedValues(const std::string& entry, const std::vector<SAcceptedDifference>& accepted,
                       std::vector<SRecordValue>& values)
{
    for (const SAcceptedDifference& difference : accepted) {
        if (entry != difference.entry || difference.kind != SAcceptedDifference::kSameOrder) continue;
        std::vector<SRecordValue*> ordered;
        for (SRecordValue& value : values)
            if (PathMatches(value.path, difference.pattern)) ordered.push_back(&value);
        std::vector<double> numbers;
        for (const SRecordValue* value : ordered) numbers.push_back(NumberOf(value->value));
        std::vector<double> distinct = numbers;
        std::sort(distinct.begin(), distinct.end());
        // Equal numbers share a rank: 10, 30, 10 become ranks 0, 1, 0, and so do 12, 50, 12 in the
        // other save, which then compare as equal.
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (size_t i = 0; i < ordered.size(); ++i)
            ordered[i]->value = "rank " + std::to_string(std::lower_bound(distinct.begin(), distinct.end(),
                                                                          numbers[i]) - distinct.begin());
    }
}

void CompareEntry(const std::string& entry, const std::string& expected, const std::string& actual,
                  const std::vector<SAcceptedDifference>& accepted, std::vector<std::string>& differences)
{
    // A kAnyValue pattern that matches the empty path, such as "*", excuses the whole entry; it is
    // not even read, so its faults are not reported either.
    for (const SAcceptedDifference& difference : accepted)
        if (entry == difference.entry && difference.kind == SAcceptedDifference::kAnyValue &&
            PathMatches("", difference.pattern))
            return;
    std::string expectedFault, actualFault;
    std::vector<SRecordValue> before = ReadRecordValues(expected, &expectedFault);
    std::vector<SRecordValue> after = ReadRecordValues(actual, &actualFault);
    // Both saves are ranked before the maps are built and compared, so flags and values are looked
    // up in their final form.
    RankOrderedValues(entry, accepted, before);
    RankOrderedValues(entry, accepted, after);
    const ValueMap beforeByPath = ByPath(before), afterAll = ByPath(after);
    ValueMap afterByPath = afterAll;  // what the first save has not matched yet
    // Gets the full map of the second save, since afterByPath loses its entries during the loop
    // and a flag could be gone by the time it is asked for.
    const CAcceptance isAccepted(entry, accepted, beforeByPath, afterAll);
    for (const std::string* fault : {&expectedFault, &actualFault})
        if (!fault->empty()) differences.push_back(entry + ": " + *fault);
    for (const SRecordValue& value : before) {
        const auto found = afterByPath.find(value.path);
        if (found == afterByPath.end()) {
            if (!isAccepted(value.path))
                differences.push_back(entry + ": " + value.path + " = " + value.value + " (line " +
                                      std::to_string(value.line) + ") is missing from the second save");
            continue;
        }
        const SRecordValue& other = *found->second;
        // `other` refers to an element of `after`, not to the map's node, and stays valid after
        // the erase.
        afterByPath.erase(found);
        if (!SameValue(other.value, value.value) && !isAccepted(value.path))
            differences.push_back(entry + ": " + value.path + ": " + value.value + " (line " +
                                  std::to_string(value.line) + ") became " + other.value + " (line " +
                                  std::to_string(other.line) + ")");
    }
    // Walks the vector rather than the map left over, so the messages come in the order of the
    // save's lines.
    for (const SRecordValue& value : after)
        if (afterByPath.count(value.path) && !isAccepted(value.path))
            differences.push_back(entry + ": " + value.path + " = " + value.value + " (line " +
                                  std::to_string(value.line) + ") is only in the second save");
}

}  // namespace

std::vector<SRecordValue> ReadRecordValues(const std::string& text, std::string* fault)
{
    CReader reader;
    // An opening line comes before its end, so the closing words are gathered in a pass of their
    // own first. The 7 is the length of "END_OF_".
    for (size_t at = text.find("END_OF_"); at != std::string::npos; at = text.find("END_OF_", at + 7)) {
        const size_t end = text.find_first_of(" \t\r\n\"", at + 7);
        reader.closed.insert(text.substr(at + 7, (end == std::string::npos ? text.size() : end) - at - 7));
    }
    // A quoted text may hold line breaks: a line ends at a break outside
    // quotes, and it is numbered by the line it starts on.
    int number = 1, lineStart = 1;
    bool quoted = false, escaped = false;
    size_t start = 0;
    // Runs one step past the end, where a line break is assumed, so a last line without a break is
    // read too.
    for (size_t at = 0; at <= text.size(); ++at) {
        const char c = at < text.size() ? text[at] : '\n';
        if (quoted) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\n') {
            reader.Line(std::string_view(text).substr(start, at - start), lineStart);
            start = at + 1;
            // `number` counts every break, even in quotes: a line that starts on 4 and holds two
            // quoted breaks is reported as 4, and the next one starts on 7.
            lineStart = number + 1;
        }
        if (c == '\n') ++number;
    }
    reader.End();
    if (fault) *fault = reader.fault;
    // A member is not moved by a plain return, so the move is spelled out to spare copying all
    // values.
    return std::move(reader.values);
}

bool PathMatches(const std::string& path, const char* pattern)
{
    // Greedy matching with one backtrack point per "*", as file masks match.
    const char* p = pattern;
    // `at` is the place in the path, and `starAt` is where the text after the last "*" was last
    // tried.
    size_t at = 0, starAt = std::string::npos;
    const char* star = nullptr;
    while (at < path.size()) {
        if (*p == '*') {
            star = p++;
            starAt = at;
        } else if (*p != '\0' && *p == path[at]) {
            ++p;
            ++at;
        } else if (star) {
            p = star + 1;
            at = ++starAt;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

std::vector<std::string> CompareSaves(const SaveEntries& expected, const SaveEntries& actual,
                                      const std::vector<SAcceptedDifference>& accepted)
{
    std::vector<std::string> differences;
    for (const auto& [name, text] : expected) {
        const auto other = actual.find(name);
        if (other == actual.end()) {
            // Whole entries that are missing are reported without asking `accepted`, which only
            // applies to entries both saves have.
            differences.push_back(name + ": the entry is missing from the second save");
            continue;
        }
        CompareEntry(name, text, other->second, accepted, differences);
    }
    for (const auto& [name, text] : actual)
        if (!expected.count(name)) differences.push_back(name + ": the entry is only in the second save");
    return differences;
}

}  // namespace gametest
