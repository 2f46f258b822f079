#pragma once
// Formatting with localised texts as formats. A localised text comes from
// the localisation pack, a mod or the remote database: it is data, so its
// conversions are checked against the values the call supplies before any
// is used.
//
// Accepted conversions: %d and %i (an int), %s (a wide text), %f, %g and %e
// (a double), each with the flags "-", "+", " ", "#" and "0", a width and a
// precision of at most kMaxFormatField, and "%%"; and "%[one|other]", which
// takes no value and writes the form that the number of the last %d or %i
// before it calls for ("1 %[day|days]" gives "1 day", "3 %[day|days]" gives
// "3 days"), so that a count's words read in their number. A format is used only when
// its conversions match the values in number and kind, in order. Anything
// else (another conversion, "*", a wider field, too few or too many values,
// a value of the wrong kind) leaves the text as it stands, logs `key`
// once per run and tells the installed window content observer each time.
#include <string>
#include <string_view>
#include <vector>

#include "tvk/strings/WString.h"

namespace db {

// The widest field a checked format may ask for.
constexpr int kMaxFormatField = 64;

// One value for a checked format.
struct SFormatValue {
    enum EKind { kInt, kReal, kText };
    SFormatValue(int value) : kind(kInt), integer(value) {}                           // NOLINT: values convert freely
    SFormatValue(double value) : kind(kReal), real(value) {}                          // NOLINT
    SFormatValue(const char16_t* value) : kind(kText), text(value) {}                 // NOLINT
    SFormatValue(const tvk::CWString& value) : kind(kText), text(value.GetText()) {}  // NOLINT

    EKind kind;
    int integer = 0;
    double real = 0.0;
    const char16_t* text = nullptr;  // null reads as the empty text
};

// `format` filled with `values`, or `format` unchanged when it does not match
// them; `key` names the text in the log.
tvk::CWString FormatChecked(const tvk::CWString& format, const std::vector<SFormatValue>& values, const char* key);
// The same appended to `out`, for texts built from many lines.
void AppendFormatChecked(std::u16string& out, std::u16string_view format, const std::vector<SFormatValue>& values,
                         const char* key);

}  // namespace db
