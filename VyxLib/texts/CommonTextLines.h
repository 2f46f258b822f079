#pragma once
// Building rich texts line by line from the localisation package "Common":
// a line's plain part is its key and its wide part the localised text, used
// as a format when the line has values. Localised formats are data (mods,
// packs), so they go through the checked formatter: one that does not take
// the values given is shown as its text, unformatted.
#include <vector>

#include "VyxLib/database/CheckedFormat.h"
#include "tvk/strings/MLString.h"

namespace texts {

// The package every line of these texts comes from.
constexpr const char* kCommonPackage = "Common";

// `value` without its fraction; values no int holds end at its limits, NaN
// at 0 (numbers in these texts may come from saves).
int TruncatedInt(double value);

// Appends the localised text of `key`.
void AppendLine(tvk::CMLString& text, const char* key);
// Appends the localised text of `key` formatted with `values`.
void AppendFormatted(tvk::CMLString& text, const char* key, const std::vector<db::SFormatValue>& values);
// Appends the rich-text line break "<BR>".
void AppendBreak(tvk::CMLString& text);
// Appends a text shown as it is (a localised name): its wide part only.
void AppendWide(tvk::CMLString& text, const tvk::CWString& wide);

}  // namespace texts
