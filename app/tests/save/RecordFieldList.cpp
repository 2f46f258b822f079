#include "app/tests/save/RecordFieldList.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace savetest {
namespace {

std::vector<std::string_view> WordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsContainerTag(std::string_view word) { return word == "ARRAY" || word == "PARRAY" || word == "SET"; }

// The class of a record's header line ("[name] Class RECORD"); a class
// with a blank stands quoted ("[name] \"Two words\" RECORD"). Empty for
// another line.
std::string RecordTagOf(std::string_view line, const std::vector<std::string_view>& words)
{
    if (words.size() < 2 || words.back() != "RECORD") return {};
    const std::string_view head = Trimmed(line.substr(0, line.rfind("RECORD")));
    if (head.size() >= 2 && head.back() == '"') {
        const size_t open = head.rfind('"', head.size() - 2);
        if (open != std::string_view::npos) return std::string(head.substr(open + 1, head.size() - open - 2));
    }
    return std::string(words[words.size() - 2]);
}

// The end line of a record of class `tag`, quoted as its header was.
std::string EndLineOf(const std::string& tag)
{
    const std::string end = "END_OF_" + tag;
    return tag.find(' ') == std::string::npos ? end : '"' + end + '"';
}

// A record or a container whose end line has not come yet.
struct SOpenEntry {
    bool record = false;
    std::string tag;  // the record's class
    std::string closer;
    int line = 0;
    std::vector<std::string> entries;  // the record's own lines, trimmed
    int nullPointers = 0;              // its bare "PTR 0" lines
};

// `name` as the save writes a word with a blank: quoted, '"' and '\\'
// escaped.
std::string QuotedWord(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

bool StartsWithWord(const std::string& entry, const std::string& word)
{
    return entry.compare(0, word.size(), word) == 0 && (entry.size() == word.size() || entry[word.size()] == ' ');
}

bool Writes(const SOpenEntry& record, const std::string& name)
{
    const std::string quoted = QuotedWord(name);
    return std::any_of(record.entries.begin(), record.entries.end(), [&](const std::string& entry) {
        return StartsWithWord(entry, name) || StartsWithWord(entry, quoted);
    });
}

// The listed fields `record` does not write and no bare "PTR 0" of it can
// stand for.
std::vector<std::string> Missing(const SOpenEntry& record, const std::vector<SListedField>& fields)
{
    std::vector<std::string> missing;
    int pointers = 0;
    for (const SListedField& field : fields) {
        if (field.repeated || Writes(record, field.name)) continue;
        if (field.pointer && pointers < record.nullPointers) {
            ++pointers;
            continue;
        }
        missing.push_back(field.name);
    }
    return missing;
}

}  // namespace

bool CRecordFieldList::Read(const std::string& text, std::string& error)
{
    records.clear();
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const size_t colon = trimmed.find(':');
        const std::string tag(Trimmed(trimmed.substr(0, colon == std::string_view::npos ? 0 : colon)));
        if (tag.empty()) {
            error = "line " + std::to_string(number) + " names no record: " + line;
            return false;
        }
        std::vector<SListedField> fields;
        std::string_view rest = trimmed.substr(colon + 1);
        while (!Trimmed(rest).empty()) {
            const size_t comma = std::min(rest.find(','), rest.size());
            SListedField field;
            field.name = std::string(Trimmed(rest.substr(0, comma)));
            rest = rest.substr(std::min(comma + 1, rest.size()));
            if (!field.name.empty() && field.name.back() == '*') field.pointer = true;
            if (!field.name.empty() && field.name.back() == '?') field.repeated = true;
            if (field.pointer || field.repeated) field.name.pop_back();
            if (field.name.empty()) {
                error = "line " + std::to_string(number) + " has an empty field name";
                return false;
            }
            fields.push_back(std::move(field));
        }
        records[tag].push_back(std::move(fields));
    }
    return true;
}

bool CRecordFieldList::ReadShipped(std::string& error)
{
    std::ifstream file(VYX_RECORD_FIELD_LIST, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        error = std::string("cannot read ") + VYX_RECORD_FIELD_LIST;
        return false;
    }
    return Read(text.str(), error);
}

std::vector<std::string> CRecordFieldList::Check(const std::string& saved, std::set<std::string>* seen) const
{
    std::vector<std::string> faults;
    std::vector<SOpenEntry> open;
    const auto closeRecord = [&](const SOpenEntry& record) {
        const auto listed = records.find(record.tag);
        if (listed == records.end()) return;
        if (seen) seen->insert(record.tag);
        std::vector<std::string> fewest;
        for (const std::vector<SListedField>& fields : listed->second) {
            std::vector<std::string> missing = Missing(record, fields);
            if (missing.empty()) return;
            if (fewest.empty() || missing.size() < fewest.size()) fewest = std::move(missing);
        }
        std::string fault = record.tag + " at line " + std::to_string(record.line) + ": no";
        for (const std::string& name : fewest) fault += " \"" + name + "\"";
        faults.push_back(fault);
    };
    std::istringstream lines(saved);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::vector<std::string_view> words = WordsOf(line);
        if (words.empty()) continue;
        if (!open.empty() && Trimmed(line) == open.back().closer) {
            if (open.back().record) closeRecord(open.back());
            open.pop_back();
            continue;
        }
        if (!open.empty() && open.back().record) {
            if (words[0] == "PTR")
                open.back().nullPointers += words.size() > 1 && words[1] == "0";
            else
                open.back().entries.emplace_back(Trimmed(line));
        }
        SOpenEntry entry;
        entry.line = number;
        entry.tag = RecordTagOf(line, words);
        if (!entry.tag.empty()) {
            entry.record = true;
            entry.closer = EndLineOf(entry.tag);
            open.push_back(std::move(entry));
        } else if (words.size() >= 2 && IsContainerTag(words[1])) {
            entry.closer = "END_OF_" + std::string(words[0]);
            open.push_back(std::move(entry));
        }
    }
    for (const SOpenEntry& entry : open)
        faults.push_back("the entry at line " + std::to_string(entry.line) + " has no \"" + entry.closer + "\"");
    return faults;
}

}  // namespace savetest
