#pragma once
// tvk::CHappyString: the 8-bit string with shared buffers used for file names
// and paths. Copying a whole string shares its buffer and counts one more
// owner in a byte kept just before the text; the first change through any
// owner gives that owner a private copy. Capacity grows in blocks of 32
// characters.
//
// Buffer: [share count][capacity characters][terminator], from operator new.
// Share count 0: one owner; 1..254: that many further owners; 255: frozen,
// the buffer was handed out for writing and is never shared again.
//
// The share count is not atomic: strings sharing a buffer must not be changed
// or destroyed on different threads at once. Positions beyond the length are
// cut to the length.
#include <cstddef>
#include <cstdint>

namespace tvk {

class CHappyString {
public:
    static constexpr uint8_t kFrozen = 255;
    static constexpr uint8_t kShareLimit = 254;

    CHappyString() = default;
    CHappyString(const char* text);  // NOLINT: converts like the text it holds
    CHappyString(const CHappyString& other);
    CHappyString& operator=(const CHappyString& other);
    CHappyString& operator=(const char* text) { return Assign(text); }
    ~CHappyString();

    // Assignments keep a buffer of up to 31 characters and otherwise take one
    // sized to the new text. A source inside this string's own buffer is
    // copied before the buffer is released. Null is the empty text.
    CHappyString& Assign(const char* text);
    CHappyString& Assign(const char* text, size_t n);
    // `n` characters of `other` from `pos` (n cut to the text). The whole of
    // another string shares its buffer while its count is below 254.
    CHappyString& AssignSubstring(const CHappyString& other, size_t pos, size_t n);

    CHappyString& Append(const char* text, size_t n);
    CHappyString& AppendCStr(const char* text);
    CHappyString& Append(size_t n, char c);
    CHappyString& Append(const CHappyString& other, size_t pos, size_t n);
    CHappyString& Erase(size_t pos, size_t n);

    // A null argument is the fatal "NULL pointer\n" report (false without a
    // log facility).
    bool operator==(const char* text) const;
    bool operator==(const CHappyString& other) const;

    // An empty string stays empty; otherwise as tvk::CString::QuoteEscape.
    CHappyString& QuoteEscape();
    CHappyString& AppendBase64(const void* data, size_t byteCount);

    // This string becomes `format` formatted with the arguments
    // (tvk/strings/Formatter.h); S and Q take a `const CHappyString*`.
    // Returns 0, or -1 for a malformed or null format.
    int Format(const char* format, ...);

    // Writable access freezes the buffer (a shared one is copied first).
    char& operator[](size_t index);
    char* begin();
    char* end() { return begin() + length; }
    char operator[](size_t index) const { return text && index < length ? text[index] : '\0'; }
    const char* begin() const { return CStr(); }
    const char* end() const { return CStr() + length; }

    const char* GetText() const { return text; }  // null when empty
    const char* CStr() const { return text ? text : ""; }
    size_t GetLength() const { return length; }
    size_t GetCapacity() const { return capacity; }
    bool IsEmpty() const { return length == 0; }
    // 0 when the buffer has one owner (or there is none), 1..254 further
    // owners, 255 frozen.
    uint8_t GetShareCount() const { return text ? ShareCount() : 0; }

    // Makes the string able to take `n` characters; returns true when the
    // caller may write them (see the .cpp for the rules).
    bool Grow(size_t n, bool trim);
    // Replaces the buffer by a private one of capacity n | 31 keeping the text.
    void MakeCopy(size_t n);

private:
    uint8_t& ShareCount() const { return reinterpret_cast<uint8_t*>(text)[-1]; }
    bool IsShared() const { return text && ShareCount() != 0 && ShareCount() != kFrozen; }
    bool IsInside(const char* pointer) const { return text && pointer >= text && pointer <= text + capacity; }
    void Release();
    void Allocate(size_t capacity);
    void Terminate() { text[length] = '\0'; }

    char* text = nullptr;
    uint32_t length = 0;
    uint32_t capacity = 0;
};

}  // namespace tvk
