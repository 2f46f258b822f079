#pragma once
// The field list of the save's records (SaveRecordFields.txt), and a check
// of a saved text against it: every record the text holds must write every
// field its list names. One serializer reads and writes each record, so a
// field dropped from it goes from both directions at once and a round trip
// cannot see it; the list is kept apart from the serializers, so it can.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace savetest {

struct SListedField {
    std::string name;
    bool pointer = false;   // a null one is written as a bare "PTR 0"
    bool repeated = false;  // once per element of a counted array, maybe never
};

class CRecordFieldList {
public:
    // Reads the list's text; false (with `error` naming the line) when a
    // line is not "Tag: name, name, ...".
    bool Read(const std::string& text, std::string& error);
    // Reads the list kept beside the save tests' sources.
    bool ReadShipped(std::string& error);

    // One line for each record of `saved` whose listed fields it does not
    // all write: "Tag at line n: no \"name\"". Records the list does not
    // name are passed over. The tags of the checked records go into `seen`
    // when it is given.
    std::vector<std::string> Check(const std::string& saved, std::set<std::string>* seen = nullptr) const;

    bool Lists(const std::string& tag) const { return records.count(tag) != 0; }

private:
    // A tag may stand for two classes saved under one name: each list is one
    // way to meet it.
    std::map<std::string, std::vector<std::vector<SListedField>>> records;
};

}  // namespace savetest
