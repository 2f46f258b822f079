#pragma once
// Formatting of localised texts. A localised text is data, never a trusted
// format: only what the call supplies is filled in, in order, "%%" is one
// "%", and every other "%" sequence is shown as written.
#include <span>

#include "tvk/strings/WString.h"

namespace db {

// The widest field a localised "%d" may ask for; wider ones are cut to it.
constexpr int kMaxFormatWidth = 64;

// A value for a localised format: a text (taken by "%s") or, when `text` is
// null, an integer (taken by "%d").
struct SFormatArgument {
    const char16_t* text = nullptr;
    int value = 0;
};

// `format` with its conversions filled from `arguments` in order: each "%s"
// or "%d" takes the next unused argument when that argument is of its kind
// and otherwise stays as written. "%d" may carry the flags "-"
// (left-justified) and "0" (zero fill) and a width (at most
// kMaxFormatWidth), which are honoured. "%%" writes one "%", as the
// engine's formatter does. Every other "%" sequence stays as written, as do
// conversions left once the arguments are used up.
tvk::CWString FormatArguments(const tvk::CWString& format, std::span<const SFormatArgument> arguments);

// `format` with its first "%d" replaced by `value`, as FormatArguments.
tvk::CWString FormatFirstInt(const tvk::CWString& format, int value);

}  // namespace db
