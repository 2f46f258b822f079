/*
 * Parses a list of record fields into forms, then walks a saved text and compares each closed
 * record with the forms of its tag. Check keeps a stack of open records and containers: a line is
 * credited to the innermost record, which DistanceTo measures once its end line comes. The form
 * with the smallest distance decides both the wording of the fault and where the written names go
 * in the caller's MetFields. Unmet reads that map afterwards; it must come from Check on the same
 * list, since a form is known there only by its index.
 */
#include "app/tests/save/RecordFieldList.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>

namespace savetest {
namespace {

// The carriage return counts as a blank, so lines that end in "\r\n" parse like lines that end in
// "\n".
constexpr std::string_view kBlanks = " \t\r\n";

// Cuts at blanks alone, so a quoted name with a blank comes out as several words; RecordTagOf and
// EntryNameOf go back to the line itself for such names.
std::vector<std::string_view> WordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(kBlanks, at);
        if (at == std::string_view::npos) return words;
        // The last word has no blank after it and the search gives npos; clamped to the size, it
        // makes the next round find nothing and return.
        const size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    // Without this return a text of blanks alone would hand npos to substr, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The save's lines, a quoted text that holds line breaks (a script's
// state) kept inside its line, each with the number of the text line it
// starts on.
std::vector<std::pair<int, std::string_view>> LinesOf(std::string_view text)
{
    // The views point into `text`, which must outlive the result.
    std::vector<std::pair<int, std::string_view>> lines;
    int number = 1, startNumber = 1;
    size_t start = 0;
    bool quoted = false, escaped = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++number;
        if (quoted) {
            // A quote after one backslash does not end the text, but a quote after two does, since
            // the second backslash is itself the escaped character.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        if (c != '\n') continue;
        lines.emplace_back(startNumber, text.substr(start, at - start));
        start = at + 1;
        startNumber = number;
    }
    // A last line without a line break is still a line.
    if (start < text.size()) lines.emplace_back(startNumber, text.substr(start));
    return lines;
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
        // The search starts one before the closing quote. For the 16 characters of lock "Two
        // words" it finds the opening quote at 5 and takes 16 - 5 - 2 = 9 characters.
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

// The name an entry of a record starts with: its first word, or the quoted
// words of a name with a blank ('"' and '\\' escaped). Empty for a line of
// bare values, which names nothing.
std::string EntryNameOf(std::string_view entry)
{
    if (entry.empty()) return {};
    if (entry[0] != '"') {
        const std::string_view word = entry.substr(0, std::min(entry.find_first_of(kBlanks), entry.size()));
        // "0", "-1.5" and ".5" are values and name nothing; a lone "-" is a name. The cast is
        // needed because isdigit is undefined for a negative char.
        const bool value = std::isdigit(static_cast<unsigned char>(word[0])) ||
                           (word.size() > 1 && (word[0] == '-' || word[0] == '.') &&
                            std::isdigit(static_cast<unsigned char>(word[1])));
        return value ? std::string() : std::string(word);
    }
    std::string name;
    for (size_t at = 1; at < entry.size() && entry[at] != '"'; ++at) {
        // Steps over the backslash and takes the next character as it is, so an escaped quote
        // never reaches the loop's end test.
        if (entry[at] == '\\' && at + 1 < entry.size()) ++at;
        name += entry[at];
    }
    return name;
}

// A record or a container whose end line has not come yet.
struct SOpenEntry {
    // False for a container, whose lines are not credited to the record around it.
    bool record = false;
    std::string tag;  // the record's class
    // The whole trimmed line that closes the entry: "END_OF_" and the class of a record, or the
    // field name of a container.
    std::string closer;
    int line = 0;
    std::vector<std::string> entries;  // the record's own lines, trimmed, but for its "PTR" lines
    int nullPointers = 0;              // its bare "PTR 0" lines
};

// How far a record is from one form: the required fields it does not
// write (a bare "PTR 0" may stand for a pointer), and the names it writes
// that the form does not list, up to the form's block.
struct SFormDistance {
    std::vector<std::string> missing, unlisted;
    // Every name met, listed or not, and the block's own name; Check passes the set on to `met`.
    std::set<std::string> written;
    size_t Size() const { return missing.size() + unlisted.size(); }
};

// The name must end where a space or the entry's end follows, so a longer name that merely begins
// with `word` does not match.
bool StartsWithWord(std::string_view entry, const std::string& word)
{
    return entry.compare(0, word.size(), word) == 0 && (entry.size() == word.size() || entry[word.size()] == ' ');
}

// The name `entry` writes, as `form` would name it: a listed name with a
// blank may stand unquoted.
std::string NameIn(std::string_view entry, const SRecordForm& form)
{
    // Tried before the first word, which for "(int &)kind INT 2" would be just "(int".
    for (const SListedField& field : form.fields)
        if (field.name.find(' ') != std::string::npos && StartsWithWord(entry, field.name)) return field.name;
    return EntryNameOf(entry);
}

// With the form "id, state, lock*, steps[i]?", a record that writes only id and one "PTR 0" has
// distance 1: state is missing, the null stands for lock, and steps[i] may be left out.
SFormDistance DistanceTo(const SOpenEntry& record, const SRecordForm& form)
{
    SFormDistance distance;
    std::set<std::string> listed, blocks;
    for (const SListedField& field : form.fields) (field.block ? blocks : listed).insert(field.name);
    for (const std::string& entry : record.entries) {
        const std::string name = NameIn(entry, form);
        if (name.empty()) continue;
        distance.written.insert(name);
        // The block's name is already in `written`, so Unmet can see that it was met; the lines
        // after it are not read as fields.
        if (blocks.count(name)) break;
        if (!listed.count(name) &&
            std::find(distance.unlisted.begin(), distance.unlisted.end(), name) == distance.unlisted.end())
            distance.unlisted.push_back(name);
    }
    int pointers = 0;
    for (const SListedField& field : form.fields) {
        if (field.optional || field.block || distance.written.count(field.name)) continue;
        // A bare "PTR 0" does not say which field it was, so each one excuses one unwritten
        // pointer field, in the form's order, and never a plain field.
        if (field.pointer && pointers < record.nullPointers) {
            ++pointers;
            continue;
        }
        distance.missing.push_back(field.name);
    }
    return distance;
}

std::string Quoted(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += " \"" + name + "\"";
    return text;
}

// The form's fields as the list names them, for a message.
std::string FormText(const SRecordForm& form)
{
    std::string text;
    for (const SListedField& field : form.fields) text += (text.empty() ? "" : ", ") + field.name;
    return text.empty() ? "no field" : text;
}

// A field of the list with its marks ("name*", "name?", "name...")
// taken off; false for an empty name.
bool ParseField(std::string_view word, SListedField& field)
{
    // Marks come off the end one at a time, in whatever order they stand; a word made of marks
    // alone ends up empty and is refused.
    while (!word.empty()) {
        if (word.back() == '*') {
            field.pointer = true;
            word.remove_suffix(1);
        } else if (word.back() == '?') {
            field.optional = true;
            word.remove_suffix(1);
        } else if (word.size() >= 3 && word.substr(word.size() - 3) == "...") {
            field.block = true;
            word.remove_suffix(3);
        } else {
            break;
        }
    }
    field.name = std::string(Trimmed(word));
    return !field.name.empty();
}

}  // namespace

bool CRecordFieldList::Read(const std::string& text, std::string& error)
{
    // Forms are appended below, so without this a second Read would add to the first one's forms.
    records.clear();
    std::istringstream lines(text);
    int number = 0;
    std::string world;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            world = std::string(Trimmed(trimmed.substr(1, trimmed.size() - 2)));
            continue;
        }
        const size_t colon = trimmed.find(':');
        // A line without a colon gets an empty tag here and fails like ": a, b" does, before colon
        // + 1 is used.
        const std::string tag(Trimmed(trimmed.substr(0, colon == std::string_view::npos ? 0 : colon)));
        if (tag.empty()) {
            error = "line " + std::to_string(number) + " names no record: " + line;
            return false;
        }
        SRecordForm form;
        form.world = world;
        std::string_view rest = trimmed.substr(colon + 1);
        while (!Trimmed(rest).empty()) {
            const size_t comma = std::min(rest.find(','), rest.size());
            SListedField field;
            if (!ParseField(Trimmed(rest.substr(0, comma)), field)) {
                error = "line " + std::to_string(number) + " has an empty field name";
                return false;
            }
            // When no comma is left, comma equals the size and comma + 1 would lie past the end,
            // where substr throws.
            rest = rest.substr(std::min(comma + 1, rest.size()));
            form.fields.push_back(std::move(field));
        }
        // A repeated tag adds a form instead of replacing the first; its position here is the
        // form's key in MetFields.
        records[tag].push_back(std::move(form));
    }
    return true;
}

