#pragma once
// The field list of the save's records (SaveRecordFields.txt), and a check
// of a saved text against it: every record the text holds must be of a
// listed kind and write exactly the fields its list names. One serializer
// reads and writes each record, so a field dropped from it goes from both
// directions at once and a round trip cannot see it; the list is kept apart
// from the serializers, so it can. A field added to a serializer and not to
// the list is a fault too, so the list cannot fall behind the records.
//
// The list is cut into worlds ("[campaign]", "[battle]"): each world is a
// small game that a fast test builds and saves, and it must hold every kind
// of its part at least once, each listed way of meeting a kind, and each
// field a record may leave out, so that no field of any kind goes unchecked.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace savetest {

struct SListedField {
    std::string name;
    bool pointer = false;   // a null one is written as a bare "PTR 0"
    bool optional = false;  // a record may not write it (an element of a counted array, a field of some records)
    bool block = false;     // from this word on, the record is in a format of its own (not fields)
};

// One way to meet a kind: the fields of one class saved under its tag.
struct SRecordForm {
    std::vector<SListedField> fields;
    std::string world;
};

// What the records of checked texts wrote: for each tag and form, the
// names any of its records wrote.
using MetFields = std::map<std::string, std::map<size_t, std::set<std::string>>>;

class CRecordFieldList {
public:
    // Reads the list's text; false (with `error` naming the line) when a
    // line is neither "[world]" nor "Tag: name, name, ...". Kinds before
    // the first "[world]" belong to the world "".
    bool Read(const std::string& text, std::string& error);
    // Reads the list kept beside the save tests' sources.
    bool ReadShipped(std::string& error);

    // One line for each record of `saved` that is of no listed kind ("Tag
    // at line n: not in the field list") or whose fields no form of its
    // kind lists exactly ("Tag at line n: no \"name\"; unlisted
    // \"other\"", for the nearest form). What the records wrote goes into
    // `met` when it is given, also for records at fault.
    std::vector<std::string> Check(const std::string& saved, MetFields* met = nullptr) const;

    // One line for each kind of `world` whose saves in `met` miss a part:
    // "Tag: not in the save", "Tag: no record as \"first field, ...\""
    // for a form no record met, "Tag: \"name\" never written" for a field
    // that the records of its form could leave out and all did.
    std::vector<std::string> Unmet(const MetFields& met, const std::string& world) const;

    bool Lists(const std::string& tag) const { return records.count(tag) != 0; }
    // The kinds of `world`, in order of their tags.
    std::vector<std::string> KindsOf(const std::string& world) const;

private:
    // A tag may stand for two classes saved under one name: each form is
    // one way to meet it.
    std::map<std::string, std::vector<SRecordForm>> records;
};

}  // namespace savetest
