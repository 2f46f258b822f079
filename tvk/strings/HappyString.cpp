/*
 * Keeps a string whose copies can share one buffer until one of them is changed. The byte in front
 * of the text counts the further owners: 0 means a single owner, and kFrozen marks a buffer handed
 * out for writing. Assign gets its buffer through Grow and Append through MakeCopy, after which
 * the new length is set and the terminator written. The count is a plain byte without locking, so
 * strings sharing a buffer must not be changed or copied on several threads at once.
 */
#include "tvk/happystring.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "tvk/report/LogFacility.h"
#include "tvk/strings/Formatter.h"
#include "tvk/strings/TextBuffer.h"

namespace tvk {
namespace {

constexpr size_t kMaxCapacity = UINT32_MAX - 2;

size_t RoundCapacity(size_t n)
{
    // Capacities come out as 31, 63, 95 and so on: a length of 40 gives 63, and count byte and
    // terminator make that a block of 65.
    const size_t rounded = n | 31;
    return rounded > kMaxCapacity ? (n > kMaxCapacity ? kMaxCapacity : n) : rounded;
}

}  // namespace

CHappyString::CHappyString(const char* source) { Assign(source); }

CHappyString::CHappyString(const CHappyString& other) { AssignSubstring(other, 0, other.length); }

CHappyString& CHappyString::operator=(const CHappyString& other) { return AssignSubstring(other, 0, other.length); }

CHappyString::~CHappyString() { Release(); }

void CHappyString::Release()
{
    if (text) {
        uint8_t& count = ShareCount();
        if (count == 0 || count == kFrozen)
            delete[](text - 1);
        else
            --count;
    }
    text = nullptr;
    length = 0;
    capacity = 0;
}

// A fresh empty buffer; the caller has released the old one.
void CHappyString::Allocate(size_t newCapacity)
{
    char* buffer = new char[newCapacity + 2];
    buffer[0] = 0;
    text = buffer + 1;
    capacity = static_cast<uint32_t>(newCapacity);
    length = 0;
    Terminate();
}

void CHappyString::MakeCopy(size_t n)
{
    const size_t newCapacity = RoundCapacity(n);
    char* buffer = new char[newCapacity + 2];
    const size_t kept = length < newCapacity ? length : newCapacity;
    // The old text is copied before Release, which may delete it.
    if (kept) std::memcpy(buffer + 1, text, kept);
    Release();
    buffer[0] = 0;
    text = buffer + 1;
    capacity = static_cast<uint32_t>(newCapacity);
    length = static_cast<uint32_t>(kept);
    Terminate();
}

// True means that this string alone holds a buffer with room for n bytes, n > 0; the caller still
// has to set the length and the terminator. With trim the old text may be lost; without it the
// text is kept.
bool CHappyString::Grow(size_t n, bool trim)
{
    if (n > kMaxCapacity) return false;
    if (IsShared()) {
        if (n == 0) {
            --ShareCount();
            text = nullptr;
            length = 0;
            capacity = 0;
            return false;
        }
        MakeCopy(n);
        return true;
    }
    if (n == 0) {
        if (trim) {
            Release();
        } else if (text) {
            length = 0;
            Terminate();
        }
        return false;
    }
    if (trim) {
        // A block above the smallest size is replaced even when it is large enough, so a capacity
        // of 63 drops to 31 for a text of 5 bytes.
        if (capacity > 31 || capacity < n) {
            Release();
            Allocate(RoundCapacity(n));
        }
    } else if (capacity < n) {
        MakeCopy(n);
    }
    return true;
}

CHappyString& CHappyString::Assign(const char* source) { return Assign(source, source ? std::strlen(source) : 0); }

CHappyString& CHappyString::Assign(const char* source, size_t n)
{
    if (source && n && IsInside(source)) {
        // Grow may release this very buffer.
        const std::string copy(source, n);
        return Assign(copy.data(), copy.size());
    }
    if (Grow(source ? n : 0, true)) {
        std::memcpy(text, source, n);
        length = static_cast<uint32_t>(n);
        Terminate();
    }
    return *this;
}

CHappyString& CHappyString::AssignSubstring(const CHappyString& other, size_t pos, size_t n)
{
    pos = pos < other.length ? pos : other.length;
    n = n < other.length - pos ? n : other.length - pos;
    if (&other == this) {
        // The tail goes first, because cutting the head would shift the positions: "abcdef" with
        // pos 2 and n 3 becomes "abcde", then "cde".
        Erase(pos + n, length);
        return Erase(0, pos);
    }
    // Sharing needs the whole string and a count below the limit; otherwise the bytes are copied.
    // Testing n > 0 first ensures a buffer exists before its count is read.
    if (n > 0 && n == other.length && other.ShareCount() < kShareLimit) {
        if (text == other.text) return *this;  // already sharing it
        Release();
        text = other.text;
        length = other.length;
        capacity = other.capacity;
        ++ShareCount();
        return *this;
    }
    return Assign(other.CStr() + pos, n);
}

CHappyString& CHappyString::Append(const char* source, size_t n)
{
    if (n == 0 || !source) return *this;
    // MakeCopy below could free the bytes being appended, as when a string is appended to itself.
    // The copy lies outside, so the second call goes straight on.
    if (IsInside(source)) {
        const std::string copy(source, n);
        return Append(copy.data(), copy.size());
    }
    const size_t newLength = length + n;
    if (newLength > kMaxCapacity) return *this;
    if (IsShared() || capacity < newLength) MakeCopy(newLength);
    std::memcpy(text + length, source, n);
    length = static_cast<uint32_t>(newLength);
    Terminate();
    return *this;
}

CHappyString& CHappyString::AppendCStr(const char* source) { return Append(source, source ? std::strlen(source) : 0); }

CHappyString& CHappyString::Append(size_t n, char c)
{
    if (n == 0) return *this;
    const std::string copies(n, c);
    return Append(copies.data(), n);
}

CHappyString& CHappyString::Append(const CHappyString& other, size_t pos, size_t n)
{
    pos = pos < other.length ? pos : other.length;
    n = n < other.length - pos ? n : other.length - pos;
    return Append(other.CStr() + pos, n);
}

CHappyString& CHappyString::Erase(size_t pos, size_t n)
{
    if (IsShared()) MakeCopy(length);
    if (pos >= length) return *this;
    n = n < length - pos ? n : length - pos;
    if (n == 0) return *this;
    std::memmove(text + pos, text + pos + n, length - pos - n);
    length -= static_cast<uint32_t>(n);
    Terminate();
    return *this;
}

bool CHappyString::operator==(const char* other) const
{
    if (!other) {
        TVK_REPORT("NULL pointer\n");
        return false;
    }
    // Stops at the first zero byte, whereas the comparison of two string objects covers the full
    // length.
    return std::strcmp(CStr(), other) == 0;
}

bool CHappyString::operator==(const CHappyString& other) const
{
    return length == other.length && std::memcmp(CStr(), other.CStr(), length) == 0;
}

CHappyString& CHappyString::QuoteEscape()
{
    if (length == 0) return *this;
    std::string quoted;
    detail::AppendQuoted(quoted, text, length);
    return Assign(quoted.data(), quoted.size());
}

CHappyString& CHappyString::AppendBase64(const void* data, size_t byteCount)
{
    std::string encoded;
    detail::AppendBase64Text(encoded, data, byteCount);
    return Append(encoded.data(), encoded.size());
}

int CHappyString::Format(const char* format, ...)
{
    if (!format) return -1;
    std::string out;
    va_list args;
    va_start(args, format);
    // Formatting goes to a separate text, so this string may be among its own arguments. After -1
    // the part produced before the error is still assigned.
    const int result = FormatText(out, format, static_cast<const CHappyString*>(nullptr), args);
    va_end(args);
    Assign(out.data(), out.size());
    return result;
}

// The index isn't checked, and even a read through this operator ends sharing and freezes the
// buffer.
char& CHappyString::operator[](size_t index) { return begin()[index]; }

char* CHappyString::begin()
{
    // A null text gets an empty block of capacity 31, so the count set below has a byte to live
    // in.
    if (!text || IsShared()) MakeCopy(length);
    ShareCount() = kFrozen;
    return text;
}

}  // namespace tvk
