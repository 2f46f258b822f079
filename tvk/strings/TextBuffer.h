#pragma once
// Shared by the 8-bit and wide strings: buffers of exactly length + 1
// characters from operator new, null for the empty text. Private to the
// string classes.
#include <cstddef>
#include <cstring>
#include <string>

#include "tvk/strings/TextOps.h"

namespace tvk::detail {

template <typename Char>
size_t TextLength(const Char* text)
{
    if (!text) return 0;
    return std::char_traits<Char>::length(text);
}

// A new buffer holding `head` then `tail`, terminated; null when both are empty
// and `keepEmpty` is false.
template <typename Char>
Char* JoinText(const Char* head, size_t headLength, const Char* tail, size_t tailLength, bool keepEmpty)
{
    const size_t length = headLength + tailLength;
    if (length == 0 && !keepEmpty) return nullptr;
    Char* buffer = new Char[length + 1];
    if (headLength) std::memcpy(buffer, head, headLength * sizeof(Char));
    if (tailLength) std::memcpy(buffer + headLength, tail, tailLength * sizeof(Char));
    buffer[length] = 0;
    return buffer;
}

template <typename Char>
bool TextEquals(const Char* a, const Char* b)
{
    const size_t length = TextLength(a);
    return length == TextLength(b) && (length == 0 || std::memcmp(a, b, length * sizeof(Char)) == 0);
}

template <typename Char>
bool TextEqualsNoCase(const Char* a, const Char* b)
{
    const size_t length = TextLength(a);
    if (length != TextLength(b)) return false;
    for (size_t i = 0; i < length; ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

// Appends `text` in double quotes, with a backslash before each line feed,
// carriage return, double quote and backslash.
template <typename Char>
void AppendQuoted(std::basic_string<Char>& out, const Char* text, size_t length)
{
    out.push_back('"');
    for (size_t i = 0; i < length; ++i) {
        const Char c = text[i];
        if (c == '\n' || c == '\r' || c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

// Appends the base64 characters of `byteCount` bytes, widened to `Char`.
void AppendBase64Text(std::string& out, const void* data, size_t byteCount);
void AppendBase64Text(std::u16string& out, const void* data, size_t byteCount);

}  // namespace tvk::detail
