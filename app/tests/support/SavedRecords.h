#pragma once
// A save's entries read as records, for comparing two saves record by
// record and field by field. An entry's text (the record scheme: "name TYPE
// value" lines, "[name] Class RECORD" ... "END_OF_Class", "[name] ARRAY n"
// ... "END_OF_name", keyword blocks "WORD" ... "END_OF_WORD") becomes one
// line per value, each under its path: the records and fields it lies in,
// an element by its index, a record by its class, as in
//   TactGame/logger:Logger/events[3]:LogEvent/time = INT 2400
// and a container's count under its path and "#".
#include <string>
#include <vector>

#include "app/save/SaveSeal.h"

namespace gametest {

struct SRecordValue {
    std::string path;
    std::string value;
    int line = 0;  // in the entry's text, from 1
};

// The values of one entry, in the order they are written; a structure
// that does not close (an end without its start, a start without its end)
// is reported in `fault`, with the values read up to there.
std::vector<SRecordValue> ReadRecordValues(const std::string& text, std::string* fault = nullptr);

// A difference the comparison accepts, with its reason. `entry` names the
// save entry; `pattern` matches a path, "*" standing for any run of
// characters (also "/"), so "*/commanderTime" matches that field in every
// record. An empty pattern accepts the whole entry.
//   kAnyValue: the values may differ in any way.
//   kSameOrder: the values may differ as long as they stand in the same
//     order: each value of the pattern is replaced by its rank among the
//     entry's values of the pattern (equal values share a rank) before the
//     comparison, so ties must stay ties.
//   kWhereFlagged: only in records that hold the field `flag` with the value
//     `flagValue` in either save; the pattern names the records (a path up
//     to a record, as "*:CItemManager/items[*]:CItem"), every field below
//     them may differ.
struct SAcceptedDifference {
    enum EKind { kAnyValue, kSameOrder, kWhereFlagged };
    const char* entry;
    const char* pattern;
    const char* reason;
    EKind kind = kAnyValue;
    const char* flag = nullptr;
    const char* flagValue = nullptr;
};

bool PathMatches(const std::string& path, const char* pattern);

// Every difference between two saves (their entries by name) that no
// accepted difference covers, one line each: the entry, the path (the
// record and field) and both values, or the path present in one alone.
std::vector<std::string> CompareSaves(const SaveEntries& expected, const SaveEntries& actual,
                                      const std::vector<SAcceptedDifference>& accepted);

}  // namespace gametest
