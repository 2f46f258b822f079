/*
 * Implements the 8-bit string as one owned, zero-terminated buffer with no stored length. Changes
 * that need a new buffer build it with JoinText and hand it to TakeBuffer, which frees the old
 * one; Reserve instead drops the old text first. Because GetLength scans for the terminator, a
 * zero character inside the buffer ends the text for the methods that use it.
 */
#include "tvk/strings/String.h"

#include <cstdarg>
#include <string>

#include "tvk/strings/Formatter.h"
#include "tvk/strings/TextBuffer.h"

namespace tvk {

CString::CString(const char* source) { Assign(source); }

// The member initialiser has already set text to null, so the delete[] reached through Assign has
// nothing to free.
CString::CString(const CString& other) { Assign(other.text); }

CString& CString::operator=(CString&& other) noexcept
{
    // Without this test a self-move would free the text and end with a null buffer.
    if (&other != this) {
        delete[] text;
        text = other.text;
        other.text = nullptr;
    }
    return *this;
}

CString::~CString()
{
    delete[] text;
    text = nullptr;
}

void CString::TakeBuffer(char* buffer)
{
    delete[] text;
    text = buffer;
}

bool CString::Reserve(size_t len)
{
    TakeBuffer(len ? new char[len + 1] : nullptr);
    // Reached only for a length of 0, since a failing new throws instead of returning null.
    if (!text) return false;
    // Terminated at both ends, so a reader never runs past the buffer
    // before the caller has written it.
    text[0] = text[len] = '\0';
    return true;
}

CString& CString::AssignN(const char* source, size_t len)
{
    if (source && source == text) {
        const size_t length = GetLength();
        // Cutting "hello" at 3 writes the terminator at index 3 and keeps the six-character
        // buffer. Cutting at 0 leaves an empty text whose GetText is not null.
        text[len < length ? len : length] = '\0';
        return *this;
    }
    // Build the new buffer before releasing the old one, so a source inside
    // this string's own text stays readable.
    TakeBuffer(detail::JoinText<char>(source, source ? len : 0, nullptr, 0, false));
    return *this;
}

CString& CString::Assign(const char* source) { return AssignN(source, detail::TextLength(source)); }

CString& CString::AssignString(const CString& other)
{
    if (&other == this) return *this;
    return AssignN(other.text, other.GetLength());
}

CString& CString::Append(const char* source, size_t len)
{
    if (len == 0 || !source) return *this;
    // JoinText has copied both parts before the old buffer is freed, so `source` may point into
    // this string's own text.
    TakeBuffer(detail::JoinText<char>(text, GetLength(), source, len, false));
    return *this;
}

CString& CString::AppendCStr(const char* source) { return Append(source, detail::TextLength(source)); }

CString& CString::AppendString(const CString& other) { return Append(other.text, other.GetLength()); }

CString& CString::AppendChar(char c)
{
    TakeBuffer(detail::JoinText<char>(text, GetLength(), &c, 1, true));
    return *this;
}

CString& CString::AppendBase64(const void* data, size_t byteCount)
{
    std::string encoded;
    detail::AppendBase64Text(encoded, data, byteCount);
    return Append(encoded.data(), encoded.size());
}

CString& CString::QuoteEscape()
{
    if (!text) return *this;
    std::string quoted;
    detail::AppendQuoted(quoted, text, GetLength());
    // The quotes make this at least two characters long, so a zero-length text in its own buffer
    // becomes a pair of quotes, while a null text has already returned above.
    TakeBuffer(detail::JoinText<char>(quoted.data(), quoted.size(), nullptr, 0, false));
    return *this;
}

bool CString::Equals(const char* other) const { return detail::TextEquals(text, other); }

bool CString::EqualsNoCase(const CString& other) const { return detail::TextEqualsNoCase(text, other.text); }

int CString::FormatRaw(const char* format, ...)
{
    if (!format) return -1;
    std::string out;
    va_list args;
    va_start(args, format);
    const int result = FormatText(out, format, static_cast<const CString*>(nullptr), args);
    va_end(args);
    // Formatting went into `out`, so a format or argument that points into this string's text
    // stays readable until this call.
    AssignN(out.data(), out.size());
    return result;
}

size_t CString::GetLength() const { return detail::TextLength(text); }

}  // namespace tvk