bool CRecordFieldList::ReadShipped(std::string& error)
{
    std::ifstream file(VYX_RECORD_FIELD_LIST, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open sets the failbit of `file` itself, and the copy does not clear it, so the test
    // can follow the copy.
    if (!file) {
        error = std::string("cannot read ") + VYX_RECORD_FIELD_LIST;
        return false;
    }
    return Read(text.str(), error);
}

std::vector<std::string> CRecordFieldList::Check(const std::string& saved, MetFields* met) const
{
    std::vector<std::string> faults;
    std::vector<SOpenEntry> open;
    const auto closeRecord = [&](const SOpenEntry& record) {
        const std::string at = record.tag + " at line " + std::to_string(record.line) + ": ";
        const auto listed = records.find(record.tag);
        if (listed == records.end()) {
            faults.push_back(at + "not in the field list");
            return;
        }
        size_t nearest = 0;
        SFormDistance best;
        for (size_t form = 0; form < listed->second.size(); ++form) {
            SFormDistance distance = DistanceTo(record, listed->second[form]);
            // `best` starts with distance 0, so the first form must be taken unconditionally. On a
            // tie the earlier form stays.
            if (form == 0 || distance.Size() < best.Size()) {
                nearest = form;
                best = std::move(distance);
            }
        }
        // Comes before the return for a faultless record, so records with and without faults both
        // count as met.
        if (met) (*met)[record.tag][nearest].insert(best.written.begin(), best.written.end());
        if (best.Size() == 0) return;
        std::string fault = at;
        if (!best.missing.empty()) fault += "no" + Quoted(best.missing);
        if (!best.missing.empty() && !best.unlisted.empty()) fault += ";";
        if (!best.unlisted.empty()) fault += (best.missing.empty() ? "unlisted" : " unlisted") + Quoted(best.unlisted);
        faults.push_back(fault);
    };
    for (const auto& [number, line] : LinesOf(saved)) {
        const std::vector<std::string_view> words = WordsOf(line);
        if (words.empty()) continue;
        // Only the innermost entry can close. Records are judged as they close, so a nested
        // record's faults come before those of the record around it.
        if (!open.empty() && Trimmed(line) == open.back().closer) {
            if (open.back().record) closeRecord(open.back());
            open.pop_back();
            continue;
        }
        if (!open.empty() && open.back().record) {
            // Runs before the line is opened as an entry of its own, so "lock Lock RECORD" first
            // gives the outer record its name "lock". A "PTR 1" line is dropped: the named line
            // after it does the naming.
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
    // Entries left open are reported from the outermost inwards and their fields are not compared.
    // An inner entry that never closes keeps the outer ones open too.
    for (const SOpenEntry& entry : open)
        faults.push_back("the entry at line " + std::to_string(entry.line) + " has no \"" + entry.closer + "\"");
    return faults;
}

std::vector<std::string> CRecordFieldList::Unmet(const MetFields& met, const std::string& world) const
{
    std::vector<std::string> unmet;
    for (const auto& [tag, forms] : records) {
        const auto metTag = met.find(tag);
        for (size_t form = 0; form < forms.size(); ++form) {
            if (forms[form].world != world) continue;
            if (metTag == met.end()) {
                unmet.push_back(tag + ": not in the save");
                // One line is enough for an absent kind, even if it has several forms in this
                // world.
                break;
            }
            const auto written = metTag->second.find(form);
            if (written == metTag->second.end()) {
                unmet.push_back(tag + ": no record as \"" + FormText(forms[form]) + "\"");
                continue;
            }
            // Required fields are left to Check, which faults a record without them; only a field
            // that may be absent can go unwritten unnoticed.
            for (const SListedField& field : forms[form].fields)
                if ((field.optional || field.block) && !written->second.count(field.name))
                    unmet.push_back(tag + ": \"" + field.name + "\" never written");
        }
    }
    return unmet;
}

std::vector<std::string> CRecordFieldList::KindsOf(const std::string& world) const
{
    std::vector<std::string> kinds;
    for (const auto& [tag, forms] : records)
        if (std::any_of(forms.begin(), forms.end(), [&](const SRecordForm& form) { return form.world == world; }))
            kinds.push_back(tag);
    return kinds;
}

}  // namespace savetest
