#pragma once
// Formatting of localised texts. A localised text is data, never a trusted
// format: only what the call supplies is filled in, and every other "%"
// sequence is shown as written.
#include "tvk/strings/WString.h"

namespace db {

// The widest field a localised "%d" may ask for; wider ones are cut to it.
constexpr int kMaxFormatWidth = 64;

// `format` with its first "%d" replaced by `value` in decimal. The
// conversion may carry the flags "-" (left-justified) and "0" (zero fill)
// and a width (at most kMaxFormatWidth), which are honoured. Every other "%"
// sequence, further "%d" and "%%" included, stays as written; a format
// without "%d" comes back unchanged.
tvk::CWString FormatFirstInt(const tvk::CWString& format, int value);

}  // namespace db
