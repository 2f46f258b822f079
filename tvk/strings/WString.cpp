/*
 * Implements the 16-bit counterpart of CString, with the same owned buffer, null for empty, and a
 * length found by scanning for the zero unit. Assign and append calls go through JoinText and
 * TakeBuffer, so a source inside the string's own text is copied before it is freed. Erase and a
 * cut of the own buffer work in place instead, which leaves the allocation larger than the text.
 */
#include "tvk/strings/WString.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "tvk/strings/Formatter.h"
#include "tvk/strings/TextBuffer.h"

namespace tvk {

CWString::CWString(const char16_t* source) { Assign(source); }

CWString::CWString(const CWString& other) { Assign(other.text); }

CWString& CWString::operator=(CWString&& other) noexcept
{
    if (&other != this) {
        Destroy();
        text = other.text;
        other.text = nullptr;
    }
    return *this;
}

CWString::~CWString() { Destroy(); }

void CWString::Destroy()
{
    delete[] text;
    // The null lets operator= and Erase use this on a live object: the destructor can later run
    // delete[] again without harm.
    text = nullptr;
}

void CWString::TakeBuffer(char16_t* buffer)
{
    delete[] text;
    text = buffer;
}

bool CWString::Reserve(size_t count)
{
    // The old text is freed here and not carried over, so a caller that still needs it must copy
    // it first.
    TakeBuffer(count ? new char16_t[count + 1] : nullptr);
    if (!text) return false;
    text[0] = text[count] = 0;  // as tvk::CString::Reserve
    return true;
}

CWString& CWString::AssignN(const char16_t* units, size_t count)
{
    // Only the exact start of the buffer counts as the own text. A pointer further in takes the
    // copying path below, which reads `count` units without looking for a terminator.
    if (units && units == text) {
        const size_t length = GetLength();
        text[count < length ? count : length] = 0;
        return *this;
    }
    TakeBuffer(detail::JoinText<char16_t>(units, units ? count : 0, nullptr, 0, false));
    return *this;
}

CWString& CWString::Assign(const char16_t* source) { return AssignN(source, detail::TextLength(source)); }

CWString& CWString::AssignString(const CWString& other)
{
    if (&other == this) return *this;
    return AssignN(other.text, other.GetLength());
}

CWString& CWString::Append(const char16_t* units, size_t count)
{
    if (count == 0 || !units) return *this;
    TakeBuffer(detail::JoinText<char16_t>(text, GetLength(), units, count, false));
    return *this;
}

CWString& CWString::AppendCStr(const char16_t* source) { return Append(source, detail::TextLength(source)); }

CWString& CWString::AppendString(const CWString& other) { return Append(other.text, other.GetLength()); }

CWString& CWString::AppendChar(char16_t unit)
{
    // One added unit makes the joined length at least 1, so the buffer is never null, even when
    // the unit is 0 and the text still reads as empty.
    TakeBuffer(detail::JoinText<char16_t>(text, GetLength(), &unit, 1, true));
    return *this;
}

CWString& CWString::AppendBase64(const void* data, size_t byteCount)
{
    std::u16string encoded;
    detail::AppendBase64Text(encoded, data, byteCount);
    return Append(encoded.data(), encoded.size());
}

CWString& CWString::QuoteEscape()
{
    if (!text) return *this;
    std::u16string quoted;
    detail::AppendQuoted(quoted, text, GetLength());
    TakeBuffer(detail::JoinText<char16_t>(quoted.data(), quoted.size(), nullptr, 0, false));
    return *this;
}

bool CWString::Equals(const char16_t* other) const { return detail::TextEquals(text, other); }

bool CWString::EqualsNoCase(const CWString& other) const { return detail::TextEqualsNoCase(text, other.text); }

int CWString::Compare(const char16_t* other) const
{
    const char16_t* a = text ? text : u"";
    const char16_t* b = other ? other : u"";
    // Testing *a is enough: when the units match and *a is not zero, neither text has ended. "ab"
    // against "abc" stops at 0 against 'c' and gives -1.
    for (; *a && *a == *b; ++a, ++b) {
    }
    if (*a == *b) return 0;
    // The order is by code unit, not by code point or language: a surrogate such as 0xD83D sorts
    // before 0xFF21.
    return *a < *b ? -1 : 1;  // char16_t compares unsigned; the terminator orders first
}

CWString& CWString::Erase(size_t pos, size_t count)
{
    const size_t length = GetLength();
    if (pos >= length) return *this;
    // Comparing with length - pos avoids the overflow that pos + count could have with a huge
    // count. The subtraction cannot wrap, because pos < length here.
    if (count > length - pos) count = length - pos;
    if (count == 0) return *this;
    if (count == length) {
        // Erasing the whole text returns to the null buffer, so GetLength is 0 and nothing stays
        // allocated.
        Destroy();
        return *this;
    }
    // The ranges can overlap, hence memmove. Erasing 2 units at 1 from "abcde" moves "de" to index
    // 1 and ends the text at 3, giving "ade".
    std::memmove(text + pos, text + pos + count, (length - pos - count) * sizeof(char16_t));
    text[length - count] = 0;
    return *this;
}

CWString& CWString::Fill(char16_t unit, size_t count)
{
    // A count of 0 frees the old text and leaves the string empty.
    if (!Reserve(count)) return *this;
    for (size_t i = 0; i < count; ++i) text[i] = unit;
    text[count] = 0;
    return *this;
}

int CWString::FormatRaw(const char16_t* format, ...)
{
    if (!format) return -1;
    std::u16string out;
    va_list args;
    va_start(args, format);
    const int result = FormatText(out, format, static_cast<const CWString*>(nullptr), args);
    va_end(args);
    // `out` is complete by now, so the format and its arguments may refer to the text this call
    // replaces.
    AssignN(out.data(), out.size());
    return result;
}

size_t CWString::GetLength() const { return detail::TextLength(text); }

}  // namespace tvk
