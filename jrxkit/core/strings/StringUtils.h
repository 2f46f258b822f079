#pragma once
// Small operations on standard strings and the base library's strings.
#include <string>
#include <vector>

#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

class LocalizationPack;

namespace jrx {

// Clears `result` and fills it from `format`, printf-like: "%d" (int, with an
// optional "0" or blank pad and a width), "%f" and "%g" (double, width and
// precision), "%s" (text) and "%S" (std::string) appended unchanged, "%q" and
// "%Q" the same quoted with QuoteString, "%m" (data pointer and byte count)
// as base64, "%%" a percent sign. Any other conversion letter ends the
// formatting. Returns 0, or -1 for a null or malformed format (`result` then
// holds what was formatted before the fault).
int FormatStdString(std::string& result, const char* format, ...);

// The text `key` of `package` in the main window's localisation pack. A key
// containing "DEBUG", or any key while no pack is registered, is its own text.
tvk::CMLString LocalizeString(const std::string& key, const std::string& package);

// The pack LocalizeString looks keys up in; the main window registers its own
// (null when it goes).
void SetLocalizationPack(LocalizationPack* pack);

}  // namespace jrx

// Appends the base64 text of `size` bytes at `data`, then one zero character.
void AppendBase64(std::string& text, const void* data, size_t size);

// An empty string stays empty; otherwise the text is put in double quotes
// with a backslash before each line feed, carriage return, double quote and
// backslash (the character itself follows unchanged).
void QuoteString(std::string& text);

// Appends to `list` the pieces of `text` between occurrences of `separator`:
// empty pieces between separators and before a leading one are kept, a
// trailing separator adds no empty last piece. An empty text appends
// nothing; a null or empty separator, or one longer than the text, appends
// the whole text.
void SplitString(const tvk::CString& text, const char* separator, std::vector<tvk::CString>& list);
